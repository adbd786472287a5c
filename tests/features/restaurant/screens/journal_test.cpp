// The restaurant journal: reading the server's events, what a card and the totals show, the day
// bar, and the screen against the contract server, which answers the entries of the day asked.
#include "core/json/json_format_error.h"
#include "core/utils/dates_fr.h"
#include "features/restaurant/screens/editeurs_fixture.h"
#include "features/restaurant/screens/journal_evenements.h"
#include "features/restaurant/screens/journal_screen.h"
#include "shared/fondu.h"

#include <QJsonObject>
#include <QLabel>
#include <QToolButton>

#include <cstdlib>
#include <ctime>

using namespace Qt::StringLiterals;

namespace Kovalu::Testing {
namespace {

using Restaurant::EvenementJournal;

// Amounts carry this no-break space between thousands and before the currency. An ordinary space
// in the expected text would look the same but not compare equal.
const QString kNbsp = QString(QChar(0x00A0));

// Builds one server entry with a fixed quantity of 2 and "Awa" as author. The amount is a JSON
// value so that a test can send it as a number or as text.
QJsonObject evenement(const QString &type, const QString &heure, const QJsonValue &montant, const QString &motif = {},
                      const QJsonValue &table = {}, const QString &nom = u"Garba"_s)
{
    QJsonObject o{{"type", type}, {"heure", heure}, {"nom", nom}, {"quantite", 2}, {"montant", montant}, {"par", u"Awa"_s}};
    if (!motif.isEmpty())
        o.insert("motif", motif);
    // A default QJsonValue is null, not undefined, so an entry made without a table still carries
    // "table_id" as null. Only an explicit Undefined leaves the key out.
    if (!table.isUndefined())
        o.insert("table_id", table);
    return o;
}

TEST(JournalEvenements, ReadingAnEvent)
{
    // Quantity and amount arrive as text here and must still be read as the numbers 3 and 4500.
    const EvenementJournal lu = EvenementJournal::fromJson(
        {{"type", "ANNULE"}, {"heure", "2024-03-15T12:05:00Z"}, {"table_id", "t1"}, {"nom", "Poulet"},
         {"quantite", "3"}, {"montant", "4500"}, {"motif", "Client parti"}, {"par", "Awa"}});
    EXPECT_EQ(lu.type, u"ANNULE"_s);
    EXPECT_EQ(lu.heure, QDateTime(QDate(2024, 3, 15), QTime(12, 5), QTimeZone::utc()).toLocalTime());
    // Two QDateTime values are equal when they name the same instant, whatever their zone, so the
    // line above would pass on a UTC time too. This one makes sure the value was really converted.
    EXPECT_EQ(lu.heure.timeSpec(), Qt::LocalTime);
    EXPECT_EQ(lu.tableId, u"t1"_s);
    EXPECT_EQ(lu.quantite, 3);
    EXPECT_EQ(lu.montant, 4500);

    // The lenient side of the reading: a null name and a missing reason become empty text, a
    // missing quantity and an amount that is no number become 0, and a missing table stays unset.
    const EvenementJournal maigre = EvenementJournal::fromJson(
        {{"type", "OFFERT"}, {"heure", "2024-03-15T12:05:00Z"}, {"nom", QJsonValue::Null}, {"montant", "beaucoup"}});
    EXPECT_EQ(maigre.nom, u""_s);
    EXPECT_EQ(maigre.motif, u""_s);
    EXPECT_EQ(maigre.quantite, 0);
    EXPECT_EQ(maigre.montant, 0);
    EXPECT_FALSE(maigre.tableId);

    struct Cas {
        const char *nom;
        QJsonObject objet;
    };
    const QJsonObject base{{"type", "ANNULE"}, {"heure", "2024-03-15T12:05:00Z"}};
    // Copies the valid base and spoils a single key, so a row that throws does so because of that
    // key. Undefined stands for a missing key.
    const auto avec = [&base](const char *cle, const QJsonValue &v) {
        QJsonObject o = base;
        if (v.isUndefined())
            o.remove(QLatin1String(cle));
        else
            o.insert(QLatin1String(cle), v);
        return o;
    };
    // Unlike the numbers above, a text field of the wrong type is refused rather than replaced by
    // a default.
    const std::vector<Cas> cas{
        {"no type", avec("type", QJsonValue::Undefined)},
        {"a type that is no text", avec("type", 3)},
        {"no time", avec("heure", QJsonValue::Undefined)},
        {"a time that is no date", avec("heure", u"midi"_s)},
        {"a table that is a number", avec("table_id", 12)},
        {"a name that is a list", avec("nom", QJsonArray{u"a"_s})},
        {"a reason that is a number", avec("motif", 1)},
        {"an author that is true", avec("par", true)},
    };
    for (const Cas &c : cas)
        EXPECT_THROW(EvenementJournal::fromJson(c.objet), Json::JsonFormatError) << c.nom;
}

TEST(JournalEvenements, WhatACardShows)
{
    QHash<QString, Local::LocalTableResto> tables{{u"t1"_s, {.id = u"t1"_s, .boutiqueId = u"b1"_s, .nom = u"12"_s, .zone = {}}}};
    // Built in local time, so the expected "12:05" holds whatever zone the tests run in.
    const QDateTime midi = QDateTime(QDate(2024, 3, 15), QTime(12, 5));
    struct Cas {
        const char *nom;
        EvenementJournal e;
        QString titre;
        QString sousTitre;
        std::optional<double> montant;
    };
    // The two discounts differ in their reason: "10 %" hides the 800, "Attente" lets the 1000
    // show. Neither title has a count in front, and this does not hang on the quantity being
    // unset: the screen test below sends a discount with quantity 2 and still expects the bare
    // name.
    const std::vector<Cas> cas{
        {"a cancellation at a known table",
         {.type = u"ANNULE"_s, .heure = midi, .tableId = u"t1"_s, .nom = u"Garba"_s, .quantite = 2, .montant = 3000, .motif = u"Trop cuit"_s, .par = u"Awa"_s},
         u"2 × Garba"_s, u"12:05 · Table 12 · Awa · « Trop cuit »"_s, 3000},
        {"a table the shop no longer has, no author",
         {.type = u"OFFERT"_s, .heure = midi, .tableId = u"t9"_s, .nom = u"Bissap"_s, .quantite = 1, .montant = 500},
         u"1 × Bissap"_s, u"12:05"_s, 500},
        {"a discount in percent shows no amount",
         {.type = u"REMISE"_s, .heure = midi, .nom = u"Remise fidélité"_s, .montant = 800, .motif = u"10 %"_s, .par = u"Awa"_s},
         u"Remise fidélité"_s, u"12:05 · Awa · « 10 % »"_s, std::nullopt},
        {"a discount in francs shows it",
         {.type = u"REMISE"_s, .heure = midi, .nom = u"Geste"_s, .montant = 1000, .motif = u"Attente"_s},
         u"Geste"_s, u"12:05 · « Attente »"_s, 1000},
    };
    for (const Cas &c : cas) {
        EXPECT_EQ(c.e.titre(), c.titre) << c.nom;
        EXPECT_EQ(c.e.sousTitre(tables), c.sousTitre) << c.nom;
        EXPECT_EQ(c.e.montantAffiche(), c.montant) << c.nom;
    }
    // The cancellation is passed twice and counted twice, 3000 + 3000 = 6000. The discount's 800
    // goes into neither total.
    const auto totaux = Restaurant::totauxJournal({cas[0].e, cas[0].e, cas[1].e, cas[2].e});
    EXPECT_EQ(totaux.annule, 6000);
    EXPECT_EQ(totaux.offert, 500);

    // The day bar names the day as every journal does.
    EXPECT_EQ(Core::libelleJour(QDate(2024, 3, 15), QDate(2024, 3, 15)), u"Aujourd'hui"_s);
    EXPECT_EQ(Core::libelleJour(QDate(2024, 3, 14), QDate(2024, 3, 15)), u"Hier"_s);
    EXPECT_EQ(Core::libelleJour(QDate(2024, 3, 13), QDate(2024, 3, 15)), u"Mercredi 13 mars"_s);
}

// Opens the journal in the fixture's window and reads it back by object name, looking only at
// labels that are visible within the screen.
class JournalScreenTest : public EditeursFixture {
protected:
    Restaurant::JournalScreen *ouvrir(int largeur = 420)
    {
        auto *ecran = montrer(new Restaurant::JournalScreen(*container), largeur);
        attendre(ecran);
        return ecran;
    }
    static void attendre(Restaurant::JournalScreen *ecran)
    {
        // Both conditions matter: the page must have left loading and its transition must be over
        // before labels are read or captured. The error page satisfies this too, which the test of
        // the unreadable event relies on.
        EXPECT_TRUE(waitUntil([ecran] { return ecran->fondu()->cle() != u"chargement"_s && !ecran->fondu()->enTransition(); }));
    }
    static QString texte(QWidget *dans, const QString &nom)
    {
        auto *l = visible<QLabel>(dans, nom);
        // A missing label and an empty one both give an empty string, so tests that expect a label
        // to be absent ask visible() instead.
        return l ? l->text() : QString();
    }
    static QStringList textes(QWidget *dans, const QString &nom)
    {
        QStringList t;
        for (auto *l : visibles<QLabel>(dans, nom))
            t << l->text();
        return t;
    }
};

TEST_F(JournalScreenTest, TheDayWithItsTotalsAndTheDayBefore)
{
    table(u"t1"_s, u"12"_s, u"Salle"_s, 0);
    // The server files an entry under the day given here, apart from the time written inside it.
    // The day comes from the fixture's clock, in local time, as the screen's "today" does.
    const QDate aujourdhui = horloge.now().toLocalTime().date();
    restaurant.ajouterEntreeJournal(u"b1"_s, aujourdhui, evenement(u"ANNULE"_s, u"2024-03-15T08:10:00Z"_s, 1500, u"Client parti"_s, u"t1"_s));
    restaurant.ajouterEntreeJournal(u"b1"_s, aujourdhui, evenement(u"OFFERT"_s, u"2024-03-15T08:20:00Z"_s, u"1000"_s, {}, QJsonValue::Null, u"Bissap"_s));
    restaurant.ajouterEntreeJournal(u"b1"_s, aujourdhui, evenement(u"ANNULE"_s, u"2024-03-15T08:30:00Z"_s, 2000));
    restaurant.ajouterEntreeJournal(u"b1"_s, aujourdhui, evenement(u"REMISE"_s, u"2024-03-15T08:40:00Z"_s, 900, u"10 %"_s, {}, u"Remise"_s));
    auto *ecran = ouvrir();
    EXPECT_EQ(texte(ecran, u"jour"_s), u"Aujourd'hui"_s);
    EXPECT_FALSE(ecran->findChild<QToolButton *>(u"jourSuivant"_s)->isEnabled());
    // The two cancellations, 1500 + 2000. The offered 1000 below was sent as text and is still
    // summed.
    EXPECT_EQ(texte(ecran, u"totalAnnule"_s), u"Annulé : 3"_s + kNbsp + u"500"_s + kNbsp + u"FCFA"_s);
    EXPECT_EQ(texte(ecran, u"totalOffert"_s), u"Offert : 1"_s + kNbsp + u"000"_s + kNbsp + u"FCFA"_s);
    EXPECT_EQ(textes(ecran, u"titreEvenement"_s), (QStringList{u"2 × Garba"_s, u"2 × Bissap"_s, u"2 × Garba"_s, u"Remise"_s}));
    // The expected time goes through the machine's own zone, because the card shows local time
    // while the entry is in UTC.
    const QString heure = QDateTime(QDate(2024, 3, 15), QTime(8, 10), QTimeZone::utc()).toLocalTime().toString(u"HH:mm"_s);
    EXPECT_EQ(textes(ecran, u"sousTitreEvenement"_s).first(), heure + u" · Table 12 · Awa · « Client parti »"_s);
    // The discount in percent has no amount: three amounts for four cards.
    EXPECT_EQ(textes(ecran, u"montantEvenement"_s).size(), 3);
    capture(*fenetre, u"restaurant_journal_etroit"_s);
    fenetre->resize(1100, 820);
    capture(*fenetre, u"restaurant_journal_bureau"_s);

    // The day before has nothing: "Rien à signaler", no totals, and the next day can be reached again.
    ecran->findChild<QToolButton *>(u"jourPrecedent"_s)->click();
    // Waits for the empty message itself, since the page shown before the click already counts as
    // settled for attendre().
    ASSERT_TRUE(waitUntil([ecran] { return visible(ecran, u"journalVide"_s) != nullptr; }));
    EXPECT_EQ(texte(ecran, u"jour"_s), u"Hier"_s);
    EXPECT_FALSE(visible(ecran, u"totalAnnule"_s));
    EXPECT_TRUE(ecran->findChild<QToolButton *>(u"jourSuivant"_s)->isEnabled());

    // Opened again later, the journal starts on today.
    fenetre.reset();
    // Only the window is gone; the container that holds the chosen day lives on. Waiting for idle
    // lets pending work finish before the second screen reads that day, which must no longer be
    // yesterday.
    EXPECT_TRUE(waitUntilIdle());
    auto *encore = ouvrir();
    EXPECT_EQ(texte(encore, u"jour"_s), u"Aujourd'hui"_s);
    EXPECT_TRUE(visible(encore, u"totalAnnule"_s));
}

// The first entry is valid and the second has a number as its table, which the reading refuses.
// The list is not shown in part: the valid card must be missing as well.
TEST_F(JournalScreenTest, OneUnreadableEventFailsTheList)
{
    const QDate aujourdhui = horloge.now().toLocalTime().date();
    restaurant.ajouterEntreeJournal(u"b1"_s, aujourdhui, evenement(u"ANNULE"_s, u"2024-03-15T08:10:00Z"_s, 1500));
    restaurant.ajouterEntreeJournal(u"b1"_s, aujourdhui, evenement(u"OFFERT"_s, u"2024-03-15T08:20:00Z"_s, 500, {}, 42));
    auto *ecran = ouvrir();
    EXPECT_EQ(ecran->fondu()->cle(), u"erreur"_s);
    QStringList tous;
    // A null name matches labels whatever they are called, so this gathers the visible text of the
    // whole screen.
    for (auto *l : visibles<QLabel>(ecran, QString()))
        tous << l->text();
    EXPECT_TRUE(tous.contains(u"Le journal se lit en ligne"_s));
    EXPECT_FALSE(visible(ecran, u"titreEvenement"_s));
}

TEST_F(JournalScreenTest, ShortlyAfterMidnightTheDayIsTheNewLocalDay)
{
    // Nine hours ahead of UTC: 16:30 UTC on the 15th is 01:30 on the 16th there.
    const QByteArray ancien = qgetenv("TZ");
    // In this POSIX form the sign counts westward, so -9 means nine hours ahead of UTC. The
    // tzset() call after it makes the C library take up the new value.
    qputenv("TZ", "KVL-9");
    tzset();
    horloge.setNow(QDateTime(QDate(2024, 3, 15), QTime(16, 30), QTimeZone::utc()));
    restaurant.ajouterEntreeJournal(u"b1"_s, QDate(2024, 3, 16), evenement(u"ANNULE"_s, u"2024-03-15T16:20:00Z"_s, 700));
    auto *ecran = ouvrir();
    const bool vu = visible(ecran, u"titreEvenement"_s) != nullptr;
    // Converted to local time while the changed zone is still in force; done after the restore,
    // the same instant could fall on the 15th.
    const QString jour = container->read(Restaurant::jourJournalProvider).toLocalTime().date().toString(Qt::ISODate);
    // The zone belongs to the whole process, so it is put back before the results are checked, and
    // the window is closed first so that no screen lives across the change.
    fenetre.reset();
    // A null result means the variable was not set at all, which is not the same as set but empty,
    // so it is removed again rather than written back.
    if (ancien.isNull())
        qunsetenv("TZ");
    else
        qputenv("TZ", ancien);
    tzset();
    EXPECT_EQ(jour, u"2024-03-16"_s);
    EXPECT_TRUE(vu);
}

} // namespace
} // namespace Kovalu::Testing
