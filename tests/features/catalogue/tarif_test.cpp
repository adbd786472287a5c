// Price tiers: what each shop is offered, and reading a stored tier back.
#include "features/catalogue/catalogue.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <tuple>
#include <vector>

using namespace Kovalu::Catalogue;
using namespace Kovalu::Models::Activite;
using namespace Qt::StringLiterals;

// Tiers are offered only to the boutique and dépôt trades, and only those whose feature is on. The
// normal tier comes first when at least one other is offered; with no other tier the list is
// empty, not just normal.
TEST(Tarifs, OfferedByTradeAndFeatures)
{
    using T = Tarif;
    // Both price features together, reused for every trade so that a difference in the result
    // comes from the trade alone.
    const QList<Fonction> deux = {Fonction::prixGrossiste, Fonction::prixRevendeur};
    struct Cas {
        const char *nom;
        ActiviteBoutique activite;
        QList<Tarif> attendus;
    };
    const std::vector<Cas> cas = {
        {"boutique, les deux", ActiviteBoutique(true, Metier::boutique, deux), {T::normal, T::grossiste, T::revendeur}},
        {"boutique, grossiste", ActiviteBoutique(true, Metier::boutique, {Fonction::prixGrossiste}), {T::normal, T::grossiste}},
        {"boutique, revendeur", ActiviteBoutique(true, Metier::boutique, {Fonction::prixRevendeur, Fonction::credits}),
         {T::normal, T::revendeur}},
        {"boutique, aucun", ActiviteBoutique(true, Metier::boutique, {Fonction::credits}), {}},
        {"dépôt, les deux", ActiviteBoutique(true, Metier::depot, deux), {T::normal, T::grossiste, T::revendeur}},
        {"restaurant, les deux", ActiviteBoutique(true, Metier::restaurant, deux), {}},
        {"entrepôt, les deux", ActiviteBoutique(true, Metier::entrepot, deux), {}},
        {"sans métier", ActiviteBoutique::sansMetier(), {}},
        {"pas encore connue", ActiviteBoutique::inconnue(), {}},
    };
    // The case name is streamed so that a failing row can be told from the others.
    for (const Cas &c : cas)
        EXPECT_EQ(tarifsProposes(c.activite), c.attendus) << c.nom;
}

// Reading a code is exact and case-sensitive: lower-case "grossiste", an empty string and a
// missing code all fall back to the normal tier instead of failing.
TEST(Tarifs, CodesLabelsAndTextForms)
{
    EXPECT_EQ(Tarif::depuisCode(u"REVENDEUR"_s), Tarif::revendeur);
    EXPECT_EQ(Tarif::depuisCode(u"GROSSISTE"_s), Tarif::grossiste);
    EXPECT_EQ(Tarif::depuisCode(std::nullopt), Tarif::normal);
    EXPECT_EQ(Tarif::depuisCode(u"grossiste"_s), Tarif::normal);
    EXPECT_EQ(Tarif::depuisCode(u""_s), Tarif::normal);
    // Joining all the text forms into one string per tier checks the order of the tiers along with
    // their wording. The normal tier has no code, so it shows as "-".
    QStringList formes;
    for (const Tarif t : Tarif::tous())
        formes << t.code().value_or(u"-"_s) + u' ' + t.libelle() + u' ' + t.libellePrix() + u' ' + t.toString();
    EXPECT_EQ(formes, (QStringList{u"- Normal Prix normal Tarif.normal"_s, u"GROSSISTE Grossiste Prix grossiste Tarif.grossiste"_s,
                                   u"REVENDEUR Revendeur Prix revendeur Tarif.revendeur"_s}));

    // The values are in the order normal, grossiste, revendeur. Zero and NaN both count as no
    // price, so either tier falls back to 1000.
    const PrixArticle prix{1000, 0.0, std::numeric_limits<double>::quiet_NaN()};
    EXPECT_EQ(prixSelonTarif(prix, Tarif::grossiste), 1000);
    EXPECT_EQ(prixSelonTarif(prix, Tarif::revendeur), 1000);
    EXPECT_EQ(prixSelonTarif({1000, 900, 850}, Tarif::revendeur), 850);
    EXPECT_EQ(prixSelonTarif({1000, 900, 850}, Tarif::normal), 1000);
}

// A product's price at each tier: the tier's own price when set and above 0, else the normal one.
TEST(Tarifs, PrixDuProduitSelonLeTarif)
{
    // NaN stands for a price that could not be read. It has to end as the normal price, since any
    // total worked out from NaN would be NaN too.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Cas {
        const char *nom;
        std::optional<double> grossiste;
        std::optional<double> revendeur;
        double normal, auGrossiste, auRevendeur;
    };
    // The last three numbers of a row are the expected prices at normal, grossiste and revendeur.
    // A tier price above the normal one is kept, so 1200 against 1000 stays 1200: there is no cap.
    const std::vector<Cas> cas = {
        {"les deux prix", 900, 950, 1000, 900, 950},
        {"aucun prix de tarif", std::nullopt, std::nullopt, 1000, 1000, 1000},
        {"grossiste seul", 900, std::nullopt, 1000, 900, 1000},
        {"revendeur seul", std::nullopt, 950, 1000, 1000, 950},
        {"prix à 0 : le normal", 0.0, 0.0, 1000, 1000, 1000},
        {"prix négatif : le normal", -5.0, -1.0, 1000, 1000, 1000},
        {"prix illisible : le normal", nan, nan, 1000, 1000, 1000},
        {"tarif au-dessus du normal, pris tel quel", 1200, 1100, 1000, 1200, 1100},
    };
    for (const Cas &c : cas) {
        Kovalu::Local::LocalProduit p;
        p.prixVenteSuggere = 1000;
        p.prixGrossiste = c.grossiste;
        p.prixRevendeur = c.revendeur;
        // The product goes through both steps, prixDuProduit then prixSelonTarif, so a fallback
        // made in either one satisfies the row.
        const PrixArticle prix = prixDuProduit(p);
        EXPECT_EQ(prixSelonTarif(prix, Tarif::normal), c.normal) << c.nom;
        EXPECT_EQ(prixSelonTarif(prix, Tarif::grossiste), c.auGrossiste) << c.nom;
        EXPECT_EQ(prixSelonTarif(prix, Tarif::revendeur), c.auRevendeur) << c.nom;
    }
}

// The percentage is held between 0 and 100, so 150 gives 0 and -5 leaves the amount as it was; a
// NaN percentage also means no discount.
TEST(TotalApresRemise, ClampsThePercentAndRoundsHalvesUp)
{
    // Halves go up: 999 at 50 % is 499.5, hence 500. Rounding happens once, at the end: 1001 at
    // 0.05 % is 1000.4995, hence 1000, whereas rounding first to 1000.5 would give 1001.
    const std::vector<std::tuple<double, double, qint64>> cas = {
        {10'000, 12.5, 8750}, {999, 50, 500}, {1000, 150, 0}, {1000, -5, 1000}, {999.5, 0, 1000},
        {3999.5, 10, 3600},   {0, 10, 0},     {1000, 100, 0}, {1001, 0.05, 1000}, {1000, std::nan(""), 1000},
    };
    for (const auto &[montant, pourcent, attendu] : cas)
        EXPECT_EQ(totalApresRemise(montant, pourcent), attendu) << montant << " à " << pourcent << " %";
}
