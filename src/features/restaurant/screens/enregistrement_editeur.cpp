/*
 * Awaits an editor's write and reports it: a refusal or an exception gives an error snackbar and
 * false, no refusal gives a success snackbar and true.
 */
#include "features/restaurant/screens/enregistrement_editeur.h"

#include "shared/app_snackbar.h"

namespace Kovalu::Restaurant {

QCoro::Task<bool> issueEnregistrement(QWidget *editeur, Async::StopToken stop,
                                      QCoro::Task<std::optional<QString>> ecriture, QString echec, QString reussite)
{
    std::optional<QString> refus;
    try {
        refus = co_await std::move(ecriture);
    } catch (...) {
        refus = echec;
    }
    // Comes before both snackbars, so a stopped editor is left alone whatever the write gave.
    if (stop.stopRequested())
        co_return false;
    if (refus) {
        Shared::AppSnackbar::error(editeur, *refus);
        co_return false;
    }
    Shared::AppSnackbar::success(editeur, reussite);
    co_return true;
}

} // namespace Kovalu::Restaurant
