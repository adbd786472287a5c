#pragma once

// The "Applications" grid of the home screens: large tiles in rows of 6 (4 at 600 wide or less),
// as tall as their rows; the home page scrolls, not the grid.
//   auto *g = new GrilleApplications(applicationsPour(activite, proprietaire), navigation);
#include "shared/applications/application_kovi.h"

#include <QAbstractButton>
#include <QWidget>

namespace Kovalu::Shared {
class Appui;
}

namespace Kovalu::Shared::Applications {

class TuileApplication : public QAbstractButton {
    Q_OBJECT
public:
    static constexpr int kHauteur = 108;
    explicit TuileApplication(ApplicationKovi application, QWidget *parent = nullptr);
    const ApplicationKovi &application() const { return _application; }
    // How the label is laid out at `largeur`: the scale (1 when the widest word fits) and lines.
    struct Libelle {
        qreal echelle = 1;
        QStringList lignes{};
    };
    Libelle disposerLibelle(qreal largeur) const;
    QSize sizeHint() const override { return {96, kHauteur}; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    ApplicationKovi _application;
    Appui *_appui;
};

class GrilleApplications : public QWidget {
    Q_OBJECT
public:
    static constexpr int kEcart = 8;
    GrilleApplications(QList<ApplicationKovi> applications, NavigationApplications navigation, QWidget *parent = nullptr);

    static int colonnesPour(int largeur) { return largeur > 600 ? 6 : 4; }
    int colonnes() const { return colonnesPour(width()); }
    QList<TuileApplication *> tuiles() const { return _tuiles; }

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int largeur) const override;
    QSize sizeHint() const override;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    QList<TuileApplication *> _tuiles;
    NavigationApplications _navigation;
};

} // namespace Kovalu::Shared::Applications
