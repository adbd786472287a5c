/*
 * Supplies a navigation with no hook set, and opens a page and waits for its destruction.
 */
#include "shared/navigation.h"

#include "shared/page_modale.h"

#include <QPointer>
#include <QWidget>

namespace Kovalu::Shared {

const State::Provider<Navigation> navigationProvider{[](State::Ref &) { return Navigation{}; },
                                                     {.name = QStringLiteral("navigation")}};

QCoro::Task<void> ouvrirEtAttendre(State::ProviderContainer &container, QWidget *contexte, QWidget *page)
{
    // If opening already destroyed the page, this is null and the wait ends at once.
    QPointer<QWidget> ouverte = page;
    if (const auto &ouvrir = container.read(navigationProvider).ouvrirPage) {
        ouvrir(contexte, page);
    } else {
        // Without this, closing the window would only hide the page and the wait would go on.
        page->setAttribute(Qt::WA_DeleteOnClose);
        page->resize(contexte ? contexte->window()->size() : QSize(1280, 800));
        page->show();
    }
    co_await attendreDestruction(ouverte.data());
}

} // namespace Kovalu::Shared
