// Shops, cash sessions and serial-numbered units.
#include "core/json/json_format_error.h"
#include "data/models/boutique_model.h"
#include "data/models/produit_unite_model.h"
#include "data/models/session_model.h"

#include <gtest/gtest.h>

#include "support/json_test_helpers.h"

namespace {

using namespace Kovalu::Models;
using Kovalu::Testing::object;

// Builds a test object by putting extra in place of the %1 marker in base and parsing the result.
// A non-empty extra must start with a comma, because the templates here put the marker right after
// the last member. The temporary byte array lives until the full expression ends, so the pointer
// from constData() stays valid while object() parses it.
QJsonObject with(const char *base, const char *extra)
{
    return object(QString::fromUtf8(base).arg(QString::fromUtf8(extra)).toUtf8().constData());
}

// The closing brace comes after %1, so a fragment adds members to the shop itself.
constexpr auto kBoutiqueSession =
    R"({"id": "b1", "nom": "Chez Awa", "proprietaire_id": "u1", "date_creation": "2023-06-01T09:00:00Z" %1})";

TEST(BoutiqueModel, LoyaltyDefaultsAndTolerantAmounts)
{
    // With no fragment, the loyalty fields and fonctions have no key in the JSON, so these values
    // come from the defaults.
    const BoutiqueModel plain = BoutiqueModel::fromJson(with(kBoutiqueSession, ""));
    EXPECT_EQ(plain.fideliteMode, QStringLiteral("AUCUN"));
    EXPECT_EQ(plain.fideliteCarteSeuil, 10);
    EXPECT_EQ(plain.fideliteCarteMontantMin, 1000);
    EXPECT_EQ(plain.fideliteCarteRecompense, 1000);
    EXPECT_EQ(plain.fidelitePointsTranche, 1000);
    EXPECT_EQ(plain.fidelitePointValeur, 10);
    // fonctions is optional: a missing key gives no value, while the empty array further down
    // gives a list that exists and has no entries.
    EXPECT_FALSE(plain.fonctions);
    // Fields not named in this initialiser keep the defaults of the struct. Equality therefore
    // ties those defaults to the ones fromJson applies, and changing one side alone breaks it.
    const BoutiqueModel built{.id = "b1", .nom = "Chez Awa", .proprietaireId = "u1",
                              .dateCreation = QDateTime(QDate(2023, 6, 1), QTime(9, 0), Qt::UTC)};
    EXPECT_EQ(plain, built);

    // Null and unreadable text do not fall back alike. A null fidelite_carte_recompense gives its
    // default of 1000, but "abc" in fidelite_carte_montant_min gives 0, not 1000. Numeric text
    // such as "12.5" is converted, and the whole-number threshold 7.9 is cut to 7 rather than
    // rounded to 8.
    const BoutiqueModel odd = BoutiqueModel::fromJson(with(kBoutiqueSession, R"(, "fidelite_mode": null,
        "fidelite_carte_montant_min": "abc", "fidelite_point_valeur": "12.5", "fidelite_carte_seuil": 7.9,
        "fidelite_carte_recompense": null, "fonctions": [])"));
    EXPECT_EQ(odd.fideliteMode, QStringLiteral("AUCUN"));
    EXPECT_EQ(odd.fideliteCarteMontantMin, 0);
    EXPECT_EQ(odd.fidelitePointValeur, 12.5);
    EXPECT_EQ(odd.fideliteCarteSeuil, 7);
    EXPECT_EQ(odd.fideliteCarteRecompense, 1000);
    EXPECT_EQ(odd.fonctions, QStringList());
}

TEST(BoutiqueModel, WritesAllKeysAndRoundTrips)
{
    // The loyalty values here all differ from their defaults (8 against 10, 2000 against 1000, and
    // so on), so a key lost on reading or writing cannot hide behind a default.
    const auto json = with(kBoutiqueSession, R"(, "adresse": "Yopougon", "telephone": "0102030405",
        "type_commerce": "Alimentation", "metier": "BOUTIQUE", "fonctions": ["CREDIT", "FIDELITE"],
        "logo_url": "/media/logo.png", "fidelite_mode": "POINTS", "fidelite_carte_seuil": 8,
        "fidelite_carte_montant_min": 2000, "fidelite_carte_recompense": 1500, "fidelite_points_tranche": 500,
        "fidelite_point_valeur": 5)");
    const BoutiqueModel shop = BoutiqueModel::fromJson(json);
    // The output matches the input except for the date, which is written back with milliseconds.
    // insert() replaces the value under the existing key.
    QJsonObject expected = json;
    expected.insert(QStringLiteral("date_creation"), QStringLiteral("2023-06-01T09:00:00.000Z"));
    EXPECT_EQ(shop.toJson(), expected);
    EXPECT_EQ(BoutiqueModel::fromJson(shop.toJson()), shop);
    // isNull() is false for a missing key, which Qt reports as undefined, so this needs fonctions
    // to be written as an explicit null.
    EXPECT_TRUE(BoutiqueModel::fromJson(with(kBoutiqueSession, "")).toJson().value(QStringLiteral("fonctions")).isNull());
}

TEST(BoutiqueModel, RefusesBadShops)
{
    // The date_creation and proprietaire_id fragments repeat a key already in the template, so
    // these cases depend on the later duplicate winning. The threshold "7" is refused as text
    // although amounts accept text, and one non-text entry in fonctions refuses the whole shop.
    const char *bad[] = {
        R"(, "date_creation": null)", R"(, "date_creation": "1er juin")", R"(, "adresse": 12)",
        R"(, "fonctions": ["CREDIT", 3])", R"(, "fonctions": "CREDIT")", R"(, "fidelite_carte_seuil": "7")",
        R"(, "fidelite_mode": 1)", R"(, "proprietaire_id": null)",
    };
    for (const char *extra : bad) {
        // The streamed fragment names the failing case, and the loop goes on to the next one.
        EXPECT_THROW(BoutiqueModel::fromJson(with(kBoutiqueSession, extra)), Kovalu::Json::JsonFormatError) << extra;
    }
}

constexpr auto kSession = R"({"id": "s1", "boutique_id": "b1", "utilisateur_nom": "Awa",
    "date_ouverture": "2024-03-05T07:30:00Z", "statut": "OUVERT" %1})";

TEST(SessionModel, OpenSessionAndTolerantAmounts)
{
    // A null date_fermeture must read the same as a missing one; the comparison with the bare
    // template below checks this.
    const SessionModel open = SessionModel::fromJson(with(kSession, R"(, "date_fermeture": null)"));
    EXPECT_FALSE(open.dateFermeture);
    EXPECT_EQ(open.statut, QStringLiteral("OUVERT"));
    EXPECT_EQ(open.montantInitial, 0);
    EXPECT_FALSE(open.montantFinalDeclare);
    EXPECT_EQ(open, SessionModel::fromJson(with(kSession, "")));

    // montant_initial is a plain number, so null and unreadable text both become 0.
    const std::pair<const char *, double> amounts[] = {
        {R"(, "montant_initial": "25000")", 25000}, {R"(, "montant_initial": 25000)", 25000},
        {R"(, "montant_initial": 25000.0)", 25000}, {R"(, "montant_initial": null)", 0},
        {R"(, "montant_initial": "beaucoup")", 0},
    };
    for (const auto &[extra, expected] : amounts) {
        EXPECT_EQ(SessionModel::fromJson(with(kSession, extra)).montantInitial, expected) << extra;
    }
    // montant_final_declare keeps "nothing declared" apart from "declared zero". Null and
    // unreadable text give no value, while a 0 in the JSON gives an optional holding 0.0. Falling
    // back to 0 as montant_initial does would turn an unreadable amount into a declared empty
    // till.
    const std::pair<const char *, std::optional<double>> declared[] = {
        {"", std::nullopt}, {R"(, "montant_final_declare": null)", std::nullopt},
        {R"(, "montant_final_declare": "illisible")", std::nullopt}, {R"(, "montant_final_declare": 0)", 0.0},
        {R"(, "montant_final_declare": "98000")", 98000.0},
    };
    for (const auto &[extra, expected] : declared) {
        EXPECT_EQ(SessionModel::fromJson(with(kSession, extra)).montantFinalDeclare, expected) << extra;
    }
    // The closing date uses a space instead of T and an offset instead of Z, and must still give
    // 19:00 UTC.
    const SessionModel closed = SessionModel::fromJson(with(kSession, R"(, "date_fermeture": "2024-03-05 19:00:00+00:00",
        "montant_final_declare": "98000", "total_ventes": 120000, "statut": "FERME")"));
    EXPECT_EQ(closed.dateFermeture, QDateTime(QDate(2024, 3, 5), QTime(19, 0), Qt::UTC));
    EXPECT_EQ(closed.montantFinalDeclare, 98000);
    EXPECT_EQ(closed.totalVentes, 120000);
    EXPECT_EQ(SessionModel::fromJson(closed.toJson()), closed);
    // Object equality covers the exact set of keys. montant_initial is written as 0 although the
    // input lacked it, and the declared "98000" comes back as a number.
    EXPECT_EQ(closed.toJson(), object(R"({"id": "s1", "boutique_id": "b1", "utilisateur_nom": "Awa",
        "date_ouverture": "2024-03-05T07:30:00.000Z", "date_fermeture": "2024-03-05T19:00:00.000Z",
        "montant_initial": 0, "montant_final_declare": 98000, "statut": "FERME", "total_ventes": 120000})"));
}

TEST(SessionModel, RefusesMissingOrMistypedKeys)
{
    // These are whole objects because a fragment can add a key to the template but cannot take one
    // away. In order: no utilisateur_nom, no statut, a null boutique_id, a day-first date, and a
    // numeric date_fermeture.
    const char *bad[] = {
        R"({"id": "s1", "boutique_id": "b1", "date_ouverture": "2024-03-05T07:30:00Z", "statut": "OUVERT"})",
        R"({"id": "s1", "boutique_id": "b1", "utilisateur_nom": "Awa", "date_ouverture": "2024-03-05T07:30:00Z"})",
        R"({"id": "s1", "boutique_id": null, "utilisateur_nom": "Awa", "date_ouverture": "2024-03-05T07:30:00Z",
            "statut": "OUVERT"})",
        R"({"id": "s1", "boutique_id": "b1", "utilisateur_nom": "Awa", "date_ouverture": "05/03/2024",
            "statut": "OUVERT"})",
        R"({"id": "s1", "boutique_id": "b1", "utilisateur_nom": "Awa", "date_ouverture": "2024-03-05T07:30:00Z",
            "statut": "OUVERT", "date_fermeture": 5})",
    };
    for (const char *json : bad) {
        EXPECT_THROW(SessionModel::fromJson(object(json)), Kovalu::Json::JsonFormatError) << json;
    }
}

TEST(SessionResumeModel, CountsFlagsAndDifference)
{
    // The marker sits after the nested session is closed, so fragments add keys to the summary and
    // not to the session.
    const char *resume = R"({"session": {"id": "s1", "boutique_id": "b1", "utilisateur_nom": "Awa",
        "date_ouverture": "2024-03-05T07:30:00Z", "statut": "FERME"}, "total_ventes_especes": "40000",
        "total_ventes_autres": 12000, "total_sorties": 3000, "montant_theorique": 62000 %1})";
    // nb_ventes accepts numeric text, cuts 12.8 to 12 and reads a missing key as 0.
    const std::pair<const char *, int> counts[] = {
        {R"(, "nb_ventes": "12")", 12}, {R"(, "nb_ventes": 12)", 12}, {R"(, "nb_ventes": 12.8)", 12}, {"", 0},
    };
    for (const auto &[extra, expected] : counts) {
        EXPECT_EQ(SessionResumeModel::fromJson(with(resume, extra)).nbVentes, expected) << extra;
    }
    const SessionResumeModel plain = SessionResumeModel::fromJson(with(resume, ""));
    EXPECT_FALSE(plain.ecartSignale);
    EXPECT_FALSE(plain.ecart);
    EXPECT_EQ(plain.totalVentesEspeces, 40000);
    EXPECT_EQ(plain.totalRetours, 0);
    // An ecart of 0 is a real result and must stay distinct from no ecart, both in memory and in
    // the JSON, where one is a number and the other null.
    const SessionResumeModel zero = SessionResumeModel::fromJson(with(resume, R"(, "ecart": 0, "ecart_signale": true)"));
    EXPECT_EQ(zero.ecart, 0.0);
    EXPECT_NE(zero, plain);
    EXPECT_TRUE(zero.toJson().value(QStringLiteral("ecart")).isDouble());
    EXPECT_TRUE(plain.toJson().value(QStringLiteral("ecart")).isNull());
    EXPECT_EQ(SessionResumeModel::fromJson(zero.toJson()), zero);

    // Flags are strict: the text "true" is refused, although amounts and counts in this same
    // object may come as text.
    EXPECT_THROW(SessionResumeModel::fromJson(with(resume, R"(, "ecart_signale": "true")")), Kovalu::Json::JsonFormatError);
    EXPECT_THROW(SessionResumeModel::fromJson(object(R"({"session": null})")), Kovalu::Json::JsonFormatError);
    // EXPECT_THROW cannot inspect the exception, so it is caught by hand, and FAIL() covers the
    // case where nothing is thrown. The expected path shows that an error inside the nested object
    // is reported with the parent key in front.
    try {
        SessionResumeModel::fromJson(object(R"({"session": {"id": "s1"}})"));
        FAIL();
    } catch (const Kovalu::Json::JsonFormatError &error) {
        EXPECT_EQ(error.field(), QStringLiteral("session.boutique_id"));
    }
}

TEST(SessionRequests, Bodies)
{
    // The extra parentheses keep the comma inside the braces from splitting the macro arguments.
    // The next check has a single initialiser and needs none.
    EXPECT_EQ((SessionOuvrirRequest{.boutiqueId = "b1", .montantInitial = 15000}.toJson()),
              object(R"({"boutique_id": "b1", "montant_initial": 15000})"));
    EXPECT_EQ(SessionFermerRequest{.montantFinalDeclare = 98000.5}.toJson(),
              object(R"({"montant_final_declare": 98000.5})"));
}

TEST(ProduitUniteModel, KeepsTextsAsTheyCome)
{
    // Without vente_id and date_creation both fields hold no value, and toJson still writes the
    // two keys as null.
    const ProduitUniteModel bare = ProduitUniteModel::fromJson(object(
        R"({"id": "u1", "boutique_id": "b1", "produit_id": "p1", "numero_serie": "356938035643809", "statut": "DISPONIBLE"})"));
    EXPECT_FALSE(bare.venteId);
    EXPECT_FALSE(bare.dateCreation);
    EXPECT_EQ(bare.toJson(), object(R"({"id": "u1", "boutique_id": "b1", "produit_id": "p1",
        "numero_serie": "356938035643809", "statut": "DISPONIBLE", "vente_id": null, "date_creation": null})"));

    // date_creation is kept as text and not parsed, so even a phrase that is no date survives the
    // round trip unchanged.
    const auto sold = object(R"({"id": "u2", "boutique_id": "b1", "produit_id": "p1", "numero_serie": "A1",
                                 "statut": "PERDU", "vente_id": "v9", "date_creation": "la semaine dernière"})");
    EXPECT_EQ(ProduitUniteModel::fromJson(sold).toJson(), sold);

    // Any text passes for date_creation, but a number does not. A serial given as a number is
    // refused as well instead of being converted to text.
    const char *bad[] = {
        R"({"id": "u1", "boutique_id": "b1", "produit_id": "p1", "numero_serie": 356938035643809, "statut": "VENDU"})",
        R"({"id": "u1", "boutique_id": "b1", "produit_id": "p1", "numero_serie": "A", "statut": null})",
        R"({"id": "u1", "boutique_id": "b1", "produit_id": "p1", "numero_serie": "A", "statut": "VENDU",
            "date_creation": 1709625600})",
    };
    for (const char *json : bad) {
        EXPECT_THROW(ProduitUniteModel::fromJson(object(json)), Kovalu::Json::JsonFormatError) << json;
    }
}

} // namespace
