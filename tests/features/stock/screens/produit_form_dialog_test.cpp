// The product form driven as a shopkeeper would, over a real database and the contract server:
// what it shows for each kind of product and on both layouts, what it creates, sends and
// deletes, and what it says when something fails.
#include "support/caisse_base_fixture.h"
#include "features/activite/activite.h"
#include "features/stock/screens/produit_form_dialog.h"
#include "features/stock/stock.h"
#include "features/stock/widgets/champs_produit.h"
#include "features/stock/widgets/serie_units_section.h"
#include "features/sync/sync.h"
#include "shared/app_snackbar.h"
#include "shared/desktop/fenetre_bureau.h"
#include "support/captures.h"
#include "support/reduced_motion.h"

#include <QBuffer>
#include <QCheckBox>
#include <QImage>
#include <QInputMethodEvent>
#include <QJsonArray>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QToolButton>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;
using Kovalu::Models::Activite::ActiviteBoutique;
using Kovalu::Models::Activite::Fonction;
using Kovalu::Models::Activite::Metier;

namespace Kovalu::Testing {
namespace {

using Panne = ContractServer::Panne;
using Stock::ChampSaisi;
using Stock::OptionsFormulaireProduit;
using Stock::ProduitFormDialog;
using Stock::TypeProduit;

// Two window widths on either side of the form's change of layout: at 1280 its frame is a
// FenetreBureau, at 420 it is not. The first test below checks both, so a new value must stay on
// its side of that limit.
constexpr int kEtroit = 420;
constexpr int kBureau = 1280;

// One recorded call of the labels service, in the order of its arguments. The recorder fills it by
// position, so swapping the two QString fields would still compile and quietly exchange code and
// name.
struct Etiquette {
    QString code;
    QString nom;
    qint64 nombre;
    double prix;
};

// Opens the real form in a real dialog, while the services it calls out to (scanner, stock
// movement, labels, confirmation, sizes and colours, reopening) are replaced by lambdas that
// record the call or give a prepared answer. Tests act through f(), then compare four things: the
// widgets, the local database, the requests the server received and the recorded calls.
class ProduitFormTest : public CaisseBaseFixture {
protected:
    ReducedMotion motion; // fades and slides show their end state at once
    // Since overrides() is virtual and called from this class's own constructor body, the version
    // below is the one that runs, with the recording members already built. The sign-in state must
    // have finished loading before a test opens a form. The activity set here is the default;
    // tests about another trade or other functions call activite() again before ouvrir().
    ProduitFormTest()
    {
        container = std::make_unique<State::ProviderContainer>(overrides());
        waitUntil([this] { return !container->read(Auth::authStateProvider).isLoading(); });
        activite(Metier::boutique, {Fonction::prixGrossiste, Fonction::imei, Fonction::taillesCouleurs});
        // Offline: the forms' catalogue starts no background synchronisation under the test's own
        // requests; creations, edits and deletions still go to the server.
        reseau->emettre({Platform::TypeConnexion::aucune});
    }
    // Each form was given a reference to the container, so the dialogs are destroyed here, before
    // the base class goes. Both the current one and the earlier ones must be released before the
    // wait for idleness, which is what shows that nothing is left running.
    ~ProduitFormTest() override
    {
        _dialogue.reset();
        _anciens.clear();
        Shared::AppSnackbar::masquer();
        // Let what the forms started end, and closed dialogs go, while the container is still there.
        auto calme = container->read(Sync::syncServiceProvider)->exclusif([]() -> QCoro::Task<void> { co_return; });
        await(std::move(calme));
        EXPECT_TRUE(waitUntilIdle());
    }

    // Extends the base fixture's list rather than replacing it. The lambdas capture the fixture
    // and read codeScanne and confirme when they are called, so a test may change these after the
    // container exists, even between two clicks on the same form.
    std::vector<State::Override> overrides() override
    {
        auto liste = CaisseBaseFixture::overrides();
        Stock::ServicesFormulaire s;
        s.scanner = [this](QWidget *, QString) -> QCoro::Task<std::optional<QString>> { co_return codeScanne; };
        // Records the product id and the movement type, for example "riz ENTREE", and answers
        // false.
        s.mouvement = [this](QWidget *, State::ProviderContainer &, Local::LocalProduit p, QString type) -> QCoro::Task<bool> {
            mouvements.push_back(p.id + u' ' + type);
            co_return false;
        };
        s.etiquettes = [this](QWidget *, State::ProviderContainer &, QString code, QString nom, qint64 nombre,
                              double prix) -> QCoro::Task<void> {
            etiquettes.push_back({code, nom, nombre, prix});
            co_return;
        };
        // Keeps the whole question as "title | message | action", so one string comparison covers
        // all three texts, then answers with the current value of confirme.
        s.confirmer = [this](QWidget *, QString action, QString titre, Shared::OptionsConfirmation options) -> QCoro::Task<bool> {
            confirmations.push_back(titre + u" | "_s + options.message + u" | "_s + action);
            co_return confirme;
        };
        s.taillesCouleurs = [this](QWidget *, std::optional<QString> nom, std::optional<QString>) { modeles.push_back(nom.value_or(u"-"_s)); };
        liste.push_back(Stock::servicesFormulaireProvider.overrideWithValue(s));
        // Intercepts a form opened through the provider, as happens after a phone is created. It
        // is noted in rouverts and no second dialog appears. The form under test is not affected,
        // because ouvrir() constructs it directly.
        liste.push_back(Stock::produitFormProvider.overrideWithValue(
            [this](QWidget *, State::ProviderContainer &, OptionsFormulaireProduit options) -> QCoro::Task<bool> {
                rouverts.push_back(std::move(options));
                co_return false;
            }));
        return liste;
    }

    // Replaces the loaded activity at once. Call it before ouvrir(), as the tests do, so that the
    // form is built for that trade and those functions.
    void activite(Metier metier, QList<Fonction> fonctions)
    {
        container->read(Activite::activiteChargeeProvider.notifier()).set(ActiviteBoutique(true, metier, fonctions));
    }

    // May be called several times in a test. The previous dialog is hidden and kept until the
    // destructor instead of being deleted, so whatever is still pending in it does not meet
    // destroyed widgets. From then on f() and dialogue() mean the new one.
    ProduitFormDialog &ouvrir(OptionsFormulaireProduit options, int largeur = kBureau)
    {
        if (_dialogue) {
            _dialogue->hide();
            _anciens.push_back(std::move(_dialogue));
        }
        // The window takes its width before the dialog is built, because the form's layout depends
        // on it.
        fenetre.resize(largeur, 800);
        fenetre.show();
        _dialogue = std::make_unique<Shared::Dialogue>(&fenetre, Shared::OptionsDialogue{.barrierDismissible = false});
        // The builder captures the options parameter by reference and sets _form, which is
        // dereferenced at the end of this method, so it has to run before ouvrir() returns.
        _dialogue->construire([&](Shared::Dialogue &d) {
            _form = new ProduitFormDialog(*container, d, options);
            return _form;
        });
        _dialogue->show();
        attendreLaBase();
        return *_form;
    }
    ProduitFormDialog &f() { return *_form; }
    Shared::Dialogue &dialogue() { return *_dialogue; }

    // Replaces a field's content the way a user does. QLineEdit emits textEdited for key presses
    // and input method commits but not for setText, so code that reacts only to the user's typing
    // runs here as well. An empty text stops after the Backspace and leaves the field cleared,
    // which is how tests check required fields.
    static void taper(ChampSaisi *champ, const QString &texte)
    {
        champ->champ()->setFocus();
        champ->champ()->selectAll();
        QTest::keyClick(champ->champ(), Qt::Key_Backspace);
        // As an input method commits it: accented letters included, and seen as typed.
        if (!texte.isEmpty()) {
            QInputMethodEvent saisie;
            saisie.setCommitString(texte);
            QCoreApplication::sendEvent(champ->champ(), &saisie);
        }
    }
    template <typename T = QWidget>
    T *element(const QString &nom) const
    {
        // A part the form replaced waits hidden for its deletion: the one shown is the current one.
        const QList<T *> trouves = _form->findChildren<T *>(nom);
        // isVisibleTo(_form) ignores whether the dialog or window above the form is shown, but
        // counts hidden parents inside it. When no match is visible the first hidden one is
        // returned, and null only when the name does not exist at all. A non-null result therefore
        // does not mean the widget is on screen.
        for (T *t : trouves)
            if (t->isVisibleTo(_form))
                return t;
        return trouves.value(0, nullptr);
    }
    // Shown, or laid out in the closed options of a phone.
    bool present(const QString &nom) const
    {
        // isHidden() looks at the widget's own flag and not at its parents. A field inside the
        // closed options thus counts as present, whereas one the form hid itself does not. Use
        // isVisible() on the element instead when the state of its parents matters.
        QWidget *w = element(nom);
        return w && !w->isHidden();
    }
    static QString libelle(ChampSaisi *champ) { return champ->findChild<QLabel *>(u"libelle"_s)->text(); }
    // Runs the submission to its end, so the assertions that follow see its final state. A test
    // that must look at the form during the save has to start the coroutine itself, as
    // WhileSavingEveryButtonIsDisabled does.
    void soumettre(bool encoreUn = false) { await(f().soumettre(encoreUn)); }
    // A result alone would not be enough: a form closed by hand with nothing added leaves no
    // result, so the dialog's visibility is checked too.
    bool ferme() const { return _dialogue->resultat().has_value() || !_dialogue->isVisible(); }

    // A product the server and the device both have.
    // Its packagings too, so that a background pull of the catalogue leaves it as it is.
    Local::LocalProduit produitCommun(const QString &id, qint64 stock, double achat = 0, double vente = 1000,
                                      std::optional<QString> unite = std::nullopt, bool serie = false,
                                      QList<Models::ConditionnementModel> emballages = {})
    {
        // The server's copy and the local row below must agree on every value given here,
        // otherwise a pull would change the product in the middle of a test. The id also serves as
        // the name, which is why expected texts such as "Supprimer p1" can be built from it.
        serveur.ajouterProduit(u"b1"_s, {.id = id, .nom = id, .prixAchatMoyen = achat, .prixVenteSuggere = vente,
                                          .stockActuel = int(stock), .stockAlerte = 2, .gereParSerie = serie, .unite = unite,
                                          .conditionnements = emballages});
        std::vector<Local::LocalConditionnementsCompanion> niveaux;
        // The packaging's id is dereferenced, so packagings passed to this helper must carry one.
        for (const auto &e : emballages) {
            auto n = Local::LocalConditionnementsCompanion::insert(*e.id, u"b1"_s, id, e.nom, e.facteur);
            n.prixVente = e.prixVente;
            n.codeBarre = e.codeBarre;
            niveaux.push_back(n);
        }
        auto p = Local::LocalProduitsCompanion::insert(id, u"b1"_s, id);
        p.stockActuel = stock;
        p.stockAlerte = 2;
        p.prixAchatMoyen = achat;
        p.prixVenteSuggere = vente;
        p.gereParSerie = serie;
        p.unite = unite;
        // Marks the row as already known to the server, unlike a product created offline, which
        // stays unsynced until it is pushed.
        p.synced = true;
        await(db()->upsertProduit(p));
        if (!niveaux.empty())
            await(db()->remplacerConditionnements(id, niveaux));
        // Read back from the database rather than assembled here, so the test gets the row with
        // the defaults of the columns this helper leaves unset.
        return *await(db()->getProduit(id));
    }
    std::vector<Local::LocalProduit> produitsB1() { return await(db()->getProduitsByBoutique(u"b1"_s)); }
    // Returns the first match in shop b1, or nothing. Tests use the empty result to prove that a
    // refused submission stored no product, so the names within a test should differ.
    std::optional<Local::LocalProduit> produitNomme(const QString &nom)
    {
        for (const auto &p : produitsB1())
            if (p.nom == nom)
                return p;
        return std::nullopt;
    }
    // With no matching request this gives an empty object, on which a check that a key is absent
    // would pass for nothing. Pair such a check with one on a value that must be there.
    QJsonObject dernierCorps(const QString &methode, const QString &chemin) const
    {
        const auto liste = serveur.requetes(methode, chemin);
        return liste.isEmpty() ? QJsonObject() : liste.last().json().toObject();
    }
    void captureLes(const QString &nom) { capture(*_dialogue, nom); }

    // Declared before the dialogs, which are opened over it: members are destroyed in reverse
    // order, so the window goes after them.
    QWidget fenetre;
    // What the next scan returns. Empty by default, which stands for a scan that gave no code.
    std::optional<QString> codeScanne;
    bool confirme = true;
    QStringList mouvements;
    std::vector<Etiquette> etiquettes;
    QStringList confirmations;
    QStringList modeles;
    std::vector<OptionsFormulaireProduit> rouverts;

private:
    std::unique_ptr<Shared::Dialogue> _dialogue;
    // Dialogs replaced by a later ouvrir(), kept alive until the destructor clears them.
    std::vector<std::unique_ptr<Shared::Dialogue>> _anciens;
    ProduitFormDialog *_form = nullptr;
};

// --- What the form shows --------------------------------------------------------------------

TEST_F(ProduitFormTest, EachKindOfProductShowsItsSectionsOnBothLayouts)
{
    // The names in presents and absents are object names looked up with present(), so a section
    // folded behind the options of the narrow layout still belongs in presents. The same lists
    // therefore serve both widths. The field encore says whether the button for adding another
    // product exists.
    struct Cas {
        const char *nom;
        Metier metier;
        OptionsFormulaireProduit options;
        QString titre;
        QString principal;
        bool encore;
        QStringList presents;
        QStringList absents;
    };
    // Only the phone and the scanned code lack the button for adding another one. The phone has no
    // quantity field either, because its stock follows its IMEI numbers, and the note about them
    // takes its place.
    const std::vector<Cas> cas{
        {"nouveau_plat", Metier::restaurant, {.type = TypeProduit::plat}, u"Nouveau plat"_s, u"Ajouter le produit"_s, true,
         {u"sectionPrincipale"_s, u"nom"_s, u"vente"_s},
         {u"colonneDroite"_s, u"placePlusOptions"_s, u"tarifs"_s, u"placeDetail"_s, u"quantite"_s}},
        {"restaurant_boisson", Metier::restaurant, {.type = TypeProduit::simple}, u"Nouveau produit"_s, u"Ajouter le produit"_s, true,
         {u"sectionStock"_s, u"quantite"_s, u"sectionAchat"_s, u"alerte"_s},
         {u"tarifs"_s, u"placeDetail"_s, u"sectionTailles"_s}},
        {"boutique_produit", Metier::boutique, {}, u"Nouveau produit"_s, u"Ajouter le produit"_s, true,
         {u"tarifs"_s, u"placeDetail"_s, u"quantite"_s, u"sectionTelephones"_s, u"sectionTailles"_s},
         {u"sectionStock"_s, u"noteImei"_s}},
        {"nouveau_telephone", Metier::boutique, {.type = TypeProduit::telephone}, u"Nouveau téléphone"_s,
         u"Ajouter le téléphone"_s, false, {u"noteImei"_s}, {u"quantite"_s, u"placeDetail"_s, u"sectionTelephones"_s}},
        {"code_scanne", Metier::boutique, {.codeBarre = u"6130001"_s}, u"Nouveau produit"_s, u"Ajouter le produit"_s, false,
         {u"imprimerEtiquettes"_s}, {u"sectionTailles"_s, u"creerCodeBarre"_s}},
    };
    for (const Cas &c : cas) {
        // Both trades receive the same three functions, so a section missing from the restaurant
        // cases is not missing because its function was off.
        activite(c.metier, {Fonction::prixGrossiste, Fonction::imei, Fonction::taillesCouleurs});
        for (const int largeur : {kEtroit, kBureau}) {
            SCOPED_TRACE(std::string(c.nom) + (largeur == kBureau ? " bureau" : " étroit"));
            ouvrir(c.options, largeur);
            EXPECT_EQ(f().titre(), c.titre);
            ASSERT_TRUE(f().boutonPrincipal());
            EXPECT_TRUE(f().boutonPrincipal()->text().contains(c.principal));
            EXPECT_EQ(f().boutonEncore() != nullptr, c.encore);
            for (const QString &nom : c.presents)
                EXPECT_TRUE(present(nom)) << nom.toStdString();
            for (const QString &nom : c.absents)
                EXPECT_FALSE(present(nom)) << nom.toStdString();
            if (largeur == kBureau) {
                auto *cadre = qobject_cast<Shared::Desktop::FenetreBureau *>(f().cadre());
                ASSERT_TRUE(cadre);
                // The dish has no right-hand column and gets a narrower window, 560 instead of
                // 1040. The card may be smaller than the width asked for but not larger.
                EXPECT_EQ(cadre->largeur(), QString::fromUtf8(c.nom) == u"nouveau_plat"_s ? 560 : 1040);
                EXPECT_LE(dialogue().carte()->width(), int(cadre->largeur()));
            } else {
                EXPECT_FALSE(qobject_cast<Shared::Desktop::FenetreBureau *>(f().cadre()));
                // The secondary sections wait behind "Plus d'options", open from the start for a scanned code.
                if (present(u"placePlusOptions"_s))
                    EXPECT_EQ(element(u"colonneDroite"_s)->isVisible(), c.options.codeBarre.has_value());
            }
            captureLes(u"formulaire_"_s + QString::fromUtf8(c.nom) + (largeur == kBureau ? u"_bureau"_s : u"_etroit"_s));
        }
    }
    // f() is still the last form opened, the scanned code on the wide layout, so this checks that
    // the code handed over by the caller filled the field.
    EXPECT_TRUE(f().champCode()->champ()->text() == u"6130001"_s);
}

// On a phone the form is one column as wide as the page: with the retail block open on two levels,
// tier prices on each, no block reaches past the page's right edge and every field keeps the size
// its text needs, for a new product as for an edited one with stock.
TEST_F(ProduitFormTest, OnNarrowPagesNothingOverflowsAndNoFieldIsSqueezed)
{
    // Two price functions are on, so each retail level carries its tier prices and takes the most
    // room.
    activite(Metier::boutique, {Fonction::prixGrossiste, Fonction::prixRevendeur, Fonction::imei});
    const auto stocke = produitCommun(u"riz"_s, 7);
    const struct {
        int largeur;
        bool edition;
    } cas[] = {{kEtroit, false}, {kEtroit, true}, {360, false}, {360, true}};
    for (const auto &c : cas) {
        SCOPED_TRACE(std::to_string(c.largeur) + (c.edition ? " edited" : " new"));
        ouvrir(c.edition ? OptionsFormulaireProduit{.produit = stocke} : OptionsFormulaireProduit{}, c.largeur);
        // The order matters: switching retail on provides the first level, which is filled in
        // before a second one is added. Opening the options then brings the secondary sections on
        // screen, since hidden widgets are skipped by the checks below.
        f().detail().allumer(true);
        f().detail().nomHaut()->setText(u"Carton"_s);
        f().detail().niveaux()[0]->contenu->setText(u"12"_s);
        f().detail().ajouterNiveau();
        f().basculerOptions();
        // Positions and sizes mean something only once the pending layout work is done, so the
        // test stops here if the form does not settle.
        ASSERT_TRUE(waitUntilIdle());
        QWidget *page = dialogue().carte();
        for (QWidget *w : page->findChildren<QWidget *>()) {
            if (!w->isVisibleTo(page) || qobject_cast<QScrollBar *>(w))
                continue;
            // Coordinates are brought back to the page, whatever the depth of the widget.
            // QRect::right() is left + width - 1: a block filling a 420 pixel page ends at 419, so
            // the comparison leaves one pixel of tolerance.
            const QRect place(w->mapTo(page, QPoint(0, 0)), w->size());
            EXPECT_LE(place.right(), page->width()) << w->metaObject()->className() << " " << w->objectName().toStdString();
        }
        for (ChampSaisi *champ : page->findChildren<ChampSaisi *>()) {
            if (!champ->isVisibleTo(page))
                continue;
            // minimumSizeHint() follows the field's font and margins, so the limit moves with the
            // style instead of being a fixed number of pixels.
            const QSize besoin = champ->champ()->minimumSizeHint();
            EXPECT_GE(champ->champ()->width(), besoin.width()) << champ->objectName().toStdString();
            EXPECT_GE(champ->champ()->height(), besoin.height()) << champ->objectName().toStdString();
        }
    }
}

TEST_F(ProduitFormTest, TheRestaurantsStockSwitchAndTheCountedProductsLackOfIt)
{
    activite(Metier::restaurant, {});
    ouvrir({.type = TypeProduit::simple});
    EXPECT_TRUE(present(u"sectionStock"_s)) << "shown even while counted";
    EXPECT_TRUE(f().interrupteurStock()->isChecked());
    // The click takes effect before click() returns, so the sections can be checked without
    // waiting. Both the alert and the quantity have to go, as neither means anything for an
    // uncounted product.
    f().interrupteurStock()->click();
    EXPECT_FALSE(f().suiviStock());
    EXPECT_FALSE(present(u"alerte"_s));
    EXPECT_FALSE(present(u"quantite"_s));

    activite(Metier::boutique, {});
    const auto p = produitCommun(u"p1"_s, 4);
    ouvrir({.produit = p});
    EXPECT_FALSE(present(u"sectionStock"_s)) << "a counted product cannot be switched to uncounted";
    // Only this copy is changed and the stored row stays counted: the form bases the section on
    // the product it is handed in the options.
    auto noCount = p;
    noCount.suiviStock = false;
    ouvrir({.produit = noCount});
    EXPECT_TRUE(present(u"sectionStock"_s));
}

// With no type in the options the form begins as an ordinary product and turns serial through the
// switch. Compare SerialTrackingOfAStockedProductAsksFirst, where an existing quantity makes the
// same switch ask for a confirmation.
TEST_F(ProduitFormTest, AnUntypedCreationLosesItsQuantityOnceImeiIsOn)
{
    ouvrir({}, kEtroit);
    EXPECT_TRUE(present(u"quantite"_s));
    f().basculerOptions();
    f().interrupteurSerie()->click();
    EXPECT_TRUE(f().gereParSerie());
    EXPECT_FALSE(present(u"quantite"_s));
    EXPECT_TRUE(confirmations.isEmpty()) << "nothing to replace in a new product";
}

TEST_F(ProduitFormTest, EditingASerialProductShowsItsUnitsAndAStockLineWithoutButton)
{
    // Three units in stock, no cost, a price of 90000, no unit, tracked by serial number.
    const auto p = produitCommun(u"tel"_s, 3, 0, 90000, std::nullopt, true);
    auto sansSuivi = p;
    ouvrir({.produit = p});
    EXPECT_TRUE(present(u"sectionImei"_s));
    EXPECT_TRUE(f().sectionSerie());
    // Stronger than present(): element() also returns hidden widgets, so null means that the
    // button was not created at all.
    EXPECT_FALSE(element<QWidget>(u"ajouterOuRetirer"_s));
    auto *texte = element<QLabel>(u"texteQuantite"_s);
    ASSERT_TRUE(texte);
    EXPECT_TRUE(texte->text().startsWith(u"3 en boutique. La quantité suit les IMEI"_s)) << texte->text().toStdString();
    EXPECT_FALSE(f().interrupteurStock()->isEnabled());
    EXPECT_FALSE(present(u"placeDetail"_s));
    captureLes(u"formulaire_edition_imei_bureau"_s);

    // The counterpart: a product counted by quantity does get the button, and a click asks the
    // movement service for an entry. The product has to be passed along with the type, hence the
    // id in the recorded text.
    const auto simple = produitCommun(u"riz"_s, 7);
    ouvrir({.produit = simple});
    auto *bouton = element<QPushButton>(u"ajouterOuRetirer"_s);
    ASSERT_TRUE(bouton);
    bouton->click();
    EXPECT_EQ(mouvements, QStringList{u"riz ENTREE"_s});
    EXPECT_TRUE(present(u"imprimerEtiquettes"_s) || present(u"creerCodeBarre"_s));
}

// The units section stands under the form's caption "Les téléphones (IMEI)": one title, not two.
TEST_F(ProduitFormTest, AnEditedPhoneNamesItsUnitsOnce)
{
    const auto p = produitCommun(u"tel"_s, 3, 0, 90000, std::nullopt, true);
    for (const int largeur : {kEtroit, kBureau}) {
        SCOPED_TRACE(largeur);
        ouvrir({.produit = p}, largeur);
        ASSERT_TRUE(f().sectionSerie());
        QStringList titres;
        // Collects the visible labels that begin with these words, whichever part of the form they
        // come from. A title added by the units section would make the list two entries long and
        // fail the comparison.
        for (QLabel *l : f().findChildren<QLabel *>())
            if (l->isVisibleTo(&f()) && l->text().startsWith(u"Les téléphones"_s))
                titres << l->text();
        EXPECT_EQ(titres, QStringList{u"Les téléphones (IMEI)"_s});
        EXPECT_TRUE(f().sectionSerie()->findChild<QToolButton *>(u"scannerImei"_s)->isVisibleTo(&f()));
    }
}

// Labels are recomputed as the top packaging's name changes, with no submission in between.
// "Carton" becomes "1 carton" for prices and "cartons" for the quantity, while the alert stays in
// pieces. Switching retail off must bring the plain labels back.
TEST_F(ProduitFormTest, RetailLabelsNameTheTopPackagingOrEmballage)
{
    for (const int largeur : {kEtroit, kBureau}) {
        ouvrir({}, largeur);
        f().detail().allumer(true);
        f().detail().nomHaut()->setText(u"Carton"_s);
        f().detail().niveaux()[0]->contenu->setText(u"12"_s);
        EXPECT_EQ(libelle(f().champVente()), u"Prix de vente (1 carton)"_s);
        EXPECT_EQ(libelle(f().champStock()), u"Quantité (cartons)"_s);
        EXPECT_EQ(libelle(f().champAchat()), u"Prix d'achat (1 carton)"_s);
        EXPECT_EQ(libelle(f().champCode()), u"Code-barres du carton"_s);
        EXPECT_EQ(libelle(f().champAlerte()), u"Me prévenir quand il reste (pièces)"_s);
        f().basculerOptions();
        captureLes(largeur == kBureau ? u"formulaire_detail_carton_bureau"_s : u"formulaire_detail_carton_etroit"_s);
        // A name made only of spaces counts as no name, so the labels fall back on the general
        // word "emballage" instead of showing a gap.
        f().detail().nomHaut()->setText(u"  "_s);
        EXPECT_EQ(libelle(f().champVente()), u"Prix de vente (1 emballage)"_s);
        EXPECT_EQ(libelle(f().champStock()), u"Quantité (emballages)"_s);
        f().detail().allumer(false);
        EXPECT_EQ(libelle(f().champVente()), u"Prix de vente"_s);
        EXPECT_EQ(libelle(f().champAlerte()), u"Me prévenir quand il en reste"_s);
    }
}

TEST_F(ProduitFormTest, TheBarcodeHelpAndButtonsFollowTheField)
{
    // Starts with a code and then clears it, to see both states on one form: with a code, labels
    // can be printed and the help is hidden; without one, the help appears and a code can be
    // created.
    ouvrir({.codeBarre = u"6130001"_s}, kEtroit);
    auto *aide = f().champCode()->findChild<QLabel *>(u"aide"_s);
    EXPECT_TRUE(aide->isHidden());
    EXPECT_TRUE(present(u"imprimerEtiquettes"_s));
    taper(f().champCode(), QString());
    EXPECT_FALSE(aide->isHidden());
    EXPECT_TRUE(present(u"creerCodeBarre"_s));
    EXPECT_FALSE(present(u"imprimerEtiquettes"_s));
    captureLes(u"formulaire_sans_code_etroit"_s);
}

TEST_F(ProduitFormTest, WhileSavingEveryButtonIsDisabled)
{
    for (const int largeur : {kEtroit, kBureau}) {
        SCOPED_TRACE(largeur);
        // Each width has its own product, so the delay programmed for one PATCH path cannot be
        // used up by the other pass of the loop.
        const QString id = largeur == kBureau ? u"p1"_s : u"p2"_s;
        // Holds the server's answer for 600 ms, which leaves time to look at the form and take the
        // capture while the save is still running.
        serveur.programmer(u"PATCH"_s, u"/produits/"_s + id, Panne::enRetard(600ms));
        const auto p = produitCommun(id, 4);
        ouvrir({.produit = p}, largeur);
        bool vu = false;
        // The lambda captures nothing and receives everything as parameters, because a coroutine
        // outlives the temporary lambda that started it: parameters are kept in its frame,
        // captures would be gone. The flag is passed by reference, so the wait at the end of this
        // pass must come before vu leaves scope.
        Async::launch([](ProduitFormDialog *form, bool &fin) -> QCoro::Task<> {
            auto envoi = form->soumettre(false);
            co_await std::move(envoi);
            fin = true;
        }(&f(), vu));
        // No waiting before these checks: the coroutine has already run up to its first
        // suspension, and the form must have locked itself by then, or a quick second click could
        // submit twice.
        EXPECT_TRUE(f().occupe());
        EXPECT_FALSE(f().boutonPrincipal()->isEnabled());
        EXPECT_FALSE(f().boutonSupprimer()->isEnabled());
        EXPECT_FALSE(f().boutonFermer()->isEnabled());
        // Both buttons are read although only one is shown at a time, which works because
        // element() falls back on a hidden widget. Neither may be enabled.
        EXPECT_FALSE(element<QWidget>(u"imprimerEtiquettes"_s)->isEnabled() || element<QWidget>(u"creerCodeBarre"_s)->isEnabled());
        captureLes(largeur == kBureau ? u"formulaire_enregistrement_bureau"_s : u"formulaire_enregistrement_etroit"_s);
        EXPECT_TRUE(waitUntil([&] { return vu; }, 5s));
        EXPECT_EQ(dialogue().resultat(), QVariant(true));
    }
}

// --- Submission -----------------------------------------------------------------------------

TEST_F(ProduitFormTest, TheAlertIsRequiredAndFiveByDefault)
{
    ouvrir({}, kEtroit);
    taper(f().champNom(), u"Riz"_s);
    taper(f().champVente(), u"1500"_s);
    EXPECT_FALSE(f().plusOptions());
    // The options are opened to clear the alert and closed again, so the faulty field is out of
    // sight when the form is submitted. The submission itself then has to open them.
    f().basculerOptions();
    taper(f().champAlerte(), QString());
    f().basculerOptions();
    soumettre();
    EXPECT_FALSE(ferme());
    EXPECT_EQ(f().champAlerte()->erreur(), u"Nombre invalide"_s);
    EXPECT_TRUE(f().plusOptions()) << "the faulty field is shown";
    EXPECT_FALSE(produitNomme(u"Riz"_s));

    ouvrir({}, kEtroit);
    taper(f().champNom(), u"Savon"_s);
    // The first attempt fails on the missing price and the second, on the same form, succeeds. A
    // refused submission must therefore leave the form usable and the name in place. The alert is
    // never touched, so the stored 5 is the default.
    soumettre();
    EXPECT_EQ(f().champVente()->erreur(), u"Mettez le prix de vente"_s);
    EXPECT_FALSE(f().plusOptions()) << "nothing wrong behind the options";
    taper(f().champVente(), u"500"_s);
    soumettre();
    const auto savon = produitNomme(u"Savon"_s);
    ASSERT_TRUE(savon);
    EXPECT_EQ(savon->stockAlerte, 5);
    EXPECT_EQ(dialogue().resultat(), QVariant(true));
}

TEST_F(ProduitFormTest, OnlyANewCountedProductWithoutQuantityIsAnnouncedFinished)
{
    const QString fini = u"Produit ajouté. Il est marqué « Fini » : ajoutez une quantité pour le vendre."_s;
    // An empty quantite means that the field is left alone. For the dish and the phone there is no
    // such field to fill.
    struct Cas {
        const char *nom;
        OptionsFormulaireProduit options;
        QString quantite;
        bool annonce;
    };
    const std::vector<Cas> cas{
        {"sans quantité", {}, QString(), true},
        {"une pièce", {}, u"1"_s, false},
        {"plat", {.type = TypeProduit::plat}, QString(), false},
        {"téléphone", {.type = TypeProduit::telephone}, QString(), false},
    };
    for (const Cas &c : cas) {
        SCOPED_TRACE(c.nom);
        // Removes the message of the previous case, which could otherwise be taken for this one's.
        // The last case's message stays, and is read after the loop.
        Shared::AppSnackbar::masquer();
        ouvrir(c.options);
        taper(f().champNom(), QString::fromUtf8(c.nom));
        taper(f().champVente(), u"1000"_s);
        if (!c.quantite.isEmpty())
            taper(f().champStock(), c.quantite);
        soumettre();
        EXPECT_TRUE(waitUntil([&] { return ferme(); }, 3s));
        EXPECT_EQ(toast() == fini, c.annonce) << toast().toStdString();
        ASSERT_TRUE(produitNomme(QString::fromUtf8(c.nom)));
    }
    EXPECT_EQ(toast(), u"Téléphone ajouté. Ajoutez maintenant l’IMEI de chaque appareil."_s);
    // Four creations but a single reopening: only the phone needs a second step. The form asked
    // for must carry the stored product, already marked as tracked by serial number.
    ASSERT_EQ(rouverts.size(), 1u) << "the phone's form again, for its IMEI";
    ASSERT_TRUE(rouverts[0].produit);
    EXPECT_EQ(rouverts[0].produit->nom, u"téléphone"_s);
    EXPECT_TRUE(rouverts[0].produit->gereParSerie);
}

TEST_F(ProduitFormTest, ARetailCreationStoresThePieceAndOneCartonWithTheTypedCode)
{
    ouvrir({});
    taper(f().champNom(), u"Biscuits"_s);
    f().detail().allumer(true);
    f().detail().nomHaut()->setText(u"Carton"_s);
    f().detail().niveaux()[0]->contenu->setText(u"12"_s);
    f().detail().niveaux()[0]->prix->setText(u"600"_s);
    // With retail on, the main fields describe the carton: its price, its cost, the number of
    // cartons and its barcode. The price of one piece is in the level's own field, 600 here.
    taper(f().champVente(), u"6000"_s);
    taper(f().champAchat(), u"5000"_s);
    taper(f().champStock(), u"3"_s);
    taper(f().champCode(), u"6130001"_s);
    soumettre();
    ASSERT_EQ(dialogue().resultat(), QVariant(true));
    const auto p = produitNomme(u"Biscuits"_s);
    ASSERT_TRUE(p);
    // Stored in pieces: 3 cartons of 12 give 36, and a carton costing 5000 gives 5000 / 12 =
    // 416.67 per piece, rounded to two decimals. The product's selling price is the piece's, and
    // the carton keeps its 6000 in its own row.
    EXPECT_EQ(p->stockActuel, 36);
    EXPECT_DOUBLE_EQ(p->prixAchatMoyen, 416.67);
    EXPECT_DOUBLE_EQ(p->prixVenteSuggere, 600);
    EXPECT_EQ(p->unite, u"pièce"_s);
    // The typed code belongs to the carton, so the piece must stay without one. With the code on
    // both, a scan could not tell which of the two is being sold.
    EXPECT_EQ(p->codeBarre, std::nullopt);
    const auto niveaux = await(db()->getConditionnementsDuProduit(p->id));
    ASSERT_EQ(niveaux.size(), 1u);
    EXPECT_EQ(niveaux[0].nom, u"Carton"_s);
    EXPECT_EQ(niveaux[0].facteur, 12);
    EXPECT_DOUBLE_EQ(niveaux[0].prixVente, 6000);
    EXPECT_EQ(niveaux[0].codeBarre, u"6130001"_s);

    // Levels that cannot be used stop the submission.
    ouvrir({});
    taper(f().champNom(), u"Bonbons"_s);
    taper(f().champVente(), u"100"_s);
    f().detail().allumer(true);
    // This name differs from the piece's default one, "pièce", only by a capital and a trailing
    // space. The submission is refused with a message about the levels, and no product is stored.
    f().detail().nomHaut()->setText(u"Pièce "_s);
    f().detail().niveaux()[0]->contenu->setText(u"12"_s);
    f().detail().niveaux()[0]->prix->setText(u"10"_s);
    soumettre();
    EXPECT_FALSE(ferme());
    EXPECT_EQ(toast(), u"Vérifiez les niveaux de la vente au détail."_s);
    EXPECT_FALSE(produitNomme(u"Bonbons"_s));
}

// Turning retail on for an existing product raises a question: did the old figures count cartons
// or pieces? Both answers start from 5 in stock, a cost of 1200, a price of 1500 and an alert at
// 2.
TEST_F(ProduitFormTest, FirstRetailLevelsConvertTheStockOnlyWhenItWasCountedInCartons)
{
    struct Cas {
        const char *nom;
        bool enCartons;
    };
    for (const Cas c : {Cas{"en cartons", true}, Cas{"en pièces", false}}) {
        SCOPED_TRACE(c.nom);
        const QString id = c.enCartons ? u"p1"_s : u"p2"_s;
        const auto p = produitCommun(id, 5, 1200, 1500);
        ouvrir({.produit = p});
        f().allumerDetail(true);
        f().detail().nomHaut()->setText(u"Carton"_s);
        f().detail().niveaux()[0]->contenu->setText(u"12"_s);
        if (!c.enCartons) {
            // The answer "already in pieces" moves the old price down to the piece's level and
            // empties the main field, which now expects the carton's price.
            f().stockDejaEnUnites();
            f().detail().choisirStockEnHaut(false);
            EXPECT_EQ(f().detail().niveaux()[0]->prix->text(), u"1500"_s) << "the old price is the piece's";
            EXPECT_EQ(f().champVente()->champ()->text(), QString());
        } else {
            f().detail().niveaux()[0]->prix->setText(u"150"_s);
        }
        taper(f().champVente(), u"16000"_s);
        soumettre();
        ASSERT_EQ(dialogue().resultat(), QVariant(true)) << toast().toStdString();
        const QJsonObject corps = dernierCorps(u"PATCH"_s, u"/produits/"_s + id);
        if (c.enCartons) {
            // The factor tells the server to multiply: 5 cartons become 60 pieces, and the alert
            // goes from 2 to 24. The cost is left out of the request, while the price sent is the
            // piece's, 150.
            EXPECT_EQ(corps.value(u"facteur_conversion").toInt(), 12);
            EXPECT_EQ(corps.value(u"stock_alerte").toInt(), 24) << "the untouched alert counted cartons";
            EXPECT_FALSE(corps.contains(u"prix_achat_moyen"));
            EXPECT_DOUBLE_EQ(corps.value(u"prix_vente_suggere").toDouble(), 150);
            EXPECT_EQ(await(db()->getProduit(id))->stockActuel, 60);
        } else {
            // The key may be missing or null, and both mean no conversion: the stock stays at 5,
            // the alert at 2 and the price at 1500.
            EXPECT_FALSE(corps.contains(u"facteur_conversion") && !corps.value(u"facteur_conversion").isNull());
            EXPECT_EQ(corps.value(u"stock_alerte").toInt(), 2);
            EXPECT_DOUBLE_EQ(corps.value(u"prix_vente_suggere").toDouble(), 1500);
            EXPECT_EQ(await(db()->getProduit(id))->stockActuel, 5);
        }
        EXPECT_EQ(corps.value(u"conditionnements").toArray().size(), 1);
    }
}

TEST_F(ProduitFormTest, SwitchingRetailOffSendsNoPackagingAndGivesBackThePiecesFigures)
{
    // The row holds the piece's figures: 30 in stock, cost 450, price 600. The carton of 12 has
    // its own price and code. On opening, the main fields must show the carton, whose cost is 450
    // x 12 = 5400, and the stock reads 2 x 12 + 6 = 30.
    const auto p = produitCommun(u"p1"_s, 30, 450, 600, u"pièce"_s, false,
                                 {{.id = u"c-carton"_s, .nom = u"Carton"_s, .facteur = 12, .prixVente = 6000, .codeBarre = u"C12"_s}});
    ouvrir({.produit = p});
    // The packagings are loaded after the form appears, so the fields hold the carton's figures
    // only from this point on.
    ASSERT_TRUE(waitUntil([&] { return f().detail().dejaAuDetail(); }, 3s));
    EXPECT_EQ(f().champVente()->champ()->text(), u"6000"_s);
    EXPECT_EQ(f().champAchat()->champ()->text(), u"5400"_s);
    EXPECT_EQ(f().champCode()->champ()->text(), u"C12"_s);
    // Written across the levels once the packagings' live list has come (until then in pieces).
    EXPECT_TRUE(waitUntil([&] { return element<QLabel>(u"texteQuantite"_s)->text() == u"2 cartons + 6 pièces en boutique. "_s; }, 3s))
        << element<QLabel>(u"texteQuantite"_s)->text().toStdString();
    f().allumerDetail(false);
    EXPECT_EQ(f().champVente()->champ()->text(), u"600"_s);
    EXPECT_EQ(f().champAchat()->champ()->text(), u"450"_s);
    EXPECT_EQ(f().champCode()->champ()->text(), QString());
    soumettre();
    ASSERT_EQ(dialogue().resultat(), QVariant(true)) << toast().toStdString();
    const QJsonObject corps = dernierCorps(u"PATCH"_s, u"/produits/p1"_s);
    // Checked in two steps because toArray() gives an empty array for a missing key as well. The
    // list has to be sent and empty: leaving it out would not tell the server to drop the carton.
    ASSERT_TRUE(corps.value(u"conditionnements").isArray());
    EXPECT_TRUE(corps.value(u"conditionnements").toArray().isEmpty());
    EXPECT_TRUE(await(db()->getConditionnementsDuProduit(u"p1"_s)).empty());
}

TEST_F(ProduitFormTest, SerialTrackingOfAStockedProductAsksFirst)
{
    const auto p = produitCommun(u"p1"_s, 5);
    ouvrir({.produit = p});
    // Refused first, then accepted on the same form, so a refusal must leave it ready for another
    // try.
    confirme = false;
    f().interrupteurSerie()->click();
    EXPECT_TRUE(waitUntil([&] { return !confirmations.isEmpty(); }, 1s));
    EXPECT_EQ(confirmations.value(0),
              u"Suivre ce produit par IMEI ? | La quantité (5) sera remplacée par le nombre d'IMEI enregistrés. Ajoutez ensuite le "
              "numéro de chaque appareil en boutique. | Suivre par IMEI"_s);
    // The question is recorded before the form receives its answer. Waiting for idleness lets the
    // refusal take effect, and only then can the switch, already moved by the click, be seen back
    // in its place.
    ASSERT_TRUE(waitUntilIdle());
    EXPECT_FALSE(f().gereParSerie());
    EXPECT_FALSE(f().interrupteurSerie()->isChecked());
    confirme = true;
    f().interrupteurSerie()->click();
    EXPECT_TRUE(waitUntil([&] { return f().gereParSerie(); }, 1s));
    EXPECT_TRUE(f().interrupteurSerie()->isChecked());
}

// The labels are offered only when the code stored is the one the form created. A later key press
// or scan means that the code is now the user's own, so nothing opens after closing.
TEST_F(ProduitFormTest, ACreatedCodeOpensTheLabelsAfterClosingUnlessTheCodeWasChanged)
{
    struct Cas {
        const char *nom;
        int changement; // 0 none, 1 typed, 2 scanned
    };
    for (const Cas c : {Cas{"créé", 0}, Cas{"retouché", 1}, Cas{"scanné", 2}}) {
        SCOPED_TRACE(c.nom);
        // The recorded calls pile up over the whole test, and each case counts only its own.
        etiquettes.clear();
        ouvrir({});
        taper(f().champNom(), QString::fromUtf8(c.nom));
        taper(f().champVente(), u"750"_s);
        await(f().creerCodeBarre());
        const QString cree = f().champCode()->champ()->text();
        EXPECT_EQ(cree.size(), 13);
        EXPECT_TRUE(cree.startsWith(u"20"_s));
        EXPECT_TRUE(f().codeCree());
        if (c.changement == 1)
            QTest::keyClicks(f().champCode()->champ(), u"9"_s);
        if (c.changement == 2) {
            codeScanne = u"6130009"_s;
            await(f().scannerCode());
            EXPECT_EQ(f().champCode()->champ()->text(), u"6130009"_s);
        }
        soumettre();
        ASSERT_EQ(dialogue().resultat(), QVariant(true));
        if (c.changement == 0) {
            ASSERT_EQ(etiquettes.size(), 1u);
            EXPECT_EQ(etiquettes[0].code, cree);
            EXPECT_EQ(etiquettes[0].nom, u"créé"_s);
            // No quantity was typed, and one label is still proposed.
            EXPECT_EQ(etiquettes[0].nombre, 1);
            EXPECT_DOUBLE_EQ(etiquettes[0].prix, 750);
            EXPECT_EQ(produitNomme(u"créé"_s)->codeBarre, cree);
        } else {
            EXPECT_TRUE(etiquettes.empty());
        }
    }
}

TEST_F(ProduitFormTest, AddingThreeInARowKeepsTheCategoryAndSwitchesAndClosesWithTrue)
{
    serveur.ajouterCategorie(u"b1"_s, {.id = u"cat-boissons"_s, .nom = u"Boissons"_s});
    ouvrir({});
    f().choisirCategorie(u"cat-boissons"_s);
    // The two clicks cancel each other, and no question interrupts them because a new product has
    // no stock to replace.
    f().interrupteurSerie()->click(); // off again below: the switch state is what must stay
    f().interrupteurSerie()->click();
    for (const QString nom : {u"Fanta"_s, u"Coca"_s, u"Sprite"_s}) {
        taper(f().champNom(), nom);
        taper(f().champVente(), u"500"_s);
        taper(f().champStock(), u"2"_s);
        // With true the product is saved and the dialog stays open for the next one. The name is
        // emptied, the alert goes back to 5 and the category is kept. Price and quantity are typed
        // again at each turn, so the test does not say what becomes of them.
        soumettre(true);
        EXPECT_FALSE(ferme());
        EXPECT_EQ(toast(), u"« "_s + nom + u" » ajouté. Mettez le suivant."_s);
        EXPECT_EQ(f().champNom()->champ()->text(), QString());
        EXPECT_EQ(f().champAlerte()->champ()->text(), u"5"_s);
        EXPECT_EQ(f().categorieId(), u"cat-boissons"_s);
    }
    EXPECT_EQ(f().nbAjoutes(), 3);
    f().fermer();
    // Closing by hand still gives true once something was added, which tells the caller that the
    // products have changed. The end of the test checks the opposite case.
    EXPECT_EQ(dialogue().resultat(), QVariant(true));
    for (const QString nom : {u"Fanta"_s, u"Coca"_s, u"Sprite"_s}) {
        const auto p = produitNomme(nom);
        ASSERT_TRUE(p) << nom.toStdString();
        EXPECT_EQ(p->categorieId, u"cat-boissons"_s);
        EXPECT_FALSE(p->gereParSerie);
        EXPECT_EQ(p->stockActuel, 2);
    }
    // Closed without adding: no result.
    ouvrir({});
    f().fermer();
    EXPECT_FALSE(dialogue().resultat());
}

TEST_F(ProduitFormTest, AFailedDeletionSaysWhyAndKeepsTheFormOpen)
{
    // Offline (as every test here), so that no background push sends the waiting sale.
    const auto vendu = produitCommun(u"p1"_s, 5);
    // A sale that exists only on the device and whose line points to p1. The product must then be
    // kept, or the sale still waiting to be sent would refer to something that is gone.
    auto vente = Local::LocalVentesCompanion::insert(u"v1"_s, u"b1"_s, u"ESPECES"_s);
    vente.montantTotal = 1000.0;
    auto ligneVente = Local::LocalLignesVenteCompanion::insert(QString(), 1000);
    ligneVente.produitId = std::optional(u"p1"_s);
    ligneVente.quantite = 1;
    await(db()->enregistrerVente(vente, {ligneVente}));
    const auto refuse = produitCommun(u"p2"_s, 5);
    // Here it is the server that refuses, once, with a 409. The form shows its own sentence rather
    // than the detail of the answer.
    serveur.http().failRequest(u"DELETE"_s, ContractServer::api(u"/produits/p2"_s), 1,
                               FakeServer::json(409, QJsonObject{{"detail", "Produit déjà vendu."}}));
    const auto libre = produitCommun(u"p3"_s, 5);
    struct Cas {
        Local::LocalProduit produit;
        QString message;
        bool supprime;
    };
    const std::vector<Cas> cas{
        {vendu, u"Ce produit a une vente pas encore envoyée. Envoyez vos ventes (Réglages) puis réessayez."_s, false},
        {refuse, u"Impossible de supprimer ce produit car il a déjà été vendu."_s, false},
        {libre, u"Produit supprimé."_s, true},
    };
    for (const Cas &c : cas) {
        SCOPED_TRACE(c.produit.id.toStdString());
        confirmations.clear();
        ouvrir({.produit = c.produit});
        f().boutonSupprimer()->click();
        // The three messages differ, so one left over from the previous case cannot satisfy this
        // wait.
        EXPECT_TRUE(waitUntil([&] { return toast() == c.message; }, 5s)) << toast().toStdString();
        EXPECT_EQ(confirmations.value(0), u"Supprimer "_s + c.produit.id +
                                              u" ? | Un produit déjà vendu ne peut pas être supprimé : ses ventes restent dans "
                                              "l'historique. | Supprimer le produit"_s);
        EXPECT_EQ(ferme(), c.supprime);
        // The local row must go only when the deletion succeeded: a product refused by the server
        // but erased here would be missing from the till.
        EXPECT_EQ(await(db()->getProduit(c.produit.id)).has_value(), !c.supprime);
        if (!c.supprime)
            EXPECT_TRUE(f().boutonSupprimer()->isEnabled());
    }
}

TEST_F(ProduitFormTest, WithoutNetworkANewProductIsCreatedWithoutItsPhotoAndAnEditIsNotSaved)
{
    // Only the upload of the image loses its connection, so what follows comes from the photo and
    // not from the product's own request.
    serveur.http().on(u"POST"_s, ContractServer::api(u"/uploads/image"_s),
                      [](const FakeServer::Request &) { return FakeServer::dropped(); });
    // A real JPEG made in memory, so the form receives bytes that an image reader can decode.
    QByteArray photo;
    QBuffer tampon(&photo);
    tampon.open(QIODevice::WriteOnly);
    QImage image(8, 8, QImage::Format_RGB32);
    image.fill(Qt::darkGreen);
    image.save(&tampon, "JPEG");

    ouvrir({});
    taper(f().champNom(), u"Savon"_s);
    taper(f().champVente(), u"300"_s);
    taper(f().champStock(), u"4"_s);
    f().choisirPhoto(photo);
    // For a new product the photo is secondary: the product is stored without an image, the form
    // closes and the message says what is missing.
    soumettre();
    ASSERT_EQ(dialogue().resultat(), QVariant(true));
    const auto savon = produitNomme(u"Savon"_s);
    ASSERT_TRUE(savon);
    EXPECT_EQ(savon->imageUrl, std::nullopt);
    EXPECT_EQ(toast(), u"Produit ajouté sans la photo (pas d’internet) : ajoutez-la plus tard depuis sa fiche."_s);

    const auto p = produitCommun(u"p1"_s, 4);
    ouvrir({.produit = p});
    taper(f().champNom(), u"Savon de Marseille"_s);
    f().choisirPhoto(photo);
    // An edit is all or nothing. As the photo could not be sent, no PATCH goes out and the stored
    // name stays "p1", while the form remains open, unlocked and filled in, ready to be submitted
    // again.
    soumettre();
    EXPECT_FALSE(ferme());
    EXPECT_FALSE(toast().isEmpty());
    EXPECT_TRUE(serveur.requetes(u"PATCH"_s, u"/produits/p1"_s).isEmpty());
    EXPECT_EQ(await(db()->getProduit(u"p1"_s))->nom, u"p1"_s);
    EXPECT_EQ(f().champNom()->champ()->text(), u"Savon de Marseille"_s) << "nothing typed is lost";
    EXPECT_FALSE(f().occupe());
}

// --- The whole road -------------------------------------------------------------------------

TEST_F(ProduitFormTest, ARetailProductCreatedOfflineIsSentOnceThenEditedAndDeleted)
{
    // The server cannot be reached while the product is created.
    serveur.programmer(u"POST"_s, u"/produits/"_s, Panne::refus(503));
    reseau->emettre({Platform::TypeConnexion::aucune});
    // The callbacks do nothing, since the values are read from the container further down. The two
    // handles are kept in scope until the end of the test.
    auto ecoute = container->listen(Catalogue::stockProvider, [](const auto &) {});
    auto ecouteNiveaux = container->listen(Catalogue::conditionnementsProvider, [](const auto &) {});
    ouvrir({});
    taper(f().champNom(), u"Lait Bonnet Rouge"_s);
    f().detail().allumer(true);
    f().detail().nomHaut()->setText(u"Carton"_s);
    // Names the smallest unit, which would otherwise be "pièce". One carton holds 24 of them.
    f().detail().niveaux()[0]->nom->setText(u"boîte"_s);
    f().detail().niveaux()[0]->contenu->setText(u"24"_s);
    f().detail().niveaux()[0]->prix->setText(u"350"_s);
    taper(f().champVente(), u"8000"_s);
    taper(f().champAchat(), u"7200"_s);
    taper(f().champStock(), u"2"_s);
    soumettre();
    ASSERT_EQ(dialogue().resultat(), QVariant(true)) << toast().toStdString();
    const auto cree = produitNomme(u"Lait Bonnet Rouge"_s);
    ASSERT_TRUE(cree);
    EXPECT_FALSE(cree->synced);
    // The product and its packagings reach the live catalogue separately, so the test waits until
    // both have values and the new product's packaging is among them.
    ASSERT_TRUE(waitUntil([&] {
        const auto produits = container->read(Catalogue::stockProvider);
        const auto niveaux = container->read(Catalogue::conditionnementsProvider);
        return produits.hasValue() && niveaux.hasValue() && niveaux.valueOrNull()->contains(cree->id);
    }, 5s));
    const auto niveaux = Catalogue::niveauxDeVente(*cree, container->read(Catalogue::conditionnementsProvider).valueOrNull()->value(cree->id));
    // Two levels for one stored packaging, because the unit itself counts as a level. The 48 units
    // are exactly 2 x 24, so the text mentions no remainder.
    ASSERT_EQ(niveaux.size(), 2u);
    EXPECT_EQ(Catalogue::stockLisible(cree->stockActuel, niveaux, cree->unite), u"2 cartons"_s);

    // Forgets the attempts made so far, so the count below covers only what is sent after the
    // network returns. It must be exactly one, even if the change of connection starts a push of
    // its own besides the one requested here.
    serveur.http().clearRequests();
    reseau->emettre({Platform::TypeConnexion::wifi});
    await(container->read(Sync::syncServiceProvider)->pushPending());
    const auto envois = serveur.requetes(u"POST"_s, u"/produits/"_s);
    ASSERT_EQ(envois.size(), 1);
    const QJsonObject corps = envois[0].json().toObject();
    // The id made on the device is the one the server receives. The later PATCH and DELETE rely on
    // it, as does the local row.
    EXPECT_EQ(corps.value(u"id").toString(), cree->id);
    EXPECT_EQ(corps.value(u"nom").toString(), u"Lait Bonnet Rouge"_s);
    // The figures go out per unit: 2 x 24 = 48 in stock and 7200 / 24 = 300 for the cost. The
    // alert of 5 was already in units and is not multiplied.
    EXPECT_EQ(corps.value(u"stock_actuel").toInt(), 48);
    EXPECT_EQ(corps.value(u"stock_alerte").toInt(), 5);
    EXPECT_DOUBLE_EQ(corps.value(u"prix_achat_moyen").toDouble(), 300);
    EXPECT_DOUBLE_EQ(corps.value(u"prix_vente_suggere").toDouble(), 350);
    EXPECT_EQ(corps.value(u"unite").toString(), u"boîte"_s);
    EXPECT_FALSE(corps.contains(u"code_barre") && !corps.value(u"code_barre").isNull());
    const QJsonArray emballages = corps.value(u"conditionnements").toArray();
    ASSERT_EQ(emballages.size(), 1);
    EXPECT_EQ(emballages[0].toObject().value(u"nom").toString(), u"Carton"_s);
    EXPECT_EQ(emballages[0].toObject().value(u"facteur").toInt(), 24);
    EXPECT_DOUBLE_EQ(emballages[0].toObject().value(u"prix_vente").toDouble(), 8000);
    ASSERT_TRUE(await(db()->getProduit(cree->id))->synced);

    // Its price changes: the carton's field holds the carton, the piece keeps its own.
    ouvrir({.produit = *await(db()->getProduit(cree->id))});
    ASSERT_TRUE(waitUntil([&] { return f().detail().dejaAuDetail(); }, 3s));
    EXPECT_EQ(f().champVente()->champ()->text(), u"8000"_s);
    taper(f().champVente(), u"8500"_s);
    soumettre();
    ASSERT_EQ(dialogue().resultat(), QVariant(true)) << toast().toStdString();
    const QJsonObject patch = dernierCorps(u"PATCH"_s, u"/produits/"_s + cree->id);
    // The new price concerns the carton only. Were the main field taken for the unit's price, 8500
    // would replace 350 here.
    EXPECT_DOUBLE_EQ(patch.value(u"prix_vente_suggere").toDouble(), 350);
    EXPECT_DOUBLE_EQ(patch.value(u"conditionnements").toArray()[0].toObject().value(u"prix_vente").toDouble(), 8500);
    EXPECT_FALSE(patch.contains(u"prix_achat_moyen")) << "the cost was not touched";
    EXPECT_DOUBLE_EQ(await(db()->getConditionnementsDuProduit(cree->id))[0].prixVente, 8500);

    ouvrir({.produit = *await(db()->getProduit(cree->id))});
    f().boutonSupprimer()->click();
    EXPECT_TRUE(waitUntil([&] { return toast() == u"Produit supprimé."_s; }, 5s)) << toast().toStdString();
    // The server is asked once, and the local packagings go with the product, so no row is left
    // pointing to a missing one.
    EXPECT_EQ(serveur.requetes(u"DELETE"_s, u"/produits/"_s + cree->id).size(), 1);
    EXPECT_FALSE(await(db()->getProduit(cree->id)));
    EXPECT_TRUE(await(db()->getConditionnementsDuProduit(cree->id)).empty());
}

// Goes through the function that the screens call instead of the fixture's ouvrir(). The fixture
// therefore knows nothing of this dialog, and f(), dialogue() and ferme() must not be used here.
TEST_F(ProduitFormTest, ThePlainOpenerGivesTrueAfterAdditionsClosedByHand)
{
    fenetre.resize(kBureau, 800);
    fenetre.show();
    bool fini = false;
    bool resultat = false;
    // Started without waiting, because the opener only finishes once the dialog is closed, which
    // the test does further down. As above, parameters are used instead of captures so that they
    // live as long as the coroutine.
    Async::launch([](QWidget *contexte, State::ProviderContainer &c, bool &r, bool &termine) -> QCoro::Task<> {
        OptionsFormulaireProduit options;
        auto formulaire = Stock::ouvrirProduitForm(contexte, c, std::move(options));
        r = co_await std::move(formulaire);
        termine = true;
    }(&fenetre, *container, resultat, fini));
    ProduitFormDialog *form = nullptr;
    // The opener gives no access to its dialog, so it is looked for among the application's
    // visible top-level windows until the form inside it exists.
    ASSERT_TRUE(waitUntil([&] {
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *d = qobject_cast<Shared::Dialogue *>(w); d && d->isVisible())
                form = d->findChild<ProduitFormDialog *>();
        return form != nullptr;
    }, 3s));
    taper(form->champNom(), u"Bic"_s);
    taper(form->champVente(), u"100"_s);
    // The addition leaves the dialog open, and the close button then ends it. The true that comes
    // back is due to the product added before, not to the way the form was closed.
    await(form->soumettre(true));
    form->boutonFermer()->click();
    ASSERT_TRUE(waitUntil([&] { return fini; }, 3s));
    EXPECT_TRUE(resultat);
}

} // namespace
} // namespace Kovalu::Testing
