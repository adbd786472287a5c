/*
 * Joins code and message into the exception's what() text; the base initialises first, before both
 * are moved into members.
 */
#include "platform/google_sign_in.h"

namespace Kovalu::Platform {

GoogleSignInError::GoogleSignInError(QString code, std::optional<QString> message)
    : std::runtime_error((code + u' ' + message.value_or(QString())).trimmed().toStdString())
    , _code(std::move(code))
    , _message(std::move(message))
{
}

} // namespace Kovalu::Platform
