// The cash that leaves the drawer when a sale's money is given back, and its note in the open
// cash session when a sale is cancelled.
#include "features/registre/caisse_retours.h"

#include "core/utils/arrondi.h"
#include "data/local/caisse_operations.h"

#include "support/temp_dir.h"
#include "support/test_app.h"

#include <gtest/gtest.h>

using namespace Kovalu;
using namespace Kovalu::Registre;
using Kovalu::Testing::await;
using Kovalu::Testing::TempDir;
using namespace Qt::StringLiterals;

namespace {

// As the return service notes a return: inside its transaction, which takes the return.
std::optional<QString> noterCommeLeService(Local::AppDatabase &db, const Models::RetourHistorique &retour,
                                           const Models::VenteHistorique &vente)
{
    return await(db.transaction([retour, vente](Local::Requetes &r) -> std::optional<QString> {
        // A return already taken ends here with no session identifier, which is what the repeated
        // call in the table test expects. Taking it and noting it share the transaction, so the
        // two are kept or undone together.
        if (!Local::OperationsCaisse::prendreRetour(r, retour.id))
            return std::nullopt;
        return noterRetour(r, u"b1"_s, retour, vente);
    }));
}

} // namespace

TEST(CaisseRetours, DrawerShareOfARefund)
{
    // The amounts follow the order of the function's arguments: refund, deposit, sale total, then
    // what earlier returns gave back. especes is the cash part of a mixed payment, or of the
    // deposit when the sale is on credit.
    struct Cas {
        const char *nom;
        std::optional<QString> modeAcompte;
        QString mode;
        std::optional<double> especes;
        double rendu, acompte, total, dejaRendu, attendu;
    };
    // A mixed sale gives back cash in proportion: 4000 of 10000 was cash, so a refund of 2500
    // takes 1000, and a total of 0 gives 0 instead of a division by zero. On credit the deposit's
    // mode decides: of 3000, 1000 was cash and 2000 was not, so a refund of 4000 takes 2000 from
    // the drawer.
    const std::vector<Cas> cas = {
        {"espèces arrondies", {}, u"ESPECES"_s, {}, 1234.567, 0, 2000, 0, 1234.57},
        {"mixte", {}, u"MIXTE"_s, 4000, 2500, 0, 10000, 0, 1000},
        {"mixte sans total", {}, u"MIXTE"_s, 4000, 2500, 0, 0, 0, 0},
        {"crédit, acompte en espèces", u"ESPECES"_s, u"CREDIT"_s, {}, 2000, 3000, 10000, 0, 2000},
        {"crédit, acompte par téléphone", u"MOBILE_MONEY"_s, u"CREDIT"_s, {}, 2000, 3000, 10000, 0, 0},
        {"crédit, acompte en partie en espèces", u"MIXTE"_s, u"CREDIT"_s, 1000, 4000, 3000, 10000, 0, 2000},
        {"crédit après un retour", u"ESPECES"_s, u"CREDIT"_s, {}, 1000, 3000, 10000, 2500, 1000},
        {"téléphone", {}, u"MOBILE_MONEY"_s, {}, 5000, 0, 5000, 0, 0},
        {"rien rendu", {}, u"ESPECES"_s, {}, 0, 0, 5000, 0, 0},
    };
    for (const Cas &c : cas)
        EXPECT_DOUBLE_EQ(partTiroirRetour(c.modeAcompte, c.mode, c.especes, c.rendu, c.acompte, c.total, c.dejaRendu),
                         c.attendu)
            << c.nom;
    // The amount given back, when stated, is used as it is, so 1200 wins. Otherwise it is the
    // return's amount less the debt it cancelled, 5000 − 3000 = 2000, and the full 5000 when there
    // was no debt.
    EXPECT_DOUBLE_EQ(renduDuRetour({.montant = 5000, .montantDetteReduite = 3000}), 2000);
    EXPECT_DOUBLE_EQ(renduDuRetour({.montant = 5000, .montantDetteReduite = 3000, .montantRendu = 1200}), 1200);
    EXPECT_DOUBLE_EQ(renduDuRetour({.montant = 5000}), 5000);
}

TEST(CaisseRetours, CancellationIsNotedInTheOpenSessionOfTheSalesShop)
{
    const TempDir dossier;
    Local::AppDatabase db(dossier.filePath(u"caisse_retours_test"_s));
    // The note needs an open session in the sale's shop: s1 belongs to b1, and the last check uses
    // b2, which has none.
    auto session = Local::LocalSessionsCompanion::insert(u"s1"_s, u"b1"_s, u"Awa"_s);
    session.statut = u"OUVERT"_s;
    session.dateOuverture = QDateTime(QDate(2024, 3, 15), QTime(8, 0), Qt::UTC);
    await(db.upsertSession(session));

    Local::LocalVente vente;
    vente.idLocal = u"v1"_s;
    vente.boutiqueId = u"b1"_s;
    vente.modePaiement = u"CREDIT"_s;
    vente.montantTotal = 10000;
    vente.montantAcompte = 3000;
    vente.modeAcompte = u"ESPECES"_s;
    // The sale of 10000 had a cash deposit of 3000, so 7000 was still owed. Cancelling it wipes
    // that debt and gives back 3000, all of it from the drawer.
    const Models::RetourHistorique retour{.id = u"r1"_s, .montant = 10000, .montantDetteReduite = 7000, .montantRendu = 3000};
    EXPECT_EQ(await(noterAnnulationDansCaisse(db, vente, retour)), u"s1"_s);
    vente.modePaiement = u"MOBILE_MONEY"_s;
    EXPECT_EQ(await(noterAnnulationDansCaisse(db, vente, retour)), std::nullopt) << "nothing left the drawer";
    const auto ouverte = await(db.getSessionOuverte(u"b1"_s));
    ASSERT_TRUE(ouverte);
    // The sum is still 3000: the call that returned nothing also added nothing.
    EXPECT_EQ(ouverte->remboursementsEspeces, 3000);
    vente.boutiqueId = u"b2"_s;
    vente.modePaiement = u"ESPECES"_s;
    EXPECT_EQ(await(noterAnnulationDansCaisse(db, vente, retour)), std::nullopt) << "no session open in that shop";
}

// Every case of the drawer share, from the sale as the history shows it to the note in the open
// session: what leaves the drawer, and nothing noted when nothing does.
TEST(CaisseRetours, TheShareOfAReturnOnAHistorySaleIsNotedInTheOpenSession)
{
    struct Cas {
        const char *nom;
        QString mode;
        std::optional<QString> modeAcompte;
        std::optional<double> especes;
        double acompte, total;
        QList<double> rendusAvant; // earlier returns of the sale
        double rendu;
        double attendu;
    };
    // The row at 1.005 protects the rounding. As a double that number lies slightly under 1.005,
    // so simply rounding it times 100 would give 1.00, while the drawer must show 1.01.
    const std::vector<Cas> cas = {
        {"espèces, au centime", u"ESPECES"_s, {}, {}, 0, 2000, {}, 1234.567, 1234.57},
        {"espèces, la moitié s'éloigne de zéro", u"ESPECES"_s, {}, {}, 0, 2000, {}, 1.005, 1.01},
        {"mixte 4 000 sur 10 000", u"MIXTE"_s, {}, 4000, 0, 10000, {}, 2500, 1000},
        {"crédit, acompte de 3 000 en espèces", u"CREDIT"_s, u"ESPECES"_s, {}, 3000, 10000, {}, 2000, 2000},
        {"crédit, acompte par téléphone", u"CREDIT"_s, u"MOBILE_MONEY"_s, {}, 3000, 10000, {}, 2000, 0},
        {"crédit, acompte dont 1 000 en espèces", u"CREDIT"_s, u"MIXTE"_s, 1000, 3000, 10000, {}, 4000, 2000},
        {"crédit après 2 500 déjà rendus", u"CREDIT"_s, u"ESPECES"_s, {}, 3000, 10000, {2500}, 1000, 1000},
        {"téléphone", u"MOBILE_MONEY"_s, {}, {}, 0, 5000, {}, 5000, 0},
        {"rien rendu : la dette seule a baissé", u"ESPECES"_s, {}, {}, 0, 5000, {}, 0, 0},
    };
    // One database serves the whole table, so the session's sum grows from case to case and each
    // check also covers the earlier ones.
    const TempDir dossier;
    Local::AppDatabase db(dossier.filePath(u"caisse_retours_table_test"_s));
    auto session = Local::LocalSessionsCompanion::insert(u"s1"_s, u"b1"_s, u"Awa"_s);
    session.statut = u"OUVERT"_s;
    session.dateOuverture = QDateTime(QDate(2024, 3, 15), QTime(8, 0), Qt::UTC);
    await(db.upsertSession(session));
    double total = 0;
    int n = 0;
    for (const Cas &c : cas) {
        SCOPED_TRACE(c.nom);
        // Sale and return identifiers take a new number for each case, because a return identifier
        // can be noted just once in this database.
        Models::VenteHistorique vente{.id = u"v%1"_s.arg(++n), .boutiqueId = u"b1"_s, .montantTotal = c.total,
                                      .modePaiement = c.mode, .montantAcompte = c.acompte,
                                      .modeAcompte = c.modeAcompte, .montantEspeces = c.especes};
        for (double avant : c.rendusAvant)
            vente.retours.append({.id = u"avant-%1"_s.arg(vente.retours.size()), .montant = avant, .montantRendu = avant});
        // The return's amount is 500 more than the money given back, the 500 being cancelled debt.
        // A share computed from the amount instead of montantRendu would be wrong in the cash
        // rows.
        const Models::RetourHistorique retour{.id = u"r%1"_s.arg(n), .montant = c.rendu + 500,
                                              .montantDetteReduite = 500, .montantRendu = c.rendu};
        // The history lists the return being noted beside the earlier ones, and it must not count
        // as money already given back. With the phone deposit of 3000, counting the 2000 twice
        // would use up the deposit and no longer give 0.
        vente.retours.append(retour);
        EXPECT_DOUBLE_EQ(partTiroirDuRetour(vente, retour), c.attendu);
        const auto note = noterCommeLeService(db, retour, vente);
        EXPECT_EQ(note, c.attendu > 0 ? std::optional<QString>(u"s1"_s) : std::nullopt);
        total += c.attendu;
        // The running sum is rounded to two decimals, so small errors of adding doubles do not
        // matter. After the last case it stands at 7235.58.
        EXPECT_DOUBLE_EQ(await(db.getSessionOuverte(u"b1"_s))->remboursementsEspeces.value_or(0), Kovalu::Core::arrondir(total, 2));
        EXPECT_EQ(noterCommeLeService(db, retour, vente), std::nullopt) << "noted once";
    }
}

namespace {

// Opens session s1 in shop b1. A new database file needs this before a cancellation can be noted;
// a file opened again already holds its session.
void ouvrirSession(Local::AppDatabase &db)
{
    auto session = Local::LocalSessionsCompanion::insert(u"s1"_s, u"b1"_s, u"Awa"_s);
    session.statut = u"OUVERT"_s;
    session.dateOuverture = QDateTime(QDate(2024, 3, 15), QTime(8, 0), Qt::UTC);
    await(db.upsertSession(session));
}

// Expects an open session in b1, since the result is used without a check. A session with no
// refund yet counts as 0.
double rembourse(Local::AppDatabase &db)
{
    return await(db.getSessionOuverte(u"b1"_s))->remboursementsEspeces.value_or(0);
}

} // namespace

// The file, not the process, knows which returns it noted: it keeps them when it is opened again,
// a new file at the same place knows none, and a note that failed leaves its return free.
TEST(CaisseRetours, AReturnIsNotedOnceByTheDatabaseThatHoldsIt)
{
    Local::LocalVente vente;
    vente.idLocal = u"v1"_s;
    vente.boutiqueId = u"b1"_s;
    vente.modePaiement = u"ESPECES"_s;
    vente.montantTotal = 500;
    // Neither a cancelled debt nor an amount given back is stated, so the whole 500 counts as
    // returned and, for a cash sale, leaves the drawer.
    const Models::RetourHistorique retour{.id = u"r1"_s, .montant = 500};
    const TempDir dossier;
    const QString chemin = dossier.filePath(u"caisse"_s);
    {
        // The block closes the database before the same path is opened again, so the second one
        // can know the return only from the file.
        Local::AppDatabase db(chemin);
        ouvrirSession(db);
        EXPECT_EQ(await(noterAnnulationDansCaisse(db, vente, retour)), u"s1"_s);
    }
    {
        // No session is opened here: s1 and its 500 must come back from the file, and the return
        // must still count as noted.
        Local::AppDatabase db(chemin);
        EXPECT_EQ(await(noterAnnulationDansCaisse(db, vente, retour)), std::nullopt) << "noted before the file was closed";
        EXPECT_EQ(rembourse(db), 500);
    }
    // All files of the folder are removed, not just the one at chemin, because SQLite can keep
    // side files next to its database. The earlier blocks have closed theirs by now.
    for (const QString &fichier : dossier.dir().entryList(QDir::Files))
        ASSERT_TRUE(dossier.dir().remove(fichier));
    Local::AppDatabase db(chemin);
    ouvrirSession(db);
    EXPECT_EQ(await(noterAnnulationDansCaisse(db, vente, retour)), u"s1"_s) << "a new file noted nothing yet";

    // The trigger makes any update of the sessions table fail, so the cancellation breaks while
    // writing the sum. This tests that taking the return is undone with it.
    await(db.executer([](Local::Requetes &r) {
        r.connexion().executeScript(u"CREATE TRIGGER refus BEFORE UPDATE ON local_sessions BEGIN SELECT RAISE(ABORT, 'disque plein'); END;"_s);
    }));
    const Models::RetourHistorique autre{.id = u"r2"_s, .montant = 200};
    EXPECT_ANY_THROW(await(noterAnnulationDansCaisse(db, vente, autre)));
    await(db.executer([](Local::Requetes &r) { r.connexion().executeScript(u"DROP TRIGGER refus;"_s); }));
    EXPECT_EQ(await(noterAnnulationDansCaisse(db, vente, autre)), u"s1"_s) << "the failed note did not take the return";
    EXPECT_EQ(await(noterAnnulationDansCaisse(db, vente, autre)), std::nullopt);
    // The new file holds 500 from r1 and 200 from r2. Neither the attempt that failed nor the
    // repeated one added anything.
    EXPECT_EQ(rembourse(db), 700);
}
