/*
 * Turns HTTP failures into AppException values whose text a screen can show. An Http::Error is
 * first reduced to an HttpFailure, whose kind decides the result. Only an answered request goes
 * through mapBadResponse, for kind and text, and then avecReponse, for status and code.
 * messageErreur applies the same mapping to a caught exception and keeps just the text.
 */
#include "core/errors/server_error.h"

#include <QJsonArray>
#include <QJsonObject>

#include <cmath>

namespace Kovalu::Core {

namespace {

using Kind = AppException::Kind;

// A JSON value as the server's own tooling prints it: texts bare, objects as {key: value, ...}.
QString texteGenerique(const QJsonValue &value)
{
    switch (value.type()) {
    case QJsonValue::String:
        return value.toString();
    case QJsonValue::Bool:
        return value.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    case QJsonValue::Double: {
        // 12.0 prints as 12, and 12.5 as 12.5.
        const double number = value.toDouble();
        // Only a whole number inside qint64's range may be cast to it; 2^63 and beyond print as reals.
        if (std::trunc(number) == number && number >= -0x1p63 && number < 0x1p63)
            return QString::number(static_cast<qint64>(number));
        return QString::number(number);
    }
    case QJsonValue::Array: {
        QStringList parts;
        for (const auto &item : value.toArray())
            parts << texteGenerique(item);
        return u'[' + parts.join(QStringLiteral(", ")) + u']';
    }
    case QJsonValue::Object: {
        // QJsonObject iterates in key order, so b: 1 and a: true come out as {a: true, b: 1}.
        QStringList parts;
        const auto object = value.toObject();
        for (auto it = object.begin(); it != object.end(); ++it)
            parts << it.key() + QStringLiteral(": ") + texteGenerique(it.value());
        return u'{' + parts.join(QStringLiteral(", ")) + u'}';
    }
    case QJsonValue::Null:
    case QJsonValue::Undefined:
        break;
    }
    return QStringLiteral("null");
}

// A non-empty text gives itself; an object's "message" text gives that text, even empty.
std::optional<QString> messageDetail(const QJsonValue &detail)
{
    if (detail.isString() && !detail.toString().isEmpty())
        return detail.toString();
    if (detail.isObject()) {
        const auto message = detail.toObject().value(QStringLiteral("message"));
        if (message.isString())
            return message.toString();
    }
    return std::nullopt;
}

// The detail as a user may read it: an object's message rather than its literal form.
std::optional<QString> texteDetail(const std::optional<QJsonValue> &detail)
{
    if (!detail)
        return std::nullopt;
    // An empty message is passed over for the literal form: an object holding just an empty
    // "message" gives {message: }.
    if (const auto message = messageDetail(*detail); message && !message->isEmpty())
        return message;
    return texteGenerique(*detail);
}

// A detail without a message, such as an array of field errors, gives `parDefaut` and not its
// literal form.
AppException avecDetail(Kind kind, const std::optional<QJsonValue> &detail, const QString &parDefaut)
{
    const auto message = detail ? messageDetail(*detail) : std::nullopt;
    return AppException(kind, message.value_or(parDefaut));
}

AppException mapBadResponse(const HttpFailure &failure)
{
    std::optional<QJsonValue> detail;
    if (failure.body.isObject()) {
        const auto value = failure.body.toObject().value(QStringLiteral("detail"));
        // A null detail counts as absent, so the word "null" never reaches the user as a message.
        if (!value.isUndefined() && !value.isNull())
            detail = value;
    }
    // May be empty: the equality tests below are then false, and the last lines decide.
    const auto status = failure.status;
    const bool surAuth = failure.path.contains(QStringLiteral("/auth/"));

    if (status == 401) {
        // Checked first, on every path. Searching the literal form also finds the word inside an
        // object or array, and the fixed message replaces the server's.
        if (detail && texteGenerique(*detail).contains(QStringLiteral("désactivé")))
            return AppException(Kind::AccountDisabled);
        // The server's text is shown only on /auth/ paths, where it can explain a refused sign-in.
        // Elsewhere a 401 gives the default request to enter the code again, whatever the detail
        // says.
        const auto texte = texteDetail(detail);
        if (surAuth && texte && !texte->isEmpty())
            return AppException(Kind::Unauthorized, *texte);
        return AppException(Kind::Unauthorized);
    }
    if (status == 403)
        return avecDetail(Kind::Forbidden, detail, AppException::defaultMessage(Kind::Forbidden));
    // The detail's text is dropped here, though avecReponse still keeps its code.
    if (status == 404)
        return AppException(Kind::NotFound);
    if (status == 409)
        return avecDetail(Kind::Conflict, detail, QStringLiteral("Conflit de données."));
    // No kind stands for invalid data, so callers recognise this case by the status, which
    // avecReponse adds.
    if (status == 422)
        return avecDetail(Kind::Unknown, detail, QStringLiteral("Données invalides."));
    if (status && *status >= 500) {
        // Only a 503 (maintenance) carries a text meant for users; other 5xx bodies are internals.
        if (*status == 503)
            return avecDetail(Kind::Server, detail, AppException::defaultMessage(Kind::Server));
        return AppException(Kind::Server);
    }
    // An empty detail says nothing: the status number is more use to the user than a blank toast.
    if (const auto texte = texteDetail(detail); texte && !texte->isEmpty())
        return AppException(Kind::Unknown, *texte);
    // A 418 without detail gives "Erreur 418."; no status gives "Erreur inconnue."
    const auto numero = status ? QString::number(*status) : QStringLiteral("inconnue");
    return AppException(Kind::Unknown, QStringLiteral("Erreur ") + numero + u'.');
}

// The mapped failure with what the server answered: its status and the code of an object detail.
AppException avecReponse(const AppException &mapped, const HttpFailure &failure)
{
    // Stays empty when the detail is a plain text, or when its "code" is missing or not a string,
    // as toString() then gives an empty string.
    QString code;
    if (failure.body.isObject()) {
        const auto detail = failure.body.toObject().value(QStringLiteral("detail"));
        if (detail.isObject())
            code = detail.toObject().value(QStringLiteral("code")).toString();
    }
    // Rebuilt because an AppException cannot be changed once made.
    return AppException(mapped.kind(), mapped.message(), failure.status, std::move(code));
}

} // namespace

// Status and body are copied only for an answered request; for the other kinds they keep their
// defaults.
HttpFailure toHttpFailure(const Http::Error &error)
{
    HttpFailure failure;
    failure.path = error.path();
    failure.errorText = error.message();
    switch (error.kind()) {
    case Http::ErrorKind::Timeout:
        failure.kind = HttpFailure::Kind::ReceiveTimeout;
        break;
    case Http::ErrorKind::Connection:
        failure.kind = HttpFailure::Kind::ConnectionError;
        break;
    case Http::ErrorKind::Tls:
        failure.kind = HttpFailure::Kind::BadCertificate;
        break;
    case Http::ErrorKind::Cancelled:
        failure.kind = HttpFailure::Kind::Cancelled;
        break;
    case Http::ErrorKind::BadResponse:
        failure.kind = HttpFailure::Kind::BadResponse;
        failure.status = error.status();
        failure.body = error.json();
        break;
    case Http::ErrorKind::File:
        // HttpFailure gets no file kind here, so this ends in the general "try again" message.
        failure.kind = HttpFailure::Kind::Unknown;
        break;
    }
    return failure;
}

AppException mapDioError(const Http::Error &error)
{
    return mapDioError(toHttpFailure(error));
}

AppException mapDioError(const HttpFailure &failure)
{
    switch (failure.kind) {
    case HttpFailure::Kind::ReceiveTimeout:
        return AppException(Kind::Timeout);
    case HttpFailure::Kind::ConnectionError:
        return AppException(Kind::Network);
    case HttpFailure::Kind::BadResponse:
        return avecReponse(mapBadResponse(failure), failure);
    // Not reported as Network: checking the connection would not help with a bad certificate or a
    // cancelled request.
    case HttpFailure::Kind::BadCertificate:
    case HttpFailure::Kind::Cancelled:
    case HttpFailure::Kind::Unknown:
        break;
    }
    return AppException(Kind::Unknown);
}

// Rethrows the pointer to sort it by type. An AppException gives its message unchanged; a null
// pointer or an unrelated exception falls through to the general text, so callers always get
// something to show.
QString messageErreur(std::exception_ptr error)
{
    try {
        if (error)
            std::rethrow_exception(error);
    } catch (const AppException &exception) {
        return exception.message();
    } catch (const HttpFailure &failure) {
        return mapDioError(failure).message();
    } catch (const Http::Error &httpError) {
        return mapDioError(httpError).message();
    } catch (...) {
    }
    return QStringLiteral("Une erreur est survenue. Réessayez.");
}

} // namespace Kovalu::Core
