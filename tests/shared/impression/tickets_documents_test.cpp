// The payment, return and test tickets line by line, and the labelled amounts of a return.
#include "shared/impression/tickets_documents.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

using namespace Kovalu;
using namespace Kovalu::Shared::Impression;
using namespace Kovalu::Shared::Documents;
using namespace Qt::StringLiterals;

namespace {

// "C*TITRE": C centre or L left, * bold, then the text; "" for the blank line.
QStringList rendu(const QList<LigneThermique> &lignes)
{
    // A line with saut gives an empty text whatever its other fields hold.
    QStringList textes;
    for (const auto &l : lignes)
        textes << (l.saut ? QString()
                          : (l.align == AlignementTicket::Centre ? u"C"_s : u"L"_s) + (l.gras ? u"*"_s : QString()) + l.texte);
    return textes;
}

// Pads to 32 columns on its own rather than through ligneGaucheDroite, so the expected text does
// not depend on the code under test. The two texts together must not exceed 32: "MONTANT" and "5
// 000 F" take 7 each and leave 18 spaces.
QString lr(const QString &gauche, const QString &droite)
{
    return gauche + QString(32 - gauche.size() - droite.size(), u' ') + droite;
}

const QString kTirets = u"L"_s + QString(32, u'-');
const QDateTime kDate(QDate(2025, 3, 9), QTime(14, 5));
// The spaces around the phone number must be gone from the printed line.
const EnteteBoutique kBoutique{.nom = u"Chez Awa"_s, .adresse = u"Cocody"_s, .telephone = u" 0707 "_s,
                               .enteteLignes = {u"RCCM 123"_s}};

} // namespace

TEST(TicketsDocuments, ACustomerPaymentAndASupplierPaymentThatSettles)
{
    const RecuPaiementDonnees client{.boutique = kBoutique, .nom = u"Koffi"_s, .estClient = true, .montant = 5000,
                                     .reste = 3000, .date = kDate, .auteur = u"Awa"_s, .motif = u" Avance "_s};
    // The whole ticket is compared, so order counts too: the extra header line comes before the
    // phone, and the reason loses the spaces around it.
    EXPECT_EQ(rendu(lignesRecuPaiementThermique(client)),
              (QStringList{u"C*Chez Awa"_s, u"CRCCM 123"_s, u"CTel: 0707"_s, QString(), u"C*REÇU DE PAIEMENT"_s,
                           u"C09/03/2025 14:05"_s, kTirets, u"L"_s + lr(u"Reçu de"_s, u"Koffi"_s),
                           u"L*"_s + lr(u"MONTANT"_s, u"5 000 F"_s), u"L"_s + lr(u"Motif"_s, u"Avance"_s),
                           u"L"_s + lr(u"Reste à payer"_s, u"3 000 F"_s), u"L"_s + lr(u"Par"_s, u"Awa"_s), kTirets,
                           u"CMerci pour votre paiement."_s}));

    // With nothing left to pay the line reads "Soldé" instead of an amount, and estClient false
    // changes the title and the labels.
    const RecuPaiementDonnees fournisseur{.boutique = kBoutique, .nom = u"Sodeci"_s, .estClient = false,
                                          .montant = 20000, .reste = 0, .date = kDate, .auteur = u"  "_s};
    const QStringList lignes = rendu(lignesRecuPaiementThermique(fournisseur));
    EXPECT_TRUE(lignes.contains(u"C*BON DE PAIEMENT"_s));
    EXPECT_TRUE(lignes.contains(u"L"_s + lr(u"Versé à"_s, u"Sodeci"_s)));
    EXPECT_TRUE(lignes.contains(u"L"_s + lr(u"Reste à verser"_s, u"Soldé"_s)));
    EXPECT_EQ(lignes.last(), kTirets) << "no thank-you line for a supplier";
    EXPECT_TRUE(lignes.filter(QRegularExpression(u"^LPar "_s)).isEmpty()) << "a blank author leaves its line out";
    EXPECT_FALSE(lignes.contains(u"CCocody"_s)) << "the address is not printed";
}

TEST(TicketsDocuments, AnExchangeVoucherAndAPlainReturn)
{
    // The amount agrees with the line: 3 x 1500 = 4500. The shop carries an RCCM line, which this
    // ticket does not print although the payment receipt does.
    BonRetourDonnees bon{.boutique = kBoutique, .date = kDate, .echange = true, .montant = 4500,
                         .lignes = {{u"Savon"_s, 3, 1500}}, .numeroVente = u"000042"_s, .clientNom = u"Aya"_s};
    EXPECT_EQ(rendu(lignesBonRetourThermique(bon)),
              (QStringList{u"C*Chez Awa"_s, u"CTel: 0707"_s, QString(), u"C*BON D'ÉCHANGE"_s, u"C09/03/2025 14:05"_s,
                           u"CVente No 000042"_s, kTirets, u"L"_s + lr(u"Savon x 3"_s, u"4 500 F"_s), kTirets,
                           u"L*"_s + lr(u"A PRENDRE EN ARTICLES"_s, u"4 500 F"_s), u"L"_s + lr(u"Client"_s, u"Aya"_s),
                           QString(), u"CBon d'échange à présenter"_s, u"Cen caisse."_s}));
    // The closing sentence is spread over two entries to stay within this limit: joined, it would
    // be 36 characters.
    for (const LigneThermique &l : lignesBonRetourThermique(bon))
        EXPECT_LE(l.texte.size(), 32) << "wider than the paper: " << l.texte.toStdString();

    // The same voucher becomes a plain return. Its last line is now the author, so the note about
    // showing the voucher at the till no longer ends the ticket.
    bon.echange = false;
    bon.clientNom.reset();
    bon.auteur = u"Koffi"_s;
    const QStringList retour = rendu(lignesBonRetourThermique(bon));
    EXPECT_TRUE(retour.contains(u"C*BON DE RETOUR"_s));
    EXPECT_EQ(retour.last(), u"L"_s + lr(u"Par"_s, u"Koffi"_s));
}

TEST(TicketsDocuments, TheTestTicketOfEachRole)
{
    const QStringList attendu = {u"C*Chez Awa"_s, u"C09/03/2025 14:05"_s, QString(), kTirets,
                                 u"C*Test d'impression réussi"_s, kTirets};
    EXPECT_EQ(rendu(lignesTicketTest(u"Chez Awa"_s, false, kDate)), attendu);
    QStringList bar = attendu;
    // Index 1 puts the bar line between the shop name and the date; the rest of the ticket is the
    // same for both roles.
    bar.insert(1, u"CImprimante du bar"_s);
    EXPECT_EQ(rendu(lignesTicketTest(u"Chez Awa"_s, true, kDate)), bar);
}
