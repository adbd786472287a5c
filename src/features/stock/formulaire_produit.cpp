/*
 * Provides the openers of the product form and of the stock movement dialog, and runs the creation
 * of a product from the choice of its type. That flow asks for a type when there is a choice, then
 * either pushes the new-model page for sizes and shoes or opens the product form. Both ways
 * receive the initial name.
 */
#include "features/stock/stock.h"

#include "features/activite/activite.h"
#include "features/stock/screens/feuille_types.h"
#include "features/stock/screens/mouvement_stock_dialog.h"
#include "features/stock/screens/nouveau_modele_screen.h"
#include "features/stock/screens/produit_form_dialog.h"
#include "framework/router/router.h"
#include "framework/ui/lifetime_of.h"


using namespace Qt::StringLiterals;

namespace Kovalu::Stock {

// Holds the function itself, so reading the provider opens nothing.
const State::Provider<OuvreurFormulaireProduit> produitFormProvider{
    [](State::Ref &) -> OuvreurFormulaireProduit { return ouvrirProduitForm; }, {.name = u"produitForm"_s}};

const State::Provider<OuvreurMouvementStock> mouvementStockDialogProvider{
    [](State::Ref &) -> OuvreurMouvementStock { return afficherMouvementStockDialog; }, {.name = u"mouvementStockDialog"_s}};

// `container` is kept by reference across the waits, so it must outlive the task; `nomInitial` is
// a copy held by the coroutine.
QCoro::Task<bool> nouveauProduitParType(QWidget *contexte, State::ProviderContainer &container, QString nomInitial)
{
    const Ui::LifetimeOf vieContexte(contexte);
    // Taken before the first wait: `contexte` can be destroyed while the sheet is open, and the
    // token tells so without touching the widget.
    const Async::StopToken stop = vieContexte.token();
    const QList<TypeProduit> types = typesProposes(container.read(Activite::activiteActiveProvider));
    TypeProduit type = TypeProduit::simple;
    // With the simple type alone there is nothing to choose, so the sheet is skipped.
    if (types != QList<TypeProduit>{TypeProduit::simple}) {
        auto feuille = choisirTypeProduit(contexte, types);
        const std::optional<TypeProduit> choisi = co_await std::move(feuille);
        // Leaves before `contexte` is used again below, both when the sheet closes without a
        // choice and when the widget is gone.
        if (!choisi || stop.stopRequested())
            co_return false;
        type = *choisi;
    }
    // A blank name becomes none; any other is passed on untrimmed.
    const std::optional<QString> nom = nomInitial.trimmed().isEmpty() ? std::nullopt : std::optional(nomInitial);
    if (type == TypeProduit::tailleCouleur || type == TypeProduit::chaussures) {
        Router::Router *routeur = Router::Router::of(contexte);
        if (!routeur)
            co_return false;
        EntreeNouveauModele entree;
        entree.nom = nom;
        entree.premierAxe = premierAxe(type);
        auto page = routeur->push<bool>(u"/stock/modele/nouveau"_s, std::move(entree));
        co_await std::move(page);
        co_return true;
    }
    OptionsFormulaireProduit options;
    options.nomInitial = nom;
    options.type = type;
    const OuvreurFormulaireProduit ouvrir = container.read(produitFormProvider);
    auto formulaire = ouvrir(contexte, container, std::move(options));
    co_return co_await std::move(formulaire);
}

} // namespace Kovalu::Stock
