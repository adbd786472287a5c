// The customer picker: finding a customer by name or telephone, nobody, or a new one made on the spot.
#include "support/caisse_base_fixture.h"

#include "features/caisse/paiement/client_picker_dialog.h"
#include "features/caisse/paiement/pieces_paiement.h"
#include "shared/amount_text.h"
#include "shared/app_button.h"
#include "shared/app_snackbar.h"
#include "shared/champs.h"
#include "support/captures.h"

#include <QLabel>
#include <QTest>

using namespace Kovalu;
using namespace Kovalu::Caisse;
using namespace Kovalu::Testing;
using namespace Qt::StringLiterals;

namespace {

// Opens the real dialog over a window with three local customers and drives it by the object names
// of its widgets. A test calls ouvrir() first, since the other helpers read the dialog through
// picker, then reads the outcome with choisi().
class Picker : public CaisseBaseFixture {
protected:
    Picker()
    {
        fenetre.resize(1100, 800);
        fenetre.show();
        // The three customers differ in what the tests need: awa has a number and owes 12500, eric
        // has no number, and fatou has a number and no debt.
        awa = clientLocal(u"awa"_s, u"Awa Kôné"_s, 0, 0, u"0701020304"_s, false, 12500);
        clientLocal(u"eric"_s, u"Éric Yao"_s, 0, 0, std::nullopt, false);
        clientLocal(u"fatou"_s, u"Fatou"_s, 0, 0, u"0505060708"_s, false);
    }
    // The snackbar is reached through static calls rather than through the fixture, so a message
    // left showing could satisfy the next test's wait on courant().
    ~Picker() override { Shared::AppSnackbar::masquer(); }

    // The dialog's task is launched, not awaited: it stays open while the test goes on to act on
    // it.
    ClientPickerDialog *ouvrir()
    {
        Async::launch(ClientPickerDialog::afficher(&fenetre, *container));
        // Looks the dialog up again at each try because it may not exist right after the launch.
        // The "creation" row is the sign that the list has been built and can be clicked.
        waitUntil([this] {
            picker = fenetre.findChild<ClientPickerDialog *>();
            return picker && picker->findChild<LigneClient *>(u"creation"_s);
        });
        return picker;
    }
    void chercher(const QString &texte)
    {
        auto *champ = picker->findChild<Shared::ChampRecherche *>(u"recherche"_s);
        champ->setText(texte); // typed: keyClicks knows ASCII only
        QApplication::processEvents();
    }
    // Gives the ids of the rows still on screen: "client_" is 7 characters, so "client_awa" yields
    // "awa". A row that never had the "supprime" property reads as false and is counted.
    QStringList clientsMontres() const
    {
        QStringList ids;
        for (auto *l : picker->findChildren<LigneClient *>()) {
            if (l->objectName().startsWith(u"client_"_s) && !l->property("supprime").toBool())
                ids << l->objectName().mid(7);
        }
        // Sorted, so a comparison ignores display order; expected lists must be written in
        // alphabetical order.
        ids.sort();
        return ids;
    }
    // The row now on screen (the rows of the previous list go at the next turn of the loop).
    LigneClient *ligne(const QString &nom) const
    {
        // Returns null when no live row has this name. Search again after each change of the query
        // rather than keeping a row, as the list may have replaced it.
        for (auto *l : picker->findChildren<LigneClient *>(nom)) {
            if (!l->property("supprime").toBool())
                return l;
        }
        return nullptr;
    }
    QString titreCreation() const { return ligne(u"creation"_s)->findChild<QLabel *>(u"titre"_s)->toolTip(); }
    std::optional<Local::LocalTier> choisi() { return container->read(clientSelectionneProvider); }

    QWidget fenetre;
    // Turns null by itself once the dialog is destroyed, which is how the tests see that it has
    // closed.
    QPointer<ClientPickerDialog> picker;
    Local::LocalTier awa;
};

TEST_F(Picker, FindsByFoldedNameOrRawTelephone)
{
    ouvrir();
    EXPECT_EQ(clientsMontres(), (QStringList{u"awa"_s, u"eric"_s, u"fatou"_s}));
    struct Cas {
        QString requete;
        QStringList attendus;
    };
    // The number "0701020304" contains "0102" but neither "0102 " nor "07 01", because the spaces
    // of a query count when it is compared with telephones.
    for (const Cas &c : std::vector<Cas>{
             {u"AWA KONE"_s, {u"awa"_s}},     // capitals, no accents
             {u"eric"_s, {u"eric"_s}},
             {u"0102"_s, {u"awa"_s}},         // part of the telephone
             {u"awa  "_s, {u"awa"_s}},        // trailing spaces: names still match
             {u"0102 "_s, {}},                // ... telephones are compared as typed
             {u"07 01"_s, {}},
             {u"zz"_s, {}},
         }) {
        chercher(c.requete);
        // Ends as soon as the list matches, or after 500 ms. Its result is not checked here,
        // because the expectation below reports the actual list along with the query.
        waitUntil([&] { return clientsMontres() == c.attendus; }, std::chrono::milliseconds(500));
        EXPECT_EQ(clientsMontres(), c.attendus) << c.requete.toStdString();
    }
    // The two trailing spaces must be gone both from the row's title and from the name carried
    // into the form.
    chercher(u"Maman Bakélo  "_s);
    EXPECT_EQ(titreCreation(), u"Ajouter « Maman Bakélo »"_s);
    ligne(u"creation"_s)->click();
    ASSERT_TRUE(picker->enCreation());
    EXPECT_EQ(picker->findChild<Shared::AppTextField *>(u"nom"_s)->text(), u"Maman Bakélo"_s);
    picker->findChild<QAbstractButton *>(u"retour"_s)->click();
    EXPECT_FALSE(picker->enCreation());
    chercher(QString());
    EXPECT_EQ(titreCreation(), u"Nouveau client"_s);
}

TEST_F(Picker, RowsShowDebtsAndTheChoice)
{
    // Chosen before the dialog opens, so that its row is already marked when the list first
    // appears.
    choisirClient(awa);
    ouvrir();
    auto *ligneAwa = picker->findChild<LigneClient *>(u"client_awa"_s);
    ASSERT_TRUE(ligneAwa);
    EXPECT_TRUE(ligneAwa->selectionne());
    ASSERT_TRUE(ligneAwa->findChild<Shared::AmountText *>(u"dette"_s));
    EXPECT_DOUBLE_EQ(ligneAwa->findChild<Shared::AmountText *>(u"dette"_s)->montant(), 12500);
    EXPECT_TRUE(ligneAwa->findChild<QLabel *>(u"doitDeja"_s));
    auto *ligneEric = picker->findChild<LigneClient *>(u"client_eric"_s);
    // Without a debt the amount widget is absent altogether, not shown as zero.
    EXPECT_FALSE(ligneEric->findChild<Shared::AmountText *>(u"dette"_s));
    EXPECT_EQ(ligneEric->findChild<QLabel *>(u"sousTitre"_s)->text(), u"Pas de numéro"_s);
    EXPECT_FALSE(ligne(u"sansNom"_s)->selectionne());
    capture(*picker->window(), u"choix_client_bureau"_s);

    // "Client sans nom" clears the choice and closes.
    ligne(u"sansNom"_s)->click();
    // Waiting for destruction also matters for the second ouvrir(): while the old dialog lived,
    // findChild could return it instead of the new one.
    EXPECT_TRUE(waitUntil([this] { return !picker; }));
    EXPECT_EQ(choisi(), std::nullopt);

    ouvrir();
    ligne(u"client_fatou"_s)->click();
    EXPECT_TRUE(waitUntil([this] { return !picker; }));
    EXPECT_EQ(choisi()->id, u"fatou"_s);
}

TEST_F(Picker, CreatesOfflineOrKeepsTheFormOnARefusal)
{
    ouvrir();
    ligne(u"creation"_s)->click();
    // These three pointers are used through both refusals and the final success, so the form has
    // to keep the same widgets after an error.
    auto *ajouter = picker->findChild<Shared::AppButton *>(u"ajouter"_s);
    auto *nom = picker->findChild<Shared::AppTextField *>(u"nom"_s);
    auto *tel = picker->findChild<Shared::AppTextField *>(u"telephone"_s);

    // An empty name does nothing.
    ajouter->click();
    QApplication::processEvents();
    EXPECT_TRUE(picker);
    EXPECT_TRUE(picker->enCreation());

    // An invalid number: the service's message, the form kept.
    QTest::keyClicks(nom->champ(), u"Ama"_s);
    QTest::keyClicks(tel->champ(), u"12"_s);
    ajouter->click();
    EXPECT_TRUE(waitUntil([] { return Shared::AppSnackbar::courant() != nullptr; }));
    ASSERT_TRUE(picker);
    EXPECT_EQ(nom->text(), u"Ama"_s);
    EXPECT_EQ(tel->text(), u"12"_s);
    // A refused creation leaves the sale without a customer.
    EXPECT_FALSE(choisi().has_value());

    // The number is already a supplier's on the server: the conflict's message, the form kept.
    serveur.ajouterClient({.id = u"srv"_s, .boutiqueId = u"b1"_s, .nom = u"Autre"_s, .telephone = u"0707070707"_s,
                           .typeTiers = u"FOURNISSEUR"_s});
    // Hides the first refusal's message; otherwise the next wait would be met at once by the old
    // one.
    Shared::AppSnackbar::masquer();
    // setText replaces the "12" typed before, where keyClicks would have added to it.
    tel->champ()->setText(u"0707070707"_s);
    ajouter->click();
    EXPECT_TRUE(waitUntil([] { return Shared::AppSnackbar::courant() != nullptr; }));
    ASSERT_TRUE(picker);
    EXPECT_FALSE(choisi().has_value());

    // Offline: kept locally and chosen at once.
    serveur.programmer(u"POST"_s, u"/tiers/"_s, ContractServer::Panne::reponsePerdue());
    // Removes the conflicting number, so the customer is created by name alone and its telephone
    // ends up as nullopt, not as an empty string.
    tel->champ()->clear();
    ajouter->click();
    EXPECT_TRUE(waitUntil([this] { return !picker; }));
    ASSERT_TRUE(choisi().has_value());
    EXPECT_EQ(choisi()->nom, u"Ama"_s);
    EXPECT_EQ(choisi()->telephone, std::nullopt);
    // The reply to the POST was lost, so the customer is usable for the sale but still marked as
    // not synchronised.
    EXPECT_FALSE(choisi()->synced);
}

TEST_F(Picker, AKnownNumberPicksTheServersCustomer)
{
    // This customer exists on the server only; the local awa has another number, so the match has
    // to come from the server.
    serveur.ajouterClient({.id = u"srv"_s, .boutiqueId = u"b1"_s, .nom = u"Awa Koné"_s, .telephone = u"0707070707"_s,
                           .typeTiers = u"CLIENT"_s});
    ouvrir();
    ligne(u"creation"_s)->click();
    QTest::keyClicks(picker->findChild<Shared::AppTextField *>(u"nom"_s)->champ(), u"Awa"_s);
    // Typed with spaces, yet it must match the stored "0707070707".
    QTest::keyClicks(picker->findChild<Shared::AppTextField *>(u"telephone"_s)->champ(), u"07 07 07 07 07"_s);
    picker->findChild<Shared::AppButton *>(u"ajouter"_s)->click();
    EXPECT_TRUE(waitUntil([this] { return !picker; }));
    ASSERT_TRUE(choisi().has_value());
    EXPECT_EQ(choisi()->id, u"srv"_s);
    // The server's name wins over the typed "Awa", and the count below shows that no second
    // customer was created.
    EXPECT_EQ(choisi()->nom, u"Awa Koné"_s);
    EXPECT_EQ(serveur.clients().size(), 1);
}

TEST(LigneClientSeule, Filter)
{
    // The filter is static and takes a plain record, so its rules are checked here without a
    // window or a dialog.
    Local::LocalTier t;
    t.nom = u"Maman Bakélo"_s;
    t.telephone = u"0701020304"_s;
    EXPECT_TRUE(ClientPickerDialog::passeLeFiltre(t, u""_s));
    EXPECT_TRUE(ClientPickerDialog::passeLeFiltre(t, u"bakelo"_s));
    // Outer spaces are ignored for names, whereas "0203 " fails further down because no telephone
    // contains that space.
    EXPECT_TRUE(ClientPickerDialog::passeLeFiltre(t, u" maman "_s));
    EXPECT_TRUE(ClientPickerDialog::passeLeFiltre(t, u"0203"_s));
    EXPECT_FALSE(ClientPickerDialog::passeLeFiltre(t, u"0203 "_s));
    t.telephone.reset();
    // With the number removed only the name can match, and "07" is not in it.
    EXPECT_FALSE(ClientPickerDialog::passeLeFiltre(t, u"07"_s));
}

} // namespace
