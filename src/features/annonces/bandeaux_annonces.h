#pragma once

// The maker's announcements as banners at the top of the home screens: amber for an alert,
// green otherwise, each with a close button that hides it for good on this device and, when the
// announcement has a web link, "En savoir plus". Shows nothing while loading, on failure or when
// there is nothing to show.
//   colonne->addWidget(new BandeauxAnnonces(container));
#include <QWidget>

#include "features/annonces/annonces.h"
#include "framework/state/state.h"
#include "framework/ui/watcher.h"

class QVBoxLayout;

namespace Kovalu::Annonces {

class BandeauxAnnonces : public QWidget {
    Q_OBJECT
public:
    explicit BandeauxAnnonces(State::ProviderContainer &container, QWidget *parent = nullptr);

private:
    void refresh();

    QVBoxLayout *_colonne;
    Ui::Watcher _watch;
};

} // namespace Kovalu::Annonces
