#pragma once

// A clearly titled stand-in for a screen whose feature has not landed yet, so that routes and
// guards can be exercised end to end. Each one is replaced by its real screen.
#include <QWidget>

namespace Kovalu::Shared {

class PageProvisoire : public QWidget {
    Q_OBJECT
public:
    PageProvisoire(const QString &titre, const QString &texte, QWidget *parent = nullptr);
};

} // namespace Kovalu::Shared
