#include "data/remote/tiers_api.h"

#include "data/remote/paging.h"
#include "data/remote/wire.h"

namespace Kovalu::Remote {

namespace {

const QString kTiers = QStringLiteral("/tiers/");

QString chemin(const QString &id, const char *suite = "")
{
    return kTiers + Wire::segment(id) + QLatin1String(suite);
}

} // namespace

QCoro::Task<QList<Models::TierModel>> TiersApi::listTiers(QString boutiqueId, int offset, std::optional<QString> telephone,
                                                          std::optional<QString> typeTiers) const
{
    auto requete = Requete::get(kTiers)
                       .avec(QStringLiteral("boutique_id"), boutiqueId)
                       .avec(QStringLiteral("limit"), QString::number(kTaillePage))
                       .avec(QStringLiteral("offset"), QString::number(offset))
                       .avec(QStringLiteral("type_tiers"), typeTiers)
                       .avec(QStringLiteral("telephone"), telephone);
    co_return Wire::records<Models::TierModel>(co_await envoyer(_link, std::move(requete)));
}

QCoro::Task<QList<Models::TierModel>> TiersApi::listTousTiers(QString boutiqueId, std::optional<QString> typeTiers) const
{
    const TiersApi api = *this;
    co_return co_await toutesLesPages<Models::TierModel>(
        [api, boutiqueId, typeTiers](int offset) { return api.listTiers(boutiqueId, offset, std::nullopt, typeTiers); },
        kTaillePage, kMaxPages);
}

QCoro::Task<Models::TierModel> TiersApi::createTier(Models::TierCreateRequest requete) const
{
    co_return Wire::record<Models::TierModel>(co_await envoyer(_link, Requete::post(kTiers, requete.toJson())));
}

QCoro::Task<Models::TierModel> TiersApi::updateTier(QString id, Models::TierUpdateRequest requete) const
{
    co_return Wire::record<Models::TierModel>(co_await envoyer(_link, Requete::patch(chemin(id), requete.toJson())));
}

QCoro::Task<void> TiersApi::deleteTier(QString id) const
{
    co_await envoyer(_link, Requete::del(chemin(id)));
}

QCoro::Task<Models::TierModel> TiersApi::enregistrerPaiement(QString id, Models::PaiementTierRequest requete) const
{
    const auto envoi = Requete::post(chemin(id, "/paiement"), requete.toJson());
    co_return Wire::record<Models::TierModel>(co_await envoyer(_link, envoi));
}

QCoro::Task<QList<Models::PaiementTier>> TiersApi::listerPaiements(QString id) const
{
    co_return Wire::records<Models::PaiementTier>(co_await envoyer(_link, Requete::get(chemin(id, "/paiements"))));
}

} // namespace Kovalu::Remote
