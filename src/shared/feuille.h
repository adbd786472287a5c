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
    // A bottom sheet as tall as a share of the window, its handle dragging it between the two
    // bounds (where it is let go it stays); let go at the lower bound, it closes.
    struct Hauteurs {
        qreal initiale = 0.5;
        qreal minimum = 0.25;
        qreal maximum = 1.0;
    };
    std::optional<Hauteurs> hauteurs = {};
};

Dialogue *creerFeuille(ConstructeurContenu constructeur, QWidget *contexte, const OptionsFeuille &options = {});
QCoro::Task<std::optional<QVariant>> afficherFeuille(ConstructeurContenu constructeur, QWidget *contexte,
                                                     OptionsFeuille options = {});

} // namespace Kovalu::Shared
