// The owner's figures: the consolidated dashboard and its file per account and period, served
// only when the server cannot be reached; the trends and how leniently they are read.
#include "features/dashboard/dashboard.h"
#include "features/dashboard/donnees/tableau_de_bord.h"

#include "core/errors/app_exception.h"
#include "core/json/json_format_error.h"
#include "core/network/dio_provider.h"
#include "core/storage/secure_storage_provider.h"
#include "features/auth/auth.h"
#include "features/sessions/sessions.h"
#include "framework/state/await_value.h"

#include "support/contract_server.h"
#include "support/fake_secure_storage.h"
#include "support/fixtures_coque.h"
#include "support/test_app.h"
#include "support/session_fixe.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QRegularExpression>
#include <QSet>
#include <QStandardPaths>

#include <cmath>

using namespace Kovalu;
using namespace Kovalu::Dashboard;
using namespace Qt::StringLiterals;
using Kovalu::Testing::await;
using Kovalu::Testing::ContractServer;

namespace {

// Only the middle part depends on the argument: the JSON in base64url without padding, between a
// fixed first and last part. Equal JSON therefore gives equal tokens, and a test picks its account
// by writing the "sub" it wants.
QString jeton(const QByteArray &charge)
{
    return u"eyJhbGciOiJIUzI1NiJ9."_s
        + QString::fromLatin1(charge.toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals))
        + u".c2ln"_s;
}

using Testing::SessionFixe;

// Two accounts on one computer never share a file: each subject, an e-mail or a path too, names
// its own file with hexadecimal digits only, the same from one token of the account to the next.
TEST(CompteDuCache, ChaqueSujetNommeSonPropreFichierSansChemin)
{
    // Anchored at both ends, so a slash, a backslash or a dot carried over from the subject fails
    // the match even when the rest of the name is hexadecimal.
    const QRegularExpression hexadecimal(u"^[0-9a-f]{64}$"_s);
    const struct {
        const char *cas;
        QString jeton;
    } sujets[] = {
        {"sub numérique", jeton(R"({"sub":42})")},
        {"sub texte", jeton(R"({"sub":"u_7-b"})")},
        {"e-mail", jeton(R"({"sub":"awa@demo.kovalu.test"})")},
        {"autre e-mail", jeton(R"({"sub":"koffi@demo.kovalu.test"})")},
        {"barre", jeton(R"({"sub":"../../etc"})")},
        {"barre seule", jeton(R"({"sub":"a/b"})")},
        {"contre-barre", jeton(R"({"sub":"a\\b"})")},
        {"point point", jeton(R"({"sub":".."})")},
    };
    // Equal names merge in the set, so its size drops below the number of subjects as soon as two
    // of them share a file.
    QSet<QString> noms;
    for (const auto &c : sujets) {
        const QString nom = Cache::compte(c.jeton);
        EXPECT_TRUE(hexadecimal.match(nom).hasMatch()) << c.cas << " : " << nom.toStdString();
        noms.insert(nom);
    }
    EXPECT_EQ(noms.size(), qsizetype(std::size(sujets))) << "one file a subject";
    // The checks above compare names made by one and the same build and would accept a new way of
    // deriving them. This literal would not: with another name, the copies already on disk would
    // no longer be found.
    EXPECT_EQ(Cache::compte(jeton(R"({"sub":42})")), u"73475cb40a568e8da8a045ced110137e159f890ac4da883b6b17dc651b3a8049"_s)
        << "the name of a subject does not change from one version to the next";
    // sujets[2] is the first e-mail. A further claim placed before "sub" leaves the name as it
    // was, so a token that differs only in its role still finds the account's file.
    EXPECT_EQ(Cache::compte(jeton(R"({"role":"OWNER","sub":"awa@demo.kovalu.test"})")), Cache::compte(sujets[2].jeton));
    // An empty "sub", a text without the three parts of a token and a payload that is an array all
    // end in the same fallback name. It is not hexadecimal, so it cannot be the name of a real
    // subject.
    for (const QString &sansSujet : {jeton(R"({"sub":""})"), u"jeton-patron"_s, jeton(R"([42])")})
        EXPECT_EQ(Cache::compte(sansSujet), u"inconnu"_s) << sansSujet.toStdString();
    const QDir documents(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation));
    // The account goes into the file name exactly as given, here a plain "42". That is why
    // Cache::compte has to return something without separators.
    EXPECT_EQ(Cache::fichier(u"42"_s, u"mois"_s), documents.filePath(u"dashboard_consolide_42_mois.json"_s));
}

class TableauDeBordTest : public ::testing::Test {
protected:
    ContractServer serveur;
    std::shared_ptr<Testing::FakeSecureStorage> magasin = std::make_shared<Testing::FakeSecureStorage>();
    std::unique_ptr<State::ProviderContainer> container;
    // Same payload as the token signed in by SetUp, so the tests open the very file the providers
    // read and write. Another "sub" here would point them at a file nobody fills.
    const QString compte = Cache::compte(jeton(R"({"sub":42})"));

    void SetUp() override
    {
        // The copies lie in the documents folder and outlive a fixture. One left by an earlier
        // test would answer the offline first visit, which has to fail.
        Dashboard::effacerCacheTableauDeBord();
        serveur.ajouterBoutique(u"b1"_s, u"Chez Awa"_s);
        demarrer(Models::SessionUser{.token = jeton(R"({"sub":42})"), .role = u"OWNER"_s, .nom = u"Awa"_s,
                                     .boutiqueId = u"b1"_s});
    }

    // Replaces the whole container, so no value computed for the previous user remains;
    // std::nullopt means nobody is signed in. The session's override captures the user by value
    // because the provider may be built after this call has returned.
    void demarrer(std::optional<Models::SessionUser> utilisateur)
    {
        container = std::make_unique<State::ProviderContainer>(std::vector<State::Override>{
            Core::secureStorageBackendProvider.overrideWithValue(magasin),
            Testing::Coque::clientVers(serveur.http()),
            Core::apiTimeoutsProvider.overrideWithValue({.connect = std::chrono::milliseconds(500),
                                                         .receive = std::chrono::milliseconds(300)}),
            Auth::authStateProvider.overrideWith([utilisateur] { return std::make_unique<SessionFixe>(utilisateur); }),
        });
    }

    // A failure of the provider comes out of await as an exception, which lets the tests wrap this
    // call in EXPECT_THROW. An empty result is a different outcome: nobody is signed in.
    std::optional<QJsonObject> consolide(const QString &periode)
    {
        return await(State::awaitValue(*container, dashboardConsolideProvider(periode)));
    }
    // The provider is computed afresh, as a screen opening it later would.
    std::optional<QJsonObject> consolideDeNouveau(const QString &periode)
    {
        // Invalidated before the read, so that a value still held from an earlier one cannot
        // answer in place of the server.
        container->invalidate(dashboardConsolideProvider(periode));
        return consolide(periode);
    }
    void horsLigne(const QString &chemin)
    {
        // Covers one request only: the first test succeeds on its second read without clearing
        // anything, and programs the loss again before each later failure.
        serveur.programmer(u"GET"_s, chemin, ContractServer::Panne::reponsePerdue());
    }
};

// The order of the steps carries the test: a failure before any file exists, a success that writes
// one, a failure answered from it, then a failure for a period that has no file.
TEST_F(TableauDeBordTest, LaCopieSertHorsLigneEtSeulementPourSaPeriode)
{
    // First visit offline: nothing stored yet, the failure reaches the screen.
    horsLigne(u"/dashboard/consolide"_s);
    EXPECT_THROW(consolide(u"mois"_s), Core::NetworkException);

    const auto enLigne = consolideDeNouveau(u"mois"_s);
    ASSERT_TRUE(enLigne);
    // A live answer lacks this key altogether; its presence is how a reader tells a copy from
    // fresh figures.
    EXPECT_FALSE(enLigne->contains(u"_cache_du"_s));
    EXPECT_EQ(enLigne->value(u"boutiques"_s).toArray().at(0).toObject().value(u"boutique_nom"_s), u"Chez Awa"_s);
    const auto requetes = serveur.requetes(u"GET"_s, u"/dashboard/consolide"_s);
    // Fatal on purpose, since last() must not be called on an empty list.
    ASSERT_FALSE(requetes.isEmpty());
    EXPECT_EQ(requetes.last().query.toString(), u"granularite=mois"_s);

    QFile fichier(Cache::fichier(compte, u"mois"_s));
    ASSERT_TRUE(fichier.open(QIODevice::ReadOnly));
    const QByteArray contenu = fichier.readAll();
    // Compared as raw bytes because parsing would lose the order of the keys. QJsonObject sorts
    // them, which would put "data" before "date", so the file cannot be a plain dump of such an
    // object.
    EXPECT_TRUE(contenu.startsWith("{\"date\":\"")) << contenu.toStdString();
    EXPECT_EQ(QJsonDocument::fromJson(contenu).object().value(u"data"_s).toObject(), *enLigne);

    horsLigne(u"/dashboard/consolide"_s);
    const auto copie = consolideDeNouveau(u"mois"_s);
    ASSERT_TRUE(copie);
    EXPECT_TRUE(copie->value(u"_cache_du"_s).isString());
    // The date is the one thing the copy may add. Once it is removed, the rest must equal the
    // online answer field for field.
    QJsonObject sansDate = *copie;
    sansDate.remove(u"_cache_du"_s);
    EXPECT_EQ(sansDate, *enLigne);

    // The month's file exists by now, yet the day must fail rather than show the month's figures
    // under the wrong period.
    horsLigne(u"/dashboard/consolide"_s);
    EXPECT_THROW(consolideDeNouveau(u"jour"_s), Core::NetworkException);
}

TEST_F(TableauDeBordTest, UnRefusDuServeurNeSertJamaisLaCopie)
{
    // A copy has to be on disk first; without one every refusal would fail anyway and the loop
    // would prove nothing.
    ASSERT_TRUE(consolide(u"semaine"_s));
    const struct {
        int statut;
        Core::AppException::Kind genre;
    } refus[] = {{401, Core::AppException::Kind::Unauthorized},
                 {403, Core::AppException::Kind::Forbidden},
                 {404, Core::AppException::Kind::NotFound},
                 {500, Core::AppException::Kind::Server}};
    for (const auto &r : refus) {
        serveur.programmer(u"GET"_s, u"/dashboard/consolide"_s, ContractServer::Panne::refus(r.statut));
        try {
            consolideDeNouveau(u"semaine"_s);
            // ADD_FAILURE records the fault and goes on, so the remaining statuses are still
            // tried; FAIL would leave the test at the first one.
            ADD_FAILURE() << r.statut << " served the copy";
        } catch (const Core::AppException &e) {
            EXPECT_EQ(e.kind(), r.genre) << r.statut;
        }
    }
}

TEST_F(TableauDeBordTest, UnServeurTropLentSertLaCopie)
{
    ASSERT_TRUE(consolide(u"jour"_s));
    // The answer comes after 2 s while the container gives up receiving after 300 ms, so a slow
    // server counts as one that cannot be reached.
    serveur.programmer(u"GET"_s, u"/dashboard/consolide"_s, ContractServer::Panne::enRetard(std::chrono::seconds(2)));
    const auto copie = consolideDeNouveau(u"jour"_s);
    ASSERT_TRUE(copie);
    EXPECT_TRUE(copie->contains(u"_cache_du"_s));
}

TEST_F(TableauDeBordTest, UneCopieSansDateEtUneCopieIlisible)
{
    {
        // Written by hand without a "date". The inner block destroys the QFile, which flushes and
        // closes it before the provider reads the path.
        QFile fichier(Cache::fichier(compte, u"mois"_s));
        ASSERT_TRUE(fichier.open(QIODevice::WriteOnly));
        fichier.write(R"({"data":{"ca_total":1200}})");
    }
    horsLigne(u"/dashboard/consolide"_s);
    const auto copie = consolide(u"mois"_s);
    ASSERT_TRUE(copie);
    EXPECT_EQ(copie->value(u"ca_total"_s).toDouble(), 1200);
    // isNull is false for a missing key, whose value is undefined. The key is thus present with a
    // null value: the figures are still marked as a copy, of unknown age.
    EXPECT_TRUE(copie->value(u"_cache_du"_s).isNull());

    // Three kinds of damage: "data" that is not an object, JSON cut short, and a root that is an
    // array. Each must read as no copy at all, without an exception.
    for (const QByteArray &abime : {QByteArray("{\"data\":[1]}"), QByteArray("{\"data\""), QByteArray("[]")}) {
        QFile fichier(Cache::fichier(compte, u"mois"_s));
        ASSERT_TRUE(fichier.open(QIODevice::WriteOnly | QIODevice::Truncate));
        fichier.write(abime);
        fichier.close();
        EXPECT_FALSE(Cache::lire(compte, u"mois"_s)) << abime.toStdString();
    }
}

TEST_F(TableauDeBordTest, PersonneConnecteRienNestDemande)
{
    // Takes the place of the signed-in container made by SetUp.
    demarrer(std::nullopt);
    EXPECT_FALSE(consolide(u"mois"_s));
    EXPECT_FALSE(await(State::awaitValue(*container, tendancesProvider(u"mois"_s))));
    // Looked at once both reads have finished, so a request sent by either would already be in the
    // lists.
    EXPECT_TRUE(serveur.requetes(u"GET"_s, u"/dashboard/consolide"_s).isEmpty());
    EXPECT_TRUE(serveur.requetes(u"GET"_s, u"/dashboard/tendances"_s).isEmpty());
}

TEST_F(TableauDeBordTest, LesTendancesSansServeurSontAbsentes)
{
    const auto tendances = await(State::awaitValue(*container, tendancesProvider(u"jour"_s)));
    ASSERT_TRUE(tendances);
    EXPECT_EQ(tendances->paiements.size(), 3u);
    EXPECT_EQ(serveur.requetes(u"GET"_s, u"/dashboard/tendances"_s).last().query.toString(), u"granularite=jour"_s);

    // The trends fall back on nothing: although the same period was read successfully just before,
    // a refusal gives an empty result, where the consolidated figures would throw.
    serveur.programmer(u"GET"_s, u"/dashboard/tendances"_s, ContractServer::Panne::refus(500));
    container->invalidate(tendancesProvider(u"jour"_s));
    EXPECT_FALSE(await(State::awaitValue(*container, tendancesProvider(u"jour"_s))));
    EXPECT_EQ(container->read(dashboardGranulariteProvider), u"mois"_s);
}

TEST_F(TableauDeBordTest, UneVenteRafraichitLesDeuxFamilles)
{
    // Neither provider is read again below, so the second requests can only come from these
    // subscriptions. They are held in variables to stay open until the end of the test.
    auto suivi = container->listen(dashboardConsolideProvider(u"mois"_s), [](const auto &, const auto &) {});
    auto suiviTendances = container->listen(tendancesProvider(u"mois"_s), [](const auto &, const auto &) {});
    // Both first requests must have arrived before the refresh; otherwise a count of two could not
    // be put down to it.
    ASSERT_TRUE(Testing::waitUntil([&] {
        return serveur.requetes(u"GET"_s, u"/dashboard/consolide"_s).size() == 1
            && serveur.requetes(u"GET"_s, u"/dashboard/tendances"_s).size() == 1;
    }));
    Sessions::rafraichirChiffresCaisse(*container);
    EXPECT_TRUE(Testing::waitUntil([&] {
        return serveur.requetes(u"GET"_s, u"/dashboard/consolide"_s).size() == 2
            && serveur.requetes(u"GET"_s, u"/dashboard/tendances"_s).size() == 2;
    }));
}

TEST(Tendances, LectureIndulgente)
{
    const QJsonObject objet = QJsonDocument::fromJson(R"({
        "jours": [{"date": "2026-03-10", "ca": "1500", "nb_ventes": 3}, {"date": "2026-03-11T00:00:00Z", "ca": null}],
        "ca_periode": 100, "ca_precedent": "80", "nb_ventes_periode": 7.9,
        "heures": [{"heure": 9, "nb_ventes": 3}, {"heure": 9, "nb_ventes": 5}, {"heure": 24, "nb_ventes": 1},
                   {"heure": -1, "nb_ventes": 1}, {"heure": "14", "nb_ventes": 2.9}],
        "rayons": [{"nom": "Boissons", "ca": 900, "couleur": " #1B6B2F "}, {"nom": "Riz", "couleur": "vert"}],
        "paiements": {"especes": 700, "mobile": "200.5"},
        "produits": [{"nom": "Coca", "ca": 600, "quantite": 0}]
    })").object();
    const Tendances t = Tendances::fromJson(objet);
    ASSERT_EQ(t.jours.size(), 2u);
    EXPECT_EQ(t.jours[0].date.date(), QDate(2026, 3, 10));
    EXPECT_EQ(t.jours[0].ca, 1500);
    EXPECT_EQ(t.jours[1].ca, 0);
    EXPECT_EQ(t.caPrecedent, 80);
    // Cut, not rounded: 7.9 sales read as 7.
    EXPECT_EQ(t.nbVentesPeriode, 7);
    EXPECT_EQ(t.nbVentesPrecedent, 0);
    // Hour 9 comes twice and the last entry wins, 5 and not 8. Hours 24 and -1 fall outside the 24
    // slots and are dropped. The text "14" is read as a number and its 2.9 sales become 2.
    std::array<int, 24> heures{};
    heures[9] = 5;
    heures[14] = 2;
    EXPECT_EQ(t.heures, heures);
    ASSERT_EQ(t.rayons.size(), 2u);
    // The spaces around the code are ignored, while "vert" below gives no colour instead of an
    // error.
    EXPECT_EQ(t.rayons[0].couleur, QColor(0x1B, 0x6B, 0x2F));
    EXPECT_FALSE(t.rayons[1].couleur);
    // A quantity left out stays empty; the 0 given for the product further down stays 0. The two
    // must not be merged.
    EXPECT_FALSE(t.rayons[0].quantite);
    // The parts come in a fixed order with their own labels, and "credit", absent from the JSON,
    // still gets its part at 0.
    const std::vector<Part> paiements{{u"Espèces"_s, 700, std::nullopt, std::nullopt},
                                      {u"Par téléphone"_s, 200.5, std::nullopt, std::nullopt},
                                      {u"À crédit"_s, 0, std::nullopt, std::nullopt}};
    EXPECT_EQ(t.paiements, paiements);
    ASSERT_EQ(t.produits.size(), 1u);
    EXPECT_EQ(t.produits[0].quantite, 0);

    const Tendances vide = Tendances::fromJson({});
    EXPECT_EQ(vide.paiements.size(), 3u);
    for (const Part &p : vide.paiements)
        EXPECT_EQ(p.ca, 0);
    EXPECT_TRUE(vide.jours.empty());
}

TEST(Tendances, EntreesMalFormees)
{
    // Where leniency ends: a day without a readable date, an entry that is not an object, a
    // missing or non-text name, or a list of payments in place of an object throws instead of
    // being skipped.
    const char *cas[] = {
        R"({"jours": [{"ca": 10}]})",
        R"({"jours": [{"date": "hier"}]})",
        R"({"jours": [3]})",
        R"({"heures": ["9"]})",
        R"({"rayons": [{"ca": 10}]})",
        R"({"produits": [{"nom": 4}]})",
        R"({"paiements": [1, 2, 3]})",
    };
    for (const char *json : cas)
        EXPECT_THROW(Tendances::fromJson(QJsonDocument::fromJson(json).object()), Json::JsonFormatError) << json;
}

TEST(Tendances, EvolutionEtMeilleurJour)
{
    // The change is relative to the previous period, in percent: (100 - 80) / 80 gives 25 and (60
    // - 80) / 80 gives -25. A previous amount of zero or below has no evolution.
    const auto avec = [](double periode, double precedent) {
        Tendances t;
        t.caPeriode = periode;
        t.caPrecedent = precedent;
        return t.evolution();
    };
    EXPECT_EQ(avec(100, 80), 25);
    EXPECT_EQ(avec(60, 80), -25);
    EXPECT_FALSE(avec(100, 0));
    EXPECT_FALSE(avec(100, -5));
    // Against next to nothing there is no evolution to show, never +∞ %.
    for (const double presqueRien : {5e-324, 1e-300, 0.99, std::nan("")})
        EXPECT_FALSE(avec(100, presqueRien)) << presqueRien;
    // The previous amount is acceptable here, but 1e308 times 100 exceeds the range of a double,
    // so the result itself has to be checked too.
    EXPECT_FALSE(avec(1e308, 1)) << "a change past the largest number";
    // Exactly 1 is still a usable base, whereas 0.99 above is not.
    EXPECT_EQ(avec(2, 1), 100);

    // Amount i falls on 1 + i March, so the result is a position counted from 1. Each day has one
    // sale, even at amount 0, so an empty result comes from the amounts alone.
    const auto meilleur = [](std::vector<double> cas) {
        Tendances t;
        for (std::size_t i = 0; i < cas.size(); ++i)
            t.jours.push_back({QDate(2026, 3, int(i) + 1).startOfDay(), cas[i], 1});
        const auto jour = t.meilleurJour();
        return jour ? std::optional(jour->date.date().day()) : std::nullopt;
    };
    // Days 3 and 4 tie at 700 and the earlier one is kept. Below, days at 0 give no best day, and
    // a negative day does not prevent 20 from winning.
    EXPECT_EQ(meilleur({0, 500, 700, 700}), 3);
    EXPECT_EQ(meilleur({0, 0}), std::nullopt);
    EXPECT_EQ(meilleur({}), std::nullopt);
    EXPECT_EQ(meilleur({-100, 20}), 2);
}

} // namespace
