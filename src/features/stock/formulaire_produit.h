#pragma once

// The doors into product creation that the till and the stock list open: the product form for a
// product (new, or prefilled with a barcode or a name) and the chooser of a product's type. The
// form itself, `ProduitFormDialog`, lives in screens/produit_form_dialog.h. The opener is a
// provider, so that tests put a form of their own in its place:
//   const bool cree = co_await container.read(produitFormProvider)(this, container, {.codeBarre = code});
#include <QCoroTask>
#include <QWidget>

#include "data/local/local_produit.h"
#include "features/stock/type_produit.h"
#include "framework/state/state.h"
#include <functional>
#include <optional>

namespace Kovalu::Stock {

struct OptionsFormulaireProduit {
    std::optional<Local::LocalProduit> produit{}; // edited; none: a new product
    std::optional<QString> codeBarre{};
    std::optional<QString> nomInitial{};
    std::optional<TypeProduit> type{}; // chosen at creation: the form's starting values and texts
};

// True when the form changed something (a save, a deletion, products added).
using OuvreurFormulaireProduit =
    std::function<QCoro::Task<bool>(QWidget *, State::ProviderContainer &, OptionsFormulaireProduit)>;

extern const State::Provider<OuvreurFormulaireProduit> produitFormProvider;

// Starts the creation of a product named `nomInitial`: its kind first (asked only when the shop
// has more than plain products), then its editor — the product form, or the new-model screen for
// sizes and colours or shoes. True when the form saved a product, or the new-model screen was
// shown; false when the kind sheet was dismissed or the form closed without a result.
QCoro::Task<bool> nouveauProduitParType(QWidget *contexte, State::ProviderContainer &container, QString nomInitial);

} // namespace Kovalu::Stock
