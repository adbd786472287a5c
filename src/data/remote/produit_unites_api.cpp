#include "data/remote/produit_unites_api.h"

#include "data/remote/paging.h"
#include "data/remote/wire.h"

namespace Kovalu::Remote {

namespace {
const QString kUnites = QStringLiteral("/produit-unites/");
}

QCoro::Task<QList<Models::ProduitUniteModel>> ProduitUnitesApi::listUnites(QString boutiqueId, int offset) const
{
    auto requete = Requete::get(kUnites)
                       .avec(QStringLiteral("boutique_id"), boutiqueId)
                       .avec(QStringLiteral("limit"), QString::number(kTaillePage))
                       .avec(QStringLiteral("offset"), QString::number(offset));
    co_return Wire::records<Models::ProduitUniteModel>(co_await envoyer(_link, std::move(requete)));
}

QCoro::Task<QList<Models::ProduitUniteModel>> ProduitUnitesApi::listToutesUnites(QString boutiqueId) const
{
    const ProduitUnitesApi api = *this;
    co_return co_await toutesLesPages<Models::ProduitUniteModel>(
        [api, boutiqueId](int offset) { return api.listUnites(boutiqueId, offset); }, kTaillePage, kMaxPages);
}

QCoro::Task<Models::ProduitUniteModel> ProduitUnitesApi::scanSerie(QString boutiqueId, QString numeroSerie) const
{
    auto requete = Requete::get(kUnites + QStringLiteral("scan"))
                       .avec(QStringLiteral("boutique_id"), boutiqueId)
                       .avec(QStringLiteral("numero_serie"), numeroSerie);
    co_return Wire::record<Models::ProduitUniteModel>(co_await envoyer(_link, std::move(requete)));
}

QCoro::Task<Models::ProduitUniteModel> ProduitUnitesApi::createUnite(QString boutiqueId, QString numeroSerie,
                                                                     QString produitId) const
{
    const QJsonObject corps{{"boutique_id", boutiqueId}, {"produit_id", produitId}, {"numero_serie", numeroSerie}};
    co_return Wire::record<Models::ProduitUniteModel>(co_await envoyer(_link, Requete::post(kUnites, corps)));
}

QCoro::Task<void> ProduitUnitesApi::deleteUnite(QString id) const
{
    co_await envoyer(_link, Requete::del(kUnites + Wire::segment(id)));
}

} // namespace Kovalu::Remote
