#pragma once

// A row of chips that scrolls sideways (a narrow window's shelves or categories) follows a mouse
// as it follows a finger: the wheel moves it sideways, and a drag begun anywhere on it, on a chip
// too, carries it with the pointer; the chip a drag began on is then not clicked. A row that
// fits (no sideways room) is left alone.
//   zone->setWidget(rangee);
//   Shared::defilerLateralement(zone); // again after each new widget
class QScrollArea;

namespace Kovalu::Shared {

void defilerLateralement(QScrollArea *zone);

} // namespace Kovalu::Shared
