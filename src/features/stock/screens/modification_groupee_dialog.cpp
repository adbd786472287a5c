#include "features/stock/screens/modification_groupee_dialog.h"

namespace Kovalu::Stock {

// Not built yet: changes nothing.
QCoro::Task<bool> afficherModificationGroupeeDialog(QWidget *, State::ProviderContainer &,
                                                    std::vector<Local::LocalProduit>)
{
    co_return false;
}

} // namespace Kovalu::Stock
