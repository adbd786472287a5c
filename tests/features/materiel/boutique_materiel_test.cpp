// The supplies shop: the catalogue's mapping, the cart's stock rule and order identifier, the
// order message and request against the contract fake, the chat link, and the screens' cart.
#include "build_config.h"
#include "core/liens_externes.h"
#include "core/storage/secure_storage_provider.h"
#include "features/auth/auth.h"
#include "features/materiel/catalogue/boutique_materiel.h"
#include "features/materiel/screens/shop_screen.h"
#include "framework/async/task.h"
#include "shared/amount_text.h"
#include "shared/app_snackbar.h"

#include "support/captures.h"
#include "support/contract_server.h"
#include "support/contract_server_shop.h"
#include "support/fake_secure_storage.h"
#include "support/fixtures_coque.h"
#include "support/reduced_motion.h"
#include "support/test_app.h"
#include "support/fake_url_launcher.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QJsonArray>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <QUrlQuery>

#include <limits>

using namespace Kovalu;
using namespace Qt::StringLiterals;
using Materiel::ProductCategory;
using Materiel::ShopProduct;
using Testing::ContractServer;
using Testing::waitUntil;

namespace {

// A product identifier in UUID form. The short ones used elsewhere, such as "RL-58" or "a", are
// not UUIDs, and an order line carries produit_id for the first kind and leaves it out for the
// second.
const QString kUuid = u"3f2b8c1e-9a4d-4e7b-8c2a-1d5e6f7a8b9c"_s;

// The name is built from the identifier, so a test can write its expected text straight from the
// id: "RL-58" gives "Produit RL-58". Fields not set here, the old price among them, keep their
// defaults, so these products have no promotion.
ShopProduct produit(const QString &id, int stock, double prix = 1000, ProductCategory categorie = ProductCategory::accessories)
{
    return ShopProduct{.id = id, .name = u"Produit "_s + id, .price = prix, .category = categorie, .stock = stock};
}

TEST(ShopProduct, MapsTheServersRecord)
{
    struct Cas {
        QString categorie;
        ProductCategory attendue;
    };
    // Matching is exact on case: "IMPRIMANTES" gives printers, while "imprimantes" is not
    // recognised and falls back to accessories. A server that changed its casing would therefore
    // move products to another chip without any error.
    for (const Cas &c : {Cas{u"IMPRIMANTES"_s, ProductCategory::printers}, Cas{u"ROULEAUX"_s, ProductCategory::rolls},
                         Cas{u"imprimantes"_s, ProductCategory::accessories}, Cas{u"ACCESSOIRES"_s, ProductCategory::accessories}})
        EXPECT_EQ(Materiel::categorieDepuis(c.categorie), c.attendue) << c.categorie.toStdString();
    EXPECT_EQ(Materiel::iconeDepuis(u"barcode_scanner"_s), Shared::Icones::scanner);
    EXPECT_EQ(Materiel::iconeDepuis(u"receipt"_s), Shared::Icones::recu);
    // An unknown icon name falls back to the printer icon, so a new name on the server still gives
    // the card a picture.
    EXPECT_EQ(Materiel::iconeDepuis(u"inconnu"_s), Shared::Icones::imprimer);

    // The percentage and the old price label go together: each row expects a label exactly where
    // the percentage is above zero.
    struct Promo {
        double prix;
        std::optional<double> ancien;
        int pourcent;
        bool libelle;
    };
    // The cut is the drop relative to the old price, rounded to a whole number: 8500 against 10000
    // gives 15, and 8750 gives 12.5, shown as 13. An old price equal to the price, below it,
    // absent or infinite is no promotion. A negative price gives 0 instead of a cut above 100 %,
    // while a price of 0 is a valid 100 %.
    for (const Promo &p : {Promo{8500, 10000, 15, true}, Promo{10000, 10000, 0, false}, Promo{10000, 9000, 0, false},
                           Promo{10000, std::nullopt, 0, false}, Promo{8750, 10000, 13, true}, Promo{-1300, 10000, 0, false},
                           Promo{0, 10000, 100, true}, Promo{1000, std::numeric_limits<double>::infinity(), 0, false}}) {
        ShopProduct s{.price = p.prix, .oldPrice = p.ancien};
        EXPECT_EQ(s.promoPercent(), p.pourcent) << p.prix;
        EXPECT_EQ(s.oldPriceLabel().isEmpty(), !p.libelle) << p.prix;
    }
}

TEST(ShopProduct, ANegativePriceOrStockIsNotOffered)
{
    struct Cas {
        double prix;
        int stock;
        bool offert;
    };
    // Zero is the boundary on both sides: a free product and a product out of stock are still
    // offered, and the screen shows the latter as out of stock. NaN needs its own row because each
    // ordered comparison with it is false, so a plain "less than zero" test would let it through.
    for (const Cas &c : {Cas{1000, 3, true}, Cas{0, 0, true}, Cas{-1300, 3, false}, Cas{1000, -2, false},
                         Cas{std::numeric_limits<double>::quiet_NaN(), 3, false}, Cas{std::numeric_limits<double>::infinity(), 3, false}})
        EXPECT_EQ(ShopProduct::offert(Remote::ShopApiProduit{.id = u"p"_s, .prix = c.prix, .stock = c.stock}), c.offert) << c.prix << " " << c.stock;
}

TEST(LignePayload, SendsTheProductIdOnlyForAUuid)
{
    // The whole object is compared, so a stray produit_id key on a product without a UUID would
    // fail here. The price is the unit price, 2500 for a quantity of 2, not the line's total.
    EXPECT_EQ(Materiel::lignePayload({produit(u"RL-58"_s, 5, 2500), 2}),
              (QJsonObject{{"nom", "Produit RL-58"}, {"prix_unitaire", 2500.0}, {"quantite", 2}}));
    // An identifier in capitals still counts as a UUID and is sent exactly as received, without
    // being lowered.
    EXPECT_EQ(Materiel::lignePayload({produit(kUuid.toUpper(), 5, 2500), 1}).value("produit_id").toString(), kUuid.toUpper());
}

TEST(MessageCommande, NamesTheBuyerOnlyWhenKnown)
{
    // Two units at 2500 make a line of 5000; with one at 45000 the total is 50000. The message's
    // lines show the line totals, unlike the request, which sends unit prices.
    const QList<Materiel::ShopCartLine> lignes{{produit(u"a"_s, 5, 2500), 2}, {produit(u"b"_s, 5, 45000), 1}};
    // The expected amounts go through the same formatter as the message, so this test checks the
    // layout and the sums and does not depend on the separators or the currency text.
    const auto f = [](double montant) { return Shared::AmountText::format(montant); };
    const QString attendu = u"Bonjour Kovalu,\nJe souhaite commander :\n• Produit a x2 — "_s + f(5000) + u"\n• Produit b x1 — "_s + f(45000) +
                            u"\n\nTotal : "_s + f(50000) + u"\nNom : Awa\n\nMerci de me confirmer la livraison et le paiement de ma commande."_s;
    EXPECT_EQ(Materiel::messageCommande(lignes, u"Awa"_s), attendu);
    for (const std::optional<QString> &nom : {std::optional<QString>(), std::optional<QString>(u""_s)})
        EXPECT_FALSE(Materiel::messageCommande(lignes, nom).contains(u"Nom : "_s));
}

// A signed-in state the test changes: another account, another shop, a renewed token.
class SessionChangeante final : public Auth::AuthNotifier {
public:
    explicit SessionChangeante(std::optional<Models::SessionUser> u) : _u(std::move(u)) {}
    QCoro::Task<std::optional<Models::SessionUser>> build() override
    {
        std::optional<Models::SessionUser> u = _u;
        co_return u;
    }
    // Publishes the new user at once, without going through build(). The stored _u is untouched,
    // so a rebuilt notifier would come back to the user the test started with.
    void changer(std::optional<Models::SessionUser> u) { setState(State::AsyncValue<std::optional<Models::SessionUser>>::data(std::move(u))); }

private:
    std::optional<Models::SessionUser> _u;
};


// Declaration order matters here: boutique is initialised from serveur, so the server must come
// first. Members are destroyed in reverse, so the window goes before the container its widgets
// read from. A test adjusts moi, courante, the launcher or the routes, calls demarrer(), then
// works on the cart directly or opens the screen.
class MaterielTest : public ::testing::Test {
protected:
    ContractServer serveur;
    Testing::BoutiqueMateriel &boutique = Testing::servirBoutiqueMateriel(serveur);
    std::shared_ptr<Testing::FakeSecureStorage> magasin = std::make_shared<Testing::FakeSecureStorage>();
    std::shared_ptr<Kovalu::Testing::FakeUrlLauncher> liens = std::make_shared<Kovalu::Testing::FakeUrlLauncher>();
    Testing::ReducedMotion motion;
    std::optional<Models::SessionUser> moi = Models::SessionUser{.token = u"jeton"_s, .role = u"OWNER"_s, .nom = u"Awa"_s, .boutiqueId = u"b1"_s};
    std::optional<QString> courante = u"b1"_s;
    std::unique_ptr<State::ProviderContainer> container;
    std::unique_ptr<QWidget> fenetre;
    // Not owned here: the window is the screen's parent and deletes it, so the pointer must not be
    // used once fenetre has been reset.
    Materiel::ShopScreen *ecran = nullptr;

    // The snackbar and the dialogs are closed before the window goes, so none is carried into the
    // next test. It can run more than once, since resetting an empty pointer does nothing, and one
    // test relies on this by calling it between its cases.
    void TearDown() override
    {
        Shared::AppSnackbar::masquer();
        Testing::fermerLesDialogues();
        fenetre.reset();
    }

    // Builds the container with the storage, HTTP client, link launcher, user and current shop
    // replaced by the test's own. It must come before any use of panier(), lignes() or the screen,
    // which all read the container.
    void demarrer()
    {
        // The overrides capture these copies by value, so a provider built later still gives the
        // user and shop of this moment. Changing moi or courante after this call has no effect on
        // the container.
        const auto u = moi;
        const auto b = courante;
        container = std::make_unique<State::ProviderContainer>(std::vector<State::Override>{
            Core::secureStorageBackendProvider.overrideWithValue(magasin),
            Testing::Coque::clientVers(serveur.http()),
            Core::urlLauncherProvider.overrideWithValue(std::shared_ptr<Platform::UrlLauncher>(liens)),
            Auth::authStateProvider.overrideWith([u] { return std::make_unique<SessionChangeante>(u); }),
            Auth::currentBoutiqueIdProvider.overrideWith([b](State::Ref &) -> QCoro::Task<std::optional<QString>> { co_return b; }),
        });
        // The user comes from a coroutine, so the state starts as loading. Waiting here means the
        // cart is first used with the account settled and not while it is still arriving.
        waitUntil([&] { return !container->read(Auth::authStateProvider).isLoading(); });
        fenetre = std::make_unique<QWidget>();
        fenetre->resize(420, 800);
        fenetre->show();
    }

    // Needs demarrer() first, for the container and the window. It returns once at least one
    // product card is visible, so a test whose catalogue fails or is empty has to build the screen
    // itself.
    void ouvrirEcran(int largeur)
    {
        fenetre->resize(largeur, 900);
        ecran = new Materiel::ShopScreen(*container, fenetre.get());
        ecran->resize(fenetre->size());
        ecran->show();
        ASSERT_TRUE(waitUntil([&] { return !cartes().isEmpty(); }));
    }

    // Both accessors read the container again on each call, so a test sees the cart as it is at
    // that moment and not a list kept from earlier.
    Materiel::ShopCartNotifier &panier() { return container->read(Materiel::shopCartProvider.notifier()); }
    QList<Materiel::ShopCartLine> lignes() { return container->read(Materiel::shopCartProvider); }
    QList<QWidget *> cartes() const
    {
        QList<QWidget *> liste;
        // Visibility is asked relative to the screen: a card hidden by a filter is left out even
        // while its widget still exists, and the state of the window above plays no part.
        for (auto *w : ecran->findChildren<QWidget *>(u"carteProduit"_s))
            if (w->isVisibleTo(ecran))
                liste << w;
        return liste;
    }
    // Finds the visible card by its produitId property, or returns null when none is shown. The
    // tests look the card up again after each change instead of keeping the pointer, since its
    // buttons change with the cart.
    QWidget *carte(const QString &id) const
    {
        for (auto *c : cartes())
            if (c->property("produitId").toString() == id)
                return c;
        return nullptr;
    }
    // The card's button once it is shown and laid out: a button still without its size takes no click.
    void cliquerDansCarte(const QString &id, const QString &bouton)
    {
        // Set again on each poll, so a card rebuilt in the meantime does not leave an old button
        // here. The click goes to the button that the last, successful poll accepted.
        QToolButton *cible = nullptr;
        ASSERT_TRUE(waitUntil([&] {
            QWidget *c = carte(id);
            cible = c ? c->findChild<QToolButton *>(bouton) : nullptr;
            return cible && cible->isVisible() && cible->isEnabled() && !cible->size().isEmpty();
        }));
        QTest::mouseClick(cible, Qt::LeftButton);
    }
    // Starts the order with the lines as they are now and returns without waiting for it. The
    // caller then waits for something visible, an opened link or a toast, before checking the
    // rest.
    void commander()
    {
        Async::launch(Materiel::commanderSurWhatsApp(*container, lignes(), fenetre.get()));
    }
};

TEST_F(MaterielTest, TheCartKeepsToTheStockAndItsLineOrder)
{
    demarrer();
    const ShopProduct trois = produit(u"p3"_s, 3);
    // With a stock of 3 the adds take the quantity to 1, 2 and 3. The fourth is refused and leaves
    // it at 3, since add() reports by its result whether a unit went in.
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(panier().add(trois));
    EXPECT_FALSE(panier().add(trois));
    EXPECT_EQ(Materiel::quantiteDe(lignes(), u"p3"_s), 3);
    EXPECT_FALSE(panier().add(produit(u"p0"_s, 0)));
    EXPECT_FALSE(panier().add(produit(u"pn"_s, -2)));

    EXPECT_TRUE(panier().add(produit(u"p5"_s, 5)));
    // The line keeps its place and takes the latest price.
    panier().decrement(trois);
    // The decrement above brought p3 from 3 to 2, so this add fits the stock again. The product
    // passed now costs 1200, and the existing line takes that price while staying ahead of p5.
    EXPECT_TRUE(panier().add(produit(u"p3"_s, 3, 1200)));
    ASSERT_EQ(lignes().size(), 2);
    EXPECT_EQ(lignes().at(0).product.id, u"p3"_s);
    EXPECT_EQ(lignes().at(0).product.price, 1200);

    // Decrementing a product that is not in the cart changes nothing, while taking the single unit
    // of p5 removes its line instead of leaving one at zero.
    panier().decrement(produit(u"absent"_s, 3));
    EXPECT_EQ(lignes().size(), 2);
    panier().decrement(produit(u"p5"_s, 5));
    EXPECT_EQ(lignes().size(), 1);
}

TEST_F(MaterielTest, OneOrderIdentifierForOneContent)
{
    demarrer();
    panier().add(produit(u"a"_s, 5));
    // Reading the identifier twice gives the same value, so an order sent again for an unchanged
    // cart carries the same id_local. Adding a unit renews it.
    const QString premier = panier().idCommande();
    EXPECT_EQ(panier().idCommande(), premier);
    panier().add(produit(u"a"_s, 5));
    const QString second = panier().idCommande();
    EXPECT_NE(second, premier);
    // The cart never held this product, yet the identifier still changes: a call to remove()
    // renews it even when no line goes away.
    panier().remove(produit(u"inconnu"_s, 5));
    EXPECT_NE(panier().idCommande(), second);
}

TEST_F(MaterielTest, AnotherAccountOrShopEmptiesTheCart)
{
    demarrer();
    // The cast holds because demarrer() overrides the provider with this very class; it must
    // change along with that override.
    auto &session = static_cast<SessionChangeante &>(container->read(Auth::authStateProvider.notifier()));
    struct Cas {
        const char *nom;
        std::function<void(Models::SessionUser &)> changer;
        bool vide;
    };
    // A renewed token is the same person in the same shop, so the cart stays. A different shop,
    // name or role each counts as another account and empties it.
    const Cas cas[] = {
        {"jeton renouvelé", [](Models::SessionUser &u) { u.token = u"autre"_s; }, false},
        {"autre boutique", [](Models::SessionUser &u) { u.boutiqueId = u"b2"_s; }, true},
        {"autre nom", [](Models::SessionUser &u) { u.nom = u"Awa K."_s; }, true},
        {"autre rôle", [](Models::SessionUser &u) { u.role = u"MANAGER"_s; }, true},
    };
    for (const Cas &c : cas) {
        // The token case leaves its line in place, so the cart is cleared for each case to start
        // with a single unit.
        panier().clear();
        panier().add(produit(u"a"_s, 5));
        Models::SessionUser u = *moi;
        c.changer(u);
        session.changer(u);
        // Checked right after the change, with no wait: the cart must already be empty the next
        // time it is read.
        EXPECT_EQ(lignes().isEmpty(), c.vide) << c.nom;
        // Puts the original user back, so the next case differs from its starting point by one
        // field only.
        session.changer(moi);
    }
    panier().add(produit(u"a"_s, 5));
    session.changer(std::nullopt);
    EXPECT_TRUE(lignes().isEmpty());
}

TEST_F(MaterielTest, TheOrderIsRecordedThenSentByWhatsApp)
{
    demarrer();
    panier().add(produit(kUuid, 5, 2500));
    panier().add(produit(u"RL-58"_s, 5, 1500));
    // Taken before the order starts, because a successful order empties the cart and the
    // identifier belongs to its content.
    const QString id = panier().idCommande();
    commander();
    ASSERT_TRUE(waitUntil([&] { return !liens->ouverts.isEmpty(); }));
    ASSERT_EQ(boutique.commandes().size(), 1);
    // Comparing the whole body also catches extra keys. The two lines show both forms: the first
    // has produit_id because its identifier is a UUID, the second does without. id_local must be
    // the identifier the cart gave before sending.
    EXPECT_EQ(boutique.commandes().first(),
              (QJsonObject{{"client_nom", "Awa"}, {"boutique_id", "b1"}, {"id_local", id}, {"source", "APP"},
                           {"lignes", QJsonArray{QJsonObject{{"produit_id", kUuid}, {"nom", "Produit " + kUuid}, {"prix_unitaire", 2500.0}, {"quantite", 1}},
                                                 QJsonObject{{"nom", "Produit RL-58"}, {"prix_unitaire", 1500.0}, {"quantite", 1}}}}}));
    const QUrl lien = liens->ouverts.first();
    EXPECT_EQ(lien.scheme(), u"https"_s);
    EXPECT_EQ(lien.host(), u"wa.me"_s);
    EXPECT_EQ(lien.path(), u"/"_s + QString::fromLatin1(BuildConfig::kNumeroServiceClient));
    // The text travels percent-encoded in the link, so it is fully decoded before looking for the
    // buyer's line.
    EXPECT_TRUE(QUrlQuery(lien).queryItemValue(u"text"_s, QUrl::FullyDecoded).contains(u"Nom : Awa"_s));
    EXPECT_TRUE(waitUntil([] { return Testing::toast() == u"Commande envoyée ! Nous vous répondrons très vite."_s; }));
    EXPECT_TRUE(lignes().isEmpty());
}

TEST_F(MaterielTest, WithoutUserOrShopTheRequestSaysSo)
{
    // Both are cleared before demarrer(), which copies them into the container.
    moi.reset();
    courante.reset();
    demarrer();
    panier().add(produit(u"a"_s, 5));
    commander();
    ASSERT_TRUE(waitUntil([&] { return !liens->ouverts.isEmpty(); }));
    // value(0) gives an empty object if no order was recorded, so the check of client_nom then
    // fails cleanly where first() would not be allowed on an empty list.
    const QJsonObject corps = boutique.commandes().value(0);
    // The replacement name is for the request alone: the chat message leaves its name line out,
    // and boutique_id is absent instead of being sent as null.
    EXPECT_EQ(corps.value("client_nom").toString(), u"Client boutique"_s);
    EXPECT_FALSE(corps.contains("boutique_id"));
    EXPECT_FALSE(QUrlQuery(liens->ouverts.first()).queryItemValue(u"text"_s, QUrl::FullyDecoded).contains(u"Nom : "_s));
}

TEST_F(MaterielTest, OnlyARefusalOfTheOrderStopsTheChat)
{
    struct Cas {
        const char *nom;
        Testing::FakeServer::Response reponse;
        bool chat;
        QString message;
    };
    // A 422 is the server's decision on the order: its detail is shown, no link opens and the cart
    // stays for correction. A 500 or a dropped connection decides nothing about the order, so the
    // chat opens, the cart is emptied and the usual success message appears.
    const Cas cas[] = {
        {"422", Testing::FakeServer::json(422, QJsonObject{{"detail", "Produit retiré du catalogue."}}), false, u"Produit retiré du catalogue."_s},
        {"500", Testing::FakeServer::json(500, QJsonObject{}), true, u"Commande envoyée ! Nous vous répondrons très vite."_s},
        {"coupé", Testing::FakeServer::dropped(), true, u"Commande envoyée ! Nous vous répondrons très vite."_s},
    };
    for (const Cas &c : cas) {
        SCOPED_TRACE(c.nom);
        // The launcher is shared by the cases, so its list is cleared for the count below to be
        // that of one order.
        liens->ouverts.clear();
        serveur.http().on(u"POST"_s, ContractServer::api(u"/shop/commandes"_s), [r = c.reponse](const Testing::FakeServer::Request &) { return r; });
        demarrer();
        panier().add(produit(u"a"_s, 5));
        const QString id = panier().idCommande();
        commander();
        ASSERT_TRUE(waitUntil([&] { return Testing::toast() == c.message; }));
        EXPECT_EQ(liens->ouverts.size(), c.chat ? 1 : 0);
        EXPECT_EQ(lignes().isEmpty(), c.chat);
        if (!c.chat) {
            EXPECT_EQ(panier().idCommande(), id); // a retry of the same cart repeats it
        }
        // Called by hand because demarrer() replaces the container, and the old window must be
        // gone before that. It also hides the toast: the last two cases expect the same text, and
        // the final one could otherwise match the message left by the case before it.
        TearDown();
    }
}

TEST_F(MaterielTest, ASilentServerDelaysTheChatByAtMostItsLimit)
{
    // The answer is kept back until releaseHeld(), so the order can move on here only through its
    // own time limit.
    serveur.http().on(u"POST"_s, ContractServer::api(u"/shop/commandes"_s),
                      [](const Testing::FakeServer::Request &) { return Testing::FakeServer::held(Testing::FakeServer::json(201, QJsonObject{})); });
    demarrer();
    panier().add(produit(u"a"_s, 5));
    QElapsedTimer chrono;
    chrono.start();
    commander();
    // The wait allows four seconds beyond kDelaiCommande. The check below sets the lower bound: at
    // least 7000 ms must pass, which shows the order really waited for the server before opening
    // the chat.
    ASSERT_TRUE(waitUntil([&] { return !liens->ouverts.isEmpty(); }, Materiel::kDelaiCommande + std::chrono::seconds(4)));
    EXPECT_GE(chrono.elapsed(), 7000);
    EXPECT_TRUE(lignes().isEmpty());
    serveur.http().releaseHeld();
}

TEST_F(MaterielTest, ALinkThatCannotOpenKeepsTheCart)
{
    // The launcher now reports failure. The cart must survive it, since the buyer has not reached
    // the chat and would otherwise have to fill it again.
    liens->reussit = false;
    demarrer();
    panier().add(produit(u"a"_s, 5));
    commander();
    ASSERT_TRUE(waitUntil([] { return Testing::toast() == u"Impossible d'ouvrir WhatsApp. Vérifiez qu'il est installé."_s; }));
    EXPECT_EQ(lignes().size(), 1);
}

class EcranMaterielTest : public MaterielTest {
protected:
    // Six records, of which three reach the grid. The printer has a stock of 2, so two adds reach
    // its limit; the rolls go from 10000 to 8500 for the promotion; the scanner has no category
    // and no stock, which tests the fallback to accessories and the out-of-stock display.
    void SetUp() override
    {
        boutique.ajouterProduit({{"id", "imp"}, {"nom", "Imprimante 58 mm"}, {"tagline", "Bluetooth et USB"}, {"prix", 45000},
                                 {"categorie", "IMPRIMANTES"}, {"stock", 2}, {"is_new", true}, {"specs", QJsonArray{"58 mm", "USB"}},
                                 {"description", "Une imprimante thermique."}});
        boutique.ajouterProduit({{"id", "rl"}, {"nom", "Rouleaux 58 mm (x10)"}, {"prix", 8500}, {"ancien_prix", 10000},
                                 {"categorie", "ROULEAUX"}, {"icone", "receipt"}, {"stock", 50}});
        boutique.ajouterProduit({{"id", "lec"}, {"nom", "Lecteur de codes-barres"}, {"prix", 25000}, {"icone", "barcode_scanner"}, {"stock", 0}});
        boutique.ajouterProduit({{"id", "vieux"}, {"nom", "Ancien modèle"}, {"prix", 1000}, {"stock", 4}, {"actif", false}});
        // Records no shop can offer: left out of the grid and of the counts.
        boutique.ajouterProduit({{"id", "negatif"}, {"nom", "Prix négatif"}, {"prix", -1300}, {"ancien_prix", 10000}, {"stock", 4}});
        boutique.ajouterProduit({{"id", "manque"}, {"nom", "Stock négatif"}, {"prix", 1000}, {"stock", -3}});
    }
    // Returns the first visible label with this object name, or an empty text when none is shown,
    // which lets a wait test for a message that has not appeared yet.
    QString texte(const char *nom) const
    {
        for (auto *l : ecran->findChildren<QLabel *>(QString::fromLatin1(nom)))
            if (l->isVisibleTo(ecran))
                return l->text();
        return {};
    }
    QStringList puces() const
    {
        QStringList liste;
        for (auto *p : ecran->findChildren<QToolButton *>(u"puce"_s))
            if (p->isVisibleTo(ecran))
                liste << p->text().mid(3);
        return liste;
    }
};

TEST_F(EcranMaterielTest, TheGridTheChipsAndTheCartBar)
{
    demarrer();
    ouvrirEcran(420);
    EXPECT_EQ(cartes().size(), 3);
    EXPECT_EQ(puces(), (QStringList{u"Imprimantes  1"_s, u"Rouleaux  1"_s, u"Accessoires  1"_s, u"Tout  3"_s}));
    // The rolls are the one offered product with a cut: (10000 − 8500) / 10000 is 15 %. The
    // negative record also has an old price and must not influence this line. The text uses the
    // minus sign "−", not a hyphen, and puts a space before "%" that the card's badge does not
    // have.
    EXPECT_EQ(texte("lignePromo"), u"Jusqu'à −15 % sur les rouleaux"_s);
    EXPECT_TRUE(carte(u"lec"_s)->findChild<QLabel *>(u"rupture"_s));
    EXPECT_EQ(carte(u"rl"_s)->findChild<QLabel *>(u"badge"_s)->text(), u"−15%"_s);
    EXPECT_EQ(carte(u"imp"_s)->findChild<QLabel *>(u"badge"_s)->text(), u"Nouveau"_s);
    EXPECT_FALSE(ecran->findChild<QWidget *>(u"barrePanier"_s)->isVisibleTo(ecran));

    cliquerDansCarte(u"imp"_s, u"ajouter"_s);
    ASSERT_TRUE(waitUntil([&] { return texte("articles") == u"1 article"_s; }));
    ASSERT_TRUE(waitUntil([&] { return carte(u"imp"_s) && carte(u"imp"_s)->findChild<QToolButton *>(u"plus"_s); }));
    // After the first unit the card swaps its add button for the stepper, so further units go
    // through "plus".
    EXPECT_FALSE(carte(u"imp"_s)->findChild<QToolButton *>(u"ajouter"_s));
    cliquerDansCarte(u"imp"_s, u"plus"_s);
    ASSERT_TRUE(waitUntil([&] { return texte("articles") == u"2 articles"_s; }));
    // At the stock limit the plus says why it no longer adds.
    ASSERT_TRUE(waitUntil([&] { return carte(u"imp"_s) && !carte(u"imp"_s)->findChild<QToolButton *>(u"plus"_s)->isEnabled(); }));
    EXPECT_EQ(carte(u"imp"_s)->findChild<QToolButton *>(u"plus"_s)->toolTip(), u"Plus de stock disponible"_s);
    // The badge counts units, not lines: one product taken twice shows 2.
    EXPECT_EQ(ecran->findChild<QLabel *>(u"badgePanier"_s)->text(), u"2"_s);
    Testing::capture(*fenetre, u"materiel-etroit"_s);

    panier().clear();
    EXPECT_TRUE(waitUntil([&] { return !ecran->findChild<QWidget *>(u"barrePanier"_s)->isVisibleTo(ecran); }));
}

TEST_F(EcranMaterielTest, SearchingKeepsTheCountsAndSaysWhatWasNotFound)
{
    demarrer();
    ouvrirEcran(1280);
    auto *recherche = ecran->findChild<QLineEdit *>(u"recherche"_s);
    // The spaces around the term and its capitals are ignored, so this finds "Imprimante 58 mm".
    // The chips keep counting the whole catalogue, not the results.
    QTest::keyClicks(recherche, u"  IMPRIMANTE "_s);
    ASSERT_TRUE(waitUntil([&] { return cartes().size() == 1; }));
    EXPECT_EQ(puces(), (QStringList{u"Imprimantes  1"_s, u"Rouleaux  1"_s, u"Accessoires  1"_s, u"Tout  3"_s}));
    Testing::capture(*fenetre, u"materiel-bureau-recherche"_s);
    recherche->setText(u"  tablette "_s);
    ASSERT_TRUE(waitUntil([&] { return cartes().isEmpty() && !texte("messageVide").isEmpty(); }));
    // The message quotes the term without its surrounding spaces.
    EXPECT_EQ(texte("messageVide"), u"Aucun résultat pour « tablette »"_s);
}

TEST_F(EcranMaterielTest, TheDetailsAddOneUnitAndTheCartOrdersOnce)
{
    demarrer();
    ouvrirEcran(420);
    Async::launch(ecran->ouvrirDetails(Materiel::ShopProduct::depuis(Remote::ShopApiProduit{.id = u"imp"_s, .nom = u"Imprimante 58 mm"_s, .prix = 45000, .stock = 2})));
    QPushButton *action = nullptr;
    // The details open in a window of their own, so the button is searched from the top-level
    // widgets by object name. As with the cards, it must have a size before it is clicked.
    ASSERT_TRUE(waitUntil([&] {
        for (auto *w : QApplication::topLevelWidgets())
            if (auto *b = w->findChild<QPushButton *>(u"actionPanier"_s); b && b->isVisible())
                action = b;
        return action != nullptr && !action->size().isEmpty();
    }));
    QTest::mouseClick(action, Qt::LeftButton);
    ASSERT_TRUE(waitUntil([] { return Testing::toast() == u"« Imprimante 58 mm » ajouté au panier."_s; }));
    EXPECT_EQ(Materiel::quantiteDe(lignes(), u"imp"_s), 1);
    // The card behind the details follows the same cart and must show the stepper without the
    // screen being reopened.
    EXPECT_TRUE(waitUntil([&] { return carte(u"imp"_s) && carte(u"imp"_s)->findChild<QWidget *>(u"stepper"_s); }));

    // The server holds the answer: a second press while the order runs sends nothing more.
    serveur.http().on(u"POST"_s, ContractServer::api(u"/shop/commandes"_s),
                      [](const Testing::FakeServer::Request &) { return Testing::FakeServer::delayed(std::chrono::milliseconds(300), Testing::FakeServer::json(201, QJsonObject{})); });
    Async::launch(ecran->ouvrirPanier());
    // This local name hides the fixture's commander() for the rest of the test: here the order
    // starts from the sheet's button.
    QPushButton *commander = nullptr;
    ASSERT_TRUE(waitUntil([&] {
        for (auto *w : QApplication::topLevelWidgets())
            if (auto *b = w->findChild<QPushButton *>(u"commander"_s); b && b->isVisible())
                commander = b;
        return commander != nullptr && !commander->size().isEmpty();
    }));
    Testing::capture(*commander->window(), u"materiel-panier-etroit"_s);
    // The two clicks follow each other directly, well within the 300 ms the answer is delayed, so
    // the second arrives while the first order is still running. One request and one opened link
    // must result.
    QTest::mouseClick(commander, Qt::LeftButton);
    QTest::mouseClick(commander, Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return !liens->ouverts.isEmpty(); }));
    EXPECT_EQ(serveur.requetes(u"POST"_s, u"/shop/commandes"_s).size(), 1);
    EXPECT_EQ(liens->ouverts.size(), 1);
    // The sheet stays, now on its empty state, with its button disabled.
    ASSERT_TRUE(waitUntil([&] { return !commander->isEnabled(); }));
}

TEST_F(EcranMaterielTest, AnOutOfStockProductCannotBeAdded)
{
    demarrer();
    ouvrirEcran(1280);
    EXPECT_EQ(carte(u"lec"_s)->findChild<QLabel *>(u"badge"_s)->text(), u"Rupture"_s);
    EXPECT_FALSE(carte(u"lec"_s)->findChild<QToolButton *>(u"ajouter"_s));
    // The details are opened directly with a stock of 0, since the card has no add button. They
    // show a disabled button under another name, ruptureStock, in place of the usual action.
    Async::launch(ecran->ouvrirDetails(Materiel::ShopProduct::depuis(Remote::ShopApiProduit{.id = u"lec"_s, .nom = u"Lecteur"_s, .prix = 25000, .stock = 0})));
    QPushButton *rupture = nullptr;
    ASSERT_TRUE(waitUntil([&] {
        for (auto *w : QApplication::topLevelWidgets())
            if (auto *b = w->findChild<QPushButton *>(u"ruptureStock"_s); b && b->isVisible())
                rupture = b;
        return rupture != nullptr;
    }));
    EXPECT_FALSE(rupture->isEnabled());
    EXPECT_EQ(rupture->text(), u"Rupture de stock"_s);
    auto *stock = rupture->window()->findChild<QLabel *>(u"stock"_s);
    EXPECT_EQ(stock->text(), u"Produit momentanément en rupture de stock."_s);
    Testing::capture(*rupture->window(), u"materiel-rupture-bureau"_s);
}

TEST_F(EcranMaterielTest, AnUnavailableCatalogueOffersARetry)
{
    // Replaces the route that served the catalogue, and does so before the screen exists so that
    // its first load already gets the 503.
    serveur.http().on(u"GET"_s, ContractServer::api(u"/shop/produits"_s),
                      [](const Testing::FakeServer::Request &) { return Testing::FakeServer::json(503, QJsonObject{}); });
    demarrer();
    // Built by hand because ouvrirEcran() waits for a card, and none can appear while the
    // catalogue fails.
    ecran = new Materiel::ShopScreen(*container, fenetre.get());
    ecran->resize(fenetre->size());
    ecran->show();
    ASSERT_TRUE(waitUntil([&] { return texte("messageVide") == u"Catalogue indisponible. Vérifiez la connexion."_s; }));
    // Replaces the answer before the retry is pressed. It lists a single product, so one card at
    // the end proves that the grid comes from this second request.
    serveur.http().on(u"GET"_s, ContractServer::api(u"/shop/produits"_s), [](const Testing::FakeServer::Request &) {
        return Testing::FakeServer::json(200, QJsonArray{QJsonObject{{"id", "imp"}, {"nom", "Imprimante"}, {"prix", 45000}, {"stock", 2}}});
    });
    QPushButton *reessayer = nullptr;
    ASSERT_TRUE(waitUntil([&] {
        for (auto *b : ecran->findChildren<QPushButton *>(u"reessayer"_s))
            if (b->isVisible() && !b->size().isEmpty())
                reessayer = b;
        return reessayer != nullptr;
    }));
    QTest::mouseClick(reessayer, Qt::LeftButton);
    EXPECT_TRUE(waitUntil([&] { return cartes().size() == 1; }));
}

} // namespace
