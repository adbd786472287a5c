#pragma once

// Gives several chosen products the same quantity, prices, alert threshold or rayon at once.
//   const bool fait = co_await afficherModificationGroupeeDialog(this, container, choisis);
// Closes with true after a successful change, with nothing when cancelled.
#include "data/local/local_produit.h"
#include "framework/state/state.h"

#include <QCoroTask>
#include <QWidget>

#include <vector>

namespace Kovalu::Stock {

QCoro::Task<bool> afficherModificationGroupeeDialog(QWidget *contexte, State::ProviderContainer &container,
                                                    std::vector<Local::LocalProduit> produits);

} // namespace Kovalu::Stock
