#pragma once

// The local effects of a return the server accepted: the cash given back is noted in the open
// cash session, the goods go back into stock (a pack counted in its base units) and sold serial
// units come back available, all in one transaction; then the cash figures are refreshed and the
// catalogue pulled. Nothing here waits for upload: the server applied the return already.
//   const bool applique = co_await container.read(retourStockProvider)->appliquerRetour(vente, retour);
// A return is applied once in a database: the same return identifier given again (a retry after
// a failure, a second tap, another run) changes nothing and gives false, so neither the refund nor the stock is
// counted twice. A failed transaction leaves nothing and may be tried again.
#include "data/models/vente_historique.h"
#include "framework/state/state.h"

#include <QCoroTask>

#include <memory>

namespace Kovalu::Ventes {

class RetourStockService {
public:
    explicit RetourStockService(State::ProviderContainer &container) : _container(container) {}

    // True once applied; false for a return this database applied already. A
    // failure of the drawer note or of the stock reaches the caller; the catalogue pull's does not.
    QCoro::Task<bool> appliquerRetour(Models::VenteHistorique vente, Models::RetourHistorique retour);

private:
    State::ProviderContainer &_container;
};

extern const State::Provider<std::shared_ptr<RetourStockService>> retourStockProvider;

} // namespace Kovalu::Ventes
