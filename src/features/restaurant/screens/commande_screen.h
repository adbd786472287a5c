#pragma once

// The working screen of one restaurant order, pushed over the shell from the room and the list of
// open orders.
//   co_await ouvrirCommande(container, this, commandeId);   // ends when the screen is closed
#include "framework/state/state.h"

#include <QCoroTask>
#include <QString>
#include <QWidget>

namespace Kovalu::Restaurant {

class CommandeScreen : public QWidget {
public:
    CommandeScreen(State::ProviderContainer &container, QString commandeId, QWidget *parent = nullptr);

    const QString &commandeId() const { return _commandeId; }

private:
    QString _commandeId;
};

QCoro::Task<void> ouvrirCommande(State::ProviderContainer &container, QWidget *contexte, QString commandeId);

} // namespace Kovalu::Restaurant
