#pragma once

// The public welcome page, where a signed-out user starts; its sign-in choices come with the
// accounts feature.
#include "shared/page_provisoire.h"

namespace Kovalu::Auth {

class BienvenueScreen : public Shared::PageProvisoire {
    Q_OBJECT
public:
    explicit BienvenueScreen(QWidget *parent = nullptr)
        : Shared::PageProvisoire(QStringLiteral("Bienvenue sur Kovalu"),
                               QStringLiteral("La connexion à votre compte arrive bientôt sur cette page."), parent)
    {
        setObjectName(QStringLiteral("bienvenue"));
    }
};

} // namespace Kovalu::Auth
