/*
 * Builds the GET requests for stock movements and daily sales, sends them through the shared link
 * and turns the answers into plain records. lister() reads the raw answer because its check on
 * quantities needs the text of the numbers. listerRecents() repeats lister() through
 * toutesLesPages(), which adds the stop guards and drops repeated ids. Each request is wrapped by
 * Core::guardDio, while decoding runs after the wait and outside that wrapper.
 */
#include "data/remote/mouvements_stock_api.h"

#include <cmath>
#include <limits>

#include "core/errors/server_error.h"
#include "core/json/json.h"
#include "data/remote/wire.h"

namespace Kovalu::Remote {


namespace {

// A quantity must be a whole JSON number: a text or a fraction fails the page. A whole number
// written as a real (3.0) decodes as an integer; lister() refuses it on the answer's text.
int entierStrict(const QJsonObject &objet, const char *cle)
{
    const QJsonValue valeur = objet.value(QLatin1String(cle));
    const double nombre = valeur.toDouble();
    if (!valeur.isDouble() || std::trunc(nombre) != nombre || nombre < std::numeric_limits<int>::min()
        || nombre > std::numeric_limits<int>::max()) {
        throw Json::JsonFormatError(QLatin1String(cle), QStringLiteral("entier attendu"));
    }
    return static_cast<int>(nombre);
}

} // namespace

MouvementStockDistant MouvementStockDistant::fromJson(const QJsonObject &objet)
{
    // The designated initialisers must stay in the order in which the struct declares its fields;
    // C++ refuses any other order.
    return {
        .id = Json::requireString(objet, "id"),
        .produitId = Json::optionalString(objet, "produit_id"),
        .produitNom = Json::texte(objet, "produit_nom"),
        .typeMouvement = Json::requireString(objet, "type_mouvement"),
        .quantite = entierStrict(objet, "quantite"),
        .motif = Json::texte(objet, "motif"),
        .auteurId = Json::optionalString(objet, "auteur_id"),
        .auteurNom = Json::texte(objet, "auteur_nom"),
        .dateMouvement = Json::requireDateTime(objet, "date_mouvement"),
        .idLocalSmartphone = Json::optionalString(objet, "id_local_smartphone"),
    };
}

QCoro::Task<QList<MouvementStockDistant>> MouvementsStockApi::lister(QString boutiqueId, int offset) const
{
    Requete requete = Requete::get(QStringLiteral("/mouvements-stock/"));
    requete.avec(QStringLiteral("boutique_id"), boutiqueId);
    requete.avec(QStringLiteral("limit"), QString::number(kTaillePage));
    requete.avec(QStringLiteral("offset"), QString::number(offset));
    auto appel = Core::guardDio(_link.envoyerBrut(std::move(requete)));
    const Http::HttpResponse reponse = co_await std::move(appel);
    // The whole-number check runs on the answer before the records are built: once parsed, 3.0 and
    // 3 are the same value.
    co_return Json::records<MouvementStockDistant>(Json::entiersStricts(reponse, "quantite"));
}

QCoro::Task<ListePaginee<MouvementStockDistant>> MouvementsStockApi::listerRecents(QString boutiqueId) const
{
    // The lambda owns a copy of the client and of the shop's id, so a later page can still be
    // requested if the object this was called on has gone.
    const MouvementsStockApi api = *this;
    auto appel = toutesLesPages<MouvementStockDistant>(
        [api, boutiqueId](int offset) { return api.lister(boutiqueId, offset); }, kTaillePage, kMaxPages);
    // Offsets run 0, 200, up to 1800, so at most 2000 movements come back. A tenth page that is
    // still full leaves `complete` false.
    co_return co_await std::move(appel);
}

QCoro::Task<QList<VentesJourDistant>> MouvementsStockApi::ventesParJour(QString boutiqueId) const
{
    Requete requete = Requete::get(QStringLiteral("/mouvements-stock/ventes-par-jour"));
    requete.avec(QStringLiteral("boutique_id"), boutiqueId);
    auto appel = Core::guardDio(_link.envoyerBrut(std::move(requete)));
    const Http::HttpResponse reponse = co_await std::move(appel);
    QList<VentesJourDistant> jours;
    for (const QJsonValue &element : Json::tableauOuVide(Json::corps(reponse))) {
        // One element of another type fails the whole answer, so the caller never gets a shortened
        // list of days.
        if (!element.isObject())
            throw Json::JsonFormatError(QStringLiteral("ventes-par-jour"), QStringLiteral("objet attendu"));
        const QJsonObject jour = element.toObject();
        const QDateTime date = Json::requireDateTime(jour, "date");
        // The instant is moved to local time before its day is taken: 23:30 UTC counts for the
        // next day on a device at UTC+1.
        jours.append({.jour = date.toLocalTime().date(),
                      .articles = Json::parseInt(jour.value(QStringLiteral("nb_articles"))),
                      .ventes = Json::parseInt(jour.value(QStringLiteral("nb_ventes")))});
    }
    co_return jours;
}

} // namespace Kovalu::Remote

namespace Kovalu::Remote {

const State::Provider<std::shared_ptr<MouvementsStockApi>> mouvementsStockApiProvider{
    [](State::Ref &ref) { return std::make_shared<MouvementsStockApi>(ref.watch(Core::dioProvider)); },
    {.name = QStringLiteral("mouvementsStockApi")}};

} // namespace Kovalu::Remote
