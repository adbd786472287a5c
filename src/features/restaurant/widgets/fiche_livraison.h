#pragma once

// The delivery details of an order, asked in a sheet, and the call to the customer.
//   if (auto details = co_await demanderLivraison(this)) co_await actions->ouvrir({}, 0, …);
//   co_await appelerClient(container, this, commande.telephoneClient);
#include "framework/state/state.h"

#include <QCoroTask>
#include <QString>

#include <optional>

class QWidget;

namespace Kovalu::Restaurant {

struct DetailsLivraison {
    QString adresse{};
    QString nom{};
    QString telephone{};

    bool operator==(const DetailsLivraison &) const = default;
};

// None when the sheet is dismissed; otherwise the address and telephone are trimmed and checked,
// the name trimmed and possibly empty.
QCoro::Task<std::optional<DetailsLivraison>> demanderLivraison(QWidget *contexte,
                                                               std::optional<DetailsLivraison> initial = std::nullopt);
QCoro::Task<void> appelerClient(State::ProviderContainer &container, QWidget *contexte, QString telephone);

} // namespace Kovalu::Restaurant
