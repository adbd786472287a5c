// The sale summary's derived values and the receipt header it is filled with.
#include "features/caisse/caisse.h"

#include <gtest/gtest.h>

using namespace Kovalu;
using namespace Kovalu::Caisse;
using namespace Qt::StringLiterals;

TEST(VenteResume, ReferenceFromTheNumberElseTheLocalId)
{
    struct Cas {
        std::optional<qint64> numero;
        std::optional<QString> venteId;
        std::optional<QString> attendu;
    };
    // A number wins whenever it is present, even 0, and is padded to six digits without cutting
    // longer ones. Without it, the reference takes the first eight characters of the id, dashes
    // left out, in capitals: 3f2a9c1b-77e4… gives 3F2A9C1B, and ab-cd gives ABCD. An id that is
    // empty or holds only dashes gives no reference at all, not a bare prefix.
    const std::vector<Cas> cas = {
        {42, u"3f2a9c1b-0000-4000-8000-000000000000"_s, u"Ticket N° 000042"_s},
        {1234567, std::nullopt, u"Ticket N° 1234567"_s},
        {0, std::nullopt, u"Ticket N° 000000"_s},
        {std::nullopt, u"3f2a9c1b-77e4-4d2a-9b1e-5a6b7c8d9e0f"_s, u"Réf. 3F2A9C1B"_s},
        {std::nullopt, u"ab-cd"_s, u"Réf. ABCD"_s},
        {std::nullopt, u"--"_s, std::nullopt},
        {std::nullopt, u""_s, std::nullopt},
        {std::nullopt, std::nullopt, std::nullopt},
    };
    for (const auto &c : cas) {
        const VenteResume v{.venteId = c.venteId, .numero = c.numero};
        EXPECT_EQ(v.reference(), c.attendu) << c.venteId.value_or(u"-"_s).toStdString();
    }
}

TEST(VenteResume, CreditLeftDiscountLabelHeaderLinesAndCopy)
{
    struct Cas {
        QString mode;
        double total, acompte, reste;
    };
    // Only the mode that is exactly CREDIT leaves a balance, total minus deposit: 10000 - 3000 =
    // 7000. A deposit above the total stops at 0 and does not turn negative, and a combined mode
    // such as ESPECES+CREDIT owes nothing here.
    for (const auto &c : std::vector<Cas>{{u"CREDIT"_s, 10000, 3000, 7000},
                                          {u"CREDIT"_s, 10000, 12000, 0},
                                          {u"CREDIT"_s, 5000, 0, 5000},
                                          {u"ESPECES"_s, 10000, 3000, 0},
                                          {u"ESPECES+CREDIT"_s, 10000, 0, 0}}) {
        const VenteResume v{.total = c.total, .modePaiement = c.mode, .acompte = c.acompte};
        EXPECT_DOUBLE_EQ(v.resteACredit(), c.reste) << c.mode.toStdString() << " " << c.acompte;
    }

    // The rate is written with a decimal comma, and a whole rate has no decimals.
    EXPECT_EQ((VenteResume{.remiseGlobale = 12.5}).libelleRemiseGlobale(), u"Remise 12,5 %"_s);
    EXPECT_EQ((VenteResume{.remiseGlobale = 10}).libelleRemiseGlobale(), u"Remise 10 %"_s);

    // Lines are trimmed one by one, and those left blank, such as the one holding only spaces and
    // a tab, are dropped.
    const VenteResume entete{.entete = u"  RCCM CI-ABJ-2024  \n\n \t\n  Ouvert 7j/7 \n"_s};
    EXPECT_EQ(entete.enteteLignes(), (QStringList{u"RCCM CI-ABJ-2024"_s, u"Ouvert 7j/7"_s}));
    EXPECT_TRUE((VenteResume{}).enteteLignes().isEmpty());

    const VenteResume vente{.lignes = {PanierItem{.nom = u"Riz"_s}}, .total = 4500, .clientNom = u"Awa"_s,
                            .venteId = u"a"_s, .numero = 7, .acompte = 100};
    // Only the id changes. Putting the first id back must give an equal summary, which shows that
    // the lines, total, client, number and deposit were carried over. Called with no argument, the
    // copy keeps its id and does not clear it.
    const VenteResume copie = vente.copyWith(u"b"_s);
    EXPECT_EQ(copie.venteId, u"b"_s);
    EXPECT_EQ(copie.copyWith(u"a"_s), vente);
    EXPECT_EQ(vente.copyWith(), vente);
}

TEST(EnteteRecu, SettingsWinOverTheProfileAndTheDefaultsApply)
{
    // The name and address carry outer spaces so that the trimming shows. The logo is a path
    // without a host, which the header joins to the origin.
    const Models::BoutiqueModel profil{.nom = u"  Boutique Awa  "_s, .adresse = u" Cocody "_s,
                                       .telephone = u"0701020304"_s, .logoUrl = u"/media/logo.png"_s};
    const Models::SessionUser vendeuse{.nom = u"Fatou"_s};
    const QString origine = u"https://api.kovalu.app"_s;

    // No settings yet: the defaults, the profile's details, the seller shown.
    const EnteteRecu sansReglages = enteteRecu(std::nullopt, profil, origine, vendeuse);
    EXPECT_EQ(sansReglages, (EnteteRecu{.nomBoutique = u"Boutique Awa"_s, .adresse = u"Cocody"_s,
                                        .telephone = u"0701020304"_s, .entete = u""_s,
                                        .piedMessage = u"Merci pour votre achat !"_s, .afficherLogo = true,
                                        .logoUrl = u"https://api.kovalu.app/media/logo.png"_s,
                                        .vendeur = u"Fatou"_s}));

    // Each text is trimmed before it is judged, so the blank address counts as not set and lets
    // the profile's through, while the name and phone replace the profile's.
    Models::ReceiptConfig reglages;
    reglages.nomBoutique = u" Chez Awa "_s;
    reglages.adresse = u"  "_s; // blank: the profile's
    reglages.telephone = u" 0505050505 "_s;
    reglages.entete = u"Ligne 1\nLigne 2"_s;
    reglages.piedMessage = u"À bientôt"_s;
    reglages.afficherLogo = false;
    reglages.afficherVendeur = false;
    const EnteteRecu avec = enteteRecu(reglages, profil, origine, vendeuse);
    EXPECT_EQ(avec.nomBoutique, u"Chez Awa"_s);
    EXPECT_EQ(avec.adresse, u"Cocody"_s);
    EXPECT_EQ(avec.telephone, u"0505050505"_s);
    EXPECT_EQ(avec.entete, u"Ligne 1\nLigne 2"_s);
    EXPECT_EQ(avec.piedMessage, u"À bientôt"_s);
    EXPECT_FALSE(avec.afficherLogo);
    EXPECT_EQ(avec.vendeur, std::nullopt) << "the settings hide the seller";

    // Blank everywhere, no profile, no user.
    Models::ReceiptConfig vide;
    // With nothing usable anywhere, the name falls back to a built-in one because the receipt
    // needs a title, while the other details stay absent.
    vide.nomBoutique = u"   "_s;
    const EnteteRecu rien = enteteRecu(vide, std::nullopt, origine, std::nullopt);
    EXPECT_EQ(rien.nomBoutique, u"Kovalu"_s);
    EXPECT_EQ(rien.adresse, std::nullopt);
    EXPECT_EQ(rien.telephone, std::nullopt);
    EXPECT_EQ(rien.logoUrl, std::nullopt);
    EXPECT_EQ(rien.vendeur, std::nullopt);
    // A profile that exists but holds only spaces must act like no profile: the built-in name
    // again, and no address instead of an empty one.
    const Models::BoutiqueModel blanc{.nom = u" "_s, .adresse = u" "_s};
    EXPECT_EQ(enteteRecu(vide, blanc, origine, std::nullopt).nomBoutique, u"Kovalu"_s);
    EXPECT_EQ(enteteRecu(vide, blanc, origine, std::nullopt).adresse, std::nullopt);
}
