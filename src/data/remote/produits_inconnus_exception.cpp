/*
 * Recognises a refusal over unknown products in an HTTP error and turns it into an exception that
 * can word itself for the user. avecProduitsInconnus() awaits the request and lets depuisCorps()
 * search the error body, then throws either that exception or the mapped error.
 */
#include "data/remote/produits_inconnus_exception.h"

#include <QJsonArray>
#include <QJsonObject>

#include "core/errors/server_error.h"
#include "core/json/json.h"
#include "data/remote/wire.h"

namespace Kovalu::Remote {

ProduitsInconnusException::ProduitsInconnusException(QStringList produits)
    : _produits(std::move(produits))
{
    _produits.removeDuplicates();
    // what() is noexcept and returns a bare pointer, so the text is built here and its bytes kept
    // in the exception. Repeats must be removed first, because the count chooses singular or
    // plural.
    _what = messagePour({}).toUtf8();
}

QString ProduitsInconnusException::messagePour(const QHash<QString, QString> &noms) const
{
    QStringList cites;
    // An id absent from `noms` still takes its place in the sentence, under a general label, so
    // the number of names matches the verb.
    for (const QString &id : _produits)
        cites.append(QStringLiteral("« ") + noms.value(id, QStringLiteral("produit inconnu")) + QStringLiteral(" »"));
    const bool plusieurs = _produits.size() >= 2;
    return cites.join(QStringLiteral(", ")) + u' '
           + (plusieurs ? QStringLiteral("n'existent") : QStringLiteral("n'existe"))
           + QStringLiteral(" pas (ou plus) sur le serveur : synchronisez, puis retirez ")
           + (plusieurs ? QStringLiteral("ces produits") : QStringLiteral("ce produit"))
           + QStringLiteral(" et réessayez.");
}

QStringList ProduitsInconnusException::depuisCorps(const QJsonValue &corps)
{
    const QJsonValue detail = corps.toObject().value(QLatin1String("detail"));
    // toObject() gives an empty object for any other JSON type, so a body that is a text or an
    // array also ends here.
    if (!detail.isObject() || detail.toObject().value(QLatin1String("code")).toString() != QLatin1String(kCode))
        return {};
    QStringList produits;
    for (const QJsonValue &valeur : detail.toObject().value(QLatin1String("produits_inconnus")).toArray())
        produits.append(Json::enTexte(valeur));
    produits.removeDuplicates();
    return produits;
}

QCoro::Task<QJsonValue> avecProduitsInconnus(QCoro::Task<QJsonValue> envoi)
{
    try {
        co_return co_await std::move(envoi);
    } catch (const Http::Error &echec) {
        const QStringList inconnus = ProduitsInconnusException::depuisCorps(echec.json());
        // The right code with an empty list names nothing, so it is handled as an ordinary
        // failure.
        if (!inconnus.isEmpty())
            throw ProduitsInconnusException(inconnus);
        Core::mapDioError(echec).raise();
    }
}

} // namespace Kovalu::Remote
