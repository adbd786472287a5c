#pragma once

// What the application uses of the maker's announcements: their banners at the top of the home
// screens (amber for an alert, green otherwise, each closed for good on this device), nothing
// while loading, on failure or when there is nothing to show; and their provider, which a refresh
// of a home invalidates to fetch them again.
//   colonne->addWidget(Annonces::bandeauxAnnonces(container, page));
//   container.invalidate(Annonces::annoncesProvider);
#include "features/annonces/annonces_provider.h"

class QWidget;

namespace Kovalu::Annonces {

QWidget *bandeauxAnnonces(State::ProviderContainer &container, QWidget *parent = nullptr);

} // namespace Kovalu::Annonces
