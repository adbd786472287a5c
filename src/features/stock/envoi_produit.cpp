/*
 * Converts the product form's typed texts into the values to store, then into the arguments of a
 * creation or an edit. `valeursEnvoi` does the reading and the arithmetic; `optionsCreation` and
 * `modification` copy its result, taking the category and the tracking flags straight from the
 * form. The main fields describe the top packaging when the product is sold by the unit, so they
 * are converted to the single unit there. Otherwise they pass through as typed.
 */
#include "features/stock/envoi_produit.h"

#include "core/utils/arrondi.h"

#include <cmath>

using namespace Qt::StringLiterals;

namespace Kovalu::Stock {

namespace {

// None for empty text or anything but a whole number, such as "12.5"; the caller chooses the
// fallback.
std::optional<qint64> entier(const QString &texte)
{
    bool ok = false;
    const qint64 v = texte.trimmed().toLongLong(&ok);
    return ok ? std::optional(v) : std::nullopt;
}

} // namespace

QString montantEntier(std::optional<double> montant)
{
    if (!montant || *montant == 0)
        return {};
    if (*montant == std::floor(*montant))
        return QString::number(qint64(*montant));
    // 15 significant digits hide binary rounding noise: 12.5 gives "12.5", and 0.1 + 0.2 gives
    // "0.3".
    return QString::number(*montant, 'g', 15);
}

bool detailApplique(const SaisieDetail &detail, const SaisieProduit &saisie)
{
    return detail.actif() && saisie.suiviStock && !saisie.gereParSerie;
}

ValeursEnvoi valeursEnvoi(const SaisieProduit &saisie, const std::optional<Local::LocalProduit> &produit,
                          const SaisieDetail &detail, Core::UuidSource &uuids)
{
    ValeursEnvoi v;
    v.nom = saisie.nom.trimmed();
    const double achat = lireNombre(saisie.achat).value_or(0);
    v.prixVente = lireNombre(saisie.vente).value_or(0);
    v.prixGrossiste = saisie.prixGrossiste;
    v.prixRevendeur = saisie.prixRevendeur;
    // An empty stock counts as 0 and an empty alert as 5, while a typed alert of 0 stays 0.
    v.stock = entier(saisie.stock).value_or(0);
    v.alerte = entier(saisie.alerte).value_or(5);
    v.unite = produit ? produit->unite : std::nullopt;
    const QString code = saisie.codeBarre.trimmed();
    const std::optional<QString> codeSaisi = code.isEmpty() ? std::nullopt : std::optional(code);
    v.detail = detailApplique(detail, saisie);
    if (v.detail) {
        // The number of single units in one top packaging. With 12, a new product entered with a
        // stock of 3 and a cost of 1200 is sent with a stock of 36 and a unit cost of 100.
        const qint64 g = detail.facteurHaut();
        v.unite = detail.nomUnite();
        // `emballages` takes the top tier prices as entry fields, so the numbers are written back
        // as text; a 0 becomes an empty field.
        SaisieTarifs tarifsHaut;
        tarifsHaut.grossiste->setText(saisie.prixGrossiste > 0 ? QString::number(saisie.prixGrossiste, 'g', 15) : QString());
        tarifsHaut.revendeur->setText(saisie.prixRevendeur > 0 ? QString::number(saisie.prixRevendeur, 'g', 15) : QString());
        // Must run before the next assignments: `v.prixVente` still holds the top packaging's
        // price here, and the typed barcode goes to the packagings too. From then on the prices
        // are the single unit's.
        const auto emballages = detail.emballages(codeSaisi, tarifsHaut, v.prixVente, uuids);
        v.emballages = QList<Models::ConditionnementModel>(emballages.begin(), emballages.end());
        v.prixVente = detail.prixUnite();
        const SaisieTarifs *unite = detail.tarifsUnite();
        v.prixGrossiste = unite ? unite->prixGrossiste() : 0;
        v.prixRevendeur = unite ? unite->prixRevendeur() : 0;
        const double coutUnite = Core::arrondir(achat / double(g), 2);
        if (!produit)
            v.prixAchat = coutUnite;
        else if (saisie.achat != saisie.achatInitial)
            v.prixAchat = coutUnite;
        if (!produit) {
            v.stock *= g;
        } else if (!detail.dejaAuDetail() && detail.stockEnHaut()) {
            // The old unit becomes the top packaging: its stock and an untouched alert scale with it.
            v.facteurConversion = int(g);
            // An alert equal to its first text is still in the old unit: 5 becomes 60 with 12 per
            // packaging. A retyped one is taken as single units.
            if (saisie.alerte == saisie.alerteInitial)
                v.alerte *= g;
        }
        // The typed code belongs to the packagings, so the unit keeps its stored code if it was
        // already sold by the unit and otherwise has none.
        v.codeBarre = detail.dejaAuDetail() && produit ? produit->codeBarre : std::nullopt;
    } else {
        v.prixAchat = achat;
        // An empty list differs from none: it clears the levels of a product no longer sold by the
        // unit, where none would leave them stored.
        if (produit && detail.dejaAuDetail())
            v.emballages = QList<Models::ConditionnementModel>();
        v.codeBarre = codeSaisi;
    }
    return v;
}

Catalogue::OptionsProduit optionsCreation(const ValeursEnvoi &valeurs, const SaisieProduit &saisie, std::optional<QString> imageUrl)
{
    Catalogue::OptionsProduit options;
    options.categorieId = saisie.categorieId;
    options.codeBarre = valeurs.codeBarre;
    options.emballages = valeurs.emballages.value_or(QList<Models::ConditionnementModel>());
    options.gereParSerie = saisie.gereParSerie;
    options.imageUrl = std::move(imageUrl);
    options.prixGrossiste = valeurs.prixGrossiste;
    options.prixRevendeur = valeurs.prixRevendeur;
    options.suiviStock = saisie.suiviStock;
    options.unite = valeurs.detail ? valeurs.unite : std::nullopt;
    return options;
}

// Carries no stock figure: `valeurs.stock` is used for a creation only, and an edit that
// introduces levels sends `facteurConversion` instead.
Catalogue::ModificationProduit modification(const ValeursEnvoi &valeurs, const SaisieProduit &saisie, const Local::LocalProduit &produit,
                                 std::optional<QString> imageUrl)
{
    Catalogue::ModificationProduit m;
    m.id = produit.id;
    m.nom = valeurs.nom;
    m.categorieId = saisie.categorieId;
    m.codeBarre = valeurs.codeBarre;
    m.emballages = valeurs.emballages;
    m.facteurConversion = valeurs.facteurConversion;
    m.gereParSerie = saisie.gereParSerie;
    m.prixGrossiste = valeurs.prixGrossiste;
    m.prixRevendeur = valeurs.prixRevendeur;
    m.prixVenteSuggere = valeurs.prixVente;
    m.imageUrl = std::move(imageUrl);
    m.prixAchatMoyen = valeurs.prixAchat;
    m.stockAlerte = valeurs.alerte;
    m.suiviStock = saisie.suiviStock;
    m.unite = valeurs.unite;
    return m;
}

} // namespace Kovalu::Stock
