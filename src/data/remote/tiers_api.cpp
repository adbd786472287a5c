/*
 * Lists, creates, changes and deletes the records under "/tiers/", and reads and records their
 * payments. Each request goes through ServerLink without Core::guardDio, so an HTTP failure
 * reaches the caller as an Http::Error. The full list is built on the single-page one, which is
 * called again with a new offset for each page.
 */
#include "data/remote/tiers_api.h"

#include "core/json/json.h"
#include "data/remote/wire.h"

namespace Kovalu::Remote {

namespace {

const QString kTiers = QStringLiteral("/tiers/");

// The id is encoded as one path segment, while the suffix is added as written and must bring its
// own slash: id 42 with "/paiement" gives "/tiers/42/paiement".
QString chemin(const QString &id, const char *suite = "")
{
    return kTiers + Wire::segment(id) + QLatin1String(suite);
}

} // namespace

QCoro::Task<QList<Models::TierModel>> TiersApi::listTiers(QString boutiqueId, int offset, std::optional<QString> telephone,
                                                          std::optional<QString> typeTiers) const
{
    Requete requete = Requete::get(kTiers);
    requete.avec(QStringLiteral("boutique_id"), boutiqueId);
    requete.avec(QStringLiteral("limit"), QString::number(kTaillePage));
    requete.avec(QStringLiteral("offset"), QString::number(offset));
    // Both filters are optional values, so an absent one leaves its parameter out of the query
    // instead of sending it empty.
    requete.avec(QStringLiteral("type_tiers"), typeTiers);
    requete.avec(QStringLiteral("telephone"), telephone);
    auto appel = _link.envoyer(std::move(requete));
    co_return Json::records<Models::TierModel>(co_await std::move(appel));
}

QCoro::Task<ListePaginee<Models::TierModel>> TiersApi::listTousTiers(QString boutiqueId, std::optional<QString> typeTiers) const
{
    // The lambda holds copies of this client, the shop and the type, because later pages are
    // requested after a suspension, when the original object may be gone.
    const TiersApi api = *this;
    auto appel = toutesLesPages<Models::TierModel>(
        [api, boutiqueId, typeTiers](int offset) { return api.listTiers(boutiqueId, offset, std::nullopt, typeTiers); },
        kTaillePage, kMaxPages);
    co_return co_await std::move(appel);
}

QCoro::Task<Models::TierModel> TiersApi::createTier(Models::TierCreateRequest requete) const
{
    auto appel = _link.envoyer(Requete::post(kTiers, requete.toJson()));
    co_return Json::record<Models::TierModel>(co_await std::move(appel));
}

QCoro::Task<Models::TierModel> TiersApi::updateTier(QString id, Models::TierUpdateRequest requete) const
{
    auto appel = _link.envoyer(Requete::patch(chemin(id), requete.toJson()));
    co_return Json::record<Models::TierModel>(co_await std::move(appel));
}

QCoro::Task<void> TiersApi::deleteTier(QString id) const
{
    auto appel = _link.envoyer(Requete::del(chemin(id)));
    // The value is dropped, but the await is still needed: a failed deletion is thrown here. An
    // answer without a body is fine, whereas one that is not JSON fails as a reading error.
    co_await std::move(appel);
}

QCoro::Task<QList<Models::PaiementTier>> TiersApi::listerPaiements(QString id) const
{
    auto appel = _link.envoyer(Requete::get(chemin(id, "/paiements")));
    co_return Json::records<Models::PaiementTier>(co_await std::move(appel));
}

QCoro::Task<Models::TierModel> TiersApi::enregistrerPaiement(QString id, Models::PaiementTierRequest requete) const
{
    // The path is singular here and plural when listing. The answer is read as the whole
    // TierModel, not as the payment just recorded.
    const auto envoi = Requete::post(chemin(id, "/paiement"), requete.toJson());
    auto appel = _link.envoyer(envoi);
    co_return Json::record<Models::TierModel>(co_await std::move(appel));
}

} // namespace Kovalu::Remote

namespace Kovalu::Remote {

const State::Provider<std::shared_ptr<TiersApi>> tiersApiProvider{
    [](State::Ref &ref) { return std::make_shared<TiersApi>(ref.watch(Core::dioProvider)); },
    {.name = QStringLiteral("tiersApi")}};

} // namespace Kovalu::Remote
