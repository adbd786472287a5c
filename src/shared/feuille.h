#pragma once

// A panel that is a bottom sheet on narrow windows and a centred window (FenetreFeuille, at most
// 560 wide and 0.88 of the window's height, with a close button when dismissible) in the desktop
// layout. The content closes it with a value through its Dialogue:
//   auto choix = co_await afficherFeuille([](Dialogue &d) { return new MonPanneau(d); }, this);
#include "shared/dialogue.h"

namespace Kovalu::Shared {

struct OptionsFeuille {
    std::optional<QColor> backgroundColor = {};
    bool enableDrag = true;
    bool isDismissible = true;
    bool isScrollControlled = false; // the sheet may take the full height
    bool showDragHandle = true;
};

Dialogue *creerFeuille(ConstructeurContenu constructeur, QWidget *contexte, const OptionsFeuille &options = {});
QCoro::Task<std::optional<QVariant>> afficherFeuille(ConstructeurContenu constructeur, QWidget *contexte,
                                                     OptionsFeuille options = {});

} // namespace Kovalu::Shared
