// A working day offline, then the network comes back: every record reaches the contract server
// once, in an order it accepts, without incident, and the same end state whatever fault the link
// or the server adds on the way.
#include "sync_fixture.h"

using namespace Kovalu;
using namespace Kovalu::Testing;
using Panne = ContractServer::Panne;
using Platform::TypeConnexion;

namespace {

// Plays one fixed day of sales offline, brings the network back with at most one planned fault,
// and compares the device with the server. Each case runs the same three stages in order:
// journeeHorsLigne() fills the local database, retourDuReseau() lets the engine synchronise and
// retries, and verifierEtatFinal() checks both sides. The fault is planned between the first two
// stages, so the morning's catalogue is never hit by it. The final checks do not depend on the
// case, which is what makes the end state the same for every fault.
struct CasJournee {
    const char *nom;
    const char *methode;
    const char *chemin;
    Panne panne;
    // Which matching request the fault hits, counted from 1: with 2, the first batch passes and
    // the second one fails.
    int rang = 1;
};

void PrintTo(const CasJournee &c, std::ostream *os)
{
    *os << c.nom;
}

class JourneeTest : public SyncFixture, public ::testing::WithParamInterface<std::optional<CasJournee>> {
protected:
    // More than one batch, so that the case aimed at the second push has a request to hit.
    static constexpr int kVentes = 30;

    JourneeTest()
    {
        // Shorter than the 900 ms of the late answers, so the client gives up before they arrive.
        delais.receive = 500ms;
        // Built again after the delay is changed, so that the overrides are made with the new
        // value.
        container = std::make_unique<State::ProviderContainer>(overrides());
        serveur.ajouterUnite({.id = "u1", .boutiqueId = "b1", .produitId = "tel", .numeroSerie = "IMEI-1", .statut = "DISPONIBLE"});
        produitServeur(QStringLiteral("b1"), QStringLiteral("tel"), 1);
    }

    void journeeHorsLigne()
    {
        // Must end before the network is cut, or the day would start without the server's
        // products.
        await(sync()->pullCatalogue()); // the catalogue of the morning
        reseau->emettre({TypeConnexion::aucune});
        clientLocal(QStringLiteral("t-koffi"), QStringLiteral("Koffi"), QStringLiteral("0707070707"));
        clientLocal(QStringLiteral("t-aya"), QStringLiteral("Aya"));
        const QDateTime matin(QDate(2025, 3, 9), QTime(8, 0));
        for (int i = 0; i < kVentes; ++i) {
            NouvelleVente v{.id = QStringLiteral("v%1").arg(i, 2, 10, QLatin1Char('0')), .date = matin.addSecs(600 * i)};
            // True for i = 3, 10, 17 and 24, so v03 is the first sale that names Koffi.
            if (i % 7 == 3)
                v.mode = QStringLiteral("CREDIT"), v.tier = QStringLiteral("t-koffi");
            // 10 % 7 is 3, so v10 is already a credit sale; this line only moves it from Koffi to
            // Aya.
            if (i == 10)
                v.tier = QStringLiteral("t-aya");
            // Replaces the default line instead of adding to it, so v20 takes the phone and no
            // rice.
            if (i == 20)
                v.lignes = {{QStringLiteral("tel"), 1, QStringLiteral("IMEI-1")}};
            if (i % 5 == 1)
                v.lignes.append({QStringLiteral("savon"), 3});
            vendre(v);
        }
        EXPECT_EQ(push(), 0) << "offline: nothing leaves";
        EXPECT_TRUE(lotsRecus().isEmpty());
        EXPECT_TRUE(serveur.requetes(QStringLiteral("POST"), QStringLiteral("/tiers/")).isEmpty());
    }

    // The network comes back: one full synchronisation 2 s later, then passes until nothing waits,
    // the user signing in again when the server ended the session.
    void retourDuReseau()
    {
        // The subscription is held until the method returns, so the provider that reacts to the
        // network stays in use during the whole recovery.
        auto suivi = container->listen(Sync::syncInitProvider, [](const auto &) {});
        ASSERT_TRUE(waitUntil([this] { return container->read(Sync::syncInitProvider).hasValue(); }));
        const auto pulls = [this] { return serveur.requetes(QStringLiteral("GET"), QStringLiteral("/sync/pull")).size(); };
        // Counted before the network returns, because the morning's pull is already in the list;
        // only a higher figure shows that the new synchronisation has started.
        const auto avant = pulls();
        reseau->emettre({TypeConnexion::wifi});
        horloge.advance(Sync::SyncService::kDelaiRetourReseau);
        ASSERT_TRUE(waitUntil([&] { return pulls() > avant; }, 10s));
        // Bounded, so that a record the server keeps refusing ends in a failed check later and not
        // in an endless loop.
        for (int passe = 0; passe < 4 && enAttente() > 0; ++passe) {
            // A 401 can end the session and remove the stored token; without a new sign-in, the
            // remaining passes would send nothing.
            if (!storage->values.contains(QString::fromLatin1(Core::SecureStorageService::kJwt)))
                connecter(QString::fromLatin1(kJeton));
            push();
        }
    }

    void verifierEtatFinal()
    {
        EXPECT_EQ(enAttente(), 0);
        EXPECT_TRUE(incidents().empty());
        const auto ventes = serveur.ventes();
        EXPECT_EQ(ventes.size(), kVentes);
        QSet<QString> uniques;
        for (const auto &v : ventes)
            uniques.insert(v.recue.value("id_local_smartphone").toString());
        // Needed beside the count above: 30 sales with one doubled and one missing would pass that
        // count, but give 29 identifiers here.
        EXPECT_EQ(uniques.size(), kVentes) << "each sale once";
        EXPECT_EQ(serveur.clients().size(), 2);
        for (int i = 0; i < kVentes; ++i) {
            const QString id = QStringLiteral("v%1").arg(i, 2, 10, QLatin1Char('0'));
            const auto locale = venteLocale(id);
            const auto distante = serveur.vente(id);
            ASSERT_TRUE(distante) << id.toStdString();
            EXPECT_TRUE(locale->synced);
            // The device must hold the number and identifier the server gave, even when the first
            // answer was lost and the sale was sent again.
            EXPECT_EQ(locale->serverVenteId, distante->venteId);
            EXPECT_EQ(locale->numero, distante->numero);
        }
        // Every sale but v20 takes one rice, so 29 leave a stock of 10 and the figure is -19: an
        // oversold product does not block the sales. A sale applied twice would lower it further.
        EXPECT_EQ(serveur.produit(QStringLiteral("riz"))->stockActuel, 10 - kVentes + 1);
        // Koffi reached the server before the first sale that names him.
        const auto requetes = serveur.requetes();
        // Positions in the server's list of requests, with -1 for not found. Only the first match
        // counts, since a fault can make the same client or sale leave several times.
        qsizetype client = -1, vente = -1;
        for (qsizetype i = 0; i < requetes.size(); ++i) {
            const QJsonObject corps = requetes[i].json().toObject();
            if (client < 0 && requetes[i].path.endsWith(u"/tiers/") && corps.value("id").toString() == u"t-koffi")
                client = i;
            for (const auto &v : corps.value(QStringLiteral("ventes")).toArray()) {
                if (vente < 0 && v.toObject().value("tier_id").toString() == u"t-koffi")
                    vente = i;
            }
        }
        // Without this check, a client that was never sent would keep -1 and pass the comparison
        // below. A sale never found fails there by itself, as no position is below -1.
        EXPECT_GE(client, 0);
        EXPECT_LT(client, vente);
    }
};

TEST_P(JourneeTest, ToutArriveUneFoisDansUnOrdreAccepte)
{
    journeeHorsLigne();
    if (const auto &cas = GetParam()) {
        // Panne::refus(0) is no HTTP status but the mark of this case: the server refuses v03
        // inside the batch, and the method and path of the case are not used.
        if (cas->panne.genre == Panne::Genre::Statut && cas->panne.statut == 0)
            serveur.refuserVente(QStringLiteral("v03"), QStringLiteral("Vente refusée"));
        else
            serveur.programmer(QString::fromLatin1(cas->methode), QString::fromLatin1(cas->chemin), cas->panne, cas->rang);
    }
    retourDuReseau();
    // Lifts the refusal of v03, which matters in that one case; the push below then sends what
    // still waits.
    serveur.accepterVente(QStringLiteral("v03"));
    if (enAttente() > 0)
        push();
    verifierEtatFinal();
}

// The empty first entry is the day without a fault, the reference for the others. A lost answer
// and a late one both leave the client unaware of what the server did, so the resend must not
// create a second record.
const std::vector<std::optional<CasJournee>> kCas{
    std::nullopt,
    CasJournee{"réponse perdue du premier lot", "POST", "/sync/push", Panne::reponsePerdue()},
    CasJournee{"réponse perdue du deuxième lot", "POST", "/sync/push", Panne::reponsePerdue(), 2},
    CasJournee{"réponse après le délai du client", "POST", "/sync/push", Panne::enRetard(900ms)},
    CasJournee{"erreur 500", "POST", "/sync/push", Panne::refus(500)},
    CasJournee{"erreur 500 avec détail", "POST", "/sync/push", Panne::refus(500, QStringLiteral("KeyError: 'lignes'"))},
    CasJournee{"maintenance 503", "POST", "/sync/push", Panne::refus(503, QStringLiteral("Maintenance"))},
    CasJournee{"session expirée 401", "POST", "/sync/push", Panne::refus(401)},
    CasJournee{"compte désactivé", "POST", "/sync/push", Panne::refus(401, QStringLiteral("Compte désactivé"))},
    CasJournee{"conflit 409", "POST", "/sync/push", Panne::refus(409, QStringLiteral("Conflit de numérotation"))},
    CasJournee{"refus 422", "POST", "/sync/push", Panne::refus(422, QStringLiteral("Données invalides"))},
    CasJournee{"une vente refusée dans un lot", "POST", "/sync/push", Panne::refus(0)},
    CasJournee{"client créé, réponse perdue", "POST", "/tiers/", Panne::reponsePerdue()},
    CasJournee{"client en retard", "POST", "/tiers/", Panne::enRetard(900ms)},
    CasJournee{"client refusé 500", "POST", "/tiers/", Panne::refus(500)},
    CasJournee{"catalogue tronqué", "GET", "/sync/pull", Panne::reponseTronquee()},
};

INSTANTIATE_TEST_SUITE_P(Pannes, JourneeTest, ::testing::ValuesIn(kCas),
                         [](const ::testing::TestParamInfo<std::optional<CasJournee>> &info) {
                             // GoogleTest accepts only letters, digits and underscores in these
                             // names, which rules out the spaces and accents of nom. The index is
                             // used instead, so moving an entry of kCas renames its test: cas0 is
                             // the day without a fault.
                             return "cas" + std::to_string(info.index);
                         });

} // namespace
