#pragma once

// The page transition of every route: on a narrow window with motion allowed the new page slides
// in from the right while the page below moves a third of the width left; the first page, every
// page on a desktop-width window and every page under reduced motion fades in over 60 % of the
// 350 ms while the page below stays still. The router calls:
//   TransitionsKovalu::montrer(pile, nouvellePage, {.premiere = false, .bureau = estBureau(pile)});
#include <QStackedWidget>

namespace Kovalu::Theme {

class TransitionsKovalu {
public:
    static constexpr int kDureeMs = 350;

    struct Contexte {
        bool premiere = false; // the first route of its navigator
        bool bureau = false;   // desktop layout
        bool retour = false;   // closing: the top page leaves, the page below comes back
    };
    struct Choix {
        bool pageGlisse = false;
        bool pageDessousBouge = false;
        bool operator==(const Choix &) const = default;
    };

    static Choix choisir(const Contexte &contexte, bool reduit);
    // Makes `page` the current page of `pile`, animating the change; returns at once.
    static void montrer(QStackedWidget *pile, QWidget *page, const Contexte &contexte);
};

} // namespace Kovalu::Theme
