#include "features/sync/sync.h"

#include "core/connexions.h"
#include "core/errors/server_error.h"
#include "core/formation/mode_formation.h"
#include "features/auth/auth.h"
#include "features/sync/passe.h"
#include "features/sync/pull_catalogue.h"
#include "features/sync/push_caisse.h"
#include "features/sync/push_catalogue.h"
#include "features/sync/push_mouvements.h"
#include "features/sync/push_tiers.h"
#include "features/sync/push_ventes.h"
#include "framework/state/await_value.h"
#include "framework/async/task.h"
#include "features/sync/etat_synchro_provider.h"

#include <QDebug>

#include <algorithm>
#include <functional>

namespace Kovalu::Sync {

namespace {

using Etape = std::function<QCoro::Task<int>()>;

void journal(const QString &texte)
{
    qDebug().noquote() << texte;
}

QCoro::Task<int> zero()
{
    co_return 0;
}

QCoro::Task<void> rien()
{
    co_return;
}

// One step of a shop's push. An Interruption ends the pass; any other failure postpones this step
// only, and the next one runs.
QCoro::Task<int> etape(const Passe &passe, QString nom, Etape faire)
{
    passe.verifier();
    QString raison;
    try {
        auto tache = faire();
        co_return co_await std::move(tache);
    } catch (const Interruption &) {
        throw;
    } catch (const Core::AppException &erreur) {
        if (interrompt(erreur))
            throw Interruption(erreur.message());
        raison = erreur.message();
    } catch (const Async::Cancelled &) {
        passe.verifier(); // stopped by the pass's own token: that is an interruption
        throw;
    } catch (...) {
        raison = Async::describe(std::current_exception());
    }
    journal(QStringLiteral("Sync [") + nom + QStringLiteral("] reportée : ") + raison);
    co_return 0;
}

// The shops to push, the current one first, then the other waiting shops the user may push, in
// the database's order. An owner's other shops are those the server lists; anyone else may push
// the shop of their own record. Waiting data of other shops stays on the device.
QCoro::Task<QStringList> boutiquesAPousser(const Passe &passe, std::optional<QString> courante)
{
    auto lecture = passe.base().boutiquesAvecDonneesEnAttente();
    const QStringList enAttente = co_await std::move(lecture);
    if (enAttente.isEmpty())
        co_return QStringList();
    QSet<QString> permises;
    if (courante)
        permises.insert(*courante);
    const auto &utilisateur = passe.utilisateur();
    if (utilisateur.isOwner()) {
        if (std::any_of(enAttente.begin(), enAttente.end(), [&](const QString &b) { return !permises.contains(b); })) {
            try {
                auto liste = passe.appel([&passe] { return Core::guardDio(passe.boutiques().listBoutiques()); });
                for (const auto &boutique : co_await std::move(liste))
                    permises.insert(boutique.id);
            } catch (const Core::AppException &) {
            }
        }
    } else if (utilisateur.boutiqueId) {
        permises.insert(*utilisateur.boutiqueId);
    }
    QStringList boutiques;
    if (courante && enAttente.contains(*courante))
        boutiques << *courante;
    for (const QString &boutique : enAttente) {
        if (boutique != courante && permises.contains(boutique))
            boutiques << boutique;
    }
    co_return boutiques;
}

// A shop's push, in the order that lets every record find on the server what it names.
QCoro::Task<int> pousserBoutique(Passe passe, QString b)
{
    int n = 0;
    auto produits = etape(passe, QStringLiteral("produits"), [&] { return pushProduits(passe, b); });
    n += co_await std::move(produits);
    auto unites = etape(passe, QStringLiteral("unites"), [&] { return pushUnites(passe, b); });
    n += co_await std::move(unites);
    auto suppressions = etape(passe, QStringLiteral("suppressions_unites"), [&] { return pushSuppressionsUnites(passe, b); });
    n += co_await std::move(suppressions);
    auto clients = etape(passe, QStringLiteral("clients"), [&] { return pushTiers(passe, b); });
    n += co_await std::move(clients);

    // Read once, after the customers: the entries and the other movements both go by it.
    passe.verifier();
    auto lecture = passe.base().premieresVentesEnAttenteParProduit(b);
    const QHash<QString, QDateTime> premieresVentes = co_await std::move(lecture);
    auto entrees = etape(passe, QStringLiteral("entrees"), [&] { return pushMouvements(passe, b, true, premieresVentes); });
    n += co_await std::move(entrees);

    QSet<QString> absentes; // the waiting cash sessions, filled by "sessions"
    int prisDesSessions = 0; // counted as they go: a failure that postpones the step keeps what left
    auto sessions = etape(passe, QStringLiteral("sessions"), [&] { return pushSessions(passe, b, absentes, prisDesSessions); });
    co_await std::move(sessions);
    n += prisDesSessions;
    auto ventes = etape(passe, QStringLiteral("ventes"), [&] { return pushVentes(passe, b, absentes); });
    n += co_await std::move(ventes);
    auto paiements = etape(passe, QStringLiteral("paiements"), [&] { return pushPaiementsTiers(passe, b, absentes); });
    n += co_await std::move(paiements);
    auto devis = etape(passe, QStringLiteral("devis"), [&] { return pushConversionsDevis(passe, b); });
    n += co_await std::move(devis);
    auto mouvements = etape(passe, QStringLiteral("mouvements"), [&] { return pushMouvements(passe, b, false, premieresVentes); });
    n += co_await std::move(mouvements);
    auto depenses = etape(passe, QStringLiteral("depenses"), [&] { return pushDepenses(passe, b, absentes); });
    n += co_await std::move(depenses);
    auto recu = etape(passe, QStringLiteral("recu"), [&] { return passe.appel([&] { return passe.recu().push(b); }); });
    n += co_await std::move(recu);
    co_return n;
}

} // namespace

SyncService::SyncService(State::ProviderContainer &container)
    : _container(container)
    , _push([this, fin = _fin.token()]() -> QCoro::Task<int> {
        if (fin.stopRequested())
            return zero();
        _prisAvantPasse = _pris;
        return exclusif([this, fin] { return fin.stopRequested() ? zero() : passeComptee(); });
    })
    , _complete([this, fin = _fin.token()] { return fin.stopRequested() ? rien() : passeComplete(); })
{
}

void LanceurPasses::lancer(std::function<QCoro::Task<void>()> passe)
{
    Async::launch(passe(), [](std::exception_ptr erreur) {
        qDebug().noquote() << "Sync reportée :" << Async::describe(erreur);
    });
}

void SyncService::demanderPasse()
{
    // The launcher may hold the pass past the engine's end: the token, not `this`, says so.
    _container.read(lanceurPassesProvider)->lancer([this, fin = _fin.token()] {
        return fin.stopRequested() ? rien() : syncComplete();
    });
}

QCoro::Task<int> SyncService::pushPending()
{
    if (_container.read(Core::modeFormationProvider))
        co_return 0;
    // A call during a pass joins the one after it: it waited for the running one too, so it reads
    // what both took, not the extra pass alone.
    const Async::StopToken fin = _fin.token();
    const qint64 avant = _push.running() ? _prisAvantPasse : _pris;
    auto push = _push.run();
    const int derniere = co_await std::move(push);
    if (fin.stopRequested())
        co_return derniere;
    co_return int(_pris - avant);
}

QCoro::Task<void> SyncService::syncComplete()
{
    return _complete.run();
}

// The member coroutines copy the engine's token before their first wait and test it after each
// one: the engine may have gone with its container meanwhile, and `this` with it.
QCoro::Task<void> SyncService::passeComplete()
{
    const Async::StopToken fin = _fin.token();
    auto push = pushPending();
    co_await std::move(push);
    if (fin.stopRequested())
        co_return;
    auto pull = pullCatalogue();
    co_await std::move(pull);
}

QCoro::Task<int> SyncService::passeComptee()
{
    const Async::StopToken fin = _fin.token();
    auto passe = pushUneFois();
    const int pris = co_await std::move(passe);
    if (!fin.stopRequested())
        _pris += pris;
    co_return pris;
}

// One pass over the shops. A shop interrupted midway keeps what the server took (marked) but is
// not counted; the shops after it wait for the next pass.
QCoro::Task<int> SyncService::pushUneFois()
{
    if (!enLigne())
        co_return 0;
    auto ouverte = Passe::ouvrir(_container, _fin.token());
    if (!ouverte)
        co_return 0;
    const Passe passe = *ouverte;
    passe.pannes().nouvellePasse();
    auto resolution = boutiqueCourante();
    const std::optional<QString> courante = co_await std::move(resolution);
    QStringList boutiques;
    try {
        auto liste = boutiquesAPousser(passe, courante);
        boutiques = co_await std::move(liste);
    } catch (const Interruption &interruption) {
        journal(interruption.texte());
        co_return 0;
    }
    int total = 0;
    for (const QString &boutique : boutiques) {
        try {
            auto envoi = pousserBoutique(passe, boutique);
            total += co_await std::move(envoi);
        } catch (const Interruption &interruption) {
            journal(interruption.texte());
            co_return total;
        }
    }
    co_return total;
}

QCoro::Task<void> SyncService::pullCatalogue()
{
    if (!enLigne())
        co_return;
    auto ouverte = Passe::ouvrir(_container, _fin.token());
    if (!ouverte)
        co_return;
    const Passe passe = *ouverte;
    const Async::StopToken fin = _fin.token();
    auto resolution = boutiqueCourante();
    const std::optional<QString> boutique = co_await std::move(resolution);
    if (!boutique || fin.stopRequested())
        co_return;
    auto catalogue = exclusif([passe, boutique = *boutique] { return tirerCatalogue(passe, boutique); });
    co_await std::move(catalogue);
    if (fin.stopRequested())
        co_return;
    auto mouvements = pullMouvements();
    co_await std::move(mouvements);
}

QCoro::Task<void> SyncService::pullMouvements()
{
    auto ouverte = Passe::ouvrir(_container, _fin.token());
    if (!ouverte)
        co_return;
    const Passe passe = *ouverte;
    auto resolution = boutiqueCourante();
    const std::optional<QString> boutique = co_await std::move(resolution);
    if (!boutique)
        co_return;
    auto mouvements = tirerMouvements(passe, *boutique);
    co_await std::move(mouvements);
}

QCoro::Task<BilanSync> SyncService::synchroniserMaintenant()
{
    const Async::StopToken fin = _fin.token();
    BilanSync bilan{.horsLigne = !enLigne()};
    if (!bilan.horsLigne) {
        auto push = pushPending();
        bilan.envoyes = co_await std::move(push);
        fin.throwIfStopped();
        auto pull = pullCatalogue();
        co_await std::move(pull);
    }
    fin.throwIfStopped();
    auto accessibles = boutiquesAccessiblesMaintenant();
    const QStringList boutiques = co_await std::move(accessibles);
    fin.throwIfStopped();
    auto base = _container.read(Local::appDatabaseProvider);
    auto compte = base->nombreElementsEnAttente(boutiques);
    bilan.enAttente = co_await std::move(compte);
    auto incidents = base->getIncidents(boutiques);
    bilan.incidents = co_await std::move(incidents);
    co_return bilan;
}

QCoro::Task<qint64> SyncService::elementsEnAttente()
{
    const Async::StopToken fin = _fin.token();
    auto accessibles = boutiquesAccessiblesMaintenant();
    const QStringList boutiques = co_await std::move(accessibles);
    fin.throwIfStopped();
    auto compte = _container.read(Local::appDatabaseProvider)->nombreElementsEnAttente(boutiques);
    co_return co_await std::move(compte);
}

QCoro::Task<QStringList> SyncService::boutiquesAccessiblesMaintenant() const
{
    // The provider's value: known since the screens follow it, and asked for only when it changes.
    auto attente = State::awaitValue(_container, boutiquesAccessiblesProvider);
    const QSet<QString> boutiques = co_await std::move(attente);
    QStringList liste = boutiques.values();
    liste.sort();
    co_return liste;
}

bool SyncService::enLigne() const
{
    return !_container.read(Core::connectivityProvider)->connexions().contains(Platform::TypeConnexion::aucune);
}

QCoro::Task<std::optional<QString>> SyncService::boutiqueCourante() const
{
    try {
        auto attente = Auth::attendreBoutiqueCourante(_container);
        co_return co_await std::move(attente);
    } catch (const std::exception &) {
        co_return std::nullopt;
    }
}

} // namespace Kovalu::Sync

namespace Kovalu::Sync {

const State::Provider<std::shared_ptr<LanceurPasses>> lanceurPassesProvider{
    [](State::Ref &) { return std::make_shared<LanceurPasses>(); }, {.name = QStringLiteral("lanceurPasses")}};

const State::Provider<std::shared_ptr<SyncService>> syncServiceProvider{
    [](State::Ref &ref) {
        auto service = std::make_shared<SyncService>(ref.container());
        ref.onDispose([faible = std::weak_ptr<SyncService>(service)] {
            if (auto service = faible.lock())
                service->arreter();
        });
        return service;
    },
    {.name = QStringLiteral("syncService")}};

const State::AsyncNotifierProvider<ReceiptConfigNotifier> receiptConfigProvider{
    {.name = QStringLiteral("receiptConfig")}};

} // namespace Kovalu::Sync
