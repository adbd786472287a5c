/*
 * Works out what the counting screen shows from values handed to it, without reading a database or
 * a provider. `ListeComptage` prepares searchable texts once and then answers each filter change
 * with positions into its product list. A scan or a button press gives a quantity in base units,
 * which `repartirParNiveaux` spreads over the sheet's fields and `totalDesNiveaux` adds up again,
 * so both must keep the same order of levels.
 */
#include "features/stock/inventaire_comptage.h"

#include "core/utils/texte.h"

#include <algorithm>
#include <limits>

namespace Kovalu::Stock {

namespace {

// `envoyer` narrows the counted quantity to int; a total capped here passes through that cast
// unchanged.
constexpr qint64 kTotalMax = std::numeric_limits<int>::max();

// " 12 " reads as 12; an empty text, "12a", "-5" or a number too large for qint64 reads as 0.
qint64 lire(const QString &texte)
{
    bool ok = false;
    const qint64 valeur = texte.trimmed().toLongLong(&ok);
    return ok && valeur > 0 ? valeur : 0;
}

} // namespace

ListeComptage::ListeComptage(std::vector<Local::LocalProduit> produits, const QSet<QString> &categories)
    : _produits(std::move(produits))
{
    _noms.reserve(qsizetype(_produits.size()));
    _codes.reserve(qsizetype(_produits.size()));
    _rayons.reserve(qsizetype(_produits.size()));
    // One entry goes into each list per product, so a position means the same product in all of
    // them. The loop reads the member because the parameter has been moved from.
    for (const Local::LocalProduit &p : _produits) {
        _noms.append(Core::normaliserTexte(p.nom));
        _codes.append(p.codeBarre.value_or(QString()).toLower());
        const QString rayon = p.categorieId.value_or(QString());
        _rayons.append(categories.contains(rayon) ? rayon : QString());
    }
}

std::vector<int> ListeComptage::filtrer(const FiltresComptage &filtres, const QSet<QString> &comptes) const
{
    const QString brute = filtres.recherche.trimmed().toLower();
    const QString cherche = Core::normaliserTexte(filtres.recherche);
    std::vector<int> positions;
    for (int i = 0; i < int(_produits.size()); ++i) {
        if (filtres.rayon && _rayons[i] != *filtres.rayon)
            continue;
        // Keeps a product when being counted is what the filter asks for: a counted product passes
        // `comptes` and fails `aCompter`.
        if (filtres.filtre != FiltreComptage::tous && comptes.contains(_produits[size_t(i)].id) != (filtres.filtre == FiltreComptage::comptes))
            continue;
        // A name matches on any part, a barcode only as a whole: "123" does not find the code
        // "1234". A search made of spaces filters nothing.
        if (!brute.isEmpty() && !_noms[i].contains(cherche) && _codes[i] != brute)
            continue;
        positions.push_back(i);
    }
    return positions;
}

QString noteListeVide(const FiltresComptage &filtres)
{
    // A search without a match does not prove that everything is counted, hence the test for an
    // empty search.
    if (filtres.filtre == FiltreComptage::aCompter && filtres.recherche.isEmpty())
        return QStringLiteral("Tout est compté ! Passez à « Voir le résultat ».");
    return QStringLiteral("Aucun produit trouvé.");
}

std::optional<ProduitScanne> produitDuCode(const QString &code, std::span<const Local::LocalProduit> comptables,
                                           const Catalogue::ConditionnementsParProduit &conditionnements,
                                           const std::vector<Local::ComptageInventaire> &comptages)
{
    // An uncounted product gives 0, so its first scan opens the sheet at 1.
    const auto courant = [&](const QString &id) -> qint64 {
        for (const Local::ComptageInventaire &c : comptages)
            if (c.produitId == id)
                return c.quantiteComptee;
        return 0;
    };
    if (!code.isEmpty())
        for (const Local::LocalProduit &p : comptables)
            if (p.codeBarre && *p.codeBarre == code)
                return ProduitScanne{p, std::min(courant(p.id) + 1, kQuantiteMax)};
    // With 12 counted, scanning a pack of 6 opens at 18. The cap is the total's, not a single
    // field's.
    if (const auto emballage = Catalogue::emballageDuCode(code, comptables, conditionnements))
        return ProduitScanne{emballage->produit, std::min(courant(emballage->produit.id) + emballage->niveau.facteur, kTotalMax)};
    return std::nullopt;
}

// "3" with a step of −5 gives 0, and "999999" with +1 stays there.
qint64 quantiteAjustee(const QString &texte, int pas)
{
    return std::clamp(lire(texte) + pas, qint64(0), kQuantiteMax);
}

std::vector<qint64> repartirParNiveaux(qint64 quantite, std::span<const Catalogue::NiveauVente> niveaux)
{
    std::vector<qint64> champs;
    qint64 reste = std::max<qint64>(quantite, 0);
    // Levels come smallest first, so they are walked backwards: 29 over factors 1, 6 and 24 gives
    // 1, 0, 5. Raising a factor to at least 1 avoids a division by zero.
    for (auto it = niveaux.rbegin(); it != niveaux.rend(); ++it) {
        const qint64 facteur = std::max(it->facteur, 1);
        champs.push_back(reste / facteur);
        reste %= facteur;
    }
    return champs;
}

qint64 totalDesNiveaux(const QStringList &champs, std::span<const Catalogue::NiveauVente> niveaux)
{
    qint64 total = 0;
    for (size_t i = 0; i < niveaux.size() && qsizetype(i) < champs.size(); ++i) {
        // The first field belongs to the last level: "1", "0", "5" over factors 1, 6 and 24 give
        // 24 + 0 + 5 = 29.
        const Catalogue::NiveauVente &niveau = niveaux[niveaux.size() - 1 - i];
        // Each field holds at most kChiffresQuantite digits: the product cannot overflow.
        total = std::min(total + std::min(lire(champs[qsizetype(i)]), kQuantiteMax) * std::max(niveau.facteur, 1), kTotalMax);
    }
    return total;
}

} // namespace Kovalu::Stock
