/*
 * Writes imported products, clients and suppliers to the local database in batches, then starts a
 * push to the server without waiting for it. Before an import, existants can refresh local data
 * for a bounded time and return the names, barcodes, phones and keys already present. Products
 * first have their shelf paths resolved, which creates missing shelves on the server one after
 * another; one EtatRayons carries that search through the whole import. Failures of refresh and
 * push are swallowed, except cancellation, while a failed local write reaches the caller.
 */
#include "features/importation/service_import.h"

#include "core/connexions.h"
#include "core/errors/app_exception.h"
#include "core/errors/server_error.h"
#include "core/horloge.h"
#include "core/uuid.h"
#include "data/local/app_database_provider.h"
#include "data/local/tiers_operations.h"
#include "data/remote/categories_api.h"
#include "features/auth/auth.h"
#include "features/catalogue/catalogue.h"
#include "features/sync/sync.h"
#include "features/tiers/tiers.h"
#include "framework/async/completion.h"
#include "framework/async/timeout.h"
#include "framework/state/await_value.h"

#include <QHash>

using namespace Qt::StringLiterals;

namespace Kovalu::Importation {

namespace {

constexpr auto kDelaiRapatriement = std::chrono::seconds(10);

// Shelves of one product import: those known (shop's and created), the result of each path, and
// the keys whose creation failed or was not tried.
struct EtatRayons {
    QHash<QString, QString> connus;                      // parent id or "" | name trimmed, lower case
    QHash<QString, std::optional<QString>> parChemin;    // path key → shelf, none when the path failed
    QSet<QString> nonCrees;
    int crees = 0;
    // Once true, no further creation is tried; paths made of known shelves still resolve.
    bool arret = false;
};

// The parent is part of the key, so the same name under two parents gives two shelves: " Sodas "
// under id 42 gives "42|sodas", at the top level "|sodas".
QString cleRayon(const std::optional<QString> &parent, const QString &nom)
{
    return parent.value_or(QString()) + u'|' + nom.trimmed().toLower();
}

// Failures that the next creation would very likely meet too. Another kind costs only the path at
// hand.
bool arretePlusDeRayons(Core::AppException::Kind kind)
{
    using K = Core::AppException::Kind;
    return kind == K::AccountDisabled || kind == K::Unauthorized || kind == K::Timeout || kind == K::Network;
}

// An answer that may have been lost after the server did the work.
bool reponsePeutEtrePerdue(Core::AppException::Kind kind)
{
    using K = Core::AppException::Kind;
    return kind == K::Timeout || kind == K::Network;
}

// One shelf created on the server. Its creation is never resent by the HTTP layer and carries no
// key the server could recognise, so after a lost answer the shop's shelf list tells whether it
// was made before it is tried once more: one shelf, never two.
QCoro::Task<Models::CategorieModel> creerRayon(std::shared_ptr<Remote::CategoriesApi> api, Models::CategorieCreateRequest requete)
{
    try {
        auto appel = Core::guardDio(api->createCategorie(requete));
        co_return co_await std::move(appel);
    } catch (const Core::AppException &e) {
        if (!reponsePeutEtrePerdue(e.kind()))
            throw;
    }
    // Outside the catch block because co_await is not allowed in one. If the list cannot be
    // fetched its exception leaves here, and no second creation is sent without knowing the
    // outcome of the first.
    auto liste = Core::guardDio(api->listCategories(requete.boutiqueId));
    const QList<Models::CategorieModel> existants = co_await std::move(liste);
    const QString cle = cleRayon(requete.parentId, requete.nom);
    for (const Models::CategorieModel &existant : existants) {
        if (cleRayon(existant.parentId, existant.nom) == cle)
            co_return existant;
    }
    auto nouvelEssai = Core::guardDio(api->createCategorie(requete));
    co_return co_await std::move(nouvelEssai);
}

// Walks the path from the top, finding or creating one shelf per segment, and returns the last
// one's id, or none as soon as a segment fails: the product is not put in the parent instead.
// `etat` is a reference held across suspensions, so it must outlive the task, and calls must be
// awaited one after another or two could create the same shelf.
QCoro::Task<std::optional<QString>> rayonDe(QStringList chemin, QString boutique, EtatRayons &etat, std::shared_ptr<Remote::CategoriesApi> api,
                                            std::shared_ptr<Local::AppDatabase> base)
{
    QStringList cles;
    for (const QString &segment : chemin)
        cles << segment.trimmed().toLower();
    const QString cleChemin = cles.join(u'/');
    // A stored none counts as a result too, so other products with the same failed path do not try
    // again.
    if (const auto it = etat.parChemin.constFind(cleChemin); it != etat.parChemin.cend()) {
        const std::optional<QString> connu = *it;
        co_return connu;
    }
    std::optional<QString> parent;
    for (const QString &segment : chemin) {
        const QString cle = cleRayon(parent, segment);
        if (const auto it = etat.connus.constFind(cle); it != etat.connus.cend()) {
            parent = *it;
            continue;
        }
        if (etat.arret) {
            // Only the first missing segment is recorded. If A is missing, A/B and A/C both add
            // the key of A, so the report counts one shelf.
            etat.nonCrees.insert(cle);
            etat.parChemin.insert(cleChemin, std::nullopt);
            co_return std::nullopt;
        }
        try {
            Models::CategorieCreateRequest requete;
            requete.boutiqueId = boutique;
            requete.nom = segment.trimmed();
            requete.parentId = parent;
            auto creation = creerRayon(api, requete);
            const Models::CategorieModel cree = co_await std::move(creation);
            // The shelf is stored locally before its id enters `connus`, so the products written
            // later refer to a row that exists here.
            auto ligne = Local::LocalCategoriesCompanion::insert(cree.id, boutique, cree.nom);
            ligne.parentId = cree.parentId;
            ligne.couleur = cree.couleur;
            std::vector<Local::LocalCategoriesCompanion> lignes{ligne};
            auto ecriture = base->upsertAllCategories(std::move(lignes));
            co_await std::move(ecriture);
            etat.connus.insert(cle, cree.id);
            ++etat.crees;
            parent = cree.id;
        } catch (const Core::AppException &e) {
            if (arretePlusDeRayons(e.kind()))
                etat.arret = true;
            etat.nonCrees.insert(cle);
            etat.parChemin.insert(cleChemin, std::nullopt);
            co_return std::nullopt;
        }
    }
    etat.parChemin.insert(cleChemin, parent);
    co_return parent;
}

// One refresh whose failure is swallowed; the last of the three to end settles `fini`.
QCoro::Task<> unRapatriement(QCoro::Task<> tache, std::shared_ptr<int> restants, Async::Completion<> fini)
{
    try {
        co_await std::move(tache);
    } catch (const Async::Cancelled &) {
        // Cancellation also counts as an end; without this the count would stay above 0 and
        // troisRapatriements would be left waiting on `fini`.
        if (--*restants == 0)
            fini.setValue();
        throw;
    } catch (...) {
        // Best effort: local data serves.
    }
    if (--*restants == 0)
        fini.setValue();
}

QCoro::Task<> tirerCatalogue(std::shared_ptr<Sync::SyncService> sync)
{
    co_await sync->syncComplete();
}

QCoro::Task<> troisRapatriements(State::ProviderContainer &container, QString boutique)
{
    // Must equal the number of launches below: a higher count would not reach 0, a lower one would
    // settle `fini` early. It is a plain int, so the tasks have to end on the same thread.
    auto restants = std::make_shared<int>(3);
    Async::Completion<> fini;
    auto sync = container.read(Sync::syncServiceProvider);
    Async::launch(unRapatriement(tirerCatalogue(sync), restants, fini));
    Async::launch(unRapatriement(Tiers::rapatrierTiers(container, boutique, u"CLIENT"_s, false), restants, fini));
    Async::launch(unRapatriement(Tiers::rapatrierTiers(container, boutique, u"FOURNISSEUR"_s, false), restants, fini));
    co_await fini;
}

QCoro::Task<> pousser(std::shared_ptr<Sync::SyncService> sync)
{
    try {
        co_await sync->pushPending();
    } catch (const Async::Cancelled &) {
        throw;
    } catch (...) {
        // The engine records its own incidents; the import has succeeded.
    }
}

} // namespace

ImportService::ImportService(State::ProviderContainer &container) : _container(container) {}

QCoro::Task<QString> ImportService::boutique()
{
    auto attente = State::awaitValue(_container, Auth::currentBoutiqueIdProvider);
    const std::optional<QString> id = co_await std::move(attente);
    // Both importers call this first, so nothing is written when no shop is selected.
    if (!id || id->isEmpty())
        throw Core::UnknownException(u"Aucune boutique sélectionnée"_s);
    co_return *id;
}

QCoro::Task<void> ImportService::rapatrier(QString boutique)
{
    auto horloge = _container.read(Core::horlogeProvider);
    auto attente = Async::withTimeout(troisRapatriements(_container, boutique), kDelaiRapatriement, *horloge);
    try {
        co_await std::move(attente);
    } catch (const Async::Cancelled &) {
        throw;
    } catch (...) {
        // Past 10 s, or a failure: the analysis uses what is local.
    }
}

// Returns without waiting: the caller's import ends without knowing whether the push worked.
void ImportService::envoyer()
{
    Async::launch(pousser(_container.read(Sync::syncServiceProvider)));
}

QCoro::Task<Existants> ImportService::existants()
{
    const QString b = co_await boutique();
    // Refreshing comes before the reads below, so the sets reflect the server's data when it
    // answers in time.
    co_await rapatrier(b);
    auto base = _container.read(Local::appDatabaseProvider);
    auto lectureProduits = base->getProduitsByBoutique(b);
    const auto produits = co_await std::move(lectureProduits);
    auto lectureTiers = base->getTiersByBoutique(b);
    const auto tiers = co_await std::move(lectureTiers);
    Existants e;
    for (const Local::LocalProduit &p : produits) {
        e.nomsProduits.insert(p.nom);
        // Empty codes, and empty phones below, are left out; otherwise records without one would
        // all seem to match.
        if (p.codeBarre && !p.codeBarre->isEmpty())
            e.codesBarres.insert(*p.codeBarre);
    }
    for (const Local::LocalTier &t : tiers) {
        if (t.telephone && !t.telephone->isEmpty())
            e.telephones.insert(*t.telephone);
        // The type is part of the key, so the same name as client and as supplier gives two
        // entries.
        e.clesTiers.insert(cle(t.nom) + u'|' + t.typeTiers);
    }
    co_return e;
}

QCoro::Task<BilanImport> ImportService::importerProduits(std::vector<ProduitImporte> produits, Progres progres)
{
    const QString b = co_await boutique();
    auto base = _container.read(Local::appDatabaseProvider);
    auto api = _container.read(Remote::categoriesApiProvider);
    auto uuids = _container.read(Core::uuidSourceProvider);
    auto lecture = base->getCategoriesByBoutique(b);
    const auto categories = co_await std::move(lecture);
    EtatRayons etat;
    for (const Local::LocalCategory &c : categories)
        etat.connus.insert(cleRayon(c.parentId, c.nom), c.id);
    // Offline, no shelf is tried: each missing one is counted as not created.
    const auto connectivite = _container.read(Core::connectivityProvider);
    etat.arret = connectivite && connectivite->connexions().contains(Platform::TypeConnexion::aucune);

    // One entry per product, in the same order: `ligne` reads rayons[i] for produits[i], so a
    // product without a shelf still pushes an empty entry. All shelves are settled before the
    // first product is written.
    std::vector<std::optional<QString>> rayons;
    rayons.reserve(produits.size());
    for (const ProduitImporte &p : produits) {
        QStringList chemin = p.chemin;
        if (chemin.isEmpty() && p.rayon)
            chemin << *p.rayon;
        if (chemin.isEmpty()) {
            rayons.push_back(std::nullopt);
            continue;
        }
        auto recherche = rayonDe(chemin, b, etat, api, base);
        rayons.push_back(co_await std::move(recherche));
    }

    QHash<QString, QString> modeles; // base name, trimmed and lower case → model id of this import
    // One batch's rows are made just before it is written: all of them at once would hold the
    // interface thread for tens of milliseconds on a large file.
    const auto ligne = [&](size_t i) {
        const ProduitImporte &p = produits[i];
        // Each row gets a new id and is not compared here with the products already stored.
        auto l = Local::LocalProduitsCompanion::insert(uuids->next(), b, p.nom);
        l.categorieId = rayons[i];
        l.prixAchatMoyen = p.prixAchat;
        l.prixVenteSuggere = p.prixVente;
        l.stockActuel = p.stock;
        if (p.stockAlerte)
            l.stockAlerte = *p.stockAlerte;
        l.codeBarre = p.codeBarre;
        l.suiviStock = p.suiviStock;
        l.synced = false;
        if (p.nomModele) {
            // "Polo " and "polo" share one key, so their products get the same model id, made at
            // the first of them. The map lives for one import, so a later import makes new ids.
            const QString cleModele = p.nomModele->trimmed().toLower();
            if (!modeles.contains(cleModele))
                modeles.insert(cleModele, uuids->next());
            l.modeleId = std::optional<QString>(modeles.value(cleModele));
        } else {
            l.modeleId = std::optional<QString>();
        }
        l.variante = p.variante;
        return l;
    };
    const int total = int(produits.size());
    // Were kLot 100, 250 products would go as 0 to 100, 100 to 200 and 200 to 250, with
    // progres(250, 250) last. Each batch is written on its own: if one fails, the earlier ones
    // stay and the steps after the loop are skipped. An empty list skips the loop, and progres is
    // not called.
    for (int debut = 0; debut < total; debut += kLot) {
        const int fin = std::min(total, debut + kLot);
        std::vector<Local::LocalProduitsCompanion> lot;
        lot.reserve(size_t(fin - debut));
        for (int i = debut; i < fin; ++i)
            lot.push_back(ligne(size_t(i)));
        auto ecriture = base->upsertAllProduits(std::move(lot));
        co_await std::move(ecriture);
        if (progres)
            progres(fin, total);
    }
    // Reached only once all batches are stored, so what is read again and what is pushed can
    // include them.
    _container.invalidate(Catalogue::categoriesProvider);
    _container.invalidate(Catalogue::stockProvider);
    envoyer();
    co_return BilanImport{.importes = total, .rayonsCrees = etat.crees, .rayonsNonCrees = int(etat.nonCrees.size())};
}

QCoro::Task<BilanImport> ImportService::importerTiers(std::vector<TierImporte> tiers, Progres progres)
{
    const QString b = co_await boutique();
    auto base = _container.read(Local::appDatabaseProvider);
    auto uuids = _container.read(Core::uuidSourceProvider);
    std::vector<Local::LocalTiersCompanion> lignes;
    lignes.reserve(tiers.size());
    for (const TierImporte &t : tiers) {
        auto l = Local::LocalTiersCompanion::insert(uuids->next(), b, t.nom, t.type);
        l.telephone = t.telephone;
        l.soldeDu = t.dette;
        l.soldeInitial = t.dette;
        l.synced = false;
        lignes.push_back(std::move(l));
    }
    const int total = int(lignes.size());
    for (int debut = 0; debut < total; debut += kLot) {
        const int fin = std::min(total, debut + kLot);
        std::vector<Local::LocalTiersCompanion> lot(lignes.begin() + debut, lignes.begin() + fin);
        // A batch is one transaction, so its rows are stored together or not at all. `lot` is
        // captured by reference and has to stay alive until the await below is over.
        auto ecriture = base->transaction([&lot](Local::Requetes &r) {
            for (const Local::LocalTiersCompanion &l : lot)
                Local::OperationsTiers::upsertTier(r, l);
        });
        co_await std::move(ecriture);
        if (progres)
            progres(fin, total);
    }
    _container.invalidate(Tiers::tiersProvider(u"CLIENT"_s));
    _container.invalidate(Tiers::tiersProvider(u"FOURNISSEUR"_s));
    envoyer();
    co_return BilanImport{.importes = total, .rayonsCrees = 0, .rayonsNonCrees = 0};
}

const State::Provider<std::shared_ptr<ImportService>> importServiceProvider{
    [](State::Ref &ref) { return std::make_shared<ImportService>(ref.container()); }, {.name = u"importService"_s}};

} // namespace Kovalu::Importation
