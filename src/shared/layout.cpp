/*
 * Adapts screens to the space they are given: it tells desktop from narrow windows, limits the
 * width of a reading column, wraps items into rows and pins a button to a corner. SuiviBureau and
 * the corner anchor watch other widgets through event filters that return false, so those widgets
 * still receive their events. FlowLayout is driven by Qt's layout system instead, and its disposer
 * does both the measuring and the placing so that the two agree.
 */
#include "shared/layout.h"

#include <QAbstractScrollArea>
#include <QEvent>
#include <QLayout>

#include <algorithm>

namespace Kovalu::Shared {

bool estBureau(qreal largeurFenetre)
{
    return largeurFenetre >= kLargeurBureau;
}

// Measures the whole window, not the widget, so a narrow panel in a wide window still counts as
// desktop. A null widget gives false.
bool estBureau(const QWidget *widget)
{
    return widget && estBureau(qreal(widget->window()->width()));
}

// Takes 28% of the window within fixed bounds: 1000 gives 280, raised to 320; 1280 gives 358; 1600
// gives 448, lowered to 420.
int largeurTicketBureau(int largeurFenetre)
{
    return std::clamp(int(largeurFenetre * 0.28), 320, 420);
}

namespace {

// Empties nested layouts first. Deleting an item frees the layout entry, or the nested layout
// itself, but not the widget it managed, which stays with its parent.
void defaire(QLayout *layout)
{
    while (QLayoutItem *item = layout->takeAt(0)) {
        if (item->layout())
            defaire(item->layout());
        delete item;
    }
}

} // namespace

// Qt does not install a new layout on a widget that still has one, so the old one must be deleted
// before setLayout is called again.
void retirerDisposition(QWidget *widget)
{
    if (QLayout *ancien = widget->layout()) {
        defaire(ancien);
        delete ancien;
    }
}

SuiviBureau::SuiviBureau(QWidget *ecran) : QObject(ecran), _ecran(ecran)
{
    ecran->installEventFilter(this);
    suivreFenetre();
    // The starting state is stored without a signal; `change` reports only later switches.
    _bureau = estBureau(ecran);
}

void SuiviBureau::suivreFenetre()
{
    QWidget *fenetre = _ecran->window();
    if (fenetre == _fenetre)
        return;
    // When the screen is its own window, its filter must stay: it is what reports the next
    // ParentChange.
    if (_fenetre && _fenetre != _ecran)
        _fenetre->removeEventFilter(this);
    _fenetre = fenetre;
    if (fenetre != _ecran)
        fenetre->installEventFilter(this);
}

bool SuiviBureau::eventFilter(QObject *objet, QEvent *evenement)
{
    // A new parent can mean a new window, so the filter moves there; otherwise its resizes would
    // go unseen.
    if (objet == _ecran && evenement->type() == QEvent::ParentChange)
        suivreFenetre();
    if (evenement->type() == QEvent::Resize || evenement->type() == QEvent::ParentChange ||
        evenement->type() == QEvent::Show)
        reevaluer();
    return false;
}

void SuiviBureau::reevaluer()
{
    const bool maintenant = estBureau(_ecran);
    if (maintenant == _bureau)
        return;
    // Stored before the signal, so a slot that causes another evaluation compares with the new
    // state and does not emit the same change twice.
    _bureau = maintenant;
    emit change(maintenant);
}

LargeurLecture::LargeurLecture(QWidget *enfant, qreal largeurMax, QWidget *parent)
    : QWidget(parent), _enfant(enfant), _largeurMax(largeurMax)
{
    enfant->setParent(this);
    if (auto *zone = qobject_cast<QAbstractScrollArea *>(enfant)) {
        _barre = new QScrollBar(Qt::Vertical, this);
        // This second bar only mirrors the position at the outer edge, so clicks pass through it
        // and nothing flows back to the inner bar.
        _barre->setAttribute(Qt::WA_TransparentForMouseEvents);
        QScrollBar *interne = zone->verticalScrollBar();
        // Content can grow or shrink without a resize, so the range and visibility are also
        // refreshed here.
        connect(interne, &QScrollBar::rangeChanged, _barre, [this](int min, int max) {
            _barre->setRange(min, max);
            _barre->setVisible(max > min && _enfant->width() < width());
        });
        connect(interne, &QScrollBar::valueChanged, _barre, &QScrollBar::setValue);
        _barre->hide();
    }
}

QSize LargeurLecture::sizeHint() const
{
    return _enfant->sizeHint();
}

void LargeurLecture::resizeEvent(QResizeEvent *)
{
    const int offert = width();
    // With 1200 offered and a maximum of 800, the child gets x = 200 and width 800; with 600
    // offered, it fills the width.
    const bool colonne = offert > _largeurMax;
    const int largeur = colonne ? int(_largeurMax) : offert;
    _enfant->setGeometry((offert - largeur) / 2, 0, largeur, height());
    if (auto *zone = qobject_cast<QAbstractScrollArea *>(_enfant)) {
        // The inner bar is turned off while the column is centred and the outer one is hidden
        // otherwise, so the two never show together.
        zone->setVerticalScrollBarPolicy(colonne ? Qt::ScrollBarAlwaysOff : Qt::ScrollBarAsNeeded);
        const int epaisseur = _barre->sizeHint().width();
        _barre->setGeometry(offert - epaisseur, 0, epaisseur, height());
        QScrollBar *interne = zone->verticalScrollBar();
        _barre->setRange(interne->minimum(), interne->maximum());
        _barre->setValue(interne->value());
        _barre->setVisible(colonne && interne->maximum() > interne->minimum());
        _barre->raise();
    }
}

FlowLayout::FlowLayout(int espaceHorizontal, int espaceVertical, QWidget *parent)
    : QLayout(parent), _espaceHorizontal(espaceHorizontal), _espaceVertical(espaceVertical)
{
    setContentsMargins(0, 0, 0, 0);
}

FlowLayout::~FlowLayout()
{
    while (QLayoutItem *item = takeAt(0))
        delete item;
}

void FlowLayout::addItem(QLayoutItem *item)
{
    _elements.append(item);
    invalidate();
}

int FlowLayout::count() const
{
    return int(_elements.size());
}

QLayoutItem *FlowLayout::itemAt(int index) const
{
    // `value` gives null for an index out of range, which Qt expects as the end of the items.
    return _elements.value(index);
}

QLayoutItem *FlowLayout::takeAt(int index)
{
    if (index < 0 || index >= _elements.size())
        return nullptr;
    QLayoutItem *item = _elements.takeAt(index);
    invalidate();
    return item;
}

Qt::Orientations FlowLayout::expandingDirections() const
{
    return {};
}

bool FlowLayout::hasHeightForWidth() const
{
    return true;
}

int FlowLayout::heightForWidth(int largeur) const
{
    // The zero height is harmless because disposer reads only the position and width of the
    // rectangle.
    return disposer(QRect(0, 0, largeur, 0), false);
}

// The preferred size is a single row: three visible items 100 wide with a gap of 8 ask for 316,
// plus margins.
QSize FlowLayout::sizeHint() const
{
    QSize taille(0, 0);
    int visibles = 0;
    for (const QLayoutItem *item : _elements) {
        if (item->isEmpty())
            continue;
        const QSize s = item->sizeHint();
        taille.setWidth(taille.width() + s.width());
        taille.setHeight(std::max(taille.height(), s.height()));
        ++visibles;
    }
    if (visibles > 1)
        taille.rwidth() += (visibles - 1) * _espaceHorizontal;
    const QMargins marges = contentsMargins();
    return taille.grownBy(marges);
}

// Only the largest single item counts, so the layout can shrink to one item a row.
QSize FlowLayout::minimumSize() const
{
    QSize taille(0, 0);
    for (const QLayoutItem *item : _elements)
        if (!item->isEmpty())
            taille = taille.expandedTo(item->minimumSize());
    return taille.grownBy(contentsMargins());
}

void FlowLayout::setGeometry(const QRect &rect)
{
    QLayout::setGeometry(rect);
    disposer(rect, true);
}

// Returns the height used, margins included, and moves items only when `placer` is true. With
// width 300, gaps of 10 and 8, no margins and three items of 140 x 40, two fit (290) and the third
// wraps to y = 48, giving 88.
int FlowLayout::disposer(const QRect &rect, bool placer) const
{
    const QRect zone = rect.marginsRemoved(contentsMargins());
    int x = zone.x();
    int y = zone.y();
    int hauteurLigne = 0;
    bool ligneVide = true;
    for (QLayoutItem *item : _elements) {
        if (item->isEmpty())
            continue;
        QSize taille = item->sizeHint().boundedTo(item->maximumSize());
        taille.setWidth(std::min(taille.width(), std::max(zone.width(), 0)));
        // The first item of a row never wraps, so one as wide as the zone leaves no empty row
        // before it. The + 1 is there because QRect::right() is one less than x + width.
        if (!ligneVide && x + _espaceHorizontal + taille.width() > zone.right() + 1) {
            x = zone.x();
            y += hauteurLigne + _espaceVertical;
            hauteurLigne = 0;
            ligneVide = true;
        }
        if (!ligneVide)
            x += _espaceHorizontal;
        // Asked after the width has been limited, since a narrower item may need more height.
        if (item->hasHeightForWidth())
            taille.setHeight(item->heightForWidth(taille.width()));
        if (placer)
            item->setGeometry(QRect(QPoint(x, y), taille));
        x += taille.width();
        hauteurLigne = std::max(hauteurLigne, taille.height());
        ligneVide = false;
    }
    return y + hauteurLigne - rect.y() + contentsMargins().bottom();
}

namespace {

class AncrageCoin : public QObject {
public:
    AncrageCoin(QWidget *bouton, int marge) : QObject(bouton), _bouton(bouton), _marge(marge)
    {
        // The button must already have a parent here. The filter stays on that parent, so the
        // button is expected to keep it.
        bouton->parentWidget()->installEventFilter(this);
        bouton->installEventFilter(this);
        placer();
    }

protected:
    bool eventFilter(QObject *objet, QEvent *event) override
    {
        const auto type = event->type();
        // The button's own events matter too: a new label changes its size, and the corner
        // position depends on it.
        if ((objet == _bouton->parentWidget() && type == QEvent::Resize)
            || (objet == _bouton && (type == QEvent::Show || type == QEvent::LayoutRequest)))
            placer();
        return false;
    }

private:
    void placer()
    {
        QWidget *parent = _bouton->parentWidget();
        if (!parent)
            return;
        _bouton->adjustSize();
        // In an 800 x 600 parent, a 56 x 56 button with a margin of 16 goes to (728, 528).
        // adjustSize has to come first, as the position uses the final size.
        _bouton->move(parent->width() - _bouton->width() - _marge, parent->height() - _bouton->height() - _marge);
        _bouton->raise();
    }

    QWidget *_bouton;
    int _marge;
};

} // namespace

void ancrerEnBasADroite(QWidget *bouton, int marge)
{
    // Not kept anywhere because the button owns it as a QObject child and deletes it with itself.
    new AncrageCoin(bouton, marge);
}

} // namespace Kovalu::Shared

#include "moc_layout.cpp"
