// What a table's tile and the row of an order at no table say from the orders they are given.
#include "features/restaurant/widgets/tuile_table.h"
#include "shared/icone.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace Kovalu::Restaurant {
namespace {

// Keeps an amount and its currency on one line; the expected texts must contain it, since an
// ordinary space would not compare equal.
const QString nbsp(QChar(0x00A0));

// The field order lets a case stay short: {5000} is one unit at 5000 still waiting for the
// kitchen, and {2500, u"EN_CUISINE"_s, 3} is three units already there.
struct Ligne {
    double prix = 0;
    QString statut = u"A_ENVOYER"_s;
    qint64 quantite = 1;
};

// Builds an order eaten on the spot unless a type is given. Name and address are left unset by
// default, which is not the same as the blank texts that some cases pass.
CommandeAvecLignes commande(const QString &statut, qint64 couverts, const std::vector<Ligne> &lignes,
                            const QString &type = u"SUR_PLACE"_s, std::optional<QString> nom = std::nullopt,
                            std::optional<QString> adresse = std::nullopt)
{
    Local::LocalCommandeTable c;
    c.id = u"c"_s;
    c.statut = statut;
    c.couverts = couverts;
    c.type = type;
    c.nomClient = std::move(nom);
    c.adresseLivraison = std::move(adresse);
    std::vector<Local::LocalLigneCommande> rangees;
    for (const Ligne &l : lignes) {
        Local::LocalLigneCommande r;
        // The number of lines stored so far serves as the id, which keeps the ids distinct within
        // the order.
        r.id = QString::number(rangees.size());
        r.commandeId = c.id;
        r.prixUnitaire = l.prix;
        r.quantite = l.quantite;
        r.statut = l.statut;
        rangees.push_back(r);
    }
    return CommandeAvecLignes(c, rangees);
}

TEST(TuileTable, EtatEtLibelleDesOrdresDeLaTable)
{
    struct Cas {
        const char *nom;
        std::vector<CommandeAvecLignes> commandes;
        VueTuile attendue;
    };
    // Two orders on one table give a single label: 2 + 3 covers, and 5000 + 3 × 2500 = 12 500. An
    // order waiting for its bill replaces that label even when it comes second. The last field is
    // the ready badge, which is independent of the state. A cancelled line takes its 9000 out of
    // the amount, but the 4 covers stay.
    const std::vector<Cas> cas{
        {"free", {}, {EtatTable::libre, u"Libre"_s, false}},
        {"two orders add their covers and totals",
         {commande(u"OUVERTE"_s, 2, {{5000}}), commande(u"OUVERTE"_s, 3, {{2500, u"EN_CUISINE"_s, 3}})},
         {EtatTable::occupee, u"5 couv. · 12"_s + nbsp + u"500"_s + nbsp + u"F"_s, false}},
        {"no covers: the amount alone", {commande(u"OUVERTE"_s, 0, {{7500}})}, {EtatTable::occupee, u"7"_s + nbsp + u"500"_s + nbsp + u"F"_s, false}},
        {"an order waiting for its bill wins",
         {commande(u"OUVERTE"_s, 2, {{1000}}), commande(u"ADDITION"_s, 1, {{1000}})}, {EtatTable::addition, u"Addition"_s, false}},
        {"ready lines of two orders make one badge",
         {commande(u"OUVERTE"_s, 1, {{500, u"PRETE"_s}, {500, u"PRETE"_s}}), commande(u"ADDITION"_s, 1, {{500, u"PRETE"_s}})},
         {EtatTable::addition, u"Addition"_s, true}},
        {"cancelled lines count nothing",
         {commande(u"OUVERTE"_s, 4, {{9000, u"ANNULEE"_s}})}, {EtatTable::occupee, u"4 couv. · 0"_s + nbsp + u"F"_s, false}},
    };
    for (const auto &k : cas)
        EXPECT_EQ(vueTuile(k.commandes), k.attendue) << k.nom;
}

TEST(TuileTable, LigneDUneCommandeSansTableDuPlan)
{
    struct Cas {
        const char *nom;
        CommandeAvecLignes commande;
        char16_t icone;
        QString titre;
        QString sousTitre;
    };
    // Blank names and addresses count as missing: a delivery then takes the generic title, and its
    // subtitle is the state alone. One ready line is enough to show the order as ready, even with
    // another in the kitchen. Take-out ignores the address it was given, and its ready text speaks
    // of handing over where a delivery's speaks of delivering.
    const std::vector<Cas> cas{
        {"delivery without a name, nothing sent",
         commande(u"OUVERTE"_s, 0, {{1000}}, u"LIVRAISON"_s, u"  "_s, u" Rue 12 "_s), Shared::Icones::livraison,
         u"Livraison"_s, u"À envoyer · Rue 12"_s},
        {"delivery ready, no address", commande(u"OUVERTE"_s, 0, {{1000, u"PRETE"_s}, {1000, u"EN_CUISINE"_s}}, u"LIVRAISON"_s, u"Awa"_s, u" "_s),
         Shared::Icones::livraison, u"Awa"_s, u"Prêt à livrer"_s},
        {"take-out without a name in the kitchen", commande(u"OUVERTE"_s, 0, {{1000, u"EN_CUISINE"_s}}, u"EMPORTER"_s),
         Shared::Icones::sacAchats, u"Sans nom"_s, u"En cuisine"_s},
        {"take-out ready keeps its trimmed name", commande(u"OUVERTE"_s, 0, {{1000, u"PRETE"_s}}, u"EMPORTER"_s, u" Koffi "_s, u"Rue 5"_s),
         Shared::Icones::sacAchats, u"Koffi"_s, u"Prêt à remettre"_s},
        {"a table taken off the plan", commande(u"OUVERTE"_s, 2, {{1000, u"PRETE"_s}}), Shared::Icones::tableRestaurant,
         u"Table retirée du plan"_s, u"Prêt à remettre"_s},
    };
    for (const auto &k : cas) {
        const VueLigneEmporter vue = vueLigneEmporter(k.commande);
        EXPECT_EQ(vue.icone, k.icone) << k.nom;
        EXPECT_EQ(vue.titre, k.titre) << k.nom;
        EXPECT_EQ(vue.sousTitre, k.sousTitre) << k.nom;
        // The row must carry the same amount as the order itself, so it is compared with the
        // order's own total and not with a figure written in the case.
        EXPECT_EQ(vue.total, k.commande.total()) << k.nom;
    }
}

} // namespace
} // namespace Kovalu::Restaurant
