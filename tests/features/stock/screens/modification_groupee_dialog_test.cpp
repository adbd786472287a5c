// The bulk edit dialog driven as a shopkeeper would, over a real database and the contract server:
// which fields it shows for the chosen products, the nine-digit fields, the rayon picker, the
// confirmation it asks, what it sends and writes, and what a failure leaves (nothing, the
// quantity included, when the server cannot be reached).
#include "support/caisse_base_fixture.h"
#include "features/stock/screens/modification_groupee_dialog.h"
#include "features/stock/stock.h"
#include "features/stock/widgets/categorie_selector.h"
#include "features/stock/widgets/champ_groupe.h"
#include "features/sync/sync.h"
#include "shared/amount_text.h"
#include "shared/app_button.h"
#include "shared/app_snackbar.h"
#include "shared/desktop/fenetre_bureau.h"
#include "support/captures.h"
#include "support/reduced_motion.h"

#include <QApplication>
#include <QJsonArray>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <tuple>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace Kovalu::Testing {
namespace {

using Stock::ChampGroupe;
using Stock::ModificationGroupeeDialog;

// Given bare to requetes() when reading back what was sent, and through ContractServer::api() when
// a test replaces the route's answer; both have to name the same route.
const QString kModifier = u"/produits/modifier-plusieurs"_s;

// Filled by position in the tests, so the order of the fields matters: {"tel", 1, true, true} is
// one unit in stock, tracked, followed by serial number. Whatever is left out keeps its default,
// so {"riz"} is 10 in stock, tracked, with no serial number, unit or category.
struct Produit {
    const char *id;
    qint64 stock = 10;
    bool suivi = true;
    bool serie = false;
    std::optional<QString> unite{};
    std::optional<QString> categorie{};
};

// Holds one dialog at a time. A test either calls ouvrir(), which fills both _dialogue and
// _dialog, or opens the dialog itself and sets _dialog by hand; in that second case _dialogue
// stays null and attendreFin() cannot be used, since it dereferences it.
class ModificationGroupeeTest : public CaisseBaseFixture {
protected:
    ReducedMotion motion; // fades and slides show their end state at once
    ModificationGroupeeTest()
    {
        // Offline for the background synchronisation: no pull races what the tests write; the
        // bulk update itself still reaches the server.
        reseau->emettre({Platform::TypeConnexion::aucune});
        // Comes after the connection state is emitted, so the container is built when the device
        // is already reported as offline.
        recommencer();
    }
    ~ModificationGroupeeTest() override
    {
        // The dialog was built with a reference to the container, so it goes while the container
        // is still there.
        _dialogue.reset();
        Shared::AppSnackbar::masquer();
        // The job does nothing by itself; what counts is that its end is awaited here, before the
        // fixture's members are destroyed. The lambda captures nothing, so the coroutine holds no
        // reference to this scope.
        auto calme = container->read(Sync::syncServiceProvider)->exclusif([]() -> QCoro::Task<void> { co_return; });
        await(std::move(calme));
        EXPECT_TRUE(waitUntilIdle());
    }

    // Starts the application state again under another role. The database is not touched, so
    // products created before the call can still be read with ligne() afterwards. A reference to
    // an earlier dialog is no longer valid once this returns.
    void recommencer(const QString &role = u"OWNER"_s)
    {
        // Dialog first, container second: the dialog's content keeps working with the container it
        // was given.
        _dialogue.reset();
        container.reset();
        // The role has to be in storage before the new container exists, because the wait below
        // lets the authentication state load from it.
        storage->values.insert(QString::fromLatin1(Core::SecureStorageService::kRole), role);
        container = std::make_unique<State::ProviderContainer>(overrides());
        waitUntil([this] { return !container->read(Auth::authStateProvider).isLoading(); });
    }

    // A product the server and the device both have, at 1000 F and alert 2.
    Local::LocalProduit produit(const Produit &p)
    {
        // The id serves as the product's name too, on the server and on the device.
        const QString id = QString::fromLatin1(p.id);
        serveur.ajouterProduit(u"b1"_s, {.id = id, .nom = id, .prixAchatMoyen = 600.0, .prixVenteSuggere = 1000,
                                          .stockActuel = int(p.stock), .stockAlerte = 2, .categorieId = p.categorie,
                                          .gereParSerie = p.serie, .suiviStock = p.suivi, .unite = p.unite});
        auto c = Local::LocalProduitsCompanion::insert(id, u"b1"_s, id);
        c.stockActuel = p.stock;
        c.stockAlerte = 2;
        c.prixAchatMoyen = 600.0;
        c.prixVenteSuggere = 1000.0;
        c.suiviStock = p.suivi;
        c.gereParSerie = p.serie;
        c.unite = p.unite;
        c.categorieId = p.categorie;
        // Marked as synced because the server was given the same values just above.
        c.synced = true;
        await(db()->upsertProduit(c));
        // Read back so that the dialog receives the row as the database holds it. The optional can
        // be dereferenced because the row was just written.
        return *await(db()->getProduit(id));
    }
    std::vector<Local::LocalProduit> produits(const std::vector<Produit> &liste)
    {
        std::vector<Local::LocalProduit> lignes;
        for (const Produit &p : liste)
            lignes.push_back(produit(p));
        return lignes;
    }
    // Creates the category on the device and on the server. With a parent, create the parent
    // first, as the tests do, so that the id it points to exists.
    void rayon(const QString &id, const QString &nom, std::optional<QString> parent = std::nullopt)
    {
        auto c = Local::LocalCategoriesCompanion::insert(id, u"b1"_s, nom);
        c.parentId = parent;
        await(db()->upsertAllCategories({c}));
        serveur.ajouterCategorie(u"b1"_s, {.id = id, .nom = nom, .parentId = parent});
        // Drops the list already loaded, if there is one; the next read then includes the new
        // category.
        container->invalidate(Catalogue::categoriesProvider);
    }
    // Each call reads the database again, so it shows the state after an update, unlike the rows a
    // test kept from produits(). The id must exist, as the result is dereferenced unchecked.
    Local::LocalProduit ligne(const char *id) { return *await(db()->getProduit(QString::fromLatin1(id))); }

    // Opens the dialog over the chosen rows and returns once the categories are loaded and the
    // application is idle, so that a test never types into a dialog still waiting for its data.
    // Calling it again replaces the previous dialog, and references to that one become invalid.
    ModificationGroupeeDialog &ouvrir(std::vector<Local::LocalProduit> choisis, int largeur = 1280, int hauteur = 800)
    {
        // The previous dialog goes before the window is resized and before a new one is attached
        // to it.
        _dialogue.reset();
        fenetre.resize(largeur, hauteur);
        fenetre.show();
        _dialogue = std::make_unique<Shared::Dialogue>(&fenetre, Shared::OptionsDialogue{});
        _dialogue->construire([&](Shared::Dialogue &d) {
            d.setLargeurs(ModificationGroupeeDialog::kLargeurMax, ModificationGroupeeDialog::kLargeurMax);
            // Only a borrowed pointer is kept here; the widget is handed over to the Dialogue
            // through the return value.
            _dialog = new ModificationGroupeeDialog(*container, d, choisis);
            return _dialog;
        });
        _dialogue->show();
        waitUntil([this] { return container->read(Catalogue::categoriesProvider).hasValue(); });
        EXPECT_TRUE(waitUntilIdle());
        return *_dialog;
    }
    ModificationGroupeeDialog &d() { return *_dialog; }

    // Types with key events so that the field's own input filter applies, which setText() would
    // bypass. The old text is removed first: typing 1500 over 2 gives 1500, not 21500.
    static void taper(ChampGroupe *champ, const QString &texte)
    {
        champ->champ()->setFocus();
        champ->champ()->selectAll();
        QTest::keyClick(champ->champ(), Qt::Key_Backspace);
        QTest::keyClicks(champ->champ(), texte);
    }
    // A missing field and a field without a help line both give an empty text, so a table of cases
    // can expect "" for either.
    static QString aide(ChampGroupe *champ)
    {
        auto *l = champ ? champ->findChild<QLabel *>(u"aide"_s) : nullptr;
        return l ? l->text() : QString();
    }
    // Presses the apply button and answers the question; gives its title and message.
    QStringList appliquer(bool oui = true)
    {
        // Removes the message of an earlier attempt; otherwise attendreFin() would take it for the
        // end of this one.
        Shared::AppSnackbar::masquer();
        QTest::mouseClick(d().boutonAppliquer(), Qt::LeftButton);
        QPushButton *bouton = nullptr;
        EXPECT_TRUE(waitUntil([&] { return (bouton = visible<QPushButton>(oui ? u"confirmer"_s : u"annuler"_s)) != nullptr; }));
        // A plain return, because the ASSERT macros of GoogleTest cannot be used in a function
        // that returns a value. The failure is already recorded by the line above.
        if (!bouton)
            return {};
        // The title comes first and the message second; callers rely on that order, for example
        // with value(1) for the message.
        QStringList question;
        for (const char *nom : {"titre", "message"})
            if (auto *l = bouton->window()->findChild<QLabel *>(QString::fromLatin1(nom)))
                question << l->text();
        // The click may delete the question and its button. The guarded pointer then becomes null,
        // and the wait ends on that as well as on a button merely hidden.
        QPointer<QPushButton> garde(bouton);
        QTest::mouseClick(bouton, Qt::LeftButton);
        waitUntil([&] { return !garde || !garde->isVisible(); });
        return question;
    }
    // Waits for the writes to end: the dialog closed, or open again with its message shown.
    void attendreFin()
    {
        // A result means the dialog closed, a toast alone means it stayed open with an error.
        // Eight seconds leave room for the answer that one test delays by three. It relies on
        // appliquer() having cleared the previous toast.
        EXPECT_TRUE(waitUntil([this] { return _dialogue->resultat().has_value() || !toast().isEmpty(); }, 8s));
        EXPECT_TRUE(waitUntilIdle());
    }
    QString champRayon() const { return _dialog->selecteurRayon()->texte(); }
    // The ASSERT lines leave only this helper when they fail; the calling test goes on.
    void choisirDansLeSelecteur(const QString &nomTuile, const std::optional<QString> &attendu)
    {
        QTest::mouseClick(d().selecteurRayon(), Qt::LeftButton);
        QPushButton *tuile = nullptr;
        ASSERT_TRUE(waitUntil([&] { return (tuile = visible<QPushButton>(nomTuile)) != nullptr; }));
        QTest::mouseClick(tuile, Qt::LeftButton);
        // Both conditions are needed: nullopt is a real choice here, no category, so the value
        // alone would not tell a choice made from no choice at all.
        ASSERT_TRUE(waitUntil([&] { return d().changerRayon() && d().rayonChoisi() == attendu; }));
        EXPECT_TRUE(waitUntilIdle());
    }
    QList<FakeServer::Request> envois() const { return serveur.requetes(u"POST"_s, kModifier); }

    // Declared before _dialogue, so it outlives the dialog that was given its address.
    QWidget fenetre;
    std::unique_ptr<Shared::Dialogue> _dialogue;
    // Not owned. It dangles once its dialog is destroyed, until ouvrir() or the test sets it
    // again.
    ModificationGroupeeDialog *_dialog = nullptr;
};

TEST_F(ModificationGroupeeTest, TheFieldsAndHelpLinesFollowTheChosenProducts)
{
    // An empty help text stands for no help line, or for no field at all when quantite is false.
    struct Cas {
        const char *nom;
        std::vector<Produit> produits;
        const char *titre;
        bool quantite; // the quantity and alert fields
        const char *aideQuantite;
        const char *aideVente;
    };
    // The quantity counts for a product that is tracked and has no serial number. A phone with a
    // serial number and an untracked dish leave nobody to count, so both fields are missing. With
    // riz, sel and plat, one of three is left out and the sentence is singular; with riz, plat and
    // tel, two are left out and it turns plural. "Pièce" and " pièce " count as one unit, so
    // capitals and outer spaces do not matter, while pièce and morceau together give the general
    // wording.
    const std::vector<Cas> cas{
        {"téléphone et plat", {{"tel", 1, true, true}, {"garba", 0, false}}, "Modifier 2 produits", false, "", ""},
        {"un seul, compté", {{"riz"}}, "Modifier 1 produit", true, "Notée au journal des entrées et sorties", ""},
        {"un sur trois sans suivi", {{"riz"}, {"sel"}, {"plat", 0, false}}, "Modifier 3 produits", true,
         "1 sans suivi du stock ne change pas", ""},
        {"deux sur trois", {{"riz"}, {"plat", 0, false}, {"tel", 2, true, true}}, "Modifier 3 produits", true,
         "2 sans suivi du stock ne changent pas", ""},
        {"Pièce et pièce", {{"bic", 10, true, false, u"Pièce"_s}, {"craie", 5, true, false, u" pièce "_s}},
         "Modifier 2 produits", true, "Vendus au détail : pour 1 pièce", "Vendus au détail : pour 1 pièce"},
        {"deux unités", {{"bic", 10, true, false, u"pièce"_s}, {"sucre", 5, true, false, u"morceau"_s}, {"riz"}},
         "Modifier 3 produits", true, "Vendus au détail : pour leur plus petite unité",
         "Vendus au détail : pour leur plus petite unité"},
    };
    for (const Cas &c : cas) {
        SCOPED_TRACE(c.nom);
        // Some ids come back from case to case, such as tel with 1 then 2 in stock; the upsert in
        // produit() rewrites the row for the case at hand.
        auto &dialog = ouvrir(produits(c.produits));
        EXPECT_EQ(dialog.findChild<QLabel *>(u"titre"_s)->text(), QString::fromUtf8(c.titre));
        EXPECT_EQ(dialog.boutonAppliquer()->text(), QString::fromUtf8(c.titre));
        EXPECT_EQ(dialog.champQuantite() != nullptr, c.quantite);
        EXPECT_EQ(dialog.champAlerte() != nullptr, c.quantite);
        // Searched in the widget tree as well: the field must not exist, rather than exist and be
        // hidden as the purchase price is for a manager.
        EXPECT_EQ(dialog.findChild<ChampGroupe *>(u"champQuantite"_s) != nullptr, c.quantite);
        EXPECT_EQ(aide(dialog.champQuantite()), QString::fromUtf8(c.aideQuantite));
        EXPECT_EQ(aide(dialog.champVente()), QString::fromUtf8(c.aideVente));
        if (c.quantite) {
            EXPECT_EQ(aide(dialog.champAlerte()), u"Alerte quand il en reste autant"_s);
        }
        EXPECT_EQ(champRayon(), u"Ne change pas"_s);
        EXPECT_FALSE(dialog.boutonGarderRayon()->isVisible());
        EXPECT_FALSE(dialog.boutonAppliquer()->isEnabled()) << "nothing typed yet";
    }
}

TEST_F(ModificationGroupeeTest, TheNumberFieldsTakeNineDigitsAndNothingElse)
{
    auto &dialog = ouvrir(produits({{"riz"}}));
    QLineEdit *vente = dialog.champVente()->champ();
    EXPECT_EQ(vente->placeholderText(), u"Ne change pas"_s);
    EXPECT_TRUE(dialog.champVente()->findChild<QLabel *>(u"libelle"_s)->isVisible()) << "the label stays above";

    // The letter and the comma are dropped one key at a time and the rest goes through: 1, 5, 0,
    // 0.
    taper(dialog.champVente(), u"15a0,0"_s);
    EXPECT_EQ(vente->text(), u"1500"_s) << "letters and signs are refused";
    taper(dialog.champVente(), u"123456789"_s);
    QTest::keyClicks(vente, u"0"_s);
    EXPECT_EQ(vente->text(), u"123456789"_s) << "a tenth digit is refused";
    // insert() puts in the whole text at once, as a paste does, so this exercises another path
    // than the key by key typing above.
    vente->clear();
    vente->insert(u"1 500 F"_s);
    EXPECT_EQ(vente->text(), u"1500"_s) << "a pasted amount keeps its digits";
    vente->clear();
    // Eleven digits. Cut at nine they would read 123456789, a believable but wrong price, hence
    // the empty field expected.
    vente->insert(u"12 345 678 901"_s);
    EXPECT_EQ(vente->text(), QString()) << "too long to paste: refused whole, never cut into another number";
    EXPECT_FALSE(dialog.boutonAppliquer()->isEnabled());

    // An empty field means no change, so 0 has to be told apart from empty: it sets the stock to
    // nothing.
    taper(dialog.champQuantite(), u"0"_s);
    // Stops the test if the list is empty, since the next check reads its first element.
    ASSERT_EQ(dialog.changements().size(), 1u);
    EXPECT_EQ(dialog.changements()[0], (ModificationGroupeeDialog::Changement{u"Quantité en stock"_s, u"0"_s}))
        << "0 is a change";
    EXPECT_TRUE(dialog.boutonAppliquer()->isEnabled());
}

TEST_F(ModificationGroupeeTest, TheConfirmedChangesAreSentThenTheQuantitySetThroughMovements)
{
    fenetre.resize(1280, 800);
    fenetre.show();
    // Three different situations for a quantity of 0: riz has to come down from 12, sel is already
    // there, garba is not tracked.
    const auto choisis = produits({{"riz", 12}, {"sel", 0}, {"garba", 0, false}});
    // Through the opening function the stock list calls.
    auto ouverture = Stock::afficherModificationGroupeeDialog(&fenetre, *container, choisis);
    ModificationGroupeeDialog *dialog = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (dialog = visible<ModificationGroupeeDialog>(u"ModificationGroupeeDialog"_s)) != nullptr; }));
    // Lets d() and appliquer() work on this dialog, which ouvrir() did not create.
    _dialog = dialog;
    taper(dialog->champQuantite(), u"0"_s);
    taper(dialog->champVente(), u"1500"_s);
    taper(dialog->champAlerte(), u"4"_s);

    // Refused: nothing is sent, the dialog stays as typed.
    appliquer(false);
    ASSERT_TRUE(waitUntilIdle());
    EXPECT_TRUE(envois().isEmpty());
    EXPECT_EQ(dialog->champVente()->champ()->text(), u"1500"_s);
    EXPECT_TRUE(dialog->boutonAppliquer()->isEnabled());

    const QString f = Shared::AmountText::format(1500, true);
    // Fixes the format, with its non-breaking spaces, once; the expected question below can then
    // reuse the text.
    EXPECT_EQ(f, u"1\u00A0500\u00A0F"_s);
    const QStringList question = appliquer(true);
    // One line for each change, then a blank line and the note on the products whose quantity
    // stays: here one, garba.
    EXPECT_EQ(question, (QStringList{u"Modifier 3 produits ?"_s,
                                     u"Quantité en stock : 0\nPrix de vente : "_s + f
                                         + u"\nBientôt fini à : 4\n\n1 sans suivi du stock ou suivi par IMEI : leur quantité ne change pas."_s}));
    // Awaited only now, because the opening function finishes when the dialog closes.
    EXPECT_TRUE(await(std::move(ouverture))) << "closes with true";
    EXPECT_TRUE(waitUntil([] { return toast().contains(u"3 produits modifiés."_s); }));

    // Exactly one request for both attempts: the one answered with no added none.
    ASSERT_EQ(envois().size(), 1);
    const QJsonObject corps = envois().first().json().toObject();
    QStringList cles = corps.keys();
    cles.sort();
    // The quantity is absent, as it is applied on the device through stock movements, and so are
    // the fields left empty: a key that is not sent means no change.
    EXPECT_EQ(cles, (QStringList{u"boutique_id"_s, u"ids"_s, u"prix_vente_suggere"_s, u"stock_alerte"_s}));
    EXPECT_EQ(corps.value(u"ids").toArray().size(), 3);
    EXPECT_EQ(corps.value(u"prix_vente_suggere").toDouble(), 1500.0);
    // garba is included on purpose: being untracked spares it the quantity, not the price or the
    // alert.
    for (const char *id : {"riz", "sel", "garba"}) {
        SCOPED_TRACE(id);
        EXPECT_EQ(ligne(id).prixVenteSuggere, 1500.0);
        EXPECT_EQ(ligne(id).stockAlerte, 4);
        EXPECT_EQ(ligne(id).prixAchatMoyen, 600.0);
    }
    EXPECT_EQ(stock(u"riz"_s), 0) << "quantity 0 set";
    EXPECT_EQ(stock(u"garba"_s), 0);
    const auto mouvements = await(db()->executer([](Local::Requetes &r) { return r.getMouvementsByBoutique(u"b1"_s); }));
    // riz goes from 12 to 0 and gets a movement; sel is at 0 already and garba is not tracked, so
    // neither gets one.
    ASSERT_EQ(mouvements.size(), 1u) << "only the counted product whose stock differs moves";
    EXPECT_EQ(mouvements.front().produitId, u"riz"_s);
    // The size of the move, 12 to 0, written without a sign even though the stock goes down.
    EXPECT_EQ(mouvements.front().quantite, 12);
    EXPECT_EQ(mouvements.front().motif, u"Modification générale : stock mis à 0"_s);
}

TEST_F(ModificationGroupeeTest, OfflineOnlyTheQuantityChanges)
{
    // The server cannot be reached: every bulk update loses its connection.
    serveur.http().on(u"POST"_s, ContractServer::api(kModifier), [](const FakeServer::Request &) {
        FakeServer::Response r;
        r.drop = true;
        return r;
    });
    const auto choisis = produits({{"riz", 3}, {"sel", 5}});

    // First the quantity alone: the stocks of 3 and 5 both become 7 although the route drops its
    // connections.
    ouvrir(choisis);
    taper(d().champQuantite(), u"7"_s);
    appliquer();
    attendreFin();
    EXPECT_EQ(_dialogue->resultat(), QVariant(true));
    EXPECT_TRUE(envois().isEmpty()) << "the quantity alone asks nothing of the server";
    EXPECT_EQ(stock(u"riz"_s), 7);
    EXPECT_EQ(stock(u"sel"_s), 7);
    EXPECT_EQ(toast(), u"2 produits modifiés."_s);

    // The rows are read again because choisis still holds the stocks of 3 and 5 from before the
    // first change.
    ouvrir({ligne("riz"), ligne("sel")});
    taper(d().champQuantite(), u"9"_s);
    // One field besides the quantity is enough to make the whole change depend on the server.
    taper(d().champVente(), u"2000"_s);
    appliquer();
    attendreFin();
    EXPECT_FALSE(_dialogue->resultat().has_value()) << "the dialog stays open";
    EXPECT_EQ(toast(), u"Pas de connexion. Sans internet, seule la quantité se modifie : videz les autres champs, ou réessayez plus tard."_s);
    // The request did leave and was recorded before the connection dropped. The number of attempts
    // is left open on purpose.
    EXPECT_FALSE(envois().isEmpty());
    // Still 7 and not 9, which shows that the quantity is written only after the server has
    // accepted the rest.
    EXPECT_EQ(stock(u"riz"_s), 7) << "the quantity is not set either";
    EXPECT_EQ(ligne("riz").prixVenteSuggere, 1000.0);
    // What was typed stays in place, so the shopkeeper can try again or empty the price and keep
    // the quantity.
    EXPECT_EQ(d().champVente()->champ()->text(), u"2000"_s);
    EXPECT_TRUE(d().boutonAppliquer()->isEnabled());
    EXPECT_TRUE(d().boutonAnnuler()->isEnabled());
}

TEST_F(ModificationGroupeeTest, AServerFailureKeepsTheDialogOpenWithItsMessage)
{
    struct Cas {
        const char *nom;
        FakeServer::Response reponse;
        QString message;
    };
    // The first case needs a delay longer than the time the client waits, since the message
    // expected is the one for no answer; its 200 comes too late to count. The second shows that
    // the server's own detail text is displayed word for word.
    const std::vector<Cas> cas{
        {"trop lent", FakeServer::delayed(3s, FakeServer::json(200, QJsonObject{})),
         u"Le serveur ne répond pas. Rien n’a changé : réessayez."_s},
        {"refusé", FakeServer::json(409, QJsonObject{{u"detail"_s, u"Un autre appareil modifie ces produits."_s}}),
         u"Un autre appareil modifie ces produits."_s},
    };
    // Created once for both cases: each failure must leave the stock at 3 and the alert at 2, so
    // the rows remain accurate for the next one.
    const auto choisis = produits({{"riz", 3}});
    for (const Cas &c : cas) {
        SCOPED_TRACE(c.nom);
        serveur.http().failRequest(u"POST"_s, ContractServer::api(kModifier), 1, c.reponse);
        ouvrir(choisis);
        taper(d().champQuantite(), u"8"_s);
        // The alert is what brings the server in; with the quantity alone no request would be sent
        // and nothing would fail.
        taper(d().champAlerte(), u"1"_s);
        appliquer();
        attendreFin();
        EXPECT_FALSE(_dialogue->resultat().has_value());
        EXPECT_EQ(toast(), c.message);
        // The 8 typed was not applied, although the quantity could have been written without the
        // server.
        EXPECT_EQ(stock(u"riz"_s), 3);
        EXPECT_EQ(ligne("riz").stockAlerte, 2);
        EXPECT_TRUE(d().boutonAppliquer()->isEnabled());
        // The late answer is the server's business; let it land before the next case.
        ASSERT_TRUE(waitUntil([&] { return serveur.http().answered() == int(serveur.http().requests().size()); }));
        ASSERT_TRUE(waitUntilIdle());
    }
}

TEST_F(ModificationGroupeeTest, SansRayonClearsTheCategoriesAndNePasChangerTakesItBack)
{
    rayon(u"c1"_s, u"Boissons"_s);
    rayon(u"c2"_s, u"Jus"_s, u"c1"_s);
    // Each product starts in a category, one in the child and one in the parent, so clearing them
    // is visible in the rows at the end.
    const auto choisis = produits({{"bissap", 4, true, false, {}, u"c2"_s}, {"eau", 6, true, false, {}, u"c1"_s}});
    ouvrir(choisis);
    EXPECT_EQ(champRayon(), u"Ne change pas"_s);

    // Choosing no category is a change like any other: it is listed, it enables the button and it
    // can be undone.
    choisirDansLeSelecteur(u"sans-categorie"_s, std::nullopt);
    EXPECT_EQ(champRayon(), u"Sans rayon"_s);
    EXPECT_TRUE(d().boutonGarderRayon()->isVisible());
    EXPECT_EQ(d().changements(), (std::vector<ModificationGroupeeDialog::Changement>{{u"Rayon"_s, u"Sans rayon"_s}}));
    EXPECT_TRUE(d().boutonAppliquer()->isEnabled());

    QTest::mouseClick(d().boutonGarderRayon(), Qt::LeftButton);
    EXPECT_FALSE(d().changerRayon());
    EXPECT_EQ(champRayon(), u"Ne change pas"_s);
    EXPECT_FALSE(d().boutonGarderRayon()->isVisible());
    EXPECT_TRUE(d().changements().empty());
    EXPECT_FALSE(d().boutonAppliquer()->isEnabled()) << "nothing else filled";

    // A child category is shown with its whole path, so Jus appears behind its parent Boissons.
    choisirDansLeSelecteur(u"categorie-c2"_s, u"c2"_s);
    EXPECT_EQ(d().changements(), (std::vector<ModificationGroupeeDialog::Changement>{
                                     {u"Rayon"_s, u"Boissons"_s + Shared::kSeparateurChemin + u"Jus"_s}}));
    // Replaces the choice of c2, so the request must carry null and not the earlier id.
    choisirDansLeSelecteur(u"sans-categorie"_s, std::nullopt);
    capture(*_dialogue, u"modification_groupee_sans_rayon"_s);
    // value(1) is the message; it gives an empty text, and so a plain failure, if the question did
    // not appear.
    EXPECT_EQ(appliquer().value(1), u"Rayon : Sans rayon"_s);
    attendreFin();
    EXPECT_EQ(_dialogue->resultat(), QVariant(true));
    const QJsonObject corps = envois().last().json().toObject();
    // The key must be there and hold null: that is what clears the category, whereas a missing key
    // leaves it as it is.
    EXPECT_TRUE(corps.contains(u"categorie_id"));
    EXPECT_TRUE(corps.value(u"categorie_id").isNull());
    EXPECT_EQ(ligne("bissap").categorieId, std::nullopt);
    EXPECT_EQ(ligne("eau").categorieId, std::nullopt);
    EXPECT_EQ(stock(u"eau"_s), 6);
}

TEST_F(ModificationGroupeeTest, OnlyTheOwnerSeesAndChangesThePurchasePrice)
{
    {
        // The block ends the life of this reference before recommencer() destroys the dialog
        // behind it.
        auto &dialog = ouvrir(produits({{"riz"}}));
        ASSERT_TRUE(dialog.champAchat());
        EXPECT_TRUE(dialog.champAchat()->isVisible());
        EXPECT_EQ(dialog.champAchat()->findChild<QLabel *>(u"libelle"_s)->text(), u"Prix d’achat"_s);
        taper(dialog.champAchat(), u"800"_s);
        EXPECT_EQ(dialog.changements(), (std::vector<ModificationGroupeeDialog::Changement>{
                                            {u"Prix d’achat"_s, Shared::AmountText::format(800, true)}}));
    }
    // Same database, other role: riz is still there, with its purchase price of 600, as the 800
    // typed above was not applied.
    recommencer(u"MANAGER"_s);
    auto &dialog = ouvrir({ligne("riz")});
    // For a manager the field still exists and is only hidden, so its text must be ignored as
    // well, which the next steps check.
    EXPECT_FALSE(dialog.champAchat()->isVisible());
    // Even a text that reached the hidden field is neither shown nor sent.
    dialog.champAchat()->champ()->setText(u"800"_s);
    taper(dialog.champVente(), u"1200"_s);
    EXPECT_EQ(dialog.changements(), (std::vector<ModificationGroupeeDialog::Changement>{
                                        {u"Prix de vente"_s, Shared::AmountText::format(1200, true)}}));
    appliquer();
    attendreFin();
    EXPECT_EQ(_dialogue->resultat(), QVariant(true));
    // The singular form, for one product.
    EXPECT_EQ(toast(), u"Produit modifié."_s);
    EXPECT_FALSE(envois().last().json().toObject().contains(u"prix_achat_moyen"));
    EXPECT_EQ(ligne("riz").prixAchatMoyen, 600.0);
    EXPECT_EQ(ligne("riz").prixVenteSuggere, 1200.0);
}

TEST_F(ModificationGroupeeTest, NarrowAndDesktopScreenshots)
{
    rayon(u"c1"_s, u"Boissons"_s);
    const auto choisis = produits({{"bic", 10, true, false, u"pièce"_s}, {"craie", 5, true, false, u"pièce"_s},
                                   {"plat", 0, false}});
    // A phone-sized window and a desktop one; the third element names the image.
    for (const auto &[largeur, hauteur, nom] : {std::tuple{360, 640, "etroit"}, std::tuple{1280, 800, "bureau"}}) {
        ouvrir(choisis, largeur, hauteur);
        taper(d().champQuantite(), u"24"_s);
        taper(d().champVente(), u"150"_s);
        const QPixmap image = capture(*_dialogue, u"modification_groupee_"_s + QString::fromLatin1(nom));
        // Two limits apply together: the dialog's own maximum and the room the window leaves. At
        // 360 wide, the card may take 320 at most.
        EXPECT_LE(_dialogue->carte()->width(), ModificationGroupeeDialog::kLargeurMax);
        EXPECT_LE(_dialogue->carte()->width(), largeur - 40) << "within the window's margins";
        EXPECT_FALSE(image.isNull());
    }
}

} // namespace
} // namespace Kovalu::Testing
