/*
 * Reads and saves one shop's receipt settings, with RecuConfigDistante as the form used in both
 * directions. get() and put() share one path, await a guarded request and decode the answer with
 * fromJson(), which fills the gaps with defaults. Both take their clock from horloge() before they
 * suspend, and use it afterwards to date an answer that has no readable date.
 */
#include "data/remote/recu_config_api.h"

#include "core/errors/server_error.h"
#include "core/horloge.h"
#include "core/json/json.h"
#include "data/remote/wire.h"

namespace Kovalu::Remote {

namespace {

QString chemin(const QString &boutiqueId)
{
    return QStringLiteral("/boutiques/") + Wire::segment(boutiqueId) + QStringLiteral("/recu-config");
}

// Only a missing or null key takes the default. An empty text is a value and is kept, so a shop
// can have no closing message although the default is not empty.
QString texteOu(const QJsonObject &objet, const char *cle, const QString &parDefaut)
{
    const QJsonValue valeur = objet.value(QLatin1String(cle));
    if (valeur.isUndefined() || valeur.isNull())
        return parDefaut;
    if (!valeur.isString())
        throw Json::JsonFormatError(QLatin1String(cle), QStringLiteral("texte attendu"));
    return valeur.toString();
}

// Absence reads as true, so an answer that lacks the key keeps the logo or the seller displayed;
// only an explicit false hides them.
bool drapeau(const QJsonObject &objet, const char *cle)
{
    const QJsonValue valeur = objet.value(QLatin1String(cle));
    if (valeur.isUndefined() || valeur.isNull())
        return true;
    if (!valeur.isBool())
        throw Json::JsonFormatError(QLatin1String(cle), QStringLiteral("booléen attendu"));
    return valeur.toBool();
}

} // namespace

RecuConfigDistante RecuConfigDistante::fromJson(const QJsonObject &objet, const QDateTime &maintenant)
{
    std::optional<QDateTime> date;
    // Unlike the texts and flags, a date of the wrong type does not throw: it leaves `date` empty,
    // and the settings are still read.
    if (const QJsonValue valeur = objet.value(QLatin1String("updated_at")); valeur.isString())
        date = Json::parseDateTime(valeur.toString());
    return {
        .nomBoutique = texteOu(objet, "nom_boutique", {}),
        .adresse = texteOu(objet, "adresse", {}),
        .telephone = texteOu(objet, "telephone", {}),
        .entete = texteOu(objet, "entete", {}),
        .piedMessage = texteOu(objet, "pied_message", QString::fromUtf8(kPiedParDefaut)),
        .afficherLogo = drapeau(objet, "afficher_logo"),
        .afficherVendeur = drapeau(objet, "afficher_vendeur"),
        .couleurPrincipale = Json::optionalString(objet, "couleur_principale"),
        .couleurSecondaire = Json::optionalString(objet, "couleur_secondaire"),
        .updatedAt = date.value_or(maintenant),
    };
}

QJsonObject RecuConfigDistante::toJson() const
{
    // `updatedAt` is left out, so two configurations that differ only in their date produce the
    // same body.
    return {
        {"nom_boutique", nomBoutique},
        {"adresse", adresse},
        {"telephone", telephone},
        {"entete", entete},
        {"pied_message", piedMessage},
        {"afficher_logo", afficherLogo},
        {"afficher_vendeur", afficherVendeur},
        {"couleur_principale", Json::orNull(couleurPrincipale)},
        {"couleur_secondaire", Json::orNull(couleurSecondaire)},
    };
}

// The deleter that does nothing lets the system clock travel as a shared_ptr, so callers hold
// either clock the same way and dropping the last reference destroys nothing.
std::shared_ptr<Async::Clock> RecuConfigApi::horloge() const
{
    // The system clock lives as long as the process: the pointer does not own it.
    return _horloge ? _horloge : std::shared_ptr<Async::Clock>(&Async::systemClock(), [](Async::Clock *) {});
}

QCoro::Task<std::optional<RecuConfigDistante>> RecuConfigApi::get(QString boutiqueId) const
{
    // Nothing of `this` after the wait: the client may be rebuilt and dropped while the answer is on
    // its way, so the frame keeps the clock that dates it.
    const std::shared_ptr<Async::Clock> dateur = horloge();
    auto appel = Core::guardDio(_link.envoyer(Requete::get(chemin(boutiqueId))));
    const QJsonValue reponse = co_await std::move(appel);
    if (!reponse.isObject())
        co_return std::nullopt;
    // The clock is read after the wait, so an undated answer gets its time of arrival, not the
    // time of the request.
    co_return RecuConfigDistante::fromJson(reponse.toObject(), dateur->now().toLocalTime());
}

QCoro::Task<RecuConfigDistante> RecuConfigApi::put(QString boutiqueId, RecuConfigDistante reglages) const
{
    const std::shared_ptr<Async::Clock> dateur = horloge(); // as in get
    auto appel = Core::guardDio(_link.envoyer(Requete::put(chemin(boutiqueId), reglages.toJson())));
    const QJsonValue reponse = co_await std::move(appel);
    // Where get() takes a non-object as "no settings", here it is an error: a save has to give
    // back the stored copy.
    co_return RecuConfigDistante::fromJson(Json::objet(reponse), dateur->now().toLocalTime());
}

} // namespace Kovalu::Remote

namespace Kovalu::Remote {

// The clock is passed explicitly, so the fallback in horloge() serves clients built without one.
const State::Provider<std::shared_ptr<RecuConfigApi>> recuConfigApiProvider{
    [](State::Ref &ref) { return std::make_shared<RecuConfigApi>(ref.watch(Core::dioProvider), ref.read(Core::horlogeProvider)); },
    {.name = QStringLiteral("recuConfigApi")}};

} // namespace Kovalu::Remote
