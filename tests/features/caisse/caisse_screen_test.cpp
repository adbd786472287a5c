// The till on screen: which view it shows, its layouts, the Enter rule and code lookups, the
// keyboard capture of the desktop layout and the refusal feedback.
#include "caisse_screen_fixture.h"

#include "features/caisse/caisse.h"
#include "features/sessions/sessions.h"
#include "shared/app_button.h"
#include "features/sessions/ouverture_session.h"
#include "features/caisse/vente_rapide/vente_rapide_screen.h"
#include "shared/animations.h"
#include "shared/theme/motion.h"
#include "support/reduced_motion.h"

#include <QLabel>
#include <QListView>
#include <QPushButton>
#include <QTest>

using namespace Qt::StringLiterals;

namespace Kovalu::Testing {
namespace {

using Kovalu::Caisse::CaisseScreen;
using Models::Activite::ActiviteBoutique;
using Models::Activite::Fonction;
using Models::Activite::Metier;

// Adds to the fixture one compact reading of the cart, so a whole cart can be checked in a single
// comparison. The tests act on the screen through `ecran`, let it settle with `tourner()` or
// `waitUntil`, then read the outcome both from the widgets and from the providers in `container`,
// since a view can change without its state and the reverse.
class CaisseScreenTest : public CaisseScreenFixture {
protected:
    // Each line becomes its product id, then "#" and the serial number if it has one, then "x" and
    // the quantity when above one: three of `coca` read "cocax3", a phone reads
    // "tecno#356938035643809". A line without a product reads "libre". A quantity of one adds
    // nothing, so a plain "coca" in an expectation also rules out two of it, and the order of the
    // lines counts.
    QStringList produitsAuPanier()
    {
        QStringList ids;
        for (const auto &l : lignes())
            ids << l.produitId.value_or(u"libre"_s) + (l.numeroSerie ? u"#"_s + *l.numeroSerie : QString()) +
                       (l.quantite > 1 ? u"x"_s + QString::number(l.quantite) : QString());
        return ids;
    }
};

TEST_F(CaisseScreenTest, SansSessionSeulLaPorteEtOuvrirMontreLaVente)
{
    boutiqueType();
    // With `false` the till has no open session here, so the view to wait for is the opening form
    // and not a sale.
    ouvrir(1280, false);
    // The result of the wait is dropped: the assertion below repeats the condition, so a timeout
    // is reported with the name of the view that was really there. It must stop the test, because
    // the cast further down is dereferenced without a check.
    waitUntil([&] { tourner(); return ecran->vueActive()->objectName() == u"OuvertureSession"_s; });
    ASSERT_EQ(ecran->vueActive()->objectName(), u"OuvertureSession"_s);
    // The bar may be missing or merely hidden, and both pass. The first lookup guards the
    // `isVisible()` call against a null pointer.
    EXPECT_FALSE(ecran->findChild<QWidget *>(u"PosTopBar"_s) && ecran->findChild<QWidget *>(u"PosTopBar"_s)->isVisible());

    auto *porte = qobject_cast<Sessions::OuvertureSession *>(ecran->vueActive());
    QTest::keyClicks(porte->champFond(), u"15000"_s);
    porte->boutonOuvrir()->click();
    waitUntil([&] { tourner(); return ecran->vueActive()->objectName() == u"caisseComplete"_s; });
    EXPECT_EQ(ecran->vueActive()->objectName(), u"caisseComplete"_s);
    const auto session = container->read(Sessions::sessionNotifierProvider);
    // Two levels to check: the provider must have a value, and that value is itself optional,
    // empty when no session is open. The next line dereferences both.
    ASSERT_TRUE(session.hasValue() && session.valueOrNull()->has_value());
    EXPECT_EQ((*session.valueOrNull())->montantInitial, 15000);
}

TEST_F(CaisseScreenTest, VenteRapideSelonLeMetierEtCeQuiEstCharge)
{
    boutiqueType();
    // The trade is set before the screen is built, so the first view it shows already depends on
    // it.
    container->read(Activite::activiteChargeeProvider.notifier()).set(ActiviteBoutique(true, Metier::boutique, {}));
    ouvrir();
    EXPECT_EQ(ecran->vueActive()->objectName(), u"VenteRapideScreen"_s);
    // This button bears the same object name as the view it leads to. Asking for a QPushButton
    // inside the active view picks the button.
    ecran->vueActive()->findChild<QPushButton *>(u"caisseComplete"_s)->click();
    tourner(5);
    ASSERT_EQ(ecran->vueActive()->objectName(), u"caisseComplete"_s);
    auto *lien = ecran->findChild<QPushButton *>(u"revenirVenteRapide"_s);
    ASSERT_TRUE(lien && lien->isVisible());
    lien->click();
    tourner(5);
    EXPECT_EQ(ecran->vueActive()->objectName(), u"VenteRapideScreen"_s);

    // A restaurant with a quote loaded: the full checkout, without the link.
    container->read(Activite::activiteChargeeProvider.notifier()).set(ActiviteBoutique(true, Metier::restaurant, {}));
    container->read(Kovalu::Caisse::devisEnCaisseProvider.notifier()).set(Kovalu::Caisse::DevisEnCaisse{.id = u"d1"_s, .reference = u"DV-000012"_s});
    tourner(5);
    EXPECT_EQ(ecran->vueActive()->objectName(), u"caisseComplete"_s);
    // `lien` is the pointer found before the two view changes, so this line counts on the link
    // being hidden with its view kept alive, not destroyed and rebuilt.
    EXPECT_FALSE(lien->isVisible());
}

TEST_F(CaisseScreenTest, BandeauxDansLOrdreEtLeursBoutons)
{
    boutiqueType();
    ouvrir();
    const auto client = clientLocal(u"c1"_s, u"Awa"_s);
    choisirClient(client);
    panier({ligneDe("coca", "Coca-Cola 33 cl", 500)});
    // The three are loaded in the order command, quote, exchange, the reverse of the order
    // expected on screen, so the positions below can't come from the order of loading.
    container->read(Kovalu::Caisse::commandeEnCaisseProvider.notifier()).set(Restaurant::CommandeEnCaisse{.commandeId = u"k1"_s, .libelle = u"Table 4"_s});
    container->read(Kovalu::Caisse::devisEnCaisseProvider.notifier()).set(Kovalu::Caisse::DevisEnCaisse{.id = u"d1"_s, .reference = u"DV-000012"_s});
    container->read(Kovalu::Caisse::avoirEchangeProvider.notifier()).set(Kovalu::Caisse::AvoirEchange{.montant = 2500, .venteNumero = u"12"_s});
    tourner(6);
    // Holds the vertical positions as text, hence the `toInt()` before comparing: as strings, "96"
    // would come after "104". `mapTo` brings each banner's top edge into the screen's own
    // coordinates, which makes them comparable whatever their parents are.
    QStringList ordre;
    for (const char *nom : {"BandeauEchange", "BandeauDevis", "BandeauCommande"}) {
        auto *b = ecran->findChild<QWidget *>(QString::fromLatin1(nom));
        ASSERT_TRUE(b) << nom;
        ordre << QString::number(b->mapTo(ecran, QPoint()).y());
    }
    EXPECT_LT(ordre[0].toInt(), ordre[1].toInt());
    EXPECT_LT(ordre[1].toInt(), ordre[2].toInt());
    EXPECT_EQ(ecran->findChild<QWidget *>(u"BandeauEchange"_s)->findChild<QLabel *>(u"texte"_s)->text(),
              u"Échange : le client a déjà 2\u00A0500\u00A0FCFA à prendre. Ajoutez les nouveaux articles."_s);

    // "Annuler" then "Garder l'échange": the credit stays.
    ecran->findChild<QWidget *>(u"BandeauEchange"_s)->findChild<QPushButton *>(u"action"_s)->click();
    auto *garder = bouton(u"Garder l'échange"_s);
    ASSERT_TRUE(garder);
    garder->click();
    tourner(6);
    EXPECT_TRUE(container->read(Kovalu::Caisse::avoirEchangeProvider).has_value());

    // "Retirer" on the order keeps the customer; on the quote clears it.
    ecran->findChild<QWidget *>(u"BandeauCommande"_s)->findChild<QPushButton *>(u"action"_s)->click();
    tourner(6);
    EXPECT_FALSE(container->read(Kovalu::Caisse::commandeEnCaisseProvider).has_value());
    EXPECT_TRUE(lignes().isEmpty());
    EXPECT_TRUE(container->read(Kovalu::Caisse::clientSelectionneProvider).has_value());
    ecran->findChild<QWidget *>(u"BandeauDevis"_s)->findChild<QPushButton *>(u"action"_s)->click();
    tourner(6);
    EXPECT_FALSE(container->read(Kovalu::Caisse::devisEnCaisseProvider).has_value());
    EXPECT_FALSE(container->read(Kovalu::Caisse::clientSelectionneProvider).has_value());
}

TEST_F(CaisseScreenTest, DispositionsParLargeurEtCeQuiResteEnTraversant)
{
    // Both limits belong to a known side: 720 is still a phone and 721 is not, 899 is still the
    // middle layout and 900 is the desktop. The function is static, so these need no window.
    EXPECT_EQ(CaisseScreen::dispositionPour(720), CaisseScreen::Disposition::telephone);
    EXPECT_EQ(CaisseScreen::dispositionPour(721), CaisseScreen::Disposition::moyenne);
    EXPECT_EQ(CaisseScreen::dispositionPour(899), CaisseScreen::Disposition::moyenne);
    EXPECT_EQ(CaisseScreen::dispositionPour(900), CaisseScreen::Disposition::bureau);
    // The three points agree with 28 % of the width held between 320 and 420: 1250 gives 350,
    // while 1000 would give 280 and 2000 would give 560. The live ticket is measured against the
    // middle one below.
    EXPECT_EQ(Kovalu::Caisse::largeurTicketBureau(1000), 320);
    EXPECT_EQ(Kovalu::Caisse::largeurTicketBureau(1250), 350);
    EXPECT_EQ(Kovalu::Caisse::largeurTicketBureau(2000), 420);

    boutiqueType();
    ouvrir(1250);
    EXPECT_TRUE(ecran->ticket()->isVisible());
    EXPECT_EQ(ecran->ticket()->width(), 350);
    EXPECT_EQ(ecran->champRecherche()->placeholderText(), u"Chercher ou scanner un produit"_s);
    panier({ligneDe("coca", "Coca-Cola 33 cl", 500)});
    // Typed on the desktop, then looked for again on the phone after two changes of layout: a
    // layout that rebuilt the field or reset the filter would lose it.
    QTest::keyClicks(ecran->champRecherche(), u"jus"_s);
    tourner();

    largeur(800);
    EXPECT_EQ(ecran->disposition(), CaisseScreen::Disposition::moyenne);
    EXPECT_FALSE(ecran->ticket()->isVisible());
    EXPECT_TRUE(ecran->panierPane()->isVisible());
    EXPECT_EQ(ecran->panierPane()->width(), 360);
    EXPECT_EQ(ecran->champRecherche()->placeholderText(), u"Rechercher un produit"_s);

    largeur(600);
    EXPECT_EQ(ecran->disposition(), CaisseScreen::Disposition::telephone);
    EXPECT_FALSE(ecran->panierPane()->isVisible());
    EXPECT_TRUE(ecran->barreMobile()->isVisible());
    // The text in the field and the filter applied to the grid are read separately, since one
    // could survive the crossing without the other. The cart line must survive too.
    EXPECT_EQ(ecran->champRecherche()->text(), u"jus"_s);
    EXPECT_EQ(ecran->recherche(), u"jus"_s);
    EXPECT_EQ(lignes().size(), 1);
}

// One table for the Enter rule and the code lookups: what the cart holds afterwards, the toast,
// and what stays in the search.
TEST_F(CaisseScreenTest, RegleDEntreeEtResolutionDesCodes)
{
    boutiqueType();
    // Stored with its leading 0, thirteen digits in all, whereas the table scans the twelve that
    // follow it.
    produit({.id = u"riz"_s, .nom = u"Riz parfumé 5 kg"_s, .prixVenteSuggere = 4500, .stockActuel = 9,
             .codeBarre = u"0123456789012"_s});
    produit({.id = u"savon"_s, .nom = u"Savon"_s, .prixVenteSuggere = 250, .stockActuel = 9, .codeBarre = u"12345"_s});
    unite(u"u1"_s, u"tecno"_s, u"356938035643809"_s);
    // The second unit of the same phone is already sold. The table needs it for the refusal, and
    // the end of the test needs it so that selling the first unit leaves none.
    unite(u"u2"_s, u"tecno"_s, u"356938035643810"_s, "VENDU");
    ouvrir();

    // One row is one entry: the cart before, the text entered, then the cart as
    // `produitsAuPanier()` writes it, the toast and the text left in the field. An empty toast
    // means that no message may appear.
    struct Cas {
        const char *nom;
        QList<Kovalu::Caisse::PanierItem> avant;
        QString texte;
        QStringList apres;
        QString toast;
        QString recherche;
    };
    const QList<Kovalu::Caisse::PanierItem> unCoca{ligneDe("coca", "Coca-Cola 33 cl", 500)};
    // The two leading-zero rows work in opposite directions. "123456789012" has twelve digits and
    // is found with a 0 put in front, as the rice is stored; "0036000291452" has thirteen and is
    // found as its last twelve, "036000291452". A found or refused code empties the search, while
    // a text that settles nothing stays there to be corrected.
    const std::vector<Cas> cas = {
        {"code-barres du produit", {}, u"5449000000996"_s, {u"coca"_s}, u"Coca-Cola 33 cl ajouté"_s, u""_s},
        {"12 chiffres : le code rangé avec un 0 devant", {}, u"123456789012"_s, {u"riz"_s}, u"Riz parfumé 5 kg ajouté"_s, u""_s},
        {"13 chiffres commençant par 0 : les 12 derniers", {}, u"0036000291452"_s, {u"sucre"_s}, u"Sucre en morceaux ajouté"_s, u""_s},
        {"un seul nom", {}, u"gingembre"_s, {u"gingembre"_s}, u""_s, u""_s},
        {"trois noms : rien, la recherche reste", {}, u"jus"_s.toUpper(), {}, u""_s, u"JUS"_s},
        {"cinq chiffres inconnus : pas d'offre", {}, u"99999"_s, {}, u""_s, u"99999"_s},
        {"numéro de série disponible", {}, u"356938035643809"_s, {u"tecno#356938035643809"_s},
         u"Tecno Spark 20 • 356938035643809 ajouté"_s, u""_s},
        {"numéro de série vendu : refus, la recherche se vide", {}, u"356938035643810"_s, {},
         u"Ce téléphone (356938035643810) est déjà vendu"_s, u""_s},
        {"panier vide, recherche vide : rien", {}, u"  "_s, {}, u""_s, u"  "_s},
    };
    for (const auto &c : cas) {
        SCOPED_TRACE(c.nom);
        // The toast of the previous row would otherwise be read as this one's, above all in the
        // rows that expect none.
        Shared::AppSnackbar::masquer();
        panier(c.avant);
        entrer(c.texte);
        EXPECT_EQ(produitsAuPanier(), c.apres);
        EXPECT_EQ(toast(), c.toast);
        EXPECT_EQ(ecran->champRecherche()->text(), c.recherche);
        // No row of the table may open a dialog, not even the five unknown digits. Closing one all
        // the same keeps a failed row from spoiling the next, and the field is cleared because
        // some rows leave their text in it.
        EXPECT_FALSE(dialogueOuvert());
        fermerDialogue();
        ecran->champRecherche()->clear();
    }

    // The same serial number twice: the second is refused, with the sound and the haptic.
    panier({});
    // Reset after the table, which has a refusal of its own. Both counters then read one after two
    // scans, so the accepted first scan adds nothing to either.
    audio->alertes = audio->impacts = 0;
    entrer(u"356938035643809"_s);
    entrer(u"356938035643809"_s);
    EXPECT_EQ(produitsAuPanier(), QStringList{u"tecno#356938035643809"_s});
    EXPECT_EQ(toast(), u"Ce téléphone (356938035643809) est déjà dans la vente"_s);
    EXPECT_EQ(audio->alertes, 1);
    EXPECT_EQ(audio->impacts, 1);
    // The only one left is in the cart: "Tous les …"; with no serial line at all: "Plus aucun …".
    const Local::LocalProduit tecno = *container->read(Catalogue::indexProduitsProvider).trouver(u"tecno"_s);
    ecran->ajouterProduit(tecno);
    // The units are looked up after the call returns, so the toast comes later. Waiting for its
    // first word matters, because the refusal above may still be showing and a wait for any text
    // would end at once.
    waitUntil([&] { tourner(); return toast().startsWith(u"Tous"_s); });
    EXPECT_EQ(toast(), u"Tous les Tecno Spark 20 sont déjà dans la vente"_s);
    // Takes the phone out of the cart, so that the next message can only come from the lack of
    // units. This line also stays for the payment step below, which needs a cart that isn't empty.
    panier(unCoca);
    await(db()->marquerUniteVendue(u"u1"_s, u"v1"_s));
    ecran->ajouterProduit(tecno);
    waitUntil([&] { tourner(); return toast().startsWith(u"Plus"_s); });
    EXPECT_EQ(toast(), u"Plus aucun Tecno Spark 20 à vendre"_s);

    // Enter on the empty search with a line opens the payment.
    entrer(QString(), false);
    EXPECT_TRUE(dansDialogue<Kovalu::Caisse::PaiementDialog>());
    fermerDialogue();
}

TEST_F(CaisseScreenTest, CodeDEmballageEtNiveaux)
{
    boutiqueType();
    ouvrir();
    // "111111" is both the beer's own barcode and its pack's: the packaging wins, and a product
    // sold by levels asks for the level rather than taking the pack.
    entrer(u"111111"_s, false);
    auto *casier = dansDialogue<QAbstractButton>(u"niveau-Casier"_s);
    ASSERT_TRUE(casier);
    // Nothing may enter the cart while the chooser is open; the line appears only after a level is
    // clicked, at that level's price.
    EXPECT_TRUE(lignes().isEmpty());
    casier->click();
    waitUntil([&] { tourner(); return !lignes().isEmpty(); });
    ASSERT_EQ(lignes().size(), 1);
    EXPECT_EQ(lignes()[0].conditionnementNom, u"Casier"_s);
    EXPECT_EQ(lignes()[0].prixUnitaire, 15000);
    EXPECT_EQ(ecran->champRecherche()->text(), QString());
}

TEST_F(CaisseScreenTest, CodeInconnuRefuseOuCree)
{
    boutiqueType();
    ouvrir();
    // Nine unknown digits bring up the offer to create the product, whereas the five digits
    // "99999" in the table above brought up nothing.
    entrer(u"777888999"_s, false);
    // The question waits: decline it.
    QAbstractButton *annuler = bouton(u"Annuler"_s);
    ASSERT_TRUE(annuler);
    annuler->click();
    waitUntil([&] { tourner(); return !toast().isEmpty(); });
    EXPECT_EQ(toast(), u"Aucun produit avec le code 777888999. Cherchez-le par son nom."_s);
    // Declining leaves the code in the field and the cart untouched, unlike the refusal of a sold
    // serial number, which empties the search.
    EXPECT_EQ(ecran->champRecherche()->text(), u"777888999"_s);
    EXPECT_TRUE(lignes().isEmpty());

    Shared::AppSnackbar::masquer();
    entrer(u"777888999"_s, false);
    QAbstractButton *creer = bouton(u"Créer ce produit"_s);
    ASSERT_TRUE(creer);
    creer->click();
    waitUntil([&] { tourner(); return !lignes().isEmpty(); });
    // The form must receive the scanned code, so that it isn't typed again. The product it creates
    // then goes straight into the cart without a second scan.
    EXPECT_EQ(formulaires.last(), u"777888999"_s);
    EXPECT_EQ(produitsAuPanier(), QStringList{u"cree"_s});
    EXPECT_EQ(toast(), u"Nouveau créé et ajouté"_s);
}

TEST_F(CaisseScreenTest, ClavierDuBureauEtDouchette)
{
    boutiqueType();
    ouvrir();
    ecran->setFocus();
    tourner();
    // A shortcut is not text: with Control held, the letter must not reach the search.
    QTest::keyClick(ecran, Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(ecran->champRecherche()->text(), QString());
    // A plain letter moves the focus to the search and is itself kept, so the first character of a
    // word is not lost.
    QTest::keyClick(ecran, Qt::Key_J);
    EXPECT_EQ(ecran->champRecherche()->text(), u"j"_s);
    EXPECT_TRUE(ecran->champRecherche()->hasFocus());
    EXPECT_EQ(ecran->recherche(), u"j"_s);

    // A key in the ticket's discount field stays there.
    ecran->champRecherche()->clear();
    panier({ligneDe("coca", "Coca-Cola 33 cl", 500)});
    tourner(4);
    // Found by being a visible line edit of the ticket, the last one if there were several. With
    // none the pointer stays null and the assertion stops the test.
    QLineEdit *remise = nullptr;
    for (auto *champ : ecran->ticket()->findChildren<QLineEdit *>())
        if (champ->isVisible())
            remise = champ;
    ASSERT_TRUE(remise);
    remise->setFocus();
    QTest::keyClick(remise, Qt::Key_5);
    EXPECT_EQ(ecran->champRecherche()->text(), QString());

    // Enter on a focused button is the button's; Enter with the screen focused validates.
    auto *actualiser = ecran->findChild<QToolButton *>(u"actualiser"_s);
    actualiser->setFocusPolicy(Qt::StrongFocus);
    actualiser->setFocus();
    QTest::keyClick(actualiser, Qt::Key_Return);
    tourner(4);
    EXPECT_FALSE(dialogueOuvert());
    ecran->setFocus();
    QTest::keyClick(ecran, Qt::Key_Return);
    EXPECT_TRUE(dansDialogue<Kovalu::Caisse::PaiementDialog>());
    fermerDialogue();

    // A USB scanner: digits typed outside any field, then Enter.
    waitUntil([&] { tourner(); return !dialogueOuvert(); });
    panier({});
    // `QApplication::focusWidget()` is null while no window of the application is active, and the
    // keys below are sent to whatever it returns.
    fenetre.activateWindow();
    QTest::qWaitForWindowActive(&fenetre);
    ecran->setFocus();
    ASSERT_EQ(QApplication::focusWidget(), ecran);
    // Each key goes where the focus is, as a scanner's do.
    for (QChar c : u"5449000000996"_s)
        QTest::keyClick(QApplication::focusWidget(), c.toLatin1());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    waitUntil([&] { tourner(); return !lignes().isEmpty(); });
    EXPECT_EQ(produitsAuPanier(), QStringList{u"coca"_s});
    EXPECT_EQ(ecran->champRecherche()->text(), QString());
}

TEST_F(CaisseScreenTest, TelephoneSansFocusNiValidation)
{
    boutiqueType();
    ouvrir(600);
    EXPECT_FALSE(ecran->champRecherche()->hasFocus());
    EXPECT_EQ(ecran->champRecherche()->placeholderText(), u"Rechercher un produit"_s);
    // On the desktop this word adds its only match on Enter, as the table of the Enter rule shows.
    // On the phone layout the same key must add nothing.
    ecran->champRecherche()->setText(u"gingembre"_s);
    QTest::keyClick(ecran->champRecherche(), Qt::Key_Return);
    tourner(6);
    EXPECT_TRUE(lignes().isEmpty());
}

// On a phone the cart bar slides up with the first line and back down when the cart empties,
// leaving the grid's clicks to the grid as soon as it goes; the desktop has no bar.
TEST_F(CaisseScreenTest, LaBarreDuTelephoneGlisseAvecLePanier)
{
    // Full motion is forced because the test looks at the bar halfway through its slide. The
    // setting is global to the process, so the last line lifts it for the tests that follow.
    Theme::AppMotion::forcerReduit(false);
    boutiqueType();
    ouvrir(420);
    auto *flottante = ecran->barreMobile();
    auto *apparition = flottante->findChild<Shared::ApparitionDuBas *>();
    ASSERT_NE(apparition, nullptr);
    EXPECT_FALSE(apparition->isVisible()) << "an empty cart has no bar";

    auto &notifier = container->read(Kovalu::Caisse::panierProvider.notifier());
    notifier.addProduit(*container->read(Catalogue::indexProduitsProvider).trouver(u"coca"_s));
    tourner();
    EXPECT_TRUE(apparition->isVisible());
    EXPECT_LT(apparition->progression(), 1) << "it slides in, not at once";
    // The slide has to end at exactly 1, after the check above saw it under way.
    EXPECT_TRUE(waitUntil([&] { return apparition->progression() == 1; }));
    EXPECT_EQ(flottante->barre()->articles(), 1);
    EXPECT_DOUBLE_EQ(flottante->barre()->du(), 500);
    // `QRect::bottom()` is the last row inside the rectangle, top + height - 1, hence the -1 on
    // the other side.
    EXPECT_EQ(flottante->geometry().bottom(), ecran->vueActive()->height() - 1) << "along the bottom edge";
    capture(*ecran, u"caisse_telephone_barre"_s);

    notifier.clear();
    tourner();
    EXPECT_TRUE(apparition->isVisible()) << "still sliding out";
    // Still painted but already deaf to the mouse: a click on a tile under the leaving bar must
    // reach the grid.
    EXPECT_TRUE(flottante->testAttribute(Qt::WA_TransparentForMouseEvents)) << "while it slides out";
    EXPECT_TRUE(waitUntil([&] { return !apparition->isVisible(); }));

    // The cart is filled again before widening, so that the bar can only be hidden by the desktop
    // layout and not by an empty cart.
    notifier.addProduit(*container->read(Catalogue::indexProduitsProvider).trouver(u"coca"_s));
    largeur(1280);
    EXPECT_FALSE(flottante->isVisible()) << "the desktop shows its ticket instead";
    Theme::AppMotion::forcerReduit(std::nullopt);
}

TEST_F(CaisseScreenTest, CapturesDesTroisDispositions)
{
    // Declared before the screen is built, so the captures don't catch an animation halfway.
    ReducedMotion motion;
    boutiqueType();
    ouvrir(1280);
    container->read(Kovalu::Caisse::panierProvider.notifier()).addProduit(*container->read(Catalogue::indexProduitsProvider).trouver(u"coca"_s));
    container->read(Kovalu::Caisse::panierProvider.notifier()).addProduit(*container->read(Catalogue::indexProduitsProvider).trouver(u"coca"_s));
    container->read(Kovalu::Caisse::panierProvider.notifier()).addProduit(*container->read(Catalogue::indexProduitsProvider).trouver(u"bissap"_s));
    container->read(Kovalu::Caisse::panierProvider.notifier()).addLibre(u"Tomates"_s, 1500);
    tourner(8);
    for (int l : {1280, 820, 420}) {
        largeur(l);
        fenetre.resize(l, 800);
        // The layout has to settle at the new width before the capture, or the image could show
        // the previous one.
        ASSERT_TRUE(waitUntilIdle());
        tourner(8);
        const QPixmap image = capture(*ecran, u"caisse_"_s + QString::number(l));
        EXPECT_EQ(image.width(), l);
    }
}

// A shop starts on the quick sale; the full checkout it switches to lays its grid out at the
// window's width, as many tiles a row as fit, at each width it is then given.
TEST_F(CaisseScreenTest, LaCaisseCompleteOuverteDepuisLaVenteRapideRemplitSesRangees)
{
    ReducedMotion motion;
    boutiqueType();
    container->read(Activite::activiteChargeeProvider.notifier())
        .set(Models::Activite::ActiviteBoutique(true, Models::Activite::Metier::boutique, {}));
    ouvrirSession();
    fenetre.resize(1280, 720);
    // Built by hand where the other tests call `ouvrir()`, so that the session, the window size
    // and the moment the catalogue arrives follow the order this case needs.
    ecran = new Kovalu::Caisse::CaisseScreen(*container, &fenetre);
    ecran->setGeometry(0, 0, 1280, 720);
    ecran->show();
    fenetre.show();
    // Nine products, which the grid shows as eight tiles because two are variants of one model.
    catalogueCharge(size_t(9));
    ASSERT_TRUE(waitUntil([&] { return ecran->vueActive() && ecran->vueActive()->objectName() != u"chargementSession"_s; }));
    // The quick sale has read the catalogue: the full checkout's grid starts with it.
    ASSERT_TRUE(waitUntil([&] { return container->read(Catalogue::stockProvider).hasValue(); }));
    tourner(10);
    ASSERT_TRUE(waitUntilIdle());
    container->read(Restaurant::caisseCompleteProvider.notifier()).set(true);
    // `grille()` may still be null just after the switch, so it is tested before its display is
    // read.
    ASSERT_TRUE(waitUntil([&] {
        tourner();
        return ecran->grille() && ecran->grille()->affichage() == Kovalu::Caisse::CatalogueGrid::Affichage::grille;
    }));
    // Counts the tiles whose top edge is level with the first one's; the first tile on a lower row
    // ends the count. The bound on `rowCount()` comes first, so a single row or an empty model
    // ends it too.
    const auto parRangee = [&] {
        auto *vue = ecran->grille()->findChild<QListView *>(u"grilleProduits"_s);
        const auto *modele = vue->model();
        int n = 0;
        while (n < modele->rowCount() && vue->visualRect(modele->index(n, 0)).top() == vue->visualRect(modele->index(0, 0)).top())
            ++n;
        return n;
    };
    for (const int l : {1280, 420}) {
        largeur(l);
        fenetre.resize(l, 720);
        tourner(6);
        ASSERT_TRUE(waitUntilIdle());
        // Nine tiles with the free amount, so a row of five or of three is a full row and not
        // simply all there is.
        const int attendu = l == 1280 ? 5 : 3;
        EXPECT_TRUE(waitUntil([&] { tourner(); return parRangee() == attendu; })) << l << ": " << parRangee() << " a row";
        capture(*ecran, u"caisse_complete_depuis_vente_rapide_"_s + QString::number(l));
    }
}

} // namespace
} // namespace Kovalu::Testing
