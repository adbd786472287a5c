#pragma once

// What the inventory screens offer to download: one inventory's report (PDF or spreadsheet), and
// the state of the stock (PDF or spreadsheet) or a counting sheet to print. A choice sheet lists
// the outputs; the chosen one opens the document sheet or the share sheet. A dismissed choice
// produces nothing.
//   Async::launch(ouvrirTelechargementInventaire(this, container, inventaire, etat.libelle));
#include "data/remote/inventaires_api.h"
#include "framework/state/state.h"

#include <QCoroTask>
#include <QString>

#include <functional>
#include <optional>

class QWidget;

namespace Kovalu::Stock {

struct ChoixTelechargement {
    char16_t icone = 0;
    QString titre;
    QString sousTitre;
    std::function<QCoro::Task<void>()> action;
};

// The sheet of choices titled `titre`; the index chosen, nothing when dismissed.
QCoro::Task<std::optional<int>> choisirTelechargement(QWidget *contexte, QList<ChoixTelechargement> choix, QString titre);

QCoro::Task<void> ouvrirTelechargementInventaire(QWidget *contexte, State::ProviderContainer &container,
                                                 Remote::Inventaire inventaire, QString etat);
QCoro::Task<void> ouvrirTelechargementsStock(QWidget *contexte, State::ProviderContainer &container);

} // namespace Kovalu::Stock
