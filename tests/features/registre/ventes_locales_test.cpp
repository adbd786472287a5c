// This device's sales read as history records (names, states, lines, period and mode) and their
// merge into a page of the server's.
#include "features/registre/registre.h"

#include "data/local/app_database.h"

#include "support/test_app.h"
#include "support/ventes_ici.h"

#include <gtest/gtest.h>

#include <QUuid>

using namespace Kovalu;
using namespace Kovalu::Registre;
using namespace Qt::StringLiterals;
using Kovalu::Testing::await;
using Models::VenteHistorique;
using Models::VenteListResponse;

namespace {

// Noon is the default hour, far from both ends of the day, so only the tests that give an hour
// probe the period limits.
QDateTime local(int annee, int mois, int jour, int heure = 12, int minute = 0, int seconde = 0)
{
    return QDateTime(QDate(annee, mois, jour), QTime(heure, minute, seconde));
}

class VentesLocalesTest : public ::testing::Test {
protected:
    // A random name per fixture object keeps the tests apart: a sale written by one is not found
    // by the next.
    std::shared_ptr<Local::AppDatabase> db = std::make_shared<Local::AppDatabase>(
        u"registre_"_s + QUuid::createUuid().toString(QUuid::Id128));

    using Vendue = Testing::VenteIci;
    void vendre(const Vendue &v) { Testing::vendreIci(*db, v); }
    // Keeps the order of the page, so comparing the lists checks sorting as well as content.
    static QStringList ids(const VenteListResponse &p)
    {
        QStringList liste;
        for (const auto &v : p.ventes)
            liste << v.id;
        return liste;
    }
};

} // namespace

TEST_F(VentesLocalesTest, LocalSalesAsHistoryRecords)
{
    // Sales refer to products and customers by id, so the names must be stored for the lookups to
    // find them.
    await(db->upsertProduit(Local::LocalProduitsCompanion::insert(u"p1"_s, u"b1"_s, u"Riz"_s)));
    await(db->upsertTier(Local::LocalTiersCompanion::insert(u"t1"_s, u"b1"_s, u"Awa"_s, u"CLIENT"_s)));
    // The three lines cover the three name lookups: a stored product gives "Riz", no product id
    // gives "Autre article", and an id that is not stored gives "Produit". The margin of -50 is
    // what marks the line as sold at a loss.
    vendre({.id = u"v1"_s, .date = local(2025, 1, 20, 9), .tier = u"t1"_s,
            .produits = {u"p1"_s, std::nullopt, u"efface"_s}, .marge = -50});
    // Once sent, the sale takes its server id, "srv-2", while its lines keep ids built from "v2".
    // That prefix still lets estVenteLocale recognise it, and a sale without lines has nothing to
    // be recognised by.
    vendre({.id = u"v2"_s, .date = local(2025, 1, 21, 9), .envoyee = true, .serveurId = u"srv-2"_s, .tier = u"inconnu"_s});
    vendre({.id = u"v3"_s, .date = local(2025, 1, 19), .produits = {}});
    vendre({.id = u"autre"_s, .boutique = u"b2"_s});

    const auto tout = await(ventesLocales(db, u"b1"_s, false));
    EXPECT_EQ(ids(tout), (QStringList{u"srv-2"_s, u"v1"_s, u"v3"_s})) << "newest first, this shop only";
    EXPECT_EQ(tout.total, 3);
    const VenteHistorique &v1 = tout.ventes.at(1);
    EXPECT_EQ(v1.statut, u"EN_ATTENTE"_s);
    EXPECT_EQ(v1.clientNom, u"Awa"_s);
    ASSERT_EQ(v1.lignes.size(), 3);
    EXPECT_EQ(v1.lignes.at(0).produitNom, u"Riz"_s);
    EXPECT_EQ(v1.lignes.at(1).produitNom, u"Autre article"_s);
    EXPECT_EQ(v1.lignes.at(2).produitNom, u"Produit"_s);
    EXPECT_TRUE(v1.lignes.at(0).venteAPerte);
    EXPECT_EQ(v1.lignes.at(0).quantite, 2);
    EXPECT_TRUE(v1.lignes.at(0).id.startsWith(u"local:v1-"_s));
    const VenteHistorique &v2 = tout.ventes.at(0);
    EXPECT_EQ(v2.statut, u"ACTIVE"_s);
    EXPECT_EQ(v2.clientNom, std::nullopt) << "unknown customer";
    EXPECT_FALSE(v2.lignes.at(0).venteAPerte);
    EXPECT_TRUE(v2.lignes.at(0).id.startsWith(u"local:v2-"_s)) << "the local id, even once sent";
    EXPECT_TRUE(estVenteLocale(v2));
    EXPECT_FALSE(estVenteLocale(tout.ventes.at(2))) << "no line";

    // With true, only the sales still to be sent remain, so v2 drops out.
    EXPECT_EQ(ids(await(ventesLocales(db, u"b1"_s, true))), (QStringList{u"v1"_s, u"v3"_s}));
    // The last argument caps the page; the cut comes after sorting, so the newest sale is the one
    // kept.
    EXPECT_EQ(ids(await(ventesLocales(db, u"b1"_s, false, std::nullopt, std::nullopt, std::nullopt, std::nullopt, 1))),
              (QStringList{u"srv-2"_s}));
    EXPECT_EQ(await(ventesLocales(db, u"b3"_s, false)), VenteListResponse{});
}

TEST_F(VentesLocalesTest, PeriodAndPaymentMode)
{
    // Both days of the period count in full. With 10 to 31 January, 31 January 23:59:59 and 10
    // January 00:00:00 are in, while the sales one second outside, "fevrier" and "veille", are
    // out.
    vendre({.id = u"fin"_s, .date = local(2025, 1, 31, 23, 59, 59)});
    vendre({.id = u"fevrier"_s, .date = local(2025, 2, 1, 0, 0, 0)});
    vendre({.id = u"debut"_s, .date = local(2025, 1, 10, 0, 0, 0)});
    vendre({.id = u"veille"_s, .date = local(2025, 1, 9, 23, 59, 59)});
    vendre({.id = u"mixte"_s, .date = local(2025, 1, 15), .mode = u"MIXTE"_s});
    // The same instant as local noon, written in UTC: it must be filtered and sorted by instant,
    // between "mixte" and "fin".
    vendre({.id = u"utc"_s, .date = local(2025, 1, 20).toUTC()});
    const auto periode = await(ventesLocales(db, u"b1"_s, false, std::nullopt, std::nullopt, QDate(2025, 1, 10),
                                             QDate(2025, 1, 31)));
    EXPECT_EQ(ids(periode), (QStringList{u"fin"_s, u"utc"_s, u"mixte"_s, u"debut"_s}));
    const auto especes = await(ventesLocales(db, u"b1"_s, false, std::nullopt, u"ESPECES"_s, QDate(2025, 1, 10),
                                             QDate(2025, 1, 31)));
    EXPECT_EQ(ids(especes), (QStringList{u"fin"_s, u"utc"_s, u"debut"_s})) << "a mixed sale is none of the modes";
}

TEST(FusionVentes, PendingFirstWithoutDoubles)
{
    const auto vente = [](const QString &id) { return VenteHistorique{.id = id}; };
    const VenteListResponse serveur{.total = 40, .ventes = {vente(u"s1"_s), vente(u"s2"_s)}};
    EXPECT_EQ(fusionnerAvecEnAttente(serveur, {}), serveur);
    // "s2" is on both sides, so it appears once, at the server's place. The total grows only by
    // what was really added: 40 + 1 = 41, not 40 + 2.
    const VenteListResponse enAttente{.total = 2, .ventes = {vente(u"l1"_s), vente(u"s2"_s)}};
    const auto fusion = fusionnerAvecEnAttente(serveur, enAttente);
    QStringList ids;
    for (const auto &v : fusion.ventes)
        ids << v.id;
    EXPECT_EQ(ids, (QStringList{u"l1"_s, u"s1"_s, u"s2"_s}));
    EXPECT_EQ(fusion.total, 41);
}
