#pragma once

// The catalogue's one service for writing categories ("rayons"). The server decides every change:
// a creation, an edit or a deletion is sent first, and the local table follows the server's
// answer only once it has accepted; there is no offline path. Every write that completes
// invalidates `categoriesProvider`.
//   auto &rayons = container.read(categoriesCrudProvider.notifier());
//   co_await rayons.createCategorie(u"Boissons"_s, u"#1B6B2F"_s, std::nullopt, std::nullopt);
// Without a current shop a creation or an edit fails with "Aucune boutique sélectionnée" and sends
// nothing. Server and transport failures come as the `AppException` of their kind.
#include "framework/state/state.h"

#include <QCoroTask>
#include <QString>
#include <QStringList>

#include <optional>
#include <variant>

namespace Kovalu::Stock {

class CategoriesCrudNotifier : public State::Notifier<std::monostate> {
public:
    std::monostate build() override { return {}; }

    // `couleur` as "#RRGGBB"; `poste` "CUISINE" or "BAR", none for the automatic routing.
    QCoro::Task<void> createCategorie(QString nom, QString couleur, std::optional<QString> parentId,
                                      std::optional<QString> poste);
    // The category first, then each of `sousRayons` in turn given the same colour (with
    // `changerCouleur` only). `poste` none leaves it, "AUTO" clears it. With `deplacer` the parent
    // becomes `parentId`, none meaning the top level. A failure while colouring a sub-rayon stops
    // there: the sub-rayons before it are stored, the category's own row waits for the next refresh.
    QCoro::Task<void> updateCategorie(QString id, QString nom, QStringList sousRayons, bool changerCouleur,
                                      QString couleur, bool deplacer, std::optional<QString> parentId,
                                      std::optional<QString> poste);
    // Only the category row goes: its products and sub-categories stay as they are and, their
    // category gone, count as without category or as top-level ones.
    QCoro::Task<void> deleteCategorie(QString id);
};

extern const State::NotifierProvider<CategoriesCrudNotifier> categoriesCrudProvider;

} // namespace Kovalu::Stock
