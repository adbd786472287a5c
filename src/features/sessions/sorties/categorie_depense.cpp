/*
 * One static table, built on first use, backs the listing and the lookup by code, so the entries
 * handed out live until the program ends and callers may keep pointers to them and compare those
 * by address. The reason proposed on a change of category is worked out from the labels alone,
 * with no state kept here.
 */
#include "features/sessions/sorties/categorie_depense.h"

#include <array>

using namespace Qt::StringLiterals;

namespace Kovalu::Sessions {

namespace {

const std::array<CategorieDepense, 13> &categories()
{
    static const std::array<CategorieDepense, 13> liste{{
        {"loyer", u"LOYER"_s, u"Loyer"_s, std::nullopt},
        {"electricite", u"ELECTRICITE"_s, u"Électricité"_s, std::nullopt},
        {"eau", u"EAU"_s, u"Eau"_s, std::nullopt},
        {"transport", u"TRANSPORT"_s, u"Transport"_s, std::nullopt},
        {"salaire", u"SALAIRE"_s, u"Salaire"_s, std::nullopt},
        {"telephone", u"TELEPHONE"_s, u"Téléphone et internet"_s, std::nullopt},
        {"entretien", u"ENTRETIEN"_s, u"Entretien et réparation"_s, std::nullopt},
        {"fournitures", u"FOURNITURES"_s, u"Fournitures"_s, std::nullopt},
        {"impots", u"IMPOTS"_s, u"Impôts et taxes"_s, std::nullopt},
        {"banque", u"BANQUE"_s, u"Frais de banque"_s, std::nullopt},
        {"publicite", u"PUBLICITE"_s, u"Publicité"_s, std::nullopt},
        {"retraitPatron", u"RETRAIT_PATRON"_s, u"Retrait du patron"_s, u"Argent pris pour la maison"_s},
        {"autre", u"AUTRE"_s, u"Autre"_s, std::nullopt},
    }};
    return liste;
}

} // namespace

QString CategorieDepense::texte() const
{
    return u"CategorieDepense."_s + QLatin1StringView(membre);
}

std::span<const CategorieDepense> CategorieDepense::toutes()
{
    return categories();
}

const CategorieDepense *CategorieDepense::depuisCode(const std::optional<QString> &code)
{
    if (!code)
        return nullptr;
    for (const auto &c : categories()) {
        if (c.code == *code)
            return &c;
    }
    return nullptr;
}

// With `avant` Loyer and the reason " Loyer ", a change to Eau gives "Eau", while "Taxi" gives
// nullopt and stays. Unselecting gives an empty string, not nullopt: the caller must then clear
// the field. Without `avant`, only a blank reason is replaced.
std::optional<QString> motifPropose(const CategorieDepense *avant, const QString &motif, const CategorieDepense *apres)
{
    const QString tape = motif.trimmed();
    if (!tape.isEmpty() && tape != (avant ? avant->libelle : QString()))
        return std::nullopt;
    return apres ? apres->libelle : QString();
}

} // namespace Kovalu::Sessions
