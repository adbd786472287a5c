/*
 * Brings the server's catalogue, receipt settings, serial units and stock movements into the
 * pass's database. tirerCatalogue marks the local catalogue, asks for the server's, turns the
 * answer into rows with enregistrements and hands rows and mark to the merge; the receipt settings
 * and tirerUnites follow. tirerMouvements is a separate pull that only inserts or updates. Both
 * end normally on an AppException or an Interruption, so the caller learns of neither.
 */
#include "features/sync/pull_catalogue.h"

#include "core/errors/server_error.h"
#include "core/json/json.h"
#include "data/local/tables.h"

#include <QDebug>

namespace Kovalu::Sync {

namespace {

// Rows ready for the merge, kept by table. The vectors are moved out once, after which the object
// is not read again.
struct Catalogue {
    std::vector<Local::LocalCategoriesCompanion> categories;
    std::vector<Local::LocalConditionnementsCompanion> conditionnements;
    std::vector<Local::LocalProduitsCompanion> produits;
};

// Only converts the answer and touches no database, so a failure here leaves the local catalogue
// as it was.
Catalogue enregistrements(const QString &boutiqueId, const Models::SyncPullResponse &reponse)
{
    Catalogue catalogue;
    for (const auto &p : reponse.produits) {
        auto produit = Local::LocalProduitsCompanion::insert(p.id, boutiqueId, p.nom);
        // Set only when the server gives a value; otherwise the companion keeps what insert() left
        // there. The fields below are assigned in every case.
        if (p.prixAchatMoyen)
            produit.prixAchatMoyen = *p.prixAchatMoyen;
        produit.prixVenteSuggere = p.prixVenteSuggere;
        produit.prixGrossiste = p.prixGrossiste;
        produit.prixRevendeur = p.prixRevendeur;
        produit.stockActuel = p.stockActuel;
        produit.stockAlerte = p.stockAlerte;
        produit.categorieId = p.categorieId;
        produit.imageUrl = p.imageUrl;
        produit.codeBarre = p.codeBarre;
        produit.gereParSerie = p.gereParSerie;
        produit.suiviStock = p.suiviStock;
        produit.modeleId = p.modeleId;
        produit.variante = p.variante;
        produit.unite = p.unite;
        produit.synced = true;
        catalogue.produits.push_back(std::move(produit));
        for (const auto &niveau : p.conditionnements) {
            // The identifier is the row's own key, so a level without one is left out. Its product
            // and its other levels are still recorded.
            if (!niveau.id)
                continue;
            auto c = Local::LocalConditionnementsCompanion::insert(*niveau.id, boutiqueId, p.id, niveau.nom, niveau.facteur);
            c.prixVente = niveau.prixVente;
            c.prixGrossiste = niveau.prixGrossiste;
            c.prixRevendeur = niveau.prixRevendeur;
            c.codeBarre = niveau.codeBarre;
            catalogue.conditionnements.push_back(std::move(c));
        }
    }
    for (const auto &c : reponse.categories) {
        auto categorie = Local::LocalCategoriesCompanion::insert(c.id, boutiqueId, c.nom);
        categorie.poste = c.poste;
        categorie.parentId = c.parentId;
        categorie.couleur = c.couleur;
        catalogue.categories.push_back(std::move(categorie));
    }
    return catalogue;
}

QCoro::Task<void> tirerUnites(const Passe &passe, QString boutiqueId)
{
    auto pages = passe.appel([&passe, boutiqueId] { return Core::guardDio(passe.unites().listToutesUnites(boutiqueId)); });
    const Remote::ListePaginee<Models::ProduitUniteModel> unites = co_await std::move(pages);
    // One moment serves for the whole list: units without a usable date share the same creation
    // date.
    const QDateTime maintenant = passe.maintenant().toUTC();
    std::vector<Local::LocalProduitUnitesCompanion> lignes;
    lignes.reserve(size_t(unites.elements.size()));
    for (const auto &u : unites.elements) {
        auto ligne = Local::LocalProduitUnitesCompanion::insert(u.id, boutiqueId, u.produitId, u.numeroSerie);
        // Any status other than kVendu is stored as kDisponible, so an unknown word from the
        // server never reaches the table.
        ligne.statut = u.statut == QLatin1String(Models::ProduitUniteModel::kVendu)
                           ? QString::fromLatin1(Models::ProduitUniteModel::kVendu)
                           : QString::fromLatin1(Models::ProduitUniteModel::kDisponible);
        // An empty value is assigned on purpose, which is not the same as leaving the field unset:
        // the server's row names no local sale.
        ligne.venteIdLocal = std::optional<QString>();
        const auto date = u.dateCreation ? Json::parseDateTime(*u.dateCreation) : std::nullopt;
        ligne.dateCreation = date.value_or(maintenant);
        lignes.push_back(std::move(ligne));
    }
    // A list cut short by the paging guards deletes nothing: what it lacks may still be on the server.
    auto application = passe.base().appliquerUnitesServeur(boutiqueId, std::move(lignes), unites.complete);
    co_await std::move(application);
}

} // namespace

// passe is taken by value: the coroutine holds its own copy, which shares the state and therefore
// the stop of the caller's.
QCoro::Task<void> tirerCatalogue(Passe passe, QString boutiqueId)
{
    try {
        // Taken before the request: the rows written while the answer travels keep their content.
        auto marquage = passe.base().marquerCatalogue(boutiqueId);
        Local::OperationsCatalogue::MarqueCatalogue marque = co_await std::move(marquage);
        auto demande = passe.appel([&passe, boutiqueId] { return passe.sync().pull(boutiqueId); });
        const Models::SyncPullResponse reponse = co_await std::move(demande);
        // Checked before anything is written, since the rows below are filed under the requested
        // boutiqueId whatever shop the answer describes.
        if (reponse.boutiqueId != boutiqueId)
            throw Json::JsonFormatError(QStringLiteral("boutique_id"), QStringLiteral("catalogue d’une autre boutique"));
        Catalogue catalogue = enregistrements(boutiqueId, reponse);
        // The mark goes with the rows so that the merge can tell what was written locally after it
        // was taken.
        auto application = passe.base().appliquerCatalogueServeur(boutiqueId, std::move(catalogue.categories),
                                                                  std::move(catalogue.conditionnements),
                                                                  std::move(catalogue.produits), std::move(marque));
        co_await std::move(application);
        // The catalogue is already applied at this point. A failure from here on keeps it and
        // skips what remains, so a refused receipt request also leaves the units for another pull.
        auto recu = passe.appel([&passe, boutiqueId] { return passe.recu().pull(boutiqueId); });
        co_await std::move(recu);
        auto unites = tirerUnites(passe, boutiqueId);
        co_await std::move(unites);
    } catch (const Core::AppException &erreur) {
        qDebug().noquote() << "Catalogue non reçu :" << erreur.message();
    } catch (const Interruption &interruption) {
        // A stop of the pass is not lost by being caught here: verifier throws again at the next
        // appel. An interruption due to the network leaves no such stop, and a later request is
        // tried.
        qDebug().noquote() << interruption.texte();
    }
}

QCoro::Task<void> tirerMouvements(Passe passe, QString boutiqueId)
{
    try {
        auto pages = passe.appel([&passe, boutiqueId] { return passe.mouvements().listerRecents(boutiqueId); });
        const Remote::ListePaginee<Remote::MouvementStockDistant> recus = co_await std::move(pages);
        const QList<Remote::MouvementStockDistant> &mouvements = recus.elements;
        // One transaction, so the received movements are written together or not at all. The list
        // may be incomplete without harm, because nothing is deleted for being absent from it.
        auto ecriture = passe.base().transaction([boutiqueId, mouvements](Local::Requetes &r) {
            for (const auto &m : mouvements) {
                // The local identifier comes first as the key: a movement known as "a1" on a
                // device and "77" on the server is written under "a1", and one without a local
                // identifier under "77". A missing product becomes an empty string.
                auto ligne = Local::LocalMouvementsStockCompanion::insert(m.idLocalSmartphone.value_or(m.id), boutiqueId,
                                                                          m.produitId.value_or(QString()), m.typeMouvement,
                                                                          m.quantite, m.motif, m.auteurNom);
                ligne.produitNom = m.produitNom;
                ligne.auteurId = m.auteurId;
                ligne.dateMouvement = m.dateMouvement;
                ligne.synced = true;
                r.upsert(Local::Tables::localMouvementsStock(), ligne.colonnes());
            }
        });
        co_await std::move(ecriture);
    } catch (const Core::AppException &erreur) {
        qDebug().noquote() << "Mouvements non reçus :" << erreur.message();
    } catch (const Interruption &interruption) {
        qDebug().noquote() << interruption.texte();
    }
}

} // namespace Kovalu::Sync
