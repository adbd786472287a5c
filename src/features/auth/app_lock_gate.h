#pragma once

// Stands around every page to cover it with the till lock while that lock is on. The lock itself
// arrives with the accounts feature; until then the gate shows its page as it is.
#include <QVBoxLayout>
#include <QWidget>

namespace Kovalu::Auth {

class AppLockGate : public QWidget {
    Q_OBJECT
public:
    explicit AppLockGate(QWidget *child, QWidget *parent = nullptr)
        : QWidget(parent)
    {
        setObjectName(QStringLiteral("app-lock-gate"));
        auto *layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        child->setParent(this);
        layout->addWidget(child);
    }
};

} // namespace Kovalu::Auth
