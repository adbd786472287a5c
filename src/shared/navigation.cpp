#include "shared/navigation.h"

#include <QCoroSignal>
#include <QPointer>
#include <QWidget>

namespace Kovalu::Shared {

const State::Provider<Navigation> navigationProvider{[](State::Ref &) { return Navigation{}; },
                                                     {.name = QStringLiteral("navigation")}};

QCoro::Task<void> ouvrirEtAttendre(State::ProviderContainer &container, QWidget *contexte, QWidget *page)
{
    QPointer<QWidget> ouverte = page;
    if (const auto &ouvrir = container.read(navigationProvider).ouvrirPage) {
        ouvrir(contexte, page);
    } else {
        page->setAttribute(Qt::WA_DeleteOnClose);
        page->resize(contexte ? contexte->window()->size() : QSize(1280, 800));
        page->show();
    }
    if (!ouverte)
        co_return;
    auto fermeture = qCoro(ouverte.data(), &QObject::destroyed);
    co_await std::move(fermeture);
}

} // namespace Kovalu::Shared
