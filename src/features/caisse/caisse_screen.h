#pragma once

// The checkout page; the cart, the product lookup and the payment come with the checkout feature.
#include "core/app/page_provisoire.h"

namespace Kovalu::Caisse {

class CaisseScreen : public Core::PageProvisoire {
    Q_OBJECT
public:
    explicit CaisseScreen(QWidget *parent = nullptr)
        : Core::PageProvisoire(QStringLiteral("Caisse"),
                               QStringLiteral("La vente au comptoir arrive bientôt sur cette page."), parent)
    {
        setObjectName(QStringLiteral("caisse"));
    }
};

} // namespace Kovalu::Caisse
