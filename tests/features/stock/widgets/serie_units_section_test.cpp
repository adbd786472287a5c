// The IMEI section of the product form over a real database: counts by status, no delete button
// on sold units, blank numbers ignored, a scanned code added at once.
#include "support/caisse_base_fixture.h"
#include "features/stock/stock.h"
#include "features/stock/widgets/serie_units_section.h"
#include "shared/app_snackbar.h"

#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

using namespace Qt::StringLiterals;

namespace Kovalu::Testing {
namespace {

class SerieUnitsSectionTest : public CaisseBaseFixture {
protected:
    // The network is reported as absent before any section is built, so the tests run on the local
    // database while offline. The units inserted below all belong to the product created here.
    SerieUnitsSectionTest()
    {
        reseau->emettre({Platform::TypeConnexion::aucune});
        produitLocal(u"tel"_s, 0, true, true);
    }
    // The snackbar is reached through a static call and is not owned by the test, so a message
    // left by a failed addition is taken down before the next test begins.
    ~SerieUnitsSectionTest() override { Shared::AppSnackbar::masquer(); }
    void uniteLocale(const QString &id, const QString &numero, const QString &statut)
    {
        auto u = Local::LocalProduitUnitesCompanion::insert(id, u"b1"_s, u"tel"_s, numero);
        u.statut = statut;
        await(db()->upsertUnite(u));
    }
    // Looks at whether the label's parent is hidden, not the label itself, so a text inside a
    // hidden block counts as absent. An empty string means that nothing is shown under that name.
    QString texte(QWidget &w, const QString &nom)
    {
        for (auto *l : w.findChildren<QLabel *>(nom))
            if (l->parentWidget() && !l->parentWidget()->isHidden())
                return l->text();
        return {};
    }
    // Reads the database and not the widgets, so it tells what was really stored. An empty status
    // counts every unit of the shop; each comparison adds 0 or 1.
    int nombreUnites(const QString &statut = {})
    {
        int n = 0;
        for (const auto &u : await(db()->getUnitesByBoutique(u"b1"_s)))
            n += statut.isEmpty() || u.statut == statut;
        return n;
    }
};

TEST_F(SerieUnitsSectionTest, CountsAndDeleteButtonsFollowTheUnits)
{
    Stock::SerieUnitsSection section(*container, u"tel"_s);
    // The section fills itself asynchronously, so even the empty message has to be waited for.
    ASSERT_TRUE(waitUntil([&] { return !texte(section, u"aucunImei"_s).isEmpty(); }));
    EXPECT_EQ(texte(section, u"aucunImei"_s), u"Aucun IMEI enregistré"_s);
    // These rows are written straight to the database while the section is already open. The
    // counts can only change if the section follows the table.
    for (int i = 1; i <= 3; ++i)
        uniteLocale(u"d"_s + QString::number(i), u"35000000000000"_s + QString::number(i), u"DISPONIBLE"_s);
    for (int i = 1; i <= 2; ++i)
        uniteLocale(u"v"_s + QString::number(i), u"35900000000000"_s + QString::number(i), u"VENDU"_s);
    ASSERT_TRUE(waitUntil([&] { return texte(section, u"compteImei"_s) == u"3 en boutique • 2 vendu(s)"_s; }))
        << texte(section, u"compteImei"_s).toStdString();
    for (const QString &id : {u"v1"_s, u"v2"_s}) {
        auto *rangee = section.findChild<QWidget *>(u"unite-"_s + id);
        ASSERT_NE(rangee, nullptr);
        EXPECT_EQ(rangee->findChild<QToolButton *>(u"supprimer"_s), nullptr);
    }
    // The same lookup has to succeed on an available unit; otherwise the missing button on sold
    // ones could just be a wrong object name.
    auto *disponible = section.findChild<QWidget *>(u"unite-d1"_s);
    ASSERT_NE(disponible, nullptr);
    ASSERT_NE(disponible->findChild<QToolButton *>(u"supprimer"_s), nullptr);
}

TEST_F(SerieUnitsSectionTest, BlankIgnoredAndScanAddsAtOnce)
{
    Stock::SerieUnitsSection section(*container, u"tel"_s);
    section.entree()->setText(u"   "_s);
    await(section.ajouter());
    EXPECT_EQ(nombreUnites(), 0);

    // Stands in for the camera and answers at once, with spaces around the code.
    section.setScanner([](QWidget *, QString) -> QCoro::Task<std::optional<QString>> { co_return u" 356938035643809 "_s; });
    await(section.scanner());
    // ajouter is not called after the scan: scanner stores the unit itself and leaves the field
    // empty.
    EXPECT_EQ(nombreUnites(u"DISPONIBLE"_s), 1);
    EXPECT_TRUE(section.entree()->text().isEmpty());

    // A repeated number fails and keeps the text typed.
    section.entree()->setText(u"356938035643809"_s);
    // The typed number has no spaces, while the scanned one had some. That the two collide shows
    // that surrounding spaces do not make a different number.
    await(section.ajouter());
    EXPECT_EQ(nombreUnites(), 1);
    EXPECT_EQ(section.entree()->text(), u"356938035643809"_s);
}

} // namespace
} // namespace Kovalu::Testing
