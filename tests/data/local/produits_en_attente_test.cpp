// What the work not yet uploaded does to the products: the pending stock differences of sales,
// movements, units added and unit deletions (a blocking incident leaves its element out, an
// informative one does not), the earliest unsent sale of each product, and whether a product is
// in an unsent sale of any shop.
#include "base_locale.h"

#include "data/local/tables.h"

#include <gtest/gtest.h>

using namespace Kovalu::Local;
using Kovalu::Testing::BaseLocale;
using Kovalu::Testing::TempDir;

namespace {

// The shop the queries below are asked about. Rows written under "b2" check whether work of
// another shop stays out or counts.
const QString kBoutique = u"b1"_qs;

// How a case reports its element: aucun writes no incident, while the other two write one and
// differ only in the boolean given to signalerIncident.
enum class Incident { aucun, bloquant, informatif };

// GoogleTest builds a new fixture for each test, so each test starts on its own directory and
// database file. The helpers write rows through the repository, and the tests then read the
// pending work back.
class ProduitsEnAttente : public testing::Test {
protected:
    ProduitsEnAttente() : base(dossier.filePath(u"kovalu.db"_qs)) {}

    void incident(Incident incident, const QString &type, const QString &id)
    {
        // With aucun this does nothing, so the case builders can call it unconditionally.
        if (incident != Incident::aucun)
            base.r().signalerIncident(kBoutique, id, u"Élément"_qs, u"refusé"_qs, type, incident == Incident::informatif, QDateTime::currentDateTime());
    }
    void vente(const QString &id, const QString &boutique, bool synced, const QDateTime &date,
               const QList<std::pair<std::optional<QString>, qint64>> &lignes)
    {
        // The sale goes in before its lines, which refer to it by id. An empty product makes a
        // line that names no product.
        auto v = LocalVentesCompanion::insert(id, boutique, u"ESPECES"_qs);
        v.synced = synced;
        v.dateVente = date;
        base.r().insertVente(v);
        for (const auto &[produit, quantite] : lignes) {
            auto l = LocalLignesVenteCompanion::insert(id, 500);
            l.produitId = produit;
            l.quantite = quantite;
            base.r().insertLigneVente(l);
        }
    }
    void mouvement(const QString &id, const QString &produit, const QString &type, qint64 quantite, bool synced = false,
                   const QString &boutique = kBoutique)
    {
        // The quantity is given as a positive number for both directions. The type carries the
        // sign: a SORTIE of 4 is expected as -4.
        auto m = LocalMouvementsStockCompanion::insert(id, boutique, produit, type, quantite, u"Arrivage"_qs, u"Awa"_qs);
        m.synced = synced;
        base.r().inserer(Tables::localMouvementsStock(), m.colonnes());
    }
    void unite(const QString &id, const QString &produit, bool synced = false)
    {
        auto u = LocalProduitUnitesCompanion::insert(id, kBoutique, produit, u"S-"_qs + id);
        u.synced = synced;
        base.r().upsertUnite(u);
    }
    // Writes only the deletion request, with no matching unit row, so the -1 expected for it comes
    // from this table alone.
    void suppression(const QString &id, const QString &produit)
    {
        base.r().inserer(Tables::localUnitesASupprimer(),
                         LocalUnitesASupprimerCompanion::insert(id, kBoutique, produit, u"S-"_qs + id).colonnes());
    }

    // Must stay declared before base: members are built in declaration order and base opens its
    // file inside this directory. Destruction runs in reverse, so the database goes before its
    // directory.
    TempDir dossier;
    BaseLocale base;
};

// All the cases are written to one database, each under its own product, and the two queries then
// run once over the whole mixture. A case that leaked into another product would show there.
TEST_F(ProduitsEnAttente, ChaqueTravailNonEnvoyeCompteSaufSousUnIncidentBloquant)
{
    const QDateTime maintenant = QDateTime::currentDateTimeUtc();
    struct Cas {
        const char *nom;
        // Writes the rows of the case for the given product. The builders without an incident
        // variant ignore the second argument.
        std::function<void(const QString &produit, Incident)> creer;
        Incident incident;
        std::optional<qint64> ecart; // none: the product is not a key
    };
    // The incident must carry the id of the row it concerns, here "m-" plus the product, and the
    // type "mouvement". The same builder serves the plain, blocked and reported cases.
    const auto entree = [&](const QString &p, Incident i) {
        mouvement(u"m-"_qs + p, p, u"ENTREE"_qs, 10);
        incident(i, u"mouvement"_qs, u"m-"_qs + p);
    };
    const auto sortie = [&](const QString &p, Incident i) {
        mouvement(u"m-"_qs + p, p, u"SORTIE"_qs, 4);
        incident(i, u"mouvement"_qs, u"m-"_qs + p);
    };
    const auto ajout = [&](const QString &p, Incident i) {
        unite(u"u-"_qs + p, p);
        incident(i, u"unite"_qs, u"u-"_qs + p);
    };
    const auto retrait = [&](const QString &p, Incident i) {
        suppression(u"s-"_qs + p, p);
        incident(i, u"suppression_unite"_qs, u"s-"_qs + p);
    };
    // Sells 3 units in an unsent sale, hence the expected -3. The incident names the sale, not the
    // line.
    const auto vendu = [&](const QString &p, Incident i) {
        vente(u"v-"_qs + p, kBoutique, false, maintenant, {{p, 3}});
        incident(i, u"vente"_qs, u"v-"_qs + p);
    };
    const Cas cas[] = {
        {"entrée", entree, Incident::aucun, 10},
        {"entrée bloquée", entree, Incident::bloquant, std::nullopt},
        {"entrée signalée", entree, Incident::informatif, 10},
        {"sortie", sortie, Incident::aucun, -4},
        {"sortie bloquée", sortie, Incident::bloquant, std::nullopt},
        {"sortie signalée", sortie, Incident::informatif, -4},
        {"unité ajoutée", ajout, Incident::aucun, 1},
        {"unité bloquée", ajout, Incident::bloquant, std::nullopt},
        {"unité signalée", ajout, Incident::informatif, 1},
        {"unité à supprimer", retrait, Incident::aucun, -1},
        {"suppression bloquée", retrait, Incident::bloquant, std::nullopt},
        {"suppression signalée", retrait, Incident::informatif, -1},
        {"vente", vendu, Incident::aucun, -3},
        {"vente bloquée", vendu, Incident::bloquant, std::nullopt},
        {"vente signalée", vendu, Incident::informatif, -3},
        {"mouvement envoyé", [&](const QString &p, Incident) { mouvement(u"m-"_qs + p, p, u"ENTREE"_qs, 10, true); },
         Incident::aucun, std::nullopt},
        {"unité envoyée", [&](const QString &p, Incident) { unite(u"u-"_qs + p, p, true); }, Incident::aucun, std::nullopt},
        {"mouvement d'une autre boutique",
         [&](const QString &p, Incident) { mouvement(u"m-"_qs + p, p, u"ENTREE"_qs, 10, false, u"b2"_qs); },
         Incident::aucun, std::nullopt},
        {"entrée de 10 et sortie de 4",
         [&](const QString &p, Incident) {
             // Two movements of one product need two ids, hence the m1- and m2- prefixes. Their
             // differences add up under one key: 10 - 4 = 6.
             mouvement(u"m1-"_qs + p, p, u"ENTREE"_qs, 10);
             mouvement(u"m2-"_qs + p, p, u"SORTIE"_qs, 4);
         },
         Incident::aucun, 6},
    };
    // The position of a case names its product: p0, p1 and so on. The checking loop restarts at 0
    // and must walk the table in the same order to find the right product.
    int n = 0;
    for (const Cas &c : cas)
        c.creer(u"p"_qs + QString::number(n++), c.incident);

    const QHash<QString, qint64> ecarts = base.r().ecartsStockEnAttente(kBoutique);
    const QSet<QString> produits = base.r().produitsAvecStockEnAttente(kBoutique);
    n = 0;
    for (const Cas &c : cas) {
        SCOPED_TRACE(c.nom);
        const QString produit = u"p"_qs + QString::number(n++);
        // Presence is checked apart from the value because value() gives 0 for a missing key,
        // which would look like a difference of zero.
        EXPECT_EQ(ecarts.contains(produit), c.ecart.has_value());
        EXPECT_EQ(produits.contains(produit), c.ecart.has_value());
        if (c.ecart) {
            EXPECT_EQ(ecarts.value(produit), *c.ecart);
        }
    }
    // Catches a product outside the table that only one of the two results contains.
    EXPECT_EQ(produits.size(), ecarts.size());
}

TEST_F(ProduitsEnAttente, LaPremiereVenteNonEnvoyeeDeChaqueProduit)
{
    const QDateTime lundi(QDate(2025, 3, 10), QTime(9, 0), Qt::UTC);
    const QDateTime mardi = lundi.addDays(1);
    // Inserted latest first: the earliest is found whatever the order of the rows.
    vente(u"v1"_qs, kBoutique, false, mardi, {{u"riz"_qs, 1}, {u"huile"_qs, 1}});
    // The line without a product must add no key to the result.
    vente(u"v2"_qs, kBoutique, false, lundi, {{u"riz"_qs, 2}, {std::nullopt, 1}});
    // A week older than the others, so counting it would change the date of huile and add a key
    // for sucre.
    vente(u"v3"_qs, kBoutique, true, lundi.addDays(-7), {{u"huile"_qs, 1}, {u"sucre"_qs, 1}}); // sent
    vente(u"v4"_qs, u"b2"_qs, false, lundi.addDays(-7), {{u"riz"_qs, 1}});                    // another shop
    // The same moment twice, written once in UTC and once in local time: the first met stays.
    vente(u"v5"_qs, kBoutique, false, lundi, {{u"sel"_qs, 1}});
    vente(u"v6"_qs, kBoutique, false, lundi.toLocalTime(), {{u"sel"_qs, 1}});

    const auto premieres = base.r().premieresVentesEnAttenteParProduit(kBoutique);
    EXPECT_EQ(QSet<QString>(premieres.keyBegin(), premieres.keyEnd()), (QSet<QString>{u"riz"_qs, u"huile"_qs, u"sel"_qs}));
    EXPECT_EQ(premieres.value(u"riz"_qs), lundi);
    EXPECT_EQ(premieres.value(u"huile"_qs), mardi) << "a sent sale does not count";
    EXPECT_EQ(premieres.value(u"sel"_qs), lundi);
    // QDateTime equality compares instants, so the check above would pass with either sale. Only
    // the time spec tells which of the two was kept.
    EXPECT_EQ(premieres.value(u"sel"_qs).timeSpec(), Qt::UTC) << "an equal moment does not replace the first";
}

// The query takes no shop, so the unsent sale of "b2" counts as much as the one of kBoutique.
// "envoye" is only in a sent sale and "jamais" is in none.
TEST_F(ProduitsEnAttente, UnProduitEstDansUneVenteNonEnvoyeeDeNImporteQuelleBoutique)
{
    const QDateTime date = QDateTime::currentDateTimeUtc();
    vente(u"v1"_qs, u"b2"_qs, false, date, {{u"ailleurs"_qs, 1}});
    vente(u"v2"_qs, kBoutique, true, date, {{u"envoye"_qs, 1}});
    vente(u"v3"_qs, kBoutique, false, date, {{u"ici"_qs, 1}});
    const std::pair<const char *, bool> cas[] = {{"ailleurs", true}, {"ici", true}, {"envoye", false}, {"jamais", false}};
    for (const auto &[produit, attendu] : cas)
        EXPECT_EQ(base.r().produitDansVentesEnAttente(QString::fromLatin1(produit)), attendu) << produit;
    // Incidents do not matter here.
    base.r().signalerIncident(u"b2"_qs, u"v1"_qs, u"Vente"_qs, u"refusée"_qs, u"vente"_qs, false, QDateTime::currentDateTime());
    // A blocking incident takes a sale out of the stock differences, but the product must still be
    // reported as being in an unsent sale.
    EXPECT_TRUE(base.r().produitDansVentesEnAttente(u"ailleurs"_qs));
}

} // namespace
