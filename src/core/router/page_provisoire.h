#pragma once

// A page whose screen arrives with a later feature: it names itself and what it shows, so a user
// or a tester who lands on it knows where they are.
//   new PageProvisoire("Stock", "StockScreen", state.uri);
#include <QWidget>

namespace Kovalu::Core {

class PageProvisoire : public QWidget {
    Q_OBJECT
public:
    PageProvisoire(const QString &titre, const QString &ecran, const QString &detail = {}, QWidget *parent = nullptr);
    const QString &ecran() const { return _ecran; }

private:
    QString _ecran;
};

} // namespace Kovalu::Core
