#include "checks/coroutine_rule.h"

#include "checks/tokens.h"

#include <algorithm>
#include <set>
#include <utility>

namespace Kovalu::Checks {

namespace {

enum class Brace { Block, Lambda, Init };

class Scanner {
public:
    Scanner(std::string_view source, std::vector<Token> tokens)
        : _source(source)
        , _t(std::move(tokens))
        , _match(_t.size(), -1)
        , _parent(_t.size(), -1)
    {
        std::vector<long> open;
        for (long k = 0; k < long(_t.size()); ++k) {
            const auto x = _t[size_t(k)].text;
            if (!open.empty())
                _parent[size_t(k)] = open.back();
            if (x == "(" || x == "[" || x == "{") {
                open.push_back(k);
            } else if (x == ")" || x == "]" || x == "}") {
                if (open.empty())
                    continue;
                _match[size_t(k)] = open.back();
                _match[size_t(open.back())] = k;
                open.pop_back();
            }
        }
    }

    std::vector<Finding> run()
    {
        for (long i = 0; i < long(_t.size()); ++i) {
            if (is(i, "co_await"))
                check(i);
            else if (is(i, "co_return") && returnsMember(i + 1))
                report(i, i, Form::ReturnedMember);
            else if (is(i, "qCoro") && is(i + 1, "(") && awaitsAWindowSignal(i + 1))
                report(i, i, Form::WindowSignal);
        }
        std::sort(_findings.begin(), _findings.end(), [](const Finding &a, const Finding &b) { return a.line < b.line; });
        return _findings;
    }

private:
    std::string_view text(long k) const { return k >= 0 && k < long(_t.size()) ? _t[size_t(k)].text : std::string_view(); }
    bool is(long k, std::string_view x) const { return text(k) == x; }
    bool isWord(long k) const { return k >= 0 && k < long(_t.size()) && _t[size_t(k)].kind == Kind::Word; }
    bool isAny(long k, std::initializer_list<std::string_view> xs) const
    {
        return std::find(xs.begin(), xs.end(), text(k)) != xs.end();
    }
    long match(long k) const { return k >= 0 && k < long(_t.size()) ? _match[size_t(k)] : -1; }

    // The `if`, `while`, `switch` or `for` whose parenthesis opens at `open`, or empty.
    std::string_view statementKeyword(long open) const
    {
        long k = open - 1;
        if (is(k, "constexpr"))
            --k;
        return isAny(k, {"if", "while", "switch", "for"}) ? text(k) : std::string_view();
    }

    Brace classify(long k) const
    {
        const long p = k - 1;
        if (p < 0 || isAny(p, {";", "{", "}", ":", "else", "do", "try"}))
            return Brace::Block;
        if (is(p, "]"))
            return Brace::Lambda;
        if (isAny(p, {"=", "(", ",", "return", "co_return", "co_yield", "?", "["}))
            return Brace::Init;
        long q = p;
        // A trailing return type: `) -> Task<int> {`.
        long r = p;
        while (r >= 0 && (isWord(r) || isAny(r, {"::", "<", ">", ",", "&", "&&", "*"})))
            --r;
        if (is(r, "->"))
            q = r - 1;
        for (;;) {
            if (isAny(q, {"mutable", "noexcept", "constexpr", "consteval", "const", "override", "final", "&", "&&"})) {
                --q;
            } else if (is(q, ")") && is(match(q) - 1, "noexcept")) {
                q = match(q) - 2;
            } else {
                break;
            }
        }
        if (is(q, "]"))
            return Brace::Lambda;
        if (is(q, ")")) {
            long before = match(q) - 1;
            if (is(before, ">")) { // a template lambda: []<typename T>(T x) { }
                int depth = 0;
                for (; before >= 0; --before) {
                    depth += is(before, ">") ? 1 : is(before, "<") ? -1 : 0;
                    if (depth == 0)
                        break;
                }
                --before;
            }
            return is(before, "]") ? Brace::Lambda : Brace::Block;
        }
        if (q != p)
            return Brace::Block;
        for (long h = p; h >= 0 && (isWord(h) || isAny(h, {"::", ":", ",", "<", ">"})); --h)
            if (isAny(h, {"struct", "class", "union", "namespace", "enum"}))
                return Brace::Block;
        return Brace::Init;
    }

    bool isLambdaIntroducer(long k) const
    {
        if (is(k + 1, "[") || is(k - 1, "["))
            return false; // an attribute
        const long p = k - 1;
        if (p < 0)
            return true;
        if (isWord(p))
            return isAny(p, {"return", "co_return", "co_await", "co_yield", "case", "throw"});
        if (isAny(p, {")", "]", ">"}) || _t[size_t(p)].kind != Kind::Punct)
            return false;
        if (isAny(p, {"&", "&&"}) && is(p - 1, "auto"))
            return false; // a structured binding
        return true;
    }

    // Whether the capture list opening at `k` copies anything: `=`, `x`, `x = y`, `*this`.
    bool capturesByCopy(long k) const
    {
        const long close = match(k);
        long first = k + 1;
        for (long c = k + 1; c <= close; ++c) {
            if (isAny(c, {"(", "{", "["}) && match(c) > c) {
                c = match(c);
                continue;
            }
            if (!is(c, ",") && c != close)
                continue;
            if (c > first && !is(first, "&") && !(c == first + 1 && is(first, "this")))
                return true;
            first = c + 1;
        }
        return false;
    }

    // qCoro(object, &QDialog::finished) and the like: QCoro resumes through an event posted to the
    // object, which a deleted object takes with it.
    bool awaitsAWindowSignal(long open) const
    {
        for (long k = open + 1; k < match(open); ++k) {
            if (!is(k, "::"))
                continue;
            if (is(k + 1, "destroyed"))
                return true;
            if (is(k - 1, "QDialog") && isAny(k + 1, {"finished", "accepted", "rejected"}))
                return true;
        }
        return false;
    }

    void report(long statement, long k, Form form)
    {
        if (!_reported.insert({statement, form}).second)
            return;
        const int line = _t[size_t(k)].line;
        _findings.push_back({line, form, lineText(_source, line)});
    }

    // The statement or condition that holds the co_await at `i`, when its innermost enclosing
    // statement parenthesis is that of an if, while, switch or for: [start, end) and whether it
    // is a condition (a for's middle clause counts, its first and last clauses do not).
    bool enclosingParenthesis(long i, long &start, long &end, bool &condition) const
    {
        long open = _parent[size_t(i)];
        while (open >= 0 && !(is(open, "(") && !statementKeyword(open).empty())) {
            if (is(open, "{") && classify(open) != Brace::Init)
                return false;
            open = _parent[size_t(open)];
        }
        if (open < 0)
            return false;
        const long close = match(open);
        std::vector<long> semicolons;
        for (long c = open + 1; c < close; ++c) {
            if (isAny(c, {"(", "[", "{"}) && match(c) > c)
                c = match(c);
            else if (is(c, ";"))
                semicolons.push_back(c);
        }
        start = open + 1;
        end = close;
        size_t clause = 0;
        for (const long s : semicolons) {
            if (s < i) {
                start = s + 1;
                ++clause;
            } else if (end == close) {
                end = s;
            }
        }
        const bool isFor = statementKeyword(open) == "for";
        condition = isFor ? (clause == 1 && semicolons.size() == 2) : end == close;
        // A variable declared by the condition is a local of the coroutine: the form is sound.
        for (long c = start; condition && c < i; ++c) {
            if (isAny(c, {"(", "[", "{"}) && match(c) > c)
                c = match(c);
            else if (is(c, "=") && c - start >= 2 && (isWord(c - 1) || is(c - 1, "]")))
                condition = false;
        }
        return true;
    }

    // The operand from `k` names a member or what a member holds (`_x`, `*_x`, `this->x`, `_x.y`,
    // `_x[i]`), not a call's result: by our naming, a word starting with "_" is a member.
    bool returnsMember(long k) const
    {
        while (is(k, "*"))
            ++k;
        if (is(k, "this") && is(k + 1, "->"))
            k += 2;
        else if (k >= long(_t.size()) || _t[size_t(k)].kind != Kind::Word || text(k).front() != '_')
            return false;
        for (++k; k < long(_t.size()) && !is(k, ";"); ++k) {
            const auto x = text(k);
            if (x == "[" && match(k) > k)
                k = match(k);
            else if (x != "." && x != "->" && x != "::" && _t[size_t(k)].kind != Kind::Word)
                return false;
        }
        return true;
    }

    // Finds the full-expression around the co_await at `i`, then the forms inside it.
    void check(long i)
    {
        long start = 0;
        long end = -1;
        bool condition = false;
        if (!enclosingParenthesis(i, start, end, condition)) {
            end = -1;
            start = 0;
            for (long j = i - 1; j >= 0;) {
                const auto x = text(j);
                if (x == ")" || x == "]") {
                    const long open = match(j);
                    if (open < 0)
                        break;
                    if (x == ")" && !statementKeyword(open).empty()) {
                        start = j + 1; // the body of an if, while or for without braces
                        break;
                    }
                    j = open - 1;
                } else if (x == "}") {
                    const long open = match(j);
                    if (open < 0 || classify(open) == Brace::Block) {
                        start = j + 1;
                        break;
                    }
                    j = open - 1;
                } else if (x == ";" || x == "else" || x == "do") {
                    start = j + 1;
                    break;
                } else if (x == "{" && classify(j) != Brace::Init) {
                    start = j + 1;
                    break;
                } else {
                    --j;
                }
            }
        }
        if (end < 0) {
            for (long k = start; k < long(_t.size()); ++k) {
                const auto x = text(k);
                if ((x == "(" || x == "[") && match(k) > k) {
                    k = match(k);
                } else if (x == "{" && match(k) > k && classify(k) != Brace::Block) {
                    k = match(k);
                } else if (x == ";" || x == "{" || x == ")" || x == "]" || x == "}") {
                    end = k;
                    break;
                }
            }
            if (end < 0)
                end = long(_t.size());
        }
        if (condition)
            report(start, i, Form::AwaitInCondition);
        for (long k = start; k < end; ++k) {
            if (is(k, "{") && match(k) > k) {
                const Brace brace = classify(k);
                if (brace == Brace::Init)
                    report(start, k, Form::BracedInit);
                else
                    k = match(k); // a lambda's body is a statement of its own
            } else if (is(k, "[") && match(k) > k && isLambdaIntroducer(k)) {
                if (capturesByCopy(k))
                    report(start, k, Form::CopyCapture);
                k = match(k);
            } else if (is(k, "?")) {
                report(start, k, Form::Conditional);
            }
        }
    }

public:
    // In each body that awaits (a function's or a lambda's, not counting the lambdas inside it), a
    // local `QPointer<...> name(this)` (or `{this}`, `= this`) and a `QPointer` parameter.
    std::vector<Finding> guards()
    {
        for (long k = 0; k < long(_t.size()); ++k) {
            long parameters = -1;
            if (is(k, "{") && match(k) > k && isBody(k, parameters) && awaits(k))
                checkGuards(k, parameters);
        }
        std::sort(_findings.begin(), _findings.end(), [](const Finding &a, const Finding &b) { return a.line < b.line; });
        return _findings;
    }

    // Each `catch (...)` after a `try` block that awaits (not counting the lambdas inside it), unless
    // an earlier handler of the same `try` takes `Cancelled` (it rethrows it, or ends the task
    // quietly on purpose), or the `catch (...)` itself ends by `throw;` or only keeps the exception
    // (`echec = std::current_exception();`) for the code after it, which rethrows it or checks the stop.
    std::vector<Finding> stops()
    {
        for (long k = 0; k < long(_t.size()); ++k) {
            if (!is(k, "try") || !is(k + 1, "{") || match(k + 1) < 0 || !awaits(k + 1))
                continue;
            bool letThrough = false;
            for (long h = match(k + 1) + 1; is(h, "catch") && is(h + 1, "(") && match(h + 1) > h;) {
                const long close = match(h + 1);
                const long body = close + 1;
                if (!is(body, "{") || match(body) < 0)
                    break;
                bool cancelled = false;
                for (long c = h + 2; c < close; ++c)
                    cancelled = cancelled || is(c, "Cancelled");
                // `throw;` last (not under an `if`), or only `kept = std::current_exception();` for the code after it.
                const long end = match(body);
                const bool forwards = (is(end - 1, ";") && is(end - 2, "throw") && isAny(end - 3, {"{", ";", "}"}))
                                      || (end == body + 9 && isWord(body + 1) && is(body + 2, "=") && is(body + 3, "std")
                                          && is(body + 5, "current_exception") && is(body + 8, ";"));
                if (cancelled)
                    letThrough = true;
                else if (close == h + 5 && is(h + 2, ".") && is(h + 3, ".") && is(h + 4, ".") && !letThrough && !forwards)
                    report(h, h, Form::SwallowedStop);
                h = match(body) + 1;
            }
        }
        std::sort(_findings.begin(), _findings.end(), [](const Finding &a, const Finding &b) { return a.line < b.line; });
        return _findings;
    }

private:
    // Whether the brace at `k` opens a function's or a lambda's body, and where its parameters open.
    bool isBody(long k, long &parameters) const
    {
        const Brace brace = classify(k);
        if (brace == Brace::Init)
            return false;
        long q = k - 1;
        long r = q;
        while (r >= 0 && (isWord(r) || isAny(r, {"::", "<", ">", ",", "&", "&&", "*"})))
            --r;
        if (is(r, "->"))
            q = r - 1;
        while (isAny(q, {"mutable", "noexcept", "constexpr", "const", "override", "final", "&", "&&"}))
            --q;
        if (brace == Brace::Lambda) {
            parameters = is(q, ")") ? match(q) : -1;
            return true;
        }
        // A member initialiser list ends on `)` or `}` too: walk back to the parameters it follows.
        while ((is(q, ")") || is(q, "}")) && match(q) >= 0 && isWord(match(q) - 1) && is(match(q) - 2, ","))
            q = match(q) - 3;
        if ((is(q, ")") || is(q, "}")) && match(q) >= 0 && isWord(match(q) - 1) && is(match(q) - 2, ":"))
            q = match(q) - 3;
        if (!is(q, ")") || match(q) < 0)
            return false;
        const long open = match(q);
        if (!isWord(open - 1) || isAny(open - 1, {"if", "while", "for", "switch", "catch", "return", "co_return", "co_await"}))
            return false;
        parameters = open;
        return true;
    }

    // The body's own tokens, without the bodies of the lambdas it holds.
    template <typename F>
    void eachOwnToken(long open, F f) const
    {
        for (long c = open + 1; c < match(open); ++c) {
            long inner = -1;
            if (is(c, "{") && match(c) > c && classify(c) == Brace::Lambda && isBody(c, inner)) {
                c = match(c);
                continue;
            }
            f(c);
        }
    }

    bool awaits(long open) const
    {
        bool found = false;
        eachOwnToken(open, [&](long c) { found = found || isAny(c, {"co_await", "co_return", "co_yield"}); });
        return found;
    }

    // The `>` that closes the template arguments opening at `k`.
    long closeAngle(long k, long limit) const
    {
        for (int depth = 0; k < limit; ++k) {
            depth += is(k, "<") ? 1 : is(k, ">") ? -1 : 0;
            if (depth == 0)
                break;
        }
        return k;
    }

    // A parameter taken by value is a guard; one by reference is the caller's own pointer (a member
    // it keeps to a child widget that may be rebuilt).
    void checkGuards(long open, long parameters)
    {
        if (parameters >= 0)
            for (long c = parameters + 1; c < match(parameters); ++c)
                if (is(c, "QPointer") && !isAny(closeAngle(c + 1, match(parameters)) + 1, {"&", "&&"}))
                    report(parameters, c, Form::PointerGuard);
        eachOwnToken(open, [&](long c) {
            if (!is(c, "QPointer") || !is(c + 1, "<"))
                return;
            const long name = closeAngle(c + 1, match(open)) + 1;
            if (!isWord(name))
                return;
            const std::string_view closing = is(name + 1, "(") ? ")" : is(name + 1, "{") ? "}" : ";";
            const bool fromThis = isAny(name + 1, {"(", "{", "="}) && is(name + 2, "this") && is(name + 3, closing);
            if (fromThis)
                report(c, c, Form::PointerGuard);
        });
    }

    std::string_view _source;
    std::vector<Token> _t;
    std::vector<long> _match;
    std::vector<long> _parent; // the innermost bracket open around each token, or -1
    std::set<std::pair<long, Form>> _reported;
    std::vector<Finding> _findings;
};

} // namespace

std::vector<Finding> forbiddenAwaits(std::string_view source)
{
    return Scanner(source, tokens(source)).run();
}

std::vector<Finding> pointerGuards(std::string_view source)
{
    return Scanner(source, tokens(source)).guards();
}

std::vector<Finding> swallowedStops(std::string_view source)
{
    return Scanner(source, tokens(source)).stops();
}

const char *formName(Form form)
{
    switch (form) {
    case Form::BracedInit:
        return "braced initialiser";
    case Form::CopyCapture:
        return "lambda capturing by copy";
    case Form::Conditional:
        return "conditional operator";
    case Form::AwaitInCondition:
        return "co_await in a condition";
    case Form::PointerGuard:
        return "QPointer guard of a coroutine";
    case Form::ReturnedMember:
        return "co_return of a member";
    case Form::SwallowedStop:
        return "catch (...) swallowing a stop";
    case Form::WindowSignal:
        return "qCoro on a dialog's closing or a destruction";
    }
    return "";
}

const char *explain(Form form)
{
    switch (form) {
    case Form::BracedInit:
        return "a braced initialiser in a co_await full-expression (an aggregate built there is destroyed twice): "
               "build it into a named local first";
    case Form::CopyCapture:
        return "a lambda capturing by copy in a co_await full-expression (its captures are destroyed twice): "
               "put the lambda in a named local, or get the task first (auto task = f([=] {...}); co_await std::move(task))";
    case Form::Conditional:
        return "a conditional operator in a co_await full-expression (the temporary it picks is destroyed twice): "
               "compute it into a named local first";
    case Form::AwaitInCondition:
        return "co_await in the condition of an if, while, for or switch (in a coroutine that declares no variable, "
               "it crashes when it resumes there): await into a named local, then test it";
    case Form::ReturnedMember:
        return "co_return of a member, or of what a member holds (QCoro 0.8 moves a co_returned lvalue that is not "
               "const: the member is left empty): return a copy, `co_return T(_member);`, or a named local copy";
    case Form::SwallowedStop:
        return "a catch (...) after a co_await that swallows Async::Cancelled (a page closed during the request would "
               "go on, show an error or write after it is gone): put `catch (const Async::Cancelled &) { throw; }` "
               "before it";
    case Form::WindowSignal:
        return "a wait through qCoro for a dialog to close or an object to be destroyed (QCoro resumes through an "
               "event posted to that object, which goes with it when it is deleted first: the wait never ends): "
               "co_await Shared::attendreFin(dialogue) or Shared::attendreDestruction(objet) (shared/page_modale.h)";
    case Form::PointerGuard:
        return "a coroutine guarding its widget with a QPointer (a local made from `this`, or a parameter): "
               "take `const Async::StopToken stop = _lifetime.token();` before the first co_await (or a StopToken "
               "parameter, or a Ui::LifetimeOf for a widget it does not own) and check it after each co_await";
    }
    return "";
}

} // namespace Kovalu::Checks
