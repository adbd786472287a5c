/*
 * Works out, without widgets, what the menu picker shows: the dishes that match a category and a
 * search, the quantities still to send, why a dish is refused and the label of the closing button.
 * The functions keep no state; the order, the products and the sold-out marks are passed in.
 */
#include "features/restaurant/widgets/choix_menu.h"

#include "core/utils/texte.h"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace Kovalu::Restaurant {

QString libelleMoment(qint64 moment)
{
    switch (moment) {
    case 1:
        return u"Entrée"_s;
    case 2:
        return u"Plat"_s;
    case 3:
        return u"Dessert"_s;
    default:
        return u"Tout de suite"_s;
    }
}

// Both the search and the names are normalised before comparing. No category, or a search that
// normalises to nothing, filters nothing out.
std::vector<Local::LocalProduit> platsAffiches(const Local::ListeProduits &produits, const QSet<QString> &epuises,
                                               const std::optional<QString> &categorieId, const QString &recherche)
{
    const QString cherche = Core::normaliserTexte(recherche);
    std::vector<Local::LocalProduit> plats;
    for (const auto &produit : produits) {
        if (categorieId && produit.categorieId != categorieId)
            continue;
        if (!cherche.isEmpty() && !Core::normaliserTexte(produit.nom).contains(cherche))
            continue;
        plats.push_back(produit);
    }
    // Marked dishes sink below the others, then names decide; equal names keep the order they came
    // in.
    std::stable_sort(plats.begin(), plats.end(), [&](const auto &a, const auto &b) {
        const bool aEpuise = epuises.contains(a.id);
        const bool bEpuise = epuises.contains(b.id);
        if (aEpuise != bEpuise)
            return bEpuise;
        return QString::compare(a.nom, b.nom, Qt::CaseSensitive) < 0;
    });
    return plats;
}

// Two unsent lines of one dish, for 2 and 3, give 5 under its identifier and 5 in the total.
QuantitesAEnvoyer quantitesAEnvoyer(const CommandeAvecLignes &commande)
{
    QuantitesAEnvoyer attente;
    for (const auto &ligne : commande.lignes())
        if (ligne.statut == u"A_ENVOYER"_s && ligne.produitId) {
            attente.parProduit[*ligne.produitId] += ligne.quantite;
            attente.total += ligne.quantite;
        }
    return attente;
}

// Stock counts only for a dish whose stock is tracked. Must agree with refusIndisponible, which
// tests the same conditions.
bool indisponible(const Local::LocalProduit &produit, const QSet<QString> &epuises)
{
    return epuises.contains(produit.id) || (produit.suiviStock && produit.stockActuel <= 0);
}

std::optional<QString> refusIndisponible(const Local::LocalProduit &produit, const QSet<QString> &epuises)
{
    // The mark comes first, as it is the one a long press can lift.
    if (epuises.contains(produit.id))
        return produit.nom + u" n’est pas disponible. Appui long pour le remettre."_s;
    if (produit.suiviStock && produit.stockActuel <= 0)
        return produit.nom + u" n’est plus en stock."_s;
    return std::nullopt;
}

QString libelleTermine(qint64 aEnvoyer)
{
    // 0 gives "Fermer", 1 "Terminé · 1 article à envoyer", 3 "Terminé · 3 articles à envoyer".
    if (aEnvoyer <= 0)
        return u"Fermer"_s;
    return u"Terminé · "_s + QString::number(aEnvoyer) + (aEnvoyer >= 2 ? u" articles"_s : u" article"_s)
           + u" à envoyer"_s;
}

} // namespace Kovalu::Restaurant
