#pragma once

// The restaurant's live data of the current shop, as its screens watch them: the floor plan, the
// orders in progress and in the kitchen, one order, and the menu option groups.
//   const auto tables = _watch(tablesParIdProvider);
#include "data/local/local_table_resto.h"
#include "data/remote/groupe_options.h"
#include "features/restaurant/commande.h"
#include "framework/state/state.h"

#include <QHash>
#include <QList>
#include <QString>

#include <optional>
#include <vector>

namespace Kovalu::Restaurant {

// The floor plan, in plan order, and by identifier; empty without a current shop.
extern const State::StreamProvider<std::vector<Local::LocalTableResto>> tablesRestoProvider;
extern const State::Provider<QHash<QString, Local::LocalTableResto>> tablesParIdProvider;
// The current shop's orders in progress, and those with the paid ones still in the kitchen.
extern const State::StreamProvider<std::vector<CommandeAvecLignes>> commandesEnCoursProvider;
extern const State::StreamProvider<std::vector<CommandeAvecLignes>> commandesEnCuisineProvider;
// One order with its lines, followed live; none once it no longer exists.
extern const State::Family<State::StreamProvider<std::optional<CommandeAvecLignes>>, QString> commandeProvider;
extern const State::StreamProvider<QList<Remote::GroupeOptions>> groupesOptionsProvider;
// Each product's option groups, in the order of the shop's group list; empty while they load.
extern const State::Provider<QHash<QString, QList<Remote::GroupeOptions>>> groupesParProduitProvider;
// The names of a line's options joined by ", "; empty for none or an unreadable text.
QString texteOptions(const QString &optionsJson);

} // namespace Kovalu::Restaurant
