// The figures of an order (what it owes, what is paid, what the next kitchen send takes), its
// title, and the payments' stored text and union.
#include "data/remote/groupe_options.h"
#include "features/restaurant/restaurant.h"
#include "features/restaurant/commande.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace Kovalu::Restaurant {
namespace {

using Local::LocalCommandeTable;
using Local::LocalLigneCommande;
using Remote::PaiementPartiel;

// By default a line still to be sent, payable and in no particular course. The id comes from the
// price and the course only: two lines alike in both share it, so a test that looks at ids has to
// set its own.
LocalLigneCommande ligne(double prix, qint64 quantite, QString statut = u"A_ENVOYER"_s, bool offert = false,
                         qint64 service = 0)
{
    LocalLigneCommande l;
    l.id = u"l"_s + QString::number(prix) + QString::number(service);
    l.prixUnitaire = prix;
    l.quantite = quantite;
    l.statut = std::move(statut);
    l.offert = offert;
    l.service = service;
    return l;
}

// Without a type there is no discount, whatever the value.
LocalCommandeTable commandeRow(std::optional<QString> remiseType = {}, double remiseValeur = 0, double pourboire = 0)
{
    LocalCommandeTable c;
    c.id = u"c1"_s;
    c.remiseType = std::move(remiseType);
    c.remiseValeur = remiseValeur;
    c.pourboire = pourboire;
    return c;
}

// The shares are numbered p0, p1 and so on from the size of the list before each append, then
// written in the stored form the order reads back.
QString paiements(std::initializer_list<double> montants)
{
    QList<PaiementPartiel> liste;
    for (double m : montants)
        liste.append({.id = u"p"_s + QString::number(liste.size()), .montant = m});
    return PaiementPartiel::ecrire(liste);
}

TEST(CommandeAvecLignes, SubtotalDiscountAndTotal)
{
    struct Cas {
        const char *nom;
        std::vector<LocalLigneCommande> lignes;
        std::optional<QString> remiseType;
        double remiseValeur;
        // remisePct is the discount actually applied, as a percentage of the subtotal, for an
        // amount as well as for a percentage: 500 off 2 000 is 25.
        double sousTotal, remisePct, total;
    };
    // Limits shown by the table: a discount stays between 0 and 100 % of the subtotal, so the
    // total never goes below 0 nor above it. The total is a whole number of francs: half of 999
    // leaves 499.5, which becomes 500. With a subtotal of 0 an amount counts as 0 %, there being
    // nothing to divide by, while a percentage is kept as entered.
    const std::vector<Cas> cas{
        {"10 % of 2 500", {ligne(1250, 2)}, u"POURCENT"_s, 10, 2500, 10, 2250},
        {"half of 999 rounds up", {ligne(999, 1)}, u"POURCENT"_s, 50, 999, 50, 500},
        {"150 % counts as 100", {ligne(1000, 1)}, u"POURCENT"_s, 150, 1000, 100, 0},
        {"an amount above the subtotal", {ligne(1000, 1)}, u"MONTANT"_s, 1500, 1000, 100, 0},
        {"an amount", {ligne(1000, 2)}, u"MONTANT"_s, 500, 2000, 25, 1500},
        {"a negative amount", {ligne(1000, 1)}, u"MONTANT"_s, -300, 1000, 0, 1000},
        {"an unknown type", {ligne(1000, 1)}, u"AUCUNE"_s, 50, 1000, 0, 1000},
        {"offered and cancelled lines count 0",
         {ligne(800, 1, u"ANNULEE"_s), ligne(600, 2, u"EN_CUISINE"_s, true), ligne(300, 1, u"PRETE"_s)},
         std::nullopt, 0, 300, 0, 300},
        {"every line offered or cancelled, with an amount",
         {ligne(800, 1, u"ANNULEE"_s), ligne(600, 2, u"A_ENVOYER"_s, true)}, u"MONTANT"_s, 100, 0, 0, 0},
        {"no line", {}, u"POURCENT"_s, 10, 0, 10, 0},
    };
    for (const Cas &c : cas) {
        const CommandeAvecLignes commande(commandeRow(c.remiseType, c.remiseValeur), c.lignes);
        EXPECT_DOUBLE_EQ(commande.sousTotal(), c.sousTotal) << c.nom;
        EXPECT_DOUBLE_EQ(commande.remisePct(), c.remisePct) << c.nom;
        EXPECT_DOUBLE_EQ(commande.total(), c.total) << c.nom;
        // The discount is what separates the subtotal from the rounded total, so the two always
        // add up: 999 - 500 = 499 and not 499.5.
        EXPECT_DOUBLE_EQ(commande.montantRemise(), c.sousTotal - c.total) << c.nom;
    }
}

TEST(CommandeAvecLignes, WhatIsLeftToPay)
{
    struct Cas {
        const char *nom;
        std::vector<LocalLigneCommande> lignes;
        double pourboire;
        QString paiementsJson;
        double aPayer, reste;
        bool toutPaye, annulable;
    };
    // Paying 10 400 for 10 000 leaves 0, not a negative rest. A rest of 0.4 is still reported but
    // counts as paid; 1 franc does not. An order with nothing to pay and no payment is not "paid",
    // and can still be cancelled: annulable turns false as soon as a payment is recorded. The
    // damaged text is an object where a list is expected.
    const std::vector<Cas> cas{
        {"overpaid", {ligne(10000, 1)}, 0, paiements({6000, 4400}), 10000, 0, true, false},
        {"less than half a franc left", {ligne(10000, 1)}, 0, paiements({9999.6}), 10000, 0.4, true, false},
        {"one franc left", {ligne(10000, 1)}, 0, paiements({9999}), 10000, 1, false, false},
        {"the tip is owed too", {ligne(9000, 1)}, 1000, paiements({9000}), 10000, 1000, false, false},
        {"all offered, no payment", {ligne(5000, 1, u"PRETE"_s, true)}, 0, QString(), 0, 0, false, true},
        {"damaged payments read as none", {ligne(5000, 1)}, 0, u"{\"id\":1}"_s, 5000, 5000, false, true},
    };
    for (const Cas &c : cas) {
        auto row = commandeRow({}, 0, c.pourboire);
        row.paiementsJson = c.paiementsJson;
        const CommandeAvecLignes commande(row, c.lignes);
        EXPECT_DOUBLE_EQ(commande.aPayer(), c.aPayer) << c.nom;
        // 9999.6 has no exact binary form, so the difference is compared with a tolerance.
        EXPECT_NEAR(commande.reste(), c.reste, 1e-9) << c.nom;
        EXPECT_EQ(commande.toutPaye(), c.toutPaye) << c.nom;
        EXPECT_EQ(commande.annulable(), c.annulable) << c.nom;
    }
}

TEST(CommandeAvecLignes, UnitsLeftToPayOfALine)
{
    // Quantity, units paid, units left. The result stays between 0 and the quantity: 5 paid out of
    // 3 leaves 0, and -2 paid leaves 3.
    const std::vector<std::tuple<qint64, qint64, qint64>> cas{{3, 5, 0}, {3, 1, 2}, {3, 0, 3}, {3, -2, 3}, {0, 0, 0}};
    for (const auto &[quantite, payee, reste] : cas) {
        auto l = ligne(100, quantite);
        l.quantitePayee = payee;
        EXPECT_EQ(resteAPayer(l), reste) << quantite << " less " << payee;
    }
}

TEST(CommandeAvecLignes, NextKitchenSendTakesOneCourseAtATime)
{
    // One line for each course number given. The ids are set again from the position (l0, l1...),
    // because two lines of the same course would otherwise have the same one.
    auto enService = [](std::initializer_list<qint64> services) {
        std::vector<LocalLigneCommande> lignes;
        for (qint64 s : services) {
            auto l = ligne(100, 1, u"A_ENVOYER"_s, false, s);
            l.id = u"l"_s + QString::number(lignes.size());
            lignes.push_back(l);
        }
        return lignes;
    };
    auto ids = [](const std::vector<LocalLigneCommande> &lignes) {
        QStringList liste;
        for (const auto &l : lignes)
            liste << l.id;
        return liste;
    };

    // Course 0 waits for nothing and leaves with the lowest course still to be sent, here 1:
    // positions 0, 2 and 3. Courses 2 and 3 stay behind, which is what suiteApres tells.
    const CommandeAvecLignes melange(commandeRow(), enService({0, 2, 1, 1, 3}));
    EXPECT_EQ(ids(melange.prochainEnvoi()), (QStringList{u"l0"_s, u"l2"_s, u"l3"_s}));
    EXPECT_EQ(melange.momentDuProchainEnvoi(), 1);
    EXPECT_TRUE(melange.suiteApres());

    auto lignes = enService({0, 2, 1, 1, 3});
    // Marks that first send as done. Of the courses left, 2 and 3, only the lower one goes next.
    for (int i : {0, 2, 3})
        lignes[size_t(i)].statut = u"EN_CUISINE"_s;
    const CommandeAvecLignes ensuite(commandeRow(), lignes);
    EXPECT_EQ(ids(ensuite.prochainEnvoi()), QStringList{u"l1"_s}) << "the main course once the starters left";
    EXPECT_EQ(ensuite.momentDuProchainEnvoi(), 2);

    const CommandeAvecLignes toutDeSuite(commandeRow(), enService({0, 0, 0}));
    EXPECT_EQ(toutDeSuite.prochainEnvoi().size(), 3u);
    // Lines in course 0 alone all leave together, and there is no course to name.
    EXPECT_EQ(toutDeSuite.momentDuProchainEnvoi(), std::nullopt);
    EXPECT_FALSE(toutDeSuite.suiteApres());

    // A line in the kitchen and a cancelled one: nothing is waiting, and the cancelled line is not
    // counted among those in the kitchen.
    const CommandeAvecLignes rienAttend(commandeRow(), {ligne(100, 1, u"EN_CUISINE"_s), ligne(100, 1, u"ANNULEE"_s)});
    EXPECT_TRUE(rienAttend.prochainEnvoi().empty());
    EXPECT_FALSE(rienAttend.suiteApres());
    EXPECT_FALSE(rienAttend.rienEnCuisine());
    EXPECT_EQ(rienAttend.nbEnCuisine(), 1);

    const CommandeAvecLignes vide(commandeRow(), {});
    // An order without lines has nothing in the kitchen, as opposed to the one above.
    EXPECT_TRUE(vide.rienEnCuisine());
    EXPECT_EQ(vide.nbAEnvoyer() + vide.nbEnCuisine() + vide.nbPretes(), 0);
}

TEST(CommandeAvecLignes, Title)
{
    // A table named "12" is shown with "Table" before it, one named "Terrasse" as it is.
    const QHash<QString, Local::LocalTableResto> tables{
        {u"t12"_s, {.id = u"t12"_s, .boutiqueId = u"b1"_s, .nom = u"12"_s, .zone = {}}},
        {u"tTerrasse"_s, {.id = u"tTerrasse"_s, .boutiqueId = u"b1"_s, .nom = u"Terrasse"_s, .zone = {}}},
    };
    struct Cas {
        QString type;
        std::optional<QString> tableId;
        std::optional<QString> nomClient;
        QString titre;
    };
    // A table id that is not in the map and an order without one both give the bare "Table". A
    // customer's name is trimmed, and one made of spaces counts as none, so no separator is left
    // hanging after "Livraison".
    const std::vector<Cas> cas{
        {u"SUR_PLACE"_s, u"t12"_s, {}, u"Table 12"_s},
        {u"SUR_PLACE"_s, u"tTerrasse"_s, {}, u"Terrasse"_s},
        {u"SUR_PLACE"_s, u"supprimee"_s, {}, u"Table"_s},
        {u"SUR_PLACE"_s, {}, {}, u"Table"_s},
        {u"LIVRAISON"_s, {}, u"   "_s, u"Livraison"_s},
        {u"EMPORTER"_s, {}, u"  Awa Koné "_s, u"À emporter · Awa Koné"_s},
        {u"EMPORTER"_s, {}, {}, u"À emporter"_s},
    };
    for (const Cas &c : cas) {
        auto row = commandeRow();
        row.type = c.type;
        row.tableId = c.tableId;
        row.nomClient = c.nomClient;
        EXPECT_EQ(titreCommande(CommandeAvecLignes(row, {}), tables), c.titre);
    }
}

TEST(PaiementsPartiels, WrittenInAFixedFormAndJoinedLocalFirst)
{
    const PaiementPartiel complet{.id = u"p1"_s,
                                  .montant = 1500,
                                  .mode = u"MOBILE_MONEY"_s,
                                  .operateur = u"ORANGE"_s,
                                  .libelle = u"Part 1"_s,
                                  .auteur = u"Awa"_s,
                                  .le = QDateTime(QDate(2026, 3, 1), QTime(12, 30), Qt::UTC)};
    // The second payment is left nearly empty to show what is written regardless: the mode falls
    // back to ESPECES, and the label and author are written as empty text, whereas the operator
    // and the time are left out when unset.
    const QString texte = PaiementPartiel::ecrire({complet, {.id = u"p2"_s, .montant = 0.5}});
    EXPECT_EQ(texte, u"[{\"id\":\"p1\",\"montant\":1500,\"mode\":\"MOBILE_MONEY\",\"operateur\":\"ORANGE\",\"libelle\":"
                     "\"Part 1\",\"auteur\":\"Awa\",\"le\":\"2026-03-01T12:30:00.000Z\"},"
                     "{\"id\":\"p2\",\"montant\":0.5,\"mode\":\"ESPECES\",\"libelle\":\"\",\"auteur\":\"\"}]"_s);
    // Reading gives equal values back, so a key that was left out is read as unset.
    EXPECT_EQ(PaiementPartiel::lire(texte), (QList<PaiementPartiel>{complet, {.id = u"p2"_s, .montant = 0.5}}));
    // No payment is stored as an empty text, not as "[]".
    EXPECT_EQ(PaiementPartiel::ecrire({}), QString());

    const PaiementPartiel p1{.id = u"p1"_s, .montant = 100};
    const PaiementPartiel p2{.id = u"p2"_s, .montant = 200};
    const PaiementPartiel p2Serveur{.id = u"p2"_s, .montant = 999};
    const PaiementPartiel p3{.id = u"p3"_s, .montant = 300};
    // Payments are matched by id. For p2, held on both sides with different amounts, the first
    // list wins (200, not 999); p3, known to the second list alone, is added at the end.
    EXPECT_EQ(Remote::reunirPaiements({p1, p2}, {p2Serveur, p3}), (QList<PaiementPartiel>{p1, p2, p3}));
}

TEST(OptionsChoisies, WrittenByteForByteTheSame)
{
    const QList<Remote::OptionChoisie> options{{.groupe = u"Cuisson"_s, .nom = u"À point"_s, .prix = 0},
                                               {.groupe = u"Accompagnement"_s, .nom = u"Alloco"_s, .prix = 500.5}};
    const QString texte = Remote::OptionChoisie::ecrire(options);
    // The order of the keys is fixed and the price is written even at 0, so equal choices give
    // equal texts and can be compared as such.
    EXPECT_EQ(texte, u"[{\"groupe\":\"Cuisson\",\"nom\":\"À point\",\"prix\":0},{\"groupe\":\"Accompagnement\","
                     "\"nom\":\"Alloco\",\"prix\":500.5}]"_s);
    EXPECT_EQ(Remote::OptionChoisie::lire(texte), options);
    EXPECT_EQ(Remote::OptionChoisie::ecrire({}), QString());
}

} // namespace
} // namespace Kovalu::Restaurant

namespace Kovalu::Remote {
namespace {

TEST(GroupeOptions, InstructionShownWithTheGroup)
{
    // Maximum first, then minimum, the reverse of the fields' order in GroupeOptions. A maximum of
    // 1 has its own wording, chosen by whether the minimum makes the choice compulsory; above 1
    // the minimum is mentioned only when it is not 0. The expected texts use the curly apostrophe.
    const std::vector<std::tuple<int, int, QString>> cas{
        {1, 0, u"Un choix au plus"_s},
        {1, 1, u"Un choix obligatoire"_s},
        {3, 0, u"Jusqu’à 3"_s},
        {3, 2, u"Au moins 2, jusqu’à 3"_s},
        {12, 10, u"Au moins 10, jusqu’à 12"_s},
    };
    for (const auto &[max, min, texte] : cas)
        EXPECT_EQ((GroupeOptions{.id = u"g"_s, .choixMin = min, .choixMax = max}).consigne(), texte);
}

} // namespace
} // namespace Kovalu::Remote
