// The sale receipt's thermal lines: one whole receipt line by line, the quick sale's short
// ticket, then the cases that change single lines (payment, credit, discounts, reference, bundle,
// footer, seller).
#include "features/caisse/recu/recu_vente.h"
#include "features/caisse/recu/ticket_thermique.h"
#include "shared/impression/ticket_escpos.h"

#include "support/fixture_hex.h"


#include <gtest/gtest.h>

using namespace Kovalu;
using namespace Kovalu::Caisse;
using namespace Qt::StringLiterals;
using Shared::Impression::AlignementTicket;
using Shared::Impression::LigneThermique;

namespace {

// "C*Chez Awa": C centre or L left, * bold, then the text; "" for the blank line.
QStringList rendu(const QList<LigneThermique> &lignes)
{
    // A line break becomes an empty string and its text is ignored. An empty text line would give
    // "L" or "C" instead, so the two cannot be confused.
    QStringList textes;
    for (const auto &l : lignes) {
        if (l.saut) {
            textes << QString();
            continue;
        }
        textes << (l.align == AlignementTicket::Centre ? u"C"_s : u"L"_s) + (l.gras ? u"*"_s : QString()) + l.texte;
    }
    return textes;
}

// Fills the middle with spaces up to the 32 characters of a paper line: lr("Mode", "Espèces") has
// 4 + 7 characters and takes 21 spaces. The two sides together must not exceed 32.
QString lr(const QString &gauche, const QString &droite)
{
    return gauche + QString(32 - gauche.size() - droite.size(), u' ') + droite;
}

// The amounts agree with each other: 3 x 1 500 + 8 000 = 12 500, and 15 000 given leaves 2 500 to
// hand back. A test that changes one amount has to change those that depend on it. The blanks
// around the address, header and footer, and the empty line inside the header, are there to be
// removed by the receipt. Each call builds a new sale, so no change passes from one case to the
// next.
VenteResume venteEspeces()
{
    return VenteResume{
        .lignes = {PanierItem{.produitId = u"riz"_s, .nom = u"Riz"_s, .prixUnitaire = 1500, .quantite = 3},
                   PanierItem{.produitId = u"huile"_s, .nom = u"Huile"_s, .prixUnitaire = 8000, .quantite = 1}},
        .sousTotal = 12500,
        .total = 12500,
        .modePaiement = u"ESPECES"_s,
        .montantRecu = 15000,
        .monnaie = 2500,
        .date = QDateTime(QDate(2025, 3, 9), QTime(14, 5)),
        .nomBoutique = u"Chez Awa"_s,
        .adresse = u"  Cocody, Abidjan "_s,
        .telephone = u"0707070707"_s,
        .entete = u"RCCM CI-ABJ-2024\n\n Ouvert 7j/7 "_s,
        .piedMessage = u" Merci pour votre achat ! "_s,
        .numero = 123,
        .vendeur = u"Koffi"_s,
    };
}

// The rules have the same 32 characters as the lines built by lr().
const QString kTirets(32, u'-');
const QString kEgals(32, u'=');

} // namespace

// Fixes the order of the whole receipt, blank lines included. The header's two texts come out
// trimmed, without the empty line between them, and before the address. An article takes two
// lines, its bold name and then its quantity and amount, here 3 x 1 500 = 4 500. The number 123 is
// padded to 000123.
TEST(TicketThermique, ACashSaleLineByLine)
{
    const QStringList attendu = {
        u"C*Chez Awa"_s,
        u"CRCCM CI-ABJ-2024"_s,
        u"COuvert 7j/7"_s,
        u"CCocody, Abidjan"_s,
        u"CTel: 0707070707"_s,
        u"CVendeur: Koffi"_s,
        QString(),
        u"C09/03/2025 14:05"_s,
        u"CTicket No 000123"_s,
        u"L"_s + kTirets,
        QString(),
        u"L*Riz"_s,
        u"L"_s + lr(u"  3 x 1 500 F"_s, u"4 500 F"_s),
        u"L*Huile"_s,
        u"L"_s + lr(u"  1 x 8 000 F"_s, u"8 000 F"_s),
        u"L"_s + kTirets,
        QString(),
        u"L"_s + kEgals,
        u"L*"_s + lr(u"TOTAL"_s, u"12 500 F"_s),
        u"L"_s + kEgals,
        QString(),
        u"L"_s + lr(u"Mode"_s, u"Espèces"_s),
        u"L"_s + lr(u"Donné"_s, u"15 000 F"_s),
        u"L*"_s + lr(u"Rendu"_s, u"2 500 F"_s),
        QString(),
        u"CMerci pour votre achat !"_s,
    };
    EXPECT_EQ(rendu(lignesTicketThermique(venteEspeces())), attendu);
}

// The quick sale's short ticket: the shop and the time, the order block with the number and the
// type (a delivery's telephone and address for a delivery only), "2 x Garba" and its amount, the
// global discount on a line of its own so that the lines lead to the total, "Payé : " and how,
// and the thanks. The receipt's header, seller, reference, customer and change stay off it.
TEST(TicketThermique, TheQuickSalesTicket)
{
    // Again consistent amounts: 2 x 1 500 + 500 = 3 500, and 5 000 given leaves 1 500. Filling
    // venteRapide is what turns the receipt into the short ticket. Its text is also the name
    // printed at the top.
    const auto venteRapide = [] {
        VenteResume v = venteEspeces();
        v.lignes = {PanierItem{.produitId = u"garba"_s, .nom = u"Garba"_s, .prixUnitaire = 1500, .quantite = 2},
                    PanierItem{.produitId = u"bissap"_s, .nom = u"Jus de bissap"_s, .prixUnitaire = 500, .quantite = 1}};
        v.sousTotal = 3500;
        v.total = 3500;
        v.montantRecu = 5000;
        v.monnaie = 1500;
        v.piedMessage = u"À bientôt chez Awa"_s;
        // The receipt settings name the paper otherwise; the short ticket is headed by the shop's name.
        v.nomBoutique = u"Reçu de la boutique"_s;
        v.venteRapide = u"Chez Awa"_s;
        return v;
    };
    const QStringList tete{u"C*Chez Awa"_s, u"C09/03/2025 14:05"_s};
    // An article takes one line here, with the quantity before the name and no unit price, unlike
    // the two lines of the receipt.
    const QStringList articles{u"L"_s + kTirets, u"L"_s + lr(u"2 x Garba"_s, u"3 000 F"_s),
                               u"L"_s + lr(u"1 x Jus de bissap"_s, u"500 F"_s), u"L"_s + kTirets};
    const QString total = u"L*"_s + lr(u"TOTAL"_s, u"3 500 F"_s);
    // The order block begins with its own rule of equals signs, and the dashes that open the
    // articles close it.
    const auto commande = [](int numero, const QString &type) {
        return QStringList{u"L"_s + kEgals, u"C*COMMANDE N° "_s + QString::number(numero), u"C"_s + type};
    };
    // The thanks depend on whether the sale has an order number, not on piedMessage: "À bientôt
    // chez Awa" is set on the sale and must appear in no case.
    const auto fin = [](const QString &paye, bool numero) {
        return QStringList{u"LPayé : "_s + paye, QString(),
                           numero ? u"CMerci et bon appétit !"_s : u"CMerci pour votre achat !"_s};
    };
    // Each change is made on a new sale, and the ticket expected is the whole one, so an extra
    // line fails as surely as a missing one.
    struct Cas {
        const char *nom;
        std::function<void(VenteResume &)> changer;
        QStringList attendu;
    };
    // The service codes are printed as words: EMPORTER gives "À EMPORTER" and SUR_PLACE gives "SUR
    // PLACE". A delivery text made only of blanks prints no line. On credit the customer's name
    // follows in brackets, or "client" when there is none. The discount is worked out on the
    // subtotal: 10 % of 3 500 is 350, which leaves 3 150.
    const std::vector<Cas> cas{
        {"a shop's sale in cash: no order, the shop's thanks", [](VenteResume &) {},
         tete + articles + QStringList{total} + fin(u"Espèces"_s, false)},
        {"a restaurant's delivery paid by Wave",
         [](VenteResume &v) {
             v.modePaiement = u"MOBILE_MONEY"_s, v.operateur = u"WAVE"_s, v.numeroCommande = 18, v.service = u"LIVRAISON"_s;
             // Too long for one line, so it is cut between words: "0707070707 · Cocody Riviera 2,"
             // has 30 characters, and adding " rue" would make 34, over the 32 of the paper.
             v.livraison = u"0707070707 · Cocody Riviera 2, rue des Jardins, villa 14"_s;
         },
         tete + commande(18, u"LIVRAISON"_s) + QStringList{u"L0707070707 · Cocody Riviera 2,"_s, u"Lrue des Jardins, villa 14"_s}
             + articles + QStringList{total} + fin(u"Wave"_s, true)},
        {"eaten in by Orange Money: no address, whatever text is left",
         [](VenteResume &v) {
             v.modePaiement = u"MOBILE_MONEY"_s, v.operateur = u"ORANGE"_s, v.numeroCommande = 19, v.service = u"SUR_PLACE"_s;
             v.livraison = u"0707070707"_s;
         },
         tete + commande(19, u"SUR PLACE"_s) + articles + QStringList{total} + fin(u"Orange Money"_s, true)},
        {"taken away, by an operator no one knows",
         [](VenteResume &v) {
             v.modePaiement = u"MOBILE_MONEY"_s, v.operateur = u"FLOOZ"_s, v.numeroCommande = 20, v.service = u"EMPORTER"_s;
         },
         tete + commande(20, u"À EMPORTER"_s) + articles + QStringList{total} + fin(u"Mobile"_s, true)},
        {"a delivery without telephone nor address",
         [](VenteResume &v) { v.numeroCommande = 21, v.service = u"LIVRAISON"_s, v.livraison = u"  "_s; },
         tete + commande(21, u"LIVRAISON"_s) + articles + QStringList{total} + fin(u"Espèces"_s, true)},
        {"on credit to a customer",
         [](VenteResume &v) { v.modePaiement = u"CREDIT"_s, v.clientNom = u"Awa Koné"_s, v.clientTelephone = u"0102"_s; },
         tete + articles + QStringList{total} + fin(u"À crédit (Awa Koné)"_s, false)},
        {"on credit, no customer named", [](VenteResume &v) { v.modePaiement = u"CREDIT"_s; },
         tete + articles + QStringList{total} + fin(u"À crédit (client)"_s, false)},
        {"a global discount leads from the lines to the total",
         [](VenteResume &v) { v.remiseGlobale = 10, v.total = 3150; },
         tete + articles + QStringList{u"L"_s + lr(u"Remise 10 %"_s, u"-350 F"_s), u"L*"_s + lr(u"TOTAL"_s, u"3 150 F"_s)}
             + fin(u"Espèces"_s, false)},
    };
    for (const Cas &c : cas) {
        SCOPED_TRACE(c.nom);
        VenteResume vente = venteRapide();
        c.changer(vente);
        const QStringList lignes = rendu(lignesTicketThermique(vente));
        EXPECT_EQ(lignes, c.attendu);
        // The general function must hand a quick sale over to the short ticket unchanged, so both
        // calls give the same lines.
        EXPECT_EQ(rendu(lignesTicketVenteRapide(vente)), lignes);
    }

    // Its paper starts with the shop's name; the receipt keeps its logo.
    VenteResume avecLogo = venteRapide();
    avecLogo.logoUrl = u"https://exemple.ci/logo.png"_s;
    EXPECT_FALSE(ticketThermique(avecLogo).logoUrl);
    // The same sale without venteRapide is an ordinary receipt again, and its logo comes back.
    // Only that field makes the difference.
    avecLogo.venteRapide.reset();
    EXPECT_EQ(ticketThermique(avecLogo).logoUrl, avecLogo.logoUrl);
}

// Each case changes a few fields of the same cash sale and looks only at the lines concerned. A
// line is compared whole, with its alignment and bold marks and its padding.
TEST(TicketThermique, LinesThatComeAndGoWithTheSale)
{
    struct Cas {
        const char *nom;
        std::function<void(VenteResume &)> changer;
        QStringList presentes;
        QStringList absentes;
    };
    // The amounts follow from the fields: 5 000 paid on 12 500 leaves 7 500, and 10 % of 10 000
    // takes off 1 000, before a loyalty reduction of 500 on a line of its own. Without a number,
    // the reference is the first eight characters of the identifier in capitals. A seller set to
    // an empty text still prints "Vendeur: ", while an unset one prints nothing. The lone "C"
    // would be an empty centred line, which a blank address must not leave behind. Payment codes
    // joined by "+" are translated one by one.
    const std::vector<Cas> cas = {
        {"payé juste", [](VenteResume &v) { v.montantRecu = 12500, v.monnaie = 0; }, {},
         {u"L"_s + lr(u"Donné"_s, u"15 000 F"_s), u"L*"_s + lr(u"Rendu"_s, u"2 500 F"_s)}},
        {"crédit sans acompte",
         [](VenteResume &v) { v.modePaiement = u"CREDIT"_s, v.montantRecu = 0, v.monnaie = 0, v.clientNom = u"Aya"_s; },
         {u"L"_s + lr(u"Mode"_s, u"A crédit"_s), // the printable text folds À
          u"L*"_s + lr(u"Reste à payer"_s, u"12 500 F"_s), u"L*"_s + lr(u"Client"_s, u"Aya"_s)},
         {u"L"_s + lr(u"Déjà payé"_s, u"0 F"_s)}},
        {"crédit avec acompte",
         [](VenteResume &v) { v.modePaiement = u"CREDIT"_s, v.acompte = 5000, v.montantRecu = 0, v.monnaie = 0; },
         {u"L"_s + lr(u"Déjà payé"_s, u"5 000 F"_s), u"L*"_s + lr(u"Reste à payer"_s, u"7 500 F"_s)}, {}},
        {"remise globale",
         [](VenteResume &v) { v.sousTotal = 10000, v.remiseGlobale = 10, v.total = 9000; },
         {u"L"_s + lr(u"Remise 10 %"_s, u"-1 000 F"_s)}, {}},
        {"remise et fidélité",
         [](VenteResume &v) { v.sousTotal = 10000, v.remiseGlobale = 10, v.fidelite = 500, v.total = 8500; },
         {u"L"_s + lr(u"Remise 10 %"_s, u"-1 000 F"_s), u"L"_s + lr(u"Fidélité"_s, u"-500 F"_s)}, {}},
        {"bon d'échange et téléphone", [](VenteResume &v) { v.avoir = 2000, v.clientTelephone = u" 0505 "_s, v.modePaiement = u"MIXTE"_s; },
         {u"L"_s + lr(u"Bon d'échange"_s, u"-2 000 F"_s), u"L"_s + lr(u"Tel. client"_s, u"0505"_s),
          u"L"_s + lr(u"Mode"_s, u"Espèces + téléphone"_s)}, {}},
        {"sans numéro", [](VenteResume &v) { v.numero.reset(), v.venteId = u"3f2a9c1b-77e4-4d2a"_s; },
         {u"CRéf. 3F2A9C1B"_s}, {u"CTicket No 000123"_s}},
        {"vendeur vide", [](VenteResume &v) { v.vendeur = QString(); }, {u"CVendeur: "_s}, {}},
        {"sans vendeur, adresse ni téléphone", [](VenteResume &v) { v.vendeur.reset(), v.adresse = u"  "_s, v.telephone.reset(); },
         {}, {u"CVendeur: "_s, u"CTel: "_s, u"C"_s}},
        {"codes joints", [](VenteResume &v) { v.modePaiement = u"ESPECES+CREDIT"_s; }, {u"L"_s + lr(u"Mode"_s, u"Espèces + A crédit"_s)},
         {u"L"_s + lr(u"Mode"_s, u"Espèces"_s)}},
    };
    // The checks inside do not stop the loop, so one run reports every wrong line, with the name
    // of its case.
    for (const auto &c : cas) {
        VenteResume vente = venteEspeces();
        c.changer(vente);
        const QStringList lignes = rendu(lignesTicketThermique(vente));
        for (const auto &l : c.presentes)
            EXPECT_TRUE(lignes.contains(l)) << c.nom << ": " << l.toStdString();
        for (const auto &l : c.absentes)
            EXPECT_FALSE(lignes.contains(l)) << c.nom << ": " << l.toStdString();
    }
}

TEST(TicketThermique, ABundleReductionIsOneBoldLineWithItsDetailBelow)
{
    // Apart, the goods cost 2 x 500 + 1 000 = 2 000. lotPrixTotal is the price of the whole
    // bundle, repeated on each of its lines and not to be added up: 2 000 - 1 500 gives the
    // reduction of 500. The name has 30 characters, so it cannot share a 32-character line with
    // "-500 F".
    VenteResume vente = venteEspeces();
    vente.lignes = {
        PanierItem{.produitId = u"a"_s, .nom = u"Savon"_s, .prixUnitaire = 500, .quantite = 2, .lotId = u"l1"_s,
                   .lotNom = u"Lot toilette du dimanche matin"_s, .lotPrixTotal = 1500},
        PanierItem{.produitId = u"b"_s, .nom = u"Éponge"_s, .prixUnitaire = 1000, .quantite = 1, .lotId = u"l1"_s,
                   .lotNom = u"Lot toilette du dimanche matin"_s, .lotPrixTotal = 1500},
    };
    // Kept as LigneThermique rather than passed through rendu(), because the bold mark and the
    // exact width are checked apart.
    const QList<LigneThermique> lignes = lignesTicketThermique(vente);
    qsizetype reduction = -1;
    for (qsizetype i = 0; i < lignes.size(); ++i) {
        // The minus sign matters: the total and the change are bold too and end in "2 500 F",
        // which "-500 F" does not match.
        if (lignes[i].gras && lignes[i].texte.endsWith(u"-500 F"_s))
            reduction = i;
    }
    // The search starts from -1, so this stops the test before the list is read at a position that
    // does not exist.
    ASSERT_GE(reduction, 0) << "the bundle's reduction";
    // The reduction fills its line exactly, with the amount against the right edge.
    EXPECT_EQ(lignes[reduction].texte.size(), 32);
    // Makes sure that a line follows before it is read as the detail.
    ASSERT_LT(reduction + 1, lignes.size());
    const LigneThermique detail = lignes[reduction + 1];
    EXPECT_FALSE(detail.gras);
    EXPECT_TRUE(detail.texte.startsWith(u"  "_s));
    // The detail has to fit on one line, its two-space indent included, or the printer would wrap
    // it.
    EXPECT_LE(detail.texte.size(), 32);
}

// A footer made only of blanks counts as none. Neither its line nor the blank line before it may
// remain, so the receipt ends on the change.
TEST(TicketThermique, AnEmptyFooterEndsOnThePayment)
{
    VenteResume vente = venteEspeces();
    vente.piedMessage = u"   "_s;
    const QStringList lignes = rendu(lignesTicketThermique(vente));
    EXPECT_EQ(lignes.last(), u"L*"_s + lr(u"Rendu"_s, u"2 500 F"_s));
}

TEST(TicketThermique, ASmallReceiptToItsBytes)
{
    // No address, seller, footer or amount received, so the optional lines stay out and the
    // reference file stays short. The date is fixed, since it is printed and would otherwise
    // change the bytes.
    const VenteResume vente{.lignes = {PanierItem{.produitId = u"pain"_s, .nom = u"Pain"_s, .prixUnitaire = 200}},
                            .sousTotal = 200,
                            .total = 200,
                            .modePaiement = u"ESPECES"_s,
                            .date = QDateTime(QDate(2025, 3, 9), QTime(14, 5)),
                            .nomBoutique = u"Awa"_s,
                            .numero = 7};
    // Both sides are turned into spaced capital hexadecimal, so that a failure shows which bytes
    // differ instead of raw printer codes. A change to the receipt's lines or to their encoding by
    // octetsTicket() shows up here and calls for the reference file to be updated with it.
    EXPECT_EQ(Shared::Impression::octetsTicket(lignesTicketThermique(vente)).toHex(' ').toUpper().toStdString(),
              Testing::fixtureHex("tests/features/caisse/recu_especes.hex").toHex(' ').toUpper().toStdString());
}
