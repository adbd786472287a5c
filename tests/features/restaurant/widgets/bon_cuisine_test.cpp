// The kitchen slip card: its waiting time and lateness, the labels of courses, and the taps that
// mark lines ready in the database.
#include "support/caisse_base_fixture.h"
#include "support/reduced_motion.h"
#include "data/local/restaurant_operations.h"
#include "features/restaurant/restaurant.h"
#include "features/restaurant/commande.h"
#include "features/restaurant/commandes.h"
#include "features/restaurant/widgets/bon_cuisine.h"
#include "shared/app_button.h"

#include <QLabel>
#include <QTest>

using namespace Qt::StringLiterals;

namespace Kovalu::Testing {
namespace {

using Restaurant::BonCuisine;
using Restaurant::DonneesBon;

// Feeds whole seconds through `minutesDAttente` then `texteAttente`, so both the rounding and the
// wording are held.
TEST(BonCuisineTexte, WaitingTimeAndCourseLabels)
{
    const QDateTime debut(QDate(2026, 3, 2), QTime(12, 0), Qt::UTC);
    struct Cas {
        int secondes;
        const char *texte;
    };
    // Minutes are cut, not rounded: 19 × 60 + 59 seconds still reads 19 min. Below one minute, and
    // for a start that lies in the future (-30), the text is the same "à l'instant".
    for (const Cas c : {Cas{0, "à l'instant"}, Cas{59, "à l'instant"}, Cas{60, "1 min"}, Cas{19 * 60 + 59, "19 min"},
                        Cas{20 * 60, "20 min"}, Cas{-30, "à l'instant"}})
        EXPECT_EQ(Restaurant::texteAttente(Restaurant::minutesDAttente(debut, debut.addSecs(c.secondes))),
                  QString::fromUtf8(c.texte))
            << c.secondes;

    struct Service {
        qint64 service;
        const char *libelle;
    };
    // 0 and a number outside the list both give an empty label, which spares callers a check of
    // their own.
    for (const Service s : {Service{0, ""}, Service{1, "Entrée"}, Service{2, "Plat"}, Service{3, "Dessert"},
                            Service{4, "Tout de suite"}, Service{-1, ""}})
        EXPECT_EQ(Restaurant::libelleService(s.service), QString::fromUtf8(s.libelle)) << s.service;
}

// Holds one order in the database and one card that shows it. Taps write to the database, and the
// card is then given the stored lines again through `montrer`.
class BonCuisineTest : public CaisseBaseFixture {
protected:
    ReducedMotion motion;
    QString commandeId;
    std::unique_ptr<BonCuisine> bon;

    BonCuisineTest()
    {
        commandeId = uuids->next();
        auto c = Local::LocalCommandesTableCompanion::insert(commandeId, u"b1"_s, horloge.now());
        await(db()->ouvrirCommande(c));
    }
    // Adds a line to the fixture's order with the status under test. Course, note and options are
    // empty by default, the case where the card shows no label for them.
    QString ligne(const QString &nom, const QString &statut, qint64 service = 0, const QString &note = {},
                  const QString &options = {})
    {
        const QString id = uuids->next();
        auto c = Local::LocalLignesCommandeCompanion::insert(id, commandeId, nom, 2500, horloge.now());
        c.statut = statut;
        c.service = service;
        c.note = note;
        c.optionsJson = options;
        c.imprimee = true;
        await(db()->ajouterLigne(c));
        return id;
    }
    // Reads the order again at each call, so the card receives the statuses as they are stored at
    // that moment.
    DonneesBon donnees(QDateTime debut)
    {
        auto lue = await(db()->lire([this](Local::Requetes &r) {
            return Local::OperationsRestaurant::getCommandeAvecLignes(r, commandeId);
        }));
        Restaurant::CommandeAvecLignes commande(lue->commande, lue->lignes);
        return DonneesBon{.titre = u"Table 4"_s, .commande = commande, .lignes = commande.lignes(), .debut = debut};
    }
    // Creates the card at the first call and feeds the same one afterwards, so widgets of the card
    // found earlier, such as the "toutEstPret" button, can still be used. The current time is
    // passed in, which keeps waiting times exact.
    void montrer(QDateTime debut, QDateTime maintenant)
    {
        if (!bon) {
            bon = std::make_unique<BonCuisine>(*container);
            bon->resize(320, 380);
            bon->show();
        }
        bon->afficher(donnees(debut), maintenant);
    }
    // Searched anew at each call, so a test does not hold on to rows from before a refresh. Tests
    // index them in the order the lines were added.
    QList<QWidget *> lignes() const { return bon->findChildren<QWidget *>(u"ligneBon"_s); }
    // Status as stored, or an empty text for an unknown line, which lets `waitUntil` poll it
    // without a special case.
    QString statut(const QString &id)
    {
        auto lignes = await(db()->getLignesCommande(commandeId));
        for (const auto &l : lignes)
            if (l.id == id)
                return l.statut;
        return {};
    }
};

TEST_F(BonCuisineTest, ASlipIsLateFromTwentyMinutes)
{
    ligne(u"Poulet"_s, u"EN_CUISINE"_s);
    const QDateTime maintenant = horloge.now();
    montrer(maintenant.addSecs(-19 * 60), maintenant);
    EXPECT_FALSE(bon->enRetard());
    EXPECT_EQ(bon->findChild<QLabel *>(u"attenteBon"_s)->text(), u"19 min"_s);

    // Gives the card just a new time, no data: it counts from the start it already has, and 19
    // minutes plus 60 seconds reach the limit, which is itself late.
    bon->actualiserAttente(maintenant.addSecs(60));
    EXPECT_TRUE(bon->enRetard());
    EXPECT_EQ(bon->findChild<QLabel *>(u"attenteBon"_s)->text(), u"20 min"_s);
    // The letters of the colour code may be in either case in the style sheet.
    EXPECT_TRUE(bon->findChild<QLabel *>(u"attenteBon"_s)->styleSheet().contains(u"#c62828"_s, Qt::CaseInsensitive));
}

TEST_F(BonCuisineTest, ARowShowsItsOptionsCourseAndNote)
{
    // Both options are free and come from different groups; the row is expected to show their
    // names alone, in the stored order.
    ligne(u"Poisson"_s, u"EN_CUISINE"_s, 3, u"Sans piment"_s,
          uR"([{"groupe":"Accompagnement","nom":"Attiéké","prix":0},{"groupe":"Sauce","nom":"Claire","prix":0}])"_s);
    ligne(u"Eau"_s, u"EN_CUISINE"_s);
    montrer(horloge.now(), horloge.now());
    ASSERT_EQ(lignes().size(), 2);
    EXPECT_EQ(lignes()[0]->findChild<QLabel *>(u"nomLigne"_s)->text(), u"1 × Poisson"_s);
    EXPECT_EQ(lignes()[0]->findChild<QLabel *>(u"optionsLigne"_s)->text(), u"Attiéké, Claire"_s);
    EXPECT_EQ(lignes()[0]->findChild<QLabel *>(u"serviceLigne"_s)->text(), u"Dessert"_s);
    EXPECT_EQ(lignes()[0]->findChild<QLabel *>(u"noteLigne"_s)->text(), u"Sans piment"_s);
    // A null result means that the row has no such label at all, not that an empty one takes up
    // room.
    EXPECT_EQ(lignes()[1]->findChild<QLabel *>(u"serviceLigne"_s), nullptr) << "course 0 shows none";
    EXPECT_EQ(lignes()[1]->findChild<QLabel *>(u"optionsLigne"_s), nullptr);
    EXPECT_EQ(bon->findChild<QLabel *>(u"attenteBon"_s)->text(), u"à l'instant"_s);
}

TEST_F(BonCuisineTest, TappingMarksALineReadyAndAllIsReadyMarksTheRest)
{
    const QString poulet = ligne(u"Poulet"_s, u"EN_CUISINE"_s);
    // Ready from the start, to check the struck-through name and a tap on a line that is already
    // done.
    const QString pret = ligne(u"Frites"_s, u"PRETE"_s);
    const QString riz = ligne(u"Riz"_s, u"EN_CUISINE"_s);
    const QString alloco = ligne(u"Alloco"_s, u"EN_CUISINE"_s);
    montrer(horloge.now(), horloge.now());
    ASSERT_EQ(lignes().size(), 4);
    EXPECT_TRUE(lignes()[1]->findChild<QLabel *>(u"nomLigne"_s)->font().strikeOut());
    EXPECT_FALSE(lignes()[0]->findChild<QLabel *>(u"nomLigne"_s)->font().strikeOut());

    // The ready line is tapped first, so that by the time the second tap has shown its effect in
    // the database, an unwanted change from the first would have had its chance to appear.
    QTest::mouseClick(lignes()[1], Qt::LeftButton);
    QTest::mouseClick(lignes()[0], Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return statut(poulet) == u"PRETE"_s; }));
    // Tapping one row must leave the other lines of the order as they were.
    EXPECT_EQ(statut(riz), u"EN_CUISINE"_s);
    EXPECT_EQ(statut(pret), u"PRETE"_s);

    // The card shows what it was last given, so the stored statuses have to be passed to it again
    // before the name is checked.
    montrer(horloge.now(), horloge.now());
    EXPECT_TRUE(lignes()[0]->findChild<QLabel *>(u"nomLigne"_s)->font().strikeOut()) << "struck through once ready";
    auto *tout = bon->findChild<Shared::AppButton *>(u"toutEstPret"_s);
    ASSERT_TRUE(tout->isVisibleTo(bon.get()));
    tout->click();
    // Two lines were still in the kitchen, so this proves that the button handles more than the
    // first it finds.
    ASSERT_TRUE(waitUntil([&] { return statut(riz) == u"PRETE"_s && statut(alloco) == u"PRETE"_s; }));
    montrer(horloge.now(), horloge.now());
    // With no line left to prepare, the button goes away.
    EXPECT_FALSE(tout->isVisibleTo(bon.get()));
}

} // namespace
} // namespace Kovalu::Testing
