/*
 * Turns a cart into sale lines with whole prices that add up to the amount due.
 * construireLignesVente lists the ordinary lines and has resoudreLignesLot split each bundle's
 * price; appliquerRemiseGlobale then spreads the discounted total, and lignesFinales chains the
 * two. Both splits go through repartirHamilton unit by unit, and equal units are grouped again, so
 * one cart line may come out as several.
 */
#include "features/caisse/noyau/lignes_vente.h"

#include "core/utils/arrondi.h"

#include <QSet>

#include <algorithm>
#include <cmath>
#include <numeric>

namespace Kovalu::Caisse {

namespace {

// The line discount is a percentage and the result is not rounded: 2000 at 10 gives 1800, 999 at
// 10 gives 899.1.
double prixRemise(const PanierItem &ligne)
{
    return ligne.prixUnitaire * (1 - ligne.remise / 100);
}

} // namespace

qint64 nombreArticles(std::span<const PanierItem> lignes)
{
    qint64 n = 0;
    for (const PanierItem &ligne : lignes)
        n += ligne.quantite;
    return n;
}

double sousTotalPanier(std::span<const PanierItem> lignes)
{
    double total = 0;
    QSet<QString> lotsComptes;
    for (const PanierItem &ligne : lignes) {
        if (!ligne.lotId) {
            total += prixRemise(ligne) * ligne.quantite;
        } else if (!lotsComptes.contains(*ligne.lotId)) {
            // A bundle's price covers all its lines, so it is added at the first one only: three
            // lines of a 5000 bundle add 5000, not 15000. Their own line discounts play no part.
            lotsComptes.insert(*ligne.lotId);
            total += ligne.lotPrixTotal.value_or(0.0);
        }
    }
    return total;
}

double totalPanier(std::span<const PanierItem> lignes, double remisePourcent)
{
    // Uses the same totalApresRemise as appliquerRemiseGlobale, so the total and the stored lines
    // follow one rounding.
    return double(totalApresRemise(sousTotalPanier(lignes), remisePourcent));
}

// Reads a typed amount with spaces anywhere and a comma or a point: "1 234,5" gives 1234.5. Blank
// text gives nothing, as does "1,2,3", whose two points do not parse.
std::optional<double> lireNombre(const QString &texte)
{
    QString nombre;
    nombre.reserve(texte.size());
    for (const QChar c : texte) {
        if (c.isSpace())
            continue;
        nombre.append(c == u',' ? u'.' : c);
    }
    if (nombre.isEmpty())
        return std::nullopt;
    bool ok = false;
    const double valeur = nombre.toDouble(&ok);
    if (!ok || !std::isfinite(valeur))
        return std::nullopt;
    return valeur;
}

// Largest remainder split: each weight gets its truncated share, then the units left over go to
// the largest remainders. Weights 1000 and 2000 with a total of 1000 give 333 and 666, and the
// missing 1 goes to the second, making 667.
std::vector<qint64> repartirHamilton(std::span<const qint64> poids, qint64 total)
{
    const auto n = qint64(poids.size());
    if (n == 0)
        return {};
    // 128 bits, because a weight times the total can exceed 64.
    __int128 somme = std::accumulate(poids.begin(), poids.end(), __int128(0));
    const bool egaux = somme == 0;
    // With a zero sum each entry weighs 1, which avoids dividing by zero: 10 over three entries
    // gives 4, 3 and 3.
    if (egaux)
        somme = n;

    std::vector<qint64> quotas(poids.size());
    std::vector<__int128> restes(poids.size());
    for (std::size_t i = 0; i < poids.size(); ++i) {
        const __int128 produit = __int128(egaux ? 1 : poids[i]) * total;
        quotas[i] = qint64(produit / somme);
        __int128 reste = produit % somme;
        if (reste < 0)
            reste += somme < 0 ? -somme : somme;
        restes[i] = reste;
    }
    std::vector<std::size_t> ordre(poids.size());
    std::iota(ordre.begin(), ordre.end(), std::size_t(0));
    // Stable, so equal remainders are served in the order given and the same cart gives the same
    // prices.
    std::stable_sort(ordre.begin(), ordre.end(), [&](std::size_t a, std::size_t b) { return restes[a] > restes[b]; });

    const qint64 attribues = std::accumulate(quotas.begin(), quotas.end(), qint64(0));
    for (qint64 j = 0; j < total - attribues; ++j)
        quotas[ordre[std::size_t(j % n)]] += 1;
    return quotas;
}

std::vector<LigneResolue> resoudreLignesLot(std::span<const PanierItem> lignes, double prixLot)
{
    std::vector<const PanierItem *> unites;
    std::vector<qint64> poids;
    for (const PanierItem &ligne : lignes) {
        // One entry per unit, since a bundle price may not divide evenly: two units at 700 in a
        // bundle sold at 1001 become 501 and 500. A line with quantity 0 contributes nothing.
        for (int i = 0; i < ligne.quantite; ++i) {
            unites.push_back(&ligne);
            poids.push_back(Core::arrondiEntier(ligne.prixUnitaire));
        }
    }
    if (unites.empty())
        return {};
    const auto parts = repartirHamilton(poids, Core::arrondiEntier(prixLot));

    std::vector<LigneResolue> resolues;
    for (std::size_t u = 0; u < unites.size(); ++u) {
        const PanierItem &ligne = *unites[u];
        const double prix = double(parts[u]);
        const bool serie = ligne.estSerialise();
        // Serialised units are never merged, as each stored line carries one number. Others merge
        // only at the same price, product, packaging and factor.
        if (!serie) {
            const auto meme = std::find_if(resolues.begin(), resolues.end(), [&](const LigneResolue &r) {
                return r.produitId == ligne.produitId && r.conditionnementId == ligne.conditionnementId
                    && r.facteur == ligne.facteur && r.prix == prix && !r.numeroSerie;
            });
            if (meme != resolues.end()) {
                ++meme->quantite;
                continue;
            }
        }
        resolues.push_back({.produitId = ligne.produitId,
                            .conditionnementId = ligne.conditionnementId,
                            .conditionnementNom = ligne.conditionnementNom,
                            .facteur = ligne.facteur,
                            .unite = ligne.unite,
                            .quantite = 1,
                            .prix = prix,
                            .prixAchat = ligne.prixAchat,
                            .numeroSerie = serie ? ligne.numeroSerie : std::nullopt});
    }
    return resolues;
}

std::vector<LigneAEnregistrer> construireLignesVente(std::span<const PanierItem> lignes)
{
    std::vector<LigneAEnregistrer> resultat;
    // Bundles keep the order of their first line and come after all the ordinary lines.
    QList<QString> lots;
    for (const PanierItem &ligne : lignes) {
        if (ligne.lotId) {
            if (!lots.contains(*ligne.lotId))
                lots << *ligne.lotId;
            continue;
        }
        resultat.push_back({.produitId = ligne.produitId,
                            .quantite = ligne.quantite,
                            .prix = prixRemise(ligne),
                            .marge = ligne.margeUnitaire() * ligne.quantite,
                            .numeroSerie = ligne.numeroSerie,
                            .conditionnementId = ligne.conditionnementId,
                            .conditionnementNom = ligne.conditionnementNom,
                            .facteur = ligne.facteur,
                            .unite = ligne.unite});
    }
    for (const QString &lot : lots) {
        std::vector<PanierItem> duLot;
        for (const PanierItem &ligne : lignes) {
            if (ligne.lotId == lot)
                duLot.push_back(ligne);
        }
        // duLot cannot be empty, as the identifier came from these same lines. The first line
        // speaks for the bundle's name and price, so its lines must agree on them.
        const PanierItem &premiere = duLot.front();
        for (const LigneResolue &r : resoudreLignesLot(duLot, premiere.lotPrixTotal.value_or(0.0))) {
            resultat.push_back({.produitId = r.produitId,
                                .quantite = r.quantite,
                                .prix = r.prix,
                                .marge = (r.prix - r.prixAchat) * r.quantite,
                                .lotId = lot,
                                .lotNom = premiere.lotNom,
                                .numeroSerie = r.numeroSerie,
                                .conditionnementId = r.conditionnementId,
                                .conditionnementNom = r.conditionnementNom,
                                .facteur = r.facteur,
                                .unite = r.unite});
        }
    }
    return resultat;
}

std::vector<PartRemisee> appliquerRemiseGlobale(std::span<const LigneRemisable> lignes, double pourcent)
{
    const bool prixEntiers =
        std::all_of(lignes.begin(), lignes.end(), [](const LigneRemisable &l) { return std::trunc(l.prix) == l.prix; });
    // Without a discount, whole prices pass through untouched. A fractional price still takes the
    // split below, even at 0 percent, because the stored prices must be whole.
    if (!(pourcent > 0) && prixEntiers) {
        std::vector<PartRemisee> parts;
        parts.reserve(lignes.size());
        for (std::size_t i = 0; i < lignes.size(); ++i)
            parts.push_back({int(i), lignes[i].quantite, lignes[i].prix, lignes[i].cout});
        return parts;
    }

    std::vector<int> indexDesUnites;
    std::vector<qint64> poids;
    double somme = 0;
    for (std::size_t i = 0; i < lignes.size(); ++i) {
        // The amount due comes from the exact prices; the rounded ones serve only as weights for
        // sharing it.
        somme += lignes[i].prix * lignes[i].quantite;
        for (int q = 0; q < lignes[i].quantite; ++q) {
            indexDesUnites.push_back(int(i));
            poids.push_back(Core::arrondiEntier(lignes[i].prix));
        }
    }
    if (indexDesUnites.empty())
        return {};
    const auto partsUnites = repartirHamilton(poids, totalApresRemise(somme, pourcent));

    std::vector<PartRemisee> parts;
    for (std::size_t u = 0; u < indexDesUnites.size(); ++u) {
        const int index = indexDesUnites[u];
        const double prix = double(partsUnites[u]);
        // Units merge only within their own line, so index still leads back to it. A total of 189
        // over two units at 105 gives parts of 95 and 94.
        const auto meme = std::find_if(parts.begin(), parts.end(),
                                       [&](const PartRemisee &p) { return p.index == index && p.prix == prix; });
        if (meme != parts.end())
            ++meme->quantite;
        else
            parts.push_back({index, 1, prix, lignes[std::size_t(index)].cout});
    }
    return parts;
}

std::vector<LigneAEnregistrer> lignesFinales(std::span<const PanierItem> lignes, double pourcent)
{
    const auto avantRemise = construireLignesVente(lignes);
    std::vector<LigneRemisable> remisables;
    remisables.reserve(avantRemise.size());
    for (const LigneAEnregistrer &ligne : avantRemise) {
        // Recovers the unit cost from the line's margin: a price of 1800 with a margin of 600 on 2
        // units gives 1500. A quantity below 1 would make the division meaningless.
        const double cout = ligne.quantite < 1 ? 0.0 : ligne.prix - ligne.marge / ligne.quantite;
        remisables.push_back({ligne.quantite, ligne.prix, cout});
    }
    std::vector<LigneAEnregistrer> finales;
    for (const PartRemisee &part : appliquerRemiseGlobale(remisables, pourcent)) {
        // Product, bundle, serial and packaging fields are copied from the line before discount;
        // quantity, price and margin are replaced. With a cost of 1500, 2 units now at 1700 leave
        // a margin of 400.
        LigneAEnregistrer ligne = avantRemise[std::size_t(part.index)];
        ligne.quantite = part.quantite;
        ligne.prix = part.prix;
        ligne.marge = (part.prix - part.cout) * part.quantite;
        finales.push_back(std::move(ligne));
    }
    return finales;
}

} // namespace Kovalu::Caisse
