// What one share of a table's bill costs in each split, what it is recorded as, the wording of the
// bill's rows and buttons, and what the payment-mode and discount sheets accept.
#include "features/restaurant/widgets/addition.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace Kovalu::Restaurant {
namespace {

using Local::LocalCommandeTable;
using Local::LocalLigneCommande;
using Remote::PaiementPartiel;

// The name is the id, so the expected labels can be read from the ids. By default nothing is paid
// or offered and the line has been sent.
LocalLigneCommande ligne(const QString &id, double prix, qint64 quantite, qint64 payee = 0, bool offert = false,
                         QString statut = u"ENVOYEE"_s)
{
    LocalLigneCommande l;
    l.id = id;
    l.nom = id;
    l.prixUnitaire = prix;
    l.quantite = quantite;
    l.quantitePayee = payee;
    l.offert = offert;
    l.statut = std::move(statut);
    return l;
}

// Payments go through the same text form in which an order stores them, with ids "0", "1" and so
// on by position. Quantities paid are separate, set on the lines by ligne().
CommandeAvecLignes commande(std::vector<LocalLigneCommande> lignes, QList<double> payes = {},
                            std::optional<QString> remiseType = {}, double remise = 0, double pourboire = 0)
{
    LocalCommandeTable c;
    c.id = u"c1"_s;
    c.remiseType = std::move(remiseType);
    c.remiseValeur = remise;
    c.pourboire = pourboire;
    QList<PaiementPartiel> paiements;
    for (double montant : payes)
        paiements << PaiementPartiel{.id = QString::number(paiements.size()), .montant = montant};
    c.paiementsJson = PaiementPartiel::ecrire(paiements);
    return CommandeAvecLignes(c, std::move(lignes));
}

TEST(PartEgale, DixMilleEnTroisPuisDeuxPuisUn)
{
    struct Cas {
        QList<double> payes;
        int personnes;
        double part;
    };
    // Each share is taken from what is left, for the people who have not paid yet. 10000 / 3 is
    // rounded up to 3334, then 6666 / 2 gives 3333, and the last person pays the 3333 that remain.
    // The three shares add up to exactly 10000.
    for (const Cas &cas : {Cas{{}, 3, 3334}, Cas{{3334}, 2, 3333}, Cas{{3334, 3333}, 1, 3333}}) {
        const auto c = commande({ligne(u"a"_s, 10000, 1)}, cas.payes);
        ChoixPartage choix{.mode = Partage::egal, .personnes = cas.personnes};
        EXPECT_EQ(montantPart(c, choix), cas.part) << cas.personnes;
        EXPECT_EQ(libellePart(c, choix), u"Une part sur "_s + QString::number(cas.personnes));
    }
}

TEST(PartParArticle, RemiseSurLesUnitesChoisiesEtToutLeResteAvecLePourboire)
{
    // Three units of Poulet and one of Bissap are left to pay. The offered Eau and the cancelled
    // Frites cost nothing.
    const auto lignes = std::vector{ligne(u"Poulet"_s, 1500, 3), ligne(u"Bissap"_s, 500, 2, 1),
                                    ligne(u"Eau"_s, 300, 1, 0, true), ligne(u"Frites"_s, 800, 1, 0, false, u"ANNULEE"_s)};
    const auto c = commande(lignes, {}, u"POURCENT"_s, 10, 200);
    struct Cas {
        QHash<QString, int> quantites;
        double part;
        QString libelle;
    };
    // The discount applies to the chosen units: 2 x 1500 less 10 percent is 2700, and three make
    // 4050. The tip of 200 is not in these shares; it comes with the last one.
    const Cas cas[] = {
        {{{u"Poulet"_s, 2}}, 2700, u"2 Poulet"_s},
        {{{u"Poulet"_s, 3}}, 4050, u"3 Poulet"_s},
        // Everything left to pay: the whole remainder, the tip with it.
        {{{u"Poulet"_s, 3}, {u"Bissap"_s, 1}}, c.reste(), u"3 Poulet, 1 Bissap"_s},
        {{}, 0, {}},
    };
    for (const auto &k : cas) {
        ChoixPartage choix{.mode = Partage::article, .quantites = k.quantites};
        // Compared with a tolerance because the percentage is worked out in floating point.
        EXPECT_DOUBLE_EQ(montantPart(c, choix), k.part) << k.libelle.toStdString();
        // A QHash has no fixed order, so the sequence in "3 Poulet, 1 Bissap" has to come from the
        // order's lines.
        EXPECT_EQ(libellePart(c, choix), k.libelle);
    }
    // 5500 less 10 percent is 4950, plus 200 of tip gives 5150. Both units of Bissap are in it:
    // one is marked as paid on its line, but no payment is recorded, and the remainder is reduced
    // by payments.
    EXPECT_EQ(c.reste(), std::round((4500 + 1000) * 0.9) + 200);
}

TEST(PartParArticle, RienAPayerQuandToutEstPayeOuOffert)
{
    const auto c = commande({ligne(u"a"_s, 1000, 2, 2), ligne(u"b"_s, 500, 1, 0, true)}, {2000});
    EXPECT_TRUE(lignesAPayer(c).empty());
    // Asking for two units already paid costs nothing, even though the choice still names them.
    EXPECT_EQ(montantPart(c, {.mode = Partage::article, .quantites = {{u"a"_s, 2}}}), 0);
}

TEST(PartMontant, LeMontantDonneEstLuEtTenuAuReste)
{
    // 5000 less the 1000 already paid leaves 4000, the most a free amount can come to.
    const auto c = commande({ligne(u"a"_s, 5000, 1)}, {1000});
    struct Cas {
        QString donne;
        double part;
    };
    // 9000 is brought down to the 4000 left. An empty field and one that is not a number both
    // count as 0.
    for (const auto &k : {Cas{u""_s, 0}, Cas{u"abc"_s, 0}, Cas{u"2500"_s, 2500}, Cas{u"9000"_s, 4000}}) {
        ChoixPartage choix{.mode = Partage::montant, .montantDonne = k.donne};
        EXPECT_EQ(montantPart(c, choix), k.part) << k.donne.toStdString();
    }
}

TEST(BoutonPayer, LibelleSelonLeModeEtLesPaiements)
{
    const QString nbsp(QChar(0x00A0));
    const auto sans = commande({ligne(u"a"_s, 10000, 1)});
    const auto avec = commande({ligne(u"a"_s, 10000, 1)}, {4000});
    // An empty choice means the whole table. The wording then depends on earlier payments: 10 000
    // to cash in when there are none, or the remaining 6 000 once 4 000 is paid.
    EXPECT_EQ(libelleBoutonPayer(sans, {}), u"Encaisser 10"_s + nbsp + u"000"_s + nbsp + u"FCFA"_s);
    EXPECT_EQ(libelleBoutonPayer(avec, {}), u"Payer le reste · 6"_s + nbsp + u"000"_s + nbsp + u"FCFA"_s);
    // Half of the remaining 6 000, not half of the bill.
    EXPECT_EQ(libelleBoutonPayer(avec, {.mode = Partage::egal, .personnes = 2}),
              u"Payer cette part · 3"_s + nbsp + u"000"_s + nbsp + u"FCFA"_s);
    EXPECT_EQ(libellePart(sans, {}), u"Toute la table"_s);
    EXPECT_EQ(libellePart(avec, {}), u"Le reste"_s);
    EXPECT_EQ(libellePart(avec, {.mode = Partage::montant}), u"Montant libre"_s);
}

TEST(LignesAddition, OffertsEtPaiements)
{
    // All three lines are offered, but Jus is also cancelled and must not be listed.
    const auto c = commande({ligne(u"Café"_s, 500, 1, 0, true), ligne(u"Thé"_s, 400, 1, 0, true),
                             ligne(u"Jus"_s, 600, 1, 0, true, u"ANNULEE"_s)});
    auto lignes = c.lignes();
    EXPECT_EQ(detailOfferts(c), u"Café, Thé"_s);
    // The reason is set on the second line only and must follow that name in brackets. lignes is a
    // copy, hence the new order built from it below.
    lignes[1].motif = u"Retard"_s;
    EXPECT_EQ(detailOfferts(CommandeAvecLignes(c.commande(), lignes)), u"Café, Thé (Retard)"_s);

    struct Cas {
        QString mode;
        std::optional<QString> operateur;
        QString libelle;
    };
    // Cash ignores an operator left over from an earlier choice. An unknown operator code and a
    // missing one both give the general wording.
    for (const auto &k : {Cas{u"ESPECES"_s, u"WAVE"_s, u"Payé · Espèces"_s},
                          Cas{u"MOBILE_MONEY"_s, u"ORANGE"_s, u"Payé · Orange Money"_s},
                          Cas{u"MOBILE_MONEY"_s, u"XYZ"_s, u"Payé · Par téléphone"_s},
                          Cas{u"MOBILE_MONEY"_s, std::nullopt, u"Payé · Par téléphone"_s}})
        EXPECT_EQ(libellePaiement({.mode = k.mode, .operateur = k.operateur}), k.libelle);
}

TEST(FeuilleModePaiement, LEspeceNePorteJamaisDOperateur)
{
    // The operator is dropped for cash, so going from mobile money back to cash leaves no trace of
    // it in what is recorded.
    EXPECT_EQ(modePaiementPart(u"ESPECES"_s, u"WAVE"_s), (ModePaiementPart{u"ESPECES"_s, std::nullopt}));
    EXPECT_EQ(modePaiementPart(u"MOBILE_MONEY"_s, u"WAVE"_s), (ModePaiementPart{u"MOBILE_MONEY"_s, u"WAVE"_s}));
    EXPECT_EQ(modePaiementPart(u"MOBILE_MONEY"_s, std::nullopt), (ModePaiementPart{u"MOBILE_MONEY"_s, std::nullopt}));
}

TEST(FeuilleModePaiement, ValiderRefuseSeulementLEspeceRecueInsuffisante)
{
    struct Cas {
        QString mode;
        QString recu;
        bool validable;
    };
    // 3000 is due. An empty field is accepted, and so is the exact sum; only a smaller cash amount
    // blocks the button. For mobile money the amount received is not looked at.
    for (const auto &k : {Cas{u"ESPECES"_s, u""_s, true}, Cas{u"ESPECES"_s, u"2000"_s, false},
                          Cas{u"ESPECES"_s, u"3000"_s, true}, Cas{u"ESPECES"_s, u"5000"_s, true},
                          Cas{u"MOBILE_MONEY"_s, u"2000"_s, true}})
        EXPECT_EQ(paiementValidable(k.mode, k.recu, 3000), k.validable) << k.mode.toStdString() << k.recu.toStdString();
}

TEST(FeuilleRemise, BornesEtMotif)
{
    struct Cas {
        QString type;
        QString valeur;
        QString motif;
        bool applicable;
    };
    // A percentage may reach 100 but not pass it, while an amount has no such limit here, as 50000
    // shows. Zero, text that is not a number and a reason made only of spaces are all refused.
    for (const auto &k : {Cas{u"POURCENT"_s, u"100"_s, u"Fidèle"_s, true}, Cas{u"POURCENT"_s, u"100.5"_s, u"Fidèle"_s, false},
                          Cas{u"MONTANT"_s, u"50000"_s, u"Fidèle"_s, true}, Cas{u"POURCENT"_s, u"10"_s, u"  "_s, false},
                          Cas{u"MONTANT"_s, u"0"_s, u"Fidèle"_s, false}, Cas{u"MONTANT"_s, u"x"_s, u"Fidèle"_s, false}})
        EXPECT_EQ(remiseApplicable(k.type, k.valeur, k.motif), k.applicable)
            << k.type.toStdString() << ' ' << k.valeur.toStdString();
}

} // namespace
} // namespace Kovalu::Restaurant
