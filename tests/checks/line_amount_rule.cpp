/*
 * Reads a source as tokens and works loop by loop: it finds where the header and the body of a
 * `for` end, then tests the formatter calls in the body. The header comes first, because whether
 * `x.montant` counts depends on the loop's variable and range. The helpers pass token indexes to
 * one another, and the token count stands for a bracket that is not closed. Findings come out
 * sorted, one per source line.
 */
#include "checks/line_amount_rule.h"

#include "checks/tokens.h"

#include <algorithm>
#include <cctype>

namespace Kovalu::Checks {

namespace {

// These names count only straight after `AmountText::`, since a word like `format` has many other
// uses; the two below count under any qualifier.
const std::set<std::string_view> kTextesMontant{"format", "texteEcran", "texteSimple", "chiffres", "avecSigne"};
const std::set<std::string_view> kFormateurs{"montantTicket", "montantPdf"};

bool contient(std::string_view mot, std::string_view racine)
{
    // Only `mot` is lowered, so `racine` must be given in lower case.
    std::string bas(mot);
    std::transform(bas.begin(), bas.end(), bas.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return bas.find(racine) != std::string::npos;
}

// Keeps a reference to `formatters` and a view of the source, so both must outlive the object.
class Lecture {
public:
    Lecture(std::string_view source, const std::set<std::string> &formatters)
        : _source(source), _t(tokens(source)), _formatters(formatters)
    {
    }

    std::vector<LineAmountRoundedAlone> trouver()
    {
        for (size_t k = 0; k + 1 < _t.size(); ++k) {
            if (_t[k].kind != Kind::Word || _t[k].text != "for" || !is(k + 1, "("))
                continue;
            const size_t fermeEntete = fermante(k + 1);
            const auto [variable, lignes] = parcours(k + 2, fermeEntete);
            // If the header is not closed, `debut` lies past the last token and `finInstruction`
            // hands it back unchanged, so the body is empty.
            const size_t debut = fermeEntete + 1;
            const size_t fin = is(debut, "{") ? fermante(debut) : finInstruction(debut);
            for (size_t j = debut; j < fin; ++j)
                if (const size_t ouvre = appelMontant(j); ouvre != 0)
                    examiner(ouvre, variable, lignes);
        }
        // A call in a nested loop is examined once for each loop around it, so a line can come up
        // twice. `unique` drops only neighbours, hence the sort first.
        std::sort(_trouves.begin(), _trouves.end(), [](const auto &a, const auto &b) { return a.line < b.line; });
        _trouves.erase(std::unique(_trouves.begin(), _trouves.end(),
                                   [](const auto &a, const auto &b) { return a.line == b.line; }),
                       _trouves.end());
        return _trouves;
    }

private:
    bool is(size_t k, std::string_view text) const { return k < _t.size() && _t[k].text == text; }

    size_t fermante(size_t ouvre) const
    {
        const std::string_view o = _t[ouvre].text;
        const std::string_view f = o == "(" ? ")" : o == "[" ? "]" : "}";
        int profondeur = 0;
        for (size_t k = ouvre; k < _t.size(); ++k) {
            if (_t[k].text == o)
                ++profondeur;
            else if (_t[k].text == f && --profondeur == 0)
                return k;
        }
        return _t.size();
    }

    // The end of a statement without braces: its ";" outside brackets.
    size_t finInstruction(size_t k) const
    {
        // Semicolons in a lambda's body sit at depth 1 or more, so they do not end the statement.
        int profondeur = 0;
        for (; k < _t.size(); ++k) {
            const std::string_view s = _t[k].text;
            if (s == "(" || s == "[" || s == "{")
                ++profondeur;
            else if (s == ")" || s == "]" || s == "}")
                --profondeur;
            else if (s == ";" && profondeur == 0)
                return k;
        }
        return k;
    }

    // A range-for's variable, and whether its range names lines.
    std::pair<std::string_view, bool> parcours(size_t debut, size_t fin) const
    {
        int profondeur = 0;
        for (size_t k = debut; k < fin; ++k) {
            const std::string_view s = _t[k].text;
            if (s == "(" || s == "[" || s == "{" || s == "<")
                ++profondeur;
            else if (s == ")" || s == "]" || s == "}" || s == ">")
                --profondeur;
            else if (s == ";")
                return {};
            else if (s == ":" && profondeur == 0 && k > debut && _t[k - 1].kind == Kind::Word) {
                // A structured binding has `]` before its `:` and does not get here, so it yields
                // no variable.
                bool lignes = false;
                for (size_t j = k + 1; j < fin; ++j)
                    lignes = lignes || (_t[j].kind == Kind::Word && contient(_t[j].text, "ligne"));
                return {_t[k - 1].text, lignes};
            }
        }
        return {};
    }

    // The "(" of a formatted-amount call named at `k`, else 0.
    size_t appelMontant(size_t k) const
    {
        // 0 can mean none, because the `(` of a call comes after its name and so has an index of
        // at least 1.
        if (_t[k].kind != Kind::Word || !is(k + 1, "("))
            return 0;
        const std::string_view nom = _t[k].text;
        const bool amountText = k >= 2 && is(k - 1, "::") && _t[k - 2].text == "AmountText";
        if ((amountText && kTextesMontant.contains(nom)) || kFormateurs.contains(nom) || _formatters.contains(std::string(nom)))
            return k + 1;
        return 0;
    }

    void examiner(size_t ouvre, std::string_view variable, bool lignes)
    {
        const size_t ferme = fermante(ouvre);
        bool produit = false;
        bool prix = false;
        bool quantite = false;
        int profondeur = 0;
        // Only the first argument is read. In `compact(g.prix * double(g.quantite))` the `*` is at
        // depth 0 and `quantite` at depth 1: the names count at any depth, the product only at the
        // top.
        for (size_t j = ouvre + 1; j < ferme; ++j) {
            const std::string_view s = _t[j].text;
            if (s == "(" || s == "[" || s == "{")
                ++profondeur;
            else if (s == ")" || s == "]" || s == "}")
                --profondeur;
            else if (s == "," && profondeur == 0)
                break;
            produit = produit || (s == "*" && profondeur == 0);
            prix = prix || (_t[j].kind == Kind::Word && contient(s, "prix"));
            quantite = quantite || (_t[j].kind == Kind::Word && contient(s, "quantite"));
        }
        // The argument must be exactly the variable's `montant`: in `montantTicket(ligne.montant)`
        // the four tokens after `(` are `ligne`, `.`, `montant` and `)`. With `ligne.montant * 2`
        // the fourth is `*`, so this test fails.
        const bool montantDeLaLigne = lignes && !variable.empty() && ouvre + 4 <= ferme && _t[ouvre + 1].text == variable
                                      && (is(ouvre + 2, ".") || is(ouvre + 2, "->")) && is(ouvre + 3, "montant")
                                      && (is(ouvre + 4, ")") || is(ouvre + 4, ","));
        if ((produit && prix && quantite) || montantDeLaLigne)
            _trouves.push_back({_t[ouvre].line, lineText(_source, _t[ouvre].line)});
    }

    std::string_view _source;
    std::vector<Token> _t;
    const std::set<std::string> &_formatters;
    std::vector<LineAmountRoundedAlone> _trouves;
};

} // namespace

std::vector<LineAmountRoundedAlone> lineAmountsRoundedAlone(std::string_view source,
                                                            const std::set<std::string> &formatters)
{
    return Lecture(source, formatters).trouver();
}

} // namespace Kovalu::Checks
