// The labels sheet driven by its buttons, on a recording print service, share sheet and print
// dialog: the number of copies, the three outputs and their messages, one output at a time.
#include "features/stock/screens/etiquettes_sheet.h"
#include "shared/amount_text.h"
#include "shared/app_button.h"
#include "shared/app_snackbar.h"
#include "shared/dialogue.h"
#include "support/captures.h"
#include "support/fake_pdf_printer.h"
#include "support/fake_share.h"
#include "support/pdf_outils.h"
#include "support/test_app.h"

#include <QApplication>
#include <QLabel>
#include <QTest>
#include <QToolButton>
#include <qcorotimer.h>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;
using Kovalu::Shared::Impression::EtiquetteProduit;
using Kovalu::Shared::Impression::ImprimanteIndisponibleException;

namespace Kovalu::Testing {
namespace {

// A printer that records instead of printing, with two switches the tests may change at any
// moment: one makes the work last, the other makes it fail. They combine, the hold being passed
// before the failure.
class ImprimantesEnregistreuses final : public Shared::Impression::ThermalPrintService {
public:
    // One entry per print that succeeded, each holding one label per copy.
    QList<QList<EtiquetteProduit>> bandes;
    // When set, each print fails with this text as the exception's message.
    std::optional<QString> panne;
    // While true, a print stays unfinished, which lets a test look at the sheet in the middle of
    // an output.
    bool retenir = false;

    QCoro::Task<void> imprimerEtiquettes(QList<EtiquetteProduit> etiquettes) override
    {
        // Polls by suspending, so the event loop goes on and the test can clear the flag; a
        // blocking wait here would freeze both sides.
        while (retenir)
            co_await QCoro::sleepFor(5ms);
        // Thrown before the append, so a failed print leaves no strip behind.
        if (panne)
            throw ImprimanteIndisponibleException(*panne);
        bandes.append(etiquettes);
    }
};

// Keeps one shared handle on each fake and gives the sheet the same objects, so what the sheet
// does can be read here afterwards. A sheet must be built from the services of the bench it is
// checked on.
struct Banc {
    std::shared_ptr<ImprimantesEnregistreuses> imprimantes = std::make_shared<ImprimantesEnregistreuses>();
    std::shared_ptr<FakeShare> partage = std::make_shared<FakeShare>();
    std::shared_ptr<FakePdfPrinter> dialogue = std::make_shared<FakePdfPrinter>();

    // Positional: the order of the three must follow the fields of ServicesEtiquettes.
    Stock::ServicesEtiquettes services() const { return {imprimantes, partage, dialogue}; }
};


// Finds a button by its object name, which is the name of its output: ticket, a4 or envoyer. Gives
// null when there is none.
Shared::AppButton *bouton(QWidget &feuille, const QString &nom)
{
    return feuille.findChild<Shared::AppButton *>(nom);
}

} // namespace

TEST(EtiquettesSheet, CopiesStayWithinOneToTwoHundred)
{
    // Below the range gives 1, above it gives 200, and 37 passes unchanged.
    EXPECT_EQ(Stock::nombreEtiquettesInitial(0), 1);
    EXPECT_EQ(Stock::nombreEtiquettesInitial(-4), 1);
    EXPECT_EQ(Stock::nombreEtiquettesInitial(37), 37);
    EXPECT_EQ(Stock::nombreEtiquettesInitial(500), 200);

    Banc banc;
    // 500 copies asked for, 250 as the price: the sheet opens at 200, on its upper bound.
    Stock::EtiquettesSheet haut(banc.services(), u"3017620422003"_s, u"Savon"_s, 500, 250);
    EXPECT_EQ(haut.nombre(), 200);
    auto *plus = haut.findChild<QToolButton *>(u"plus"_s);
    auto *moins = haut.findChild<QToolButton *>(u"moins"_s);
    // On the bound the button is disabled; one step down to 199 enables it again.
    EXPECT_FALSE(plus->isEnabled());
    EXPECT_EQ(plus->toolTip(), u"Une de plus"_s);
    QTest::mouseClick(moins, Qt::LeftButton);
    EXPECT_EQ(haut.nombre(), 199);
    EXPECT_TRUE(plus->isEnabled());
    QTest::mouseClick(plus, Qt::LeftButton);
    EXPECT_EQ(haut.nombre(), 200);

    Stock::EtiquettesSheet bas(banc.services(), u"3017620422003"_s, u"Savon"_s, 0, 250);
    EXPECT_EQ(bas.nombre(), 1);
    auto *moinsBas = bas.findChild<QToolButton *>(u"moins"_s);
    EXPECT_FALSE(moinsBas->isEnabled());
    EXPECT_EQ(moinsBas->toolTip(), u"Une de moins"_s);
    // The click lands on a disabled button, which Qt ignores, so the number stays at 1.
    QTest::mouseClick(moinsBas, Qt::LeftButton);
    EXPECT_EQ(bas.nombre(), 1);
    // One copy gives a list of one label: the name, the code, the price.
    EXPECT_EQ(bas.etiquettes(), QList<EtiquetteProduit>({{u"Savon"_s, u"3017620422003"_s, 250}}));
    EXPECT_EQ(bas.findChild<QLabel *>(u"prixApercu"_s)->text(), Shared::AmountText::format(250));
}

TEST(EtiquettesSheet, PrintsOnTheReceiptPrinter)
{
    Banc banc;
    QWidget fenetre;
    fenetre.resize(420, 760);
    // Owned by its parent window, which deletes it at the end of the test.
    auto *feuille = new Stock::EtiquettesSheet(banc.services(), u"3017620422003"_s, u"Crème de karité"_s, 1, 1500, &fenetre);
    feuille->resize(420, 760);
    fenetre.show();
    capture(*feuille, u"etiquettes_sheet"_s);

    QTest::mouseClick(bouton(*feuille, u"ticket"_s), Qt::LeftButton);
    // enCours is an optional holding the output under way; empty means the sheet is free again.
    ASSERT_TRUE(waitUntil([&] { return !feuille->enCours(); }));
    ASSERT_EQ(banc.imprimantes->bandes.size(), 1);
    EXPECT_EQ(banc.imprimantes->bandes[0], QList<EtiquetteProduit>({{u"Crème de karité"_s, u"3017620422003"_s, 1500}}));
    EXPECT_EQ(toast(), u"Étiquette imprimée."_s);

    // Two steps up from 1 give 3 copies, so the next strip holds three labels.
    QTest::mouseClick(feuille->findChild<QToolButton *>(u"plus"_s), Qt::LeftButton);
    QTest::mouseClick(feuille->findChild<QToolButton *>(u"plus"_s), Qt::LeftButton);
    // Calls the output directly and waits for its end; the click was already tried above.
    await(feuille->lancer(Stock::EtiquettesSheet::Sortie::ticket));
    ASSERT_EQ(banc.imprimantes->bandes.size(), 2);
    EXPECT_EQ(banc.imprimantes->bandes[1].size(), 3);
    EXPECT_EQ(toast(), u"3 étiquettes imprimées."_s);

    // The service's own message, unchanged; the sheet stays usable.
    banc.imprimantes->panne = u"Imprimante « POS-58 » introuvable sur cet ordinateur."_s;
    await(feuille->lancer(Stock::EtiquettesSheet::Sortie::ticket));
    EXPECT_EQ(toast(), u"Imprimante « POS-58 » introuvable sur cet ordinateur."_s);
    EXPECT_TRUE(bouton(*feuille, u"ticket"_s)->isEnabled());
}

TEST(EtiquettesSheet, OneOutputAtATime)
{
    Banc banc;
    // Set before the click, otherwise the print would end at once and there would be no busy state
    // to look at.
    banc.imprimantes->retenir = true;
    Stock::EtiquettesSheet feuille(banc.services(), u"3017620422003"_s, u"Savon"_s, 4, 250);
    QTest::mouseClick(bouton(feuille, u"ticket"_s), Qt::LeftButton);
    // No wait in between: the output must be marked as soon as it starts, as this mark is what
    // turns a second one away.
    ASSERT_EQ(feuille.enCours(), Stock::EtiquettesSheet::Sortie::ticket);
    EXPECT_TRUE(bouton(feuille, u"ticket"_s)->loading());
    EXPECT_FALSE(bouton(feuille, u"a4"_s)->isEnabled());
    EXPECT_FALSE(bouton(feuille, u"envoyer"_s)->isEnabled());
    EXPECT_FALSE(feuille.findChild<QToolButton *>(u"plus"_s)->isEnabled());
    EXPECT_FALSE(feuille.findChild<QToolButton *>(u"moins"_s)->isEnabled());
    // Awaiting is possible although the strip is still held: the refused call ends by itself.
    await(feuille.lancer(Stock::EtiquettesSheet::Sortie::a4)); // ignored while the strip prints
    EXPECT_TRUE(banc.dialogue->impressions.isEmpty());

    // The print sees the change at its next poll, at most about 5 ms later, and then records its
    // strip.
    banc.imprimantes->retenir = false;
    ASSERT_TRUE(waitUntil([&] { return !feuille.enCours(); }));
    // One strip only: the refused call was dropped, not queued for later.
    EXPECT_EQ(banc.imprimantes->bandes.size(), 1);
    EXPECT_TRUE(bouton(feuille, u"a4"_s)->isEnabled());
    EXPECT_FALSE(bouton(feuille, u"ticket"_s)->loading());
    EXPECT_TRUE(feuille.findChild<QToolButton *>(u"moins"_s)->isEnabled());
}

TEST(EtiquettesSheet, PdfToThePrintDialogAndToTheShareSheet)
{
    Banc banc;
    // 25 labels are more than one page takes, so the document has two pages.
    Stock::EtiquettesSheet feuille(banc.services(), u"3017620422003"_s, u"Savon"_s, 25, 250);
    await(feuille.lancer(Stock::EtiquettesSheet::Sortie::a4));
    ASSERT_EQ(banc.dialogue->impressions.size(), 1);
    EXPECT_EQ(banc.dialogue->impressions[0].nom, u"etiquettes-3017620422003.pdf"_s);
    EXPECT_EQ(nombrePagesPdf(banc.dialogue->impressions[0].pdf), 2);

    // Sending uses the same document as printing, so the page count must agree.
    await(feuille.lancer(Stock::EtiquettesSheet::Sortie::envoyer));
    ASSERT_EQ(banc.partage->partages.size(), 1);
    const auto &p = banc.partage->partages[0];
    EXPECT_EQ(p.texte, u"Étiquettes code-barres de « Savon » (feuille A4 à imprimer)."_s);
    EXPECT_EQ(p.sujet, u"Étiquettes Savon"_s);
    ASSERT_EQ(p.fichiers.size(), 1);
    EXPECT_TRUE(p.fichiers[0].path.endsWith(u"/etiquettes-3017620422003.pdf"_s));
    EXPECT_EQ(nombrePagesPdf(p.contenus[0]), 2); // the same sheet (its bytes carry the moment it was made)

    // A failing dialog, a code no symbology carries: the one message, and the sheet stays usable.
    banc.dialogue->echec = true;
    await(feuille.lancer(Stock::EtiquettesSheet::Sortie::a4));
    EXPECT_EQ(toast(), u"Les étiquettes n'ont pas pu être préparées. Réessayez."_s);
    // This code cannot be drawn as bars, so the output fails before anything reaches the share
    // sheet, whose list stays at one entry.
    Stock::EtiquettesSheet illisible(banc.services(), u"café€"_s, u"Café"_s, 1, 250);
    await(illisible.lancer(Stock::EtiquettesSheet::Sortie::envoyer));
    EXPECT_EQ(toast(), u"Les étiquettes n'ont pas pu être préparées. Réessayez."_s);
    EXPECT_EQ(banc.partage->partages.size(), 1);
    // A failure must free the sheet as a success does, or its buttons would stay disabled.
    EXPECT_FALSE(illisible.enCours());
}

TEST(EtiquettesSheet, OpensAsASheet)
{
    Banc banc;
    QWidget fenetre;
    fenetre.resize(1200, 800);
    fenetre.show();
    // The task ends when the sheet closes, so it is kept here and awaited last.
    auto tache = Stock::montrerEtiquettes(&fenetre, banc.services(), u"3017620422003"_s, u"Savon"_s, 500, 250);
    Stock::EtiquettesSheet *feuille = nullptr;
    ASSERT_TRUE(waitUntil([&] {
        // The sheet sits in a window of its own, so it is looked for among the application's
        // top-level widgets and not under fenetre.
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *f = w->findChild<Stock::EtiquettesSheet *>(); f && f->isVisible())
                feuille = f;
        return feuille != nullptr;
    }));
    EXPECT_EQ(feuille->nombre(), 200);
    capture(*feuille->window(), u"etiquettes_sheet_bureau"_s);
    auto *dialogue = qobject_cast<Shared::Dialogue *>(feuille->window());
    ASSERT_NE(dialogue, nullptr);
    // Closes with an empty result, which lets the task finish before the window and the bench it
    // uses go out of scope.
    dialogue->fermerAvec({});
    await(std::move(tache));
}

} // namespace Kovalu::Testing
