#pragma once

// The doors into product creation that the till and the stock list open: the product form for a
// product (new, or prefilled with a barcode or a name) and the chooser of a product's type. The
// form itself comes with the product form screens; until then `ProduitFormDialog` is a titled
// stand-in that saves nothing. The opener is a provider, so that tests put a form of their own in
// its place:
//   const bool cree = co_await container.read(produitFormProvider)(this, container, {.codeBarre = code});
#include <QCoroTask>
#include <QWidget>

#include "data/local/local_produit.h"
#include "framework/state/state.h"
#include <functional>
#include <optional>

namespace Kovalu::Stock {

struct OptionsFormulaireProduit {
    std::optional<Local::LocalProduit> produit{}; // edited; none: a new product
    std::optional<QString> codeBarre{};
    std::optional<QString> nomInitial{};
};

// True when a product was saved.
using OuvreurFormulaireProduit =
    std::function<QCoro::Task<bool>(QWidget *, State::ProviderContainer &, OptionsFormulaireProduit)>;

class ProduitFormDialog : public QWidget {
    Q_OBJECT
public:
    explicit ProduitFormDialog(const OptionsFormulaireProduit &options, QWidget *parent = nullptr);
};

extern const State::Provider<OuvreurFormulaireProduit> produitFormProvider;

// Starts the creation of a product named `nomInitial`: its type first, then its form.
QCoro::Task<void> nouveauProduitParType(QWidget *contexte, State::ProviderContainer &container, QString nomInitial);

} // namespace Kovalu::Stock
