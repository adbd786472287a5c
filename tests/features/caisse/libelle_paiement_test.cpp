// The payment mode's wording is one: for each code, the thermal ticket, the receipt screen, the
// invoice PDF and the WhatsApp text of the same sale all print the same words.
#include "features/caisse/recu/recu_pieces.h"
#include "features/caisse/recu/recu_vente.h"
#include "features/caisse/recu/ticket_thermique.h"
#include "features/caisse/recu_fixture.h"
#include "shared/documents/facture_pdf.h"
#include "shared/impression/texte_ticket.h"
#include "support/pdf_outils.h"
#include "support/test_app.h"

#include <QLabel>
#include <gtest/gtest.h>

using namespace Kovalu;
using namespace Kovalu::Caisse;
using namespace Kovalu::Testing;
using namespace Kovalu::Testing::Caisse;
using namespace Qt::StringLiterals;

namespace {

// The right-hand text of the ticket's "Mode" line.
QString modeDuTicket(const VenteResume &vente)
{
    for (const auto &ligne : lignesTicketThermique(vente)) {
        if (ligne.texte.startsWith(u"Mode "_s))
            return ligne.texte.mid(4).trimmed();
    }
    return {};
}

QString detailsDeLEcran(const VenteResume &vente)
{
    const Internal::Encaissement bloc(vente);
    const auto *details = bloc.findChild<QLabel *>(u"details"_s);
    return details ? details->text() : QString();
}

} // namespace

TEST(LibellePaiement, EveryOutputOfASaleWordsItsModeAlike)
{
    const std::vector<std::pair<QString, QString>> cas = {
        {u"ESPECES"_s, u"Espèces"_s},
        {u"MOBILE_MONEY"_s, u"Par téléphone"_s},
        {u"MIXTE"_s, u"Espèces + téléphone"_s},
        {u"CREDIT"_s, u"À crédit"_s},
        // Printed as cash on paper before: a joined code is worded part by part everywhere.
        {u"ESPECES+MOBILE_MONEY"_s, u"Espèces + Par téléphone"_s},
        {u"credit"_s, u"À crédit"_s},
        // Never printed as cash: the customer would read a payment that did not happen.
        {u"CHEQUE"_s, u"CHEQUE"_s},
    };
    for (const auto &[mode, attendu] : cas) {
        VenteResume vente = venteSimple();
        vente.modePaiement = mode;
        const std::string nom = mode.toStdString();

        EXPECT_EQ(modeDuTicket(vente), Shared::Impression::texteImprimable(attendu)) << nom;
        EXPECT_TRUE(detailsDeLEcran(vente).startsWith(attendu + u" · "_s)) << nom << ": " << detailsDeLEcran(vente).toStdString();
        EXPECT_TRUE(texteTicketWhatsApp(vente).contains(u"Paiement : "_s + attendu + u'\n')) << nom;
        const QStringList facture = lignesDe(texteDuPdf(await(Shared::Documents::genererFacturePdf(factureDeVente(vente, 1)))));
        EXPECT_TRUE(facture.contains(u"Payé par : "_s + attendu)) << nom << "\n" << facture.join(u'\n').toStdString();
    }
}

TEST(LibellePaiement, APaymentByTelephoneNamesAKnownOperator)
{
    struct Cas {
        QString mode;
        std::optional<QString> operateur;
        QString attendu;
    };
    const std::vector<Cas> cas = {
        {u"MOBILE_MONEY"_s, u"WAVE"_s, u"Wave"_s},
        {u"MOBILE_MONEY"_s, u"ORANGE"_s, u"Orange Money"_s},
        {u"MOBILE_MONEY"_s, u"INCONNU"_s, u"Par téléphone"_s},
        {u"MOBILE_MONEY"_s, std::nullopt, u"Par téléphone"_s},
        {u"ESPECES"_s, u"WAVE"_s, u"Espèces"_s},
        {u"CREDIT"_s, u"WAVE"_s, u"À crédit"_s},
    };
    for (const Cas &c : cas) {
        VenteResume vente = venteSimple();
        vente.modePaiement = c.mode;
        vente.operateur = c.operateur;
        const std::string nom = c.attendu.toStdString();
        EXPECT_EQ(modeDuTicket(vente), Shared::Impression::texteImprimable(c.attendu)) << nom;
        EXPECT_TRUE(detailsDeLEcran(vente).startsWith(c.attendu + u" · "_s)) << nom;
        EXPECT_TRUE(texteTicketWhatsApp(vente).contains(u"Paiement : "_s + c.attendu + u'\n')) << nom;
    }
}
