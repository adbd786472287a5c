/*
 * Places the parts of a record page and hangs them again when the room changes: the action bar
 * follows the desktop tracker, while the page follows its own width. Both reuse the widgets they
 * were given, so each rebuild takes them back before the old frames are deleted. The helper
 * containers have no layout of their own; they work out heights from the width they get, which
 * lets wrapped actions and the centred column grow downwards inside a vertical scroll area. The
 * stage indicator measures and paints its segments with the same font and paddings, which must
 * stay in step.
 */
#include "shared/forms/fiche_bureau.h"

#include "shared/forms/feuille_formulaire.h"
#include "shared/forms/historique.h"
#include "shared/layout.h"
#include "shared/theme/colors.h"
#include "shared/theme/fonts.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

namespace Kovalu::Shared::Forms {

namespace {

using namespace Theme::Couleurs;
// Depth of a segment's point and of its notch, and also the overlap between neighbours in
// paintEvent. One value serves all three so that the shapes fit together.
constexpr qreal kPointe = 10;

// Actions laid left to right, wrapping onto further lines, 8 apart.
int disposerEnFlot(const QList<QWidget *> &elements, int largeur, bool placer)
{
    // With `placer` false this only measures, so heightForWidth and the real placement share the
    // same line breaks and cannot disagree.
    int x = 0;
    int y = 0;
    int hauteurLigne = 0;
    for (QWidget *w : elements) {
        const QSize t = w->sizeHint();
        // In a width of 200, elements 90, 90 and 60 wide go to x = 0, x = 98 and, as 196 + 60
        // exceeds 200, to a second line. The test x > 0 lets an element wider than the line stay
        // on the line it starts, rather than leave an empty one above it.
        if (x > 0 && x + t.width() > largeur) {
            x = 0;
            y += hauteurLigne + 8;
            hauteurLigne = 0;
        }
        if (placer)
            w->setGeometry(x, y, t.width(), t.height());
        x += t.width() + 8;
        hauteurLigne = std::max(hauteurLigne, t.height());
    }
    return y + hauteurLigne;
}

// Holds the actions and wraps them by direct geometry. It becomes their parent, so they must be
// moved out before it is deleted.
class Flot : public QWidget {
public:
    explicit Flot(QList<QWidget *> elements) : _elements(std::move(elements))
    {
        for (QWidget *w : _elements)
            w->setParent(this);
        QSizePolicy p(QSizePolicy::Preferred, QSizePolicy::Preferred);
        p.setHeightForWidth(true);
        setSizePolicy(p);
    }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int w) const override { return disposerEnFlot(_elements, w, false); }
    QSize sizeHint() const override
    {
        // The preferred width puts everything on one line. The last gap is taken off at the end:
        // widths 90 and 60 add up to 166 and give 158. The limits keep an empty list from giving a
        // negative width.
        int w = 0;
        for (QWidget *e : _elements)
            w += e->sizeHint().width() + 8;
        return {std::max(0, w - 8), heightForWidth(std::max(1, w))};
    }
    // A small minimum lets the parent layout squeeze the widget below its one-line width, which is
    // what makes the actions wrap.
    QSize minimumSizeHint() const override { return {120, 0}; }

protected:
    void resizeEvent(QResizeEvent *) override { disposerEnFlot(_elements, width(), true); }

private:
    QList<QWidget *> _elements;
};

// Keeps its child at most `largeurMax` wide, centred at the top, as tall as the child needs.
class Centreur : public QWidget {
public:
    Centreur(QWidget *enfant, int largeurMax) : _enfant(enfant), _largeurMax(largeurMax)
    {
        enfant->setParent(this);
        QSizePolicy p(QSizePolicy::Preferred, QSizePolicy::Preferred);
        p.setHeightForWidth(true);
        setSizePolicy(p);
    }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int w) const override
    {
        // The child is measured at the width it will really get, not at the full width; otherwise
        // text that wraps in the narrower column would be cut at the bottom.
        const int l = std::min(w, _largeurMax);
        return _enfant->hasHeightForWidth() ? _enfant->heightForWidth(l) : _enfant->sizeHint().height();
    }
    QSize sizeHint() const override { return {_largeurMax, heightForWidth(_largeurMax)}; }

protected:
    void resizeEvent(QResizeEvent *) override
    {
        const int l = std::min(width(), _largeurMax);
        // With 1400 available and a maximum of 1140 the child starts at 130. Below the maximum it
        // starts at 0 and takes the full width.
        _enfant->setGeometry((width() - l) / 2, 0, l, height());
    }
    bool event(QEvent *e) override
    {
        // With no layout here, Qt sends this event when the child's size needs change. Passing it
        // on makes the layout above ask for the height again; without it the column would keep its
        // old height.
        if (e->type() == QEvent::LayoutRequest)
            updateGeometry();
        return QWidget::event(e);
    }

private:
    QWidget *_enfant;
    int _largeurMax;
};

} // namespace

// ---- BarreStatut ----

BarreStatut::BarreStatut(QStringList etapes, int actuelle, QWidget *parent)
    : QWidget(parent), _etapes(std::move(etapes)), _actuelle(actuelle)
{
    setFixedHeight(32);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

qreal BarreStatut::largeurSegment(int index) const
{
    // Must be the font paintEvent draws with, or the labels would not fit their segments.
    const QFontMetricsF m(Theme::textFontPx(12.5, QFont::DemiBold));
    // Later segments need more room on the left, as the notch cuts 10 into them. A label 40 wide
    // gives 12 + 40 + 16 = 68 for the first segment and 18 + 40 + 16 = 74 for another.
    const qreal gauche = index == 0 ? 12 : 18;
    return gauche + m.horizontalAdvance(_etapes.at(index)) + 16;
}

QSize BarreStatut::sizeHint() const
{
    // The overlaps do not count: a later segment starts 10 earlier but is also 10 longer. Segments
    // of 68 and 74 therefore take 142.
    qreal w = 0;
    for (int i = 0; i < _etapes.size(); ++i)
        w += largeurSegment(i);
    return {int(std::ceil(w)), 32};
}

QPolygonF BarreStatut::forme(qreal w, qreal h, bool premier, bool dernier)
{
    // Goes clockwise from the top left. The first segment has a flat left edge and the last a flat
    // right edge, so a single stage is a plain rectangle. A middle one 84 by 32 has its point at
    // (84, 16) and its notch at (10, 16).
    QPolygonF p;
    p << QPointF(0, 0);
    if (dernier) {
        p << QPointF(w, 0) << QPointF(w, h);
    } else {
        p << QPointF(w - kPointe, 0) << QPointF(w, h / 2) << QPointF(w - kPointe, h);
    }
    p << QPointF(0, h);
    if (!premier)
        p << QPointF(kPointe, h / 2);
    return p;
}

void BarreStatut::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setFont(Theme::textFontPx(12.5, QFont::DemiBold));
    qreal x = 0;
    for (int i = 0; i < _etapes.size(); ++i) {
        const qreal w = largeurSegment(i);
        const bool premier = i == 0;
        const bool dernier = i + 1 == _etapes.size();
        // An index outside the list matches no segment, so none is highlighted.
        const bool courant = i == _actuelle;
        // Segments overlap by the point's depth so each notch takes the previous point.
        const qreal depart = premier ? x : x - kPointe;
        // With a first segment of 68 and a second of 74, the second starts at 58 and is 84 wide,
        // so it ends at 142, where x stands after the loop step.
        const qreal largeur = premier ? w : w + kPointe;
        QPolygonF f = forme(largeur, height(), premier, dernier);
        f.translate(depart, 0);
        p.setPen(Qt::NoPen);
        p.setBrush(courant ? QColor::fromRgba(vert) : QColor::fromRgba(grisClair));
        p.drawPolygon(f);
        p.setPen(courant ? QColor(Qt::white) : QColor::fromRgba(encreDouce));
        // The same paddings as in largeurSegment: the first label gets exactly its measured width,
        // later ones 10 more from the overlap.
        const qreal gauche = premier ? 12 : 18;
        p.drawText(QRectF(depart + gauche, 0, largeur - gauche - 16 + (premier ? 0 : 0), height()),
                   Qt::AlignVCenter | Qt::AlignLeft, _etapes.at(i));
        x += w;
    }
}

// ---- BarreActions ----

BarreActions::BarreActions(QList<QWidget *> actions, BarreStatut *statut, QWidget *parent)
    : QWidget(parent), _actions(std::move(actions)), _statut(statut)
{
    setObjectName("BarreActions");
    _suivi = new SuiviBureau(this);
    connect(_suivi, &SuiviBureau::change, this, [this] { disposer(); });
    disposer();
}

void BarreActions::disposer()
{
    // Kept for paintEvent, so that the background matches the layout that was built.
    _bureau = estBureau(this);
    // The actions are children of the previous Flot, so they are taken back before it is deleted
    // further down.
    for (QWidget *w : _actions)
        w->setParent(this);
    if (_statut)
        _statut->setParent(this);
    retirerDisposition(this);
    if (_bande) {
        _bande->hide();
        _bande->deleteLater();
        _bande = nullptr;
    }
    if (_bureau) {
        auto *ligne = new QHBoxLayout(this);
        ligne->setContentsMargins(0, 0, 0, 12);
        ligne->setSpacing(16);
        auto *flot = new Flot(_actions);
        _bande = flot;
        // The stretch gives the actions all the free width and keeps the stage indicator at the
        // right, even when there are no actions.
        ligne->addWidget(flot, 1, Qt::AlignTop);
        if (_statut)
            ligne->addWidget(_statut, 0, Qt::AlignTop | Qt::AlignRight);
    } else {
        auto *colonne = new QVBoxLayout(this);
        // The bottom 9 is 8 of space plus the 1-wide line drawn by paintEvent.
        colonne->setContentsMargins(12, 8, 12, 9);
        colonne->setSpacing(8);
        // Wrapped onto further lines as on the desktop: a row wider than a phone would cut its last actions.
        if (!_actions.isEmpty()) {
            auto *flot = new Flot(_actions);
            _bande = flot;
            colonne->addWidget(flot);
        }
        if (_statut)
            colonne->addWidget(_statut, 0, Qt::AlignRight);
    }
    update();
}

void BarreActions::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
}

void BarreActions::paintEvent(QPaintEvent *)
{
    // On the desktop the bar has no background or line of its own.
    if (_bureau)
        return;
    QPainter p(this);
    p.fillRect(rect(), Qt::white);
    p.setPen(QColor::fromRgba(bordure));
    p.drawLine(QPointF(0, height() - 0.5), QPointF(width(), height() - 0.5));
}

// ---- FicheBureau ----

FicheBureau::FicheBureau(BarreActions *actions, FeuilleFormulaire *formulaire, Historique *historique, QWidget *parent)
    : QWidget(parent), _actions(actions), _formulaire(formulaire), _historique(historique)
{
    setObjectName("FicheBureau");
    // The width is not known yet, so the page starts with the history below the sheet; resizeEvent
    // switches to two panes if there is room.
    disposer(false);
}

void FicheBureau::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    const bool deux = width() >= kLargeurDeuxVolets;
    if (deux != _deuxVolets || !_construite)
        disposer(deux);
}

void FicheBureau::disposer(bool deuxVolets)
{
    _construite = true;
    _deuxVolets = deuxVolets;
    // Any of the three may be null. The others are taken out of the old scroll areas, which would
    // otherwise delete them.
    for (QWidget *w : {static_cast<QWidget *>(_actions), static_cast<QWidget *>(_formulaire), static_cast<QWidget *>(_historique)})
        if (w)
            w->setParent(this);
    retirerDisposition(this);
    // The former frames go at once from the screen; deleted later, as this may run in their events.
    for (QScrollArea *s : findChildren<QScrollArea *>(QString(), Qt::FindDirectChildrenOnly)) {
        s->hide();
        s->deleteLater();
    }
    // Only direct children are searched: the history's own scroll area lies inside this pane and
    // goes with it.
    for (QWidget *w : findChildren<QWidget *>("VoletHistorique", Qt::FindDirectChildrenOnly)) {
        w->hide();
        w->deleteLater();
    }

    // Wraps content in a frame that scrolls only vertically. The content follows the viewport's
    // width, so its height can be worked out from that width, and the stretch keeps short content
    // at the top.
    auto defilant = [](QWidget *contenu, QMargins marges) {
        auto *defile = new QScrollArea;
        defile->setWidgetResizable(true);
        defile->setFrameShape(QFrame::NoFrame);
        defile->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        auto *enveloppe = new QWidget;
        auto *l = new QVBoxLayout(enveloppe);
        l->setContentsMargins(marges);
        l->addWidget(contenu);
        l->addStretch();
        defile->setWidget(enveloppe);
        return defile;
    };
    // The column of action bar and sheet, at most 1140 wide, centred at the top.
    auto *colonne = new QWidget;
    auto *pile = new QVBoxLayout(colonne);
    pile->setContentsMargins(0, 0, 0, 0);
    pile->setSpacing(0);
    if (_actions)
        pile->addWidget(_actions);
    if (_formulaire)
        pile->addWidget(_formulaire);
    if (!deuxVolets && _historique) {
        pile->addSpacing(16);
        pile->addWidget(_historique);
    }
    auto *centre = new Centreur(colonne, kColonneMax);

    auto *ligne = new QHBoxLayout(this);
    ligne->setContentsMargins(0, 0, 0, 0);
    ligne->setSpacing(0);
    // At a page width of 1400 the column gets 1400 - 400 - 48 = 952, before any scroll bar. The
    // limit of 1140 is reached from 1588.
    ligne->addWidget(defilant(centre, QMargins(24, 24, 24, 24)), 1);
    // Without a history no pane is added, though deuxVolets() still reports the wide mode.
    if (deuxVolets && _historique) {
        auto *volet = new QWidget;
        volet->setObjectName("VoletHistorique");
        volet->setFixedWidth(kLargeurHistorique);
        volet->setAttribute(Qt::WA_StyledBackground);
        // The name selector keeps the background and border on the pane itself; a bare rule would
        // also reach the widgets inside it.
        volet->setStyleSheet(QStringLiteral("#VoletHistorique { background: white; border-left: 1px solid %1; }")
                                 .arg(QColor::fromRgba(bordure).name()));
        auto *l = new QVBoxLayout(volet);
        // Leaves the left border uncovered by the scroll area.
        l->setContentsMargins(1, 0, 0, 0);
        l->addWidget(defilant(_historique, QMargins(0, 16, 0, 0)));
        ligne->addWidget(volet);
    }
    // Made during a resize, which the former layout has already handled: place the frames now.
    ligne->invalidate();
    ligne->activate();
}

} // namespace Kovalu::Shared::Forms

#include "moc_fiche_bureau.cpp"
