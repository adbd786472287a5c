// The sales list of the contract server, as the history reads it after a push: what the device
// sent, with what only the server knows (product names, margins, customer and seller names,
// returns).
#include "sync_fixture.h"

#include "data/remote/ventes_api.h"

using namespace Kovalu;
using namespace Kovalu::Testing;

namespace {

// Sells on credit on the device, pushes the sale, then reads it back through the sales API before
// and after a full return. The push has to come first, because liste() asks the server and not the
// local database. The names, the amounts and the margin expected are those of the records the test
// gives the server at its start.
class HistoriqueServeurTest : public SyncFixture {
protected:
    Models::VenteListResponse liste()
    {
        return await(container->read(Remote::ventesApiProvider)->listVentes(QStringLiteral("b1"), 20));
    }
};

TEST_F(HistoriqueServeurTest, UneVenteEnvoyeeRevientAvecSesLignesSonClientSonVendeurEtSonRetour)
{
    // This user holds kJeton, which is how the sale gets a seller's name although vendre() is
    // given none.
    serveur.ajouterUtilisateur({.id = QStringLiteral("u-moussa"), .nom = QStringLiteral("Moussa Koné"),
                                .role = QStringLiteral("MANAGER"), .jeton = QString::fromLatin1(kJeton),
                                .boutiques = {QStringLiteral("b1")}});
    serveur.ajouterProduit(QStringLiteral("b1"), {.id = QStringLiteral("riz"), .nom = QStringLiteral("Riz 25 kg"),
                                                  .prixAchatMoyen = 350.0, .prixVenteSuggere = 500, .stockActuel = 10});
    clientCommun(QStringLiteral("t1"), QStringLiteral("Koffi Yao"), 0);
    vendre({.id = QStringLiteral("v1"), .lignes = {{QStringLiteral("riz"), 2}}, .mode = QStringLiteral("CREDIT"),
            .tier = QStringLiteral("t1")});
    ASSERT_EQ(push(), 1);

    // Kept in a named variable because vente and ligne refer into it, and ligne.id is still needed
    // after the second read.
    const auto avant = liste();
    ASSERT_EQ(avant.ventes.size(), 1);
    const Models::VenteHistorique &vente = avant.ventes.first();
    EXPECT_EQ(vente.clientNom, std::optional<QString>(QStringLiteral("Koffi Yao")));
    EXPECT_EQ(vente.caissierNom, std::optional<QString>(QStringLiteral("Moussa Koné")));
    EXPECT_EQ(vente.statut, QStringLiteral("ACTIVE"));
    EXPECT_EQ(vente.montantTotal, 1000.0);
    ASSERT_EQ(vente.lignes.size(), 1);
    const Models::LigneVenteHistorique &ligne = vente.lignes.first();
    EXPECT_EQ(ligne.produitId, std::optional<QString>(QStringLiteral("riz")));
    EXPECT_EQ(ligne.produitNom, std::optional<QString>(QStringLiteral("Riz 25 kg")));
    EXPECT_EQ(ligne.quantite, 2);
    EXPECT_EQ(ligne.prixVenduReel, 500.0);
    // The margin is for the whole line: 500 sold less 350 bought leaves 150 a unit, so 300 for
    // two.
    EXPECT_EQ(ligne.margeCalculee, 300.0);
    EXPECT_FALSE(ligne.venteAPerte);
    EXPECT_EQ(ligne.quantiteRetournee, 0);
    EXPECT_TRUE(vente.retours.isEmpty());

    // The call names the sale but no lines or quantities, so everything comes back: 2 units and
    // 1000 refunded.
    await(container->read(Remote::ventesApiProvider)->retourMarchandise(vente.id));
    const auto apres = liste();
    ASSERT_EQ(apres.ventes.size(), 1);
    const Models::VenteHistorique &retournee = apres.ventes.first();
    EXPECT_EQ(retournee.statut, QStringLiteral("RETOURNEE"));
    EXPECT_TRUE(retournee.dateRetour);
    EXPECT_EQ(retournee.montantRembourse, 1000.0);
    ASSERT_EQ(retournee.lignes.size(), 1);
    EXPECT_EQ(retournee.lignes.first().quantiteRetournee, 2);
    ASSERT_EQ(retournee.retours.size(), 1);
    ASSERT_EQ(retournee.retours.first().lignes.size(), 1);
    // The return points at the line it takes back by the identifier the first read gave, so that
    // identifier must not change between reads.
    EXPECT_EQ(retournee.retours.first().lignes.first().ligneVenteId, std::optional<QString>(ligne.id));
    EXPECT_EQ(retournee.retours.first().lignes.first().quantite, 2);
}

} // namespace
