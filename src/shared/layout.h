#pragma once

// The desktop-layout test and the reading-width column.
//   if (estBureau(this)) … desktop layout … else … narrow layout …
// A screen that lays itself out by estBureau follows resizes with a SuiviBureau:
//   auto *suivi = new SuiviBureau(this);
//   connect(suivi, &SuiviBureau::change, this, &MonEcran::reconstruire);
#include <QObject>
#include <QPointer>
#include <QScrollBar>
#include <QWidget>

namespace Kovalu::Shared {

inline constexpr qreal kLargeurBureau = 900;
inline constexpr qreal kLargeurLecture = 960;

bool estBureau(qreal largeurFenetre);
// True when the window holding `widget` is 900 or more logical pixels wide.
bool estBureau(const QWidget *widget);

// Deletes the widget's layout and the layouts nested in it, leaving the widgets they held alive
// (still children of `widget`), so that a screen can lay the same widgets out again.
void retirerDisposition(QWidget *widget);

// Watches the window of `ecran` and says when the desktop test flips (also when the screen moves
// to another window).
class SuiviBureau : public QObject {
    Q_OBJECT
public:
    explicit SuiviBureau(QWidget *ecran);
    bool bureau() const { return _bureau; }

signals:
    void change(bool bureau);

protected:
    bool eventFilter(QObject *objet, QEvent *evenement) override;

private:
    void suivreFenetre();
    void reevaluer();

    QWidget *_ecran;
    QPointer<QWidget> _fenetre;
    bool _bureau = false;
};

// Keeps its child to `largeurMax` on wider room: the child is centred at the top, as tall as
// the room. When the child scrolls, its own vertical scroll bar gives way to one drawn at the
// right edge of the full room, which follows the child and takes no drag.
class LargeurLecture : public QWidget {
    Q_OBJECT
public:
    explicit LargeurLecture(QWidget *enfant, qreal largeurMax = kLargeurLecture, QWidget *parent = nullptr);
    QWidget *enfant() const { return _enfant; }
    QSize sizeHint() const override;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    QWidget *_enfant;
    qreal _largeurMax;
    QScrollBar *_barre = nullptr;
};

} // namespace Kovalu::Shared
