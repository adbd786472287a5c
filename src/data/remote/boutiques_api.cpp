/*
 * Shop calls follow one path: a static corps function turns the input into JSON without touching
 * the network, chemin builds the address, and the answer is decoded after the await. Creation and
 * edition treat empty text differently: creation drops most empty fields, edition sends them.
 * Changes to a shop answer with the updated BoutiqueModel, while a deletion answers with the shop
 * to continue in and its token.
 */
#include "data/remote/boutiques_api.h"

#include <QJsonArray>

#include "core/json/json.h"
#include "data/remote/wire.h"

namespace Kovalu::Remote {


namespace {

// Only the id goes through Wire::segment; suite is appended as it is, so it must bring its own
// leading slash. An id "a" gives "/boutiques/a", and with "/activite" it gives
// "/boutiques/a/activite".
QString chemin(const QString &id, const char *suite = "")
{
    return QStringLiteral("/boutiques/") + Wire::segment(id) + QLatin1String(suite);
}

void insertSiNonVide(QJsonObject &corps, const char *cle, const std::optional<QString> &valeur)
{
    if (valeur && !valeur->isEmpty()) {
        corps.insert(QLatin1String(cle), *valeur);
    }
}

} // namespace

// A missing id or token throws, but mode is lenient: anything other than the exact text "VIDEE",
// including no mode at all, reads as an ordinary deletion.
SuppressionBoutique SuppressionBoutique::fromJson(const QJsonObject &objet)
{
    return {.boutiqueId = Json::requireString(objet, "boutique_id"),
            .jeton = Json::requireString(objet, "access_token"),
            .videe = objet.value(QLatin1String("mode")) == QJsonValue(QStringLiteral("VIDEE"))};
}

// For nom "A", metier "" and adresse "", the body is {"nom": "A", "metier": ""}: the empty metier
// stays and the empty adresse goes.
QJsonObject BoutiquesApi::corpsNouvelleBoutique(const NouvelleBoutique &boutique)
{
    QJsonObject corps{{"nom", boutique.nom}};
    Json::insertIfSet(corps, "metier", boutique.metier);
    insertSiNonVide(corps, "adresse", boutique.adresse);
    insertSiNonVide(corps, "telephone", boutique.telephone);
    insertSiNonVide(corps, "type_commerce", boutique.typeCommerce);
    return corps;
}

// An absent field is left out of the body, so a BoutiqueUpdate with nothing set gives {}. A field
// set to "" is sent, which lets an edition blank an address that creation would have skipped.
QJsonObject BoutiquesApi::corpsBoutique(const BoutiqueUpdate &modification)
{
    QJsonObject corps;
    Json::insertIfSet(corps, "nom", modification.nom);
    Json::insertIfSet(corps, "adresse", modification.adresse);
    Json::insertIfSet(corps, "telephone", modification.telephone);
    Json::insertIfSet(corps, "type_commerce", modification.typeCommerce);
    Json::insertIfSet(corps, "logo_url", modification.logoUrl);
    return corps;
}

// All six keys are sent on each call, so a field the caller leaves at its default goes out as
// zero. Start from the current settings when changing just one. The four amounts go through
// Wire::montant, while the threshold stays a plain JSON integer.
QJsonObject BoutiquesApi::corpsFidelite(const ReglagesFidelite &reglages)
{
    return {{"fidelite_mode", reglages.mode},
            {"fidelite_carte_seuil", reglages.carteSeuil},
            {"fidelite_carte_montant_min", Wire::montant(reglages.carteMontantMin)},
            {"fidelite_carte_recompense", Wire::montant(reglages.carteRecompense)},
            {"fidelite_points_tranche", Wire::montant(reglages.pointsTranche)},
            {"fidelite_point_valeur", Wire::montant(reglages.pointValeur)}};
}

QCoro::Task<QList<Models::BoutiqueModel>> BoutiquesApi::listBoutiques() const
{
    auto appel = _link.envoyer(Requete::get(QStringLiteral("/boutiques/")));
    co_return Json::records<Models::BoutiqueModel>(co_await std::move(appel));
}

QCoro::Task<Models::BoutiqueModel> BoutiquesApi::createBoutique(NouvelleBoutique boutique) const
{
    const auto requete = Requete::post(QStringLiteral("/boutiques/"), corpsNouvelleBoutique(boutique));
    auto appel = _link.envoyer(requete);
    co_return Json::record<Models::BoutiqueModel>(co_await std::move(appel));
}

QCoro::Task<Models::BoutiqueModel> BoutiquesApi::updateBoutique(QString id, BoutiqueUpdate modification) const
{
    const auto requete = Requete::patch(chemin(id), corpsBoutique(modification));
    auto appel = _link.envoyer(requete);
    co_return Json::record<Models::BoutiqueModel>(co_await std::move(appel));
}

// The feature list is sent whole, and an empty list goes out as [] rather than being left out.
QCoro::Task<Models::BoutiqueModel> BoutiquesApi::changerActivite(QString id, QStringList fonctions, QString metier) const
{
    const auto requete = Requete::put(chemin(id, "/activite"),
                                      {{"metier", metier}, {"fonctions", QJsonArray::fromStringList(fonctions)}});
    auto appel = _link.envoyer(requete);
    co_return Json::record<Models::BoutiqueModel>(co_await std::move(appel));
}

// The answer is read as a bare array of texts, not as an object holding one.
QCoro::Task<QStringList> BoutiquesApi::fonctionsUtilisees(QString id) const
{
    auto appel = _link.envoyer(Requete::get(chemin(id, "/fonctions-utilisees")));
    const QJsonValue reponse = co_await std::move(appel);
    co_return Json::textes(Json::tableau(reponse), "fonctions");
}

QCoro::Task<Models::BoutiqueModel> BoutiquesApi::configurerFidelite(QString id, ReglagesFidelite reglages) const
{
    const auto requete = Requete::put(chemin(id, "/fidelite"), corpsFidelite(reglages));
    auto appel = _link.envoyer(requete);
    co_return Json::record<Models::BoutiqueModel>(co_await std::move(appel));
}

// The code and the password are independent: either, both or neither may be sent. They travel in
// the body of a POST, not in the path.
QCoro::Task<SuppressionBoutique> BoutiquesApi::supprimerBoutique(QString id, QString confirmation,
                                                                 std::optional<QString> codePin,
                                                                 std::optional<QString> motDePasse) const
{
    QJsonObject corps{{"confirmation", confirmation}};
    Json::insertIfSet(corps, "code_pin", codePin);
    Json::insertIfSet(corps, "mot_de_passe", motDePasse);
    const auto requete = Requete::post(chemin(id, "/supprimer"), corps);
    auto appel = _link.envoyer(requete);
    co_return Json::record<SuppressionBoutique>(co_await std::move(appel));
}

} // namespace Kovalu::Remote

namespace Kovalu::Remote {

const State::Provider<std::shared_ptr<BoutiquesApi>> boutiquesApiProvider{
    [](State::Ref &ref) { return std::make_shared<BoutiquesApi>(ref.watch(Core::dioProvider)); },
    {.name = QStringLiteral("boutiquesApi")}};

} // namespace Kovalu::Remote
