// The sales history before anything is drawn: the list and totals queries against a fake server
// (offline and in training mode too), the summary and the day labels.
#include "features/ventes/historique_donnees.h"

#include "core/errors/app_exception.h"
#include "core/formation/mode_formation.h"
#include "core/network/dio_provider.h"
#include "core/storage/secure_storage_provider.h"
#include "data/local/app_database_provider.h"
#include "features/auth/auth.h"
#include "framework/state/await_value.h"

#include "support/fake_secure_storage.h"
#include "support/fake_server.h"
#include "support/fixtures_coque.h"
#include "support/test_app.h"
#include "support/ventes_ici.h"

#include <gtest/gtest.h>

#include <QJsonArray>
#include <QUuid>

using namespace Kovalu;
using namespace Kovalu::Ventes;
using namespace Qt::StringLiterals;
using Kovalu::Testing::await;
using Kovalu::Testing::FakeServer;
using Models::VenteHistorique;
using Models::VenteListResponse;

namespace {

// Qt reads a date and time given without a zone as local time. The default of noon keeps the
// calendar day unchanged under any shift to UTC of less than twelve hours.
QDateTime local(int annee, int mois, int jour, int heure = 12, int minute = 0, int seconde = 0)
{
    return QDateTime(QDate(annee, mois, jour), QTime(heure, minute, seconde));
}

// Smallest sale the tests need in the server's JSON. The date is the same for each one, so the
// expected order of server sales in a test is simply their order in the page.
QJsonObject venteServeur(const QString &id, double montant = 1000, const QString &mode = u"ESPECES"_s)
{
    return {{"id", id}, {"boutique_id", "b1"}, {"date_vente", "2025-01-20T10:00:00Z"}, {"montant_total", montant},
            {"mode_paiement", mode}, {"lignes", QJsonArray{}}};
}

// Runs the real providers over a fake server and a database of its own. The container is the last
// member and so is destroyed first, while the server, the storage and the database that its
// overrides refer to still exist.
class HistoriqueDonneesTest : public ::testing::Test {
protected:
    FakeServer serveur;
    // The random suffix gives each test its own database name, so sales recorded by one test
    // cannot show up in the list of another.
    std::shared_ptr<Local::AppDatabase> db = std::make_shared<Local::AppDatabase>(
        u"historique_"_s + QUuid::createUuid().toString(QUuid::Id128));
    std::shared_ptr<Testing::FakeSecureStorage> magasin = std::make_shared<Testing::FakeSecureStorage>();
    // The handlers read page and totaux when a request arrives, not when they are registered. A
    // test can therefore assign a new answer at any moment, but must do so before the request that
    // should receive it.
    QJsonObject page{{"total", 0}, {"ventes", QJsonArray{}}};
    QJsonValue totaux = QJsonObject{{"nb_ventes", 0}};
    std::unique_ptr<State::ProviderContainer> container;

    void SetUp() override
    {
        serveur.on(u"GET"_s, u"/api/v1/ventes/"_s, [this](const FakeServer::Request &) { return FakeServer::json(200, page); });
        serveur.on(u"GET"_s, u"/api/v1/ventes/totaux"_s,
                   [this](const FakeServer::Request &) { return FakeServer::json(200, totaux); });
        // Only the edges are replaced: storage, network client, database and current shop. The
        // shop is b1, the same id that venteServeur writes and that the customer in the offline
        // test is given.
        container = std::make_unique<State::ProviderContainer>(std::vector<State::Override>{
            Core::secureStorageBackendProvider.overrideWithValue(magasin),
            Testing::Coque::clientVers(serveur),
            Local::appDatabaseProvider.overrideWithValue(db),
            Auth::currentBoutiqueIdProvider.overrideWithValue(std::optional<QString>(u"b1"_s)),
        });
    }

    using Vendue = Testing::VenteIci;
    void vendre(const Vendue &v) { Testing::vendreIci(*db, v); }
    QStringList ids(const VenteListResponse &p) const
    {
        QStringList liste;
        for (const auto &v : p.ventes)
            liste << v.id;
        return liste;
    }
    // Waits for the list of one set of filters; a failed load comes out as an exception, which the
    // failure test relies on. The filters select the provider, so asking again with equal filters
    // reaches the same one, and new server data needs an invalidate first.
    ListeHistorique liste(const FiltresVentes &f = {})
    {
        return await(State::awaitValue(*container, ventesHistoriqueProvider(f)));
    }
};

// Pending local sales are put in front of the server's page only when no filter narrows that page.
// Otherwise the page and its total are kept as the server gave them.
TEST_F(HistoriqueDonneesTest, ListMergesPendingSalesUnlessTheFiltersNarrowThePage)
{
    // Three local states are set up: never sent, sent and known as s1, and, through the next
    // steps, one that has the server id s2 but is still marked as unsent.
    vendre({.id = u"attente"_s});
    vendre({.id = u"envoyee"_s, .envoyee = true, .serveurId = u"s1"_s});
    vendre({.id = u"deja"_s, .envoyee = false});
    await(db->marquerVenteSync(u"deja"_s, u"s2"_s, 3));
    // Marking the sale as synced stored its server id; plain SQL then puts the synced flag back to
    // 0 and leaves that id in place. This is the state in which a pending sale could be listed
    // twice.
    await(db->executer([](Local::Requetes &r) {
        r.connexion().execute(u"UPDATE local_ventes SET synced = 0 WHERE id_local = 'deja'"_s);
    }));
    // The total of 30 exceeds the two sales sent, as on the first page of a longer list. Of the
    // two pending sales, deja is already there as s2, so only attente is added: 30 + 1 = 31, not
    // 32.
    page = {{"total", 30}, {"ventes", QJsonArray{venteServeur(u"s1"_s), venteServeur(u"s2"_s)}}};
    struct Cas {
        const char *nom;
        FiltresVentes filtres;
        QStringList attendu;
        int total;
    };
    const std::vector<Cas> cas{
        {"pending first, a listed one dropped", {}, {u"attente"_s, u"s1"_s, u"s2"_s}, 31},
        {"returns alone still merge", {.includeRetours = true}, {u"attente"_s, u"s1"_s, u"s2"_s}, 31},
        {"search", {.search = u"Awa"_s}, {u"s1"_s, u"s2"_s}, 30},
        {"seller", {.caissierId = u"u1"_s, .caissierNom = u"Yao"_s}, {u"s1"_s, u"s2"_s}, 30},
        {"flagged", {.signaleSeulement = true}, {u"s1"_s, u"s2"_s}, 30},
        {"another mode", {.modePaiement = u"CREDIT"_s}, {u"s1"_s, u"s2"_s}, 30},
    };
    for (const Cas &c : cas) {
        const auto resultat = liste(c.filtres).page;
        EXPECT_EQ(ids(resultat), c.attendu) << c.nom;
        EXPECT_EQ(resultat.total, c.total) << c.nom;
    }
    // Now s2 is not on the page, so the pending sale deja must appear itself, under its server id
    // and not its local one.
    page = {{"total", 5}, {"ventes", QJsonArray{venteServeur(u"s9"_s)}}};
    // The first case already loaded the list for the default filters, so without this the new page
    // would not be requested.
    container->invalidate(ventesHistoriqueProvider(FiltresVentes{}));
    EXPECT_EQ(ids(liste().page), (QStringList{u"attente"_s, u"s2"_s, u"s9"_s}))
        << "a pending sale the server already named goes by that name";
    EXPECT_FALSE(liste().horsLigne);
}

// Without the server the list comes from the local sales, newest first, with the period and
// payment mode still applied. Filters that cannot be applied are ignored and named in the notice
// instead of emptying the list.
TEST_F(HistoriqueDonneesTest, OfflineAndInTrainingTheLocalSalesOfThePeriodAndMode)
{
    await(db->upsertTier(Local::LocalTiersCompanion::insert(u"t1"_s, u"b1"_s, u"Awa Koné"_s, u"CLIENT"_s)));
    // Each sale tests one rule: avant falls one day before the period, credit has the wrong mode,
    // and envoyee must come out under its server id s1. Only attente has a customer, for the
    // search below.
    vendre({.id = u"attente"_s, .date = local(2025, 1, 20), .tier = u"t1"_s});
    vendre({.id = u"envoyee"_s, .date = local(2025, 1, 21), .envoyee = true, .serveurId = u"s1"_s});
    vendre({.id = u"avant"_s, .date = local(2024, 12, 31)});
    vendre({.id = u"credit"_s, .date = local(2025, 1, 22), .mode = u"CREDIT"_s});
    const FiltresVentes filtres{.modePaiement = u"ESPECES"_s, .dateDebut = QDate(2025, 1, 1), .signaleSeulement = true,
                                .caissierId = u"u1"_s, .caissierNom = u"Yao"_s, .includeRetours = true};
    // Registering the same method and path again replaces the handler from SetUp. A dropped
    // connection leads to the local list, whereas the HTTP 500 of the next test is an error.
    serveur.on(u"GET"_s, u"/api/v1/ventes/"_s, [](const FakeServer::Request &) { return FakeServer::dropped(); });
    const ListeHistorique horsLigne = liste(filtres);
    EXPECT_TRUE(horsLigne.horsLigne);
    EXPECT_EQ(ids(horsLigne.page), (QStringList{u"s1"_s, u"attente"_s})) << "seller, flag and returns not applied";
    EXPECT_EQ(avisHorsLigne(horsLigne, filtres),
              u"Hors connexion : seules les ventes de cet appareil sont listées. Non appliqué sans internet : le "
              "vendeur, « À vérifier » et les articles rapportés."_s);
    // The search is typed without capital or accent and must still find "Awa Koné". It drops s1,
    // which has no customer. Being applied offline, it gets its own sentence in the notice and is
    // not listed among the ignored filters.
    const FiltresVentes recherche = FiltresVentes{.dateDebut = QDate(2025, 1, 1)}.avecRecherche(u"kone"_s);
    const ListeHistorique trouvees = liste(recherche);
    EXPECT_EQ(ids(trouvees.page), (QStringList{u"attente"_s})) << "the search on the customer's name";
    EXPECT_EQ(avisHorsLigne(trouvees, recherche),
              u"Hors connexion : seules les ventes de cet appareil sont listées. La recherche porte sur le nom du client."_s);

    // The server answers again, so the local list that follows can only be due to training mode.
    // The requests made so far are cleared for the check that none is sent.
    serveur.on(u"GET"_s, u"/api/v1/ventes/"_s, [this](const FakeServer::Request &) { return FakeServer::json(200, page); });
    container->read(Core::modeFormationProvider.notifier()).set(true);
    serveur.clearRequests();
    // These filters differ from both sets used above, so the result cannot be one already loaded
    // while offline. With no mode chosen, the credit sale of 22 January comes first.
    const FiltresVentes formation{.dateDebut = QDate(2025, 1, 1)};
    EXPECT_EQ(ids(liste(formation).page), (QStringList{u"credit"_s, u"s1"_s, u"attente"_s}));
    EXPECT_EQ(await(State::awaitValue(*container, totauxVentesProvider(formation))), std::nullopt);
    EXPECT_TRUE(serveur.requests().isEmpty()) << "nothing is sent in training mode";
    // A default list gives no notice, even though these filters hold the three that were named as
    // not applied above.
    EXPECT_EQ(avisHorsLigne(ListeHistorique{}, filtres), std::nullopt);
}

// The totals endpoint still answers 200 here. Its provider fails all the same, because it waits
// for the list and passes that error on.
TEST_F(HistoriqueDonneesTest, OtherFailuresReachTheScreenAndTheTotalsFailWithThem)
{
    serveur.on(u"GET"_s, u"/api/v1/ventes/"_s,
               [](const FakeServer::Request &) { return FakeServer::json(500, QJsonObject{{"detail", "Panne"}}); });
    EXPECT_THROW(liste(), Core::AppException);
    EXPECT_THROW(await(State::awaitValue(*container, totauxVentesProvider(FiltresVentes{}))), Core::AppException);
}

TEST_F(HistoriqueDonneesTest, TotalsAfterTheListWithItsFilters)
{
    const FiltresVentes filtres{.modePaiement = u"CREDIT"_s, .search = u"Awa"_s};
    // Amounts are accepted as text or as numbers, and a missing one counts as 0: "2500" becomes
    // 2500 and the absent credit becomes 0.
    totaux = QJsonObject{{"nb_ventes", 3}, {"especes", "2500"}, {"mobile", 1000}};
    const auto suivi = container->listen(totauxVentesProvider(filtres), [](const auto &) {}); // as the screen does
    EXPECT_EQ(await(State::awaitValue(*container, totauxVentesProvider(filtres))),
              (Remote::TotauxVentes{.credit = 0, .especes = 2500, .mobile = 1000, .nb = 3}));
    // The size is asserted before the entries are read, since at() on a missing index would abort
    // the run.
    const auto requetes = serveur.requests();
    ASSERT_EQ(requetes.size(), 2);
    EXPECT_EQ(requetes.at(0).path, u"/api/v1/ventes/"_s) << "the list first";
    EXPECT_EQ(requetes.at(1).query.queryItemValue(u"mode_paiement"_s), u"CREDIT"_s);
    EXPECT_EQ(requetes.at(1).query.queryItemValue(u"search"_s), u"Awa"_s);

    // Only the list is invalidated; the totals must reload because they depend on it. The count is
    // now text, which, unlike an amount, makes the whole answer unusable.
    totaux = QJsonObject{{"nb_ventes", "3"}};
    container->invalidate(ventesHistoriqueProvider(filtres));
    // Four requests means one more list and one more totals call. The loading check keeps the
    // earlier value from being taken for the new one, and the last condition looks inside it: a
    // value is present, and it is an empty optional.
    ASSERT_TRUE(Testing::waitUntil([&] {
        const auto etat = container->read(totauxVentesProvider(filtres));
        return serveur.requests().size() == 4 && !etat.isLoading() && etat.hasValue() && !*etat.valueOrNull();
    })) << "reloaded after the list; a count as text is no totals";
    EXPECT_EQ(serveur.requests().at(2).path, u"/api/v1/ventes/"_s);
}

// With server totals, only pending sales are added to them; without, the summary is worked out
// from the listed sales alone.
TEST(ResumeVentes, FromTheListAndTheServersTotals)
{
    const auto vente = [](const char *statut, double montant, double rembourse = 0, const char *mode = "ESPECES") {
        return VenteHistorique{.montantTotal = montant, .modePaiement = QString::fromLatin1(mode),
                               .statut = QString::fromLatin1(statut), .montantRembourse = rembourse};
    };
    // The three modes add up to 24000. The pending sale of 5000 in cash then gives 25000 in cash,
    // 10 sales and 29000 in all, while the active sale of 8000 changes nothing.
    const Remote::TotauxVentes serveur{.credit = 1000, .especes = 20000, .mobile = 3000, .nb = 9};
    struct Cas {
        const char *nom;
        QList<VenteHistorique> ventes;
        std::optional<Remote::TotauxVentes> totaux;
        ResumeVentes attendu;
    };
    // Without totals, each sale counts for its amount less the refund, never below zero: 10000 -
    // 4000 = 6000, but 1000 - 3000 gives 0 and not -2000. That sale still adds one to the count; a
    // returned one does not.
    const std::vector<Cas> cas{
        {"a listed active sale is in the totals", {vente("ACTIVE", 8000)}, serveur,
         {.credit = 1000, .especes = 20000, .mobile = 3000, .nb = 9, .total = 24000}},
        {"a pending sale adds to them", {vente("EN_ATTENTE", 5000)}, serveur,
         {.credit = 1000, .especes = 25000, .mobile = 3000, .nb = 10, .total = 29000}},
        {"refunded share taken off", {vente("ACTIVE", 10000, 4000)}, std::nullopt,
         {.especes = 6000, .nb = 1, .total = 6000}},
        {"returned sale counts for nothing", {vente("RETOURNEE", 10000)}, std::nullopt, {}},
        {"a sale of 0 counts", {vente("ACTIVE", 0)}, std::nullopt, {.nb = 1}},
        {"refund beyond the total", {vente("ACTIVE", 1000, 3000, "MOBILE_MONEY")}, std::nullopt, {.nb = 1}},
        {"by mode", {vente("ACTIVE", 2000, 0, "MOBILE_MONEY"), vente("ACTIVE", 3000, 0, "CREDIT")}, std::nullopt,
         {.credit = 3000, .mobile = 2000, .nb = 2, .total = 5000}},
    };
    for (const Cas &c : cas)
        EXPECT_EQ(calculerResume(c.ventes, c.totaux), c.attendu) << c.nom;
}

TEST(JoursHistorique, LabelsAndGroups)
{
    // Half past midnight shows that days are compared by calendar date and not by elapsed hours:
    // 23:50 was only forty minutes ago and is already "Hier".
    const QDateTime maintenant = local(2026, 12, 31, 0, 30); // a Thursday
    struct Cas {
        QDateTime date;
        QString attendu;
    };
    // A weekday name alone serves for dates near today, here up to six days back and two ahead.
    // Eight days back the date is added, and in another year the year replaces the weekday.
    const std::vector<Cas> cas{
        {local(2026, 12, 31, 0, 10), u"Aujourd'hui"_s},
        {local(2026, 12, 30, 23, 50), u"Hier"_s},
        {local(2026, 12, 28), u"Lundi"_s},
        {local(2026, 12, 25), u"Vendredi"_s},
        {local(2027, 1, 2), u"Samedi"_s},
        {local(2026, 12, 23), u"Mercredi 23 décembre"_s},
        {local(2025, 12, 23), u"23 décembre 2025"_s},
    };
    for (const Cas &c : cas)
        EXPECT_EQ(labelGroupe(c.date, maintenant), c.attendu) << c.date.toString(Qt::ISODate).toStdString();

    const auto vente = [](const QString &id, QDateTime date, double montant, const char *statut = "ACTIVE",
                          double rembourse = 0) {
        return VenteHistorique{.id = id, .dateVente = date, .montantTotal = montant,
                               .statut = QString::fromLatin1(statut), .montantRembourse = rembourse};
    };
    // The input is deliberately out of order, for both the days and the sales within a day. The
    // expected groups run from newest to oldest at both levels; today's total is 1000 - 400 = 600.
    const auto groupes = ventesParJour({vente(u"h1"_s, local(2026, 12, 30, 8), 500),
                                        vente(u"a1"_s, local(2026, 12, 31, 0, 10), 1000, "ACTIVE", 400),
                                        vente(u"h2"_s, local(2026, 12, 30, 23, 50), 2000),
                                        vente(u"r"_s, local(2026, 12, 30, 12), 9000, "RETOURNEE")},
                                       maintenant);
    ASSERT_EQ(groupes.size(), 2);
    EXPECT_EQ(groupes.at(0).label, u"Aujourd'hui"_s);
    EXPECT_EQ(groupes.at(0).total, 600);
    EXPECT_EQ(groupes.at(1).label, u"Hier"_s);
    EXPECT_EQ(groupes.at(1).total, 2500) << "the returned sale is listed but not totalled";
    QStringList hier;
    for (const auto &v : groupes.at(1).ventes)
        hier << v.id;
    EXPECT_EQ(hier, (QStringList{u"h2"_s, u"r"_s, u"h1"_s}));
}

// Including returns counts as an advanced option but not as an active filter, and it does not
// narrow the page, which is why pending sales are still merged with it.
TEST(FiltresVentes, ActiveNarrowingAndHash)
{
    const FiltresVentes retours{.includeRetours = true};
    EXPECT_FALSE(retours.actif());
    EXPECT_TRUE(retours.avanceActif());
    EXPECT_FALSE(retours.restreintPageServeur());
    EXPECT_FALSE(FiltresVentes{}.avecRecherche(QString()).actif());
    // Undoing a choice must give back exactly the default filters, since equality decides which
    // list is meant. A seller name left behind after its id was removed would make a different
    // value.
    EXPECT_EQ(FiltresVentes{}.basculerMode(u"ESPECES"_s).basculerMode(u"ESPECES"_s), FiltresVentes{});
    EXPECT_EQ(FiltresVentes{}.avecVendeur(u"u1"_s, u"Yao"_s).sansVendeur(), FiltresVentes{});
    const FiltresVentes a{.dateDebut = QDate(2025, 1, 1)};
    const FiltresVentes b{.dateFin = QDate(2025, 1, 1)};
    // Unequal values may share a hash in general; this checks that the hash also depends on which
    // of the two fields holds the day. Equal filters must hash alike to find the same entry.
    EXPECT_NE(qHash(a), qHash(b)) << "the same day as start or end";
    EXPECT_EQ(qHash(a), qHash(FiltresVentes{.dateDebut = QDate(2025, 1, 1)}));
}

} // namespace
