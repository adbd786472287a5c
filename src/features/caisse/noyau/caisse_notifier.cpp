/*
 * Records the sale in progress. enregistrerVente is the gate: it refuses overlapping runs and
 * empty carts, raises the busy flags and hands over to enregistrer. That method reads the pieces
 * of the sale from the container, computes the money, checks serial numbers and writes through one
 * database call. The providers of the sale are emptied only after that write, so an exception or a
 * false result before it leaves them as they were. The quote's conversion and the upload then run
 * as unawaited tasks, which is why they own or guard what they use.
 */
#include "features/caisse/noyau/caisse_notifier.h"

#include "core/errors/server_error.h"
#include "core/horloge.h"
#include "core/uuid.h"
#include "data/local/app_database_provider.h"
#include "data/local/tiers_operations.h"
#include "data/models/modes_paiement.h"
#include "data/remote/devis_api.h"
#include "features/auth/auth.h"
#include "features/caisse/noyau/etat_vente.h"
#include "features/caisse/noyau/panier_notifier.h"
#include "features/caisse/noyau/avoir_echange.h"
#include "features/caisse/noyau/imei_manquant_exception.h"
#include "features/caisse/noyau/lignes_vente.h"
#include "features/caisse/noyau/tarif.h"
#include "features/caisse/noyau/vente_en_cours.h"
#include "features/sessions/sessions.h"
#include "features/sync/sync.h"
#include "framework/async/task.h"
#include "framework/state/await_value.h"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace Kovalu::Caisse {

namespace {

// Ceiling of 1073741824 for the loyalty counters written once a reward is used.
constexpr qint64 kCompteurMax = qint64(1) << 30;

// The busy flags go down however the recording ends.
class Occupation {
public:
    // Both references must outlive the guard, which enregistrerVente keeps in its coroutine frame
    // across the co_await. The bool is what refuses a second recording; the provider shows the
    // same state to whoever watches it.
    Occupation(bool &drapeau, State::ProviderContainer &container) : _drapeau(drapeau), _container(container)
    {
        _drapeau = true;
        _container.read(caisseLoadingProvider.notifier()).set(true);
    }
    ~Occupation()
    {
        _drapeau = false;
        _container.read(caisseLoadingProvider.notifier()).set(false);
    }
    // A copy would lower the flags when it died, while the recording was still running.
    Occupation(const Occupation &) = delete;
    Occupation &operator=(const Occupation &) = delete;

private:
    bool &_drapeau;
    State::ProviderContainer &_container;
};

// The name of the first serial product sold on a line without its number, if any.
std::optional<QString> produitSansSerie(Local::Requetes &r, const std::vector<LigneAEnregistrer> &lignes)
{
    // Lines without a product, or already carrying a number, need no query. The search stops at
    // the first match, so the seller hears of one product at a time.
    for (const LigneAEnregistrer &ligne : lignes) {
        if (!ligne.produitId || ligne.numeroSerie)
            continue;
        std::optional<QString> nom = r.nomProduitGereParSerie(*ligne.produitId);
        if (nom)
            return nom;
    }
    return std::nullopt;
}

// Only repackages the payment fields and clamps nothing; montantsVente receives them as they were
// typed.
Reglement reglementDe(const QString &modePaiement, const OptionsVente &options)
{
    return {.mode = modePaiement,
            .especes = options.especes,
            .telephone = options.telephone,
            .acompte = options.acompte,
            .modeAcompte = options.modeAcompte,
            .especesAcompte = options.especesAcompte};
}

// Runs unawaited after the sale is stored, so its parameters are taken by value and the shared
// pointers keep the API and the database alive until it ends.
QCoro::Task<void> convertirDevis(std::shared_ptr<Remote::DevisApi> api, std::shared_ptr<Local::AppDatabase> base,
                                 QString devisId, QString venteId)
{
    try {
        auto appel = Core::guardDio(api->convertir(devisId, venteId));
        co_await std::move(appel);
    } catch (const Async::Cancelled &) {
        throw;
    } catch (...) {
        // The sale keeps its quote: the synchronisation sends the conversion later.
        co_return;
    }
    // Reached only when the server call returned normally; a failed call leaves the sale unmarked.
    co_await base->marquerDevisConverti(venteId);
}

// The push may outlast the notifier, so the raw container pointer is used only after the stop
// token has been checked.
QCoro::Task<void> pousserPuisRafraichir(std::shared_ptr<Sync::SyncService> sync, State::ProviderContainer *container,
                                        Async::StopToken fin)
{
    try {
        auto push = sync->pushPending();
        co_await std::move(push);
    } catch (const Async::Cancelled &) {
        throw;
    } catch (...) {
        // The sale waits for the next pass.
    }
    // A failed push gets here too, so the till's figures are refreshed whether or not the upload
    // worked.
    if (!fin.stopRequested())
        Sessions::rafraichirChiffresCaisse(*container);
}

} // namespace

QCoro::Task<bool> CaisseNotifier::enregistrerVente(QString modePaiement, std::optional<QString> operateur,
                                                   OptionsVente options)
{
    // Nothing suspends between this test and the raising of the flag, so a second call made while
    // the first one waits returns false instead of recording the cart twice.
    if (_enregistrementEnCours)
        co_return false;
    auto &container = ref().container();
    if (container.read(panierProvider).isEmpty())
        co_return false;
    // Built after the empty cart test, so a refused call never makes the loading state flicker.
    Occupation occupation(_enregistrementEnCours, container);
    auto enregistrement = enregistrer(std::move(modePaiement), std::move(operateur), std::move(options));
    const bool faite = co_await std::move(enregistrement);
    co_return faite;
}

// Goes from refusals to the write to the clean-up, and that order matters: whatever can refuse the
// sale comes before base->enregistrerVente, and whatever empties the till comes after it.
QCoro::Task<bool> CaisseNotifier::enregistrer(QString modePaiement, std::optional<QString> operateur, OptionsVente options)
{
    auto &container = ref().container();
    // A copy, because the method suspends several times below and the amounts and lines must all
    // come from the same cart.
    const QList<PanierItem> panier = container.read(panierProvider);
    if (panier.isEmpty())
        co_return false;

    const auto auth = container.read(Auth::authStateProvider);
    // An authentication state without a value counts as nobody signed in. The user is only
    // required to exist here; none of its fields goes into the sale.
    const std::optional<Models::SessionUser> utilisateur = auth.hasValue() ? *auth.valueOrNull() : std::nullopt;
    auto attenteBoutique = Auth::attendreBoutiqueCourante(container);
    const std::optional<QString> boutiqueId = co_await std::move(attenteBoutique);
    if (!utilisateur || !boutiqueId)
        co_return false;

    auto base = container.read(Local::appDatabaseProvider);

    // The session the cash sessions feature holds, else the shop's open one in the database.
    std::optional<Local::LocalSession> session;
    const auto tenue = container.read(Sessions::sessionNotifierProvider);
    if (tenue.hasValue())
        session = *tenue.valueOrNull();
    if (!session) {
        const std::optional<Local::LocalSession> ouverte = co_await base->getSessionOuverte(*boutiqueId);
        session = ouverte;
    }
    // Done before the check below, so the active session is read afresh even when the recording is
    // refused for want of one.
    container.invalidate(Sessions::sessionActiveProvider);
    if (!session)
        throw SessionRequiseException();

    // Chosen before the write because the lines, the restaurant order and the quote's conversion
    // all refer to the sale by it.
    const QString venteId = container.read(Core::uuidSourceProvider)->next();
    const double remiseGlobale = container.read(remiseGlobaleProvider);
    const std::optional<Local::LocalTier> choisi = container.read(clientSelectionneProvider);
    // The selection is resolved with the database at hand, and the loyalty counters further down
    // are computed from this result rather than from the selected copy.
    const std::optional<Local::LocalTier> client = co_await Tiers::clientActuel(base, choisi);

    const bool credit = modePaiement == Models::ModesPaiement::credit;
    // A credit sale needs someone to owe the money, so it is refused without an exception.
    if (credit && !client)
        co_return false;

    const std::optional<Tiers::RecompenseFidelite> &recompense = options.recompense;
    const std::optional<AvoirEchange> avoir = options.avoirMontre ? container.read(avoirEchangeProvider) : std::nullopt;
    const MontantsVente montants = montantsVente(panier, remiseGlobale, recompense ? recompense->montant : 0.0,
                                                 avoir ? avoir->montant : 0.0, reglementDe(modePaiement, options));
    // These two references point into montants, which must stay in scope until the lines are
    // built.
    const std::vector<LigneAEnregistrer> &finales = montants.lignes;
    const MontantsPaiement &paiement = montants.paiement;

    // Checks the final lines rather than the cart, so the components of a bundle are covered too.
    // The lambda holds its own copy of them.
    auto verification = base->executer([finales](Local::Requetes &r) { return produitSansSerie(r, finales); });
    const std::optional<QString> sansSerie = co_await std::move(verification);
    if (sansSerie)
        throw ImeiManquantException(*sansSerie);

    const std::optional<DevisEnCaisse> devis = container.read(devisEnCaisseProvider);
    const std::optional<QString> tarif = container.read(tarifProvider).code();

    auto vente = Local::LocalVentesCompanion::insert(venteId, *boutiqueId, modePaiement);
    vente.sessionId = std::optional(session->id);
    // Dated by the application's clock, as its receipt is: the day's order number follows it.
    vente.dateVente = container.read(Core::horlogeProvider)->now();
    if (client)
        vente.tierId = std::optional(client->id);
    vente.montantTotal = paiement.total;
    // Starts as not uploaded; the push launched at the end comes after the sale is stored.
    vente.synced = false;
    vente.fidelite = recompense ? std::optional(recompense->type) : std::nullopt;
    vente.fidelitePoints = recompense ? recompense->points : std::nullopt;
    vente.montantAcompte = paiement.acompte;
    vente.modeAcompte = paiement.modeAcompte;
    vente.montantEspeces = paiement.especesStockees;
    vente.operateurMobile = operateur;
    vente.datePromesse = credit ? options.datePromesse : std::nullopt;
    vente.service = options.service;
    vente.livraison = options.service == Services::livraison ? options.livraison : std::nullopt;
    vente.devisId = devis ? std::optional(devis->id) : std::nullopt;
    vente.tarif = tarif;

    std::vector<Local::LocalLignesVenteCompanion> lignes;
    lignes.reserve(finales.size());
    for (const LigneAEnregistrer &f : finales) {
        // The price is per line unit, while margeCalculee covers the whole line.
        auto l = Local::LocalLignesVenteCompanion::insert(venteId, f.prix);
        l.produitId = f.produitId;
        l.quantite = f.quantite;
        l.margeCalculee = f.marge;
        l.lotId = f.lotId;
        l.lotNom = f.lotNom;
        l.numeroSerie = f.numeroSerie;
        l.conditionnementId = f.conditionnementId;
        l.conditionnementNom = f.conditionnementNom;
        l.facteur = f.facteur;
        l.unite = f.unite;
        lignes.push_back(std::move(l));
    }

    // The customer's side of the sale, inside the same transaction: the debt left on credit, and
    // the loyalty counters as read above less what the reward uses.
    std::function<void(Local::Requetes &)> etapesClient;
    if (client) {
        const Local::LocalTier tier = *client;
        const double dette = paiement.resteACredit;
        const std::optional<Tiers::RecompenseFidelite> utilisee = recompense;
        // Captures copies, since the database runs this later inside its transaction. Without a
        // customer the function stays empty.
        etapesClient = [tier, dette, utilisee](Local::Requetes &r) {
            if (dette > 0)
                Local::OperationsTiers::ajouterDetteTier(r, tier.id, dette);
            if (utilisee) {
                // The counters are set to computed values, not decremented in place. With 120
                // points and a reward using 100, 20 are written; with 80 points the result would
                // be -20 and 0 is written. A reward without points takes none.
                Local::OperationsTiers::poserCompteursFidelite(
                    r, tier.id, std::clamp<qint64>(tier.fideliteAchats - utilisee->achats, 0, kCompteurMax),
                    std::clamp<qint64>(tier.fidelitePoints - utilisee->points.value_or(0), 0, kCompteurMax));
            }
        };
    }

    // The restaurant order in the till is marked paid in the sale's own transaction.
    const std::optional<Restaurant::CommandeEnCaisse> commande = container.read(commandeEnCaisseProvider);
    if (commande) {
        auto payee = Restaurant::etapeCommandePayee(commande->commandeId, venteId,
                                                    container.read(Core::horlogeProvider)->now());
        // Here client is the earlier step, not the customer, and it may be empty, hence the test
        // before the call. It is moved into the new lambda before etapesClient is overwritten, so
        // a customer's debt and the paid order are handled in the same transaction.
        etapesClient = [client = std::move(etapesClient), payee = std::move(payee)](Local::Requetes &r) {
            if (client)
                client(r);
            payee(r);
        };
    }
    auto ecriture = base->enregistrerVente(vente, lignes, etapesClient);
    const Local::LocalVente enregistree = co_await std::move(ecriture);

    // Set only after the write succeeded, so after a failure the accessors still describe the
    // previous sale.
    _derniereVenteId = venteId;
    _dernierNumeroCommande = enregistree.numeroCommande;
    _derniersMontants = montants;

    if (options.avoirMontre)
        container.read(avoirEchangeProvider.notifier()).set(std::nullopt);

    if (devis) {
        container.read(devisEnCaisseProvider.notifier()).set(std::nullopt);
        // Not awaited: the sale is already stored and its result does not depend on the server's
        // answer.
        Async::launch(convertirDevis(container.read(Remote::devisApiProvider), base, devis->id, venteId));
    }

    if (commande) {
        auto restaurant = container.read(Restaurant::restaurantSyncProvider);
        restaurant->encaissementTermine(commande->commandeId);
        container.read(commandeEnCaisseProvider.notifier()).set(std::nullopt);
        restaurant->bientot();
    }

    // From here the till is made ready for the next customer; tier, discount and customer go back
    // to their starting values along with the cart.
    container.read(panierProvider.notifier()).clear();
    container.read(tarifProvider.notifier()).set(Catalogue::Tarif(Catalogue::Tarif::normal));
    container.read(remiseGlobaleProvider.notifier()).set(0.0);
    container.read(clientSelectionneProvider.notifier()).set(std::nullopt);

    // The first refresh shows the stored sale at once, without waiting for the network; the task
    // below refreshes again after the push.
    Sessions::rafraichirChiffresCaisse(container);
    Async::launch(pousserPuisRafraichir(container.read(Sync::syncServiceProvider), &container, _vie.token()));
    co_return true;
}

} // namespace Kovalu::Caisse

namespace Kovalu::Caisse {

const State::NotifierProvider<CaisseNotifier> caisseProvider{{.name = QStringLiteral("caisse")}};

} // namespace Kovalu::Caisse
