// The sales history before anything is drawn: local sales read as history records, their merge
// into the server's page, the list and totals queries against a fake server (offline and in
// training mode too), the summary and the day labels.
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

QDateTime local(int annee, int mois, int jour, int heure = 12, int minute = 0, int seconde = 0)
{
    return QDateTime(QDate(annee, mois, jour), QTime(heure, minute, seconde));
}

QJsonObject venteServeur(const QString &id, double montant = 1000, const QString &mode = u"ESPECES"_s)
{
    return {{"id", id}, {"boutique_id", "b1"}, {"date_vente", "2025-01-20T10:00:00Z"}, {"montant_total", montant},
            {"mode_paiement", mode}, {"lignes", QJsonArray{}}};
}

class HistoriqueDonneesTest : public ::testing::Test {
protected:
    FakeServer serveur;
    std::shared_ptr<Local::AppDatabase> db = std::make_shared<Local::AppDatabase>(
        u"historique_"_s + QUuid::createUuid().toString(QUuid::Id128));
    std::shared_ptr<Testing::FakeSecureStorage> magasin = std::make_shared<Testing::FakeSecureStorage>();
    QJsonObject page{{"total", 0}, {"ventes", QJsonArray{}}};
    QJsonValue totaux = QJsonObject{{"nb_ventes", 0}};
    std::unique_ptr<State::ProviderContainer> container;

    void SetUp() override
    {
        serveur.on(u"GET"_s, u"/api/v1/ventes/"_s, [this](const FakeServer::Request &) { return FakeServer::json(200, page); });
        serveur.on(u"GET"_s, u"/api/v1/ventes/totaux"_s,
                   [this](const FakeServer::Request &) { return FakeServer::json(200, totaux); });
        container = std::make_unique<State::ProviderContainer>(std::vector<State::Override>{
            Core::secureStorageBackendProvider.overrideWithValue(magasin),
            Testing::Coque::clientVers(serveur),
            Local::appDatabaseProvider.overrideWithValue(db),
            Auth::currentBoutiqueIdProvider.overrideWithValue(std::optional<QString>(u"b1"_s)),
        });
    }

    struct Vendue {
        QString id;
        QDateTime date = local(2025, 1, 20);
        QString mode = u"ESPECES"_s;
        bool envoyee = false;
        std::optional<QString> serveurId{};
        std::optional<QString> tier{};
        QList<std::optional<QString>> produits{u"p1"_s};
        double marge = 100;
        QString boutique = u"b1"_s;
    };
    void vendre(const Vendue &v)
    {
        auto vente = Local::LocalVentesCompanion::insert(v.id, v.boutique, v.mode);
        vente.dateVente = v.date;
        vente.montantTotal = 1000.0;
        vente.tierId = v.tier;
        std::vector<Local::LocalLignesVenteCompanion> lignes;
        for (const auto &p : v.produits) {
            auto ligne = Local::LocalLignesVenteCompanion::insert(QString(), 1000);
            ligne.produitId = p;
            ligne.quantite = 2;
            ligne.margeCalculee = v.marge;
            lignes.push_back(ligne);
        }
        await(db->enregistrerVente(vente, lignes));
        if (v.envoyee)
            await(db->marquerVenteSync(v.id, v.serveurId.value_or(u"srv-"_s + v.id), 7));
    }
    QStringList ids(const VenteListResponse &p) const
    {
        QStringList liste;
        for (const auto &v : p.ventes)
            liste << v.id;
        return liste;
    }
    ListeHistorique liste(const FiltresVentes &f = {})
    {
        return await(State::awaitValue(*container, ventesHistoriqueProvider(f)));
    }
};

TEST_F(HistoriqueDonneesTest, LocalSalesAsHistoryRecords)
{
    await(db->upsertProduit(Local::LocalProduitsCompanion::insert(u"p1"_s, u"b1"_s, u"Riz"_s)));
    await(db->upsertTier(Local::LocalTiersCompanion::insert(u"t1"_s, u"b1"_s, u"Awa"_s, u"CLIENT"_s)));
    vendre({.id = u"v1"_s, .date = local(2025, 1, 20, 9), .tier = u"t1"_s,
            .produits = {u"p1"_s, std::nullopt, u"efface"_s}, .marge = -50});
    vendre({.id = u"v2"_s, .date = local(2025, 1, 21, 9), .envoyee = true, .serveurId = u"srv-2"_s, .tier = u"inconnu"_s});
    vendre({.id = u"v3"_s, .date = local(2025, 1, 19), .produits = {}});
    vendre({.id = u"autre"_s, .boutique = u"b2"_s});

    const auto tout = await(ventesLocales(db, u"b1"_s, false));
    EXPECT_EQ(ids(tout), (QStringList{u"srv-2"_s, u"v1"_s, u"v3"_s})) << "newest first, this shop only";
    EXPECT_EQ(tout.total, 3);
    const VenteHistorique &v1 = tout.ventes.at(1);
    EXPECT_EQ(v1.statut, u"EN_ATTENTE"_s);
    EXPECT_EQ(v1.clientNom, u"Awa"_s);
    ASSERT_EQ(v1.lignes.size(), 3);
    EXPECT_EQ(v1.lignes.at(0).produitNom, u"Riz"_s);
    EXPECT_EQ(v1.lignes.at(1).produitNom, u"Autre article"_s);
    EXPECT_EQ(v1.lignes.at(2).produitNom, u"Produit"_s);
    EXPECT_TRUE(v1.lignes.at(0).venteAPerte);
    EXPECT_EQ(v1.lignes.at(0).quantite, 2);
    EXPECT_TRUE(v1.lignes.at(0).id.startsWith(u"local:v1-"_s));
    const VenteHistorique &v2 = tout.ventes.at(0);
    EXPECT_EQ(v2.statut, u"ACTIVE"_s);
    EXPECT_EQ(v2.clientNom, std::nullopt) << "unknown customer";
    EXPECT_FALSE(v2.lignes.at(0).venteAPerte);
    EXPECT_TRUE(v2.lignes.at(0).id.startsWith(u"local:v2-"_s)) << "the local id, even once sent";
    EXPECT_TRUE(estVenteLocale(v2));
    EXPECT_FALSE(estVenteLocale(tout.ventes.at(2))) << "no line";

    EXPECT_EQ(ids(await(ventesLocales(db, u"b1"_s, true))), (QStringList{u"v1"_s, u"v3"_s}));
    EXPECT_EQ(ids(await(ventesLocales(db, u"b1"_s, false, std::nullopt, std::nullopt, std::nullopt, std::nullopt, 1))),
              (QStringList{u"srv-2"_s}));
    EXPECT_EQ(await(ventesLocales(db, u"b3"_s, false)), VenteListResponse{});
}

TEST_F(HistoriqueDonneesTest, PeriodAndPaymentMode)
{
    vendre({.id = u"fin"_s, .date = local(2025, 1, 31, 23, 59, 59)});
    vendre({.id = u"fevrier"_s, .date = local(2025, 2, 1, 0, 0, 0)});
    vendre({.id = u"debut"_s, .date = local(2025, 1, 10, 0, 0, 0)});
    vendre({.id = u"veille"_s, .date = local(2025, 1, 9, 23, 59, 59)});
    vendre({.id = u"mixte"_s, .date = local(2025, 1, 15), .mode = u"MIXTE"_s});
    vendre({.id = u"utc"_s, .date = local(2025, 1, 20).toUTC()});
    const auto periode = await(ventesLocales(db, u"b1"_s, false, std::nullopt, std::nullopt, QDate(2025, 1, 10),
                                             QDate(2025, 1, 31)));
    EXPECT_EQ(ids(periode), (QStringList{u"fin"_s, u"utc"_s, u"mixte"_s, u"debut"_s}));
    const auto especes = await(ventesLocales(db, u"b1"_s, false, std::nullopt, u"ESPECES"_s, QDate(2025, 1, 10),
                                             QDate(2025, 1, 31)));
    EXPECT_EQ(ids(especes), (QStringList{u"fin"_s, u"utc"_s, u"debut"_s})) << "a mixed sale is none of the modes";
}

TEST(FusionHistorique, PendingFirstWithoutDoubles)
{
    const auto vente = [](const QString &id) { return VenteHistorique{.id = id}; };
    const VenteListResponse serveur{.total = 40, .ventes = {vente(u"s1"_s), vente(u"s2"_s)}};
    EXPECT_EQ(fusionnerAvecEnAttente(serveur, {}), serveur);
    const VenteListResponse enAttente{.total = 2, .ventes = {vente(u"l1"_s), vente(u"s2"_s)}};
    const auto fusion = fusionnerAvecEnAttente(serveur, enAttente);
    QStringList ids;
    for (const auto &v : fusion.ventes)
        ids << v.id;
    EXPECT_EQ(ids, (QStringList{u"l1"_s, u"s1"_s, u"s2"_s}));
    EXPECT_EQ(fusion.total, 41);
}

TEST_F(HistoriqueDonneesTest, ListMergesPendingSalesUnlessTheFiltersNarrowThePage)
{
    vendre({.id = u"attente"_s});
    vendre({.id = u"envoyee"_s, .envoyee = true, .serveurId = u"s1"_s});
    vendre({.id = u"deja"_s, .envoyee = false});
    await(db->marquerVenteSync(u"deja"_s, u"s2"_s, 3));
    await(db->executer([](Local::Requetes &r) {
        r.connexion().execute(u"UPDATE local_ventes SET synced = 0 WHERE id_local = 'deja'"_s);
    }));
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
    page = {{"total", 5}, {"ventes", QJsonArray{venteServeur(u"s9"_s)}}};
    container->invalidate(ventesHistoriqueProvider(FiltresVentes{}));
    EXPECT_EQ(ids(liste().page), (QStringList{u"attente"_s, u"s2"_s, u"s9"_s}))
        << "a pending sale the server already named goes by that name";
    EXPECT_FALSE(liste().horsLigne);
}

TEST_F(HistoriqueDonneesTest, OfflineAndInTrainingTheLocalSalesOfThePeriodAndMode)
{
    await(db->upsertTier(Local::LocalTiersCompanion::insert(u"t1"_s, u"b1"_s, u"Awa Koné"_s, u"CLIENT"_s)));
    vendre({.id = u"attente"_s, .date = local(2025, 1, 20), .tier = u"t1"_s});
    vendre({.id = u"envoyee"_s, .date = local(2025, 1, 21), .envoyee = true, .serveurId = u"s1"_s});
    vendre({.id = u"avant"_s, .date = local(2024, 12, 31)});
    vendre({.id = u"credit"_s, .date = local(2025, 1, 22), .mode = u"CREDIT"_s});
    const FiltresVentes filtres{.modePaiement = u"ESPECES"_s, .dateDebut = QDate(2025, 1, 1), .signaleSeulement = true,
                                .caissierId = u"u1"_s, .caissierNom = u"Yao"_s, .includeRetours = true};
    serveur.on(u"GET"_s, u"/api/v1/ventes/"_s, [](const FakeServer::Request &) { return FakeServer::dropped(); });
    const ListeHistorique horsLigne = liste(filtres);
    EXPECT_TRUE(horsLigne.horsLigne);
    EXPECT_EQ(ids(horsLigne.page), (QStringList{u"s1"_s, u"attente"_s})) << "seller, flag and returns not applied";
    EXPECT_EQ(avisHorsLigne(horsLigne, filtres),
              u"Hors connexion : seules les ventes de cet appareil sont listées. Non appliqué sans internet : le "
              "vendeur, « À vérifier » et les articles rapportés."_s);
    const FiltresVentes recherche = FiltresVentes{.dateDebut = QDate(2025, 1, 1)}.avecRecherche(u"kone"_s);
    const ListeHistorique trouvees = liste(recherche);
    EXPECT_EQ(ids(trouvees.page), (QStringList{u"attente"_s})) << "the search on the customer's name";
    EXPECT_EQ(avisHorsLigne(trouvees, recherche),
              u"Hors connexion : seules les ventes de cet appareil sont listées. La recherche porte sur le nom du client."_s);

    serveur.on(u"GET"_s, u"/api/v1/ventes/"_s, [this](const FakeServer::Request &) { return FakeServer::json(200, page); });
    container->read(Core::modeFormationProvider.notifier()).set(true);
    serveur.clearRequests();
    const FiltresVentes formation{.dateDebut = QDate(2025, 1, 1)};
    EXPECT_EQ(ids(liste(formation).page), (QStringList{u"credit"_s, u"s1"_s, u"attente"_s}));
    EXPECT_EQ(await(State::awaitValue(*container, totauxVentesProvider(formation))), std::nullopt);
    EXPECT_TRUE(serveur.requests().isEmpty()) << "nothing is sent in training mode";
    EXPECT_EQ(avisHorsLigne(ListeHistorique{}, filtres), std::nullopt);
}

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
    totaux = QJsonObject{{"nb_ventes", 3}, {"especes", "2500"}, {"mobile", 1000}};
    const auto suivi = container->listen(totauxVentesProvider(filtres), [](const auto &) {}); // as the screen does
    EXPECT_EQ(await(State::awaitValue(*container, totauxVentesProvider(filtres))),
              (Remote::TotauxVentes{.credit = 0, .especes = 2500, .mobile = 1000, .nb = 3}));
    const auto requetes = serveur.requests();
    ASSERT_EQ(requetes.size(), 2);
    EXPECT_EQ(requetes.at(0).path, u"/api/v1/ventes/"_s) << "the list first";
    EXPECT_EQ(requetes.at(1).query.queryItemValue(u"mode_paiement"_s), u"CREDIT"_s);
    EXPECT_EQ(requetes.at(1).query.queryItemValue(u"search"_s), u"Awa"_s);

    totaux = QJsonObject{{"nb_ventes", "3"}};
    container->invalidate(ventesHistoriqueProvider(filtres));
    ASSERT_TRUE(Testing::waitUntil([&] {
        const auto etat = container->read(totauxVentesProvider(filtres));
        return serveur.requests().size() == 4 && !etat.isLoading() && etat.hasValue() && !*etat.valueOrNull();
    })) << "reloaded after the list; a count as text is no totals";
    EXPECT_EQ(serveur.requests().at(2).path, u"/api/v1/ventes/"_s);
}

TEST(ResumeVentes, FromTheListAndTheServersTotals)
{
    const auto vente = [](const char *statut, double montant, double rembourse = 0, const char *mode = "ESPECES") {
        return VenteHistorique{.montantTotal = montant, .modePaiement = QString::fromLatin1(mode),
                               .statut = QString::fromLatin1(statut), .montantRembourse = rembourse};
    };
    const Remote::TotauxVentes serveur{.credit = 1000, .especes = 20000, .mobile = 3000, .nb = 9};
    struct Cas {
        const char *nom;
        QList<VenteHistorique> ventes;
        std::optional<Remote::TotauxVentes> totaux;
        ResumeVentes attendu;
    };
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
    const QDateTime maintenant = local(2026, 12, 31, 0, 30); // a Thursday
    struct Cas {
        QDateTime date;
        QString attendu;
    };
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

TEST(FiltresVentes, ActiveNarrowingAndHash)
{
    const FiltresVentes retours{.includeRetours = true};
    EXPECT_FALSE(retours.actif());
    EXPECT_TRUE(retours.avanceActif());
    EXPECT_FALSE(retours.restreintPageServeur());
    EXPECT_FALSE(FiltresVentes{}.avecRecherche(QString()).actif());
    EXPECT_EQ(FiltresVentes{}.basculerMode(u"ESPECES"_s).basculerMode(u"ESPECES"_s), FiltresVentes{});
    EXPECT_EQ(FiltresVentes{}.avecVendeur(u"u1"_s, u"Yao"_s).sansVendeur(), FiltresVentes{});
    const FiltresVentes a{.dateDebut = QDate(2025, 1, 1)};
    const FiltresVentes b{.dateFin = QDate(2025, 1, 1)};
    EXPECT_NE(qHash(a), qHash(b)) << "the same day as start or end";
    EXPECT_EQ(qHash(a), qHash(FiltresVentes{.dateDebut = QDate(2025, 1, 1)}));
}

} // namespace
