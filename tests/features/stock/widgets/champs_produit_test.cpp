// The product form's small pieces: the checks of amounts and whole numbers, the margin line, the
// quantity band and the further-options button.
#include "features/stock/widgets/champs_produit.h"

#include <QLabel>
#include <QPushButton>
#include <gtest/gtest.h>

using namespace Kovalu;
using namespace Kovalu::Stock;
using namespace Qt::StringLiterals;

namespace {

TEST(ChampsProduit, FieldChecks)
{
    struct Cas {
        const char *quoi;
        // One signature for all the checks, so functions with a flag are wrapped in lambdas and
        // verifierTarif goes in as it is.
        std::function<std::optional<QString>(const QString &)> verifier;
        QString texte;
        std::optional<QString> message;
    };
    // The flags run opposite ways: true makes an amount required in verifierMontant but makes a
    // whole number optional in verifierEntier.
    const auto requis = [](const QString &t) { return verifierMontant(t, true); };
    const auto facultatif = [](const QString &t) { return verifierMontant(t, false); };
    const auto entierFacultatif = [](const QString &t) { return verifierEntier(t, true); };
    const auto entierRequis = [](const QString &t) { return verifierEntier(t, false); };
    // A nullopt message means the text is accepted. For a required amount, 0 and blanks get the
    // same message as a missing price, while -5 is called invalid; an optional amount accepts 0. A
    // required whole number accepts 0 too, but not an empty text.
    const std::vector<Cas> cas{
        {"required amount 0", requis, u"0"_s, u"Mettez le prix de vente"_s},
        {"required amount empty", requis, u"  "_s, u"Mettez le prix de vente"_s},
        {"required amount -5", requis, u"-5"_s, u"Montant invalide"_s},
        {"required amount text", requis, u"abc"_s, u"Montant invalide"_s},
        {"required amount decimal", requis, u"1250.5"_s, std::nullopt},
        {"optional amount empty", facultatif, u""_s, std::nullopt},
        {"optional amount 0", facultatif, u"0"_s, std::nullopt},
        {"optional amount -1", facultatif, u"-1"_s, u"Montant invalide"_s},
        {"optional whole empty", entierFacultatif, u""_s, std::nullopt},
        {"optional whole 3", entierFacultatif, u"3"_s, std::nullopt},
        {"optional whole 2.5", entierFacultatif, u"2.5"_s, u"Nombre invalide"_s},
        {"required whole empty", entierRequis, u""_s, u"Nombre invalide"_s},
        {"required whole -1", entierRequis, u"-1"_s, u"Nombre invalide"_s},
        {"required whole 0", entierRequis, u"0"_s, std::nullopt},
        {"tier empty", verifierTarif, u" "_s, std::nullopt},
        {"tier -1", verifierTarif, u"-1"_s, u"Montant invalide"_s},
        {"tier 0", verifierTarif, u"0"_s, std::nullopt},
    };
    // The row's name is printed on failure, since the texts repeat between rows.
    for (const Cas &c : cas)
        EXPECT_EQ(c.verifier(c.texte), c.message) << c.quoi;
}

TEST(ChampsProduit, FieldShowsItsCheckUnderIt)
{
    // Declared before the field, which receives its address, so that it is destroyed after the
    // field.
    TexteSaisi texte;
    ChampSaisi champ(&texte, u"Prix de vente"_s, ChampSaisi::montant());
    champ.setVerification([](const QString &t) { return verifierMontant(t, true); });
    // The text is still empty, so the required check fails and leaves its message in the field.
    EXPECT_FALSE(champ.valider());
    EXPECT_EQ(champ.erreur(), u"Mettez le prix de vente"_s);
    champ.champ()->setText(u"1500"_s);
    // QLineEdit emits textEdited for typing but not for setText, so the test emits it by hand to
    // play the user's input.
    emit champ.champ()->textEdited(u"1500"_s);
    EXPECT_EQ(texte.text(), u"1500"_s);
    EXPECT_TRUE(champ.erreur().isEmpty()) << "the message goes once the text is right";
    // The other direction: a change made in the shared text shows in the input.
    texte.setText(u"7"_s);
    EXPECT_EQ(champ.champ()->text(), u"7"_s);
}

TEST(ChampsProduit, MarginLine)
{
    const auto nbsp = QChar(0x00A0);
    struct Cas {
        double achat, vente;
        bool perte, invite;
        QString contient;
        bool pourcentage;
    };
    // The percentage is taken on the purchase price: 1000 to 1250 gains 250, and 250 / 1000 is 25
    // %. A purchase price of 0 gives no base for it, so the percentage is dropped. A sale price of
    // 0 asks for a price instead of reporting a loss, and equal prices count as a gain of 0 %.
    const std::vector<Cas> cas{
        {1000, 1250, false, false, u" gagnés par article (25 %)"_s, true},
        {0, 500, false, false, u" gagnés par article"_s, false},
        {1200, 1000, true, false, u"Vente à perte : "_s, false},
        {1000, 0, false, true, u"Saisissez le prix de vente pour voir votre bénéfice."_s, false},
        {1000, 1000, false, false, u" gagnés par article (0 %)"_s, true},
    };
    for (const Cas &c : cas) {
        const LigneMarge ligne = ligneMarge(c.achat, c.vente);
        EXPECT_EQ(ligne.perte, c.perte) << c.achat << "/" << c.vente;
        EXPECT_EQ(ligne.invite, c.invite);
        EXPECT_TRUE(ligne.texte.contains(c.contient)) << ligne.texte.toStdString();
        EXPECT_EQ(ligne.texte.contains(u"%"_s), c.pourcentage) << ligne.texte.toStdString();
    }
    EXPECT_TRUE(ligneMarge(1000, 1250).texte.startsWith(u"250"_s));
    EXPECT_TRUE(ligneMarge(0, 500).texte.startsWith(u"500"_s));
    const QString perte = ligneMarge(1200, 1000).texte;
    // The loss is 1200 - 1000 = 200, placed between the opening words and the ending.
    EXPECT_TRUE(perte.contains(u"200"_s) && perte.endsWith(u" perdus par article"_s)) << perte.toStdString();
    // Either no-break space, U+00A0 or the narrow U+202F, is accepted between the 1 and the next
    // digits.
    EXPECT_TRUE(ligneMarge(0, 1500000).texte.startsWith(QString(u"1"_s) + nbsp) || ligneMarge(0, 1500000).texte.startsWith(u"1\u202F"_s))
        << "grouped digits";
}

TEST(ChampsProduit, QuantityBandAndOptionsButton)
{
    EXPECT_EQ(InfoQuantite::texte(u"2 cartons + 3 pièces"_s, false), u"2 cartons + 3 pièces en boutique. "_s);
    // With the flag set, the quantity follows the IMEI numbers, so the sentence sends the reader
    // to that list.
    EXPECT_EQ(InfoQuantite::texte(u"4"_s, true),
              u"4 en boutique. La quantité suit les IMEI\u202F: ajoutez ou retirez des numéros ci-dessous."_s);
    int ouvertures = 0;
    InfoQuantite simple(u"4"_s, false, [&] { ++ouvertures; });
    auto *bouton = simple.findChild<QPushButton *>(u"ajouterOuRetirer"_s);
    ASSERT_NE(bouton, nullptr);
    bouton->click();
    EXPECT_EQ(ouvertures, 1);
    // An empty callback keeps the button but disables it, unlike the IMEI case below, which has no
    // button even though a callback is given.
    InfoQuantite occupe(u"4"_s, false, {});
    EXPECT_FALSE(occupe.findChild<QPushButton *>(u"ajouterOuRetirer"_s)->isEnabled());
    InfoQuantite serie(u"4"_s, true, [] {});
    EXPECT_EQ(serie.findChild<QPushButton *>(u"ajouterOuRetirer"_s), nullptr);

    // Closed shows the down arrow and open the up arrow; the second flag adds IMEI to the
    // subtitle.
    BoutonPlusOptions ferme(false, true, {});
    EXPECT_EQ(ferme.findChild<QLabel *>(u"sousTitre"_s)->text(), u"Prix d'achat, code-barres, alerte, IMEI"_s);
    EXPECT_NE(ferme.findChild<QWidget *>(u"flecheBas"_s), nullptr);
    BoutonPlusOptions ouvert(true, false, {});
    EXPECT_EQ(ouvert.findChild<QLabel *>(u"sousTitre"_s)->text(), u"Prix d'achat, code-barres, alerte"_s);
    EXPECT_NE(ouvert.findChild<QWidget *>(u"flecheHaut"_s), nullptr);
}

} // namespace
