// The cash-out sheet, the opening, the closing sheet with its counter and the "Ma caisse" screen,
// driven as the seller does, against the contract server and a real database file.
#include "data/local/sessions_caisse.h"
#include "features/sessions/cloture/cloture_sheet.h"
#include "features/sessions/ecrans/en_tete_session.h"
#include "features/sessions/ecrans/sessions_screen.h"
#include "features/sessions/ouverture_session.h"
#include "features/sessions/sorties/categorie_depense.h"
#include "features/sessions/sorties/sortie_sheet.h"
#include "framework/state/await_value.h"
#include "shared/app_button.h"
#include "shared/champs.h"
#include "shared/etats.h"
#include "shared/navigation.h"
#include "support/caisse_base_fixture.h"
#include "support/captures.h"
#include "support/reduced_motion.h"

#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollArea>
#include <QTest>
#include <QToolButton>

using namespace Qt::StringLiterals;

namespace Kovalu::Testing {
namespace {

using Sessions::CategorieDepense;

// Looks a category up by its code and gives nullptr when there is no match, so a test can assert
// on the pointer itself. A null `code` is not meant for here: the table test below turns it into
// nullptr before calling.
const CategorieDepense *cat(const char *code)
{
    return CategorieDepense::depuisCode(QString::fromLatin1(code));
}

// --- Categories ------------------------------------------------------------------------------

TEST(CategorieDepense, DepuisCodeCompareLeCodeExactement)
{
    EXPECT_EQ(CategorieDepense::toutes().size(), 13u);
    ASSERT_TRUE(cat("LOYER"));
    EXPECT_EQ(cat("LOYER")->libelle, u"Loyer"_s);
    EXPECT_EQ(cat("RETRAIT_PATRON")->texte(), u"CategorieDepense.retraitPatron"_s);
    // The lookup is case-sensitive: "LOYER" is found and "loyer" is not. An absent code and an
    // empty one also give no category rather than a default one.
    EXPECT_FALSE(cat("loyer"));
    EXPECT_FALSE(CategorieDepense::depuisCode(std::nullopt));
    EXPECT_FALSE(cat(""));
}

// `motifPropose` receives the category left, the text in the field and the category chosen.
// nullopt means "leave the field alone", while a string, even an empty one, is what the field must
// now hold.
TEST(CategorieDepense, MotifProposeNeRemplaceQueCeQueLaCategorieAvaitEcrit)
{
    struct Cas {
        const char *avant;
        QString motif;
        const char *apres;
        std::optional<QString> attendu;
    };
    // The text is replaced when it is empty or equals the label of the category being left, spaces
    // around it ignored: "  Transport " gives way to "Loyer". "Taxi moto" matches no label, so the
    // result is nullopt. Leaving LOYER for no category empties the field if it holds exactly
    // "Loyer", but keeps "Loyer de mars".
    const std::vector<Cas> cas{
        {nullptr, u""_s, "TRANSPORT", u"Transport"_s},
        {"TRANSPORT", u"Transport"_s, "LOYER", u"Loyer"_s},
        {"TRANSPORT", u"  Transport "_s, "LOYER", u"Loyer"_s},
        {"TRANSPORT", u"Taxi moto"_s, "FOURNITURES", std::nullopt},
        {nullptr, u"Sachets"_s, "FOURNITURES", std::nullopt},
        {"LOYER", u"Loyer"_s, nullptr, u""_s},
        {"LOYER", u"Loyer de mars"_s, nullptr, std::nullopt},
    };
    // The null codes of the table become null categories, which stand for "nothing selected"
    // before or after the click.
    for (const auto &c : cas) {
        const auto *avant = c.avant ? cat(c.avant) : nullptr;
        const auto *apres = c.apres ? cat(c.apres) : nullptr;
        EXPECT_EQ(Sessions::motifPropose(avant, c.motif, apres), c.attendu) << c.motif.toStdString();
    }
}

// The title is the category's label, or the reason when the code is absent or unknown. The
// subtitle is the time, followed by the reason when it adds something to the title.
TEST(DepenseTile, TitreEtSousTitreSelonLaCategorieEtLeMotif)
{
    struct Cas {
        std::optional<QString> code;
        QString motif;
        QString titre;
        QString sousTitre;
        bool iconeGenerique;
    };
    // Built as 14:05 local time and then stored as UTC, so the expected "14:05" holds in whatever
    // time zone the test runs, provided the tile converts back to local time.
    const QDateTime quand = QDateTime(QDate(2026, 3, 2), QTime(14, 5)).toUTC();
    // With LOYER and "Loyer" the reason would repeat the title, so the time stands alone. "
    // Sachets " is trimmed before it joins the time. The lower-case "loyer" is no known code: its
    // title comes from the reason and its icon is the generic one.
    const std::vector<Cas> cas{
        {u"LOYER"_s, u"Loyer"_s, u"Loyer"_s, u"14:05"_s, false},
        {u"FOURNITURES"_s, u" Sachets "_s, u"Fournitures"_s, u"14:05 · Sachets"_s, false},
        {std::nullopt, u"Taxi"_s, u"Taxi"_s, u"14:05"_s, true},
        {u"loyer"_s, u"Loyer"_s, u"Loyer"_s, u"14:05"_s, true},
        {u"TRANSPORT"_s, u""_s, u"Transport"_s, u"14:05"_s, false},
    };
    for (const auto &c : cas) {
        Local::LocalDepense d{.idLocal = u"d"_s, .boutiqueId = u"b1"_s, .sessionId = u"s"_s, .montant = 2500,
                              .motif = c.motif, .categorie = c.code, .dateTransaction = quand};
        Sessions::DepenseTile tuile(d);
        EXPECT_EQ(tuile.titre(), c.titre) << c.motif.toStdString();
        EXPECT_EQ(tuile.sousTitre(), c.sousTitre) << c.motif.toStdString();
        // The generic icon is the one given for a null category, so the check compares against
        // that call instead of naming an icon.
        EXPECT_EQ(tuile.icone() == Sessions::iconeCategorie(nullptr), c.iconeGenerique) << c.motif.toStdString();
    }
}

// --- Screens ---------------------------------------------------------------------------------

class EcransCaisse : public CaisseBaseFixture {
protected:
    // The server must know the user, the token and the shop b1 before a screen sends its first
    // request. The window starts at the narrow width; tests that need the desktop one resize it.
    EcransCaisse()
    {
        serveur.ajouterUtilisateur({.id = u"u-awa"_s, .nom = u"Awa"_s, .role = u"OWNER"_s,
                                    .jeton = QString::fromLatin1(kJeton), .boutiques = {u"b1"_s}});
        fenetre.resize(420, 800);
    }
    // This body runs before the members and the base are destroyed, so dialogs still open are
    // closed while `fenetre` and the container they were given exist.
    ~EcransCaisse() override { fermerLesDialogues(); }

    Sessions::SessionNotifier &notifier() { return container->read(Sessions::sessionNotifierProvider.notifier()); }

    // Waits for the notifier to have a value, then returns it. An empty optional is therefore a
    // real "no open session" and not a state still loading.
    std::optional<Local::LocalSession> sessionEnCours()
    {
        return await(State::awaitValue(*container, Sessions::sessionNotifierProvider));
    }

    // Reads the rows from the database and not from a provider, so a test sees what was really
    // stored. The id is captured by value because the lambda is handed over to the database.
    std::vector<Local::LocalDepense> depenses(const QString &session)
    {
        return await(db()->lire([session](Local::Requetes &r) { return Local::OperationsCaisse::getDepensesSession(r, session); }));
    }

    // Sends a real mouse click to the widget's centre, for the chips, which are looked up as plain
    // QWidgets and have no `click()` there. A null widget records a failure, but the ASSERT leaves
    // this helper and not the calling test.
    static void cliquer(QWidget *w)
    {
        ASSERT_TRUE(w);
        QTest::mouseClick(w, Qt::LeftButton, {}, w->rect().center());
    }

    // The sheet's content once shown.
    template <typename W>
    W *feuille(const QString &nom)
    {
        // The outcome of the wait is dropped: if the sheet never shows, the next line returns
        // nullptr. Callers must therefore assert on the pointer before using it.
        waitUntil([&] { return visible<W>(nom) != nullptr; });
        return visible<W>(nom);
    }

    // Declared before the window, so it is in force when the window is built and is released after
    // the window is gone.
    ReducedMotion sansAnimation;
    QWidget fenetre;
};

// Follows one sheet through both validation errors, a chip selected and unselected, and a typed
// reason, then checks the toast and the row written.
TEST_F(EcransCaisse, LaSortieValideLeMontantPuisLeMotifEtEnregistre)
{
    const QString id = ouvrirSession(10000, true).id;
    fenetre.show();
    // Launched and not awaited: the test has to go on and drive the sheet while this call is still
    // running.
    Async::launch(Sessions::ouvrirSortie(*container, &fenetre));
    auto *sheet = feuille<Sessions::SortieSheet>(u"SortieSheet"_s);
    ASSERT_TRUE(sheet);

    // Both fields are empty here, yet a single message shows, the one about the amount. The
    // missing reason is reported on the second click, once 2500 has been typed.
    sheet->boutonEnregistrer()->click();
    EXPECT_EQ(sheet->erreur()->text(), u"Saisissez le montant sorti de la caisse."_s) << "amount first";
    QTest::keyClicks(sheet->champMontant(), u"2500"_s);
    sheet->boutonEnregistrer()->click();
    EXPECT_EQ(sheet->erreur()->text(), u"Dites à quoi a servi cet argent."_s);

    // Selecting the chip fills the empty reason with the category's label and shows its help text.
    // The second click on the same chip below unselects it, which takes both away again.
    cliquer(sheet->findChild<QWidget *>(u"categorie-RETRAIT_PATRON"_s));
    EXPECT_EQ(sheet->champMotif()->text(), u"Retrait du patron"_s);
    EXPECT_TRUE(sheet->choixCategorie()->aide()->isVisible());
    EXPECT_EQ(sheet->choixCategorie()->aide()->text(), u"Argent pris pour la maison"_s);
    cliquer(sheet->findChild<QWidget *>(u"categorie-RETRAIT_PATRON"_s));
    EXPECT_EQ(sheet->champMotif()->text(), QString()) << "unselected: the label it wrote goes";
    EXPECT_FALSE(sheet->choixCategorie()->aide()->isVisible());
    // "Sachets" was typed and is no category's label, so choosing FOURNITURES sets the category
    // without touching the field.
    QTest::keyClicks(sheet->champMotif(), u"Sachets"_s);
    cliquer(sheet->findChild<QWidget *>(u"categorie-FOURNITURES"_s));
    EXPECT_EQ(sheet->champMotif()->text(), u"Sachets"_s) << "a typed reason is kept";
    capture(*sheet->window(), u"sortie_argent_etroit"_s);

    sheet->boutonEnregistrer()->click();
    ASSERT_TRUE(waitUntil([&] { return !visible(u"SortieSheet"_s); }));
    // The thousands separator and the space before the currency are non-breaking spaces (U+00A0);
    // ordinary spaces would make this comparison fail.
    EXPECT_EQ(toast(), u"2\u00A0500\u00A0FCFA sortis de la caisse"_s);
    // The row is read before the server is waited for: recording a cash-out must not depend on its
    // being sent.
    const auto liste = depenses(id);
    ASSERT_EQ(liste.size(), 1u);
    EXPECT_EQ(liste[0].categorie, std::optional(u"FOURNITURES"_s));
    EXPECT_EQ(liste[0].motif, u"Sachets"_s);
    EXPECT_EQ(liste[0].montant, 2500);
    attendreLeServeur();
}

// The chips stand whole above the scroll bar, and what is typed after a chip's label is a word of
// its own; at a narrow and a desktop width.
TEST_F(EcransCaisse, LesPucesRestentEntieresEtUnMotifTapeApresUnePuceSEnSepare)
{
    ouvrirSession(10000, true);
    // Both widths share one session and one container, so each turn has to leave no sheet behind
    // for the next.
    for (const int largeur : {420, 1280}) {
        fenetre.resize(largeur, 800);
        fenetre.show();
        Async::launch(Sessions::ouvrirSortie(*container, &fenetre));
        auto *sheet = feuille<Sessions::SortieSheet>(u"SortieSheet"_s);
        ASSERT_TRUE(sheet);
        // The sizes and positions measured below mean something only once the layout has settled.
        ASSERT_TRUE(waitUntilIdle());
        auto *defilement = sheet->choixCategorie()->findChild<QScrollArea *>();
        ASSERT_TRUE(defilement);
        for (const auto &c : Sessions::CategorieDepense::toutes()) {
            auto *puce = sheet->findChild<QWidget *>(u"categorie-"_s + c.code);
            ASSERT_TRUE(puce);
            // A chip may hold several labels, so the one to measure is found by its text. If the
            // category's label were missing, the pointer would stay null and the assertion after
            // the loop would name the code.
            QLabel *libelle = nullptr;
            for (auto *l : puce->findChildren<QLabel *>())
                if (l->text() == c.libelle)
                    libelle = l;
            ASSERT_TRUE(libelle) << c.code.toStdString();
            // `horizontalAdvance` is the width the whole text needs in the label's font; a
            // narrower label would cut it.
            EXPECT_GE(libelle->width(), libelle->fontMetrics().horizontalAdvance(c.libelle)) << c.code.toStdString() << " is cut";
            // Maps the chip's bottom edge into the viewport, which excludes the scroll bar. A
            // value above the viewport's height means that the chip runs underneath the bar.
            EXPECT_LE(puce->mapTo(defilement->viewport(), QPoint(0, puce->height())).y(), defilement->viewport()->height())
                << c.code.toStdString() << " under the scroll bar";
        }
        cliquer(sheet->findChild<QWidget *>(u"categorie-TRANSPORT"_s));
        EXPECT_EQ(sheet->champMotif()->text(), u"Transport"_s);
        // Puts the cursor at the end with nothing selected, as a seller who goes on typing would.
        // With the label selected, the first key would replace it.
        sheet->champMotif()->setFocus();
        sheet->champMotif()->end(false);
        QTest::keyClicks(sheet->champMotif(), u"Taxi livraison"_s);
        // No space was typed in front of "Taxi": the sheet itself separates the new word from the
        // chip's label.
        EXPECT_EQ(sheet->champMotif()->text(), u"Transport Taxi livraison"_s);
        // The field no longer equals "Transport" exactly, so it counts as the seller's own text
        // and LOYER does not overwrite it.
        cliquer(sheet->findChild<QWidget *>(u"categorie-LOYER"_s));
        EXPECT_EQ(sheet->champMotif()->text(), u"Transport Taxi livraison"_s) << "a reason of one's own stays";
        capture(*sheet->window(), u"sortie_argent_puces_"_s + QString::number(largeur));
        // Without this wait the next turn could find the old sheet still visible and measure that
        // one at the new width.
        fermerLesDialogues();
        ASSERT_TRUE(waitUntil([&] { return !visible(u"SortieSheet"_s); }));
    }
}

// Recording fails here because no session is open. The sheet must then show the error, stop its
// loading state and keep the reason, so that the seller can try again without retyping.
TEST_F(EcransCaisse, UneSortieRefuseeGardeLaFeuilleEtCeQuiEstTape)
{
    fenetre.show();
    Async::launch(Sessions::ouvrirSortie(*container, &fenetre)); // no open session
    auto *sheet = feuille<Sessions::SortieSheet>(u"SortieSheet"_s);
    ASSERT_TRUE(sheet);
    QTest::keyClicks(sheet->champMontant(), u"500"_s);
    QTest::keyClicks(sheet->champMotif(), u"Taxi"_s);
    sheet->boutonEnregistrer()->click();
    // The fields are valid, so the error comes from the recording attempt and not from the click
    // itself; it has to be waited for.
    ASSERT_TRUE(waitUntil([&] { return !sheet->erreur()->text().isEmpty(); }));
    EXPECT_EQ(sheet->erreur()->text(), u"La sortie n'a pas pu être enregistrée. Réessayez."_s);
    EXPECT_FALSE(sheet->boutonEnregistrer()->loading());
    EXPECT_EQ(sheet->champMotif()->text(), u"Taxi"_s);
}

TEST_F(EcransCaisse, LOuvertureProposeLesFondsUsuelsEtOuvreAvecZeroSansMontant)
{
    // The window is the parent and deletes the widget. No layout places it, hence the explicit
    // size.
    auto *ouverture = new Sessions::OuvertureSession(*container, &fenetre);
    ouverture->resize(420, 800);
    fenetre.show();
    // An amount is typed first to show that a suggestion replaces the field: the result is "10000"
    // and not "75010000".
    QTest::keyClicks(ouverture->champFond(), u"750"_s);
    ouverture->suggestions().at(2)->click();
    EXPECT_EQ(ouverture->champFond()->text(), u"10000"_s);
    EXPECT_EQ(ouverture->suggestions().at(0)->text(), u"Aucun"_s);
    // The suggestion's text groups its digits with a non-breaking space, while the field filled by
    // the click above holds bare digits.
    EXPECT_EQ(ouverture->suggestions().at(3)->text(), u"20\u00A0000"_s);
    capture(fenetre, u"ouverture_caisse_etroit"_s);

    ouverture->champFond()->clear();
    ouverture->boutonOuvrir()->click();
    // There are two levels to check: the provider must have a value and have finished loading, and
    // that value must itself contain a session. "No session" is a valid value too, so `hasValue()`
    // alone would end the wait too early.
    ASSERT_TRUE(waitUntil([&] {
        const auto etat = container->read(Sessions::sessionNotifierProvider);
        return etat.hasValue() && !etat.isLoading() && etat.valueOrNull()->has_value();
    }));
    EXPECT_EQ((*container->read(Sessions::sessionNotifierProvider).valueOrNull())->montantInitial, 0);
}

TEST_F(EcransCaisse, UnRefusDOuvertureSAfficheEtLeBoutonResteUtilisable)
{
    // This session exists on the server and not in the local database, so the screen still offers
    // the opening and the refusal comes from the server.
    serveur.ajouterSession({.id = u"s-autre"_s, .boutiqueId = u"b1"_s});
    auto *ouverture = new Sessions::OuvertureSession(*container, &fenetre);
    fenetre.show();
    ouverture->boutonOuvrir()->click();
    ASSERT_TRUE(waitUntil([&] { return !toast().isEmpty(); }));
    EXPECT_EQ(toast(), u"Impossible d'ouvrir la caisse : Une session de caisse est déjà ouverte pour cette boutique."_s);
    // The toast may appear before the button leaves its loading state, so the button gets a wait
    // of its own.
    EXPECT_TRUE(waitUntil([&] { return !ouverture->boutonOuvrir()->loading(); }));
}

TEST_F(EcransCaisse, LeCompteurAdditionneLesBilletsEtRemplitLeChamp)
{
    ouvrirSession(10000, true);
    fenetre.show();
    Async::launch(Sessions::ouvrirCloture(*container, &fenetre));
    auto *sheet = feuille<Sessions::ClotureSheet>(u"ClotureSheet"_s);
    ASSERT_TRUE(sheet);
    // Typed beforehand to prove that the counter's total replaces the field's content instead of
    // being added to it.
    QTest::keyClicks(sheet->champMontant(), u"123"_s);

    sheet->boutonCompter()->click();
    auto *compteur = feuille<Sessions::CompteurBillets>(u"CompteurBillets"_s);
    ASSERT_TRUE(compteur);
    // At zero the minus button is disabled, so a count cannot go negative. The same holds further
    // down, once the single 500 has been taken back.
    EXPECT_FALSE(compteur->moins(10000)->isEnabled());
    // The count is 3 × 10000 + 250 + 2 × 25 = 30300. The 500 is added and then removed, so it
    // leaves no trace in the total.
    for (int i = 0; i < 3; ++i)
        compteur->plus(10000)->click();
    compteur->plus(250)->click();
    compteur->plus(25)->click();
    compteur->plus(25)->click();
    compteur->plus(500)->click();
    compteur->moins(500)->click();
    EXPECT_FALSE(compteur->moins(500)->isEnabled());
    // The digits are grouped here with a narrow no-break space (U+202F), unlike the U+00A0 in the
    // cash-out toast. The closing sheet's field receives the bare "30300".
    EXPECT_EQ(compteur->boutonTotal()->text(), u"Total : 30\u202F300\u00A0F"_s);
    capture(*compteur->window(), u"compter_tiroir_etroit"_s);
    compteur->boutonTotal()->click();
    ASSERT_TRUE(waitUntil([&] { return sheet->champMontant()->text() == u"30300"_s; }));

    sheet->boutonCompter()->click();
    auto *second = feuille<Sessions::CompteurBillets>(u"CompteurBillets"_s);
    ASSERT_TRUE(second);
    // This would make the total 1000. Escape drops it, and the field keeps the 30300 confirmed
    // earlier.
    second->plus(1000)->click();
    QTest::keyClick(second->window(), Qt::Key_Escape);
    ASSERT_TRUE(waitUntil([&] { return !visible(u"CompteurBillets"_s); }));
    EXPECT_EQ(sheet->champMontant()->text(), u"30300"_s) << "dismissed: the field stays";
}

// The page behind does not show around the closing report: a vivid page reads as the night veil
// in the margins, at a narrow and a desktop width.
TEST_F(EcransCaisse, LeRapportDeClotureCacheLaPageDerriere)
{
    auto *page = new QWidget(&fenetre);
    QPalette rouge = page->palette();
    rouge.setColor(QPalette::Window, Qt::red);
    page->setPalette(rouge);
    // A child widget does not paint its palette's window colour unless this is set; without it the
    // page would not be red and the test would prove nothing.
    page->setAutoFillBackground(true);
    for (const int largeur : {420, 1280}) {
        fenetre.resize(largeur, 800);
        page->setGeometry(0, 0, largeur, 800);
        fenetre.show();
        Models::SessionResumeModel resume;
        resume.montantTheorique = 10000;
        resume.ecart = -500;
        Async::launch(Sessions::afficherRapportCloture(&fenetre, resume, std::nullopt));
        auto *rapport = feuille<QWidget>(u"RapportClotureDialog"_s);
        ASSERT_TRUE(rapport);
        ASSERT_TRUE(waitUntilIdle());
        capture(*rapport->window(), u"rapport_cloture_"_s + QString::number(largeur));
        const QImage image = capture(fenetre, u"rapport_cloture_voile_"_s + QString::number(largeur)).toImage();
        // Three points about five pixels from an edge: the top left corner, the right side at
        // mid-height and the bottom centre. They lie in the margins around the report, where the
        // page could show.
        for (const QPoint p : {QPoint(4, 4), QPoint(largeur - 5, 400), QPoint(largeur / 2, 795)}) {
            const QColor c = image.pixelColor(p);
            // The page's red channel is 255, so a value under 60 means that the veil hides nearly
            // all of it. The failure message gives the width, the point and the colour found.
            EXPECT_LT(c.red(), 60) << largeur << " at " << p.x() << "," << p.y() << ": " << c.name().toStdString();
        }
        // The report is closed through its own button and waited for, so that the next width opens
        // a new one.
        rapport->findChild<QPushButton *>(u"terminer"_s)->click();
        ASSERT_TRUE(waitUntil([&] { return !visible(u"RapportClotureDialog"_s); }));
    }
}

// One way of closing the till and what the seller then sees. The test checks `dialogue` first,
// then a non-empty `toast`, and otherwise expects `erreur` in the sheet, so a case should fill
// just one of the three.
struct CasCloture {
    // Serves as the test's name and as the end of a capture's name. GoogleTest wants it unique and
    // made of ASCII letters, digits or underscores.
    const char *nom;
    QString saisie;
    bool horsLigne = false;
    std::optional<ContractServer::Panne> panne;
    bool fermeeAilleurs = false;
    // What the seller sees.
    bool dialogue = false;
    QString erreur;
    QString toast;
};

class Cloture : public EcransCaisse, public ::testing::WithParamInterface<CasCloture> {};

TEST_P(Cloture, LaFeuilleFermeOuResteSelonLeResultat)
{
    const CasCloture &cas = GetParam();
    QString id;
    // The device holds the session as open, while the server is given the same id already closed
    // with 9000 declared. That disagreement is what the 409 case needs.
    if (cas.fermeeAilleurs) {
        id = ouvrirSession(10000, false).id;
        serveur.ajouterSession({.id = id, .boutiqueId = u"b1"_s, .statut = u"FERME"_s, .montantFinalDeclare = 9000.0,
                                .dateFermeture = horloge.now()});
    } else {
        id = ouvrirSession(10000, true).id;
    }
    // The connection is cut after the session was opened, so that only the closing happens
    // offline.
    if (cas.horsLigne)
        reseau->emettre({Platform::TypeConnexion::aucune});
    // The route contains the session's id, so it can be programmed only after the opening, and it
    // must be in place before the sheet sends its request.
    if (cas.panne)
        serveur.programmer(u"POST"_s, u"/sessions/"_s + id + u"/fermer"_s, *cas.panne);
    fenetre.show();
    Async::launch(Sessions::ouvrirCloture(*container, &fenetre));
    auto *sheet = feuille<Sessions::ClotureSheet>(u"ClotureSheet"_s);
    ASSERT_TRUE(sheet);
    QTest::keyClicks(sheet->champMontant(), cas.saisie);
    sheet->boutonFermer()->click();

    if (cas.dialogue) {
        auto *rapport = feuille<QWidget>(u"RapportClotureDialog"_s);
        ASSERT_TRUE(rapport);
        EXPECT_TRUE(waitUntil([&] { return !visible(u"ClotureSheet"_s); }));
        QStringList textes;
        for (auto *l : rapport->findChildren<QLabel *>())
            textes << l->text();
        EXPECT_TRUE(textes.contains(u"Caisse fermée"_s));
        // Offline there is no summary from the server, so the gap has to come from the device:
        // 10000 at opening, no sale and 9500 counted leave 500 missing.
        if (cas.horsLigne)
            EXPECT_TRUE(textes.join(u'\n').contains(u"IL MANQUE"_s)) << textes.join(u'\n').toStdString();
        capture(*rapport->window(), u"caisse_fermee_"_s + QString::fromLatin1(cas.nom));
        rapport->findChild<QPushButton *>(u"terminer"_s)->click();
        ASSERT_TRUE(waitUntil([&] { return !visible(u"RapportClotureDialog"_s); }));
        // Closing has to end the current session as well as show the report.
        EXPECT_FALSE(sessionEnCours());
    } else if (!cas.toast.isEmpty()) {
        // Closed on another phone: the sheet goes away without a report and a toast tells the
        // seller why.
        ASSERT_TRUE(waitUntil([&] { return !visible(u"ClotureSheet"_s); }));
        EXPECT_EQ(toast(), cas.toast);
    } else {
        // Reached by the empty amount and by the 403. In both, the sheet stays open with its
        // message and its button can be used again.
        ASSERT_TRUE(waitUntil([&] { return !sheet->erreur()->text().isEmpty(); }));
        EXPECT_EQ(sheet->erreur()->text(), cas.erreur);
        EXPECT_TRUE(sheet->isVisible()) << "the sheet stays";
        EXPECT_FALSE(sheet->boutonFermer()->loading());
    }
}

// "zero" shows that 0 is a valid count while an empty field is not. The 409 does not show the
// server's own text but leads to the toast, whereas the 403's message is shown as received.
// Designated initialisers must keep the order of the struct's fields.
INSTANTIATE_TEST_SUITE_P(
    Sessions, Cloture,
    ::testing::Values(
        CasCloture{.nom = "vide", .saisie = u""_s, .erreur = u"Saisissez le montant compté dans la caisse."_s},
        CasCloture{.nom = "zero", .saisie = u"0"_s, .dialogue = true},
        CasCloture{.nom = "horsLigne", .saisie = u"9500"_s, .horsLigne = true, .dialogue = true},
        CasCloture{.nom = "fermeeAilleurs",
                   .saisie = u"9500"_s,
                   .panne = ContractServer::Panne::refus(409, u"Déjà fermée."_s),
                   .fermeeAilleurs = true,
                   .toast = u"Cette caisse a déjà été fermée sur un autre téléphone. Elle est maintenant fermée ici aussi."_s},
        CasCloture{.nom = "refusee",
                   .saisie = u"9500"_s,
                   .panne = ContractServer::Panne::refus(403, u"Accès refusé à cette boutique."_s),
                   .erreur = u"Accès refusé à cette boutique."_s}),
    [](const auto &info) { return std::string(info.param.nom); });

TEST_F(EcransCaisse, PendantLaFermetureLaFeuilleNeSeFermePas)
{
    const QString id = ouvrirSession(10000, true).id;
    // The server keeps its answer back, which freezes the closing midway for as long as the test
    // needs.
    serveur.programmer(u"POST"_s, u"/sessions/"_s + id + u"/fermer"_s, ContractServer::Panne::reponseRetenue());
    fenetre.show();
    Async::launch(Sessions::ouvrirCloture(*container, &fenetre));
    auto *sheet = feuille<Sessions::ClotureSheet>(u"ClotureSheet"_s);
    ASSERT_TRUE(sheet);
    QTest::keyClicks(sheet->champMontant(), u"10000"_s);
    sheet->boutonFermer()->click();
    // One held answer proves that the request has reached the server; checking `occupe()` before
    // that could look at the sheet too early.
    ASSERT_TRUE(waitUntil([&] { return serveur.retenues() == 1; }));
    EXPECT_TRUE(sheet->occupe());

    QTest::keyClick(sheet->window(), Qt::Key_Escape);
    // Leaves time for a dismissal to take effect, so that the sheet still being visible afterwards
    // means something.
    waitUntilIdle();
    EXPECT_TRUE(visible(u"ClotureSheet"_s)) << "back does not dismiss it while closing";

    // Once the answer is released the same closing carries on to its report; the Escape has
    // cancelled nothing.
    serveur.liberer();
    EXPECT_TRUE(waitUntil([&] { return visible(u"RapportClotureDialog"_s) != nullptr; }));
}

// --- "Ma caisse" -----------------------------------------------------------------------------

TEST(ChiffresEnTete, LeResumeDuServeurPlusLesVentesNonEnvoyees)
{
    // Builds a sale and attaches a return to it only when the amount is above zero, so the other
    // sales keep an empty list.
    const auto vente = [](QString mode, double total, QString statut, double retour = 0) {
        Models::VenteHistorique v{.montantTotal = total, .modePaiement = std::move(mode), .statut = std::move(statut)};
        if (retour > 0)
            v.retours.append(Models::RetourHistorique{.montant = retour});
        return v;
    };
    // One cash sale still waiting to be sent, then a credit sale with 1500 returned and a mobile
    // one, both active. The 3000 and the 5000 make up the 8000 of other sales in the server's
    // summary.
    const QList<Models::VenteHistorique> ventes{vente(u"ESPECES"_s, 1000, u"EN_ATTENTE"_s),
                                                vente(u"CREDIT"_s, 3000, u"ACTIVE"_s, 1500),
                                                vente(u"MOBILE_MONEY"_s, 5000, u"ACTIVE"_s)};
    const Models::SessionResumeModel resume{.totalVentesEspeces = 20000, .totalVentesAutres = 8000};

    // Cash is the server's 20000 plus the unsent 1000. Adding the two active sales again would
    // count them twice, so the amount sold is 20000 + 8000 + 1000 = 29000, and the local return is
    // not deducted.
    const auto avecServeur = Sessions::ChiffresEnTete::calculer(ventes, resume);
    EXPECT_EQ(avecServeur.especes, 21000);
    EXPECT_EQ(avecServeur.mobile, 5000);
    EXPECT_EQ(avecServeur.credit, 3000);
    EXPECT_EQ(avecServeur.retours, 0) << "the server's returns";
    EXPECT_EQ(avecServeur.vendu(), 29000);

    // Without a summary the list is the sole source, and its returns are deducted: 1000 + 5000 +
    // 3000 − 1500 = 7500.
    const auto seul = Sessions::ChiffresEnTete::calculer(ventes, std::nullopt);
    EXPECT_EQ(seul.especes, 1000);
    EXPECT_EQ(seul.mobile, 5000);
    EXPECT_EQ(seul.credit, 3000);
    EXPECT_EQ(seul.retours, 1500);
    EXPECT_EQ(seul.vendu(), 7500);
}

class MaCaisse : public EcransCaisse {
protected:
    // The window has no layout, so the screen is given its size by hand; a test that resizes the
    // window later has to deal with the screen's size itself. The window owns the screen.
    Sessions::SessionsScreen *montrer(int largeur)
    {
        fenetre.resize(largeur, 800);
        auto *ecran = new Sessions::SessionsScreen(*container, &fenetre);
        ecran->setGeometry(0, 0, largeur, 800);
        fenetre.show();
        return ecran;
    }
    // A missing label and an empty one both give an empty string. Tests that care about the
    // difference look for the widget itself.
    QString texte(QWidget *ecran, const QString &nom)
    {
        auto *l = ecran->findChild<QLabel *>(nom);
        return l ? l->text() : QString();
    }
};

TEST_F(MaCaisse, SansSessionLOuvertureEtAvecUneSessionSesChiffres)
{
    auto *ecran = montrer(420);
    ASSERT_TRUE(waitUntil([&] { return ecran->findChild<Sessions::OuvertureSession *>() != nullptr; }));
    auto *ouverture = ecran->findChild<Sessions::OuvertureSession *>();
    QTest::keyClicks(ouverture->champFond(), u"5000"_s);
    ouverture->boutonOuvrir()->click();
    ASSERT_TRUE(waitUntil([&] { return ecran->findChild<QLabel *>(u"dansLeTiroir"_s) != nullptr; }));
    // The header can appear before the sales are loaded, so their number is waited for separately.
    EXPECT_TRUE(waitUntil([&] { return texte(ecran, u"nombreVentes"_s) == u"0"_s; }));
    EXPECT_TRUE(ecran->findChild<QWidget *>(u"AucuneVente"_s));
    EXPECT_EQ(texte(ecran, u"monnaieDuMatin"_s), u"5\u00A0000\u00A0FCFA"_s);
    EXPECT_TRUE(texte(ecran, u"ouverteDepuis"_s).startsWith(u"Awa · depuis "_s));
    // A session opened the same day shows the time without a date; "depuis le" introduces the day
    // for an older one.
    EXPECT_FALSE(texte(ecran, u"ouverteDepuis"_s).contains(u"depuis le"_s));
    EXPECT_FALSE(ecran->findChild<QLabel *>(u"retours"_s));
    capture(fenetre, u"ma_caisse_etroit"_s);
}

TEST_F(MaCaisse, UneSessionDHierDitLeJourEtLesVentesEnPanneGardentLEnTete)
{
    // The clock stands on the morning after the opening at 21:05, which is what makes the header
    // name the day. It is set before the screen reads it.
    horloge.setNow(QDateTime(QDate(2026, 3, 3), QTime(9, 0)));
    auto c = Local::LocalSessionsCompanion::insert(u"s-hier"_s, u"b1"_s, u"Awa"_s);
    c.dateOuverture = QDateTime(QDate(2026, 3, 2), QTime(21, 5));
    c.montantInitial = 2000;
    c.synced = false;
    await(db()->upsertSession(c));
    // Programmed before the screen exists, so that its first request for the sales is the one
    // refused.
    serveur.programmer(u"GET"_s, u"/ventes/"_s, ContractServer::Panne::refus(500));

    auto *ecran = montrer(1280);
    ASSERT_TRUE(waitUntil([&] { return ecran->findChild<QLabel *>(u"ouverteDepuis"_s) != nullptr; }));
    EXPECT_EQ(texte(ecran, u"ouverteDepuis"_s), u"Awa · depuis le 2 mars, 21:05"_s);
    ASSERT_TRUE(waitUntil([&] { return ecran->findChild<Shared::EtatErreur *>() != nullptr; }));
    EXPECT_TRUE(ecran->findChild<QLabel *>(u"vendu"_s)) << "the header stays";
    // With the sales unavailable their number is left blank: a 0 would claim that nothing was
    // sold.
    EXPECT_EQ(texte(ecran, u"nombreVentes"_s), QString());
    capture(fenetre, u"ma_caisse_bureau_ventes_indisponibles"_s);
}

// A cash-out leaves the drawer at once on the page, whether the server took it or not yet (its
// summary then still has the drawer as it was), and is listed under the sales.
class SortieDeMaCaisse : public MaCaisse, public ::testing::WithParamInterface<bool> {};

TEST_P(SortieDeMaCaisse, QuitteLeTiroirEtSAfficheMemeAvantLeServeur)
{
    const bool serveurLaPrend = GetParam();
    const Local::LocalSession session = ouvrirSession(10000, true);
    auto *ecran = montrer(1280);
    // The drawer must show the opening amount first; otherwise the later 8 500 would not prove
    // that it changed.
    ASSERT_TRUE(waitUntil([&] { return texte(ecran, u"dansLeTiroir"_s) == u"10\u00A0000\u00A0FCFA"_s; }));
    // Tells whether the section is hidden relative to the screen, whatever the state of the window
    // around it.
    EXPECT_FALSE(ecran->findChild<QWidget *>(u"SortiesSession"_s)->isVisibleTo(ecran));
    // Programmed after the session was opened, so that the refusal is met by the push of the
    // cash-out.
    if (!serveurLaPrend)
        serveur.programmer(u"POST"_s, u"/sync/push"_s, ContractServer::Panne::refus(500));

    // Goes through the notifier, without the sheet, since the page's reaction is what matters
    // here: 10000 − 1500 leaves 8500 in the drawer.
    ASSERT_TRUE(await(notifier().enregistrerSortie(u"Taxi livraison"_s, u"TRANSPORT"_s, 1500)));
    EXPECT_TRUE(waitUntil([&] { return texte(ecran, u"dansLeTiroir"_s) == u"8\u00A0500\u00A0FCFA"_s; }))
        << texte(ecran, u"dansLeTiroir"_s).toStdString();
    attendreLeServeur();
    // The row's `synced` flag confirms which of the two situations the test is really in.
    if (serveurLaPrend)
        EXPECT_TRUE(waitUntil([&] { return depenses(session.id).at(0).synced; }));
    else
        EXPECT_FALSE(depenses(session.id).at(0).synced);
    // Checked again because the server's summary may now include the cash-out. Deducting it twice
    // would show 7 000, and losing it would bring back 10 000.
    EXPECT_TRUE(waitUntil([&] { return texte(ecran, u"dansLeTiroir"_s) == u"8\u00A0500\u00A0FCFA"_s; }))
        << "after the push's answer too: " << texte(ecran, u"dansLeTiroir"_s).toStdString();
    EXPECT_TRUE(waitUntilIdle());
    EXPECT_EQ(ecran->findChildren<Sessions::DepenseTile *>().size(), 1);
    EXPECT_EQ(texte(ecran, u"nombreSorties"_s), u"1"_s);
    EXPECT_TRUE(ecran->findChild<QWidget *>(u"SortiesSession"_s)->isVisibleTo(ecran));
    capture(fenetre, serveurLaPrend ? u"ma_caisse_apres_sortie"_s : u"ma_caisse_apres_sortie_non_envoyee"_s);
}

// `Bool()` yields false and true; the names make a failing run readable.
INSTANTIATE_TEST_SUITE_P(Envoi, SortieDeMaCaisse, ::testing::Bool(),
                         [](const auto &info) { return info.param ? "PriseParLeServeur" : "PasEncoreEnvoyee"; });

// The shell's menu hook, counted: a container like the fixture's with the hook filled.
class MenuMaCaisse : public MaCaisse {
protected:
    // Replaces the container with one that has the extra override, before a screen has been given
    // the old one. The authentication state is then waited for again, since the new container
    // loads it afresh.
    MenuMaCaisse()
    {
        auto liste = overrides();
        liste.push_back(Shared::navigationProvider.overrideWithValue(
            Shared::Navigation{.ouvrirMenu = [this](QWidget *) { ++menusOuverts; }}));
        container = std::make_unique<State::ProviderContainer>(std::move(liste));
        waitUntil([this] { return !container->read(Auth::authStateProvider).isLoading(); });
    }
    int menusOuverts = 0;
};

TEST_F(MenuMaCaisse, LeBoutonMenuSeulementEnFenetreEtroiteEtIlOuvreLeMenuDeLaCoque)
{
    auto *ecran = montrer(420);
    auto *menu = ecran->findChild<QToolButton *>(u"menu"_s);
    ASSERT_TRUE(menu);
    EXPECT_TRUE(menu->isVisible());
    EXPECT_EQ(menu->toolTip(), u"Menu"_s);
    QTest::mouseClick(menu, Qt::LeftButton);
    EXPECT_EQ(menusOuverts, 1);
    // The button works before the session is known; this wait is there so that the capture shows
    // the finished screen.
    ASSERT_TRUE(waitUntil([&] { return ecran->findChild<Sessions::OuvertureSession *>() != nullptr; }));
    capture(fenetre, u"ma_caisse_menu_etroit"_s);

    // The screen does not follow the window by itself, so both are resized.
    fenetre.resize(1280, 800);
    ecran->setGeometry(0, 0, 1280, 800);
    EXPECT_TRUE(waitUntil([&] { return !menu->isVisible(); })) << "the side pane holds the menu on the desktop";
    capture(fenetre, u"ma_caisse_menu_bureau"_s);
    // Only the window is narrowed this time and the screen's geometry is not set again: the button
    // has to come back on the window's width.
    fenetre.resize(420, 800);
    EXPECT_TRUE(waitUntil([&] { return menu->isVisible(); }));
}

} // namespace
} // namespace Kovalu::Testing
