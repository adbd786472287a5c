#pragma once

// The one top-level window of the program: 1280×720 logical pixels at (10, 10), titled "Kovalu".
// Qt scales logical pixels by each monitor's DPI, and follows a move to a monitor of another DPI.
#include <QWidget>

namespace Kovalu::Host {

class HostWindow final : public QWidget {
    Q_OBJECT
public:
    static constexpr QPoint kOrigin{10, 10};
    static constexpr QSize kSize{1280, 720};

    HostWindow();
    // Takes ownership of the application's root page and fills the client area with it.
    void setContent(QWidget *content);
};

} // namespace Kovalu::Host
