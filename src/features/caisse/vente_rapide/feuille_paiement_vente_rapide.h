#pragma once

// The quick sale's payment sheet: takes the money for the whole basket in one step, records the
// sale through the checkout, prints the tickets and shows the success screen and the receipt.
//   co_await ouvrirFeuillePaiement(container, this);   // ends when what followed the sale is closed
#include <QCoroTask>

class QWidget;

namespace Kovalu::State {
class ProviderContainer;
}

namespace Kovalu::Caisse {

QCoro::Task<void> ouvrirFeuillePaiement(State::ProviderContainer &container, QWidget *contexte);

} // namespace Kovalu::Caisse
