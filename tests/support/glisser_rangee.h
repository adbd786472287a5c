#pragma once

// Drives a sideways row of chips with a mouse, as a shopkeeper does on a narrow window: a wheel
// notch, then a drag begun on a chip. Each gesture's resulting scroll position is returned for
// the caller to check; whether the drag chose its chip is the caller's to tell.
#include <QAbstractButton>
#include <QApplication>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QWheelEvent>

namespace Kovalu::Testing {

struct DefilementObserve {
    int apresMolette = 0;
    int apresGlisser = 0;
};

// The row starts at its left end; the wheel notch goes down (120), the drag 50 px to the left.
inline DefilementObserve glisserRangee(QScrollArea *rangee, QAbstractButton *puce)
{
    QScrollBar *barre = rangee->horizontalScrollBar();
    DefilementObserve vu;
    const QPoint centre = puce->rect().center();
    QWheelEvent roue(centre, puce->mapToGlobal(centre), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                     Qt::NoScrollPhase, false);
    QApplication::sendEvent(puce, &roue);
    vu.apresMolette = barre->value();
    // The pointer moves across the screen while the chip under it moves with the row.
    const QPoint depart = puce->mapToGlobal(centre);
    QTest::mousePress(puce, Qt::LeftButton, {}, centre);
    for (int pas = 1; pas <= 5; ++pas)
        QTest::mouseMove(puce, puce->mapFromGlobal(depart - QPoint(10 * pas, 0)));
    QTest::mouseRelease(puce, Qt::LeftButton, {}, puce->mapFromGlobal(depart - QPoint(50, 0)));
    vu.apresGlisser = barre->value();
    return vu;
}

} // namespace Kovalu::Testing
