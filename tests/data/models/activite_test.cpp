/*
 * Checks how a shop's activity profile is built from optional stored values, carried through JSON,
 * and used to open or close features and routes. Most tests run a table of inputs and expected
 * results through the same few calls, and compare features by their text keys so that a failure
 * prints a readable list. An absent feature list, an empty list and a missing trade lead to
 * different profiles, and much of the data here exists to keep those apart. The tests share no
 * state and can run in any order.
 */
#include "data/models/activite/activite_boutique.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <gtest/gtest.h>

using namespace Kovalu::Models::Activite;

namespace {

// Keeps the order and any repeats of the input, so comparing the result with EXPECT_EQ checks
// order and duplicates as well as membership.
QStringList cles(const QList<Fonction> &fonctions)
{
    QStringList liste;
    for (Fonction f : fonctions)
        liste << f.cle();
    return liste;
}

} // namespace

TEST(ActiviteBoutique, UnknownAndTradelessProfilesOpenEverything)
{
    // Neither profile has a trade, and without one nothing is closed: all features and these
    // sample routes must be open.
    for (const ActiviteBoutique &a : {ActiviteBoutique::inconnue(), ActiviteBoutique::sansMetier()}) {
        for (Fonction f : Fonction::toutes())
            EXPECT_TRUE(a.a(f)) << f.cle().toStdString();
        for (const char *route : {"/caisse", "/stock/transferts", "/devis/nouveau", "/tiers/relances"})
            EXPECT_TRUE(a.routePermise(route)) << route;
        EXPECT_FALSE(a.metier());
    }
    EXPECT_FALSE(ActiviteBoutique::inconnue().connue());
    EXPECT_TRUE(ActiviteBoutique::sansMetier().connue());
    // The two profiles give the same answers in the loop above and differ in connue(), so equality
    // has to take that state into account.
    EXPECT_NE(ActiviteBoutique::inconnue(), ActiviteBoutique::sansMetier());
}

TEST(ActiviteBoutique, ReadFromAShopRecord)
{
    // The first three fields are the arguments of depuis(). An absent key list and an empty one
    // are separate inputs, hence the optional around the list.
    struct Cas {
        std::optional<QStringList> cles;
        std::optional<QString> code;
        std::optional<QString> type;
        std::optional<Metier> metier;
        QStringList attendues;
    };
    const QStringList toutes = cles(Fonction::toutes());
    // A given list wins over the defaults, even when empty: an empty list with "Téléphonie" stays
    // empty. An absent list takes the trade's defaults, widened by the type for a boutique.
    // Unknown keys and repeats are dropped, so credits, devis, credits gives credits, devis. Trade
    // codes match by exact case: "boutique" yields no trade, and the list that came with it is
    // then ignored in favour of all features.
    const Cas cas[] = {
        {QStringList{"credits", "inconnu"}, "BOUTIQUE", {}, Metier::boutique, {"credits"}},
        {QStringList{}, "DEPOT", {}, Metier::depot, {}},
        {std::nullopt, "DEPOT", {}, Metier::depot, {"devis", "credits", "arrivages", "inventaire", "transferts"}},
        {QStringList{"credits", "devis", "credits"}, "RESTAURANT", {}, Metier::restaurant, {"credits", "devis"}},
        {std::nullopt, "BOUTIQUE", "Téléphonie", Metier::boutique, {"credits", "arrivages", "imei"}},
        {QStringList{"credits"}, "boutique", {}, std::nullopt, toutes},
        {QStringList{"credits"}, std::nullopt, {}, std::nullopt, toutes},
        {std::nullopt, "DEPOT", "Téléphonie et mode", Metier::depot, {"devis", "credits", "arrivages", "inventaire", "transferts"}},
        {std::nullopt, "RESTAURANT", "Maquis", Metier::restaurant, {}},
        {QStringList{}, "ENTREPOT", "Téléphonie", Metier::entrepot, {}},
    };
    for (const Cas &c : cas) {
        const auto a = ActiviteBoutique::depuis(c.cles, c.code, c.type);
        // Reading a record makes the profile known even when its trade code is absent or
        // unrecognised.
        EXPECT_TRUE(a.connue());
        EXPECT_EQ(a.metier(), c.metier) << c.code.value_or("-").toStdString();
        EXPECT_EQ(cles(a.fonctions()), c.attendues) << c.code.value_or("-").toStdString();
    }
}

TEST(ActiviteBoutique, JsonRoundTripIgnoresOrder)
{
    const auto a = ActiviteBoutique::depuis(QStringList{"transferts", "credits", "tables"}, "RESTAURANT");
    const QJsonObject json = a.toJson();
    EXPECT_EQ(json.value("metier").toString(), "RESTAURANT");
    // The array keeps the order passed to depuis(); it is not sorted, although equality below
    // ignores that order.
    EXPECT_EQ(json.value("fonctions").toArray(), (QJsonArray{"transferts", "credits", "tables"}));
    EXPECT_EQ(ActiviteBoutique::fromJson(json), a);
    const auto autreOrdre = ActiviteBoutique::depuis(QStringList{"tables", "credits", "transferts"}, "RESTAURANT");
    EXPECT_EQ(autreOrdre, a);
    // Equal values must hash alike, or a QHash or QSet keyed by profile would miss an entry that
    // differs in feature order alone.
    EXPECT_EQ(qHash(autreOrdre), qHash(a));
    // The key has to be present with a null value: value() on a missing key gives Undefined, for
    // which isNull() is false.
    EXPECT_TRUE(ActiviteBoutique::sansMetier().toJson().value("metier").isNull());
}

TEST(ActiviteBoutique, JsonFormsReadBack)
{
    // The empty DEPOT list matters here: if it were read back as absent, the profile would return
    // with the five DEPOT defaults.
    const ActiviteBoutique profils[] = {
        ActiviteBoutique::sansMetier(),
        ActiviteBoutique::depuis(QStringList{}, "DEPOT"),
        ActiviteBoutique::depuis(QStringList{"prix_revendeur", "tables", "credits", "imei"}, "BOUTIQUE"),
        ActiviteBoutique::depuis(std::nullopt, "BOUTIQUE", QStringLiteral("Téléphonie")),
    };
    for (const ActiviteBoutique &a : profils) {
        const QJsonObject json = a.toJson();
        EXPECT_EQ(ActiviteBoutique::fromJson(json), a) << json.value("metier").toString().toStdString();
        // Text written with the members in either order reads the same.
        const QByteArray fonctions = QJsonDocument(json.value("fonctions").toArray()).toJson(QJsonDocument::Compact);
        // A missing trade has to appear as a bare null, while a code needs quotes; a quoted "null"
        // would be read as an unknown code.
        const QByteArray metier = json.value("metier").isNull() ? "null" : '"' + json.value("metier").toString().toUtf8() + '"';
        // The text is joined by hand because QJsonObject keeps its keys sorted, so serialising an
        // object could produce just one of the two orders.
        for (const QByteArray &texte : {"{\"metier\":" + metier + ",\"fonctions\":" + fonctions + "}",
                                        "{\"fonctions\":" + fonctions + ",\"metier\":" + metier + "}"})
            EXPECT_EQ(ActiviteBoutique::fromJson(QJsonDocument::fromJson(texte).object()), a) << texte.toStdString();
    }
    // Without a list the trade's defaults apply; an empty list stays empty.
    EXPECT_EQ(cles(ActiviteBoutique::fromJson(QJsonObject{{"metier", "ENTREPOT"}}).fonctions()),
              (QStringList{"arrivages", "inventaire", "transferts"}));
    EXPECT_TRUE(ActiviteBoutique::fromJson(QJsonObject{{"metier", "DEPOT"}, {"fonctions", QJsonArray{}}}).fonctions().isEmpty());
    // A feature list without a trade has no effect: the result equals the profile with no trade,
    // which opens everything.
    EXPECT_EQ(ActiviteBoutique::fromJson(QJsonObject{{"fonctions", QJsonArray{"credits"}}}), ActiviteBoutique::sansMetier());
}

TEST(ActiviteBoutique, RoutesClosedByTradeAndFeatures)
{
    struct Cas {
        ActiviteBoutique activite;
        const char *route;
        bool permise;
    };
    // This warehouse holds all the features, so a route it is refused is closed by the trade
    // itself and not by a missing feature.
    const auto entrepot = ActiviteBoutique::depuis(cles(Fonction::toutes()), "ENTREPOT");
    const auto boutiqueSansCredit = ActiviteBoutique::depuis(QStringList{"devis"}, "BOUTIQUE");
    // "/caissexyz" is refused to the warehouse although it is not a subpath of "/caisse". For a
    // boutique an open parent does not open its children: with devis alone, "/tiers" and "/stock"
    // are allowed while "/tiers/relances" and "/stock/transferts" are not.
    const Cas cas[] = {
        {entrepot, "/devis/nouveau", false},
        {entrepot, "/caisse", false},
        {entrepot, "/caissexyz", false},
        {entrepot, "/tiers/relances", false},
        {entrepot, "/sessions", false},
        {entrepot, "/historique", false},
        {entrepot, "/stock/transferts", true},
        {boutiqueSansCredit, "/tiers", true},
        {boutiqueSansCredit, "/tiers/relances", false},
        {boutiqueSansCredit, "/stock/commandes/nouvelle", false},
        {boutiqueSansCredit, "/stock/inventaires", false},
        {boutiqueSansCredit, "/stock/modele/nouveau", false},
        {boutiqueSansCredit, "/devis", true},
        {boutiqueSansCredit, "/stock", true},
        {boutiqueSansCredit, "/stock/transferts", false},
        {ActiviteBoutique::depuis(QStringList{"credits"}, "BOUTIQUE"), "/devis/nouveau", false},
        {ActiviteBoutique::depuis(QStringList{"credits"}, "BOUTIQUE"), "/caisse", true},
    };
    for (const Cas &c : cas)
        EXPECT_EQ(c.activite.routePermise(c.route), c.permise) << c.route;
}

TEST(ActiviteBoutique, DefaultsGuessesAndChoices)
{
    // The type text is matched without regard to case, and a match adds to the trade's basic
    // features instead of replacing them.
    EXPECT_EQ(cles(fonctionsParDefaut(Metier::boutique, QStringLiteral("Vêtements et CHAUSSURES"))),
              (QStringList{"credits", "arrivages", "tailles_couleurs"}));
    // Two kinds of goods in one text add both features. The result lists imei before
    // tailles_couleurs although the text names fashion first, so the order does not come from the
    // text.
    EXPECT_EQ(cles(fonctionsParDefaut(Metier::boutique, QStringLiteral("Mode et téléphones portables"))),
              (QStringList{"credits", "arrivages", "imei", "tailles_couleurs"}));
    EXPECT_EQ(cles(fonctionsParDefaut(Metier::boutique, std::nullopt)), (QStringList{"credits", "arrivages"}));
    // A restaurant starts with no features whatever the type says, even when the text would widen
    // a boutique's defaults.
    for (const std::optional<QString> &type : {std::optional<QString>(QStringLiteral("Maquis")),
                                               std::optional<QString>(QStringLiteral("Mode et téléphones portables")),
                                               std::optional<QString>()})
        EXPECT_TRUE(fonctionsParDefaut(Metier::restaurant, type).isEmpty());
    // Keeps two lists in step: a feature switched on by default for a trade must also be among
    // those proposed for it. A new default therefore has to be added to the proposals too.
    for (Metier m : Metier::tous()) {
        for (Fonction f : fonctionsParDefaut(m, QStringLiteral("mode téléphone")))
            EXPECT_TRUE(fonctionsProposees(m).contains(f)) << m.code().toStdString();
    }

    // "Dépôt" alone does not settle the trade: "Dépôt de stockage" is a warehouse, while "DÉPÔT DE
    // BOISSONS" is a DEPOT, which also shows that accented capitals are matched. With no type, or
    // with "Alimentation", the guess is a boutique.
    const std::pair<std::optional<QString>, Metier> guesses[] = {
        {QStringLiteral("Dépôt de stockage"), Metier::entrepot}, {QStringLiteral("Demi-gros"), Metier::depot},
        {QStringLiteral("Bar-restaurant"), Metier::restaurant},  {QStringLiteral("Fast-food"), Metier::restaurant},
        {QStringLiteral("Alimentation"), Metier::boutique},      {std::nullopt, Metier::boutique},
        {QStringLiteral("DÉPÔT DE BOISSONS"), Metier::depot},    {QStringLiteral("Entrepôt central"), Metier::entrepot},
        {QStringLiteral("Cafétéria"), Metier::restaurant},
    };
    for (const auto &[type, metier] : guesses)
        EXPECT_EQ(metierProbable(type), metier) << type.value_or("-").toStdString();

    // devis is dropped because a restaurant does not offer it, and no defaults are added since
    // that trade has none.
    EXPECT_EQ(cles(fonctionsPourChoix(Metier::restaurant, std::nullopt, {Fonction::tables, Fonction::devis})),
              QStringList{"tables"});
    // arrivages was not chosen but appears all the same: the trade's defaults are always merged
    // in, and credits, both default and chosen, is listed once.
    EXPECT_EQ(cles(fonctionsPourChoix(Metier::boutique, std::nullopt, {Fonction::credits, Fonction::fidelite})),
              (QStringList{"credits", "arrivages", "fidelite"}));
    // Defaults come first, then the remaining choices in the order given. imei is already a
    // default for this type, and tables is dropped because a boutique does not offer it.
    EXPECT_EQ(cles(fonctionsPourChoix(Metier::boutique, QStringLiteral("Téléphonie"),
                                      {Fonction::fidelite, Fonction::imei, Fonction::tables, Fonction::devis})),
              (QStringList{"credits", "arrivages", "imei", "fidelite", "devis"}));
}

TEST(ActiviteBoutique, CodesAndLabels)
{
    EXPECT_EQ(Metier::depuisCode(QStringLiteral("ENTREPOT")), Metier::entrepot);
    EXPECT_EQ(Metier(Metier::restaurant).libelle(), "Restaurant et maquis");
    EXPECT_EQ(Fonction::depuisCle("prix_revendeur"), Fonction::prixRevendeur);
    // Keys match by exact case; the key is "credits", so the capitalised form finds nothing.
    EXPECT_FALSE(Fonction::depuisCle("Credits"));
    EXPECT_EQ(Fonction(Fonction::tables).libelle(), "Service à table");
    // Pins the number of features, so adding or removing one means updating this count.
    EXPECT_EQ(Fonction::toutes().size(), 11);
}
