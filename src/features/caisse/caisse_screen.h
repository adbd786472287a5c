#pragma once

// The checkout page; the cart, the product lookup and the payment come with the checkout feature.
#include "shared/page_provisoire.h"

namespace Kovalu::Caisse {

class CaisseScreen : public Shared::PageProvisoire {
    Q_OBJECT
public:
    explicit CaisseScreen(QWidget *parent = nullptr)
        : Shared::PageProvisoire(QStringLiteral("Caisse"),
                               QStringLiteral("La vente au comptoir arrive bientôt sur cette page."), parent)
    {
        setObjectName(QStringLiteral("caisse"));
    }
};

} // namespace Kovalu::Caisse
