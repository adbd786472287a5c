/*
 * Lists, creates and revokes the accountant's accesses over HTTP. Each call builds a request,
 * sends it through the server link under guardDio, which turns failures into the app's exceptions,
 * and then reads the answer. Reading happens after the guarded await, so a malformed answer
 * surfaces as a JsonFormatError from the reading itself.
 */
#include "data/remote/acces_comptable_api.h"

#include "core/errors/server_error.h"
#include "core/json/json.h"
#include "core/json/json_format_error.h"
#include "data/remote/wire.h"

#include <QJsonArray>

namespace Kovalu::Remote {

namespace {

const QString kAcces = QStringLiteral("/comptable/acces");

// Lenient on purpose of display: a missing, non-text or unreadable date gives none instead of
// throwing, so one bad date does not lose the whole access. On a device one hour ahead of UTC,
// 10:00Z becomes 11:00.
std::optional<QDateTime> instant(const QJsonObject &objet, const char *cle)
{
    const QJsonValue valeur = objet.value(QLatin1String(cle));
    if (!valeur.isString())
        return std::nullopt;
    const auto lu = Json::parseDateTime(valeur.toString());
    if (!lu)
        return std::nullopt;
    return lu->toLocalTime();
}

} // namespace

AccesComptable AccesComptable::fromJson(const QJsonObject &objet)
{
    // A revoked access must never show as active: only a boolean says which it is.
    const QJsonValue actif = objet.value(QLatin1String("actif"));
    // The text "false" or the number 0 throws here; without this check it would reach the fallback
    // below and read as active. Missing and null pass, and do read as active.
    if (!actif.isUndefined() && !actif.isNull() && !actif.isBool())
        throw Json::JsonFormatError(QStringLiteral("actif"), QStringLiteral("booléen attendu"));
    return {.id = Json::requireString(objet, "id"),
            .libelle = Json::optionalString(objet, "libelle").value_or(QString()),
            .codeFin = Json::optionalString(objet, "code_fin").value_or(QString()),
            .creeLe = instant(objet, "cree_le"),
            .dernierAcces = instant(objet, "dernier_acces"),
            .actif = actif.isBool() ? actif.toBool() : true};
}

QCoro::Task<QList<AccesComptable>> AccesComptableApi::lister(QString boutiqueId) const
{
    Requete requete = Requete::get(kAcces);
    requete.avec(QStringLiteral("boutique_id"), boutiqueId);
    auto appel = Core::guardDio(_link.envoyer(std::move(requete)));
    const QJsonValue reponse = co_await std::move(appel);
    // An answer without a body means no accesses, and is caught before records gets a value that
    // is not a list.
    if (reponse.isUndefined() || reponse.isNull())
        co_return QList<AccesComptable>();
    co_return Json::records<AccesComptable>(reponse);
}

QCoro::Task<std::pair<AccesComptable, QString>> AccesComptableApi::creer(QString boutiqueId, QString libelle) const
{
    const QJsonObject corps{{"boutique_id", boutiqueId}, {"libelle", libelle}};
    auto appel = Core::guardDio(_link.envoyer(Requete::post(kAcces, corps)));
    const QJsonValue reponse = co_await std::move(appel);
    const auto acces = Json::record<AccesComptable>(reponse);
    // The full code sits beside the access's own fields in the same object. AccesComptable does
    // not keep it, so the caller must use it from this pair.
    co_return std::pair(acces, Json::requireString(reponse.toObject(), "code"));
}

QCoro::Task<void> AccesComptableApi::retirer(QString id) const
{
    // The identifier goes through Wire::segment before it joins the path. The answer's body is
    // ignored: ending without an exception is the sign of success.
    auto appel = Core::guardDio(_link.envoyer(Requete::del(kAcces + u'/' + Wire::segment(id))));
    co_await std::move(appel);
}

} // namespace Kovalu::Remote

namespace Kovalu::Remote {

const State::Provider<std::shared_ptr<AccesComptableApi>> accesComptableApiProvider{
    [](State::Ref &ref) { return std::make_shared<AccesComptableApi>(ref.watch(Core::dioProvider)); },
    {.name = QStringLiteral("accesComptableApi")}};

} // namespace Kovalu::Remote
