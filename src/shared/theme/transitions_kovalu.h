#pragma once

// The page transition of every navigator: on a narrow window with motion allowed the new page
// slides in from the right while the page below moves a third of the width left (and back, when
// it closes); the first page, every page on a desktop-width window and every page under reduced
// motion fades in over 60 % of the 350 ms (out, when it closes) while the page below stays still.
// The moving pages are pictures laid over the stack, transparent to mouse and keys: the real page
// is current at once and takes the user's next click.
//   TransitionsKovalu::montrer(pile, ancienne, nouvelle, {.premiere = false, .bureau = estBureau(pile)});
#include <QStackedWidget>

namespace Kovalu::Theme {

class TransitionsKovalu {
public:
    static constexpr int kDureeMs = 350;

    struct Contexte {
        bool premiere = false; // the moving page is the first route of its navigator
        bool bureau = false;   // desktop layout
        bool retour = false;   // closing: the top page leaves, the page below comes back
    };
    struct Choix {
        bool pageGlisse = false;
        bool pageDessousBouge = false;
        bool operator==(const Choix &) const = default;
    };

    static Choix choisir(const Contexte &contexte, bool reduit);
    // Makes `page` the current page of `pile` in place of `ancienne` (which may have left the
    // stack already), animating the change; returns at once.
    static void montrer(QStackedWidget *pile, QWidget *ancienne, QWidget *page, const Contexte &contexte);
};

} // namespace Kovalu::Theme
