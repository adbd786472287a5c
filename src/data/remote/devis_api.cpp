/*
 * Turns quotes into JSON and back and carries them over HTTP. A new quote is written as a request
 * body and posted, and the caller gets the quote parsed from the answer, so its id, number and
 * total are the server's. Creation, detail, cancellation and conversion share one private
 * coroutine that sends a request and reads a single quote; listing sends its own request because
 * its answer holds several.
 */
#include "data/remote/devis_api.h"

#include <QJsonArray>

#include "core/errors/server_error.h"
#include "core/json/json.h"
#include "core/json/json.h"
#include "data/remote/wire.h"

namespace Kovalu::Remote {


namespace {

const QString kDevis = QStringLiteral("/devis/");

// Keeps a blank field out of the body instead of sending an empty string: "  " adds no key, and "
// Bar " goes as "Bar".
void insertSiRempli(QJsonObject &corps, const char *cle, const QString &valeur)
{
    const QString propre = valeur.trimmed();
    if (!propre.isEmpty()) {
        corps.insert(QLatin1String(cle), propre);
    }
}

} // namespace

LigneDevis LigneDevis::fromJson(const QJsonObject &objet)
{
    return {.produitId = Json::optionalString(objet, "produit_id"),
            .produitNom = Json::texte(objet, "produit_nom"),
            .quantite = Json::parseInt(objet.value(QLatin1String("quantite"))),
            .prixUnitaire = Json::parseDouble(objet.value(QLatin1String("prix_unitaire")))};
}

QJsonObject LigneDevis::toJson() const
{
    QJsonObject objet;
    Json::insertIfSet(objet, "produit_id", produitId);
    objet.insert("produit_nom", produitNom);
    objet.insert("quantite", quantite);
    // Only the price is turned into text; the quantity above stays a JSON number.
    objet.insert("prix_unitaire", Wire::montant(prixUnitaire));
    return objet;
}

std::optional<QString> Devis::reference() const
{
    return Wire::reference(QStringLiteral("DV"), numero);
}

Devis Devis::fromJson(const QJsonObject &objet)
{
    // The require readers throw for a missing id, status or date, so the caller never gets a
    // half-filled quote.
    return {
        .id = Json::requireString(objet, "id"),
        .numero = Json::parseInt(objet.value(QLatin1String("numero"))),
        .statut = Json::requireString(objet, "statut"),
        .expire = Json::vrai(objet, "expire"),
        .dateDevis = Json::requireDateTime(objet, "date_devis"),
        .dateValidite = Json::requireDateTime(objet, "date_validite"),
        .montantTotal = Json::parseDouble(objet.value(QLatin1String("montant_total"))),
        .auteurNom = Json::texte(objet, "auteur_nom"),
        .lignes = Json::optionalList<LigneDevis>(objet, "lignes"),
        .tierId = Json::optionalString(objet, "tier_id"),
        .clientNom = Json::optionalString(objet, "client_nom"),
        .clientTelephone = Json::optionalString(objet, "client_telephone"),
        .note = Json::optionalString(objet, "note"),
    };
}

QJsonObject NouveauDevis::toJson() const
{
    QJsonObject corps{{"boutique_id", boutiqueId}, {"id_local_smartphone", idLocalSmartphone}};
    Json::insertIfSet(corps, "tier_id", tierId);
    insertSiRempli(corps, "client_nom", clientNom);
    insertSiRempli(corps, "client_telephone", clientTelephone);
    corps.insert("validite_jours", validiteJours);
    insertSiRempli(corps, "note", note);
    // Written even when the list is empty, as the validity is whatever its value, unlike the
    // fields above that may be absent.
    corps.insert("lignes", Json::writeList(lignes));
    return corps;
}

// The guard covers the send alone: the answer is parsed after the await, so a malformed quote
// throws from the parsing itself.
QCoro::Task<Devis> DevisApi::devis(Requete requete) const
{
    auto appel = Core::guardDio(_link.envoyer(std::move(requete)));
    co_return Json::record<Devis>(co_await std::move(appel));
}

QCoro::Task<Devis> DevisApi::creer(NouveauDevis nouveau) const
{
    return devis(Requete::post(kDevis, nouveau.toJson()));
}

QCoro::Task<QList<Devis>> DevisApi::lister(QString boutiqueId) const
{
    Requete requete = Requete::get(kDevis);
    requete.avec(QStringLiteral("boutique_id"), boutiqueId);
    auto appel = Core::guardDio(_link.envoyer(std::move(requete)));
    co_return Json::records<Devis>(co_await std::move(appel));
}

QCoro::Task<Devis> DevisApi::detail(QString id) const
{
    return devis(Requete::get(kDevis + Wire::segment(id)));
}

QCoro::Task<Devis> DevisApi::annuler(QString id) const
{
    // The constant already ends with a slash: an id whose segment is "q1" gives
    // "/devis/q1/annuler".
    return devis(Requete::post(kDevis + Wire::segment(id) + QStringLiteral("/annuler")));
}

QCoro::Task<Devis> DevisApi::convertir(QString id, QString venteIdLocal) const
{
    // The body names the sale by its local id; the answer is read as a quote, not as a sale.
    return devis(Requete::post(kDevis + Wire::segment(id) + QStringLiteral("/convertir"),
                               QJsonObject{{"vente_id_local", venteIdLocal}}));
}

} // namespace Kovalu::Remote

namespace Kovalu::Remote {

const State::Provider<std::shared_ptr<DevisApi>> devisApiProvider{
    [](State::Ref &ref) { return std::make_shared<DevisApi>(ref.watch(Core::dioProvider)); },
    {.name = QStringLiteral("devisApi")}};

} // namespace Kovalu::Remote
