#include "host_window.h"

#include <QVBoxLayout>

namespace Kovalu::Host {

HostWindow::HostWindow()
{
    setWindowTitle(QStringLiteral("Kovalu"));
    setGeometry(QRect(kOrigin, kSize));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
}

void HostWindow::setContent(QWidget *content)
{
    content->setParent(this);
    layout()->addWidget(content);
    content->setFocus();
}

} // namespace Kovalu::Host
