/*
 * Splits C++ text into words, numbers, literals and punctuation, so that a check can match code
 * without meeting comments or the inside of strings. tokens() runs one Lexer over the text: run()
 * looks at the character under the cursor, passes over blanks, comments and directives, and leaves
 * numbers and literals to helpers that move the same cursor. A token is the slice from where it
 * began to where the cursor stopped. lineText() works apart from the Lexer and finds a line again
 * from its number.
 */
#include "checks/tokens.h"

#include <algorithm>
#include <cctype>

namespace Kovalu::Checks {

namespace {

bool isWordStart(char c)
{
    // The cast matters: a plain char may be negative for bytes above 127, and the <cctype>
    // functions are undefined for such values.
    return std::isalpha(static_cast<unsigned char>(c)) || c == '_';
}

bool isWordChar(char c)
{
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
}

// Tokens of C++ text without comments, preprocessor lines and the contents of literals.
class Lexer {
public:
    explicit Lexer(std::string_view s) : _s(s) {}

    std::vector<Token> run()
    {
        std::vector<Token> tokens;
        // Blanks leave this true, so an indented # still opens a directive; a # after other text
        // on the line becomes punctuation.
        bool lineStart = true;
        while (_i < _s.size()) {
            const char c = _s[_i];
            if (c == '\n') {
                ++_line;
                ++_i;
                lineStart = true;
                continue;
            }
            if (std::isspace(static_cast<unsigned char>(c))) {
                ++_i;
                continue;
            }
            if (c == '#' && lineStart) {
                skipDirective();
                continue;
            }
            lineStart = false;
            if (startsWith("//")) {
                // Stops on the newline without taking it, so that the branch above counts the
                // line.
                while (_i < _s.size() && _s[_i] != '\n')
                    ++_i;
                continue;
            }
            if (startsWith("/*")) {
                const size_t close = _s.find("*/", _i + 2);
                const size_t stop = close == std::string_view::npos ? _s.size() : close + 2;
                // The main loop does not see the newlines inside the comment, so they are counted
                // here. An unclosed comment runs to the end of the text.
                _line += int(std::count(_s.begin() + long(_i), _s.begin() + long(stop), '\n'));
                _i = stop;
                continue;
            }
            const size_t begin = _i;
            // Taken before the token is read: a raw string spread over three lines carries the
            // line it opens on.
            const int line = _line;
            if (isWordStart(c)) {
                while (_i < _s.size() && isWordChar(_s[_i]))
                    ++_i;
                const std::string_view word = _s.substr(begin, _i - begin);
                // A prefix counts only with the quote right behind it: u8"x" is one Literal, while
                // u8 followed by a space is a Word.
                if (_i < _s.size() && (_s[_i] == '"' || _s[_i] == '\'') && isLiteralPrefix(word)) {
                    literal(word.back() == 'R');
                    tokens.push_back({_s.substr(begin, _i - begin), Kind::Literal, line});
                } else {
                    tokens.push_back({word, Kind::Word, line});
                }
                continue;
            }
            // The look-ahead makes .5 a Number but leaves the dot of a.b as punctuation.
            if (std::isdigit(static_cast<unsigned char>(c))
                || (c == '.' && _i + 1 < _s.size() && std::isdigit(static_cast<unsigned char>(_s[_i + 1])))) {
                number();
                tokens.push_back({_s.substr(begin, _i - begin), Kind::Number, line});
                continue;
            }
            if (c == '"' || c == '\'') {
                literal(false);
                tokens.push_back({_s.substr(begin, _i - begin), Kind::Literal, line});
                continue;
            }
            // Other operators come out in pieces: >> is two > tokens, and <<= is < then <=.
            static constexpr std::string_view kPairs[] = {"->", "::", "&&", "||", "==", "!=", "<=", ">="};
            size_t length = 1;
            for (const auto pair : kPairs)
                if (startsWith(pair))
                    length = 2;
            _i += length;
            tokens.push_back({_s.substr(begin, length), Kind::Punct, line});
        }
        return tokens;
    }

private:
    bool startsWith(std::string_view text) const { return _s.substr(_i, text.size()) == text; }

    static bool isLiteralPrefix(std::string_view w)
    {
        return w == "u8" || w == "u" || w == "U" || w == "L" || w == "R" || w == "u8R" || w == "uR" || w == "UR"
               || w == "LR";
    }

    void skipDirective()
    {
        while (_i < _s.size() && _s[_i] != '\n') {
            // A backslash before the newline carries the directive on: the line is counted here
            // and both characters are skipped, so a macro's next line gives no tokens either.
            if (_s[_i] == '\\' && _i + 1 < _s.size() && _s[_i + 1] == '\n') {
                ++_line;
                ++_i;
            }
            ++_i;
        }
    }

    void number()
    {
        while (_i < _s.size()) {
            const char c = _s[_i];
            // A sign belongs to the number only after an exponent letter: 1.5e-3 is one token, 1-2
            // is three.
            const bool exponentSign = (c == '+' || c == '-') && _i > 0
                                      && (_s[_i - 1] == 'e' || _s[_i - 1] == 'E' || _s[_i - 1] == 'p' || _s[_i - 1] == 'P');
            if (!isWordChar(c) && c != '.' && c != '\'' && !exponentSign)
                break;
            ++_i;
        }
    }

    // From the opening quote to after the closing one and a user-defined suffix ("…"_s).
    void literal(bool raw)
    {
        const char quote = _s[_i];
        ++_i;
        if (raw) {
            const size_t open = _s.find('(', _i);
            // The delimiter between the quote and the parenthesis is part of the end mark: for
            // R"x(a"b)x" the search is for )x", so the inner quote does not end the literal.
            const std::string close = ")" + std::string(_s.substr(_i, open - _i)) + "\"";
            const size_t end = _s.find(close, open);
            const size_t stop = end == std::string_view::npos ? _s.size() : end + close.size();
            _line += int(std::count(_s.begin() + long(_i), _s.begin() + long(stop), '\n'));
            _i = stop;
        } else {
            while (_i < _s.size() && _s[_i] != quote && _s[_i] != '\n') {
                // Steps over the escaped character too, so \" does not close the string.
                if (_s[_i] == '\\')
                    ++_i;
                ++_i;
            }
            ++_i;
        }
        while (_i < _s.size() && isWordChar(_s[_i]))
            ++_i;
    }

    std::string_view _s;
    size_t _i = 0;
    int _line = 1;
};

} // namespace

std::vector<Token> tokens(std::string_view source)
{
    return Lexer(source).run();
}

std::string lineText(std::string_view source, int line)
{
    size_t begin = 0;
    for (int l = 1; l < line; ++l)
        begin = source.find('\n', begin) + 1;
    const size_t end = source.find('\n', begin);
    std::string_view text = source.substr(begin, end == std::string_view::npos ? std::string_view::npos : end - begin);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front())))
        text.remove_prefix(1);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back())))
        text.remove_suffix(1);
    return std::string(text);
}

} // namespace Kovalu::Checks
