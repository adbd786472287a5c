#pragma once

// The desktop-layout test, the reading-width column and a layout whose items wrap onto lines.
//   if (estBureau(this)) … desktop layout … else … narrow layout …
// A screen that lays itself out by estBureau follows resizes with a SuiviBureau:
//   auto *suivi = new SuiviBureau(this);
//   connect(suivi, &SuiviBureau::change, this, &MonEcran::reconstruire);
#include <QLayout>
#include <QList>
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
// The ticket column beside the catalogue or the menu on the desktop: 28 % of the window's width,
// within 320..420.
int largeurTicketBureau(int largeurFenetre);

// Deletes the widget's layout and the layouts nested in it, leaving the widgets they held alive
// (still children of `widget`), so that a screen can lay the same widgets out again.
void retirerDisposition(QWidget *widget);

// Keeps `bouton` (a child floating over its parent, such as the add button of a list) `marge`
// pixels from its parent's bottom right corner, through the parent's resizes and its own changes
// of size and visibility, and above its siblings.
void ancrerEnBasADroite(QWidget *bouton, int marge = 20);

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

// Lays its items out left to right at their preferred size and starts a new line when the next
// one no longer fits, like words in a paragraph: chips, legends. Each line is as tall as its
// tallest item, items sit at its top; hidden items take no room. An item wider than the whole
// width gets a line of its own, narrowed to that width as far as it can shrink. Its height
// follows its width (heightForWidth), so a parent layout gives it the lines it needs.
//   auto *legende = new FlowLayout(16, 4); // 16 between items, 4 between lines
//   legende->addWidget(entree);
class FlowLayout : public QLayout {
    Q_OBJECT
public:
    explicit FlowLayout(int espaceHorizontal = 0, int espaceVertical = 0, QWidget *parent = nullptr);
    ~FlowLayout() override;

    int espaceHorizontal() const { return _espaceHorizontal; }
    int espaceVertical() const { return _espaceVertical; }

    void addItem(QLayoutItem *item) override;
    int count() const override;
    QLayoutItem *itemAt(int index) const override;
    QLayoutItem *takeAt(int index) override;
    Qt::Orientations expandingDirections() const override;
    bool hasHeightForWidth() const override;
    int heightForWidth(int largeur) const override;
    // All items on one line.
    QSize sizeHint() const override;
    // The widest item alone.
    QSize minimumSize() const override;
    void setGeometry(const QRect &rect) override;

private:
    // Places the items in `rect` (only measures unless `placer`); gives the height used.
    int disposer(const QRect &rect, bool placer) const;

    QList<QLayoutItem *> _elements;
    int _espaceHorizontal;
    int _espaceVertical;
};

} // namespace Kovalu::Shared
