#pragma once

// The sheet where the user picks what kind of product to start: "Quel genre de produit ?" and
// one card per offered kind, in the order plat, simple, telephone, tailleCouleur, chaussures.
//   const auto type = co_await choisirTypeProduit(this, typesProposes(activite)); // none: dismissed
#include "features/stock/type_produit.h"
#include "shared/dialogue.h"

#include <QCoroTask>
#include <QWidget>

#include <optional>

namespace Kovalu::Stock {

// The card's title and line for a kind; `simple` reads differently beside a dish.
std::pair<QString, QString> texteChoix(TypeProduit type, bool platPropose);

class FeuilleTypes : public QWidget {
    Q_OBJECT
public:
    FeuilleTypes(Shared::Dialogue &dialogue, QList<TypeProduit> types, QWidget *parent = nullptr);
};

// Shown on a white sheet with rounded top corners and a drag handle (a window on the desktop).
QCoro::Task<std::optional<TypeProduit>> choisirTypeProduit(QWidget *contexte, QList<TypeProduit> types);

} // namespace Kovalu::Stock
