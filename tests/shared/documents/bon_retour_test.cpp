// The labelled amounts of a return and the documents' file names.
#include "shared/documents/bon_retour_donnees.h"
#include "shared/documents/recu_paiement_donnees.h"

#include <gtest/gtest.h>

using namespace Kovalu::Shared::Documents;
using namespace Qt::StringLiterals;

// montants() picks its labels from the two flags before it looks at the amounts. A paid sale
// prints the full 5000 although 3000 is given as returned. The exchange goes ahead of the credit:
// in the last case aCredit and a returned 3000 are both set, and the single line is still the 5000
// to take in articles.
TEST(BonRetour, TheLabelledAmountsOfEachKindOfReturn)
{
    using Paires = QList<std::pair<QString, double>>;
    // A reduced debt of 0 and an absent one are different inputs, and with 0 no debt line is
    // expected.
    struct Cas {
        const char *nom;
        bool aCredit, echange;
        std::optional<double> dette, rendu;
        Paires attendu;
    };
    const std::vector<Cas> cas = {
        {"vente payée", false, false, std::nullopt, 3000, {{u"ARGENT RENDU"_s, 5000}}},
        {"échange", false, true, std::nullopt, std::nullopt, {{u"À PRENDRE EN ARTICLES"_s, 5000}}},
        {"crédit en partie rendu", true, false, 2000, 3000, {{u"Dette réduite de"_s, 2000}, {u"RENDU AU CLIENT"_s, 3000}}},
        {"crédit rendu sans dette réduite", true, false, 0, 3000, {{u"RENDU AU CLIENT"_s, 3000}}},
        {"crédit tout sur la dette", true, false, 5000, std::nullopt, {{u"Dette réduite de"_s, 5000}}},
        {"crédit et échange", true, true, std::nullopt, 3000, {{u"À PRENDRE EN ARTICLES"_s, 5000}}},
    };
    for (const auto &c : cas) {
        // The amount stays at 5000, so the split credit case adds up: 2000 off the debt and 3000
        // handed back.
        const BonRetourDonnees bon{.detteReduite = c.dette, .rendu = c.rendu, .echange = c.echange, .montant = 5000,
                                   .aCredit = c.aCredit};
        EXPECT_EQ(bon.montants(), c.attendu) << c.nom;
    }
}

TEST(BonRetour, FileNames)
{
    const QDateTime utc(QDate(2025, 3, 9), QTime(14, 5), Qt::UTC);
    // The expected time is converted on the machine that runs the test, so the check holds in any
    // time zone.
    const QString local = utc.toLocalTime().toString(u"yyyyMMdd-HHmm"_s);
    EXPECT_EQ((BonRetourDonnees{.date = utc}).nomFichier(), u"Bon-retour-"_s + local + u".pdf"_s);
    EXPECT_EQ((BonRetourDonnees{.date = utc, .echange = true}).nomFichier(), u"Bon-echange-"_s + local + u".pdf"_s);
    // The payment receipt's name keeps the date as it is held.
    EXPECT_EQ((RecuPaiementDonnees{.date = utc}).nomFichier(), u"Recu-paiement-20250309-1405.pdf"_s);
}
