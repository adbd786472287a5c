// The push body built from waiting sales, expenses and movements, and the server's answer.
#include "core/json/json_format_error.h"
#include "data/models/sync_push_request.h"
#include "data/models/sync_push_response.h"

#include <gtest/gtest.h>

#include "support/json_test_helpers.h"

namespace {

using namespace Kovalu::Models;
using Kovalu::Testing::object;

// The 250 milliseconds make the written form visible in full: 14:07:09.250 UTC must come out as
// "2024-03-05T14:07:09.250Z".
const QDateTime kInstant(QDate(2024, 3, 5), QTime(14, 7, 9, 250), Qt::UTC);

TEST(SyncPushRequest, PlainCashSaleCarriesNullsAndNoOptionalKeys)
{
    // The second line sets no produitId, so it stands for an item without a product. Neither line
    // sets facteur, which must come out as its default of 1.
    const SyncPushRequest request{
        .boutiqueId = "b1",
        .ventes = {VenteIn{
            .idLocal = "6f1c-uuid",
            .dateVente = kInstant,
            .modePaiement = "ESPECES",
            .lignes = {LigneVenteIn{.produitId = "p1", .quantite = 2, .prixVenduReel = 500},
                       LigneVenteIn{.quantite = 1, .prixVenduReel = 250.5}},
        }},
    };
    // Unset fields follow two rules. session_id, tier_id, lot_id, lot_nom, numero_serie, unite and
    // a missing produit_id are written as null, while the conditionnement, fidelite, service and
    // similar keys are left out altogether. Equality fails on an extra null key just as on a
    // missing one. montant_acompte is written even when it is 0, and the three unused lists are
    // written as empty arrays.
    EXPECT_EQ(request.toJson(), object(R"({
        "boutique_id": "b1",
        "ventes": [{
            "id_local_smartphone": "6f1c-uuid", "session_id": null, "tier_id": null,
            "date_vente": "2024-03-05T14:07:09.250Z", "mode_paiement": "ESPECES",
            "lignes": [
                {"produit_id": "p1", "quantite": 2, "prix_vendu_reel": 500, "lot_id": null, "lot_nom": null,
                 "numero_serie": null, "facteur": 1, "unite": null},
                {"produit_id": null, "quantite": 1, "prix_vendu_reel": 250.5, "lot_id": null, "lot_nom": null,
                 "numero_serie": null, "facteur": 1, "unite": null}],
            "montant_acompte": 0}],
        "depenses": [], "entrees_stock": [], "mouvements_stock": []})"));
}

TEST(SyncPushRequest, CreditRestaurantSaleWritesEveryKeyThatIsSet)
{
    // The sale time carries an offset of 3600 seconds, so 15:00 local is 14:00 UTC, and the body
    // must hold the UTC time. The promise date is a plain QDate and has no time zone to convert.
    const VenteIn vente{
        .idLocal = "v-2",
        .sessionId = "s1",
        .tierId = "t9",
        .dateVente = QDateTime(QDate(2024, 3, 5), QTime(15, 0), Qt::OffsetFromUTC, 3600),
        .modePaiement = "CREDIT",
        .lignes = {LigneVenteIn{.produitId = "p2", .quantite = 3, .prixVenduReel = 6000, .lotId = "lot1",
                                .lotNom = "Pack fête", .numeroSerie = "IMEI-1", .conditionnementId = "c24",
                                .conditionnementNom = "Casier", .facteur = 24, .unite = "bouteille"}},
        .fidelite = "POINTS",
        .fidelitePoints = 40,
        .montantAcompte = 5000,
        .modeAcompte = "MIXTE",
        .montantEspeces = 2000,
        .operateurMobile = "WAVE",
        .datePromesse = QDate(2024, 3, 20),
        .numeroCommande = 17,
        .service = "LIVRAISON",
        .livraison = "Cocody, villa 12",
        .tarif = "GROSSISTE",
    };
    // Keys left out of the plain cash sale, such as conditionnement_id, mode_acompte and tarif,
    // appear here because their fields are set. date_promesse is written as a day alone, without a
    // time.
    EXPECT_EQ(vente.toJson(), object(R"({
        "id_local_smartphone": "v-2", "session_id": "s1", "tier_id": "t9",
        "date_vente": "2024-03-05T14:00:00.000Z", "mode_paiement": "CREDIT",
        "lignes": [{"produit_id": "p2", "quantite": 3, "prix_vendu_reel": 6000, "lot_id": "lot1",
                    "lot_nom": "Pack fête", "numero_serie": "IMEI-1", "conditionnement_id": "c24",
                    "conditionnement_nom": "Casier", "facteur": 24, "unite": "bouteille"}],
        "fidelite": "POINTS", "fidelite_points": 40, "montant_acompte": 5000, "mode_acompte": "MIXTE",
        "montant_especes": 2000, "operateur_mobile": "WAVE", "date_promesse": "2024-03-20",
        "numero_commande": 17, "service": "LIVRAISON", "livraison": "Cocody, villa 12", "tarif": "GROSSISTE"})"));
}

TEST(SyncPushRequest, ExpensesOnly)
{
    // The first expense has neither session nor category, the second has both, so the two show how
    // each field is written when unset and when set.
    const SyncPushRequest request{
        .boutiqueId = "b1",
        .depenses = {DepenseIn{.idLocal = "d1", .montant = 1500, .motif = "Taxi", .dateTransaction = kInstant},
                     DepenseIn{.idLocal = "d2", .sessionId = "s1", .montant = 25000, .motif = "Loyer mars",
                               .dateTransaction = kInstant, .categorie = "LOYER"}},
    };
    // type_transaction is written as SORTIE_DEPENSE although no initialiser above sets it. A
    // missing session becomes null, but a missing categorie drops its key.
    EXPECT_EQ(request.toJson(), object(R"({
        "boutique_id": "b1", "ventes": [], "entrees_stock": [], "mouvements_stock": [],
        "depenses": [
            {"id_local_smartphone": "d1", "session_id": null, "type_transaction": "SORTIE_DEPENSE",
             "montant": 1500, "motif": "Taxi", "date_transaction": "2024-03-05T14:07:09.250Z"},
            {"id_local_smartphone": "d2", "session_id": "s1", "type_transaction": "SORTIE_DEPENSE",
             "montant": 25000, "motif": "Loyer mars", "date_transaction": "2024-03-05T14:07:09.250Z",
             "categorie": "LOYER"}]})"));
}

TEST(SyncPushRequest, Movements)
{
    // The first movement leaves out the purchase price and the unit, the second sets both. The
    // typographic apostrophe in the motif also has to pass through unchanged.
    const SyncPushRequest request{
        .boutiqueId = "b1",
        .mouvementsStock = {
            MouvementStockIn{.idLocal = "m1", .produitId = "p1", .produitNom = "Riz 5 kg", .typeMouvement = "SORTIE",
                             .quantite = 2, .motif = "Casse", .auteurNom = "Awa", .dateMouvement = kInstant},
            MouvementStockIn{.idLocal = "m2", .produitId = "p1", .produitNom = "Riz 5 kg", .typeMouvement = "ENTREE",
                             .quantite = 10, .motif = "Arrivage, prix d’achat 3 500 F", .auteurNom = "Awa",
                             .dateMouvement = kInstant, .prixAchatUnitaire = 3500, .unite = "sac"}},
    };
    // prix_achat_unitaire is left out when unset, while unite is written as null. The ENTREE
    // movement stays in mouvements_stock, and entrees_stock remains empty: the direction of a
    // movement does not choose its list.
    EXPECT_EQ(request.toJson(), object(R"({
        "boutique_id": "b1", "ventes": [], "depenses": [], "entrees_stock": [],
        "mouvements_stock": [
            {"id_local_smartphone": "m1", "produit_id": "p1", "produit_nom": "Riz 5 kg", "type_mouvement": "SORTIE",
             "quantite": 2, "motif": "Casse", "auteur_nom": "Awa", "date_mouvement": "2024-03-05T14:07:09.250Z",
             "unite": null},
            {"id_local_smartphone": "m2", "produit_id": "p1", "produit_nom": "Riz 5 kg", "type_mouvement": "ENTREE",
             "quantite": 10, "motif": "Arrivage, prix d’achat 3 500 F", "auteur_nom": "Awa",
             "date_mouvement": "2024-03-05T14:07:09.250Z", "prix_achat_unitaire": 3500, "unite": "sac"}]})"));
}

TEST(SyncPushResponse, EmptyAndNullListsReadAsEmpty)
{
    // An answer without any list is accepted and equals a default-built response.
    const SyncPushResponse empty = SyncPushResponse::fromJson(object("{}"));
    EXPECT_EQ(empty, SyncPushResponse{});
    // Null lists count as empty here. VenteListResponse is stricter and refuses a null ventes.
    EXPECT_EQ(SyncPushResponse::fromJson(object(
                  R"({"ventes": null, "depenses": null, "mouvements_stock": null, "alertes_stock": null})")),
              empty);
    // Empty lists are written back as arrays, neither as null nor left out.
    EXPECT_EQ(empty.toJson(), object(R"({"ventes": [], "depenses": [], "mouvements_stock": [], "alertes_stock": []})"));
}

TEST(SyncPushResponse, ReadsEveryResultWithDefaults)
{
    // The entries mix the accepted forms. The fraction in numero is dropped, so 12.7 and 12.0 both
    // give 12, and a null numero gives no value. Null flags read as false and a null recu as no
    // receipt. Receipt prices may come as text ("750", "1500"), and the unknown key "autre" is
    // ignored. stock_actuel 7.9 becomes 7.
    const auto answer = object(R"({
        "ventes": [
            {"id_local_smartphone": "v-1", "vente_id": "srv-1", "numero": 12.7},
            {"id_local_smartphone": "v-4", "vente_id": "srv-4", "numero": 12.0},
            {"id_local_smartphone": "v-2", "vente_id": "srv-2", "numero": null, "deja_synchronisee": true,
             "signale_proprietaire": null, "avertissement": "Prix inférieur au coût", "recu": null},
            {"id_local_smartphone": "v-3", "vente_id": "srv-3", "numero": 14, "signale_proprietaire": true,
             "recu": {"vente_id": "srv-3", "numero": "V-0014", "boutique_nom": "Chez Awa",
                      "date_vente": "2024-03-05T14:07:09+00:00", "mode_paiement": "ESPECES",
                      "lignes": [{"nom": "Riz", "quantite": 2.0, "prix_unitaire": "750", "total_ligne": 1500}],
                      "montant_total": "1500", "client_nom": null, "autre": 1}}],
        "depenses": [{"id_local_smartphone": "d-1"},
                     {"id_local_smartphone": "d-2", "transaction_id": "tx-9", "deja_synchronisee": true}],
        "mouvements_stock": [
            {"id_local_smartphone": "m-1", "mouvement_id": "mv-1", "deja_synchronisee": true},
            {"id_local_smartphone": "m-2", "mouvement_id": "mv-2", "deja_synchronise": true, "stock_actuel": 7.9,
             "avertissement": "Stock négatif corrigé"}],
        "alertes_stock": [{"produit_id": "p1", "nom": "Riz", "stock_actuel": 2, "stock_alerte": 5,
                           "en_rupture": false}]})");
    // Fields not named in an initialiser must equal their defaults, so this also checks what the
    // parser fills in. v-1 has no receipt, no warning and both flags false; d-1 has no transaction
    // id.
    const SyncPushResponse expected{
        .ventes = {
            VentePushResult{.idLocal = "v-1", .venteId = "srv-1", .numero = 12},
            VentePushResult{.idLocal = "v-4", .venteId = "srv-4", .numero = 12},
            VentePushResult{.idLocal = "v-2", .venteId = "srv-2", .dejaSynchronisee = true,
                            .avertissement = "Prix inférieur au coût"},
            VentePushResult{.idLocal = "v-3", .venteId = "srv-3", .numero = 14, .signaleProprietaire = true,
                            .recu = RecuOut{.venteId = "srv-3", .numero = "V-0014", .boutiqueNom = "Chez Awa",
                                            .dateVente = QDateTime(QDate(2024, 3, 5), QTime(14, 7, 9), Qt::UTC),
                                            .modePaiement = "ESPECES",
                                            .lignes = {RecuLigne{.nom = "Riz", .quantite = 2, .prixUnitaire = 750,
                                                                 .totalLigne = 1500}},
                                            .montantTotal = 1500}}},
        .depenses = {DepensePushResult{.idLocal = "d-1"},
                     DepensePushResult{.idLocal = "d-2", .transactionId = "tx-9", .dejaSynchronisee = true}},
        .mouvementsStock = {
            // The movement flag has no final "e": "deja_synchronisee" is not read for it.
            MouvementStockPushResult{.idLocal = "m-1", .mouvementId = "mv-1"},
            MouvementStockPushResult{.idLocal = "m-2", .mouvementId = "mv-2", .dejaSynchronise = true,
                                     .stockActuel = 7, .avertissement = "Stock négatif corrigé"}},
        .alertesStock = {AlerteStockItem{.produitId = "p1", .nom = "Riz", .stockActuel = 2, .stockAlerte = 5}},
    };
    const SyncPushResponse read = SyncPushResponse::fromJson(answer);
    EXPECT_EQ(read, expected);
    // Writing the response and reading it again must lose nothing, including the nested receipt
    // and its lines.
    EXPECT_EQ(SyncPushResponse::fromJson(read.toJson()), read);
    // Results keep the order of the answer, so index 3 is v-3, the sale with a receipt. Its date
    // came with +00:00 and no milliseconds, and is written back with Z and .000.
    EXPECT_EQ(read.ventes[3].recu->toJson().value(QStringLiteral("date_vente")).toString(),
              QStringLiteral("2024-03-05T14:07:09.000Z"));
}

TEST(SyncPushResponse, ReceiptTotalsReadTolerantly)
{
    // The marker lies inside the recu object, before the two closing braces, so fragments change
    // the receipt and not the sale. The receipt date is a day without a time, which is accepted.
    const char *recu = R"({"id_local_smartphone": "v", "vente_id": "s", "recu": {"vente_id": "s", "numero": "1",
        "boutique_nom": "B", "date_vente": "2024-03-05", "mode_paiement": "ESPECES", "lignes": [] %1}})";
    // montant_total is a plain number with 0 as its fallback: unreadable text, null and a missing
    // key all give 0, and the receipt itself is still read.
    const std::pair<QString, double> cases[] = {
        {R"(, "montant_total": "1500")", 1500}, {R"(, "montant_total": "abc")", 0},
        {R"(, "montant_total": null)", 0},      {"", 0},
    };
    for (const auto &[extra, total] : cases) {
        // The bytes are kept in a named variable because object() takes a raw pointer into them.
        const QByteArray json = QString::fromUtf8(recu).arg(extra).toUtf8();
        // recu may be dereferenced without a check because the template includes a receipt in each
        // case.
        EXPECT_EQ(VentePushResult::fromJson(object(json.constData())).recu->montantTotal, total)
            << extra.toStdString();
    }
}

TEST(SyncPushResponse, MalformedAnswersAreRefusedWhole)
{
    // One bad entry at any depth shown here refuses the whole answer, so a caller gets no partial
    // result. Unlike amounts, numero and stock_actuel are refused as text. The numero of a sale
    // must be a number, while the numero of its receipt must be text. A receipt needs its lignes
    // key even if the list is empty. In alertes_stock, en_rupture must be present and a real
    // boolean: 1 is refused, and so is a list entry that is not an object.
    const char *bad[] = {
        R"({"ventes": {}})",
        R"({"ventes": [{"vente_id": "s"}]})",
        R"({"ventes": [{"id_local_smartphone": "v", "vente_id": 12}]})",
        R"({"ventes": [{"id_local_smartphone": "v", "vente_id": "s", "deja_synchronisee": "true"}]})",
        R"({"ventes": [{"id_local_smartphone": "v", "vente_id": "s", "numero": "12"}]})",
        R"({"ventes": [{"id_local_smartphone": "v", "vente_id": "s", "recu": {"vente_id": "s", "numero": "1",
            "boutique_nom": "B", "date_vente": "2024-03-05", "mode_paiement": "ESPECES"}}]})",
        R"({"ventes": [{"id_local_smartphone": "v", "vente_id": "s", "recu": {"vente_id": "s", "numero": 1,
            "boutique_nom": "B", "date_vente": "2024-03-05", "mode_paiement": "ESPECES", "lignes": []}}]})",
        R"({"ventes": [{"id_local_smartphone": "v", "vente_id": "s", "recu": {"vente_id": "s", "numero": "1",
            "boutique_nom": "B", "date_vente": "05/03/2024", "mode_paiement": "ESPECES", "lignes": []}}]})",
        R"({"depenses": [{"id_local_smartphone": "d", "transaction_id": 5}]})",
        R"({"mouvements_stock": [{"id_local_smartphone": "m"}]})",
        R"({"mouvements_stock": [{"id_local_smartphone": "m", "mouvement_id": "x", "stock_actuel": "4"}]})",
        R"({"alertes_stock": [{"produit_id": "p", "nom": "n", "stock_actuel": 1, "stock_alerte": 2}]})",
        R"({"alertes_stock": [{"produit_id": "p", "nom": "n", "stock_actuel": 1, "stock_alerte": 2, "en_rupture": 1}]})",
        R"({"alertes_stock": ["p"]})",
    };
    for (const char *json : bad) {
        // The JSON text is streamed so that a failure shows which answer was wrongly accepted, or
        // raised a different exception.
        EXPECT_THROW(SyncPushResponse::fromJson(object(json)), Kovalu::Json::JsonFormatError) << json;
    }
}

} // namespace
