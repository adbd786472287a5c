// The import screen over a real database and the contract server, the file picked through the
// scripted dialog: from the file to the check, the column choices and their re-analysis, the
// import and its result, the messages of each failure, and a retry after an import that failed
// half-way, which must not write the same products twice.
#include "features/importation/import_screen.h"

#include "core/dialogues_fichiers.h"
#include "features/importation/elements_import.h"
#include "features/importation/importation.h"
#include "features/settings/reglages/settings_screen.h"
#include "framework/ui/page_leave.h"
#include "shared/app_button.h"
#include "shared/app_snackbar.h"
#include "shared/champs.h"
#include "shared/dialogue.h"
#include "shared/theme/motion.h"
#include "support/caisse_base_fixture.h"
#include "support/captures.h"
#include "support/fake_file_dialogs.h"
#include "support/reduced_motion.h"
#include "support/suivi.h"

#include "classeurs.h"

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>

using namespace Qt::StringLiterals;

namespace Kovalu::Testing {
namespace {

using Importation::ImportScreen;
using Importation::TypeImport;

// Holds what the tests share: a container with scripted file dialogs, a temporary folder for the
// files, and the screen under test. Tests go through ouvrir, then choisir, then act on widgets
// found by name. The helpers search under `ecran`, so it must be set before they are called.
class ImportScreenTest : public CaisseBaseFixture {
protected:
    // The call to overrides() resolves to this class's version, and `dialogues` already exists,
    // since members are initialised before the constructor's body.
    ImportScreenTest()
    {
        container = std::make_unique<State::ProviderContainer>(overrides());
        // The screen is opened once the session has been read, so that no test starts in the
        // loading state.
        waitUntil([this] { return !container->read(Auth::authStateProvider).isLoading(); });
    }
    // The screen goes first, while the container it refers to is still there; dialogs left open by
    // a failed test are closed next.
    ~ImportScreenTest() override
    {
        hote.reset();
        fermerLesDialogues();
    }

    // Adds to the base fixture's list instead of replacing it, so its own overrides stay in force.
    std::vector<State::Override> overrides() override
    {
        auto liste = CaisseBaseFixture::overrides();
        liste.push_back(Core::fileDialogsProvider.overrideWithValue(std::shared_ptr<Platform::FileDialogs>(dialogues)));
        return liste;
    }

    // A second call replaces the former screen: the new one is built, then the old one is deleted.
    // `hote` owns it and `ecran` merely points to it.
    ImportScreen &ouvrir(int largeur = 420, TypeImport type = TypeImport::produits)
    {
        hote = std::make_unique<ImportScreen>(*container, type);
        ecran = static_cast<ImportScreen *>(hote.get());
        ecran->resize(largeur, 900);
        ecran->show();
        return *ecran;
    }

    // The file is closed, and so flushed, when `f` goes out of scope; the path returned can be
    // read at once. The name matters, since the badge is taken from its extension.
    QString fichier(const QString &nom, const QByteArray &octets)
    {
        const QString chemin = dossier.filePath(nom);
        QFile f(chemin);
        f.open(QIODevice::WriteOnly);
        f.write(octets);
        return chemin;
    }

    // Picks `chemin` on the choice step and waits for the reading to end.
    void choisir(const QString &chemin)
    {
        // The scripted dialog answers with this path, so it is set before the click that opens the
        // dialog.
        dialogues->ouverture = chemin;
        auto *zone = ecran->findChild<Importation::ZoneFichier *>(u"zoneFichier"_s);
        ASSERT_TRUE(zone);
        QTest::mouseClick(zone, Qt::LeftButton);
        // Two ways out: the step has changed, or the zone is no longer busy and a message is
        // shown. Without the second, a file that fails to be read would wait for nothing. The zone
        // is looked up again at each turn, as the step may have been rebuilt. A failed ASSERT
        // leaves this helper but not the test, hence the checks of etape() after the calls.
        ASSERT_TRUE(waitUntil([this] {
            auto *z = ecran->findChild<Importation::ZoneFichier *>(u"zoneFichier"_s);
            return ecran->etape() != ImportScreen::Etape::choix || (z && !z->occupe() && ecran->message());
        }));
        waitUntilIdle();
    }

    // First widget of that name not hidden within the screen. A page just left remains a child
    // until its deletion, so a plain findChild could return the old one. isVisibleTo ignores
    // whether the screen itself is shown.
    template <typename W = QWidget>
    W *trouver(const QString &nom)
    {
        for (W *w : ecran->findChildren<W *>(nom))
            if (w->isVisibleTo(ecran.data()))
                return w;
        return nullptr;
    }
    // Empty when the label is absent, so a comparison fails with a readable value instead of a
    // crash.
    QString texteDe(const QString &nom)
    {
        auto *l = trouver<QLabel>(nom);
        return l ? l->text() : QString();
    }
    // Texts of the labels under the named widget, at any depth; an absent widget gives an empty
    // list.
    QStringList textesDans(const QString &nom)
    {
        QStringList t;
        if (QWidget *w = trouver(nom))
            for (QLabel *l : w->findChildren<QLabel *>())
                t << l->text();
        return t;
    }
    Shared::AppButton *bouton(const QString &nom) { return trouver<Shared::AppButton>(nom); }
    void cliquer(const QString &nom)
    {
        auto *b = bouton(nom);
        ASSERT_TRUE(b) << nom.toStdString();
        b->click();
    }
    // Waits for the check step to be rebuilt after a choice of column.
    void colonne(const QString &cle, int index)
    {
        // Taken before the choice, to tell the rebuilt page from this one. If the old page is
        // deleted during the wait the pointer becomes null, and the new one still differs from it.
        QPointer<QWidget> ancien = trouver(u"detail"_s);
        ecran->choisirColonnePour(cle, index);
        // The page left is hidden at once and deleted later: wait for the new one.
        ASSERT_TRUE(waitUntil([&] {
            QWidget *detail = trouver(u"detail"_s);
            return detail && detail != ancien.data();
        })) << cle.toStdString() << " " << index;
        waitUntilIdle();
    }
    // Counts the rows written to the local database, independently of what the screen announces.
    int produitsLocaux() { return int(await(db()->getProduitsByBoutique(u"b1"_s)).size()); }

    ReducedMotion _motion;
    QTemporaryDir dossier;
    std::shared_ptr<FakeFileDialogs> dialogues = std::make_shared<FakeFileDialogs>();
    std::unique_ptr<QWidget> hote; // the screen, or what holds it
    // Does not own the screen, and becomes null when something else deletes it, as the side pane
    // does.
    QPointer<ImportScreen> ecran;
};

// A header and `lignes` products numbered from zero on four digits: csv(2) holds "Produit 0000"
// and "Produit 0001". A longer file therefore begins with the products of a shorter one, which the
// tests on repeated imports use.
QByteArray csv(int lignes)
{
    QByteArray octets = "Nom;Prix de vente;Prix d’achat;Rayon\n";
    for (int i = 0; i < lignes; ++i)
        octets += u"Produit %1;500;350;Boissons\n"_s.arg(i, 4, 10, QChar(u'0')).toUtf8();
    return octets;
}

// The two widths share one database and run in this order: at 420 the file is imported and picked
// again, at 1280 a file with the same content finds its products already there.
TEST_F(ImportScreenTest, AFileIsCheckedImportedAndTheSameFileAgainIsAllSetAside)
{
    for (const int largeur : {420, 1280}) {
        const QString suffixe = largeur < 900 ? u"_etroit"_s : u"_bureau"_s;
        ouvrir(largeur);
        capture(*ecran, u"import_choix"_s + suffixe);
        const QString chemin = fichier(u"catalogue%1.csv"_s.arg(largeur), csv(2));
        choisir(chemin);
        ASSERT_EQ(ecran->etape(), ImportScreen::Etape::apercu);
        EXPECT_EQ(texteDe(u"badge"_s), u"CSV"_s);
        EXPECT_EQ(texteDe(u"comptes"_s), u"2 lignes · 4 colonnes reconnues"_s);
        ASSERT_TRUE(bouton(u"importer"_s));
        capture(*ecran, u"import_apercu"_s + suffixe);
        // The import runs in the first turn alone; in the second there is nothing left to write.
        if (largeur == 420) {
            EXPECT_EQ(bouton(u"importer"_s)->text(), u"Importer 2 produits"_s);
            cliquer(u"importer"_s);
            // The step changes within the click itself, so it is checked without waiting, before
            // the import has had time to end.
            EXPECT_EQ(ecran->etape(), ImportScreen::Etape::enCours);
            EXPECT_FALSE(ecran->peutQuitter());
            ASSERT_TRUE(waitUntil([this] { return ecran->etape() == ImportScreen::Etape::fini; }));
            capture(*ecran, u"import_fini"_s + suffixe);
            const QStringList recap = textesDans(u"recapitulatif"_s);
            EXPECT_TRUE(recap.contains(u"Produits importés"_s) && recap.contains(u"2"_s)) << recap.join(u'|').toStdString();
            EXPECT_TRUE(recap.contains(u"Rayons créés"_s));
            EXPECT_FALSE(trouver(u"bandeauRayons"_s));
            EXPECT_EQ(produitsLocaux(), 2);
            // Returns to the choice step on the same screen, so the second reading also proves
            // that nothing of the first import lingers.
            cliquer(u"autreFichier"_s);
            EXPECT_EQ(ecran->etape(), ImportScreen::Etape::choix);
            choisir(chemin);
        }
        ASSERT_EQ(ecran->etape(), ImportScreen::Etape::apercu);
        // Once imported, every row of the same file is set aside as existing.
        EXPECT_EQ(bouton(u"importer"_s)->text(), u"Rien à importer"_s);
        EXPECT_FALSE(bouton(u"importer"_s)->isEnabled());
        // Still 2, not 4: picking the file again has written nothing.
        EXPECT_EQ(produitsLocaux(), 2);
    }
}

TEST_F(ImportScreenTest, WithoutANameColumnTheUserChoosesItAndEachChoiceReanalyses)
{
    ouvrir();
    // Headers that match no known field, in cells without references: a column is known by its
    // order alone.
    choisir(fichier(u"sans nom.xlsx"_s,
                    Importation::Essais::Classeur().feuille(Importation::Essais::lignesEnLigne({{u"Truc"_s, u"Machin"_s, u"Bidule"_s},
                                                                                                {u"Coca"_s, u"500"_s, u"350"_s}}))
                        .octets()));
    ASSERT_EQ(ecran->etape(), ImportScreen::Etape::apercu);
    EXPECT_EQ(texteDe(u"badge"_s), u"XLSX"_s);
    EXPECT_TRUE(trouver(u"bandeauNom"_s));
    EXPECT_TRUE(textesDans(u"correspondance_nom"_s).contains(u"À choisir"_s));
    EXPECT_EQ(bouton(u"importer"_s)->text(), u"Rien à importer"_s);
    // With no name column no row can become a product, so the button stays disabled even though
    // the file was read.
    EXPECT_FALSE(bouton(u"importer"_s)->isEnabled());
    capture(*ecran, u"import_sans_nom_etroit"_s);

    // The name column chosen: row 1 is the header.
    colonne(u"nom"_s, 0);
    EXPECT_FALSE(trouver(u"bandeauNom"_s));
    EXPECT_EQ(bouton(u"importer"_s)->text(), u"Importer 1 produit"_s);
    // The header row is not counted: two rows in the sheet give one line.
    EXPECT_EQ(texteDe(u"comptes"_s), u"1 ligne · 1 colonne reconnue"_s);
    // Purchase price takes "Bidule" (index 2) and selling price "Machin" (index 1); the next step
    // makes them compete for index 2.
    colonne(u"prixAchat"_s, 2);
    colonne(u"prixVente"_s, 1);
    EXPECT_TRUE(textesDans(u"correspondance_prixAchat"_s).contains(u"Bidule"_s));
    // A column serves one field only: the former owner is left without one.
    colonne(u"prixVente"_s, 2);
    EXPECT_TRUE(textesDans(u"correspondance_prixVente"_s).contains(u"Bidule"_s));
    EXPECT_TRUE(textesDans(u"correspondance_prixAchat"_s).contains(u"Non trouvée"_s));
    // "Ne pas importer" for the name: nothing can be imported.
    colonne(u"nom"_s, -1);
    EXPECT_TRUE(trouver(u"bandeauNom"_s));
    EXPECT_FALSE(bouton(u"importer"_s)->isEnabled());
}

// One failed reading: the file to write, whether the dialog itself fails, and the message
// expected.
struct CasEchec {
    const char *nom;
    QString fichier;
    QByteArray octets;
    bool echecDialogue;
    QString message;
};

// Joins the fixture and the parameter, so that TEST_P can use the helpers above along with
// GetParam().
class EchecsLecture : public ImportScreenTest, public ::testing::WithParamInterface<CasEchec> {};

TEST_P(EchecsLecture, TheChoiceStepShowsWhyAndKeepsNothing)
{
    const CasEchec &c = GetParam();
    ouvrir();
    // Set before the click, as the failure has to happen while the dialog opens. The file is
    // written in this case too, so the dialog is the sole cause.
    dialogues->echec = c.echecDialogue;
    choisir(fichier(c.fichier, c.octets));
    EXPECT_EQ(ecran->etape(), ImportScreen::Etape::choix);
    // The message is checked twice, in the screen's state and in the banner, since one could
    // change without the other.
    EXPECT_EQ(ecran->message(), c.message);
    auto *bandeau = trouver<Importation::BandeauImport>(u"bandeauErreur"_s);
    ASSERT_TRUE(bandeau);
    EXPECT_EQ(bandeau->texte(), c.message);
    EXPECT_EQ(produitsLocaux(), 0);
}

// Three causes: blank lines alone, a dialog that fails over a valid file, and a workbook that
// begins as a zip does but continues with filler. The tests are called cas0 to cas2, because
// GoogleTest accepts no spaces or accents in a name.
INSTANTIATE_TEST_SUITE_P(
    Import, EchecsLecture,
    ::testing::Values(CasEchec{"vide", u"vide.csv"_s, "\n \n", false, u"Ce fichier est vide."_s},
                      CasEchec{"dialogue", u"x.csv"_s, "Nom\nCoca\n", true,
                               u"Le fichier n’a pas pu être ouvert. Réessayez ; si l’explorateur ne s’ouvre toujours pas, essayez avec Chrome ou Edge."_s},
                      CasEchec{"classeur abîmé", u"abime.xlsx"_s, QByteArray("PK\x03\x04", 4) + QByteArray(40, 'x'), false,
                               QString::fromUtf16(Importation::kMessageXlsxIllisible)}),
    [](const ::testing::TestParamInfo<CasEchec> &info) { return "cas" + std::to_string(info.index); });

// The file's products run from 0000 to 0999 and are written 400 at a time. The trigger stops at
// 0500, inside the second batch, 0400 to 0799: the first batch stays, the second leaves nothing,
// not even the hundred rows before the refusal.
TEST_F(ImportScreenTest, AnImportThatFailsHalfWayIsRetriedWithoutWritingTheSameProductsTwice)
{
    ouvrir();
    choisir(fichier(u"grand.csv"_s, csv(1000)));
    ASSERT_EQ(ecran->etape(), ImportScreen::Etape::apercu);
    EXPECT_EQ(bouton(u"importer"_s)->text(), u"Importer 1000 produits"_s);
    // The second batch of 400 is refused by the file itself.
    await(db()->executer([](Local::Requetes &r) {
        r.connexion().executeScript(u"CREATE TRIGGER panne BEFORE INSERT ON local_produits WHEN NEW.nom = 'Produit 0500' "
                                    "BEGIN SELECT RAISE(ABORT, 'disque plein'); END;"_s);
    }));
    cliquer(u"importer"_s);
    // The click has already moved the step to enCours, so this wait cannot be met by the check
    // step shown before it.
    ASSERT_TRUE(waitUntil([this] { return ecran->etape() == ImportScreen::Etape::apercu; }));
    waitUntilIdle();
    // An ASSERT, because the optional is dereferenced in the next lines.
    ASSERT_TRUE(ecran->message());
    EXPECT_TRUE(ecran->message()->startsWith(u"L’import n’a pas pu se faire : "_s)) << ecran->message()->toStdString();
    EXPECT_TRUE(ecran->message()->contains(u"400 produits déjà écrits"_s)) << ecran->message()->toStdString();
    EXPECT_TRUE(trouver(u"bandeauErreur"_s));
    // Exactly one batch: 500 here would mean that a batch can be half written.
    EXPECT_EQ(produitsLocaux(), 400);
    // What was written is set aside; the rest can be imported again.
    EXPECT_EQ(bouton(u"importer"_s)->text(), u"Importer 600 produits"_s);
    EXPECT_TRUE(bouton(u"importer"_s)->isEnabled());
    capture(*ecran, u"import_echec_etroit"_s);
    // Removes the cause of the failure; the retry starts from the same screen, without picking the
    // file again.
    await(db()->executer([](Local::Requetes &r) { r.connexion().executeScript(u"DROP TRIGGER panne;"_s); }));
    cliquer(u"importer"_s);
    ASSERT_TRUE(waitUntil([this] { return ecran->etape() == ImportScreen::Etape::fini; }));
    // 400 from the first attempt and 600 from the second. A total of 1400 would mean that the
    // first batch had been written twice.
    EXPECT_EQ(produitsLocaux(), 1000);
}

TEST_F(ImportScreenTest, ContactsShowTheirDebtAndTheNounOfTheirCount)
{
    ouvrir(1280, TypeImport::tiers);
    // The name has no extension, which the badge shows as TXT; the separators are still
    // recognised.
    choisir(fichier(u"clients"_s, "Nom;Téléphone;Type;Dette\nAwa;0701020304;Client;12500\n"));
    ASSERT_EQ(ecran->etape(), ImportScreen::Etape::apercu);
    EXPECT_EQ(texteDe(u"badge"_s), u"TXT"_s);
    EXPECT_EQ(bouton(u"importer"_s)->text(), u"Importer 1 contact"_s);
    const QStringList detail = textesDans(u"detail"_s);
    EXPECT_TRUE(detail.contains(u"doit"_s)) << detail.join(u'|').toStdString();
    capture(*ecran, u"import_contacts_bureau"_s);
}

// One valid product and 120 rows without a name: the tab shows 50 of those and announces the other
// 70.
TEST_F(ImportScreenTest, ASetAsideTabShowsFiftyRowsAndCountsTheRest)
{
    ouvrir();
    QByteArray octets = "Nom;Prix de vente\nCoca;500\n";
    for (int i = 0; i < 120; ++i)
        octets += ";500\n"; // no name: set aside
    choisir(fichier(u"trous.csv"_s, octets));
    ASSERT_EQ(ecran->etape(), ImportScreen::Etape::apercu);
    auto *onglets = trouver<Shared::SelecteurPilule>(u"onglets"_s);
    ASSERT_TRUE(onglets);
    QPointer<QWidget> ancien = trouver(u"detail"_s);
    // The test sets the selection and emits the change itself instead of clicking on the tab, then
    // waits for the detail to be rebuilt as colonne does.
    onglets->setSelection(int(ImportScreen::Onglet::ecartees));
    emit onglets->change(int(ImportScreen::Onglet::ecartees));
    ASSERT_TRUE(waitUntil([&] {
        QWidget *detail = trouver(u"detail"_s);
        return detail && detail != ancien.data();
    }));
    waitUntilIdle();
    EXPECT_EQ(texteDe(u"reste"_s), u"et 70 de plus"_s);
    // One tag per row shown, so counting the tags counts the rows.
    EXPECT_EQ(trouver<Importation::CarteListe>(u"lignes"_s)->findChildren<Importation::EtiquetteLigne *>().size(), 50);
}

// In the settings' side pane the screen is one page among others: the pane's back arrow is refused
// while the import runs, and "Terminé" gives the pane back what it showed before, or empties it
// (the settings then show their first screen) when the import was its first page.
TEST_F(ImportScreenTest, InTheSidePaneBackWaitsForTheImportAndTerminéGivesThePaneBack)
{
    struct Cas {
        const char *nom;
        bool surUneAutrePage;
    };
    // Both cases run on the same database, so the first import's products exist when the second
    // begins.
    for (const Cas c : {Cas{"première page du volet", false}, Cas{"au-dessus d’une autre page", true}}) {
        SCOPED_TRACE(c.nom);
        auto *volet = new Settings::PanneauReglages;
        // Resetting `hote` deletes the former turn's pane and gives it the new one; `volet`
        // remains as a typed pointer to it.
        hote.reset(volet);
        volet->resize(900, 900);
        volet->show();
        int vide = 0;
        QObject::connect(volet, &Settings::PanneauReglages::vide, [&vide] { ++vide; });
        // Builds a new screen at each call. The pane calls it in the first case; in the second the
        // test calls it and pushes the result.
        const auto fabrique = [this] { return Importation::ecranImport(*container, TypeImport::produits); };
        QPointer<QWidget> dessous;
        if (c.surUneAutrePage) {
            volet->montrer(u"BoutiquesScreen"_s, [] { return new QWidget; });
            // The page that must come back, as the same object and not as a new one of the same
            // kind.
            dessous = volet->currentWidget();
            volet->pousser(fabrique());
        } else {
            volet->montrer(u"ImportScreen"_s, fabrique);
        }
        // Points the helpers at the pane's screen, as ouvrir is not used here.
        ecran = qobject_cast<ImportScreen *>(volet->currentWidget());
        ASSERT_TRUE(ecran);
        // The second file brings one product the first did not.
        choisir(fichier(u"volet%1.csv"_s.arg(int(c.surUneAutrePage)), csv(c.surUneAutrePage ? 3 : 2)));
        ASSERT_EQ(ecran->etape(), ImportScreen::Etape::apercu);
        EXPECT_TRUE(Ui::mayLeave(ecran)) << "nothing runs yet";

        cliquer(u"importer"_s);
        ASSERT_EQ(ecran->etape(), ImportScreen::Etape::enCours);
        // Nothing has returned to the event loop since the click, so the import is still running
        // when the pane is asked to go back.
        volet->retirer();
        EXPECT_EQ(volet->currentWidget(), ecran.data()) << "the pane's back is refused while the import runs";
        EXPECT_FALSE(volet->montrer(u"UsersScreen"_s, [] { return new QWidget; })) << "so is another settings row";
        EXPECT_EQ(volet->currentWidget(), ecran.data());
        QWidget *toast = Shared::AppSnackbar::courant();
        auto *message = toast ? toast->findChild<QLabel *>(u"messageToast"_s) : nullptr;
        // An ASSERT, since the text is read next. The message may be null for want of a toast or
        // of its label.
        ASSERT_TRUE(message) << "the refusal says why";
        EXPECT_TRUE(message->text().startsWith(u"Import en cours"_s));
        ASSERT_TRUE(waitUntil([this] { return ecran->etape() == ImportScreen::Etape::fini; }));

        // A page added to a shown layout is shown on the next turn.
        ASSERT_TRUE(waitUntil([this] { return bouton(u"termine"_s) != nullptr; }));
        cliquer(u"termine"_s);
        // Deferred deletions are delivered by hand at each poll, so the wait does not depend on a
        // return to an event loop. `ecran` becomes null once the page is gone.
        ASSERT_TRUE(waitUntil([this] {
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            return !ecran;
        }));
        // With a page below, the pane shows it again and never says it is empty; without one, it
        // has no page left and says so once.
        if (c.surUneAutrePage) {
            EXPECT_EQ(volet->currentWidget(), dessous.data());
            EXPECT_EQ(volet->ecran(), u"BoutiquesScreen"_s);
            EXPECT_EQ(vide, 0);
        } else {
            EXPECT_EQ(volet->count(), 0);
            EXPECT_EQ(vide, 1) << "an emptied pane says so, and its holder shows its first screen";
        }
    }
}

// The column sheet opens at 60 % of the height and drags between 25 and 90 %; a change of step
// cross-fades: the step left, as last painted, fades out over the new one, then goes.
TEST_F(ImportScreenTest, TheColumnSheetDragsAndAChangeOfStepCrossFades)
{
    ouvrir();
    choisir(fichier(u"fondu.csv"_s, csv(2)));
    ASSERT_EQ(ecran->etape(), ImportScreen::Etape::apercu);
    QWidget *ligne = trouver(u"correspondance_nom"_s);
    ASSERT_TRUE(ligne);
    QTest::mouseClick(ligne, Qt::LeftButton);
    Shared::Dialogue *feuille = nullptr;
    // Looks through every top-level window, because the sheet need not be a child of the screen.
    ASSERT_TRUE(waitUntil([&] {
        for (QWidget *fenetre : QApplication::topLevelWidgets())
            for (auto *d : fenetre->findChildren<Shared::Dialogue *>())
                if (d->isVisible())
                    feuille = d;
        return feuille != nullptr;
    }));
    // The height is an optional fraction of the available height, so its presence is asserted
    // before its value is read.
    ASSERT_TRUE(feuille->hauteurGlissee());
    EXPECT_NEAR(*feuille->hauteurGlissee(), 0.6, 0.01);
    fermerLesDialogues();
    waitUntilIdle();

    // The fixture keeps motion reduced; it is allowed from here on so that the fade takes place.
    Theme::AppMotion::forcerReduit(false);
    cliquer(u"changer"_s);
    ASSERT_EQ(ecran->etape(), ImportScreen::Etape::choix);
    // Looked up straight after the click, while the fade is beginning. The pointer becomes null
    // when the label is deleted, which tells the end of the fade.
    QPointer<QLabel> voile = ecran->findChild<QLabel *>(u"fonduEtape"_s);
    ASSERT_TRUE(voile) << "the check step fades out";
    EXPECT_TRUE(voile->isVisible());
    EXPECT_FALSE(voile->pixmap().isNull());
    // The new step has to be there while the old one is still fading above it, hence the check of
    // `voile` just after.
    ASSERT_TRUE(waitUntil([&] { return trouver(u"zoneFichier"_s) != nullptr; })) << "the choice step, under it";
    EXPECT_TRUE(voile) << "still fading";
    ASSERT_TRUE(waitUntil([&] {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return !voile;
    }));
    // Climbs from the zone to the screen, as an effect left on any widget between them would still
    // apply to the step.
    for (QWidget *w = trouver(u"zoneFichier"_s)->parentWidget(); w && w != ecran.data(); w = w->parentWidget())
        EXPECT_FALSE(w->graphicsEffect()) << "settled, the step has no effect left";
    // Puts back the reduced motion that the fixture set, before the screen is torn down.
    Theme::AppMotion::forcerReduit(true);
}

TEST_F(ImportScreenTest, TheOpenerEndsWhenTheUserGoesBackFromThePage)
{
    QWidget fenetre;
    fenetre.resize(800, 700);
    fenetre.show();
    // The opener's task is followed rather than awaited: it ends with the click queued below.
    const Suivi suivi(Importation::ouvrirImport(&fenetre, *container, TypeImport::produits));
    QPointer<QPushButton> retour = fenetre.findChild<QPushButton *>(u"retour"_s);
    ASSERT_TRUE(retour);
    // From the event loop, as the click comes in the application.
    QMetaObject::invokeMethod(qApp, [&retour] { retour->click(); }, Qt::QueuedConnection);
    // Waiting runs the event loop, and with it the queued click. The task must end and the button
    // must then be deleted along with its page.
    EXPECT_TRUE(waitUntil([&suivi] { return suivi.fini(); }));
    EXPECT_TRUE(waitUntil([&retour] { return retour.isNull(); }));
}

// Texts built without a screen or a database, hence a plain TEST.
TEST(ImportScreenTextes, BadgesCountsAndTheShelfBanner)
{
    EXPECT_EQ(Importation::badgeFichier(u"catalogue.xlsx"_s), u"XLSX"_s);
    EXPECT_EQ(Importation::badgeFichier(u"liste"_s), u"TXT"_s);
    EXPECT_EQ(Importation::badgeFichier(u"Liste collée"_s), u"TXT"_s);
    // An extension of 15 letters is replaced by FICH, while the next one, of 9, is kept in
    // capitals. A name without a dot gives TXT.
    EXPECT_EQ(Importation::badgeFichier(u"a.extensionlongue"_s), u"FICH"_s);
    EXPECT_EQ(Importation::badgeFichier(u"a.extension"_s), u"EXTENSION"_s);
    EXPECT_EQ(Importation::ligneComptes(1, 1), u"1 ligne · 1 colonne reconnue"_s);
    EXPECT_EQ(Importation::ligneComptes(12, 4), u"12 lignes · 4 colonnes reconnues"_s);
    // Zero takes the singular, as French has it.
    EXPECT_EQ(Importation::ligneComptes(0, 0), u"0 ligne · 0 colonne reconnue"_s);
    EXPECT_TRUE(Importation::texteRayonsNonCrees(1).startsWith(u"1 rayon n’a pas pu être créé sans internet : "_s));
    EXPECT_TRUE(Importation::texteRayonsNonCrees(3).startsWith(u"3 rayons n’ont pas pu être créés sans internet : "_s));
}

} // namespace
} // namespace Kovalu::Testing
