#pragma once

// The one top-level window of the program: 1280×720 logical pixels at (10, 10), titled "Kovalu".
// Qt scales logical pixels by each monitor's DPI, and follows a move to a monitor of another DPI.
#include <QWidget>

#include <functional>

namespace Kovalu::Host {

class HostWindow final : public QWidget {
    Q_OBJECT
public:
    static constexpr QPoint kOrigin{10, 10};
    static constexpr QSize kSize{1280, 720};

    HostWindow();
    // Takes ownership of the application's root page and fills the client area with it.
    void setContent(QWidget *content);
    // Lays the page out before the window first appears, so that it never shows empty.
    void reveal();

signals:
    void closed();

protected:
    void closeEvent(QCloseEvent *event) override;
};

// Puts the page `createPage` makes into `window`, shows it and runs the event loop until the
// window is closed. The exit code: 0 after a close, 1 when the page cannot be made (nothing shown).
int run(HostWindow &window, const std::function<QWidget *()> &createPage);

} // namespace Kovalu::Host
