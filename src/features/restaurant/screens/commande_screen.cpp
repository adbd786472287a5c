#include "features/restaurant/screens/commande_screen.h"

#include "shared/navigation.h"

#include <QPointer>

#include <QCoroSignal>

using namespace Qt::StringLiterals;

namespace Kovalu::Restaurant {

CommandeScreen::CommandeScreen(State::ProviderContainer &, QString commandeId, QWidget *parent)
    : QWidget(parent), _commandeId(std::move(commandeId))
{
    setObjectName(u"CommandeScreen"_s);
}

QCoro::Task<void> ouvrirCommande(State::ProviderContainer &container, QWidget *contexte, QString commandeId)
{
    QPointer<CommandeScreen> ecran = new CommandeScreen(container, std::move(commandeId));
    if (const auto &ouvrir = container.read(Shared::navigationProvider).ouvrirPage) {
        ouvrir(contexte, ecran);
    } else {
        ecran->setAttribute(Qt::WA_DeleteOnClose);
        ecran->resize(contexte ? contexte->window()->size() : QSize(1280, 800));
        ecran->show();
    }
    if (!ecran)
        co_return;
    auto fermeture = qCoro(ecran.data(), &QObject::destroyed);
    co_await std::move(fermeture);
}

} // namespace Kovalu::Restaurant
