// What the menu picker shows of the shop's dishes, the units waiting for the kitchen, and what a
// tap on a dish that cannot be sold says.
#include "features/restaurant/widgets/choix_menu.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace Kovalu::Restaurant {
namespace {

// The defaults give a dish that can be sold: 10 in stock with tracking on. A test makes it out of
// stock by passing 0 or less, and passing suivi false makes the stock figure count for nothing.
Local::LocalProduit produit(const QString &id, const QString &nom, std::optional<QString> categorie = {},
                            qint64 stock = 10, bool suivi = true)
{
    Local::LocalProduit p;
    p.id = id;
    p.nom = nom;
    p.categorieId = std::move(categorie);
    p.stockActuel = stock;
    p.suiviStock = suivi;
    return p;
}

QStringList noms(const std::vector<Local::LocalProduit> &produits)
{
    QStringList n;
    for (const auto &p : produits)
        n << p.nom;
    return n;
}

TEST(ChoixMenu, FiltreEtOrdreDesPlats)
{
    // Attiéké has a stock of 0 and Alloco is in epuises, so the two kinds of unavailable dish can
    // be told apart by where they land. Foutou's category starts with the same letters as "plats",
    // which a prefix or substring match on the category would wrongly let through.
    const std::vector produits{produit(u"1"_s, u"poulet braisé"_s, u"plats"_s), produit(u"2"_s, u"Attiéké"_s, u"plats"_s, 0),
                               produit(u"3"_s, u"Bissap"_s, u"boissons"_s), produit(u"4"_s, u"Alloco"_s, u"plats"_s),
                               produit(u"5"_s, u"Foutou"_s, u"plats-sauces"_s)};
    const QSet<QString> epuises{u"4"_s};
    struct Cas {
        const char *nom;
        std::optional<QString> categorie;
        QString recherche;
        QStringList attendus;
    };
    // Category and search must both match: "attieke" finds a dish in plats, so asking for it in
    // boissons gives an empty list. The spaces around "BRAISE" show that the search text is
    // trimmed before it is compared.
    const std::vector<Cas> cas{
        // Out of stock keeps its place in the name order; sold out goes last; capitals first.
        {"everything", {}, u""_s, {u"Attiéké"_s, u"Bissap"_s, u"Foutou"_s, u"poulet braisé"_s, u"Alloco"_s}},
        {"exact category only", u"plats"_s, u""_s, {u"Attiéké"_s, u"poulet braisé"_s, u"Alloco"_s}},
        {"search without accents, in capitals", {}, u"  BRAISE "_s, {u"poulet braisé"_s}},
        {"search and category", u"boissons"_s, u"attieke"_s, {}},
    };
    for (const auto &k : cas)
        EXPECT_EQ(noms(platsAffiches(Local::ListeProduits(produits), epuises, k.categorie, k.recherche)), k.attendus) << k.nom;
}

TEST(ChoixMenu, QuantitesEnAttenteParProduit)
{
    Local::LocalCommandeTable c;
    c.id = u"c"_s;
    std::vector<Local::LocalLigneCommande> lignes;
    // The id is the number of lines already stored, taken before the push, so the lines are
    // numbered "0", "1" and so on without clashes.
    const auto ajouter = [&](std::optional<QString> produitId, qint64 quantite, const QString &statut) {
        Local::LocalLigneCommande l;
        l.id = QString::number(lignes.size());
        l.produitId = std::move(produitId);
        l.quantite = quantite;
        l.statut = statut;
        lignes.push_back(l);
    };
    // Two waiting lines of p add up to 2 + 1 = 3, while its sent 4 and cancelled 5 stay out. The
    // waiting line without a product has no key in parProduit and is left out of the total too,
    // which is 3 + 1 = 4 and not 11.
    ajouter(u"p"_s, 2, u"A_ENVOYER"_s);
    ajouter(u"p"_s, 1, u"A_ENVOYER"_s);
    ajouter(u"p"_s, 4, u"ENVOYEE"_s);
    ajouter(u"p"_s, 5, u"ANNULEE"_s);
    ajouter(u"q"_s, 1, u"A_ENVOYER"_s);
    ajouter(std::nullopt, 7, u"A_ENVOYER"_s);
    const auto attente = quantitesAEnvoyer(CommandeAvecLignes(c, lignes));
    EXPECT_EQ(attente.parProduit.value(u"p"_s), 3);
    EXPECT_EQ(attente.parProduit.value(u"q"_s), 1);
    EXPECT_EQ(attente.total, 4);
    EXPECT_EQ(libelleTermine(attente.total), u"Terminé · 4 articles à envoyer"_s);
    // One unit takes the singular, and zero drops the count altogether for a plain closing label.
    EXPECT_EQ(libelleTermine(1), u"Terminé · 1 article à envoyer"_s);
    EXPECT_EQ(libelleTermine(0), u"Fermer"_s);
}

TEST(ChoixMenu, UnPlatIndisponibleDitPourquoi)
{
    const QSet<QString> epuises{u"e"_s};
    struct Cas {
        Local::LocalProduit produit;
        // An empty value means the dish can be sold and a tap has nothing to say.
        std::optional<QString> refus;
    };
    // Being marked sold out comes before the stock: "e" gets the same message with 10 or 0 units
    // left. A stock of -2 is refused like 0, and an untracked dish with 0 is still sold.
    const std::vector<Cas> cas{
        {produit(u"e"_s, u"Garba"_s), u"Garba n’est pas disponible. Appui long pour le remettre."_s},
        {produit(u"e"_s, u"Garba"_s, {}, 0), u"Garba n’est pas disponible. Appui long pour le remettre."_s},
        {produit(u"s"_s, u"Kedjenou"_s, {}, 0), u"Kedjenou n’est plus en stock."_s},
        {produit(u"n"_s, u"Placali"_s, {}, -2), u"Placali n’est plus en stock."_s},
        {produit(u"l"_s, u"Eau"_s, {}, 0, false), std::nullopt},
        {produit(u"d"_s, u"Jus"_s, {}, 3), std::nullopt},
    };
    for (const auto &k : cas) {
        EXPECT_EQ(refusIndisponible(k.produit, epuises), k.refus) << k.produit.nom.toStdString();
        // The flag that greys a dish and the sentence that explains it must agree, or a tile could
        // look unavailable and give no reason.
        EXPECT_EQ(indisponible(k.produit, epuises), k.refus.has_value());
    }
}

} // namespace
} // namespace Kovalu::Restaurant
