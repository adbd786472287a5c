// The server's paged lists as the merges receive them: a record created on the server while the
// device pages through its customers shifts the later pages by one, and a server that ignores the
// offset sends the same page again. Neither may cut the list short, and a list that did stop early
// must not delete what it did not see.
#include "remote_fixture.h"

#include "data/local/base_locale.h"
#include "data/local/tiers_operations.h"
#include "data/remote/tiers_api.h"

#include <mutex>

using namespace Kovalu;
using namespace Kovalu::Remote;
using Kovalu::Testing::await;

namespace {

const QString kBoutique = QStringLiteral("b1");

QJsonObject client(int i)
{
    return {{"id", QStringLiteral("t%1").arg(i)}, {"boutique_id", kBoutique}, {"nom", QStringLiteral("Client %1").arg(i)},
            {"type_tiers", "CLIENT"}, {"solde_du", 0}};
}

// The server's list, newest first, served by "offset" and "limit"; `avantLaPage` runs before the
// page of that number (0 first) is cut, on the server's thread.
struct ListeServeur {
    std::mutex verrou;
    QJsonArray clients;
    int pagesServies = 0;
    std::function<void(ListeServeur &, int page)> avantLaPage = [](ListeServeur &, int) {};
};

class ListesPagineesTest : public Testing::RemoteTest {
protected:
    ListesPagineesTest() : base(dossier.filePath(QStringLiteral("kovalu.db"))) {}

    void servir(std::shared_ptr<ListeServeur> liste)
    {
        server.on("GET", api("/tiers/"), [liste](const Testing::FakeServer::Request &r) {
            std::lock_guard garde(liste->verrou);
            liste->avantLaPage(*liste, liste->pagesServies++);
            const int offset = r.query.queryItemValue("offset").toInt();
            const int limite = r.query.queryItemValue("limit").toInt();
            QJsonArray page;
            for (int i = offset; i < std::min<int>(liste->clients.size(), offset + limite); ++i)
                page.append(liste->clients.at(i));
            return Testing::FakeServer::json(200, page);
        });
    }

    // Customers already on the device, synchronised.
    void connus(int nombre)
    {
        for (int i = 0; i < nombre; ++i) {
            auto c = Local::LocalTiersCompanion::insert(QStringLiteral("t%1").arg(i), kBoutique,
                                                        QStringLiteral("Client %1").arg(i), QStringLiteral("CLIENT"));
            c.synced = true;
            Local::OperationsTiers::upsertTier(base.r(), c);
        }
    }

    // The merge as the customers feature feeds it: one partial row per server record.
    void fusionner(const ListePaginee<Models::TierModel> &liste)
    {
        std::vector<Local::LocalTiersCompanion> lignes;
        for (const Models::TierModel &t : liste.elements) {
            auto c = Local::LocalTiersCompanion::insert(t.id, t.boutiqueId, t.nom, t.typeTiers);
            c.telephone = t.telephone;
            c.soldeDu = t.soldeDu;
            c.fideliteAchats = qint64(t.fideliteAchats);
            c.fidelitePoints = qint64(t.fidelitePoints);
            c.synced = true;
            lignes.push_back(c);
        }
        Local::OperationsTiers::appliquerTiersServeur(base.r(), kBoutique, lignes, QStringLiteral("CLIENT"),
                                                      liste.complete);
    }

    QSet<QString> idsLocaux()
    {
        QSet<QString> ids;
        for (const Local::LocalTier &t : Local::OperationsTiers::getTiersByBoutique(base.r(), kBoutique))
            ids.insert(t.id);
        return ids;
    }

    static QSet<QString> ids(const QList<Models::TierModel> &liste)
    {
        QSet<QString> resultat;
        for (const Models::TierModel &t : liste)
            resultat.insert(t.id);
        return resultat;
    }

    Testing::TempDir dossier;
    Testing::BaseLocale base;
    TiersApi tiers{http};
};

struct Element {
    QString id;
};

TEST(ToutesLesPages, AvanceDUnePageGardeChaqueElementUneFoisEtDitSiLaListeEstComplete)
{
    constexpr int kTaille = 3;
    constexpr int kMaxPages = 4;
    struct Cas {
        const char *nom;
        int total;
        bool ignoreLeDecalage = false;
        bool creationApresLaPremierePage = false;
        int requetes;
        int recus;
        bool complete;
    };
    const Cas cas[] = {
        {"vide", 0, false, false, 1, 0, true},
        {"pages pleines puis vide", 6, false, false, 3, 6, true},
        {"page courte", 7, false, false, 3, 7, true},
        {"création en tête entre deux pages", 8, false, true, 4, 8, true},
        {"décalage ignoré", 9, true, false, 2, 3, false},
        {"plafond de pages", 30, false, false, 4, 12, false},
    };
    for (const Cas &c : cas) {
        SCOPED_TRACE(c.nom);
        QStringList serveur;
        for (int i = 0; i < c.total; ++i)
            serveur << QStringLiteral("e%1").arg(i);
        QList<int> decalages;
        auto page = [&](int decalage) -> QCoro::Task<QList<Element>> {
            if (c.creationApresLaPremierePage && decalages.size() == 1)
                serveur.prepend(QStringLiteral("nouveau"));
            decalages << decalage;
            QList<Element> lot;
            const int debut = c.ignoreLeDecalage ? 0 : decalage;
            for (int i = debut; i < std::min<int>(serveur.size(), debut + kTaille); ++i)
                lot.append({serveur.at(i)});
            co_return lot;
        };
        const auto liste = await(toutesLesPages<Element>(page, kTaille, kMaxPages));
        EXPECT_EQ(decalages.size(), c.requetes);
        for (int i = 0; i < decalages.size(); ++i)
            EXPECT_EQ(decalages[i], i * kTaille);
        EXPECT_EQ(liste.elements.size(), c.recus);
        QSet<QString> uniques;
        for (const Element &e : liste.elements)
            uniques.insert(e.id);
        EXPECT_EQ(uniques.size(), liste.elements.size());
        EXPECT_EQ(liste.complete, c.complete);
    }
}

TEST_F(ListesPagineesTest, UnClientCreePendantLaLectureNeCoupePasLaListe)
{
    auto liste = std::make_shared<ListeServeur>();
    for (int i = 599; i >= 0; --i)
        liste->clients.append(client(i));
    // Created between the first and the second page: it comes first, so the last customer of page
    // one is served again at the top of page two.
    liste->avantLaPage = [](ListeServeur &l, int page) {
        if (page == 1)
            l.clients.prepend(client(600));
    };
    servir(liste);
    connus(600);

    const auto recus = await(tiers.listTousTiers(kBoutique, QStringLiteral("CLIENT")));
    EXPECT_EQ(recus.elements.size(), 600) << "each customer once";
    EXPECT_EQ(ids(recus.elements).size(), 600);
    EXPECT_EQ(server.requests().size(), 4);
    // Page two repeated one record but brought new ones, and page four came back short.
    EXPECT_TRUE(recus.complete);

    fusionner(recus);
    EXPECT_EQ(idsLocaux().size(), 600) << "no customer deleted";
}

TEST_F(ListesPagineesTest, UnServeurQuiIgnoreLeDecalageNeFaitRienSupprimer)
{
    auto liste = std::make_shared<ListeServeur>();
    for (int i = 0; i < 300; ++i)
        liste->clients.append(client(i));
    servir(liste);
    // Whatever the offset, the first page.
    server.on("GET", api("/tiers/"), [liste](const Testing::FakeServer::Request &) {
        QJsonArray page;
        for (int i = 0; i < 200; ++i)
            page.append(liste->clients.at(i));
        return Testing::FakeServer::json(200, page);
    });
    connus(300);

    const auto recus = await(tiers.listTousTiers(kBoutique, QStringLiteral("CLIENT")));
    EXPECT_EQ(server.requests().size(), 2);
    EXPECT_EQ(recus.elements.size(), 200);
    EXPECT_FALSE(recus.complete);

    fusionner(recus);
    EXPECT_EQ(idsLocaux().size(), 300) << "a list cut short deletes nothing";
}

} // namespace
