// The current cash session of a shop and the refund total of its drawer.
#include "base_locale.h"

#include "data/local/caisse_operations.h"

#include <gtest/gtest.h>

using namespace Kovalu::Local;
using Kovalu::Testing::BaseLocale;
using Kovalu::Testing::TempDir;

namespace {

// Runs the cash-session operations on a real database file that each test opens anew. Rows go in
// through `session`, and refund totals come back through plain SQL in `total`, so a check does not
// rest on the operations it judges. The tests cover which session counts as current, how refunds
// add up and move between sessions, and when an expense stops waiting to be sent.
class CaisseTest : public testing::Test {
protected:
    CaisseTest() : base(dossier.filePath(u"kovalu.db"_qs)) {}

    void session(const QString &id, const QDateTime &ouverture, std::optional<double> remboursements = std::nullopt,
                 const QString &boutique = u"b1"_qs, const QString &statut = u"OUVERT"_qs)
    {
        auto s = LocalSessionsCompanion::insert(id, boutique, u"Awa"_qs);
        s.dateOuverture = ouverture;
        s.statut = statut;
        s.remboursementsEspeces = remboursements;
        OperationsCaisse::upsertSession(base.r(), s);
    }
    // Gives nullopt both for a NULL total and for an unknown id, so it tells nothing about whether
    // the session exists.
    std::optional<double> total(const QString &id)
    {
        std::optional<double> t;
        base.e().forEach(u"SELECT remboursements_especes AS r FROM local_sessions WHERE id = ?"_qs, {id},
                              [&](const Kovalu::Sql::Row &l) { t = l.get<std::optional<double>>("r"); });
        return t;
    }

    // Must stay declared before `base`: the folder has to exist when the database opens, and is
    // destroyed only after the connection closes.
    TempDir dossier;
    BaseLocale base;
};

TEST_F(CaisseTest, laSessionCouranteEstLaDerniereOuverteEnTempsReel)
{
    // 10:30 at +02:00 is 08:30 UTC: earlier than 09:00 UTC although its text sorts later.
    session(u"a"_qs, QDateTime(QDate(2024, 5, 2), QTime(10, 30), QTimeZone(2 * 3600)));
    session(u"b"_qs, QDateTime(QDate(2024, 5, 2), QTime(9, 0), QTimeZone::utc()));
    // This row and the next open later than b, so they would win if the shop or the status were
    // ignored.
    session(u"autreBoutique"_qs, QDateTime(QDate(2024, 5, 3), QTime(9, 0), QTimeZone::utc()), {}, u"b2"_qs);
    session(u"fermee"_qs, QDateTime(QDate(2024, 5, 4), QTime(9, 0), QTimeZone::utc()), {}, u"b1"_qs, u"FERME"_qs);
    EXPECT_EQ(OperationsCaisse::getSessionOuverte(base.r(), u"b1"_qs)->id, u"b"_qs);

    // Same instant as b: the tie must go to a0, inserted later and with the smaller id.
    session(u"a0"_qs, QDateTime(QDate(2024, 5, 2), QTime(9, 0), QTimeZone::utc()));
    EXPECT_EQ(OperationsCaisse::getSessionOuverte(base.r(), u"b1"_qs)->id, u"a0"_qs);
    EXPECT_FALSE(OperationsCaisse::getSessionOuverte(base.r(), u"b3"_qs).has_value());
}

TEST_F(CaisseTest, lesRemboursementsSAdditionnentEtSeDeplacentSansSePerdre)
{
    const QDateTime t(QDate(2024, 5, 2), QTime(9, 0), QTimeZone::utc());
    session(u"s"_qs, t);
    // Zero and negative amounts are refused, and the total stays NULL instead of becoming 0.
    EXPECT_FALSE(OperationsCaisse::noterRemboursementCaisse(base.r(), u"b1"_qs, 0).has_value());
    EXPECT_FALSE(OperationsCaisse::noterRemboursementCaisse(base.r(), u"b1"_qs, -5).has_value());
    EXPECT_EQ(total(u"s"_qs), std::nullopt);
    // Returns the id of the session charged. A NULL total counts as zero: 250.5, then 1250.5 after
    // the next call.
    EXPECT_EQ(OperationsCaisse::noterRemboursementCaisse(base.r(), u"b1"_qs, 250.5), u"s"_qs);
    OperationsCaisse::noterRemboursementCaisse(base.r(), u"b1"_qs, 1000);
    EXPECT_EQ(total(u"s"_qs), 1250.5);

    // Into a missing session nothing moves, and the source keeps its total.
    OperationsCaisse::deplacerRemboursementsCaisse(base.r(), u"s"_qs, u"absente"_qs);
    EXPECT_EQ(total(u"s"_qs), 1250.5);

    session(u"cible"_qs, t, 200.0);
    // Moving a session onto itself must change nothing; adding and then clearing would lose the
    // 1250.5.
    OperationsCaisse::deplacerRemboursementsCaisse(base.r(), u"s"_qs, u"s"_qs);
    EXPECT_EQ(total(u"s"_qs), 1250.5);
    // 200 + 1250.5 = 1450.5, and the source goes back to NULL, so the same refunds cannot be moved
    // twice.
    OperationsCaisse::deplacerRemboursementsCaisse(base.r(), u"s"_qs, u"cible"_qs);
    EXPECT_EQ(total(u"cible"_qs), 1450.5);
    EXPECT_EQ(total(u"s"_qs), std::nullopt);
}

TEST_F(CaisseTest, uneDepenseEnvoyeeNeRevientPlus)
{
    auto d = LocalDepensesCompanion::insert(u"d1"_qs, u"b1"_qs, 500, u"Transport"_qs);
    OperationsCaisse::insertDepense(base.r(), d);
    OperationsCaisse::insertDepense(base.r(), LocalDepensesCompanion::insert(u"d2"_qs, u"b2"_qs, 100, u"Eau"_qs));
    ASSERT_EQ(OperationsCaisse::getDepensesNonSync(base.r(), u"b1"_qs).size(), 1u);
    // The same id is rejected, not overwritten.
    EXPECT_THROW(OperationsCaisse::insertDepense(base.r(), d), std::exception);
    OperationsCaisse::marquerDepenseSync(base.r(), u"d1"_qs);
    EXPECT_TRUE(OperationsCaisse::getDepensesNonSync(base.r(), u"b1"_qs).empty());
}

} // namespace
