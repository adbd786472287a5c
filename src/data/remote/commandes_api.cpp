/*
 * Reads supplier orders and their lines from JSON, derives their label, open state and lateness,
 * and writes the bodies for new orders and receptions. Calls that answer a single order pass
 * through commande, which sends under Core::guardDio and decodes; lister does the same for a list.
 * Cancelling and receiving both return the order as the server now holds it, so callers can
 * replace their copy.
 */
#include "data/remote/commandes_api.h"

#include <QJsonArray>

#include "core/errors/server_error.h"
#include "core/json/json.h"
#include "core/json/json.h"
#include "data/remote/wire.h"

namespace Kovalu::Remote {


namespace {

const QString kCommandes = QStringLiteral("/commandes-fournisseurs/");

} // namespace

// Only the first character changes: "Sac" gives "sac", but "SAC" gives "sAC".
QString minuscule(const QString &texte)
{
    if (texte.isEmpty())
        return texte;
    return texte.left(1).toLower() + texte.mid(1);
}

// The factor is shown whenever a packaging name exists, even when it is 1: "Riz" with "Carton" and
// 1 gives "Riz (carton de 1)".
QString LigneCommande::libelle() const
{
    if (!conditionnementNom || conditionnementNom->isEmpty())
        return produitNom;
    return QStringLiteral("%1 (%2 de %3)").arg(produitNom, minuscule(*conditionnementNom)).arg(facteur);
}

// Only the line's id is required through requireString. Without a factor the line falls back to 1,
// the same default as the field, rather than 0.
LigneCommande LigneCommande::fromJson(const QJsonObject &objet)
{
    return {
        .id = Json::requireString(objet, "id"),
        .produitId = Json::optionalString(objet, "produit_id"),
        .produitNom = Json::texte(objet, "produit_nom"),
        .quantiteCommandee = Json::parseInt(objet.value(QLatin1String("quantite_commandee"))),
        .quantiteRecue = Json::parseInt(objet.value(QLatin1String("quantite_recue"))),
        .prixAchatUnitaire = Json::parseDouble(objet.value(QLatin1String("prix_achat_unitaire"))),
        .conditionnementNom = Json::optionalString(objet, "conditionnement_nom"),
        .facteur = Json::isSet(objet, "facteur") ? Json::parseInt(objet.value(QLatin1String("facteur"))) : 1,
    };
}

// Any other status, including one unknown here, counts as closed, and enRetard then stays false as
// well.
bool CommandeFournisseur::ouverte() const
{
    return statut == QLatin1String(kEnCours) || statut == QLatin1String(kPartielle);
}

// The comparison is strict: a delivery planned for Monday 00:00 is not late at Tuesday 00:00 but
// is one second later. This leaves the whole planned day before an order shows as late. Without a
// planned date it is never late.
bool CommandeFournisseur::enRetard(const QDateTime &maintenant) const
{
    return ouverte() && dateLivraisonPrevue && *dateLivraisonPrevue < maintenant.addSecs(-24 * 3600);
}

std::optional<QString> CommandeFournisseur::reference() const
{
    return Wire::reference(QStringLiteral("BC"), numero);
}

// statut is kept as text, so a new status from the server does not make the order unreadable.
CommandeFournisseur CommandeFournisseur::fromJson(const QJsonObject &objet)
{
    // Read and not kept: the supplier is shown by its name.
    Json::optionalString(objet, "fournisseur_id");
    return {
        .id = Json::requireString(objet, "id"),
        .numero = Json::parseInt(objet.value(QLatin1String("numero"))),
        .fournisseurNom = Json::texte(objet, "fournisseur_nom"),
        .fournisseurTelephone = Json::optionalString(objet, "fournisseur_telephone"),
        .statut = Json::requireString(objet, "statut"),
        .dateCommande = Json::requireDateTime(objet, "date_commande"),
        .dateLivraisonPrevue = Json::optionalDateTime(objet, "date_livraison_prevue"),
        .dateEcheance = Json::optionalDateTime(objet, "date_echeance"),
        .montantTotal = Json::parseDouble(objet.value(QLatin1String("montant_total"))),
        .montantRecu = Json::parseDouble(objet.value(QLatin1String("montant_recu"))),
        .auteurNom = Json::texte(objet, "auteur_nom"),
        .note = Json::optionalString(objet, "note"),
        .lignes = Json::optionalList<LigneCommande>(objet, "lignes"),
    };
}

QJsonObject ArticleACommander::toJson() const
{
    QJsonObject ligne{{"produit_id", produitId}};
    Json::insertIfSet(ligne, "conditionnement_id", conditionnementId);
    ligne.insert("quantite", quantite);
    ligne.insert("prix_achat_unitaire", Wire::montant(prixAchatUnitaire));
    return ligne;
}

// ligne_id names a line of the order, not a product, so it comes from LigneCommande::id.
QJsonObject ArticleRecu::toJson() const
{
    return {{"ligne_id", ligneId}, {"quantite", quantite}};
}

// A missing delivery day leaves its key out, but an empty list of lines is still written.
QJsonObject CommandeAEnvoyer::toJson() const
{
    QJsonObject corps{{"boutique_id", boutiqueId},
                      {"fournisseur_id", fournisseurId},
                      {"id_local_smartphone", idLocalSmartphone}};
    if (dateLivraisonPrevue)
        corps.insert("date_livraison_prevue", Json::writeDay(*dateLivraisonPrevue));
    corps.insert("lignes", Json::writeList(lignes));
    return corps;
}

QJsonObject ReceptionAEnvoyer::toJson() const
{
    QJsonObject corps{{"mode_paiement", modePaiement}, {"id_local_smartphone", idLocalSmartphone}};
    if (dateEcheance)
        corps.insert("date_echeance", Json::writeDay(*dateEcheance));
    corps.insert("lignes", Json::writeList(lignes));
    return corps;
}

// The guard covers the send alone. Decoding happens after it, so a malformed answer surfaces as
// Json::JsonFormatError and not as a Core::AppException.
QCoro::Task<CommandeFournisseur> CommandesApi::commande(Requete requete) const
{
    auto appel = Core::guardDio(_link.envoyer(std::move(requete)));
    co_return Json::record<CommandeFournisseur>(co_await std::move(appel));
}

// The body, with its idLocalSmartphone, is built once before sending; the caller supplies that id,
// and nothing here generates or checks it.
QCoro::Task<CommandeFournisseur> CommandesApi::creer(CommandeAEnvoyer nouvelle) const
{
    return commande(Requete::post(kCommandes, nouvelle.toJson()));
}

QCoro::Task<QList<CommandeFournisseur>> CommandesApi::lister(QString boutiqueId) const
{
    Requete requete = Requete::get(kCommandes);
    requete.avec(QStringLiteral("boutique_id"), boutiqueId);
    auto appel = Core::guardDio(_link.envoyer(std::move(requete)));
    co_return Json::records<CommandeFournisseur>(co_await std::move(appel));
}

QCoro::Task<CommandeFournisseur> CommandesApi::detail(QString id) const
{
    return commande(Requete::get(kCommandes + Wire::segment(id)));
}

QCoro::Task<CommandeFournisseur> CommandesApi::annuler(QString id) const
{
    return commande(Requete::post(kCommandes + Wire::segment(id) + QStringLiteral("/annuler")));
}

// lignes holds the quantities for this reception, each tied to an order line; they are not
// compared with the ordered quantities here.
QCoro::Task<CommandeFournisseur> CommandesApi::receptionner(QString id, ReceptionAEnvoyer reception) const
{
    return commande(Requete::post(kCommandes + Wire::segment(id) + QStringLiteral("/reception"), reception.toJson()));
}

} // namespace Kovalu::Remote

namespace Kovalu::Remote {

const State::Provider<std::shared_ptr<CommandesApi>> commandesApiProvider{
    [](State::Ref &ref) { return std::make_shared<CommandesApi>(ref.watch(Core::dioProvider)); },
    {.name = QStringLiteral("commandesApi")}};

} // namespace Kovalu::Remote
