#pragma once

// No cash session is open for the shop: the till must be opened first. The till's recording
// throws it, and so does `AppException::raise` for a server refusal with its code; screens catch
// it by type. Its message is the full checkout's; the quick sale and the restaurant's cash-in say
// it in their own words.
//   catch (const Core::SessionRequiseException &e) { toast(e.message()); }
#include "core/errors/app_exception.h"

namespace Kovalu::Core {

class SessionRequiseException : public AppException {
public:
    // The code of the server's refusal.
    static constexpr auto kCode = "SESSION_REQUISE";
    static QString texte();

    explicit SessionRequiseException(Kind kind = Kind::Unknown, std::optional<int> status = std::nullopt);
};

} // namespace Kovalu::Core
