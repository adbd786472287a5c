#include "data/models/activite/activite_boutique.h"

#include <QJsonArray>
#include <gtest/gtest.h>

using namespace Kovalu::Models::Activite;

namespace {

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
    for (const ActiviteBoutique &a : {ActiviteBoutique::inconnue(), ActiviteBoutique::sansMetier()}) {
        for (Fonction f : Fonction::toutes())
            EXPECT_TRUE(a.a(f)) << f.cle().toStdString();
        for (const char *route : {"/caisse", "/stock/transferts", "/devis/nouveau", "/tiers/relances"})
            EXPECT_TRUE(a.routePermise(route)) << route;
        EXPECT_FALSE(a.metier());
    }
    EXPECT_FALSE(ActiviteBoutique::inconnue().connue());
    EXPECT_TRUE(ActiviteBoutique::sansMetier().connue());
    EXPECT_NE(ActiviteBoutique::inconnue(), ActiviteBoutique::sansMetier());
}

TEST(ActiviteBoutique, ReadFromAShopRecord)
{
    struct Cas {
        std::optional<QStringList> cles;
        std::optional<QString> code;
        std::optional<QString> type;
        std::optional<Metier> metier;
        QStringList attendues;
    };
    const QStringList toutes = cles(Fonction::toutes());
    const Cas cas[] = {
        {QStringList{"credits", "inconnu"}, "BOUTIQUE", {}, Metier::boutique, {"credits"}},
        {QStringList{}, "DEPOT", {}, Metier::depot, {}},
        {std::nullopt, "DEPOT", {}, Metier::depot, {"devis", "credits", "arrivages", "inventaire", "transferts"}},
        {QStringList{"credits", "devis", "credits"}, "RESTAURANT", {}, Metier::restaurant, {"credits", "devis"}},
        {std::nullopt, "BOUTIQUE", "Téléphonie", Metier::boutique, {"credits", "arrivages", "imei"}},
        {QStringList{"credits"}, "boutique", {}, std::nullopt, toutes},
        {QStringList{"credits"}, std::nullopt, {}, std::nullopt, toutes},
    };
    for (const Cas &c : cas) {
        const auto a = ActiviteBoutique::depuis(c.cles, c.code, c.type);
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
    EXPECT_EQ(json.value("fonctions").toArray(), (QJsonArray{"transferts", "credits", "tables"}));
    EXPECT_EQ(ActiviteBoutique::fromJson(json), a);
    const auto autreOrdre = ActiviteBoutique::depuis(QStringList{"tables", "credits", "transferts"}, "RESTAURANT");
    EXPECT_EQ(autreOrdre, a);
    EXPECT_EQ(qHash(autreOrdre), qHash(a));
    EXPECT_TRUE(ActiviteBoutique::sansMetier().toJson().value("metier").isNull());
}

TEST(ActiviteBoutique, RoutesClosedByTradeAndFeatures)
{
    struct Cas {
        ActiviteBoutique activite;
        const char *route;
        bool permise;
    };
    const auto entrepot = ActiviteBoutique::depuis(cles(Fonction::toutes()), "ENTREPOT");
    const auto boutiqueSansCredit = ActiviteBoutique::depuis(QStringList{"devis"}, "BOUTIQUE");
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
    };
    for (const Cas &c : cas)
        EXPECT_EQ(c.activite.routePermise(c.route), c.permise) << c.route;
}

TEST(ActiviteBoutique, DefaultsGuessesAndChoices)
{
    EXPECT_EQ(cles(fonctionsParDefaut(Metier::boutique, QStringLiteral("Vêtements et CHAUSSURES"))),
              (QStringList{"credits", "arrivages", "tailles_couleurs"}));
    EXPECT_EQ(cles(fonctionsParDefaut(Metier::boutique, QStringLiteral("Mode et téléphones portables"))),
              (QStringList{"credits", "arrivages", "imei", "tailles_couleurs"}));
    EXPECT_EQ(cles(fonctionsParDefaut(Metier::boutique, std::nullopt)), (QStringList{"credits", "arrivages"}));
    EXPECT_TRUE(fonctionsParDefaut(Metier::restaurant, QStringLiteral("Maquis")).isEmpty());
    for (Metier m : Metier::tous()) {
        for (Fonction f : fonctionsParDefaut(m, QStringLiteral("mode téléphone")))
            EXPECT_TRUE(fonctionsProposees(m).contains(f)) << m.code().toStdString();
    }

    const std::pair<std::optional<QString>, Metier> guesses[] = {
        {QStringLiteral("Dépôt de stockage"), Metier::entrepot}, {QStringLiteral("Demi-gros"), Metier::depot},
        {QStringLiteral("Bar-restaurant"), Metier::restaurant},  {QStringLiteral("Fast-food"), Metier::restaurant},
        {QStringLiteral("Alimentation"), Metier::boutique},      {std::nullopt, Metier::boutique},
    };
    for (const auto &[type, metier] : guesses)
        EXPECT_EQ(metierProbable(type), metier) << type.value_or("-").toStdString();

    EXPECT_EQ(cles(fonctionsPourChoix(Metier::restaurant, std::nullopt, {Fonction::tables, Fonction::devis})),
              QStringList{"tables"});
    EXPECT_EQ(cles(fonctionsPourChoix(Metier::boutique, std::nullopt, {Fonction::credits, Fonction::fidelite})),
              (QStringList{"credits", "arrivages", "fidelite"}));
}

TEST(ActiviteBoutique, CodesAndLabels)
{
    EXPECT_EQ(Metier::depuisCode(QStringLiteral("ENTREPOT")), Metier::entrepot);
    EXPECT_EQ(Metier(Metier::restaurant).libelle(), "Restaurant et maquis");
    EXPECT_EQ(Fonction::depuisCle("prix_revendeur"), Fonction::prixRevendeur);
    EXPECT_FALSE(Fonction::depuisCle("Credits"));
    EXPECT_EQ(Fonction(Fonction::tables).libelle(), "Service à table");
    EXPECT_EQ(Fonction::toutes().size(), 11);
}
