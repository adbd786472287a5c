/*
 * Feeds the catalogue to the screens from the local database: products, packagings and categories
 * are read from its tables, and the colours and the product index are derived from those results.
 * The server is asked for categories alone, and its answer is written to the local table before
 * that table is read, so offline and online use share one path. Each new product list becomes an
 * index, which is also handed to a holder that decides on which thread an old one is freed.
 */
#include "features/catalogue/catalogue_providers.h"

#include "core/connexions.h"
#include "data/local/app_database_provider.h"
#include "data/local/catalogue_operations.h"
#include "data/remote/categories_api.h"
#include "features/auth/auth.h"
#include "features/sync/sync.h"
#include "framework/async/task.h"
#include "framework/state/await_value.h"
#include "shared/categories.h"
#include "shared/theme/couleurs_rayons.h"

#include <QDebug>
#include <QThreadPool>

#include <algorithm>
#include <deque>

namespace Kovalu::Catalogue {

namespace {

// The arguments are taken by value because the coroutine suspends: its own copies keep the API,
// the database and the shop id alive until it ends.
QCoro::Task<void> tirerCategories(std::shared_ptr<Remote::CategoriesApi> api, std::shared_ptr<Local::AppDatabase> base,
                                   QString boutiqueId)
{
    try {
        // The mark has to come before the request. Taken after the answer, it could not cover a
        // catalogue change that landed while the request was under way.
        auto marquage = base->marquerCatalogue(boutiqueId);
        Local::OperationsCatalogue::MarqueCatalogue marque = co_await std::move(marquage);
        auto requete = api->listCategories(boutiqueId);
        const QList<Models::CategorieModel> serveur = co_await std::move(requete);
        std::vector<Local::LocalCategoriesCompanion> lignes;
        lignes.reserve(size_t(serveur.size()));
        for (const Models::CategorieModel &c : serveur) {
            // Stored under the shop asked for, whatever the answer says; what it leaves out clears.
            auto ligne = Local::LocalCategoriesCompanion::insert(c.id, boutiqueId, c.nom);
            ligne.poste = c.poste;
            ligne.parentId = c.parentId;
            ligne.couleur = c.couleur;
            lignes.push_back(std::move(ligne));
        }
        auto ecriture = base->appliquerCategoriesServeur(boutiqueId, std::move(lignes), std::move(marque));
        co_await std::move(ecriture);
    } catch (const std::exception &erreur) {
        // The failure ends here, so the caller goes on to read the categories already stored
        // locally.
        qDebug().noquote() << "Catalogue : rayons du serveur non lus :" << erreur.what();
    }
}

// Freeing a 100,000-product list and its index takes the interface thread longer than a scan may
// wait. The indexes of the last two emissions are kept here and the one before them is released on
// a pool thread: by then every screen has moved on to a newer list, so that release is the last.
class RetraiteIndex {
public:
    // With lists A, B and C kept in turn, C makes three entries, so A is moved out and released
    // while B and C stay. An index equal to the newest entry is ignored, otherwise computing the
    // same emission twice would push out a list still in use.
    void garder(const IndexProduits &index)
    {
        if (!_gardes.empty() && _gardes.back() == index)
            return;
        _gardes.push_back(index);
        if (_gardes.size() <= 2)
            return;
        // Emptying the object inside the task frees its contents on the pool thread, whichever
        // side drops the shared pointer last. Moving it out first leaves only an empty shell for
        // `pop_front` to destroy here.
        auto ancien = std::make_shared<IndexProduits>(std::move(_gardes.front()));
        _gardes.pop_front();
        QThreadPool::globalInstance()->start([ancien] { *ancien = IndexProduits(); });
    }

private:
    std::deque<IndexProduits> _gardes;
};

const State::Provider<std::shared_ptr<RetraiteIndex>> retraiteIndexProvider{
    [](State::Ref &) { return std::make_shared<RetraiteIndex>(); }, {.name = QStringLiteral("retraiteIndex")}};

} // namespace

// The sort works on the lighter shared type, so each row's index is noted by id first and the full
// rows are picked up again in the sorted order.
std::vector<Local::LocalCategory> enOrdreDArbre(const std::vector<Local::LocalCategory> &categories)
{
    QList<Shared::Categorie> arbre;
    arbre.reserve(qsizetype(categories.size()));
    QHash<QString, size_t> position;
    for (size_t i = 0; i < categories.size(); ++i) {
        const auto &c = categories[i];
        arbre.append({.id = c.id, .nom = c.nom, .parentId = c.parentId, .couleur = c.couleur});
        position.insert(c.id, i);
    }
    std::vector<Local::LocalCategory> triees;
    triees.reserve(categories.size());
    for (const Shared::Categorie &c : Shared::trierCategories(arbre))
        triees.push_back(categories[position.value(c.id)]);
    return triees;
}

QHash<QString, QColor> couleursDesRayons(const std::vector<Local::LocalCategory> &categories)
{
    QHash<QString, QColor> couleurs;
    couleurs.reserve(qsizetype(categories.size()));
    // A missing or unreadable colour falls back to one computed from the id, so every category of
    // the list has an entry.
    for (const Local::LocalCategory &c : categories)
        couleurs.insert(c.id, Theme::lireCouleur(c.couleur).value_or(Theme::couleurDeSecours(c.id)));
    return couleurs;
}

IndexProduits::IndexProduits(std::shared_ptr<const Local::ListeProduits> produits) : _produits(std::move(produits))
{
    if (!_produits)
        return;
    // A sale or a pull of stocks emits the same products in the same places: the positions of the
    // last list indexed on this thread are taken again rather than inserted one by one.
    struct Dernier {
        std::vector<QString> ids;
        QHash<QString, qsizetype> positions;
    };
    // One copy per thread, so no lock is needed. It remembers a single list: indexing two
    // different lists in turn rebuilds the positions each time.
    static thread_local Dernier dernier;
    const auto &liste = *_produits;
    // Order counts as well as content: ids a, b, c followed by a, c, b give a rebuild. The size
    // test comes first because `std::equal` would otherwise read past the end of a shorter
    // remembered list.
    const bool memes = dernier.ids.size() == liste.size() &&
                       std::equal(liste.begin(), liste.end(), dernier.ids.begin(), [](const Local::LocalProduit &p, const QString &id) {
                           // Ids that share the same character storage are equal without comparing
                           // their characters.
                           return (p.id.constData() == id.constData() && p.id.size() == id.size()) || p.id == id;
                       });
    if (memes) {
        // A QHash is implicitly shared, so this copy costs the same for ten products or a hundred
        // thousand.
        _positions = dernier.positions;
        return;
    }
    _positions.reserve(qsizetype(liste.size()));
    std::vector<QString> ids;
    ids.reserve(liste.size());
    qsizetype i = 0;
    for (const Local::LocalProduit &p : liste) {
        _positions.insert(p.id, i++);
        ids.push_back(p.id);
    }
    // Only the ids and positions are remembered, not the list, which can then be freed while this
    // cache lives on.
    dernier = {std::move(ids), _positions};
}

// The pointer refers into the shared list and stays valid while an index, or another owner, holds
// that list. A place of 0 or more implies a list, so the dereference needs no null test.
const Local::LocalProduit *IndexProduits::trouver(const QString &id) const
{
    const qsizetype place = position(id);
    return place < 0 ? nullptr : &(*_produits)[size_t(place)];
}

qsizetype IndexProduits::position(const QString &id) const
{
    return _positions.value(id, -1);
}

const Local::ListeProduits &IndexProduits::produits() const
{
    static const Local::ListeProduits aucun;
    return _produits ? *_produits : aucun;
}

const State::StreamProvider<Local::ListeProduits> stockProvider{
    [](State::Ref &ref) {
        using Produits = Local::ListeProduits;
        auto base = ref.watch(Local::appDatabaseProvider);
        const auto session = ref.watch(Auth::authStateProvider);
        // A session still being read keeps the products loading instead of showing an empty
        // catalogue for a moment. A session that failed, or has no user, goes on to the empty list
        // below.
        if (session.isLoading() && !session.hasValue())
            return Async::Stream<Produits>::never();
        const bool connecte = session.hasValue() && session.valueOrNull()->has_value();
        if (!connecte)
            return Async::Stream<Produits>::just({});
        return Auth::fluxDeLaBoutique<Produits>(ref, [&](const QString &boutique) {
            // Read, not watched: the stream does not depend on the service and starts on the local
            // rows without waiting for the pass.
            ref.read(Sync::syncServiceProvider)->demanderPasse();
            return base->watchProduitsByBoutique(boutique);
        });
    },
    {.name = QStringLiteral("stock")}};

const State::StreamProvider<ConditionnementsParProduit> conditionnementsProvider{
    [](State::Ref &ref) {
        auto base = ref.watch(Local::appDatabaseProvider);
        return Auth::fluxDeLaBoutique<ConditionnementsParProduit>(ref, [&](const QString &boutique) {
            return base->watchConditionnementsParProduit(boutique);
        });
    },
    {.name = QStringLiteral("conditionnements")}};

const State::FutureProvider<std::vector<Local::LocalCategory>> categoriesProvider{
    [](State::Ref &ref) -> QCoro::Task<std::vector<Local::LocalCategory>> {
        auto &container = ref.container();
        auto base = ref.watch(Local::appDatabaseProvider);
        // The value is dropped on purpose: watching it recomputes the categories when the shop
        // changes, while the id used comes from the awaited call below.
        ref.watch(Auth::currentBoutiqueIdProvider);
        auto api = ref.read(Remote::categoriesApiProvider);
        auto connectivite = ref.read(Core::connectivityProvider);
        // A shop that cannot be resolved lists no categories rather than failing the screen.
        std::optional<QString> boutique;
        try {
            auto attente = Auth::attendreBoutiqueCourante(container);
            boutique = co_await std::move(attente);
        } catch (const std::exception &) {
        }
        if (!boutique)
            co_return std::vector<Local::LocalCategory>();
        // Any kind "no connection" in the list means offline, whatever else it lists.
        // Beside the engine's passes, not in their turn: the shelves would wait for an upload held by
        // a slow network. A pull of the catalogue that lands meanwhile is kept by the mark.
        if (!connectivite || !connectivite->connexions().contains(Platform::TypeConnexion::aucune)) {
            // A missing connectivity service also leads here, as if online. The pull is awaited so
            // that the read below sees the rows it wrote.
            auto rafraichir = tirerCategories(api, base, *boutique);
            co_await std::move(rafraichir);
        }
        auto lecture = base->getCategoriesByBoutique(*boutique);
        const std::vector<Local::LocalCategory> lignes = co_await std::move(lecture);
        co_return enOrdreDArbre(lignes);
    },
    {.name = QStringLiteral("categories")}};

const State::Provider<QHash<QString, QColor>> couleursRayonsProvider{
    [](State::Ref &ref) {
        const auto categories = ref.watch(categoriesProvider);
        // A list being reloaded gives no colours, even when an earlier value is still held.
        if (categories.isLoading() || categories.hasError() || !categories.hasValue())
            return QHash<QString, QColor>();
        return couleursDesRayons(*categories.valueOrNull());
    },
    {.name = QStringLiteral("couleursRayons")}};

const State::Provider<IndexProduits> indexProduitsProvider{
    [](State::Ref &ref) {
        const auto produits = ref.watch(stockProvider);
        IndexProduits index(produits.hasValue() ? produits.sharedValue() : nullptr);
        // The holder gets its reference before any screen does, so a screen that drops its index
        // is not the one to free the list.
        ref.read(retraiteIndexProvider)->garder(index);
        return index;
    },
    {.name = QStringLiteral("indexProduits")}};

const State::StreamProvider<std::vector<Local::LocalCategory>> categoriesSuiviesProvider{
    [](State::Ref &ref) {
        auto base = ref.watch(Local::appDatabaseProvider);
        return Auth::fluxDeLaBoutique<std::vector<Local::LocalCategory>>(ref, [&](const QString &boutique) {
            // The shop id is captured by value because the query outlives this call. No server
            // pull and no tree sort happen here.
            return base->suivre<std::vector<Local::LocalCategory>>(
                {QStringLiteral("local_categories")},
                [boutique](Local::Requetes &r) { return Local::OperationsCatalogue::getCategoriesByBoutique(r, boutique); });
        });
    },
    {.name = QStringLiteral("categoriesSuivies")}};

} // namespace Kovalu::Catalogue
