#pragma once

// The sheet that shows an access's full code, once: copy it, send it by WhatsApp, or close it once
// kept. Neither a tap outside nor a drag closes it.
//   Shared::Dialogue *feuille = creerFeuilleCodeComptable(container, this, nomBoutique, cabinet, code);
#include "framework/state/state.h"

#include <QString>

#include <optional>

class QWidget;

namespace Kovalu::Shared {
class Dialogue;
}

namespace Kovalu::Comptable {

Shared::Dialogue *creerFeuilleCodeComptable(State::ProviderContainer &container, QWidget *contexte,
                                            const std::optional<QString> &nomBoutique, const QString &cabinet,
                                            const QString &code);

} // namespace Kovalu::Comptable
