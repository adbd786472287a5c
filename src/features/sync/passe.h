#pragma once

// One synchronisation pass, bound to what it started with: the signed-in session, the database of
// the mode it started in, and the server clients of that moment. A sign-out, a change of user or a
// switch of training mode during the pass stops it before its next request (an `Interruption`);
// the answer to a request already sent is still written, into the pass's own database. Nothing is
// read from the container after the start, so the pass never writes one account's answers with
// another's token nor into the other mode's file.
//   auto passe = Passe::ouvrir(container, finDuService);        // none: nobody signed in, training
//   auto reponse = co_await passe->appel([&] { return passe->sync().push(requete); });
#include "core/errors/app_exception.h"
#include "data/local/app_database.h"
#include "data/models/session_user.h"
#include "core/horloge.h"
#include "core/uuid.h"
#include "data/remote/boutiques_api.h"
#include "data/remote/devis_api.h"
#include "data/remote/mouvements_stock_api.h"
#include "data/remote/produit_unites_api.h"
#include "data/remote/produits_api.h"
#include "data/remote/sessions_api.h"
#include "data/remote/sync_api.h"
#include "data/remote/tiers_api.h"
#include "features/sync/recu_config_repository.h"
#include "features/sync/sync.h"
#include "framework/async/stop_token.h"
#include "framework/state/state.h"

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>

#include <exception>
#include <memory>
#include <optional>
#include <type_traits>

namespace Kovalu::Sync {

// Ends a whole pass: every remaining step and shop wait for the next one. Deliberately not an
// AppException, so that a step handling refusals record by record lets it through.
class Interruption : public std::exception {
public:
    explicit Interruption(QString raison);
    QString texte() const { return QStringLiteral("Synchronisation interrompue : ") + _raison; }
    const char *what() const noexcept override { return _what.constData(); }

private:
    QString _raison;
    QByteArray _what;
};

// A refusal of what was sent (a 4xx), as opposed to a server or a link that fails: only a refusal
// is worth an incident or a resend record by record. A 408 or a 429 asks to come back later; a
// 5xx postpones the step.
bool estRefus(const Core::AppException &erreur);
// Lets through what is no refusal of the record: the step is postponed, or the pass ends.
void relancerSiPasRefus(const Core::AppException &erreur);
// A server that failed on the request (a 5xx).
bool estPanneServeur(const Core::AppException &erreur);

// The records the server failed on (a 5xx), from one pass to the next, kept by the engine in
// memory. A plain outage fails a request once and the step is postponed. A record whose request
// fails again in the next pass points at that record: its request is split so the others go
// through, and a record that still fails alone on two passes becomes an incident.
class PannesServeur {
public:
    static constexpr int kPassesSeulAvantIncident = 2;

    void nouvellePasse();
    // Whether one of these records failed in this pass or the one before.
    bool recidive(const QStringList &cles) const;
    // Notes a failure of these records sent together.
    void noterLot(const QStringList &cles);
    // Notes a failure of this record sent alone; answers on how many passes in a row it did.
    int noterSeul(const QString &cle);
    // The records that went through.
    void oublier(const QStringList &cles);

private:
    struct Panne {
        qint64 passe = 0;      // the last pass it failed in
        qint64 passeSeul = -1; // the last pass it failed alone in
        int seul = 0;          // passes in a row it failed alone
    };
    Panne &noter(const QString &cle);

    QHash<QString, Panne> _pannes;
    qint64 _passe = 0;
};

// One memory for the container's engine: it outlives every pass.
extern const State::Provider<std::shared_ptr<PannesServeur>> pannesServeurProvider;

class Passe {
public:
    // None when nobody is signed in or training mode is on. `finDuService` stops the pass too.
    static std::optional<Passe> ouvrir(State::ProviderContainer &container, Async::StopToken finDuService);

    Local::AppDatabase &base() const { return *_etat->base; }
    const Models::SessionUser &utilisateur() const { return _etat->utilisateur; }
    Remote::SyncApi &sync() const { return *_etat->sync; }
    Remote::BoutiquesApi &boutiques() const { return *_etat->boutiques; }
    Remote::ProduitUnitesApi &unites() const { return *_etat->unites; }
    Remote::MouvementsStockApi &mouvements() const { return *_etat->mouvements; }
    Remote::ProduitsApi &produits() const { return *_etat->produits; }
    Remote::SessionsApi &sessions() const { return *_etat->sessions; }
    Remote::TiersApi &comptes() const { return *_etat->comptes; }
    Remote::DevisApi &devis() const { return *_etat->devis; }
    Core::UuidSource &uuids() const { return *_etat->uuids; }
    QDateTime maintenant() const { return _etat->horloge->now(); }
    RecuConfigRepository &recu() const { return *_etat->recu; }
    PannesServeur &pannes() const { return *_etat->pannes; }
    // Fires when the session or the mode changes.
    Async::StopToken arret() const { return _etat->arret.token(); }

    // Throws an Interruption once the pass must stop.
    void verifier() const;

    // Makes one server request: checks the pass first, and turns the four interrupting kinds into
    // an Interruption; any other failure comes out unchanged for the step to handle.
    template <typename Fn, typename T = typename std::invoke_result_t<Fn &>::value_type>
    QCoro::Task<T> appel(Fn envoi) const
    {
        verifier();
        try {
            auto tache = envoi();
            if constexpr (std::is_void_v<T>)
                co_await std::move(tache);
            else
                co_return co_await std::move(tache);
        } catch (const Core::AppException &erreur) {
            if (interrompt(erreur))
                throw Interruption(erreur.message());
            throw;
        }
    }

private:
    struct Etat {
        std::shared_ptr<Local::AppDatabase> base;
        Models::SessionUser utilisateur;
        std::shared_ptr<Remote::SyncApi> sync;
        std::shared_ptr<Remote::BoutiquesApi> boutiques;
        std::shared_ptr<Remote::ProduitUnitesApi> unites;
        std::shared_ptr<Remote::MouvementsStockApi> mouvements;
        std::shared_ptr<Remote::ProduitsApi> produits;
        std::shared_ptr<Remote::SessionsApi> sessions;
        std::shared_ptr<Remote::TiersApi> comptes;
        std::shared_ptr<Remote::DevisApi> devis;
        std::shared_ptr<Core::UuidSource> uuids;
        std::shared_ptr<Async::Clock> horloge;
        std::shared_ptr<RecuConfigRepository> recu;
        std::shared_ptr<PannesServeur> pannes;
        Async::StopSource arret;
        Async::StopToken finDuService;
        QString raison;
        Async::Subscription suiviSession;
        Async::Subscription suiviMode;
    };
    explicit Passe(std::shared_ptr<Etat> etat) : _etat(std::move(etat)) {}

    std::shared_ptr<Etat> _etat;
};

// Records the incident of one record in the pass's database. An informative one is a fresh notice:
// it replaces what was recorded for the record before.
QCoro::Task<void> signaler(const Passe &passe, QString boutiqueId, QString elementId, QString libelle, QString message,
                           QString type, bool informatif = false);

} // namespace Kovalu::Sync
