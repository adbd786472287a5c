/*
 * Puts an editor's scrolling body on its cross-fade, and turns the outcome of a save into a
 * snackbar and a yes or no.
 */
#include "features/restaurant/screens/editeurs.h"

#include "shared/app_snackbar.h"
#include "shared/layout.h"

#include <QFrame>
#include <QScrollArea>

namespace Kovalu::Restaurant {

QScrollArea *corpsEditeur(Shared::FonduEnchaine *fondu, const QString &nom)
{
    auto *defile = new QScrollArea;
    defile->setObjectName(nom);
    defile->setFrameShape(QFrame::NoFrame);
    defile->setWidgetResizable(true);
    defile->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The caller gets the scroll area back, not the width wrapper, so it can still set the widget
    // inside.
    fondu->afficher(QString::fromLatin1(Shared::FonduEnchaine::kContenu), new Shared::LargeurLecture(defile, Shared::kLargeurLecture));
    return defile;
}

// The strings and the task are taken by value, so the coroutine frame holds them across the
// suspension.
QCoro::Task<bool> issueEnregistrement(QWidget *editeur, Async::StopToken stop,
                                      QCoro::Task<std::optional<QString>> ecriture, QString echec, QString reussite)
{
    std::optional<QString> refus;
    try {
        refus = co_await std::move(ecriture);
    } catch (const Async::Cancelled &) {
        throw;
    } catch (...) {
        refus = echec;
    }
    // Tested after the await and before `editeur` is used, since the stop can come while the write
    // is running.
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
