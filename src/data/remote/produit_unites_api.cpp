/*
 * Turns operations on serial-numbered units into requests under one base path and decodes the
 * units that come back. No request is wrapped by Core::guardDio, so a failure leaves the wait as
 * the link raised it. listToutesUnites() drives listUnites() through the shared paging loop; every
 * other method makes a single request.
 */
#include "data/remote/produit_unites_api.h"

#include "core/json/json.h"
#include "data/remote/wire.h"

namespace Kovalu::Remote {

namespace {
const QString kUnites = QStringLiteral("/produit-unites/");
}

QCoro::Task<QList<Models::ProduitUniteModel>> ProduitUnitesApi::listUnites(QString boutiqueId, int offset) const
{
    Requete requete = Requete::get(kUnites);
    requete.avec(QStringLiteral("boutique_id"), boutiqueId);
    requete.avec(QStringLiteral("limit"), QString::number(kTaillePage));
    requete.avec(QStringLiteral("offset"), QString::number(offset));
    auto appel = _link.envoyer(std::move(requete));
    co_return Json::records<Models::ProduitUniteModel>(co_await std::move(appel));
}

QCoro::Task<ListePaginee<Models::ProduitUniteModel>> ProduitUnitesApi::listToutesUnites(QString boutiqueId) const
{
    // Captured by value with the shop's id, so the pages still to come do not depend on this
    // object staying alive.
    const ProduitUnitesApi api = *this;
    auto appel = toutesLesPages<Models::ProduitUniteModel>(
        [api, boutiqueId](int offset) { return api.listUnites(boutiqueId, offset); }, kTaillePage, kMaxPages);
    // With 2500 units the offsets are 0, 1000 and 2000, and the 500 units of the third page end a
    // complete list. With exactly 2000, a third and empty page is needed to prove the end.
    co_return co_await std::move(appel);
}

QCoro::Task<Models::ProduitUniteModel> ProduitUnitesApi::scanSerie(QString boutiqueId, QString numeroSerie) const
{
    Requete requete = Requete::get(kUnites + QStringLiteral("scan"));
    requete.avec(QStringLiteral("boutique_id"), boutiqueId);
    requete.avec(QStringLiteral("numero_serie"), numeroSerie);
    auto appel = _link.envoyer(std::move(requete));
    co_return Json::record<Models::ProduitUniteModel>(co_await std::move(appel));
}

QCoro::Task<Models::ProduitUniteModel> ProduitUnitesApi::createUnite(QString boutiqueId, QString numeroSerie,
                                                                     QString produitId) const
{
    // The parameters take the serial number before the product, the body lists them the other way
    // round. All are QString, so swapped arguments would compile.
    const QJsonObject corps{{"boutique_id", boutiqueId}, {"produit_id", produitId}, {"numero_serie", numeroSerie}};
    auto appel = _link.envoyer(Requete::post(kUnites, corps));
    co_return Json::record<Models::ProduitUniteModel>(co_await std::move(appel));
}

QCoro::Task<void> ProduitUnitesApi::deleteUnite(QString id) const
{
    auto appel = _link.envoyer(Requete::del(kUnites + Wire::segment(id)));
    // There is no answer to decode: a wait that ends without an exception is the only sign of
    // success.
    co_await std::move(appel);
}

} // namespace Kovalu::Remote

namespace Kovalu::Remote {

const State::Provider<std::shared_ptr<ProduitUnitesApi>> produitUnitesApiProvider{
    [](State::Ref &ref) { return std::make_shared<ProduitUnitesApi>(ref.watch(Core::dioProvider)); },
    {.name = QStringLiteral("produitUnitesApi")}};

} // namespace Kovalu::Remote
