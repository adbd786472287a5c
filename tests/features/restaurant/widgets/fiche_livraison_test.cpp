// The delivery form: what it refuses and with which message, what it returns as typed, the texts
// of a new and of a changed delivery, and the call to the customer through the link launcher.
#include "core/liens_externes.h"
#include "features/restaurant/widgets/fiche_livraison.h"
#include "shared/app_button.h"
#include "shared/champs.h"
#include "support/reduced_motion.h"
#include "support/test_app.h"
#include "support/fake_url_launcher.h"

#include <QLabel>
#include <QTest>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace Kovalu::Testing {
namespace {

using Restaurant::DetailsLivraison;


// The form needs neither a database nor a container: it is opened on a plain window and answers
// through its task, so the tests type, press and read that answer.
class FicheLivraisonTest : public ::testing::Test {
protected:
    ReducedMotion motion;
    QWidget hote;
    // The outer optional says whether a form has been opened, the inner one whether the user
    // confirmed it. A dismissed form therefore differs from a form that was never opened.
    std::optional<QCoro::Task<std::optional<DetailsLivraison>>> feuille;
    std::optional<std::optional<DetailsLivraison>> resultat;

    FicheLivraisonTest()
    {
        hote.resize(420, 860);
        hote.show();
    }
    // The form is closed while its parent window and its task are still alive, since members are
    // destroyed after this body.
    ~FicheLivraisonTest() override { fermerLesDialogues(); }

    // Without details the form is for a new delivery; with them it edits an existing one.
    void ouvrir(std::optional<DetailsLivraison> initial = std::nullopt)
    {
        feuille.emplace(Restaurant::demanderLivraison(&hote, std::move(initial)));
        ASSERT_TRUE(waitUntil([] { return visible(u"ficheLivraison"_s) != nullptr; }));
    }
    // The field is dereferenced without a check, so the form must be open. The same holds for
    // titre() and bouton().
    static QLineEdit *champ(const QString &nom) { return visible<Shared::AppTextField>(nom)->champ(); }
    static void saisir(const QString &nom, const QString &texte)
    {
        // Key by key through the field's validator; keyClicks cannot type "é", pasted it is.
        champ(nom)->clear();
        // The field is emptied first, so a call replaces the earlier text. A character the
        // validator refuses is dropped and the following ones are still typed, as someone at a
        // keyboard would see.
        for (const QChar c : texte) {
            if (c.unicode() < 0x80)
                QTest::keyClick(champ(nom), char(c.unicode()));
            else
                champ(nom)->insert(c);
        }
    }
    // Gives an empty text when no error is displayed.
    static QString erreur()
    {
        auto *label = visible<QLabel>(u"erreurLivraison"_s);
        return label ? label->text() : QString();
    }
    static QString titre() { return visible<QLabel>(u"titreLivraison"_s)->text(); }
    static Shared::AppButton *bouton() { return visible<Shared::AppButton>(u"validerLivraison"_s); }
    // Waits for the sheet's answer once it closed.
    std::optional<DetailsLivraison> rendu()
    {
        // Waiting consumes the task, which is moved out, so this can be called once per ouvrir()
        // and after something has closed the form. Otherwise the wait would have nothing to end
        // it.
        resultat.emplace(await(std::move(*feuille)));
        feuille.reset();
        return *resultat;
    }
};

TEST_F(FicheLivraisonTest, RefusesAShortNumberOrAMissingAddressAndStaysOpen)
{
    struct Cas {
        const char *nom;
        QString telephone;
        QString adresse;
        QString message;
    };
    // What counts is the number of digits, not of characters: "+070 000 0" has 7 digits and is
    // refused, the plus adding nothing. The last number has 8 digits and is accepted, which lets
    // the check reach the address, where spaces alone count as empty.
    const std::vector<Cas> cas{
        {"nothing typed", u""_s, u"Riviera 2"_s, u"Mettez le numéro du client."_s},
        {"six digits in pairs", u"07 00 00"_s, u"Riviera 2"_s, u"Mettez le numéro du client."_s},
        {"seven digits and a plus", u"+070 000 0"_s, u"Riviera 2"_s, u"Mettez le numéro du client."_s},
        {"address of spaces", u"07 00 00 00"_s, u"   "_s, u"Mettez l’adresse de livraison."_s},
    };
    // One form serves all the cases, so each refusal must leave it open and usable for the next.
    ouvrir();
    for (const auto &k : cas) {
        saisir(u"telephoneClient"_s, k.telephone);
        saisir(u"adresseLivraison"_s, k.adresse);
        bouton()->click();
        EXPECT_EQ(erreur(), k.message) << k.nom;
        EXPECT_NE(visible(u"ficheLivraison"_s), nullptr) << k.nom;
    }
    // The message stays while the user types, and the next press replaces it.
    saisir(u"adresseLivraison"_s, u"Cocody"_s);
    EXPECT_EQ(erreur(), u"Mettez l’adresse de livraison."_s);
    saisir(u"telephoneClient"_s, u"07 00"_s);
    bouton()->click();
    // The address is now filled and the number has 4 digits, so the complaint moves from one field
    // to the other.
    EXPECT_EQ(erreur(), u"Mettez le numéro du client."_s);
}

TEST_F(FicheLivraisonTest, ANewDeliveryReturnsTheTrimmedDetailsWithTheNumberAsTyped)
{
    ouvrir();
    EXPECT_EQ(titre(), u"Livraison"_s);
    EXPECT_EQ(bouton()->text(), u"Ouvrir la commande"_s);
    // Focus may arrive only after some events have run, hence the wait.
    EXPECT_TRUE(waitUntil([] { return champ(u"nomClient"_s)->hasFocus(); }));
    // Letters cannot be typed in the number; "+" and spaces can.
    saisir(u"telephoneClient"_s, u" +225 07a 00 00 00 "_s);
    // The letter is gone, but the spaces at both ends remain in the field: trimming happens when
    // the details are returned, not during typing.
    EXPECT_EQ(champ(u"telephoneClient"_s)->text(), u" +225 07 00 00 00 "_s);
    saisir(u"adresseLivraison"_s, u"  Riviera 2, derrière la pharmacie "_s);
    bouton()->click();
    const auto details = rendu();
    ASSERT_TRUE(details);
    // Spaces inside the number and the address are kept, and a delivery without a customer name is
    // accepted with an empty one.
    EXPECT_EQ(*details, (DetailsLivraison{.adresse = u"Riviera 2, derrière la pharmacie"_s, .nom = u""_s,
                                          .telephone = u"+225 07 00 00 00"_s}));
}

TEST_F(FicheLivraisonTest, AChangedDeliveryStartsFromTheOrderAndCapsItsTexts)
{
    // The address is empty on purpose: receiving details at all is enough to get the editing title
    // and button, even when they are incomplete.
    ouvrir(DetailsLivraison{.adresse = u""_s, .nom = u"Awa"_s, .telephone = u"07 00 00 00 00"_s});
    EXPECT_EQ(titre(), u"Modifier la livraison"_s);
    EXPECT_EQ(bouton()->text(), u"Enregistrer"_s);
    // An order without an address opens with an empty address field.
    EXPECT_EQ(champ(u"adresseLivraison"_s)->text(), u""_s);
    EXPECT_EQ(champ(u"nomClient"_s)->text(), u"Awa"_s);
    EXPECT_EQ(champ(u"telephoneClient"_s)->maxLength(), 30);
    EXPECT_EQ(champ(u"nomClient"_s)->maxLength(), 60);
    EXPECT_EQ(champ(u"adresseLivraison"_s)->maxLength(), 255);
    saisir(u"nomClient"_s, u" Awa Koné "_s);
    saisir(u"adresseLivraison"_s, u"Cocody"_s);
    bouton()->click();
    const auto details = rendu();
    ASSERT_TRUE(details);
    // The number was not touched and comes back as it was given, while the retyped name loses its
    // outer spaces.
    EXPECT_EQ(*details, (DetailsLivraison{.adresse = u"Cocody"_s, .nom = u"Awa Koné"_s, .telephone = u"07 00 00 00 00"_s}));
}

TEST_F(FicheLivraisonTest, DismissingReturnsNothing)
{
    ouvrir();
    QTest::keyClick(visible(u"ficheLivraison"_s), Qt::Key_Escape);
    // Escape gives no details at all, which a caller can tell from a delivery whose fields are
    // empty.
    EXPECT_EQ(rendu(), std::nullopt);
}

TEST(AppelerClient, CallsThePlusAndTheDigitsOnlyAndSaysWhenNoCallCouldStart)
{
    ReducedMotion motion;
    // The test keeps its own pointer to the launcher it puts in the container, so it can read the
    // addresses opened and make later calls fail.
    auto liens = std::make_shared<Kovalu::Testing::FakeUrlLauncher>();
    State::ProviderContainer container({Core::urlLauncherProvider.overrideWithValue(
        std::shared_ptr<Platform::UrlLauncher>(liens))});
    QWidget ecran;
    ecran.resize(420, 800);
    ecran.show();

    await(Restaurant::appelerClient(container, &ecran, u"+225 07 00-00.00 00"_s));
    // Spaces, the hyphen and the dot are dropped from the number. A call that starts needs no
    // message, so the toast stays empty.
    ASSERT_EQ(liens->ouverts.size(), 1);
    EXPECT_EQ(liens->ouverts.front().toString(), u"tel:+2250700000000"_s);
    EXPECT_EQ(toast(), u""_s);

    // The launcher still records the address when it reports a failure, so both can be checked.
    // The message repeats the number as it was typed, not the form with the country code.
    liens->reussit = false;
    await(Restaurant::appelerClient(container, &ecran, u"07 00 00 00 00"_s));
    EXPECT_EQ(liens->ouverts.back().toString(), u"tel:+2250700000000"_s) << "a local number, with the country's code";
    EXPECT_EQ(toast(), u"Impossible d’appeler 07 00 00 00 00 ici."_s);
}

} // namespace
} // namespace Kovalu::Testing
