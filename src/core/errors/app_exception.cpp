/*
 * Builds failure values and throws them back as typed exceptions. The constructors all end in the
 * one taking a status and a code. raise() looks at the code first and at the kind only afterwards.
 */
#include "core/errors/app_exception.h"

#include "core/errors/session_requise.h"

namespace Kovalu::Core {

AppException::AppException(Kind kind, QString message)
    : AppException(kind, std::move(message), std::nullopt)
{
}

// _what is encoded from the stored _message, as the parameter has been moved from; this needs
// _message declared before _what. Keeping the bytes makes the pointer from what() valid as long as
// the object lives.
AppException::AppException(Kind kind, QString message, std::optional<int> status, QString code)
    : _kind(kind)
    , _message(std::move(message))
    , _status(status)
    , _code(std::move(code))
    , _what(_message.toUtf8())
{
}

AppException::AppException(Kind kind)
    : AppException(kind, defaultMessage(kind))
{
}

QString AppException::defaultMessage(Kind kind)
{
    switch (kind) {
    case Kind::Timeout:
        return QStringLiteral("Internet est trop lent. Réessayez.");
    case Kind::Network:
        return QStringLiteral("Vérifiez votre connexion internet.");
    case Kind::Unknown:
        return QStringLiteral("Quelque chose n’a pas marché. Réessayez.");
    case Kind::AccountDisabled:
        return QStringLiteral("Votre compte a été désactivé. Contactez le service client Kovalu pour le réactiver.");
    case Kind::Unauthorized:
        return QStringLiteral("Pour votre sécurité, entrez de nouveau votre code.");
    case Kind::Forbidden:
        return QStringLiteral("Vous n’avez pas le droit de faire cela.");
    case Kind::NotFound:
        return QStringLiteral("Introuvable : cet élément n’existe plus.");
    case Kind::Conflict:
        return QStringLiteral("Conflit de données.");
    case Kind::Server:
        return QStringLiteral("Kovalu ne répond pas pour le moment. Réessayez plus tard.");
    }
    return QStringLiteral("Quelque chose n’a pas marché. Réessayez.");
}

QString SessionRequiseException::texte()
{
    return QStringLiteral("La caisse est fermée (peut-être sur un autre téléphone). Ouvrez-la pour encaisser.");
}

// Keeps the caller's kind and status but fixes text and code: a Conflict with status 409 still
// reports both.
SessionRequiseException::SessionRequiseException(Kind kind, std::optional<int> status)
    : AppException(kind, texte(), status, QString::fromLatin1(kCode))
{
}

void AppException::raise() const
{
    // Tested before the kind; otherwise a Conflict carrying this code would be thrown as
    // ConflictException and miss the handlers for SessionRequiseException. The original message
    // gives way to the fixed text.
    if (_code == QLatin1StringView(SessionRequiseException::kCode))
        throw SessionRequiseException(_kind, _status);
    switch (_kind) {
    case Kind::Unknown:
        throw UnknownException(_message, _status, _code);
    case Kind::Server:
        throw ServerException(_message, _status, _code);
    case Kind::Conflict:
        throw ConflictException(_message, _status, _code);
    case Kind::NotFound:
        throw NotFoundException(_message, _status, _code);
    case Kind::Forbidden:
        throw ForbiddenException(_message, _status, _code);
    case Kind::AccountDisabled:
        throw AccountDisabledException(_message, _status, _code);
    case Kind::Unauthorized:
        throw UnauthorizedException(_message, _status, _code);
    case Kind::Timeout:
        throw TimeoutException(_message, _status, _code);
    case Kind::Network:
        throw NetworkException(_message, _status, _code);
    }
    // Reached only by a kind outside the enumeration; a [[noreturn]] function must still throw.
    throw UnknownException(_message, _status, _code);
}

} // namespace Kovalu::Core
