// The inventory screen, the result of the open count and the detail of one inventory, for the
// owner and for a staff member: what each shows, the sending from the result, and the owner's
// validation and refusal.
#include "inventaire_ecrans_fixture.h"

#include "features/stock/inventaire_exports.h"
#include "features/stock/screens/inventaire_elements.h"
#include "shared/app_button.h"
#include "shared/app_snackbar.h"
#include "shared/champs.h"
#include "shared/fondu.h"
#include "core/partage.h"
#include "shared/documents/etat_stock_pdf.h"
#include "shared/documents/feuille_document.h"
#include "shared/documents/rapport_inventaire_pdf.h"
#include "shared/documents/partage_pdf.h"
#include "support/captures.h"
#include "support/fake_share.h"
#include "features/stock/screens/inventaire_bilan_screen.h"
#include "features/stock/screens/inventaire_detail_screen.h"
#include "features/stock/screens/inventaires_screen.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <QJsonArray>
#include <QJsonObject>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace Kovalu::Testing {
namespace {

// One line of an inventory as the server sends it. The gap is worked out as counted less expected,
// so 12 expected and 10 counted give -2. The value is the caller's to keep in line: two missing at
// 500 are passed as -1000.
QJsonObject ligne(const char *id, const char *nom, int attendu, int compte, double valeur)
{
    return {{"produit_id", id}, {"produit_nom", QString::fromUtf8(nom)}, {"stock_theorique", attendu},
            {"quantite_comptee", compte}, {"ecart", compte - attendu}, {"valeur_ecart", valeur}};
}

// An inventory as the server sends it. The number of gaps and the missing value are taken as given
// and not worked out from the lines, and nb_produits stays at 1 however many lines there are,
// which is why the summaries below read "1 produits".
QJsonObject inventaire(const char *id, const char *statut, int nbEcarts, double manquant, QJsonArray lignes = {},
                       const char *date = "2025-03-03T09:30:00Z")
{
    return {{"id", id}, {"boutique_id", "b1"}, {"statut", statut}, {"auteur_nom", "Koffi"}, {"date_comptage", date},
            {"nb_produits", 1}, {"nb_ecarts", nbEcarts}, {"valeur_manquante", manquant}, {"lignes", lignes}};
}

// Common ground for the three screens. The tests fill the shop, record counts or put inventories
// on the server, open a screen, then compare the labels found by object name.
class InventaireScreensTest : public InventaireEcransFixture {
protected:
    // Four countable products and a phone kept by serial number, so progress is shown out of 4.
    // The average costs are chosen for the gap values: the water costs 0, so a gap on it is worth
    // nothing. No product has a category.
    void boutique()
    {
        catalogue({{.id = u"riz"_s, .nom = u"Riz"_s, .prixAchatMoyen = 500, .stockActuel = 12},
                   {.id = u"sucre"_s, .nom = u"Sucre"_s, .prixAchatMoyen = 300, .stockActuel = 4},
                   {.id = u"eau"_s, .nom = u"Eau"_s, .prixAchatMoyen = 0, .stockActuel = 10},
                   {.id = u"huile"_s, .nom = u"Huile"_s, .prixAchatMoyen = 900, .stockActuel = 6},
                   {.id = u"tel"_s, .nom = u"Téléphone"_s, .stockActuel = 1, .gereParSerie = true}});
    }
    // Returns without waiting for any data; each test then waits for the widget it is about to
    // read.
    template <typename Ecran>
    std::unique_ptr<Ecran> ouvrir(int largeur = 420)
    {
        auto ecran = std::make_unique<Ecran>(*container);
        ecran->resize(largeur, 900);
        ecran->show();
        return ecran;
    }
    std::unique_ptr<Stock::InventairesScreen> liste(int largeur = 420)
    {
        auto ecran = ouvrir<Stock::InventairesScreen>(largeur);
        // Waits for the loading state to go and for the cross-fade to end, so the texts read
        // afterwards are those of the final content and not of a page on its way out.
        waitUntil([&] { return ecran->fondu()->cle() != u"chargement" && !ecran->fondu()->enTransition(); });
        EXPECT_TRUE(waitUntilIdle());
        return ecran;
    }
    // Separate from ouvrir because this screen also needs the inventory's id. The wait is the same
    // as for the list.
    std::unique_ptr<Stock::InventaireDetailScreen> detail(const QString &id, int largeur = 420)
    {
        auto ecran = std::make_unique<Stock::InventaireDetailScreen>(*container, id);
        ecran->resize(largeur, 900);
        ecran->show();
        waitUntil([&] { return ecran->fondu()->cle() != u"chargement" && !ecran->fondu()->enTransition(); });
        EXPECT_TRUE(waitUntilIdle());
        return ecran;
    }
    // A missing button gives an empty text, so the comparison fails with a readable message
    // instead of a crash.
    static QString texteBouton(QWidget *racine, const QString &nom)
    {
        auto *b = racine->findChild<Shared::AppButton *>(nom);
        return b ? b->text() : QString();
    }
};

// --- Pieces ----------------------------------------------------------------------------------------

TEST(InventaireElements, GapRowsAndListRowsReadAsTheShopkeeperExpects)
{
    struct Cas {
        qint64 attendu, compte;
        const char *verdict;
    };
    // Counted less expected: 10 - 12 = -2 is missing, 7 - 4 = 3 is too many, and 0 has a word of
    // its own.
    for (const Cas &c : {Cas{12, 10, "Il manque 2"}, Cas{4, 7, "3 en trop"}, Cas{5, 5, "Conforme"}})
        EXPECT_EQ(Stock::verdictEcart(c.attendu, c.compte), QString::fromUtf8(c.verdict));
    // The expected text uses the true minus sign (U+2212) and no-break spaces; an ordinary hyphen
    // or space would not compare equal. A gap worth 0 gives no text, which is what lets rows leave
    // the amount out.
    EXPECT_EQ(Stock::valeurEcartTexte(-1500), u"\u22121\u00A0500\u00A0F"_s);
    EXPECT_EQ(Stock::valeurEcartTexte(900), u"+900\u00A0F"_s);
    EXPECT_EQ(Stock::valeurEcartTexte(0), QString());

    // The same inventory is read with 1, 2 and 0 gaps: singular, plural, and a sentence of its own
    // when nothing differs.
    Remote::Inventaire i{.auteurNom = u"Koffi"_s, .nbProduits = 1, .nbEcarts = 1};
    EXPECT_EQ(Stock::resumeInventaire(i), u"1 produits · 1 différence · Koffi"_s) << "products always plural";
    i.nbEcarts = 2;
    EXPECT_EQ(Stock::resumeInventaire(i), u"1 produits · 2 différences · Koffi"_s);
    i.nbEcarts = 0;
    EXPECT_EQ(Stock::resumeInventaire(i), u"1 produits · tout correspond · Koffi"_s);
    EXPECT_EQ(Stock::jourInventaire(QDateTime(QDate(2025, 3, 3), QTime(12, 0))), u"lundi 3 mars"_s);
}

// --- Inventory screen ------------------------------------------------------------------------------

TEST_F(InventaireScreensTest, NothingYetInvitesToCountAndRowsOfProductsNoLongerCountableAreNoCountInProgress)
{
    boutique();
    // This leaves a row in the database for a product that cannot be counted. Taking any row as a
    // sign of a count under way would wrongly offer to continue it.
    compter(u"tel"_s, 1);
    auto ecran = liste();
    EXPECT_EQ(ecran->objectName(), u"InventairesScreen"_s);
    const QStringList tous = textes(ecran.get());
    EXPECT_TRUE(tous.contains(u"Compter les rayons"_s));
    EXPECT_TRUE(tous.contains(u"Comptez ce qu'il y a vraiment en boutique. Kovalu compare avec le stock et montre ce qui manque."_s));
    EXPECT_EQ(ecran->boutonCompter()->text(), u"Commencer à compter"_s);
    EXPECT_TRUE(tous.contains(u"Aucun comptage pour l'instant. Un comptage par mois suffit pour repérer les pertes."_s));

    // With a countable product the screen changes while open, and it shows 1 of 4: the phone's row
    // is in neither figure.
    compter(u"riz"_s, 10);
    ASSERT_TRUE(waitUntil([&] { return textes(ecran.get()).contains(u"Comptage en cours"_s); }));
    EXPECT_EQ(textes(ecran.get(), u"chiffresBloc"_s), QStringList{u"1 / 4"_s});
    EXPECT_EQ(ecran->boutonCompter()->text(), u"Continuer le comptage"_s);
}

TEST_F(InventaireScreensTest, TheListPutsWhatWaitsFirstAndWordsEachRow)
{
    boutique();
    // Added from the oldest to the newest, with the one still waiting last, so the order checked
    // below cannot come from the order of arrival.
    inventaires.ajouter(inventaire("v2", "VALIDE", 2, 0, {}, "2025-03-01T09:00:00Z"));
    inventaires.ajouter(inventaire("r1", "REJETE", 0, 0, {}, "2025-03-02T09:00:00Z"));
    inventaires.ajouter(inventaire("a1", "A_VALIDER", 1, 1500, {}, "2025-03-03T09:00:00Z"));
    auto ecran = liste();
    EXPECT_EQ(textes(ecran.get(), u"titreSection"_s), (QStringList{u"À valider par vous"_s, u"Historique"_s}));
    // First the one that waits (1 gap), then the history from the newest: the refused one of 2
    // March, then the validated one of 1 March with its 2 gaps.
    EXPECT_EQ(textes(ecran.get(), u"resumeInventaire"_s),
              (QStringList{u"1 produits · 1 différence · Koffi"_s, u"1 produits · tout correspond · Koffi"_s,
                           u"1 produits · 2 différences · Koffi"_s}));
    EXPECT_EQ(textes(ecran.get(), u"jourInventaire"_s).front(), u"lundi 3 mars"_s);
    // Only a1 has a missing value, 1500; the two others have 0, and one of them does have gaps.
    EXPECT_EQ(textes(ecran.get(), u"manqueInventaire"_s), QStringList{u"\u22121\u00A0500\u00A0F"_s})
        << "no red amount where nothing is missing";
    QStringList etats;
    // The state's wording is read from a property of the pill, as textes collects labels only.
    for (auto *p : ecran->findChildren<QWidget *>(u"pastilleInventaire"_s))
        etats << p->property("libelle").toString();
    EXPECT_EQ(etats, (QStringList{u"À valider"_s, u"Refusé"_s, u"Validé"_s}));
    capture(*ecran, u"inventaires_etroit"_s);
    ecran->resize(1280, 720);
    ASSERT_TRUE(waitUntilIdle());
    capture(*ecran, u"inventaires_bureau"_s);

    // The role is read when the container is built, so a new screen is opened to see the staff's
    // wording. Only the heading of the waiting section is compared.
    commeEmploye();
    auto employe = liste();
    EXPECT_EQ(textes(employe.get(), u"titreSection"_s), (QStringList{u"En attente du propriétaire"_s, u"Historique"_s}));
}

TEST_F(InventaireScreensTest, AFailedListOffersARetry)
{
    boutique();
    // Replaces the answer of the list's address alone; the catalogue has already been pulled by
    // then.
    serveur.http().on(u"GET"_s, ContractServer::api(u"/inventaires/"_s),
                      [](const FakeServer::Request &) { return FakeServer::json(500, QJsonObject{{"detail", "panne"}}); });
    auto ecran = liste();
    EXPECT_TRUE(textes(ecran.get()).contains(u"Les comptages passés ne s’affichent pas"_s));
    // The number waiting falls back to 0 when the list cannot be read, so whatever displays it
    // needs no error case.
    EXPECT_EQ(container->read(Stock::inventairesAValiderProvider), 0);
}

// --- Result screen ---------------------------------------------------------------------------------

TEST_F(InventaireScreensTest, TheOwnersResultShowsGapsAndValuesStaffOnlyTheCount)
{
    boutique();
    compter(u"riz"_s, 10);  // −1,000 F
    compter(u"sucre"_s, 6); // +600 F
    compter(u"eau"_s, 9);   // average cost 0
    auto ecran = ouvrir<Stock::BilanComptageScreen>();
    ASSERT_TRUE(waitUntil([&] { return !ecran->findChildren<QWidget *>(u"ligneEcart"_s).isEmpty(); }));
    // The oil is not counted, hence 3 of 4.
    EXPECT_EQ(ecran->findChild<QWidget *>(u"tuileComptes"_s)->property("valeur").toString(), u"3 / 4"_s);
    EXPECT_EQ(ecran->findChild<QWidget *>(u"tuileDifferences"_s)->property("valeur").toString(), u"3"_s);
    EXPECT_NE(ecran->findChild<QWidget *>(u"tuileManquante"_s), nullptr);
    EXPECT_NE(ecran->findChild<QWidget *>(u"tuileSurplus"_s), nullptr);
    // The gaps go from the greatest loss to the greatest surplus: -1000, 0, +600. The water,
    // missing but worth nothing, falls in the middle.
    EXPECT_EQ(textes(ecran.get(), u"nomEcart"_s), (QStringList{u"Riz"_s, u"Eau"_s, u"Sucre"_s}));
    EXPECT_EQ(textes(ecran.get(), u"detailEcart"_s).front(), u"Attendu 12 · trouvé 10"_s);
    EXPECT_EQ(textes(ecran.get(), u"verdictEcart"_s), (QStringList{u"Il manque 2"_s, u"Il manque 1"_s, u"2 en trop"_s}));
    // Three gaps but two amounts: the water's row has a verdict and no value.
    EXPECT_EQ(textes(ecran.get(), u"valeurEcart"_s), (QStringList{u"\u22121\u00A0000\u00A0F"_s, u"+600\u00A0F"_s}))
        << "no value under a gap worth 0";
    EXPECT_EQ(ecran->boutonEnvoyer()->text(), u"Valider et corriger le stock"_s);
    capture(*ecran, u"bilan_patron_etroit"_s);
    ecran->resize(1280, 720);
    ASSERT_TRUE(waitUntilIdle());
    capture(*ecran, u"bilan_patron_bureau"_s);
    // The screen works on the container that commeEmploye replaces, so it is released first.
    ecran.reset();

    commeEmploye();
    auto employe = ouvrir<Stock::BilanComptageScreen>();
    // Waits for the tile that both roles have; the absences checked next would also hold on a
    // screen that has not loaded yet.
    ASSERT_TRUE(waitUntil([&] { return employe->findChild<QWidget *>(u"tuileComptes"_s) != nullptr; }));
    EXPECT_EQ(employe->findChild<QWidget *>(u"tuileDifferences"_s), nullptr);
    EXPECT_TRUE(employe->findChildren<QWidget *>(u"ligneEcart"_s).isEmpty());
    EXPECT_TRUE(textes(employe.get()).contains(u"Le patron verra les différences et validera la correction des quantités."_s));
    EXPECT_EQ(employe->boutonEnvoyer()->text(), u"Envoyer au patron"_s);
    capture(*employe, u"bilan_employe_etroit"_s);
}

TEST_F(InventaireScreensTest, AnOwnersResultWithGapsWorthNothingListsThemWithoutAmounts)
{
    boutique();
    // 7 found for 10 expected, at an average cost of 0: a gap of 3 whose value is 0, so neither
    // amount tile is built.
    compter(u"eau"_s, 7);
    auto ecran = ouvrir<Stock::BilanComptageScreen>();
    ASSERT_TRUE(waitUntil([&] { return !ecran->findChildren<QWidget *>(u"ligneEcart"_s).isEmpty(); }));
    EXPECT_EQ(ecran->findChild<QWidget *>(u"tuileManquante"_s), nullptr);
    EXPECT_EQ(ecran->findChild<QWidget *>(u"tuileSurplus"_s), nullptr);
    EXPECT_EQ(textes(ecran.get(), u"verdictEcart"_s), QStringList{u"Il manque 3"_s});
}

TEST_F(InventaireScreensTest, SendingAsksAboutWhatIsLeftAndKeepsTheCountOnFailure)
{
    boutique();
    // The same figure as the stock: the product counts as done but shows no gap. The three others
    // are left, which is the number the question gives.
    compter(u"riz"_s, 12);
    auto ecran = ouvrir<Stock::BilanComptageScreen>();
    ASSERT_TRUE(waitUntil([&] { return ecran->findChild<QWidget *>(u"tuileComptes"_s) != nullptr; }));

    // Launched, because the sending stops at its question and goes on only once the dialog has an
    // answer.
    Async::launch(ecran->envoyer());
    Shared::Dialogue *d = dialogueOuvert();
    ASSERT_NE(d, nullptr);
    EXPECT_TRUE(textes(d).contains(u"3 produits pas comptés"_s));
    EXPECT_TRUE(textes(d).contains(u"Leur stock ne changera pas. Envoyer quand même ?"_s));
    fermer(d);
    EXPECT_TRUE(inventaires.soumissions().isEmpty()) << "not confirmed: nothing sent";

    // Two more counts while the screen is open; one product is left, which also tries the singular
    // of the question.
    compter(u"sucre"_s, 4);
    compter(u"eau"_s, 10);
    // The sending must start from the new counts, so the tile is awaited before it is launched
    // again.
    ASSERT_TRUE(waitUntil([&] {
        return ecran->findChild<QWidget *>(u"tuileComptes"_s)->property("valeur").toString() == u"3 / 4"_s;
    }));
    // Set after the shop was filled, so only the submission fails, with an error from the server.
    serveur.http().on(u"POST"_s, ContractServer::api(u"/inventaires/"_s),
                      [](const FakeServer::Request &) { return FakeServer::json(500, QJsonObject{{"detail", "Panne du serveur."}}); });
    ecran->remarque()->champ()->setText(u"Réserve comptée"_s);
    Async::launch(ecran->envoyer());
    d = dialogueOuvert();
    ASSERT_NE(d, nullptr);
    EXPECT_TRUE(textes(d).contains(u"1 produit pas compté"_s));
    QTest::mouseClick(d->findChild<QPushButton *>(u"confirmer"_s), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([] { return toast().contains(u"Le comptage reste enregistré sur le téléphone."_s); }));
    // The screen must be free again and keep the remark, so the owner can send a second time
    // without typing it anew.
    EXPECT_FALSE(ecran->envoiEnCours());
    EXPECT_EQ(ecran->remarque()->text(), u"Réserve comptée"_s);
    EXPECT_EQ(compte(u"riz"_s), 12) << "the count stays on the device";
}

TEST_F(InventaireScreensTest, ASuccessfulSendingSaysWhatTheServerDecided)
{
    boutique();
    // The server's answer decides the message: a count that still waits and one validated at once
    // are worded differently.
    for (const char *statut : {"A_VALIDER", "VALIDE"}) {
        SCOPED_TRACE(statut);
        inventaires.statutDesSoumissions(QString::fromLatin1(statut));
        // All four are recorded again on each pass, since a successful sending removes them from
        // the device. With none left over, the sending asks nothing.
        for (const char *id : {"riz", "sucre", "eau", "huile"})
            compter(QString::fromLatin1(id), 3);
        auto ecran = ouvrir<Stock::BilanComptageScreen>();
        // The tile may not be built yet on the first tries, so the pointer is checked before its
        // property is read.
        ASSERT_TRUE(waitUntil([&] {
            auto *t = ecran->findChild<QWidget *>(u"tuileComptes"_s);
            return t && t->property("valeur").toString() == u"4 / 4"_s;
        }));
        ecran->remarque()->champ()->setText(u"Réserve comprise"_s);
        Async::launch(ecran->envoyer());
        const QString attendu = QLatin1String(statut) == QLatin1String("VALIDE") ? u"Comptage validé : les quantités sont corrigées."_s
                                                                               : u"Comptage envoyé au patron pour validation."_s;
        ASSERT_TRUE(waitUntil([&] { return toast().contains(attendu); })) << "nothing left: no question asked";
        // The submissions add up over the two passes, so the last one is this pass's.
        EXPECT_EQ(inventaires.soumissions().last().value("note").toString(), u"Réserve comprise"_s);
        // No row at all, as opposed to a count of 0, which would still be a count.
        EXPECT_FALSE(compte(u"riz"_s)) << "what the server took leaves the device";
    }
}

TEST_F(InventaireScreensTest, NothingCountableCountedSaysSo)
{
    boutique();
    compter(u"riz"_s, 12);
    auto ecran = ouvrir<Stock::BilanComptageScreen>();
    ASSERT_TRUE(waitUntil([&] { return ecran->findChild<QWidget *>(u"tuileComptes"_s) != nullptr; }));
    // The product goes serial after it was counted: nothing countable is left to send.
    serveur.ajouterProduit(u"b1"_s, {.id = u"riz"_s, .nom = u"Riz"_s, .prixAchatMoyen = 500, .stockActuel = 12, .gereParSerie = true});
    await(container->read(Sync::syncServiceProvider)->pullCatalogue());
    // The row for the rice is still in the database, but the result is worked out on countable
    // products, so its number falls from 1 to 0.
    ASSERT_TRUE(waitUntil([&] { return container->read(Stock::bilanComptageProvider)->nbComptes == 0; }));
    // Three countable products are uncounted, so the question comes first. The message about an
    // empty count appears only after the confirmation.
    Async::launch(ecran->envoyer());
    Shared::Dialogue *d = dialogueOuvert();
    ASSERT_NE(d, nullptr);
    QTest::mouseClick(d->findChild<QPushButton *>(u"confirmer"_s), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([] { return toast().contains(u"Aucun produit compté."_s); }));
}

// --- Detail screen ---------------------------------------------------------------------------------

TEST_F(InventaireScreensTest, TheDetailSortsGapsShowsEveryLineOnDemandAndOffersValidationOnlyWhileItWaits)
{
    boutique();
    // The lines are out of order on purpose, and "eau" is in lower case: a sort by character code
    // would put it after "Sucre".
    inventaires.ajouter(inventaire("a1", "A_VALIDER", 2, 1000,
                                   {ligne("sucre", "Sucre", 4, 6, 600), ligne("eau", "eau", 10, 10, 0), ligne("riz", "Riz", 12, 10, -1000)}));
    inventaires.ajouter(inventaire("v1", "VALIDE", 0, 0, {ligne("riz", "Riz", 12, 12, 0)}));
    inventaires.ajouter(inventaire("r1", "REJETE", 0, 0));
    // Tried as the owner, who has the right to decide: it is the state that takes the buttons away
    // here, not the role.
    for (const char *id : {"v1", "r1"}) {
        auto fini = detail(QString::fromLatin1(id));
        EXPECT_EQ(fini->findChild<QWidget *>(u"validerInventaire"_s), nullptr) << id;
        EXPECT_EQ(fini->findChild<QWidget *>(u"refuserInventaire"_s), nullptr) << id;
    }
    auto ecran = detail(u"a1"_s);
    EXPECT_TRUE(ecran->boutonTelecharger()->isVisible());
    EXPECT_EQ(textes(ecran.get(), u"auteurInventaire"_s), QStringList{u"Compté par Koffi"_s});
    // The water has no gap and is left out; the loss of 1000 comes before the surplus of 600.
    EXPECT_EQ(textes(ecran->findChild<QWidget *>(u"carteDifferences"_s), u"nomEcart"_s), (QStringList{u"Riz"_s, u"Sucre"_s}));
    // The 3 is the number of lines, whereas nb_produits says 1 in this inventory.
    EXPECT_EQ(texteBouton(ecran.get(), u"basculerDetail"_s), u"Voir les 3 produits comptés"_s);
    ecran->basculerDetail();
    ASSERT_TRUE(waitUntil([&] { return ecran->findChild<QWidget *>(u"carteLignes"_s) != nullptr; }));
    // The full list is sorted by name without regard to case, unlike the card of gaps, which goes
    // by value. The line that matches appears here only.
    EXPECT_EQ(textes(ecran->findChild<QWidget *>(u"carteLignes"_s), u"nomEcart"_s), (QStringList{u"eau"_s, u"Riz"_s, u"Sucre"_s}));
    EXPECT_TRUE(textes(ecran->findChild<QWidget *>(u"carteLignes"_s), u"verdictEcart"_s).contains(u"Conforme"_s));
    EXPECT_EQ(texteBouton(ecran.get(), u"basculerDetail"_s), u"Masquer le détail"_s);
    ASSERT_NE(ecran->findChild<QWidget *>(u"validerInventaire"_s), nullptr);
    capture(*ecran, u"detail_etroit"_s);

    // The task waits for the confirmation, so it is launched and the dialog looked for next.
    Async::launch(ecran->valider());
    Shared::Dialogue *d = dialogueOuvert();
    ASSERT_NE(d, nullptr);
    EXPECT_TRUE(textes(d).contains(u"Corriger le stock ?"_s));
    EXPECT_TRUE(textes(d).contains(u"La quantité des 2 produits avec une différence sera remplacée par les quantités comptées."_s));
    QTest::mouseClick(d->findChild<QPushButton *>(u"confirmer"_s), Qt::LeftButton);
    // The author line changes once the server has answered, so waiting for it comes before
    // checking that the button is gone.
    ASSERT_TRUE(waitUntil([&] { return textes(ecran.get(), u"auteurInventaire"_s) == QStringList{u"Compté par Koffi · validé par Awa"_s}; }));
    EXPECT_TRUE(toast().contains(u"Comptage validé : les quantités sont corrigées."_s));
    EXPECT_EQ(ecran->findChild<QWidget *>(u"validerInventaire"_s), nullptr);
    // The local stock goes from 12 to the 10 counted. It is read from the device's database, which
    // a correction made on the server reaches only through a pull.
    ASSERT_TRUE(waitUntil([&] { return local(u"riz"_s).stockActuel == 10; })) << "the validation pulls the catalogue";

    commeEmploye();
    // Still waiting for a decision, so the missing button below is due to the role and not to the
    // state.
    inventaires.ajouter(inventaire("a2", "A_VALIDER", 0, 0));
    auto employe = detail(u"a2"_s);
    EXPECT_EQ(employe->findChild<QWidget *>(u"validerInventaire"_s), nullptr) << "staff never validate";
    EXPECT_TRUE(textes(employe.get()).contains(u"Tout correspond : le comptage est égal au stock."_s));
}

TEST_F(InventaireScreensTest, RefusingTakesAnOptionalReasonAndChangesNoStock)
{
    boutique();
    inventaires.ajouter(inventaire("a1", "A_VALIDER", 1, 1000, {ligne("riz", "Riz", 12, 10, -1000)}));
    auto ecran = detail(u"a1"_s);
    Async::launch(ecran->refuser());
    Shared::Dialogue *d = dialogueOuvert();
    ASSERT_NE(d, nullptr);
    EXPECT_TRUE(textes(d).contains(u"Refuser ce comptage ?"_s));
    // Dismissing differs from confirming without a reason: the first leaves the inventory as it
    // was, the second refuses it.
    fermer(d);
    EXPECT_NE(ecran->findChild<QWidget *>(u"refuserInventaire"_s), nullptr) << "cancelled: nothing happens";

    Async::launch(ecran->refuser());
    d = dialogueOuvert();
    ASSERT_NE(d, nullptr);
    auto *champ = d->findChild<QLineEdit *>(u"saisie"_s);
    ASSERT_NE(champ, nullptr);
    EXPECT_TRUE(champ->text().isEmpty());
    // Confirmed with the field left empty, which shows that the reason is not required.
    QTest::mouseClick(d->findChild<Shared::AppButton *>(u"valider"_s), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return textes(ecran.get(), u"auteurInventaire"_s) == QStringList{u"Compté par Koffi · refusé par Awa"_s}; }));
    EXPECT_TRUE(toast().contains(u"Comptage refusé. Le stock ne change pas."_s));
    // Still the 12 from boutique, although the inventory had counted 10.
    EXPECT_EQ(local(u"riz"_s).stockActuel, 12);
}

// --- Downloads -------------------------------------------------------------------------------------

class TelechargementsTest : public InventaireScreensTest {
protected:
    TelechargementsTest()
    {
        // The base fixture's container was built before this one's share sheet existed.
        container.reset();
        // In this body the share sheet is already made and the virtual call reaches this class's
        // overrides. During the base constructor it would have reached the base version, without
        // the fake.
        container = std::make_unique<State::ProviderContainer>(overrides());
        // A new container reads the sign-in again, and the tests must not start before the shop is
        // known.
        waitUntil([this] { return !container->read(Auth::authStateProvider).isLoading(); });
    }
    // Adds to the base list instead of replacing it, so the database, the clock and the other
    // replacements stay in place. Any container built from here on gets the fake share sheet.
    std::vector<State::Override> overrides() override
    {
        auto liste = InventaireScreensTest::overrides();
        liste.push_back(Core::shareProvider.overrideWithValue(std::shared_ptr<Platform::Share>(partage)));
        return liste;
    }
    // Reads the titles from a property, in the order shown; choisir uses the same positions.
    static QStringList choix(Shared::Dialogue *d)
    {
        QStringList titres;
        for (QWidget *w : d->findChildren<QWidget *>(u"choixTelechargement"_s))
            titres << w->property("titre").toString();
        return titres;
    }
    // Clicks near the top left corner of the card at position i, counted from 0. The position must
    // exist.
    static void choisir(Shared::Dialogue *d, int i)
    {
        QTest::mouseClick(d->findChildren<QWidget *>(u"choixTelechargement"_s).at(i), Qt::LeftButton, {}, QPoint(30, 10));
    }
    // Held by both the test and the container, so what the application shares can be read back
    // here.
    std::shared_ptr<FakeShare> partage = std::make_shared<FakeShare>();
};

TEST_F(TelechargementsTest, TheStockDownloadsNameTheirFilesAndADismissedChoiceDoesNothing)
{
    // The files are named from this clock, so a fixed date makes the name predictable: 9 March
    // 2026 gives 20260309.
    horloge.setNow(QDateTime(QDate(2026, 3, 9), QTime(8, 5)));
    boutique();
    auto ecran = liste();
    // The shop's name goes into the documents and the subject of the share, so it must be read
    // before the first download.
    ASSERT_TRUE(waitUntil([&] { return Sync::enteteBoutique(*container).nom == u"Chez Awa"_s; }));

    ecran->telecharger();
    Shared::Dialogue *d = dialogueOuvert();
    ASSERT_NE(d, nullptr);
    EXPECT_TRUE(textes(d).contains(u"Télécharger"_s));
    EXPECT_EQ(choix(d), (QStringList{u"État du stock (PDF)"_s, u"État du stock (Excel)"_s, u"Fiche de comptage"_s}));
    fermer(d);
    EXPECT_TRUE(partage->partages.isEmpty());
    EXPECT_TRUE(aucunDialogue()) << "dismissed: nothing opens";

    ecran->telecharger();
    // Position 1 is the spreadsheet, which is in fact a CSV file.
    choisir(dialogueOuvert(), 1);
    ASSERT_TRUE(waitUntil([&] { return partage->partages.size() == 1; }));
    // A copy and not a reference: the list grows with later shares, which may move its entries.
    const FakeShare::Partage csv = partage->partages.front();
    ASSERT_EQ(csv.fichiers.size(), 1);
    EXPECT_EQ(QFileInfo(csv.fichiers[0].path).fileName(), u"Etat-du-stock-20260309.csv"_s);
    EXPECT_EQ(csv.fichiers[0].mimeType, u"text/csv"_s);
    EXPECT_EQ(csv.sujet, u"État du stock — Chez Awa"_s);
    EXPECT_TRUE(QString::fromUtf8(csv.contenus[0]).contains(u"Téléphone"_s)) << "the stock state keeps serial products";
    EXPECT_TRUE(QString::fromUtf8(csv.contenus[0]).contains(u"Sans rayon"_s)) << "a shop without categories";

    ecran->telecharger();
    // Position 2 opens the counting sheet as a preview on screen; nothing is shared by this
    // choice.
    choisir(dialogueOuvert(), 2);
    // Waits for the document itself, since a visible dialog could still be the choice that has
    // just been answered.
    ASSERT_TRUE(waitUntil([] {
        for (QWidget *w : QApplication::topLevelWidgets())
            if (w->isVisible() && w->findChild<Shared::Documents::FeuilleDocument *>())
                return true;
        return false;
    }));
    Shared::Dialogue *fiche = dialogueOuvert();
    EXPECT_TRUE(textes(fiche).contains(u"Fiche de comptage"_s));
    EXPECT_TRUE(textes(fiche).contains(u"4 produits à compter"_s)) << "the counting sheet leaves out serial products";
    fermer(fiche);

    // The failure is set on the share sheet, so it comes once the file is on its way out, and a
    // toast reports it.
    partage->echec = true;
    ecran->telecharger();
    choisir(dialogueOuvert(), 1);
    ASSERT_TRUE(waitUntil([] { return toast().contains(u"Le fichier n'a pas pu être préparé."_s); }));

    // No program opens spreadsheets: the toast says where the file was saved.
    partage->echec = false;
    partage->aucunLecteur = true;
    ecran->telecharger();
    choisir(dialogueOuvert(), 1);
    ASSERT_TRUE(waitUntil([] { return toast().startsWith(u"Fichier « "_s); })) << toast().toStdString();
    // Only the start and the end of the message are compared; the file's name in between is left
    // free. The folder is worked out by the same functions, so the check holds on any computer.
    EXPECT_TRUE(toast().endsWith(u" » enregistré dans "_s + Shared::Documents::cheminCourt(Shared::Documents::dossierDocuments())
                                 + u'.'))
        << toast().toStdString();
    // Stops here if no toast is up, since the next line goes through the pointer.
    ASSERT_TRUE(Shared::AppSnackbar::courant());
    EXPECT_TRUE(Shared::AppSnackbar::courant()->findChild<QPushButton *>(u"actionToast"_s)) << "its folder offered";
}

TEST_F(TelechargementsTest, AnInventoryDownloadsItsReportAndSpreadsheet)
{
    boutique();
    inventaires.ajouter(inventaire("v1", "VALIDE", 0, 0, {ligne("riz", "Riz", 12, 12, 0)}, "2026-03-09T08:05:00Z"));
    auto ecran = detail(u"v1"_s);
    ASSERT_TRUE(waitUntil([&] { return Sync::enteteBoutique(*container).nom == u"Chez Awa"_s; }));
    QTest::mouseClick(ecran->boutonTelecharger(), Qt::LeftButton);
    Shared::Dialogue *d = dialogueOuvert();
    ASSERT_NE(d, nullptr);
    EXPECT_TRUE(textes(d).contains(u"Télécharger le comptage"_s));
    EXPECT_EQ(choix(d), (QStringList{u"Rapport (PDF)"_s, u"Tableur (Excel)"_s}));
    // Position 0 previews the report in a dialog, while position 1, further down, shares the
    // spreadsheet directly.
    choisir(d, 0);
    ASSERT_TRUE(waitUntil([] {
        for (QWidget *w : QApplication::topLevelWidgets())
            if (w->isVisible() && w->findChild<Shared::Documents::FeuilleDocument *>())
                return true;
        return false;
    }));
    Shared::Dialogue *rapport = dialogueOuvert();
    EXPECT_TRUE(textes(rapport).contains(u"Rapport de comptage"_s));
    // Zero takes the singular in French, while the products stay in the plural even for one.
    EXPECT_TRUE(textes(rapport).contains(u"1 produits · 0 différence"_s));
    fermer(rapport);

    QTest::mouseClick(ecran->boutonTelecharger(), Qt::LeftButton);
    choisir(dialogueOuvert(), 1);
    ASSERT_TRUE(waitUntil([&] { return partage->partages.size() == 1; }));
    // The server's time is in UTC and the file is named in local time. Converting here as well
    // keeps the test valid in any time zone: one hour ahead of UTC, 08:05 gives 20260309-0905.
    const QString local = QDateTime(QDate(2026, 3, 9), QTime(8, 5), Qt::UTC).toLocalTime().toString(u"yyyyMMdd-HHmm"_s);
    EXPECT_EQ(QFileInfo(partage->partages[0].fichiers[0].path).fileName(), u"Inventaire-"_s + local + u".csv"_s);
    EXPECT_EQ(partage->partages[0].sujet, u"Comptage du stock — Chez Awa"_s);

    // For a person to look at: the report and the counting sheet as PDF files.
    if (const char *dossier = std::getenv("KOVALU_SCREENSHOTS")) {
        // Goes through the same JSON reading as an answer from the server, with a loss, a surplus
        // and a match, so the report shows the three kinds of line.
        const Remote::Inventaire inv = Remote::Inventaire::fromJson(
            inventaire("a1", "A_VALIDER", 2, 1000, {ligne("riz", "Riz", 12, 10, -1000), ligne("sucre", "Sucre", 4, 6, 600),
                                                    ligne("eau", "Eau", 10, 10, 0)}));
        const auto donnees = Stock::rapportInventaire(inv, u"À valider"_s, Sync::enteteBoutique(*container));
        // The file is closed, and its content written out, when r goes out of scope at the end of
        // this block.
        QFile r(QString::fromLocal8Bit(dossier) + u"/rapport_inventaire.pdf"_s);
        ASSERT_TRUE(r.open(QIODevice::WriteOnly));
        r.write(await(Shared::Documents::genererRapportInventairePdf(donnees, horloge)));
        // Built from the stock read out of the container, with no shelf given, and dated by the
        // test's clock.
        const auto etat = Stock::etatDuStock(*container->read(Catalogue::stockProvider).valueOrNull(), {},
                                             Sync::enteteBoutique(*container), horloge.now(), true);
        QFile f(QString::fromLocal8Bit(dossier) + u"/fiche_comptage.pdf"_s);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(await(Shared::Documents::genererFicheComptagePdf(etat, horloge)));
    }
}

} // namespace
} // namespace Kovalu::Testing
