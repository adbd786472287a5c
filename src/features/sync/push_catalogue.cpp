/*
 * Sends a shop's waiting products, serial units and unit deletions, one record per request, and
 * writes the server's answers back to the local database. The three push functions share a
 * pattern: read the waiting rows in one database call, send them in a loop, mark those the server
 * takes and raise an incident for those it refuses. An error that relancerSiPasRefus rethrows ends
 * the step at once, and records handled earlier in the loop keep their marks. Units rely on the
 * products having been pushed first, since a unit whose product is still unsent is skipped.
 */
#include "features/sync/push_catalogue.h"

#include "core/errors/server_error.h"
#include "data/local/catalogue_operations.h"
#include "data/local/tables.h"

#include <algorithm>

namespace Kovalu::Sync {

namespace {

// Incident types. An incident is raised and lifted under the same type and record identifier, so a
// mismatch between the two calls would leave it standing after the record went through.
const QString kProduit = QStringLiteral("produit");
const QString kUnite = QStringLiteral("unite");
const QString kSuppression = QStringLiteral("suppression_unite");

// A waiting product with its starting stock and packaging levels, all read in the same database
// call so that the figures belong together.
struct ProduitLu {
    Local::LocalProduit produit;
    qint64 stockDepart = 0;
    std::vector<Local::LocalConditionnement> niveaux;
};

bool estConflit(const Core::AppException &erreur)
{
    return erreur.kind() == Core::AppException::Kind::Conflict;
}

// The unit under the server's identifier, keeping what the device knows: a unit sold here stays
// sold whatever the server says, until its sale reaches the server.
QCoro::Task<void> remplacerUnite(const Passe &passe, Local::LocalProduitUnite locale, QString serveurId, QString statut)
{
    // One transaction, so that no reader finds the serial number twice, or not at all, between the
    // writing of the new row and the removal of the old one.
    auto remplacement = passe.base().transaction([locale, serveurId, statut](Local::Requetes &r) {
        auto unite = Local::LocalProduitUnitesCompanion::insert(serveurId, locale.boutiqueId, locale.produitId,
                                                                locale.numeroSerie);
        unite.venteIdLocal = locale.venteIdLocal;
        unite.dateCreation = locale.dateCreation;
        unite.statut = locale.statut == QLatin1String(Models::ProduitUniteModel::kVendu) ? locale.statut : statut;
        unite.synced = true;
        r.upsertUnite(unite);
        // When the server kept the local identifier, the upsert has just rewritten this very row,
        // and deleting it would lose the unit.
        if (serveurId != locale.id)
            r.deleteUnite(locale.id);
        // Incidents on units are raised under the local identifier, so that is the one to lift,
        // not the server's.
        r.leverIncident(kUnite, locale.id);
    });
    co_await std::move(remplacement);
}

// The server knows the number already. Another product's number leaves this device: the unit
// goes, with one unit of stock when it was still for sale.
QCoro::Task<int> resoudreConflitUnite(const Passe &passe, QString boutiqueId, Local::LocalProduitUnite locale)
{
    // A failure of this lookup is caught neither here nor in pushUnites: it ends the step with the
    // unit untouched and still waiting.
    auto recherche = passe.appel([&passe, boutiqueId, serie = locale.numeroSerie] {
        return Core::guardDio(passe.unites().scanSerie(boutiqueId, serie));
    });
    const Models::ProduitUniteModel serveur = co_await std::move(recherche);
    if (serveur.produitId == locale.produitId) {
        auto remplacement = remplacerUnite(passe, locale, serveur.id, serveur.statut);
        co_await std::move(remplacement);
        co_return 1;
    }
    // The row and the stock change together. Removing an available unit from a product with 5 in
    // stock leaves 4; a unit already sold leaves the 5 as they are.
    auto retrait = passe.base().transaction([locale](Local::Requetes &r) {
        r.deleteUnite(locale.id);
        if (locale.statut == QLatin1String(Models::ProduitUniteModel::kDisponible))
            r.ajusterStockProduit(locale.produitId, -1);
    });
    co_await std::move(retrait);
    auto signalement = signaler(passe, boutiqueId, locale.id, QStringLiteral("L'IMEI ") + locale.numeroSerie,
                                QStringLiteral("ce numéro est déjà enregistré sur un autre produit : il a été retiré de ce "
                                               "téléphone."),
                                kUnite, true);
    co_await std::move(signalement);
    co_return 0;
}

} // namespace

// Barcode and category come from the arguments, not from the product, so that a retry can leave
// them out while the local row still holds them. A negative starting stock, say -3, is sent as 0.
Models::ProduitCreateRequest requeteProduit(const Local::LocalProduit &produit, qint64 stockDepart,
                                            std::optional<QString> codeBarre, std::optional<QString> categorieId,
                                            const std::vector<Local::LocalConditionnement> &niveaux)
{
    Models::ProduitCreateRequest requete{
        .id = produit.id,
        .boutiqueId = produit.boutiqueId,
        .categorieId = std::move(categorieId),
        .nom = produit.nom,
        .prixAchatMoyen = produit.prixAchatMoyen,
        .prixVenteSuggere = produit.prixVenteSuggere,
        .prixGrossiste = produit.prixGrossiste,
        .prixRevendeur = produit.prixRevendeur,
        .stockActuel = int(std::max<qint64>(0, stockDepart)),
        .stockAlerte = int(produit.stockAlerte),
        .imageUrl = produit.imageUrl,
        .codeBarre = std::move(codeBarre),
        .gereParSerie = produit.gereParSerie,
        .suiviStock = produit.suiviStock,
        .modeleId = produit.modeleId,
        .variante = produit.variante,
        .unite = produit.unite,
    };
    for (const auto &niveau : niveaux) {
        // A level without an identifier is sent with none rather than with an empty string.
        requete.conditionnements.append({
            .id = niveau.id.isEmpty() ? std::nullopt : std::optional(niveau.id),
            .nom = niveau.nom,
            .facteur = int(niveau.facteur),
            .prixVente = niveau.prixVente,
            .prixGrossiste = niveau.prixGrossiste,
            .prixRevendeur = niveau.prixRevendeur,
            .codeBarre = niveau.codeBarre,
        });
    }
    return requete;
}

// Returns how many products the server took. A refused product stays unsynced, so the next pass
// sends it again, starting once more with the barcode and category of its local row.
QCoro::Task<int> pushProduits(Passe passe, QString boutiqueId)
{
    auto lire = passe.base().executer([boutiqueId](Local::Requetes &r) {
        std::vector<ProduitLu> produits;
        QHash<QString, qint64> ecarts;
        for (auto &produit : r.getProduitsByBoutique(boutiqueId)) {
            if (produit.synced)
                continue;
            // Read once, at the first waiting product; with nothing waiting, the query is not
            // made.
            if (produits.empty())
                ecarts = r.ecartsStockEnAttente(boutiqueId);
            // With 7 on the device and a waiting change of -3, the product starts at 7 - (-3) =
            // 10, and the change sent later brings the server to 7. Sending 7 here would take the
            // 3 off twice.
            const qint64 depart = produit.stockActuel - ecarts.value(produit.id);
            // Must come before the push_back, which moves the product away.
            auto niveaux = Local::OperationsCatalogue::getConditionnementsDuProduit(r, produit.id);
            produits.push_back({std::move(produit), std::max<qint64>(0, depart), std::move(niveaux)});
        }
        return produits;
    });
    const std::vector<ProduitLu> produits = co_await std::move(lire);
    int pris = 0;
    for (const ProduitLu &lu : produits) {
        std::optional<QString> codeBarre = lu.produit.codeBarre;
        std::optional<QString> categorie = lu.produit.categorieId;
        // Ends after three requests at most: another turn needs the barcode or the category to
        // have just been emptied, and neither is filled again.
        while (true) {
            // Carries the refusal out of the catch block, where co_await is not allowed.
            std::optional<Core::AppException> echec;
            try {
                const auto requete = requeteProduit(lu.produit, lu.stockDepart, codeBarre, categorie, lu.niveaux);
                auto appel = passe.appel([&passe, requete] { return passe.produits().createProduit(requete); });
                co_await std::move(appel);
            } catch (const Core::AppException &erreur) {
                relancerSiPasRefus(erreur);
                echec = erreur;
            }
            if (!echec) {
                // True when the product has a barcode here but was accepted without it. The local
                // column is then cleared, so that the device agrees with the server.
                const bool sansCode = lu.produit.codeBarre && !codeBarre;
                const bool sansCategorie = lu.produit.categorieId && !categorie;
                auto marquage = passe.base().executer([id = lu.produit.id, sansCode, sansCategorie](Local::Requetes &r) {
                    Local::LocalProduitsCompanion c;
                    c.synced = true;
                    if (sansCode)
                        c.codeBarre = std::optional<QString>();
                    if (sansCategorie)
                        c.categorieId = std::optional<QString>();
                    r.mettreAJourLigne(Local::Tables::localProduits(), c.colonnes(), id);
                    r.leverIncident(kProduit, id);
                });
                co_await std::move(marquage);
                ++pris;
                break;
            }
            // A conflict is put down to the barcode first. If the product meets another conflict
            // once the barcode is gone, it falls through to the incident below.
            if (estConflit(*echec) && codeBarre) {
                codeBarre.reset();
                continue;
            }
            // This refusal has no kind of its own and is recognised by its French text, compared
            // in lower case. Another wording from the server would lead to the incident instead of
            // the retry.
            if (echec->kind() == Core::AppException::Kind::Unknown && categorie
                && echec->message().toLower().contains(u"catégorie inconnue")) {
                categorie.reset();
                continue;
            }
            auto signalement = signaler(passe, boutiqueId, lu.produit.id,
                                        QStringLiteral("Le produit « ") + lu.produit.nom + QStringLiteral(" »"),
                                        echec->message(), kProduit);
            co_await std::move(signalement);
            break;
        }
    }
    co_return pris;
}

// The request does not carry the local identifier, so the one in the server's answer replaces it
// through remplacerUnite. Returns the units created plus those adopted after a conflict.
QCoro::Task<int> pushUnites(Passe passe, QString boutiqueId)
{
    struct Lecture {
        std::vector<Local::LocalProduitUnite> unites;
        QSet<QString> produitsNonEnvoyes;
    };
    auto lire = passe.base().executer([boutiqueId](Local::Requetes &r) {
        Lecture lecture;
        for (auto &unite : r.getUnitesByBoutique(boutiqueId)) {
            if (!unite.synced)
                lecture.unites.push_back(std::move(unite));
        }
        // Asked only when a unit is waiting, in the same database call as the units themselves.
        if (!lecture.unites.empty())
            lecture.produitsNonEnvoyes = r.produitsNonEnvoyes(boutiqueId);
        return lecture;
    });
    const Lecture lecture = co_await std::move(lire);
    int pris = 0;
    for (const Local::LocalProduitUnite &unite : lecture.unites) {
        if (lecture.produitsNonEnvoyes.contains(unite.produitId))
            continue; // waits for its product
        std::optional<Models::ProduitUniteModel> serveur;
        std::optional<Core::AppException> echec;
        try {
            auto appel = passe.appel([&passe, boutiqueId, unite] {
                return Core::guardDio(passe.unites().createUnite(boutiqueId, unite.numeroSerie, unite.produitId));
            });
            serveur = co_await std::move(appel);
        } catch (const Core::AppException &erreur) {
            relancerSiPasRefus(erreur);
            echec = erreur;
        }
        // Either serveur or echec is filled at this point, as an error that is no refusal has
        // already left the function. The branches below count on it when they read echec.
        if (serveur) {
            auto remplacement = remplacerUnite(passe, unite, serveur->id, serveur->statut);
            co_await std::move(remplacement);
            ++pris;
        } else if (estConflit(*echec)) {
            auto resolution = resoudreConflitUnite(passe, boutiqueId, unite);
            // Adds 1 when the unit was adopted and 0 when it was removed from the device.
            pris += co_await std::move(resolution);
        } else {
            auto signalement = signaler(passe, boutiqueId, unite.id, QStringLiteral("L'IMEI ") + unite.numeroSerie,
                                        echec->message(), kUnite);
            co_await std::move(signalement);
        }
    }
    co_return pris;
}

// Success, not found and conflict all close a request, but only success counts in the result.
// After another refusal the request stays and is sent again at the next pass.
QCoro::Task<int> pushSuppressionsUnites(Passe passe, QString boutiqueId)
{
    auto lire = passe.base().executer([boutiqueId](Local::Requetes &r) { return r.getUnitesASupprimer(boutiqueId); });
    const std::vector<Local::UniteASupprimer> demandes = co_await std::move(lire);
    int pris = 0;
    for (const Local::UniteASupprimer &demande : demandes) {
        std::optional<Core::AppException> echec;
        try {
            auto appel = passe.appel([&passe, id = demande.id] { return Core::guardDio(passe.unites().deleteUnite(id)); });
            co_await std::move(appel);
        } catch (const Core::AppException &erreur) {
            relancerSiPasRefus(erreur);
            echec = erreur;
        }
        const QString libelle = QStringLiteral("La suppression de l'IMEI ") + demande.numeroSerie;
        // Not found means the unit is already gone from the server, which is what was asked: the
        // request is withdrawn with neither an incident nor a count.
        const bool faite = !echec || echec->kind() == Core::AppException::Kind::NotFound || estConflit(*echec);
        if (faite) {
            // Comes before the conflict notice is raised: both use the same type and identifier,
            // so lifting afterwards would erase the notice.
            auto retrait = passe.base().executer([id = demande.id](Local::Requetes &r) {
                r.retirerSuppressionUnite(id);
                r.leverIncident(kSuppression, id);
            });
            co_await std::move(retrait);
        }
        if (!echec) {
            ++pris;
        } else if (estConflit(*echec)) {
            // The server keeps the unit: the request is dropped, the notice stays.
            auto signalement = signaler(passe, boutiqueId, demande.id, libelle, echec->message(), kSuppression, true);
            co_await std::move(signalement);
        } else if (!faite) {
            auto signalement = signaler(passe, boutiqueId, demande.id, libelle, echec->message(), kSuppression);
            co_await std::move(signalement);
        }
    }
    co_return pris;
}

} // namespace Kovalu::Sync
