// Quotes from the checkout: the quote lines of a cart, the state of a quote, the expiry
// question, and a quote loaded back into the checkout.
#include "features/ventes/devis.h"

#include "support/caisse_base_fixture.h"
#include "shared/app_snackbar.h"
#include "shared/champs.h"
#include "shared/dialogue.h"
#include "support/captures.h"
#include "support/reduced_motion.h"

#include <QApplication>
#include <QDialog>
#include <QJsonArray>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace Qt::StringLiterals;

namespace Kovalu::Testing {
namespace {

using Kovalu::Caisse::PanierItem;
using Remote::Devis;
using namespace Kovalu::Ventes;

// Follows a quote from the checkout's cart to the server and back into a cart. Plain tests cover
// the conversion of lines and the state labels; fixture tests open the real creation sheet, fill
// it in and press its button. The sheet is awaited by a coroutine running beside the test, which
// watches a shared result to learn when it closes. A failed send must leave the sheet, the cart
// and the customer untouched, so that pressing the button again sends the same quote.
TEST(Devis, LinesOfACartNameEachProductAfterItsLaterLine)
{
    // Rice appears twice, as a bag of factor 25 and by the kilo. Both quote lines take the name of
    // the later one, "Riz (kg)", but each keeps its own price and quantity. The item without a
    // product id becomes "Autre article" whatever its name was.
    const QList<PanierItem> panier{
        PanierItem{.produitId = u"riz"_s, .nom = u"Riz (sac)"_s, .prixUnitaire = 25000, .quantite = 1,
                   .conditionnementId = u"sac"_s, .facteur = 25},
        PanierItem{.nom = u"Sachet"_s, .prixUnitaire = 100, .quantite = 2},
        PanierItem{.produitId = u"riz"_s, .nom = u"Riz (kg)"_s, .prixUnitaire = 1100, .quantite = 3},
    };
    const QList<Remote::LigneDevis> lignes = lignesDevis(panier, 0);
    ASSERT_EQ(lignes.size(), 3);
    EXPECT_EQ(lignes[0].produitNom, u"Riz (kg)"_s);
    EXPECT_EQ(lignes[1].produitNom, u"Autre article"_s);
    EXPECT_FALSE(lignes[1].produitId.has_value());
    EXPECT_EQ(lignes[2].produitNom, u"Riz (kg)"_s);
    EXPECT_DOUBLE_EQ(lignes[0].prixUnitaire, 25000);
    EXPECT_EQ(lignes[2].quantite, 3);
}

TEST(Devis, StateAndExpiry)
{
    Devis attente{.id = u"d1"_s, .numero = 42, .statut = u"EN_ATTENTE"_s};
    // Expiry is a flag beside the status, so this quote still has the pending status.
    // devisEnAttente looks at both, while enAttente() looks at the status alone.
    Devis expire = attente;
    expire.expire = true;
    Devis accepte = attente;
    accepte.statut = u"ACCEPTE"_s;
    Devis annule = attente;
    annule.statut = u"ANNULE"_s;
    EXPECT_TRUE(devisEnAttente(attente));
    EXPECT_FALSE(devisEnAttente(expire)) << "enAttente() alone ignores expire";
    EXPECT_TRUE(expire.enAttente());
    EXPECT_EQ(etatDevis(attente).libelle, u"En attente"_s);
    EXPECT_EQ(etatDevis(expire).libelle, u"Expiré"_s);
    EXPECT_EQ(etatDevis(accepte).libelle, u"Accepté"_s);
    EXPECT_EQ(etatDevis(annule).libelle, u"Annulé"_s);
    EXPECT_EQ(attente.reference(), u"DV-000042"_s);
    EXPECT_EQ(messageDevisExpire(QDateTime(QDate(2026, 3, 5), QTime(12, 0))),
              u"Ce devis a expiré le 05/03/2026 ; les prix ont pu changer. Continuer ?"_s);
}

// Adds to the checkout fixture what the sheet needs: animations cut short, dialogs closed after
// each test, and a way to find the sheet.
class DevisCaisseTest : public CaisseBaseFixture {
protected:
    Testing::ReducedMotion motion; // fades and slides show their end state at once
    void TearDown() override
    {
        Shared::AppSnackbar::masquer();
        Testing::fermerLesDialogues();
    }
    // Looks through the visible top-level windows, since the sheet opens in a window the test does
    // not create. Null means that no sheet is showing, which the tests use as their wait
    // condition.
    static FeuilleCreationDevis *feuille()
    {
        for (auto *w : QApplication::topLevelWidgets())
            if (w->isVisible())
                if (auto *f = w->findChild<FeuilleCreationDevis *>())
                    return f;
        return nullptr;
    }
};

// The result has two levels: the outer optional is empty while the sheet is open, and the inner
// one is empty if it closed without a quote. It is held by shared pointer, so the coroutine can
// still write to it after the test's own copy is gone.
QCoro::Task<void> creerDepuis(QWidget *fenetre, State::ProviderContainer &container,
                              std::shared_ptr<std::optional<std::optional<Devis>>> fin)
{
    auto sheet = ouvrirCreationDevis(fenetre, container);
    *fin = co_await std::move(sheet);
}

// Loses the first answer, then retries. The quote has already reached the server by then, so the
// second send must be recognised as the same one and not make a double.
TEST_F(DevisCaisseTest, AFailedCreationKeepsTheSheetAndTheCartAndTheRetryMakesOneQuote)
{
    serveur.ajouterProduit(u"b1"_s, {.id = u"riz"_s, .nom = u"Riz"_s});
    serveur.ajouterClient({.id = u"t1"_s, .boutiqueId = u"b1"_s, .nom = u"Awa"_s, .typeTiers = u"CLIENT"_s});
    choisirClient(clientLocal(u"t1"_s, u"Awa"_s, 0, 0, u"0700000000"_s));
    const QList<PanierItem> lignes{
        PanierItem{.produitId = u"riz"_s, .nom = u"Riz (sac)"_s, .prixUnitaire = 25000, .quantite = 1,
                   .conditionnementId = u"sac"_s, .facteur = 25},
        PanierItem{.nom = u"Sachet"_s, .prixUnitaire = 100, .quantite = 2},
        PanierItem{.produitId = u"riz"_s, .nom = u"Riz (kg)"_s, .prixUnitaire = 1100, .quantite = 3},
    };
    panier(lignes);
    QWidget fenetre;
    fenetre.resize(420, 860);
    fenetre.show();
    auto fin = std::make_shared<std::optional<std::optional<Devis>>>();
    Async::launch(creerDepuis(&fenetre, *container, fin));
    ASSERT_TRUE(waitUntil([&] { return feuille() != nullptr; }));
    FeuilleCreationDevis *f = feuille();
    EXPECT_EQ(f->champNom()->text(), u"Awa"_s) << "prefilled with the chosen customer";
    EXPECT_EQ(f->champTelephone()->text(), u"0700000000"_s);
    EXPECT_EQ(f->validite(), 15);
    // Blanks the prefilled name and phone to show that the chosen customer still goes out by id.
    // The remark gets stray spaces, which stay in the field but are trimmed in the request.
    f->champNom()->champ()->setText(u"   "_s);
    f->champTelephone()->champ()->clear();
    f->champRemarque()->champ()->setText(u"  Livraison comprise "_s);
    QTest::mouseClick(f->findChild<QPushButton *>(u"validite30"_s), Qt::LeftButton);
    EXPECT_EQ(f->validite(), 30);

    // The server takes the quote but its answer is lost.
    serveur.programmer(u"POST"_s, u"/devis/"_s, ContractServer::Panne::reponsePerdue());
    auto *creer = f->findChild<QPushButton *>(u"creerDevis"_s);
    QTest::mouseClick(creer, Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return !toast().isEmpty(); }));
    EXPECT_TRUE(toast().contains(u"connexion"_s)) << toast().toStdString();
    EXPECT_EQ(feuille(), f) << "the sheet stays open";
    EXPECT_TRUE(creer->isEnabled());
    EXPECT_EQ(f->champRemarque()->text(), u"  Livraison comprise "_s);
    EXPECT_EQ(f->validite(), 30);
    EXPECT_EQ(container->read(Kovalu::Caisse::panierProvider), lignes) << "the cart as it was";
    EXPECT_EQ(container->read(Kovalu::Caisse::clientSelectionneProvider)->id, u"t1"_s);
    // Still empty at the outer level: the coroutine is waiting, so the sheet has not closed with a
    // result.
    EXPECT_FALSE(fin->has_value());
    ASSERT_TRUE(Testing::waitUntilIdle());
    capture(*f->window(), u"devis_creation_echec"_s);
    Shared::AppSnackbar::masquer();

    // Taken before the retry, because the sheet may no longer exist once it has succeeded.
    const QString idLocal = f->idLocal();
    QTest::mouseClick(creer, Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return fin->has_value(); }));
    ASSERT_TRUE(fin->value().has_value());
    const Devis cree = *fin->value();
    EXPECT_EQ(serveur.tousLesDevis().size(), 1) << "the resend is the same quote";
    EXPECT_EQ(cree.id, serveur.tousLesDevis().at(0).id);
    const auto envois = serveur.requetes(u"POST"_s, u"/devis/"_s);
    // At least two sends are expected, and the first is compared with the last: the same local id
    // in both is what lets the server answer with the existing quote.
    ASSERT_GE(envois.size(), 2);
    const QJsonObject corps = envois.last().json().toObject();
    EXPECT_EQ(envois.first().json().toObject().value("id_local_smartphone"), corps.value("id_local_smartphone"));
    EXPECT_EQ(corps.value("id_local_smartphone").toString(), idLocal);
    EXPECT_EQ(corps.value("tier_id").toString(), u"t1"_s) << "the customer chosen, whatever the name field says";
    EXPECT_FALSE(corps.contains("client_nom"));
    EXPECT_FALSE(corps.contains("client_telephone"));
    EXPECT_EQ(corps.value("note").toString(), u"Livraison comprise"_s);
    EXPECT_EQ(corps.value("validite_jours").toInt(), 30);
    QStringList noms;
    for (const QJsonValue &l : corps.value("lignes").toArray())
        noms << l.toObject().value("produit_nom").toString();
    EXPECT_EQ(noms, (QStringList{u"Riz (kg)"_s, u"Autre article"_s, u"Riz (kg)"_s}));
    // Only a confirmed creation empties the cart and lets go of the customer; after the failure
    // above both were still there.
    EXPECT_TRUE(container->read(Kovalu::Caisse::panierProvider).isEmpty());
    EXPECT_FALSE(container->read(Kovalu::Caisse::clientSelectionneProvider).has_value());
}

TEST_F(DevisCaisseTest, TheSheetStaysAboveTheOnScreenKeyboard)
{
    panier({PanierItem{.nom = u"Sachet"_s, .prixUnitaire = 100, .quantite = 2}});
    QWidget fenetre;
    fenetre.resize(420, 860);
    fenetre.show();
    auto fin = std::make_shared<std::optional<std::optional<Devis>>>();
    Async::launch(creerDepuis(&fenetre, *container, fin));
    ASSERT_TRUE(waitUntil([&] { return feuille() != nullptr; }));
    FeuilleCreationDevis *f = feuille();
    ASSERT_TRUE(Testing::waitUntilIdle());
    auto *bouton = f->findChild<QPushButton *>(u"creerDevis"_s);
    // Bottom edge of the button in window coordinates, computed afresh at each call because the
    // layout moves it.
    const auto basDuBouton = [&] { return bouton->mapTo(f->window(), QPoint(0, bouton->height())).y(); };
    const int hauteur = f->window()->height();
    EXPECT_LE(basDuBouton(), hauteur - 16);
    const QSize tailleFeuille = f->size();
    const int hauteurBouton = bouton->height();

    // A keyboard 300 high over the bottom of the window. In a window 860 high it starts at 560, so
    // the button's bottom must lie between 536 and 544: clear of the keys, but not pushed far up.
    const QRectF clavier(0, hauteur - 300, 420, 300);
    f->suivreClavier(clavier);
    ASSERT_TRUE(Testing::waitUntilIdle());
    EXPECT_LE(basDuBouton(), hauteur - 300 - 16) << "the button above the keyboard";
    EXPECT_GE(basDuBouton(), hauteur - 300 - 24);
    // Together with the next check, this shows that the room comes from a taller sheet and not
    // from shrinking its content.
    EXPECT_EQ(bouton->height(), hauteurBouton) << "nothing squeezed";
    EXPECT_EQ(f->height(), tailleFeuille.height() + 300) << "the sheet grew by the keyboard";
    capture(*f->window(), u"devis_creation_clavier"_s);

    // An empty rectangle means that the keyboard has closed.
    f->suivreClavier(QRectF());
    ASSERT_TRUE(Testing::waitUntilIdle());
    EXPECT_GT(basDuBouton(), hauteur - 100) << "back down once the keyboard is gone";
}

TEST_F(DevisCaisseTest, AQuoteComesIntoAnEmptyCartAtFactorOneWithItsCustomerAndMarker)
{
    // Only the rice is put on the device. The quote's other product, "absent", is left out on
    // purpose to reach the case of an unknown product.
    produitLocal(u"riz"_s, 50);
    const auto client = clientLocal(u"t1"_s, u"Awa"_s);
    Devis devis{.id = u"d1"_s, .numero = 7, .statut = u"EN_ATTENTE"_s,
                .lignes = {{.produitId = u"riz"_s, .produitNom = u"Riz (sac)"_s, .quantite = 2, .prixUnitaire = 25000},
                           {.produitId = u"absent"_s, .produitNom = u"Seau"_s, .quantite = 1, .prixUnitaire = 500}},
                .tierId = u"t1"_s};
    QWidget ecran;
    // Awaited directly, with nobody to answer a dialog: this works because the quote has not
    // expired and the cart is empty, so no question comes up.
    EXPECT_TRUE(await(chargerDevisEnCaisse(&ecran, *container, devis))) << "an empty cart asks nothing";
    const QList<PanierItem> panier = container->read(Kovalu::Caisse::panierProvider);
    ASSERT_EQ(panier.size(), 2);
    EXPECT_EQ(panier[0].produitId, u"riz"_s);
    EXPECT_EQ(panier[0].facteur, 1);
    EXPECT_DOUBLE_EQ(panier[0].prixUnitaire, 25000);
    EXPECT_EQ(panier[0].nom, u"Riz (sac)"_s);
    // The unknown product is not dropped: its line stays in the cart as a free item, without an id
    // and with a purchase price of 0.
    EXPECT_FALSE(panier[1].produitId.has_value()) << "a product not on the device";
    EXPECT_DOUBLE_EQ(panier[1].prixAchat, 0);
    EXPECT_EQ(container->read(Kovalu::Caisse::clientSelectionneProvider)->id, client.id);
    // The marker ties the cart to its quote by id and printed reference, number 7 giving
    // DV-000007.
    EXPECT_EQ(container->read(Kovalu::Caisse::devisEnCaisseProvider),
              (Kovalu::Caisse::DevisEnCaisse{.id = u"d1"_s, .reference = u"DV-000007"_s}));
}

} // namespace
} // namespace Kovalu::Testing
