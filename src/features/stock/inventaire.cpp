/*
 * Turns the local count rows into a comparison with the catalogue, and carries the open count from
 * its first row to the server's decision. The summary functions only compute from what they are
 * given; `InventaireActions` writes rows, calls the server and pulls the catalogue. Count rows
 * reach the summary through a watched stream, so a local write needs no invalidation, whereas the
 * server's inventories are loaded once and must be invalidated after a submission or a decision.
 * Rows of one open count share one identifier, which `compter` starts and `envoyer` replaces for
 * whatever remains after a submission.
 */
#include "features/stock/inventaire.h"

#include "core/horloge.h"
#include "core/uuid.h"
#include "data/local/app_database_provider.h"
#include "data/local/catalogue_operations.h"
#include "features/auth/auth.h"
#include "features/catalogue/catalogue.h"
#include "features/sync/sync.h"
#include "framework/async/task.h"
#include "framework/state/await_value.h"
#include "shared/theme/colors.h"

#include <QDebug>
#include <QHash>
#include <QSet>

#include <algorithm>
#include <cmath>

namespace Kovalu::Stock {

namespace {

const QString kSansBoutique = QStringLiteral("Aucune boutique sélectionnée");
const QString kRienCompte = QStringLiteral("Aucun produit compté");

// Turns "no current shop" into an exception, so that `compter`, `envoyer` and `abandonner` go on
// only with a real shop id and touch no row without one.
QCoro::Task<QString> boutiqueRequise(State::ProviderContainer &container)
{
    auto attente = Auth::attendreBoutiqueCourante(container);
    const std::optional<QString> boutique = co_await std::move(attente);
    if (!boutique)
        throw EtatComptageException(kSansBoutique);
    co_return *boutique;
}

// Strict on purpose of meaning: 3 counted for 5 expected is a shortage, 5 for 5 is neither
// shortage nor excess. `manquants` and the sort in `bilanComptage` share this test, so they agree
// on which gaps are shortages.
bool estManquant(const EcartProduit &e) { return e.quantiteComptee < e.stockTheorique; }

} // namespace

// Filters `ecarts` into a new list at each call and keeps its order, so the largest excess comes
// first when the summary was built by `bilanComptage`.
std::vector<EcartProduit> BilanComptage::surplus() const
{
    std::vector<EcartProduit> liste;
    std::copy_if(ecarts.begin(), ecarts.end(), std::back_inserter(liste), [](const EcartProduit &e) { return e.quantiteComptee > e.stockTheorique; });
    return liste;
}

std::vector<EcartProduit> BilanComptage::manquants() const
{
    std::vector<EcartProduit> liste;
    std::copy_if(ecarts.begin(), ecarts.end(), std::back_inserter(liste), estManquant);
    return liste;
}

double BilanComptage::valeurSurplus() const
{
    double somme = 0;
    for (const EcartProduit &e : surplus())
        somme += e.valeur;
    return somme;
}

// Subtracts because a shortage carries a negative value: 3 counted for 5 expected at an average
// cost of 200 is worth −400, and adds 400 here. A product whose cost is 0 is still listed by
// `manquants` but adds nothing.
double BilanComptage::valeurManquante() const
{
    double somme = 0;
    for (const EcartProduit &e : manquants())
        somme -= e.valeur;
    return somme;
}

std::vector<Local::LocalProduit> produitsAInventorier(const Local::ListeProduits &produits)
{
    // Each name is lower-cased once and paired with a pointer, so the sort moves small pairs
    // instead of whole products. The pointers lead into `produits`, which must stay unchanged
    // until the copies are made below.
    std::vector<std::pair<QString, const Local::LocalProduit *>> cles;
    cles.reserve(produits.size());
    for (const Local::LocalProduit &p : produits)
        if (!p.gereParSerie)
            cles.emplace_back(p.nom.toLower(), &p);
    // Stable, so products whose lower-cased names are equal keep their catalogue order. The
    // comparison goes by character code: "école" comes after "zèbre".
    std::stable_sort(cles.begin(), cles.end(), [](const auto &a, const auto &b) { return a.first < b.first; });
    std::vector<Local::LocalProduit> liste;
    liste.reserve(cles.size());
    for (const auto &[cle, p] : cles)
        liste.push_back(*p);
    return liste;
}

// Joins the count rows to the current products by id. The expected stock is the one kept in the
// row, while the cost is today's: 10 expected, 7 counted and a cost of 500 give −1500, even if the
// product's stock has moved since the count.
BilanComptage bilanComptage(const Local::ListeProduits &produits, const std::vector<Local::ComptageInventaire> &comptages)
{
    QHash<QString, const Local::LocalProduit *> comptables;
    for (const Local::LocalProduit &p : produits)
        if (!p.gereParSerie)
            comptables.insert(p.id, &p);
    BilanComptage bilan;
    bilan.nbACompter = int(comptables.size());
    for (const Local::ComptageInventaire &c : comptages) {
        const Local::LocalProduit *produit = comptables.value(c.produitId);
        // A row whose product has left the catalogue or is now tracked by serial number is skipped
        // before `nbComptes` grows, so that `nbRestants` subtracts counts of the same set of
        // products.
        if (!produit)
            continue;
        ++bilan.nbComptes;
        // An exact count is progress but not a gap: it is already in `nbComptes` and stays out of
        // `ecarts`.
        if (c.quantiteComptee == c.stockTheorique)
            continue;
        bilan.ecarts.push_back({.produit = *produit,
                                .stockTheorique = c.stockTheorique,
                                .quantiteComptee = c.quantiteComptee,
                                .valeur = double(c.quantiteComptee - c.stockTheorique) * produit->prixAchatMoyen});
    }
    // The kind of gap decides before the amount: −1500, then −200, then +3000. Gaps of the same
    // kind and equal absolute value keep the order of the count rows.
    std::stable_sort(bilan.ecarts.begin(), bilan.ecarts.end(), [](const EcartProduit &a, const EcartProduit &b) {
        if (estManquant(a) != estManquant(b))
            return estManquant(a);
        return std::abs(a.valeur) > std::abs(b.valeur);
    });
    return bilan;
}

EtatInventaire etatInventaire(const QString &statut)
{
    using namespace Theme::Couleurs;
    if (statut == QLatin1String(Remote::Inventaire::kAValider))
        return {QStringLiteral("À valider"), Theme::couleur(ambreFonce), Theme::couleur(ambrePale)};
    if (statut == QLatin1String("REJETE"))
        return {QStringLiteral("Refusé"), Theme::couleur(erreur), Theme::couleur(erreurPale)};
    // The comparisons above are exact and case-sensitive; a new status needs its own branch to
    // look different from a validated one.
    return {QStringLiteral("Validé"), Theme::couleur(vert), Theme::couleur(vertPale)};
}

// Waits for the synchronisation to end, and returns normally when it fails, so that a count can
// start from the catalogue already on the device.
QCoro::Task<void> InventaireActions::preparer()
{
    try {
        auto sync = _container.read(Sync::syncServiceProvider);
        auto complete = sync->syncComplete();
        co_await std::move(complete);
    } catch (const std::exception &erreur) {
        qDebug().noquote() << "Comptage : synchronisation reportée :" << erreur.what();
    }
}

QCoro::Task<void> InventaireActions::compter(Local::LocalProduit produit, qint64 quantite)
{
    auto attente = boutiqueRequise(_container);
    const QString boutiqueId = co_await std::move(attente);
    auto base = _container.read(Local::appDatabaseProvider);
    // Drawn at each call but used only when the shop has no row yet; otherwise the identifier
    // already in the rows wins.
    const QString nouvelId = _container.read(Core::uuidSourceProvider)->next();
    const QDateTime maintenant = _container.read(Core::horlogeProvider)->now();
    // Reading the open count's identifier and writing the row in one transaction: two counts in
    // quick succession on an empty count cannot start two identifiers.
    auto ecriture = base->transaction([=](Local::Requetes &r) {
        const std::vector<Local::ComptageInventaire> lignes = Local::OperationsCatalogue::getComptages(r, boutiqueId);
        const QString inventaireId = lignes.empty() ? nouvelId : lignes.front().inventaireIdLocal;
        // The product passed in may date from when the sheet opened: if it said 10 and a sale has
        // since left 9, the row must expect 9. The passed value serves only when the product is no
        // longer in the database.
        const std::optional<Local::LocalProduit> relu = Local::OperationsCatalogue::getProduit(r, produit.id);
        const qint64 attendu = relu ? relu->stockActuel : produit.stockActuel;
        auto ligne = Local::LocalComptagesInventaireCompanion::insert(boutiqueId, produit.id, inventaireId, quantite, attendu);
        ligne.compteLe = maintenant;
        Local::OperationsCatalogue::enregistrerComptage(r, ligne);
    });
    co_await std::move(ecriture);
}

// Changes nothing locally until the server has answered: if the submission throws, the rows keep
// their identifier and the next attempt sends the same one. Afterwards the order is rows first,
// then the catalogue, then the inventory list.
QCoro::Task<Remote::Inventaire> InventaireActions::envoyer(QString remarque)
{
    auto attente = boutiqueRequise(_container);
    const QString boutiqueId = co_await std::move(attente);
    auto base = _container.read(Local::appDatabaseProvider);
    auto lecture = base->getComptages(boutiqueId);
    const std::vector<Local::ComptageInventaire> lignes = co_await std::move(lecture);

    const auto produits = _container.read(Catalogue::stockProvider).valueOrNull();
    static const Local::ListeProduits aucun;
    // Without a loaded stock list this is the empty one: no row passes the filter below and the
    // call ends with `kRienCompte`.
    const Local::ListeProduits &tous = produits ? *produits : aucun;
    QSet<QString> comptables;
    QHash<QString, QString> noms;
    for (const Local::LocalProduit &p : tous) {
        // Names are kept for serial products too, so that an error message can name a product that
        // is not countable.
        noms.insert(p.id, p.nom);
        if (!p.gereParSerie)
            comptables.insert(p.id);
    }
    QList<Remote::ComptageAEnvoyer> envoi;
    for (const Local::ComptageInventaire &c : lignes)
        if (comptables.contains(c.produitId))
            envoi.append({.produitId = c.produitId, .stockTheorique = int(c.stockTheorique), .quantiteComptee = int(c.quantiteComptee)});
    if (envoi.isEmpty())
        throw EtatComptageException(kRienCompte);

    auto api = _container.read(Remote::inventairesApiProvider);
    std::optional<Remote::Inventaire> reponse;
    std::optional<QString> inconnus;
    try {
        auto soumission = api->soumettre(boutiqueId, lignes.front().inventaireIdLocal, envoi, remarque);
        reponse = co_await std::move(soumission);
    } catch (const Remote::ProduitsInconnusException &e) {
        // Only this exception is translated, with the names at hand; others leave the method as
        // they are.
        inconnus = e.messagePour(noms);
    }
    // Past this point `reponse` holds a value: the submission either assigned it, filled
    // `inconnus` or left by another exception.
    if (inconnus)
        throw Core::UnknownException(*inconnus);

    QSet<QString> pris;
    for (const Remote::LigneInventaire &l : reponse->lignes)
        if (l.produitId)
            pris.insert(*l.produitId);
    // An answer that names no product gives nothing to compare row by row, so the open count is
    // emptied as a whole.
    if (pris.isEmpty()) {
        auto vidage = base->viderComptages(boutiqueId);
        co_await std::move(vidage);
    } else {
        const QString suivantId = _container.read(Core::uuidSourceProvider)->next();
        auto report = base->transaction([=](Local::Requetes &r) {
            QHash<QString, Local::ComptageInventaire> envoyees;
            for (const Local::ComptageInventaire &c : lignes)
                envoyees.insert(c.produitId, c);
            // A row the server took is gone unless it was counted again meanwhile; everything
            // else left in the shop starts the next count under one new identifier, so that a
            // later submission is never taken for a repeat of this one.
            for (const Local::ComptageInventaire &c : Local::OperationsCatalogue::getComptages(r, boutiqueId)) {
                const auto avant = envoyees.constFind(c.produitId);
                // Example: a row sent with 12 and recounted as 13 during the request no longer
                // equals the copy read before sending, so it stays for the next count even though
                // the server took the 12.
                if (pris.contains(c.produitId) && avant != envoyees.cend() && *avant == c) {
                    Local::OperationsCatalogue::supprimerComptage(r, boutiqueId, c.produitId);
                    continue;
                }
                // The quantity, expected stock and time of the count are carried over; only the
                // identifier is replaced.
                auto suite = c.toCompanion();
                suite.inventaireIdLocal = suivantId;
                Local::OperationsCatalogue::enregistrerComptage(r, suite);
            }
        });
        co_await std::move(report);
    }
    // Already validated on submission, so the server has corrected the stock and the local
    // catalogue must follow. A count still awaiting the owner has corrected nothing yet.
    if (reponse->statut == QLatin1String("VALIDE")) {
        auto tirage = tirerCatalogue();
        co_await std::move(tirage);
    }
    _container.invalidate(inventairesProvider);
    co_return *reponse;
}

// Purely local once the shop is known: the server is not told.
QCoro::Task<void> InventaireActions::abandonner()
{
    auto attente = boutiqueRequise(_container);
    const QString boutiqueId = co_await std::move(attente);
    auto vidage = _container.read(Local::appDatabaseProvider)->viderComptages(boutiqueId);
    co_await std::move(vidage);
}

// The catalogue is pulled before the invalidations, so screens that reload the inventory find the
// corrected stock when the pull succeeded. If the server call throws, nothing is pulled or
// invalidated.
QCoro::Task<Remote::Inventaire> InventaireActions::valider(QString inventaireId)
{
    auto appel = _container.read(Remote::inventairesApiProvider)->valider(inventaireId);
    const Remote::Inventaire valide = co_await std::move(appel);
    auto tirage = tirerCatalogue();
    co_await std::move(tirage);
    _container.invalidate(inventairesProvider);
    _container.invalidate(inventaireDetailProvider(inventaireId));
    co_return valide;
}

// Unlike `valider`, pulls no catalogue, since a refusal corrects no stock.
QCoro::Task<Remote::Inventaire> InventaireActions::rejeter(QString inventaireId, QString motif)
{
    auto appel = _container.read(Remote::inventairesApiProvider)->rejeter(inventaireId, motif);
    const Remote::Inventaire rejete = co_await std::move(appel);
    _container.invalidate(inventairesProvider);
    _container.invalidate(inventaireDetailProvider(inventaireId));
    co_return rejete;
}

bool InventaireActions::estProprietaire() const
{
    const auto session = _container.read(Auth::authStateProvider).valueOrNull();
    // Two absences are tested before the role: a session state without a value yet, and a loaded
    // state without a session. Both answer false.
    return session && *session && (*session)->isOwner();
}

// Logs a failure instead of throwing: the server has already accepted the operation, and an
// exception here would make the caller report it as failed.
QCoro::Task<void> InventaireActions::tirerCatalogue()
{
    try {
        auto tirage = _container.read(Sync::syncServiceProvider)->syncComplete();
        co_await std::move(tirage);
    } catch (const std::exception &erreur) {
        qDebug().noquote() << "Comptage : catalogue non relu :" << erreur.what();
    }
}

// The actions keep a reference to the container, so a shared copy must not be used after the
// container is destroyed.
const State::Provider<std::shared_ptr<InventaireActions>> inventaireActionsProvider{
    [](State::Ref &ref) { return std::make_shared<InventaireActions>(ref.container()); },
    {.name = QStringLiteral("inventaireActions")}};

const State::StreamProvider<std::vector<Local::ComptageInventaire>> comptagesProvider{
    [](State::Ref &ref) {
        auto base = ref.watch(Local::appDatabaseProvider);
        return Auth::fluxDeLaBoutique<std::vector<Local::ComptageInventaire>>(
            ref, [&](const QString &boutique) { return base->watchComptages(boutique); });
    },
    {.name = QStringLiteral("comptages"), .autoDispose = true}};

const State::Provider<std::optional<BilanComptage>> bilanComptageProvider{
    [](State::Ref &ref) -> std::optional<BilanComptage> {
        const auto produits = ref.watch(Catalogue::stockProvider);
        const auto comptages = ref.watch(comptagesProvider);
        // A summary from half the data would mislead: without the rows, every product would seem
        // left to count; without the products, there would seem to be nothing to count.
        if (!produits.hasValue() || !comptages.hasValue())
            return std::nullopt;
        return bilanComptage(*produits.valueOrNull(), *comptages.valueOrNull());
    },
    {.name = QStringLiteral("bilanComptage"), .autoDispose = true}};

const State::FutureProvider<QList<Remote::Inventaire>> inventairesProvider{
    [](State::Ref &ref) -> QCoro::Task<QList<Remote::Inventaire>> {
        auto &container = ref.container();
        // The result is not used: the watch makes a change of shop reload the list, while the id
        // comes from the awaited call below.
        ref.watch(Auth::currentBoutiqueIdProvider);
        auto api = ref.read(Remote::inventairesApiProvider);
        auto attente = Auth::attendreBoutiqueCourante(container);
        const std::optional<QString> boutique = co_await std::move(attente);
        if (!boutique)
            co_return QList<Remote::Inventaire>();
        auto liste = api->lister(*boutique);
        co_return co_await std::move(liste);
    },
    {.name = QStringLiteral("inventaires"), .autoDispose = true}};

// One entry per inventory id, so `valider` and `rejeter` refresh only the inventory they decided
// on.
const State::Family<State::FutureProvider<Remote::Inventaire>, QString> inventaireDetailProvider{
    [](State::Ref &ref, QString id) -> QCoro::Task<Remote::Inventaire> {
        auto api = ref.read(Remote::inventairesApiProvider);
        auto detail = api->detail(id);
        co_return co_await std::move(detail);
    },
    {.name = QStringLiteral("inventaireDetail"), .autoDispose = true}};

const State::Provider<int> inventairesAValiderProvider{
    [](State::Ref &ref) {
        const auto liste = ref.watch(inventairesProvider);
        if (!liste.hasValue())
            return 0;
        const QList<Remote::Inventaire> &inventaires = *liste.valueOrNull();
        // The cast is needed: the lambda's return type is deduced and must match the `return 0`
        // above.
        return int(std::count_if(inventaires.begin(), inventaires.end(), [](const Remote::Inventaire &i) { return i.aValider(); }));
    },
    {.name = QStringLiteral("inventairesAValider"), .autoDispose = true}};

} // namespace Kovalu::Stock
