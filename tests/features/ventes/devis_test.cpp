// Quotes from the checkout: the quote lines of a cart, the state of a quote, the expiry
// question, and a quote loaded back into the checkout.
#include "features/ventes/devis.h"
#include "features/ventes/ventes.h"

#include "features/caisse/caisse_base_fixture.h"

#include <QJsonArray>

using namespace Qt::StringLiterals;

namespace Kovalu::Testing {
namespace {

using Kovalu::Caisse::PanierItem;
using Remote::Devis;
using namespace Kovalu::Ventes;

TEST(Devis, LinesOfACartNameEachProductAfterItsLaterLine)
{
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

class DevisCaisseTest : public CaisseBaseFixture {};

TEST_F(DevisCaisseTest, AQuoteComesIntoAnEmptyCartAtFactorOneWithItsCustomerAndMarker)
{
    produitLocal(u"riz"_s, 50);
    const auto client = clientLocal(u"t1"_s, u"Awa"_s);
    Devis devis{.id = u"d1"_s, .numero = 7, .statut = u"EN_ATTENTE"_s,
                .lignes = {{.produitId = u"riz"_s, .produitNom = u"Riz (sac)"_s, .quantite = 2, .prixUnitaire = 25000},
                           {.produitId = u"absent"_s, .produitNom = u"Seau"_s, .quantite = 1, .prixUnitaire = 500}},
                .tierId = u"t1"_s};
    QWidget ecran;
    EXPECT_TRUE(await(chargerDevisEnCaisse(&ecran, *container, devis))) << "an empty cart asks nothing";
    const QList<PanierItem> panier = container->read(Kovalu::Caisse::panierProvider);
    ASSERT_EQ(panier.size(), 2);
    EXPECT_EQ(panier[0].produitId, u"riz"_s);
    EXPECT_EQ(panier[0].facteur, 1);
    EXPECT_DOUBLE_EQ(panier[0].prixUnitaire, 25000);
    EXPECT_EQ(panier[0].nom, u"Riz (sac)"_s);
    EXPECT_FALSE(panier[1].produitId.has_value()) << "a product not on the device";
    EXPECT_DOUBLE_EQ(panier[1].prixAchat, 0);
    EXPECT_EQ(container->read(Kovalu::Caisse::clientSelectionneProvider)->id, client.id);
    EXPECT_EQ(container->read(Kovalu::Caisse::devisEnCaisseProvider),
              (Ventes::DevisEnCaisse{.id = u"d1"_s, .reference = u"DV-000007"_s}));
}

} // namespace
} // namespace Kovalu::Testing
