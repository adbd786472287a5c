/*
 * Works out what the product area shows, from the arguments alone and with no state kept between
 * calls. The shelves that hold products come first, the chosen shelf is checked against them, and
 * the shelf that results narrows the products together with the search text.
 */
#include "features/caisse/vente_rapide/vente_rapide_catalogue.h"

#include <algorithm>

namespace Kovalu::Caisse {

int colonnesGrille(int largeur, bool bureau)
{
    // Integer division drops the fraction: a width of 1000 gives 980 / 164 = 5 columns, and 300
    // gives 1, raised to 3.
    if (bureau)
        return std::clamp((largeur - 32 + 12) / 164, 3, 14);
    return std::clamp(largeur / 128, 3, 8);
}

bool disponible(const Local::LocalProduit &produit, bool restaurant, const QSet<QString> &epuises)
{
    if (restaurant && epuises.contains(produit.id))
        return false;
    return !produit.suiviStock || produit.stockActuel > 0 || produit.gereParSerie;
}

QList<Shared::Categorie> rayonsAffiches(const Local::ListeProduits &produits, const QList<Shared::Categorie> &categories)
{
    QSet<QString> utilisees;
    for (const Local::LocalProduit &produit : produits) {
        if (produit.categorieId)
            utilisees.insert(*produit.categorieId);
    }
    QList<Shared::Categorie> rayons;
    for (const Shared::Categorie &categorie : categories) {
        // A parent shelf with no product of its own stays when one of its sub-shelves is in use.
        if (Shared::idsAvecSousRayons(categorie.id, categories).intersects(utilisees))
            rayons << categorie;
    }
    return rayons;
}

std::optional<QString> rayonApplique(const std::optional<QString> &choisi, const QList<Shared::Categorie> &rayons)
{
    if (!choisi)
        return std::nullopt;
    const bool montre = std::any_of(rayons.begin(), rayons.end(),
                                    [&](const Shared::Categorie &rayon) { return rayon.id == *choisi; });
    return montre ? choisi : std::nullopt;
}

std::vector<Local::LocalProduit> produitsAffiches(const Local::ListeProduits &produits, const std::optional<QString> &rayon, const QString &recherche,
                                                  const ContexteCatalogue &contexte)
{
    const QSet<QString> ids = rayon ? Shared::idsAvecSousRayons(*rayon, contexte.categories) : QSet<QString>();
    const QString texte = recherche.trimmed().toLower();
    std::vector<std::pair<bool, const Local::LocalProduit *>> retenus;
    for (const Local::LocalProduit &produit : produits) {
        // A product without a shelf drops out as soon as a shelf is applied.
        if (rayon && !(produit.categorieId && ids.contains(*produit.categorieId)))
            continue;
        if (!texte.isEmpty() && !produit.nom.toLower().contains(texte)
            && !produit.codeBarre.value_or(QString()).contains(texte))
            continue;
        // Pointers into `produits` are sorted instead of the products, which are copied once at
        // the end; `produits` must not change in between.
        retenus.emplace_back(disponible(produit, contexte.restaurant, contexte.epuises), &produit);
    }
    const auto parNom = [](const auto &a, const auto &b) { return a.second->nom < b.second->nom; };
    // The catalogue comes in name order: then a keystroke only moves the unavailable ones last.
    if (std::is_sorted(retenus.begin(), retenus.end(), parNom))
        std::stable_partition(retenus.begin(), retenus.end(), [](const auto &r) { return r.first; });
    else
        std::stable_sort(retenus.begin(), retenus.end(), [&](const auto &a, const auto &b) {
            // Differing flags mean one of the two is available, and that one goes first.
            if (a.first != b.first)
                return a.first;
            return parNom(a, b);
        });
    std::vector<Local::LocalProduit> resultat;
    resultat.reserve(retenus.size());
    for (const auto &[dispo, produit] : retenus)
        resultat.push_back(*produit);
    return resultat;
}

} // namespace Kovalu::Caisse
