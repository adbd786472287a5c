#pragma once

// Whether a page that its holder is about to remove (a back arrow, Escape) lets itself go: the
// page is sent a close event, and one that ignores it (work it must finish first) stays.
//   if (!Ui::mayLeave(page))
//       return;
//   stack->removeWidget(page);
#include <QCloseEvent>
#include <QCoreApplication>
#include <QWidget>

namespace Kovalu::Ui {

inline bool mayLeave(QWidget *page)
{
    if (!page)
        return true;
    QCloseEvent event;
    QCoreApplication::sendEvent(page, &event);
    return event.isAccepted();
}

} // namespace Kovalu::Ui
