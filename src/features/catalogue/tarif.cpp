/*
 * Maps each price tier to its code and labels, picks the price a tier pays, decides which tiers a
 * shop offers and applies a percentage discount. The normal tier is the common fallback: it has no
 * code, and its price stands in for a missing one.
 */
#include "features/catalogue/catalogue.h"

#include "core/utils/arrondi.h"

#include <algorithm>
#include <cmath>

namespace Kovalu::Catalogue {

using Models::Activite::Fonction;

std::optional<QString> Tarif::code() const
{
    switch (_valeur) {
    case normal:
        return std::nullopt;
    case grossiste:
        return u"GROSSISTE"_qs;
    case revendeur:
        return u"REVENDEUR"_qs;
    }
    return std::nullopt;
}

QString Tarif::libelle() const
{
    switch (_valeur) {
    case normal:
        return u"Normal"_qs;
    case grossiste:
        return u"Grossiste"_qs;
    case revendeur:
        return u"Revendeur"_qs;
    }
    return {};
}

QString Tarif::libellePrix() const
{
    return u"Prix "_qs + libelle().toLower();
}

QString Tarif::toString() const
{
    switch (_valeur) {
    case normal:
        return u"Tarif.normal"_qs;
    case grossiste:
        return u"Tarif.grossiste"_qs;
    case revendeur:
        return u"Tarif.revendeur"_qs;
    }
    return {};
}

// A null or unknown code gives normal, which the loop itself cannot match because its own code is
// null.
Tarif Tarif::depuisCode(const std::optional<QString> &code)
{
    for (const Tarif tarif : tous()) {
        if (code && tarif.code() == *code)
            return tarif;
    }
    return normal;
}

QList<Tarif> Tarif::tous()
{
    return {normal, grossiste, revendeur};
}

PrixArticle prixDuProduit(const Local::LocalProduit &produit)
{
    return {produit.prixVenteSuggere, produit.prixGrossiste, produit.prixRevendeur};
}

double prixSelonTarif(const PrixArticle &prix, Tarif tarif)
{
    std::optional<double> propre;
    if (tarif == Tarif::grossiste)
        propre = prix.grossiste;
    else if (tarif == Tarif::revendeur)
        propre = prix.revendeur;
    // A tier price that is null, zero or negative counts as not set.
    return propre && *propre > 0 ? *propre : prix.normal;
}

QList<Tarif> tarifsProposes(const Models::Activite::ActiviteBoutique &activite)
{
    const auto metier = activite.metier();
    // The trade must propose the wholesale function, even for a shop that only has the reseller
    // price turned on.
    if (!metier || !Models::Activite::fonctionsProposees(*metier).contains(Fonction::prixGrossiste))
        return {};
    QList<Tarif> tarifs;
    if (activite.a(Fonction::prixGrossiste))
        tarifs << Tarif::grossiste;
    if (activite.a(Fonction::prixRevendeur))
        tarifs << Tarif::revendeur;
    // Normal alone would leave nothing to choose, so the list stays empty.
    if (tarifs.isEmpty())
        return {};
    tarifs.prepend(Tarif::normal);
    return tarifs;
}

std::int64_t totalApresRemise(double montant, double pourcent)
{
    // NaN is handled first because std::clamp would let it through. With 1500 and 10 the result is
    // 1350; 150 counts as 100 and gives 0.
    const double p = std::isnan(pourcent) ? 0.0 : std::clamp(pourcent, 0.0, 100.0);
    return Core::arrondiEntier(montant * (1 - p / 100));
}

} // namespace Kovalu::Catalogue
