#pragma once

// Finds the forms of docs/coroutines.md that g++ 12 miscompiles around a `co_await`: in the
// full-expression of a co_await, a braced initialiser, a lambda capturing by copy, a conditional
// operator; a co_await in the condition of an if, while or switch; a co_return of a member,
// which QCoro moves away; and a wait through qCoro on a dialog's closing or an object's
// destruction, which never resumes once the object is deleted first. It reads tokens, not types,
// so it also flags the harmless members of each form (`T{1}` of a class with a constructor, a
// capture of an int): the fix is the same, a named local before the co_await.
//   for (const auto &f : Checks::forbiddenAwaits(text)) report(f.line, Checks::explain(f.form));
// `pointerGuards` finds the coroutines that still guard their widget with a QPointer (a local made
// from `this`, or a QPointer parameter) instead of a stop token. `swallowedStops` finds the
// `catch (...)` of a `try` that awaits and lets no `Async::Cancelled` through: no earlier handler
// of that exception, no `throw;` ending the handler, nor a handler that only keeps
// `std::current_exception()` for the code after it.
#include <string>
#include <string_view>
#include <vector>

namespace Kovalu::Checks {

enum class Form { BracedInit, CopyCapture, Conditional, AwaitInCondition, ReturnedMember, PointerGuard, SwallowedStop, WindowSignal };

struct Finding {
    int line;     // 1-based, of the offending token
    Form form;
    std::string text; // that line, trimmed
};

std::vector<Finding> forbiddenAwaits(std::string_view source);
std::vector<Finding> pointerGuards(std::string_view source);
std::vector<Finding> swallowedStops(std::string_view source);
const char *formName(Form form);
const char *explain(Form form);

} // namespace Kovalu::Checks
