/*
 * Submits stock counts, reads them back and sends the decision to validate or reject them. Detail,
 * validation and rejection share one private coroutine that sends a request under the common guard
 * and parses a single count. Submission has its own path because its failures are mapped by a
 * different wrapper, and listing because it parses several counts. Each call returns what the
 * server answered, so the status after a decision is read from the result.
 */
#include "data/remote/inventaires_api.h"

#include <QJsonArray>

#include "core/errors/server_error.h"
#include "core/json/json.h"
#include "core/json/json.h"
#include "data/remote/wire.h"

namespace Kovalu::Remote {


namespace {

const QString kInventaires = QStringLiteral("/inventaires/");

} // namespace

QJsonObject ComptageAEnvoyer::toJson() const
{
    // Sends both quantities and no difference: the difference of a line is read from the server's
    // answer, not computed here.
    return {{"produit_id", produitId}, {"stock_theorique", stockTheorique}, {"quantite_comptee", quantiteComptee}};
}

LigneInventaire LigneInventaire::fromJson(const QJsonObject &objet)
{
    return {
        .produitId = Json::optionalString(objet, "produit_id"),
        .produitNom = Json::texte(objet, "produit_nom"),
        .stockTheorique = Json::parseInt(objet.value(QLatin1String("stock_theorique"))),
        .quantiteComptee = Json::parseInt(objet.value(QLatin1String("quantite_comptee"))),
        .ecart = Json::parseInt(objet.value(QLatin1String("ecart"))),
        .valeurEcart = Json::parseDouble(objet.value(QLatin1String("valeur_ecart"))),
    };
}

Inventaire Inventaire::fromJson(const QJsonObject &objet)
{
    // Read and not kept, but a validation date that is there must be a real one.
    Json::optionalDateTime(objet, "date_validation");
    // The counts of products and differences are taken as received, not derived from the lines, so
    // they can be set while the list of lines is empty. A missing id, status or count date throws.
    return {
        .id = Json::requireString(objet, "id"),
        .statut = Json::requireString(objet, "statut"),
        .auteurNom = Json::texte(objet, "auteur_nom"),
        .dateComptage = Json::requireDateTime(objet, "date_comptage"),
        .nbProduits = Json::parseInt(objet.value(QLatin1String("nb_produits"))),
        .nbEcarts = Json::parseInt(objet.value(QLatin1String("nb_ecarts"))),
        .valeurManquante = Json::parseDouble(objet.value(QLatin1String("valeur_manquante"))),
        .note = Json::optionalString(objet, "note"),
        .valideParNom = Json::optionalString(objet, "valide_par_nom"),
        .lignes = Json::optionalList<LigneInventaire>(objet, "lignes"),
    };
}

QCoro::Task<Inventaire> InventairesApi::inventaire(Requete requete) const
{
    // The request is moved into the send and must not be read afterwards.
    auto appel = Core::guardDio(_link.envoyer(std::move(requete)));
    co_return Json::record<Inventaire>(co_await std::move(appel));
}

QCoro::Task<Inventaire> InventairesApi::soumettre(QString boutiqueId, QString idLocalSmartphone,
                                                  QList<ComptageAEnvoyer> lignes, QString note) const
{
    QJsonObject corps{{"boutique_id", boutiqueId}, {"id_local_smartphone", idLocalSmartphone}};
    // The trimmed copy is what gets sent: " casse " goes as "casse", and a note of spaces adds no
    // key.
    if (const QString propre = note.trimmed(); !propre.isEmpty())
        corps.insert("note", propre);
    corps.insert("lignes", Json::writeList(lignes));
    // This wrapper takes the place of Core::guardDio used by the other calls, so that a refusal
    // over unknown products reaches the caller as ProduitsInconnusException. Going through
    // inventaire() would lose that distinction.
    auto appel = avecProduitsInconnus(_link.envoyer(Requete::post(kInventaires, corps)));
    co_return Json::record<Inventaire>(co_await std::move(appel));
}

QCoro::Task<QList<Inventaire>> InventairesApi::lister(QString boutiqueId) const
{
    Requete requete = Requete::get(kInventaires);
    requete.avec(QStringLiteral("boutique_id"), boutiqueId);
    auto appel = Core::guardDio(_link.envoyer(std::move(requete)));
    co_return Json::records<Inventaire>(co_await std::move(appel));
}

QCoro::Task<Inventaire> InventairesApi::detail(QString id) const
{
    return inventaire(Requete::get(kInventaires + Wire::segment(id)));
}

QCoro::Task<Inventaire> InventairesApi::valider(QString id) const
{
    // Posts without a body: the id in the path is all that names the count, so "c1" as a segment
    // gives "/inventaires/c1/valider".
    return inventaire(Requete::post(kInventaires + Wire::segment(id) + QStringLiteral("/valider")));
}

QCoro::Task<Inventaire> InventairesApi::rejeter(QString id, QString motif) const
{
    QJsonObject corps;
    // Trimming serves only the blank test, and the reason itself keeps its spaces, unlike the note
    // of a submission. A blank reason still posts, with an empty object as body.
    if (!motif.trimmed().isEmpty())
        corps.insert("motif", motif);
    return inventaire(Requete::post(kInventaires + Wire::segment(id) + QStringLiteral("/rejeter"), corps));
}

} // namespace Kovalu::Remote

namespace Kovalu::Remote {

// Builds the API over the client from Core::dioProvider and hands it out as a shared pointer, so
// its users share ownership.
const State::Provider<std::shared_ptr<InventairesApi>> inventairesApiProvider{
    [](State::Ref &ref) { return std::make_shared<InventairesApi>(ref.watch(Core::dioProvider)); },
    {.name = QStringLiteral("inventairesApi")}};

} // namespace Kovalu::Remote
