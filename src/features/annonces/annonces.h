#pragma once

// What the application uses of the maker's announcements: their banners at the top of the home
// screens (amber for an alert, green otherwise, each closed for good on this device), nothing
// while loading, on failure or when there is nothing to show.
//   colonne->addWidget(Annonces::bandeauxAnnonces(container, page));
class QWidget;

namespace Kovalu::State {
class ProviderContainer;
}

namespace Kovalu::Annonces {

QWidget *bandeauxAnnonces(State::ProviderContainer &container, QWidget *parent = nullptr);

} // namespace Kovalu::Annonces
