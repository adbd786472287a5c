#pragma once

// The import of a catalogue or of a list of customers and suppliers, as the rest of the
// application opens it: the import screen, with what to import.
//   Async::launch(ouvrirImport(this, container, TypeImport::produits));
#include <QCoroTask>

class QWidget;

namespace Kovalu::State {
class ProviderContainer;
}

namespace Kovalu::Importation {

// What the import screen brings in; the user can switch on its first step.
enum class TypeImport { produits, tiers };

// The import screen as a full page over the window of `contexte`, until it is closed.
QCoro::Task<void> ouvrirImport(QWidget *contexte, State::ProviderContainer &container, TypeImport type);
// The import screen for a frame of its own (a side pane, a pushed page): it deletes itself when
// the user is done with it or goes back. `retourAuCadre`: the frame has its own back arrow (the
// desktop's side pane), and the screen shows none.
QWidget *ecranImport(State::ProviderContainer &container, TypeImport type, bool retourAuCadre = false);

} // namespace Kovalu::Importation
