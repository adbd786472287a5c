#pragma once

// The thirteen categories of a cash-out, in their fixed order, and the reason a category
// proposes. The code is what `local_depenses.categorie` stores and the server receives; a stored
// code that names no category is shown as uncategorised.
//   const CategorieDepense *loyer = CategorieDepense::depuisCode(u"LOYER"_s);
//   if (auto motif = motifPropose(avant, champ->text(), choisie)) champ->setText(*motif);
#include <QString>

#include <optional>
#include <span>

namespace Kovalu::Sessions {

struct CategorieDepense {
    const char *membre; // "loyer", as the text form names it
    QString code;
    QString libelle;
    std::optional<QString> aide;

    bool operator==(const CategorieDepense &autre) const { return code == autre.code; }

    // "CategorieDepense.loyer".
    QString texte() const;

    static std::span<const CategorieDepense> toutes();
    // The first category whose code is exactly `code` (case and accents count); none otherwise.
    static const CategorieDepense *depuisCode(const std::optional<QString> &code);
};

// The reason to write when the category changes from `avant` to `apres`, none to keep what the
// seller typed: a reason of one's own (not the previous category's label) is never replaced.
std::optional<QString> motifPropose(const CategorieDepense *avant, const QString &motif, const CategorieDepense *apres);

} // namespace Kovalu::Sessions
