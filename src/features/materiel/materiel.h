#pragma once

// The maker's supplies shop, "Matériel Kovalu": printers, paper rolls and accessories, ordered by
// a prepared WhatsApp message.
//   route "/boutique/shop": ecranMateriel(container)
#include "framework/state/state.h"

#include <functional>

class QWidget;

namespace Kovalu::Materiel {

QWidget *ecranMateriel(State::ProviderContainer &container);

} // namespace Kovalu::Materiel
