/*
 * Finds amounts of money that a C++ source formats by hand instead of through AmountText. The
 * source is cut into tokens, and the checks match the shape of neighbouring tokens, without
 * knowledge of types or scopes. Work takes two steps: amountFormatters collects the names of
 * functions that just return a formatted amount, and handBuiltAmounts then treats calls to these
 * names like calls to AmountText. The second step therefore knows wrappers only if the caller
 * passes it their names. Findings come in source order, at most one for a line.
 */
#include "checks/amount_rule.h"

#include "checks/literals.h"
#include "checks/tokens.h"

#include <algorithm>
#include <cctype>

namespace Kovalu::Checks {

namespace {

// These names count only behind an AmountText:: qualifier, since a word such as `format` is common
// elsewhere.
const std::set<std::string_view> kTextesMontant{"format",        "texteEcran",        "texteSimple", "prixUnitaire",
                                                "prixUnitaireSimple", "chiffres",     "avecSigne",   "entierSansGroupes"};
const std::set<std::string_view> kEnveloppes{"QStringLiteral", "QLatin1String", "QLatin1StringView", "QString",
                                             "QStringView",    "QChar",         "QLatin1Char"};
constexpr std::string_view kMoins = "\xE2\x88\x92";                 // U+2212
const std::string_view kBlancs[] = {" ", "\xC2\xA0", "\xE2\x80\xAF"}; // space, U+00A0, U+202F

bool startsWith(std::string_view s, std::string_view p)
{
    return s.substr(0, p.size()) == p;
}

bool endsWith(std::string_view s, std::string_view p)
{
    // The size test comes first because the subtraction is unsigned and would wrap for a short
    // text.
    return s.size() >= p.size() && s.substr(s.size() - p.size()) == p;
}

std::string_view sansBlancsFinaux(std::string_view s)
{
    // Repeats until a pass removes nothing, since the blanks may be mixed: for "-", a space and
    // U+00A0, the first pass drops U+00A0, the second the space, and the third ends the loop.
    for (bool retire = true; retire;) {
        retire = false;
        for (const auto b : kBlancs)
            if (endsWith(s, b)) {
                s.remove_suffix(b.size());
                retire = true;
            }
    }
    return s;
}

bool finitParMoins(std::string_view texte)
{
    const std::string_view s = sansBlancsFinaux(texte);
    return endsWith(s, "-") || endsWith(s, kMoins);
}

// " F", "\u00A0FCFA": a currency suffix alone.
bool estSuffixe(std::string_view texte)
{
    for (const auto b : kBlancs)
        if (startsWith(texte, b)) {
            // Only one blank is taken off and the rest must match whole, so " F" passes while "
            // F/kg" and a bare "F" don't.
            const std::string_view reste = texte.substr(b.size());
            return reste == "F" || reste == "FCFA";
        }
    return false;
}

// "%1 F", "%2\u00A0FCFA…" inside a template.
bool gabaritAvecSuffixe(std::string_view texte)
{
    for (size_t i = 0; i + 1 < texte.size(); ++i) {
        if (texte[i] != '%' || !std::isdigit(static_cast<unsigned char>(texte[i + 1])))
            continue;
        for (const auto b : kBlancs) {
            const std::string_view apres = texte.substr(i + 2);
            if (!startsWith(apres, b))
                continue;
            const std::string_view reste = apres.substr(b.size());
            // The suffix must end there: "%1 F." matches, but "%1 Fois" doesn't. "FCFA" needs its
            // own entry, as the C after its F would make the short form fail.
            for (const std::string_view suffixe : {"FCFA", "F"})
                if (startsWith(reste, suffixe)
                    && (reste.size() == suffixe.size() || !std::isalnum(static_cast<unsigned char>(reste[suffixe.size()]))))
                    return true;
        }
    }
    return false;
}

bool parleDArgent(std::string_view mot)
{
    // Case is dropped and the root may sit anywhere in the name, so `ancienSolde` and `PRIX_MAX`
    // both match.
    std::string bas(mot);
    std::transform(bas.begin(), bas.end(), bas.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    for (const char *racine : {"montant", "prix", "solde", "monnaie", "acompte", "dette"})
        if (bas.find(racine) != std::string::npos)
            return true;
    return false;
}

bool aDesMots(std::string_view texte)
{
    return std::any_of(texte.begin(), texte.end(),
                       [](char c) { return std::isalpha(static_cast<unsigned char>(c)) || c == ' ' || (c & 0x80); });
}

// Holds one source as tokens, which its methods address by index. It keeps a view of the source
// and a reference to the names, so both must outlive it; the two entry points below use it within
// one expression.
class Lecture {
public:
    Lecture(std::string_view source, const std::set<std::string> &formatters)
        : _source(source), _t(tokens(source)), _formatters(formatters)
    {
    }

    // An index past the end gives false, so callers may look ahead without a bounds test of their
    // own.
    bool is(size_t k, std::string_view text) const { return k < _t.size() && _t[k].text == text; }

    // The bracket closing the one at `open`, or the end.
    size_t fermante(size_t open) const
    {
        // Expects `open` to be a valid index of a bracket. Only brackets of the same kind are
        // counted: in `(a(b)c)` the depth goes 1, 2, 1, 0 and the last one is returned.
        const std::string_view ouvre = _t[open].text;
        const std::string_view ferme = ouvre == "(" ? ")" : ouvre == "[" ? "]" : "}";
        int profondeur = 0;
        for (size_t k = open; k < _t.size(); ++k) {
            if (_t[k].text == ouvre)
                ++profondeur;
            else if (_t[k].text == ferme && --profondeur == 0)
                return k;
        }
        return _t.size();
    }

    // The bracket opening the one at `close`, or npos.
    size_t ouvrante(size_t close) const
    {
        const std::string_view ferme = _t[close].text;
        const std::string_view ouvre = ferme == ")" ? "(" : ferme == "]" ? "[" : "{";
        int profondeur = 0;
        for (size_t k = close + 1; k-- > 0;) {
            if (_t[k].text == ferme)
                ++profondeur;
            else if (_t[k].text == ouvre && --profondeur == 0)
                return k;
        }
        return std::string_view::npos;
    }

    // Whether a qualified name starting at `k` and followed by "(" names a formatted amount;
    // gives the "(".
    bool appelMontant(size_t k, size_t *parenthese = nullptr) const
    {
        size_t fin = k;
        bool amountText = false;
        while (fin < _t.size() && _t[fin].kind == Kind::Word && is(fin + 1, "::")) {
            amountText = amountText || _t[fin].text == "AmountText";
            fin += 2;
        }
        if (fin >= _t.size() || _t[fin].kind != Kind::Word || !is(fin + 1, "("))
            return false;
        const std::string_view nom = _t[fin].text;
        if (parenthese)
            *parenthese = fin + 1;
        return (amountText && kTextesMontant.contains(nom)) || _formatters.contains(std::string(nom));
    }

    // Whether the call ending with the ")" at `close` names a formatted amount.
    bool appelMontantFinissantA(size_t close) const
    {
        if (!is(close, ")"))
            return false;
        const size_t open = ouvrante(close);
        if (open == std::string_view::npos || open == 0 || _t[open - 1].kind != Kind::Word)
            return false;
        // appelMontant must start at the first qualifier, or it would miss AmountText, so the name
        // is walked back two tokens at a time.
        size_t debut = open - 1;
        while (debut >= 2 && is(debut - 1, "::") && _t[debut - 2].kind == Kind::Word)
            debut -= 2;
        return appelMontant(debut);
    }

    // The end of a minus sign written from `k`, or npos.
    size_t signe(size_t k, const std::set<std::string_view> &constantes) const
    {
        // Works by recursion: the returned index is the last token of the sign, which lets a
        // caller check that nothing else follows inside a wrapper or a branch.
        if (k >= _t.size())
            return std::string_view::npos;
        const Token &t = _t[k];
        if (t.kind == Kind::Literal)
            return finitParMoins(literalText(t.text)) ? k : std::string_view::npos;
        if (t.kind == Kind::Word && constantes.contains(t.text))
            return k;
        // The sign must fill the wrapper: QStringLiteral("-") and QChar(0x2212) both give the
        // index of their closing parenthesis.
        if (t.kind == Kind::Word && kEnveloppes.contains(t.text) && is(k + 1, "(")) {
            const size_t close = fermante(k + 1);
            const bool code = k + 3 == close && _t[k + 2].kind == Kind::Number
                              && (_t[k + 2].text == "0x2212" || _t[k + 2].text == "0x2D" || _t[k + 2].text == "0x2d");
            const size_t interieur = signe(k + 2, constantes);
            return code || (interieur != std::string_view::npos && interieur + 1 == close) ? close : std::string_view::npos;
        }
        // A conditional in parentheses counts if either branch is wholly a sign. In `(n < 0 ? "-"
        // : "")` the tokens run from 0 to 8; the sign at 5 ends just before the colon at 6, so 8
        // is returned.
        if (t.text == "(") {
            const size_t close = fermante(k);
            size_t question = std::string_view::npos;
            size_t deuxPoints = std::string_view::npos;
            int profondeur = 0;
            for (size_t j = k + 1; j < close; ++j) {
                if (_t[j].text == "(" || _t[j].text == "[" || _t[j].text == "{")
                    ++profondeur;
                else if (_t[j].text == ")" || _t[j].text == "]" || _t[j].text == "}")
                    --profondeur;
                else if (profondeur == 0 && _t[j].text == "?" && question == std::string_view::npos)
                    question = j;
                else if (profondeur == 0 && _t[j].text == ":" && question != std::string_view::npos)
                    deuxPoints = j;
            }
            if (deuxPoints == std::string_view::npos)
                return std::string_view::npos;
            const bool alors = signe(question + 1, constantes) == deuxPoints - 1;
            const bool sinon = signe(deuxPoints + 1, constantes) == close - 1;
            return alors || sinon ? close : std::string_view::npos;
        }
        return std::string_view::npos;
    }

    std::vector<HandBuiltAmount> trouver() const
    {
        // The file's constants that hold a minus sign: `const QString kMoins = u"\u2212"_s;`.
        std::set<std::string_view> constantes;
        // The set grows while it is used, so a constant defined from an earlier one is recognised
        // too.
        for (size_t k = 0; k + 2 < _t.size(); ++k) {
            if (_t[k].kind != Kind::Word || !(is(k + 1, "=") || is(k + 1, "{")))
                continue;
            const size_t fin = signe(k + 2, constantes);
            if (fin != std::string_view::npos && (is(fin + 1, ";") || is(fin + 1, "}")))
                constantes.insert(_t[k].text);
        }

        std::vector<HandBuiltAmount> trouves;
        // One finding a line: a line may show two of the forms at once.
        const auto noter = [&](size_t k, const char *pourquoi) {
            // Tokens come in line order, so looking at the last finding is enough; the first
            // reason noted for a line wins.
            if (trouves.empty() || trouves.back().line != _t[k].line)
                trouves.push_back({_t[k].line, pourquoi, lineText(_source, _t[k].line)});
        };
        for (size_t k = 0; k < _t.size(); ++k) {
            const Token &t = _t[k];
            // A sign glued in front of a formatted amount.
            if (const size_t fin = signe(k, constantes);
                fin != std::string_view::npos && is(fin + 1, "+") && appelMontant(fin + 2)) {
                noter(k, "a minus sign put in front of an amount: write the negative amount, or AmountText::avecSigne");
                k = fin;
                continue;
            }
            // Digits grouped by three by hand.
            if ((k > 0 && is(k - 1, ")") && is(k, "%") && k + 2 < _t.size() && _t[k + 1].text == "3" && is(k + 2, "=="))
                || (is(k, "-") && is(k + 1, "=") && k + 2 < _t.size() && _t[k + 2].text == "3")) {
                // Catches `(n - i) % 3 == 0` and `i -= 3`, where "-" and "=" come as two tokens.
                noter(k, "digits grouped by hand: AmountText::chiffres groups them");
                continue;
            }
            if (t.kind == Kind::Literal) {
                const std::string texte = literalText(t.text);
                if (estSuffixe(texte) && k >= 2 && is(k - 1, "+")) {
                    // k - 2 is the token before the "+". In `AmountText::chiffres(n) + " F"` it is
                    // the call's closing parenthesis, which leads to the first message.
                    noter(k, appelMontantFinissantA(k - 2)
                                 ? "a currency suffix after an amount written without one: AmountText writes it with its suffix"
                                 : "a currency suffix after digits that AmountText did not write");
                    continue;
                }
                if (gabaritAvecSuffixe(texte)) {
                    noter(k, "an amount's template (\"%1 F\"): AmountText writes the amount with its suffix");
                    continue;
                }
            }
            // QString::number of money glued to words.
            if (t.text == "QString" && is(k + 1, "::") && is(k + 2, "number") && is(k + 3, "(")) {
                const size_t close = fermante(k + 3);
                bool argent = false;
                for (size_t j = k + 4; j < close; ++j)
                    argent = argent || (_t[j].kind == Kind::Word && parleDArgent(_t[j].text));
                const bool avant = k >= 2 && is(k - 1, "+") && _t[k - 2].kind == Kind::Literal
                                   && aDesMots(literalText(_t[k - 2].text));
                const bool apres = is(close + 1, "+") && close + 2 < _t.size() && _t[close + 2].kind == Kind::Literal
                                   && aDesMots(literalText(_t[close + 2].text));
                // Both conditions are needed: `"Total : " + QString::number(prix)` is noted, but
                // the same call alone, or next to a literal with no words, isn't.
                if (argent && (avant || apres))
                    noter(k, "QString::number of an amount in a text: AmountText writes amounts");
            }
        }
        return trouves;
    }

    std::set<std::string> enveloppes() const
    {
        std::set<std::string> noms;
        for (size_t k = 1; k + 1 < _t.size(); ++k) {
            if (!is(k, "{") || !is(k + 1, "return"))
                continue;
            // The body is one return statement.
            size_t fin = k + 2;
            // At depth 0 a ";" ends the return; one inside a lambda within the expression doesn't.
            // If none is found, `fin` reaches the end and the next test fails.
            int profondeur = 0;
            for (; fin < _t.size(); ++fin) {
                const std::string_view x = _t[fin].text;
                if (x == "(" || x == "[" || x == "{")
                    ++profondeur;
                else if (x == ")" || x == "]" || x == "}")
                    --profondeur;
                else if (x == ";" && profondeur == 0)
                    break;
            }
            if (!is(fin + 1, "}"))
                continue;
            bool montant = false;
            for (size_t j = k + 2; j < fin && !montant; ++j)
                montant = _t[j].kind == Kind::Word && (j == 0 || !is(j - 1, "::")) && appelMontant(j);
            if (!montant)
                continue;
            // Walks back from the brace over `const`, `noexcept` and the like, then over a
            // one-word return type such as `-> QString`, to reach the ")" of the parameters.
            size_t avant = k - 1;
            while (avant > 0 && _t[avant].kind == Kind::Word
                   && (_t[avant].text == "const" || _t[avant].text == "noexcept" || _t[avant].text == "override"
                       || _t[avant].text == "mutable"))
                --avant;
            if (avant >= 2 && _t[avant].kind == Kind::Word && is(avant - 1, "->"))
                avant -= 2;
            if (!is(avant, ")"))
                continue;
            const size_t open = ouvrante(avant);
            if (open == std::string_view::npos || open == 0)
                continue;
            if (_t[open - 1].kind == Kind::Word) {
                noms.insert(std::string(_t[open - 1].text));
            } else if (is(open - 1, "]")) {
                // For `auto f = [](int n) { return AmountText::format(n); };` the name stands two
                // tokens before the opening "[", behind the "=".
                const size_t crochet = ouvrante(open - 1);
                if (crochet != std::string_view::npos && crochet >= 2 && is(crochet - 1, "=")
                    && _t[crochet - 2].kind == Kind::Word)
                    noms.insert(std::string(_t[crochet - 2].text));
            }
        }
        return noms;
    }

private:
    std::string_view _source;
    std::vector<Token> _t;
    const std::set<std::string> &_formatters;
};

} // namespace

// The names in `known` let a wrapper of a wrapper be found, so repeated passes can follow a chain.
// The result holds the names found in this source and doesn't carry `known` over.
std::set<std::string> amountFormatters(std::string_view source, const std::set<std::string> &known)
{
    return Lecture(source, known).enveloppes();
}

std::vector<HandBuiltAmount> handBuiltAmounts(std::string_view source, const std::set<std::string> &formatters)
{
    return Lecture(source, formatters).trouver();
}

} // namespace Kovalu::Checks
