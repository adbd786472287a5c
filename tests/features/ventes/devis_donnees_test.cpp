// A quote's printable data: what the document shows of it, and what it must not (payment, discount,
// credit), since only the validity date tells it from an invoice.
#include "features/ventes/devis.h"

#include <gtest/gtest.h>

using namespace Kovalu;
using namespace Qt::StringLiterals;

// Turns one quote and its shop into the data of a printable document and compares the fields one
// by one. The quote is filled with an author, a customer and a note, which must come through,
// while payment, discount and deposit must stay blank or zero.
TEST(DonneesDevis, AQuoteIsADocumentOfItsLinesAndTotalOnly)
{
    Remote::Devis devis;
    devis.id = u"d1"_s;
    devis.numero = 7;
    devis.dateDevis = QDateTime(QDate(2026, 12, 1), QTime(9, 30));
    devis.dateValidite = QDateTime(QDate(2026, 12, 31), QTime(0, 0));
    devis.montantTotal = 7000;
    devis.auteurNom = u"Moussa"_s;
    devis.clientNom = u"Awa"_s;
    devis.note = u"Livraison comprise"_s;
    // The second line has no product id, as for an item typed by hand; it must still be printed
    // under its name.
    devis.lignes = {{.produitId = u"riz"_s, .produitNom = u"Riz 5 kg"_s, .quantite = 2, .prixUnitaire = 2500},
                    {.produitNom = u"Transport"_s, .quantite = 1, .prixUnitaire = 2000}};

    const Shared::Documents::FactureDonnees f = Ventes::donneesDevis(devis, {.nom = u"Chez Awa"_s});

    EXPECT_TRUE(f.estDevis());
    EXPECT_EQ(f.numeroAffiche(), u"DV-000007"_s);
    EXPECT_EQ(f.nomFichier(), u"Devis-DV-000007.pdf"_s);
    EXPECT_EQ(f.boutique.nom, u"Chez Awa"_s);
    EXPECT_EQ(f.date, devis.dateDevis);
    // Line amounts are not part of the quote and are worked out: 2 × 2500 = 5000 and 1 × 2000 =
    // 2000, which add up to the 7000 expected below.
    const QList<Shared::Documents::LigneDocument> attendues = {
        {.designation = u"Riz 5 kg"_s, .quantite = 2, .prixUnitaire = 2500, .montant = 5000},
        {.designation = u"Transport"_s, .quantite = 1, .prixUnitaire = 2000, .montant = 2000}};
    EXPECT_EQ(f.lignes, attendues);
    EXPECT_EQ(f.sousTotal, 7000);
    EXPECT_EQ(f.total, 7000);
    EXPECT_EQ(f.modePaiement, QString());
    EXPECT_FALSE(f.estCredit());
    EXPECT_EQ(f.montantRemise(), 0);
    EXPECT_EQ(f.remisePourcent + f.fidelite + f.avoir + f.acompte, 0);
    EXPECT_EQ(f.clientNom, u"Awa"_s);
    EXPECT_EQ(f.clientTelephone, std::nullopt);
    EXPECT_EQ(f.vendeur, u"Moussa"_s);
    EXPECT_EQ(f.note, u"Livraison comprise"_s);
}
