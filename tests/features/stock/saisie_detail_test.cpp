// The retail entry of the product form: factors and summary from the typed counts, duplicate
// names, the level limits, loading an existing product and the packagings it gives to store.
#include "features/stock/saisie_detail.h"
#include "features/stock/stock.h"
#include "support/fake_uuid_source.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

using namespace Kovalu;
using namespace Kovalu::Stock;
using namespace Qt::StringLiterals;

namespace {

// Carton ⊃ Paquet ⊃ pièce with the given counts.
void cartonPaquetPiece(SaisieDetail &saisie, const QString &paquets, const QString &pieces)
{
    // Switching on creates the single unit, and the added level goes in above it, so index 0 is
    // the packet and index 1 the piece. Each count says how many of that level fit in the one just
    // above, so the order of these calls matters.
    saisie.allumer(true);
    saisie.ajouterNiveau();
    saisie.niveaux()[0]->nom->setText(u"Paquet"_s);
    saisie.niveaux()[0]->contenu->setText(paquets);
    saisie.niveaux()[1]->contenu->setText(pieces);
}

TEST(SaisieDetail, FactorsAndSummaryFollowTheTypedCounts)
{
    struct Cas {
        QString paquets, pieces;
        std::optional<std::vector<qint64>> facteurs;
        std::optional<QString> resume;
    };
    // Factors run from the top down and count single units: 12 packets of 10 pieces give 120 for
    // the carton, 10 for the packet and 1 for the piece. Spaces around a count are ignored. A
    // count of 1, an empty one or a word gives no factors and no summary, even when the other
    // count is good.
    const std::vector<Cas> cas{
        {u"12"_s, u"10"_s, std::vector<qint64>{120, 10, 1}, u"1 carton = 12 paquets = 120 pièces"_s},
        {u" 12 "_s, u"10"_s, std::vector<qint64>{120, 10, 1}, u"1 carton = 12 paquets = 120 pièces"_s},
        {u"1"_s, u"10"_s, std::nullopt, std::nullopt},
        {u"12"_s, u"1"_s, std::nullopt, std::nullopt},
        {u"12"_s, u""_s, std::nullopt, std::nullopt},
        {u"douze"_s, u"10"_s, std::nullopt, std::nullopt},
    };
    for (const Cas &c : cas) {
        SaisieDetail saisie;
        cartonPaquetPiece(saisie, c.paquets, c.pieces);
        EXPECT_EQ(saisie.facteurs(), c.facteurs) << c.paquets.toStdString() << "/" << c.pieces.toStdString();
        EXPECT_EQ(saisie.resume(), c.resume);
        // Without valid factors the top level counts as a single unit, so callers always get a
        // usable number.
        EXPECT_EQ(saisie.facteurHaut(), c.facteurs ? 120 : 1);
    }
    SaisieDetail sansHaut;
    cartonPaquetPiece(sansHaut, u"12"_s, u"10"_s);
    // Both counts are valid here; the blank top name alone is enough to withhold the summary.
    sansHaut.nomHaut()->setText(u"  "_s);
    EXPECT_EQ(sansHaut.resume(), std::nullopt);
    // An entry that was never switched on has no factors.
    EXPECT_EQ(SaisieDetail().facteurs(), std::nullopt);
}

TEST(SaisieDetail, SwitchingOnAddsTheSingleUnitOnceAndKeepsLevelsWhenOff)
{
    SaisieDetail saisie;
    QSignalSpy changements(&saisie, &SaisieDetail::changed);
    saisie.allumer(true);
    ASSERT_EQ(saisie.niveaux().size(), 1u);
    EXPECT_EQ(saisie.nomHaut()->text(), u"Carton"_s);
    EXPECT_EQ(saisie.niveaux()[0]->nom->text(), u"pièce"_s);
    EXPECT_TRUE(saisie.niveaux()[0]->contenu->text().isEmpty());
    saisie.niveaux()[0]->contenu->setText(u"24"_s);
    // Switching off only deactivates the entry. The levels and their text stay, so switching on
    // again must neither add a second unit nor lose the 24.
    saisie.allumer(false);
    saisie.allumer(true);
    ASSERT_EQ(saisie.niveaux().size(), 1u);
    EXPECT_EQ(saisie.niveaux()[0]->contenu->text(), u"24"_s);
    // One signal for each of the three switches and one for the typed count make four. The names
    // filled in by default do not add any.
    EXPECT_EQ(changements.count(), 4);
    // Tier prices do not notify.
    saisie.niveaux()[0]->tarifs.grossiste->setText(u"90"_s);
    EXPECT_EQ(changements.count(), 4);
}

TEST(SaisieDetail, LevelsGoAboveTheSingleUnitWhichCannotBeRemoved)
{
    SaisieDetail saisie;
    saisie.allumer(true);
    // Keeps the address of the unit's level to prove later that the same object stays last, and is
    // not replaced by another with the same text.
    NiveauSaisi *unite = saisie.niveaux().back().get();
    saisie.ajouterNiveau();
    saisie.niveaux()[0]->nom->setText(u"Paquet"_s);
    // A new level goes in just above the single unit, not at the top: Paquet keeps index 0, the
    // empty level takes 1 and the unit moves to 2.
    saisie.ajouterNiveau();
    ASSERT_EQ(saisie.niveaux().size(), 3u);
    EXPECT_EQ(saisie.niveaux()[0]->nom->text(), u"Paquet"_s);
    EXPECT_TRUE(saisie.niveaux()[1]->nom->text().isEmpty());
    EXPECT_EQ(saisie.niveaux().back().get(), unite);
    // Index 2 is the single unit at this point, while -1 and 7 are outside the list. All three
    // calls are ignored without error.
    saisie.retirerNiveau(2);
    saisie.retirerNiveau(-1);
    saisie.retirerNiveau(7);
    EXPECT_EQ(saisie.niveaux().size(), 3u);
    saisie.retirerNiveau(0);
    ASSERT_EQ(saisie.niveaux().size(), 2u);
    EXPECT_EQ(saisie.niveaux().back().get(), unite);
}

TEST(SaisieDetail, DuplicateNamesIgnoreCaseAndSpaces)
{
    struct Cas {
        QString haut, niveau, unite;
        bool double_;
    };
    // The top name is compared along with the levels, after trimming and without regard to case.
    // Two blank names also count as duplicates, as the last case shows.
    const std::vector<Cas> cas{
        {u"Carton"_s, u"carton "_s, u"pièce"_s, true},
        {u"Carton"_s, u"Paquet"_s, u" Pièce"_s, false},
        {u"Carton"_s, u"Pièce"_s, u"pièce"_s, true},
        {u"Carton"_s, u""_s, u" "_s, true},
    };
    for (const Cas &c : cas) {
        SaisieDetail saisie;
        saisie.allumer(true);
        saisie.ajouterNiveau();
        saisie.nomHaut()->setText(c.haut);
        saisie.niveaux()[0]->nom->setText(c.niveau);
        saisie.niveaux()[1]->nom->setText(c.unite);
        EXPECT_EQ(saisie.nomsEnDouble(), c.double_) << c.niveau.toStdString() << "/" << c.unite.toStdString();
    }
}

TEST(SaisieDetail, LoadsAProductSoldByTheUnitTopDown)
{
    // The product row itself holds the prices of the single unit; the packagings come from the
    // separate rows below.
    Local::LocalProduit produit;
    produit.id = u"p1"_s;
    produit.unite = u"pièce"_s;
    produit.prixVenteSuggere = 60;
    produit.prixGrossiste = 55;
    Local::LocalConditionnement paquet{.id = u"c-paquet"_s, .boutiqueId = u"b1"_s, .produitId = u"p1"_s, .nom = u"Paquet"_s,
                                       .facteur = 10, .prixVente = 550, .prixGrossiste = std::nullopt,
                                       .prixRevendeur = 500, .codeBarre = u"333"_s};
    Local::LocalConditionnement carton{.id = u"c-carton"_s, .boutiqueId = u"b1"_s, .produitId = u"p1"_s, .nom = u"Carton"_s,
                                       .facteur = 120, .prixVente = 6000, .prixGrossiste = std::nullopt,
                                       .prixRevendeur = std::nullopt, .codeBarre = u"111"_s};
    // Given smallest first on purpose: loading must order the packagings by factor, so that Carton
    // becomes the top and Paquet the level under it.
    const std::vector<Local::LocalConditionnement> conds{paquet, carton};

    SaisieDetail saisie;
    QSignalSpy changements(&saisie, &SaisieDetail::changed);
    // Returns the packaging taken as the top level. Its name goes into the entry, while the caller
    // gets the whole row and so also its prices and barcode.
    const auto haut = saisie.charger(produit, conds);
    ASSERT_TRUE(haut);
    EXPECT_EQ(haut->id, u"c-carton"_s);
    // Loading fills many fields but must not notify, otherwise opening a product would look like
    // an edit.
    EXPECT_EQ(changements.count(), 0);
    EXPECT_TRUE(saisie.actif());
    EXPECT_TRUE(saisie.dejaAuDetail());
    EXPECT_EQ(saisie.nomHaut()->text(), u"Carton"_s);
    ASSERT_EQ(saisie.niveaux().size(), 2u);
    const NiveauSaisi &p = *saisie.niveaux()[0];
    EXPECT_EQ(p.nom->text(), u"Paquet"_s);
    // Stored factors are turned back into counts by dividing each one by the next: 120 / 10 gives
    // 12 packets in a carton, and 10 / 1 gives 10 pieces in a packet.
    EXPECT_EQ(p.contenu->text(), u"12"_s);
    EXPECT_EQ(p.prix->text(), u"550"_s);
    EXPECT_EQ(p.codeBarre, u"333"_s);
    EXPECT_EQ(p.tarifs.revendeur->text(), u"500"_s);
    const NiveauSaisi &u = *saisie.niveaux()[1];
    EXPECT_EQ(u.nom->text(), u"pièce"_s);
    EXPECT_EQ(u.contenu->text(), u"10"_s);
    EXPECT_EQ(u.prix->text(), u"60"_s);
    EXPECT_EQ(u.tarifs.grossiste->text(), u"55"_s);
    // The single unit comes from the product and not from a packaging row, so it has no identifier
    // of its own.
    EXPECT_EQ(u.id, std::nullopt);
    EXPECT_EQ(saisie.facteurs(), (std::vector<qint64>{120, 10, 1}));

    // Kept identifiers and barcodes, the top's given barcode and prices; the unit is not a packaging.
    SaisieTarifs tarifsHaut(5500, std::nullopt);
    Testing::FakeUuidSource uuids;
    const auto emballages = saisie.emballages(u"999"_s, tarifsHaut, 6000, uuids);
    ASSERT_EQ(emballages.size(), 2u);
    // The top level takes its price, tier prices and barcode from the arguments: 999 replaces the
    // stored 111. A tier price left empty becomes 0.
    EXPECT_EQ(emballages[0], (Models::ConditionnementModel{.id = u"c-carton"_s, .nom = u"Carton"_s, .facteur = 120,
                                                           .prixVente = 6000, .prixGrossiste = 5500, .prixRevendeur = 0,
                                                           .codeBarre = u"999"_s}));
    EXPECT_EQ(emballages[1], (Models::ConditionnementModel{.id = u"c-paquet"_s, .nom = u"Paquet"_s, .facteur = 10,
                                                           .prixVente = 550, .prixGrossiste = 0, .prixRevendeur = 500,
                                                           .codeBarre = u"333"_s}));
    // Both levels already had identifiers. Drawing new ones would turn an edit of existing
    // packagings into new rows.
    EXPECT_EQ(uuids.drawn(), 0);

    // A product without a unit name, or without packagings, cannot be shown as a retail entry:
    // loading returns nothing and the entry stays off.
    Local::LocalProduit sansUnite = produit;
    sansUnite.unite = std::nullopt;
    SaisieDetail autre;
    EXPECT_FALSE(autre.charger(sansUnite, conds));
    EXPECT_FALSE(autre.charger(produit, {}));
    EXPECT_FALSE(autre.actif());
}

TEST(SaisieDetail, NewLevelsGetFreshIdentifiers)
{
    SaisieDetail saisie;
    cartonPaquetPiece(saisie, u"12"_s, u"10"_s);
    // A price that cannot be read as a number is stored as 0 and does not stop the packaging from
    // being made.
    saisie.niveaux()[0]->prix->setText(u"abc"_s);
    Testing::FakeUuidSource uuids;
    const auto emballages = saisie.emballages(std::nullopt, SaisieTarifs(), 6000, uuids);
    ASSERT_EQ(emballages.size(), 2u);
    // Identifiers are drawn from the top down, one for each packaging; the single unit draws none.
    EXPECT_EQ(emballages[0].id, Testing::FakeUuidSource::numbered(1));
    EXPECT_EQ(emballages[1].id, Testing::FakeUuidSource::numbered(2));
    EXPECT_EQ(emballages[1].prixVente, 0);
    EXPECT_EQ(emballages[0].codeBarre, std::nullopt);
}

TEST(SaisieDetail, AmountsAsEntryText)
{
    // A missing, zero or negative amount becomes an empty field, so that no price appears as blank
    // text and not as a 0 to erase.
    EXPECT_EQ(montantSaisi(std::nullopt), u""_s);
    EXPECT_EQ(montantSaisi(0), u""_s);
    EXPECT_EQ(montantSaisi(-5), u""_s);
    EXPECT_EQ(montantSaisi(1500), u"1500"_s);
    EXPECT_EQ(montantSaisi(416.5), u"416.5"_s);
    // The wholesale price comes first and the reseller price second, and the zero shows as an
    // empty field.
    SaisieTarifs tarifs(90, 0);
    EXPECT_EQ(tarifs.grossiste->text(), u"90"_s);
    EXPECT_EQ(tarifs.revendeur->text(), u""_s);
    tarifs.revendeur->setText(u"x"_s);
    // Read the other way, unreadable or empty text gives 0, so callers never have to handle a
    // missing tier price.
    EXPECT_EQ(tarifs.prixRevendeur(), 0);
    tarifs.vider();
    EXPECT_EQ(tarifs.prixGrossiste(), 0);
}

} // namespace
