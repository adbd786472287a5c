#pragma once

// The settings page where the tickets printer (or the bar printer) is chosen, tested and
// forgotten. Printers are not built yet: the page is a clearly titled stand-in that says so, and
// closing it leaves the saved printer as it was.
//   co_await PrinterConfigScreen::ouvrir(this);          // the tickets printer, as a full page
#include <QCoroTask>
#include <QDialog>

namespace Kovalu::Shared::Impression {

class PrinterConfigScreen : public QDialog {
    Q_OBJECT
public:
    explicit PrinterConfigScreen(bool bar, QWidget *parent = nullptr);

    bool bar() const { return _bar; }
    // Shown over the whole window of `contexte`; completes when the page is closed.
    static QCoro::Task<void> ouvrir(QWidget *contexte, bool bar = false);

private:
    bool _bar;
};

} // namespace Kovalu::Shared::Impression
