#pragma once

// The menu picker of a table order: a bottom sheet on narrow windows, a side panel kept beside the
// order's ticket on the desktop.
//   co_await ouvrirChoixMenu(container, this, commande.id());   // ends when the sheet closes
//   auto *volet = new ChoixMenuVolet(container, commandeId, this);
#include "framework/state/state.h"

#include <QCoroTask>
#include <QString>
#include <QWidget>

namespace Kovalu::Restaurant {

class ChoixMenuVolet : public QWidget {
public:
    ChoixMenuVolet(State::ProviderContainer &container, QString commandeId, QWidget *parent = nullptr);
};

QCoro::Task<void> ouvrirChoixMenu(State::ProviderContainer &container, QWidget *contexte, QString commandeId);

} // namespace Kovalu::Restaurant
