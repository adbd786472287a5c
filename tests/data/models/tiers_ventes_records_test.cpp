// Customer and supplier accounts and payments, and the sales history.
#include "core/json/json_format_error.h"
#include "data/models/paiement_tier.h"
#include "data/models/tier_model.h"
#include "data/models/vente_historique.h"

#include <gtest/gtest.h>

#include "support/json_test_helpers.h"

namespace {

using namespace Kovalu::Models;
using Kovalu::Testing::object;

// Replaces the %1 marker in base with extra and parses the text. Both parts are read as UTF-8 and
// converted back to it, so accented text survives. A non-empty extra has to bring its own leading
// comma.
QJsonObject with(const char *base, const char *extra)
{
    return object(QString::fromUtf8(base).arg(QString::fromUtf8(extra)).toUtf8().constData());
}

// Holds the four keys given to a minimal account; the tests add the others as fragments.
constexpr auto kTier = R"({"id": "t1", "boutique_id": "b1", "nom": "Koffi", "type_tiers": "CLIENT" %1})";

TEST(TierModel, DefaultsAndTolerantBalance)
{
    const TierModel plain = TierModel::fromJson(with(kTier, ""));
    // Fields left out of the initialiser hold the struct defaults, so fromJson must fill in the
    // same ones. The parentheses protect the commas from the macro.
    EXPECT_EQ(plain, (TierModel{.id = "t1", .boutiqueId = "b1", .nom = "Koffi", .typeTiers = "CLIENT"}));
    // Balance and loyalty counters are written as 0 when nothing was read, but telephone and
    // montant_applique are written as null, because for them "no value" differs from a value.
    EXPECT_EQ(plain.toJson(), object(R"({"id": "t1", "boutique_id": "b1", "nom": "Koffi", "telephone": null,
        "type_tiers": "CLIENT", "solde_du": 0, "fidelite_achats": 0, "fidelite_points": 0, "montant_applique": null})"));

    // Amounts may be text ("2500" gives 2500), fidelite_points loses its fraction (3.9 gives 3),
    // and a null fidelite_achats gives 0.
    const TierModel paid = TierModel::fromJson(with(kTier, R"(, "solde_du": "2500", "fidelite_points": 3.9,
        "fidelite_achats": null, "montant_applique": "1000", "telephone": "0708091011")"));
    EXPECT_EQ(paid.soldeDu, 2500);
    EXPECT_EQ(paid.fidelitePoints, 3);
    EXPECT_EQ(paid.fideliteAchats, 0);
    EXPECT_EQ(paid.montantApplique, 1000);
    EXPECT_EQ(TierModel::fromJson(paid.toJson()), paid);
    // An unreadable balance reads as 0, and an unreadable montant_applique beside it does not
    // refuse the account either.
    EXPECT_EQ(TierModel::fromJson(with(kTier, R"(, "solde_du": "beaucoup", "montant_applique": "x")")).soldeDu, 0);

    // Points given as text are refused, unlike the balance. A numeric telephone is refused too; as
    // a number, 0708091011 would lose its leading zero.
    const char *bad[] = {R"(, "fidelite_points": "3")", R"(, "telephone": 708091011)", R"(, "type_tiers": null)"};
    for (const char *extra : bad) {
        EXPECT_THROW(TierModel::fromJson(with(kTier, extra)), Kovalu::Json::JsonFormatError) << extra;
    }
}

TEST(TierRequests, Bodies)
{
    // An unset soldeInitial leaves its key out, while an unset telephone is written as null.
    EXPECT_EQ((TierCreateRequest{.id = "t1", .boutiqueId = "b1", .nom = "Koffi", .typeTiers = "CLIENT"}.toJson()),
              object(R"({"id": "t1", "boutique_id": "b1", "nom": "Koffi", "telephone": null, "type_tiers": "CLIENT"})"));
    // solde_initial is sent as text with two decimals, not as a JSON number like the amounts of a
    // payment.
    const QJsonObject withBalance = TierCreateRequest{.id = "t1", .boutiqueId = "b1", .nom = "Koffi",
                                                      .typeTiers = "FOURNISSEUR", .soldeInitial = 1500}
                                        .toJson();
    EXPECT_EQ(withBalance.value(QStringLiteral("solde_initial")), QStringLiteral("1500.00"));
    // The two decimals come from rounding, not cutting: 99.999 gives "100.00", where cutting would
    // give "99.99".
    EXPECT_EQ(TierCreateRequest{.soldeInitial = 99.999}.toJson().value(QStringLiteral("solde_initial")),
              QStringLiteral("100.00"));
    // An update writes telephone as null when it is unset, so the key is present in the body even
    // if just the name is given.
    EXPECT_EQ(TierUpdateRequest{.nom = "Koffi"}.toJson(), object(R"({"nom": "Koffi", "telephone": null})"));
    // motif is written as null when unset, but session_id is left out; the next check shows that
    // it appears once set.
    EXPECT_EQ((PaiementTierRequest{.montant = 2500.5, .modePaiement = "ESPECES", .idLocalSmartphone = "pay-1"}.toJson()),
              object(R"({"montant": 2500.5, "motif": null, "mode_paiement": "ESPECES", "id_local_smartphone": "pay-1"})"));
    EXPECT_EQ((PaiementTierRequest{.montant = 100, .idLocalSmartphone = "pay-2", .sessionId = "s1"}
                   .toJson()
                   .value(QStringLiteral("session_id"))),
              QStringLiteral("s1"));
}

TEST(PaiementTier, ReadsHistoryEntries)
{
    // montant comes as text and solde_apres as a number, and both are read as amounts. A missing
    // author gives an empty string, while a missing motif gives no value.
    const PaiementTier entry = PaiementTier::fromJson(
        object(R"({"id": "pt1", "montant": "5000", "solde_apres": 2500, "date_paiement": "2024-03-05T10:00:00Z"})"));
    EXPECT_EQ(entry.montant, 5000);
    EXPECT_EQ(entry.soldeApres, 2500);
    EXPECT_EQ(entry.auteurNom, QString());
    EXPECT_FALSE(entry.motif);
    EXPECT_EQ(entry.datePaiement, QDateTime(QDate(2024, 3, 5), QTime(10, 0), Qt::UTC));
    EXPECT_THROW(PaiementTier::fromJson(object(R"({"id": "pt1", "date_paiement": "hier"})")), Kovalu::Json::JsonFormatError);
    EXPECT_THROW(PaiementTier::fromJson(object(R"({"id": "pt1"})")), Kovalu::Json::JsonFormatError);
}

// The mode is the last fixed member and the marker follows it, so fragments extend the sale.
constexpr auto kVente = R"({"id": "v1", "boutique_id": "b1", "date_vente": "2024-03-05T10:00:00Z",
    "mode_paiement": "ESPECES" %1})";

TEST(VenteHistorique, DefaultsOfASparseSale)
{
    // A null statut falls back to ACTIVE and the unknown key is ignored, so this sale must equal
    // the one read from the bare template below.
    const VenteHistorique vente = VenteHistorique::fromJson(with(kVente, R"(, "statut": null, "extra": true)"));
    EXPECT_EQ(vente.statut, QStringLiteral("ACTIVE"));
    EXPECT_FALSE(vente.signaleProprietaire);
    EXPECT_EQ(vente.montantRembourse, 0);
    EXPECT_EQ(vente.montantAcompte, 0);
    EXPECT_TRUE(vente.lignes.isEmpty());
    EXPECT_TRUE(vente.retours.isEmpty());
    EXPECT_FALSE(vente.numero);
    EXPECT_EQ(vente, VenteHistorique::fromJson(with(kVente, "")));
    EXPECT_TRUE(vente.toJson().value(QStringLiteral("date_retour")).isNull());
    EXPECT_EQ(vente.toJson().value(QStringLiteral("date_vente")), QStringLiteral("2024-03-05T10:00:00.000Z"));
    // A number written as 12.0 is accepted as the whole number 12.
    EXPECT_EQ(VenteHistorique::fromJson(with(kVente, R"(, "numero": 12.0)")).numero, 12);

    const VenteHistorique promise = VenteHistorique::fromJson(with(kVente, R"(, "date_promesse": "2024-03-20")"));
    // A day without a time or offset is read as midnight in local time. Expecting UTC here would
    // fail on machines whose time zone differs from UTC.
    EXPECT_EQ(promise.datePromesse, QDateTime(QDate(2024, 3, 20), QTime(0, 0), Qt::LocalTime));
}

TEST(VenteHistorique, FullSaleWithLinesAndReturnsRoundTrips)
{
    // Amounts alternate between text and numbers, and the return holds one unreadable amount
    // ("abc") and one null flag, which must not refuse the sale.
    const auto json = with(kVente, R"(, "numero": 42, "montant_total": "15000", "signale_proprietaire": true,
        "tier_id": "t1", "client_nom": "Koffi", "caissier_id": "u1", "caissier_nom": "Awa", "statut": "RETOURNEE",
        "date_retour": "2024-03-06T09:00:00+00:00", "montant_rembourse": 3000, "montant_acompte": "2000",
        "mode_acompte": "ESPECES", "montant_especes": 1000, "operateur_mobile": "WAVE", "numero_commande": 7,
        "service": "EMPORTER", "livraison": null, "tarif": "REVENDEUR",
        "lignes": [{"id": "l1", "produit_id": "p1", "produit_nom": "Riz", "quantite": 2, "prix_vendu_reel": 7500,
                    "marge_calculee": -200, "vente_a_perte": true, "quantite_retournee": 1, "facteur": 10}],
        "retours": [{"id": "r1", "date_retour": "2024-03-06T09:00:00Z", "montant": "3000", "echange": null,
                     "montant_dette_reduite": "abc", "montant_rendu": 3000,
                     "lignes": [{"ligne_vente_id": "l1", "produit_nom": "Riz", "quantite": 1, "prix_unitaire": 7500}]}])");
    const VenteHistorique vente = VenteHistorique::fromJson(json);
    EXPECT_EQ(vente.montantTotal, 15000);
    EXPECT_EQ(vente.montantAcompte, 2000);
    // ASSERT stops the test when the count is wrong, which keeps the [0] below from reading past
    // the end of the list.
    ASSERT_EQ(vente.lignes.size(), 1);
    // The margin may be negative: -200 is kept as it is.
    EXPECT_EQ(vente.lignes[0], (LigneVenteHistorique{.id = "l1", .produitId = "p1", .produitNom = "Riz", .quantite = 2,
                                                     .prixVenduReel = 7500, .margeCalculee = -200, .venteAPerte = true,
                                                     .quantiteRetournee = 1, .facteur = 10}));
    ASSERT_EQ(vente.retours.size(), 1);
    // The reference points into vente, which is const and outlives it.
    const RetourHistorique &retour = vente.retours[0];
    EXPECT_EQ(retour.montant, 3000);
    EXPECT_FALSE(retour.echange);
    EXPECT_EQ(retour.auteurNom, QString());
    // "abc" leaves this optional amount without a value instead of setting it to 0.
    EXPECT_FALSE(retour.montantDetteReduite);
    EXPECT_EQ(retour.montantRendu, 3000);
    // The author is written as an empty string; a null or missing key would not compare equal to a
    // string value.
    EXPECT_EQ(retour.toJson().value(QStringLiteral("auteur_nom")), QString());
    EXPECT_EQ(VenteHistorique::fromJson(vente.toJson()), vente);
}

TEST(VenteHistorique, ReturnAmountsReadTolerantly)
{
    const char *retour = R"({"id": "r1", "date_retour": "2024-03-06T09:00:00Z" %1})";
    // One fragment with the three amounts expected from it. The two optionals tell "not given"
    // apart from 0, which the plain montant cannot do.
    struct Case {
        const char *extra;
        double montant;
        std::optional<double> detteReduite;
        std::optional<double> rendu;
    };
    // montant falls back to 0, the other two to no value. Empty text and a boolean count as
    // unreadable, not as 0 or 1. In the last case both 0 and "0" are real amounts and give an
    // optional holding 0.0.
    const Case cases[] = {
        {"", 0, std::nullopt, std::nullopt},
        {R"(, "montant": "abc", "montant_dette_reduite": "abc", "montant_rendu": null)", 0, std::nullopt, std::nullopt},
        {R"(, "montant": null, "montant_dette_reduite": true, "montant_rendu": "")", 0, std::nullopt, std::nullopt},
        {R"(, "montant": "3000", "montant_dette_reduite": "1000", "montant_rendu": 2000)", 3000, 1000.0, 2000.0},
        {R"(, "montant": 2500.5, "montant_dette_reduite": 0, "montant_rendu": "0")", 2500.5, 0.0, 0.0},
    };
    for (const Case &c : cases) {
        // The trace adds the fragment to the failure message of each check below, until the
        // iteration ends.
        SCOPED_TRACE(c.extra);
        const RetourHistorique r = RetourHistorique::fromJson(with(retour, c.extra));
        EXPECT_EQ(r.montant, c.montant);
        EXPECT_EQ(r.montantDetteReduite, c.detteReduite);
        EXPECT_EQ(r.montantRendu, c.rendu);
        // The round trip must also keep missing amounts missing; writing them as 0 would break the
        // equality.
        EXPECT_EQ(RetourHistorique::fromJson(r.toJson()), r);
    }
}

TEST(VenteHistorique, LineDefaults)
{
    // A line can be read from an id and a quantity alone. facteur falls back to 1, where the
    // returned quantity and the margin fall back to 0, and there is no product.
    const LigneVenteHistorique ligne = LigneVenteHistorique::fromJson(object(R"({"id": "local:abc-1", "quantite": 3})"));
    EXPECT_EQ(ligne.facteur, 1);
    EXPECT_EQ(ligne.quantiteRetournee, 0);
    EXPECT_EQ(ligne.margeCalculee, 0);
    EXPECT_FALSE(ligne.produitId);
}

TEST(VenteListResponse, PagesAndRefusals)
{
    // total is read from its own key and not counted from the list, so 57 with an empty page is
    // valid and is written back unchanged.
    const VenteListResponse page = VenteListResponse::fromJson(object(R"({"total": 57, "ventes": []})"));
    EXPECT_EQ(page.total, 57);
    EXPECT_TRUE(page.ventes.isEmpty());
    EXPECT_EQ(page.toJson(), object(R"({"total": 57, "ventes": []})"));

    // ventes must be present and be a list, even an empty one, and total must be a number. Below
    // that, a fault inside one sale refuses the whole page: a day-first date, a numero or flag
    // given as text, a line holding nothing but an id, a return without its date, a return line
    // with just a quantity, or an entry that is no object.
    const char *bad[] = {
        R"({"total": 1})",
        R"({"total": 1, "ventes": null})",
        R"({"total": "1", "ventes": []})",
        R"({"total": 1, "ventes": [{"id": "v1", "boutique_id": "b1", "date_vente": "05/03/2024", "mode_paiement": "ESPECES"}]})",
        R"({"total": 1, "ventes": [{"id": "v1", "boutique_id": "b1", "date_vente": "2024-03-05", "mode_paiement": "ESPECES", "numero": "12"}]})",
        R"({"total": 1, "ventes": [{"id": "v1", "boutique_id": "b1", "date_vente": "2024-03-05", "mode_paiement": "ESPECES", "signale_proprietaire": "oui"}]})",
        R"({"total": 1, "ventes": [{"id": "v1", "boutique_id": "b1", "date_vente": "2024-03-05", "mode_paiement": "ESPECES", "lignes": [{"id": "l"}]}]})",
        R"({"total": 1, "ventes": [{"id": "v1", "boutique_id": "b1", "date_vente": "2024-03-05", "mode_paiement": "ESPECES", "retours": [{"id": "r"}]}]})",
        R"({"total": 1, "ventes": [{"id": "v1", "boutique_id": "b1", "date_vente": "2024-03-05", "mode_paiement": "ESPECES", "retours": [{"id": "r", "date_retour": "2024-03-05", "lignes": [{"quantite": 1}]}]}]})",
        R"({"total": 1, "ventes": [5]})",
    };
    for (const char *json : bad) {
        EXPECT_THROW(VenteListResponse::fromJson(object(json)), Kovalu::Json::JsonFormatError) << json;
    }
}

} // namespace
