#include "features/caisse/vente_rapide/vente_rapide_screen.h"

#include "features/restaurant/restaurant.h"
#include "shared/app_button.h"
#include "shared/page_provisoire.h"

#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace Kovalu::Caisse {

VenteRapideScreen::VenteRapideScreen(State::ProviderContainer &container, QWidget *parent) : QWidget(parent)
{
    setObjectName(u"VenteRapideScreen"_s);
    auto *colonne = new QVBoxLayout(this);
    colonne->addWidget(new Shared::PageProvisoire(u"Vente rapide"_s, u"La vente rapide au comptoir arrive bientôt."_s, this), 1);
    auto *complete = new Shared::AppButton(u"Ouvrir la caisse complète"_s, [&container] {
        container.read(Restaurant::caisseCompleteProvider.notifier()).set(true);
    });
    complete->setObjectName(u"caisseComplete"_s);
    colonne->addWidget(complete, 0, Qt::AlignHCenter);
    colonne->addSpacing(24);
}

QWidget *ecranVenteRapide(State::ProviderContainer &container, QWidget *parent)
{
    return new VenteRapideScreen(container, parent);
}

} // namespace Kovalu::Caisse
