/*
 * Creates, edits and deletes products in both the local database and the server. Creation writes
 * locally first and uploads afterwards, so an upload that fails without a refusal still leaves a
 * product to synchronise. Edits, group edits and deletion call the server first, so a failure
 * there throws before the local product rows are changed by them. The upload of a new product and
 * the group edit run inside the sync service's exclusif. After their local writes the methods
 * invalidate stockProvider so that it is read afresh.
 */
#include "features/catalogue/catalogue.h"

#include "core/errors/app_exception.h"
#include "core/utils/arrondi.h"
#include "core/uuid.h"
#include "data/local/app_database_provider.h"
#include "data/remote/produits_api.h"
#include "features/auth/auth.h"
#include "features/sync/sync.h"
#include "framework/state/await_value.h"

#include <cmath>

namespace Kovalu::Catalogue {

namespace {

const QString kConversionEnAttente = QStringLiteral(
    "Une vente ou une entrée de ce produit n’est pas encore envoyée. Connectez-vous à internet, attendez l’envoi, "
    "puis réessayez.");
const QString kVenteEnAttente =
    QStringLiteral("Ce produit a une vente pas encore envoyée. Envoyez vos ventes (Réglages) puis réessayez.");

// A tier price of 0 or below becomes no price at all: 0 gives nullopt, 3.5 stays 3.5.
std::optional<double> prixPositif(std::optional<double> prix)
{
    if (prix && *prix > 0)
        return prix;
    return std::nullopt;
}

// A blank code becomes nullopt, so products without a barcode do not all carry the same empty one.
std::optional<QString> codeNettoye(const std::optional<QString> &code)
{
    if (!code || code->trimmed().isEmpty())
        return std::nullopt;
    return code->trimmed();
}

// The local rows of a product's levels: identifiers kept (a new one where missing), tier prices
// kept only above 0.
std::vector<Local::LocalConditionnementsCompanion> lignesEmballages(const QString &boutiqueId, const QString &produitId,
                                                                    const QList<Models::ConditionnementModel> &emballages,
                                                                    Core::UuidSource &uuids)
{
    std::vector<Local::LocalConditionnementsCompanion> lignes;
    lignes.reserve(size_t(emballages.size()));
    for (const Models::ConditionnementModel &e : emballages) {
        // A missing id is drawn here and known only to the local row, so a caller that also sends
        // the levels to the server must give them ids first, as createProduit does.
        const QString id = e.id ? *e.id : uuids.next();
        auto ligne = Local::LocalConditionnementsCompanion::insert(id, boutiqueId, produitId, e.nom, e.facteur);
        ligne.prixVente = e.prixVente;
        ligne.prixGrossiste = prixPositif(e.prixGrossiste);
        ligne.prixRevendeur = prixPositif(e.prixRevendeur);
        ligne.codeBarre = e.codeBarre;
        lignes.push_back(std::move(ligne));
    }
    return lignes;
}

// The upload of a new product, unless a push took it meanwhile.
QCoro::Task<void> envoyerSiEnAttente(std::shared_ptr<Local::AppDatabase> base, std::shared_ptr<Remote::ProduitsApi> api,
                                     Models::ProduitCreateRequest requete)
{
    // The row is read again because time passes between the local write and this call: one that is
    // gone or already synced needs no upload. The parameters are taken by value, so the coroutine
    // keeps them alive across its awaits.
    auto lecture = base->getProduit(requete.id);
    const std::optional<Local::LocalProduit> ligne = co_await std::move(lecture);
    if (!ligne || ligne->synced)
        co_return;
    auto envoi = api->createProduit(requete);
    co_await std::move(envoi);
    // Runs only once the server has accepted the product; if the upload throws, the row stays
    // unsynced.
    auto marque = base->marquerProduitSync(requete.id);
    co_await std::move(marque);
}

// Conflict (409) and unprocessable content (422) mean the server rejects the product itself, so
// createProduit takes it back; other statuses leave the local row in place.
bool refusParLeServeur(const Core::AppException &erreur)
{
    return erreur.status() == 409 || erreur.status() == 422;
}

} // namespace

// Returns the new product's id, also when the upload fails with an AppException that is not a
// refusal. On a refusal the local product is removed and the exception reaches the caller.
QCoro::Task<QString> ProduitsCrudNotifier::createProduit(QString nom, qint64 stock, qint64 alerte, double prixAchat,
                                                         double prixVente, OptionsProduit options)
{
    auto &container = ref().container();
    const std::optional<double> prixGrossiste = prixPositif(options.prixGrossiste);
    const std::optional<double> prixRevendeur = prixPositif(options.prixRevendeur);
    auto attente = Auth::boutiqueRequise(container);
    const QString boutiqueId = co_await std::move(attente);
    const std::optional<QString> codeBarre = codeNettoye(options.codeBarre);
    auto uuids = container.read(Core::uuidSourceProvider);
    QList<Models::ConditionnementModel> emballages;
    emballages.reserve(options.emballages.size());
    // Ids are settled before either write, so the local packaging rows and the request name the
    // same levels.
    for (const Models::ConditionnementModel &e : options.emballages)
        emballages.append(e.id ? e : e.withId(uuids->next()));
    const QString id = uuids->next();
    // The given stock is ignored for a product with gereParSerie: 10 becomes 0, both in the local
    // row and in the request.
    const qint64 stockInitial = options.gereParSerie ? 0 : stock;

    auto ligne = Local::LocalProduitsCompanion::insert(id, boutiqueId, nom);
    ligne.categorieId = options.categorieId;
    ligne.prixAchatMoyen = prixAchat;
    ligne.prixVenteSuggere = prixVente;
    ligne.prixGrossiste = prixGrossiste;
    ligne.prixRevendeur = prixRevendeur;
    ligne.stockActuel = stockInitial;
    ligne.stockAlerte = alerte;
    ligne.imageUrl = options.imageUrl;
    ligne.codeBarre = codeBarre;
    ligne.gereParSerie = options.gereParSerie;
    ligne.suiviStock = options.suiviStock;
    // envoyerSiEnAttente reads this flag to decide whether the product still has to be uploaded.
    ligne.synced = false;
    ligne.modeleId = options.modeleId;
    ligne.variante = options.variante;
    ligne.unite = options.unite;
    auto base = container.read(Local::appDatabaseProvider);
    // Product and packagings are stored before the upload starts, so the product is already in the
    // catalogue while the server is being asked.
    auto ecriture = base->enregistrerProduit(ligne, lignesEmballages(boutiqueId, id, emballages, *uuids));
    co_await std::move(ecriture);
    container.invalidate(stockProvider);

    Models::ProduitCreateRequest requete;
    requete.id = id;
    requete.boutiqueId = boutiqueId;
    requete.categorieId = options.categorieId;
    requete.nom = nom;
    requete.prixAchatMoyen = prixAchat;
    requete.prixVenteSuggere = prixVente;
    requete.prixGrossiste = prixGrossiste;
    requete.prixRevendeur = prixRevendeur;
    requete.stockActuel = int(stockInitial);
    requete.stockAlerte = int(alerte);
    requete.imageUrl = options.imageUrl;
    requete.codeBarre = codeBarre;
    requete.gereParSerie = options.gereParSerie;
    requete.suiviStock = options.suiviStock;
    requete.modeleId = options.modeleId;
    requete.variante = options.variante;
    requete.unite = options.unite;
    requete.conditionnements = emballages; // tier prices as given: the server reads 0 as none

    auto api = container.read(Remote::produitsApiProvider);
    auto sync = container.read(Sync::syncServiceProvider);
    // C++ does not allow co_await inside a catch block, so the refusal is kept here and the local
    // removal is done after it.
    std::optional<Core::AppException> refus;
    try {
        auto envoi = sync->exclusif([base, api, requete] { return envoyerSiEnAttente(base, api, requete); });
        co_await std::move(envoi);
    } catch (const Core::AppException &erreur) {
        // Any other failure leaves the product to the synchronisation.
        if (refusParLeServeur(erreur))
            refus = erreur;
    }
    if (refus) {
        auto retrait = base->retirerProduitRefuse(id);
        co_await std::move(retrait);
        // A second invalidation is needed: the first one came while the refused product was still
        // stored.
        container.invalidate(stockProvider);
        refus->raise();
    }
    co_return id;
}

// The variants share one modeleId, which is what lets regrouperCatalogue gather them into one
// entry. They are created one after another, each with an alert threshold of 1; an exception from
// one ends the loop, and those already created stay.
QCoro::Task<void> ProduitsCrudNotifier::creerVariantes(std::optional<QString> categorieId, QString nomModele,
                                                       StocksParVariante stocks, double prixAchat, double prixVente)
{
    const QString modeleId = ref().container().read(Core::uuidSourceProvider)->next();
    for (const auto &[libelle, stock] : stocks) {
        OptionsProduit options;
        options.categorieId = categorieId;
        options.modeleId = modeleId;
        options.variante = libelle;
        auto creation = createProduit(nomVariante(nomModele, libelle), stock, 1, prixAchat, prixVente, options);
        co_await std::move(creation);
    }
}

// An absent price or alert means that the field is left alone. A null categorieId cannot say this,
// since it also stands for no category, so changerRayon tells whether to apply it.
QCoro::Task<void> ProduitsCrudNotifier::modifierPlusieurs(std::optional<QString> categorieId, bool changerRayon,
                                                          QStringList ids, std::optional<double> prixAchat,
                                                          std::optional<double> prixVente, std::optional<int> alerte)
{
    auto &container = ref().container();
    auto attente = Auth::boutiqueRequise(container);
    const QString boutiqueId = co_await std::move(attente);
    Remote::ModificationGroupee modification;
    modification.boutiqueId = boutiqueId;
    modification.categorieId = categorieId;
    modification.changerCategorie = changerRayon;
    modification.ids = ids;
    modification.prixAchatMoyen = prixAchat;
    modification.prixVenteSuggere = prixVente;
    modification.stockAlerte = alerte;

    // Mirrors the request field by field, so that the local rows receive the same changes as the
    // server's. With only prixVente given, prixVenteSuggere is the one field set.
    Local::LocalProduitsCompanion changements;
    if (changerRayon)
        changements.categorieId = categorieId;
    if (prixAchat)
        changements.prixAchatMoyen = *prixAchat;
    if (prixVente)
        changements.prixVenteSuggere = *prixVente;
    if (alerte)
        changements.stockAlerte = qint64(*alerte);

    auto base = container.read(Local::appDatabaseProvider);
    auto api = container.read(Remote::produitsApiProvider);
    auto sync = container.read(Sync::syncServiceProvider);
    // The server call and the local write form one exclusive task, in that order: if the request
    // throws, the local write is not reached.
    auto tache = sync->exclusif([base, api, modification, changements]() -> QCoro::Task<void> {
        // What the server did not find is left alone here too: its rows go with the next pull.
        auto envoi = api->modifierPlusieurs(modification);
        co_await std::move(envoi);
        auto ecriture = base->modifierProduits(modification.boutiqueId, modification.ids, changements);
        co_await std::move(ecriture);
    });
    co_await std::move(tache);
    container.invalidate(stockProvider);
}

// Sends the edit to the server, then builds the local row from the given values, the server's
// answer and a fresh read of the stored product. A conversion here means giving a first unit to a
// product that had none, which recounts its stock in that unit. It throws ConflictException,
// before sending the edit, if stock movements of the product are still waiting.
QCoro::Task<void> ProduitsCrudNotifier::updateProduit(ModificationProduit m)
{
    auto &container = ref().container();
    auto attente = Auth::boutiqueRequise(container);
    const QString boutiqueId = co_await std::move(attente);
    const std::optional<QString> codeBarre = codeNettoye(m.codeBarre);
    auto base = container.read(Local::appDatabaseProvider);
    auto lecture = base->getProduit(m.id);
    const std::optional<Local::LocalProduit> avant = co_await std::move(lecture);

    // A difference under 0.005 counts as unchanged: against a stored 10, 10.004 is not sent and
    // 10.01 is. Without a stored product to compare with, a given price is sent.
    const bool envoyerPrixAchat =
        m.prixAchatMoyen && (!avant || std::abs(*m.prixAchatMoyen - avant->prixAchatMoyen) >= 0.005);
    // The stored product must have no unit yet, so a factor given again on a later edit does not
    // convert a second time. A factor of 1 changes no count and is not a conversion.
    const bool conversion = m.facteurConversion && *m.facteurConversion >= 2 && avant && !avant->unite && m.unite;
    if (conversion) {
        // Only what this push fails to send still blocks the recount.
        auto envoi = container.read(Sync::syncServiceProvider)->pushPending();
        co_await std::move(envoi);
        auto enAttente = base->produitsAvecStockEnAttente(boutiqueId);
        const QSet<QString> bloques = co_await std::move(enAttente);
        if (bloques.contains(m.id))
            throw Core::ConflictException(kConversionEnAttente);
    }

    Models::ProduitUpdateRequest requete;
    requete.categorieId = m.categorieId;
    requete.nom = m.nom;
    if (envoyerPrixAchat)
        requete.prixAchatMoyen = m.prixAchatMoyen;
    requete.prixVenteSuggere = m.prixVenteSuggere;
    requete.prixGrossiste = m.prixGrossiste;
    requete.prixRevendeur = m.prixRevendeur;
    requete.stockAlerte = int(m.stockAlerte);
    requete.imageUrl = m.imageUrl;
    requete.codeBarre = codeBarre;
    requete.gereParSerie = m.gereParSerie;
    requete.suiviStock = m.suiviStock;
    // When no unit is given the stored one is sent back, so an edit that leaves it out does not
    // send an empty unit in its place.
    requete.unite = m.unite ? m.unite : (avant ? avant->unite : std::nullopt);
    requete.conditionnements = m.emballages;
    if (conversion)
        requete.facteurConversion = m.facteurConversion;
    auto envoi = container.read(Remote::produitsApiProvider)->updateProduit(m.id, requete);
    const Models::ProduitModel serveur = co_await std::move(envoi);

    // The stock may have moved during the awaits, so the row is read again instead of reusing
    // `avant`. If it is gone by now, nothing is written locally.
    auto relecture = base->getProduit(m.id);
    const std::optional<Local::LocalProduit> stocke = co_await std::move(relecture);
    if (!stocke)
        co_return;
    // The stock has three sources: the server's recount after a conversion, the number of unit
    // rows when gereParSerie has just been turned on, and otherwise the stock just read. The edit
    // itself carries no stock value.
    qint64 stock = stocke->stockActuel;
    if (conversion) {
        stock = serveur.stockActuel;
    } else if (m.gereParSerie && !stocke->gereParSerie) {
        auto unites = base->getUnitesByProduit(m.id);
        const std::vector<Local::LocalProduitUnite> disponibles = co_await std::move(unites);
        stock = qint64(disponibles.size());
    }
    // A price that was sent wins. Otherwise a conversion divides the stored price by the factor,
    // so 12 with a factor of 24 becomes 0.5, and a plain edit keeps the stored price.
    double prixAchat = stocke->prixAchatMoyen;
    if (envoyerPrixAchat)
        prixAchat = *m.prixAchatMoyen;
    else if (conversion)
        prixAchat = Core::arrondir(stocke->prixAchatMoyen / *m.facteurConversion, 2);

    auto ligne = Local::LocalProduitsCompanion::insert(m.id, boutiqueId, m.nom);
    ligne.categorieId = m.categorieId;
    ligne.imageUrl = m.imageUrl;
    ligne.codeBarre = codeBarre;
    ligne.gereParSerie = m.gereParSerie;
    ligne.suiviStock = m.suiviStock;
    ligne.prixVenteSuggere = m.prixVenteSuggere;
    // The request carries the tier prices as given, while the local row drops those of 0 or below.
    ligne.prixGrossiste = prixPositif(m.prixGrossiste);
    ligne.prixRevendeur = prixPositif(m.prixRevendeur);
    ligne.prixAchatMoyen = prixAchat;
    ligne.stockActuel = stock;
    // After a conversion the threshold comes from the server's answer like the stock, so that both
    // are counted in the same unit.
    ligne.stockAlerte = conversion ? qint64(serveur.stockAlerte) : m.stockAlerte;
    ligne.unite = serveur.unite;
    // A given list, even an empty one, is stored with the packagings the server returned, under
    // the ids it gave them. Without a list, the product row alone is written.
    if (m.emballages) {
        auto uuids = container.read(Core::uuidSourceProvider);
        auto ecriture = base->enregistrerProduit(ligne, lignesEmballages(boutiqueId, m.id, serveur.conditionnements, *uuids));
        co_await std::move(ecriture);
    } else {
        auto ecriture = base->upsertProduit(ligne);
        co_await std::move(ecriture);
    }
    container.invalidate(stockProvider);
}

// A product that is part of an unsent sale is kept, and the check comes before the server is
// asked. The local removal waits for the server's, so a failed request leaves the product in
// place.
QCoro::Task<void> ProduitsCrudNotifier::deleteProduit(QString id)
{
    auto &container = ref().container();
    auto base = container.read(Local::appDatabaseProvider);
    auto verification = base->produitDansVentesEnAttente(id);
    const bool venteEnAttente = co_await std::move(verification);
    if (venteEnAttente)
        throw Core::ConflictException(kVenteEnAttente);
    auto suppression = container.read(Remote::produitsApiProvider)->deleteProduit(id);
    co_await std::move(suppression);
    auto nettoyage = base->supprimerProduit(id);
    co_await std::move(nettoyage);
    container.invalidate(stockProvider);
}

// Answers from the local database alone; the server is not asked.
QCoro::Task<std::optional<Local::LocalProduit>> ProduitsCrudNotifier::produitLocal(QString id)
{
    auto base = ref().container().read(Local::appDatabaseProvider);
    auto lecture = base->getProduit(id);
    co_return co_await std::move(lecture);
}

} // namespace Kovalu::Catalogue

namespace Kovalu::Catalogue {

const State::NotifierProvider<ProduitsCrudNotifier> produitsCrudProvider{{.name = QStringLiteral("produitsCrud")}};

// Follows the same path as any new product, with stock, alert threshold and purchase price at 0
// and the default options. The new id is dropped, but a refusal by the server still reaches the
// caller as an exception.
QCoro::Task<void> creerProduitDeCatalogue(State::ProviderContainer &container, QString nom, double prixVente)
{
    auto creation = container.read(produitsCrudProvider.notifier()).createProduit(std::move(nom), 0, 0, 0, prixVente);
    co_await std::move(creation);
}

} // namespace Kovalu::Catalogue
