/*
 * Lays out, paints and drives a long table whose rows exist only as model data, not as widgets.
 * Rows go into the model, pass through a filter that searches and sorts them, and reach a list
 * view whose delegate paints them as table rows, a narrow list or cards. The header is a separate
 * widget: it asks for a sort by signal and gets the resulting state back from the table. Header,
 * rows, totals and tooltips line up because they compute columns from the same layout function,
 * width and padding. After new rows arrive, the sortable columns are worked out again before the
 * sort and the empty display are updated.
 */
#include "shared/desktop/tableau_bureau.h"

#include "shared/amount_text.h"
#include "shared/desktop/elements_liste.h"
#include "shared/icone.h"
#include "shared/theme/colors.h"
#include "shared/theme/fonts.h"

#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScrollBar>
#include <QStackedLayout>
#include <QToolTip>
#include <QVBoxLayout>

namespace Kovalu::Shared::Desktop {

namespace {

using namespace Theme::Couleurs;

// Taken off twice from a row's width before the columns are laid out, then added back to each
// column's x. Painting, hit tests and header widgets rely on both halves.
constexpr qreal kRetrait = 8;       // row padding on each side
constexpr qreal kMargeCellule = 8;  // cell padding on each side

// Keeps the alpha of the colour constant, which the plain QColor(QRgb) constructor would drop.
QColor c(QRgb v)
{
    return QColor::fromRgba(v);
}

// The line's centre sits half a pixel above the edge, so a 1-pixel pen fills exactly the last
// pixel row: in a zone from 0 to 44 it covers 43 to 44.
void ligneDuBas(QPainter *p, const QRectF &zone)
{
    p->setPen(QPen(c(separateur), 1));
    p->drawLine(QPointF(zone.left(), zone.bottom() - 0.5), QPointF(zone.right(), zone.bottom() - 0.5));
}

// The rows all have one size (or one card's): a changed row is painted again, while QListView
// would lay the whole list out again for it.
class VueTableau : public QListView {
public:
    static constexpr int kEspaceSousDernier = 48;

    using QListView::QListView;

protected:
    // Free space under the last item, so that it never ends against the window's edge.
    void updateGeometries() override
    {
        // The base class sets its own range first, so ours must come after it. With 4400 px of
        // rows in a 600 px viewport the maximum goes from 3800 to 3848; with 300 px of rows it
        // stays 0.
        QListView::updateGeometries();
        QScrollBar *barre = verticalScrollBar();
        // The range is in pixels only in this scroll mode; per item, the bar counts items and the
        // extra space would make no sense.
        if (model() && model()->rowCount() > 0 && verticalScrollMode() == QAbstractItemView::ScrollPerPixel)
            barre->setRange(0, std::max(0, contentsSize().height() + kEspaceSousDernier - viewport()->height()));
    }

    // Goes straight to the grandparent class to skip QListView's own handling. This holds only
    // while a row's data cannot change its size, so sizeHint must not start to depend on the row.
    void dataChanged(const QModelIndex &haut, const QModelIndex &bas, const QList<int> &roles) override
    {
        QAbstractItemView::dataChanged(haut, bas, roles);
    }
};

} // namespace

// ---- Header ----

EnTeteColonnes::EnTeteColonnes(QList<Colonne> colonnes, QWidget *parent) : QWidget(parent), _colonnes(std::move(colonnes))
{
    setMinimumHeight(kHauteur);
    // Without tracking, move events would come only with a button held, and neither the hand
    // cursor nor the tooltip would follow the pointer.
    setMouseTracking(true);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);
    for (int i = 0; i < _colonnes.size(); ++i) {
        // The column's factory is called once, here, and the header becomes the parent of the
        // widget. Setting a parent leaves the widget hidden until placerEnTetes shows it.
        if (_colonnes.at(i).enTete) {
            QWidget *w = _colonnes.at(i).enTete();
            w->setParent(this);
            _enTetes.insert(i, w);
        }
    }
}

// The header does not change its sort state on a click; it only emits trier, and the table answers
// through this call.
void EnTeteColonnes::setEtat(QSet<int> triables, std::optional<int> colonneTri, bool croissant)
{
    _triables = std::move(triables);
    _colonneTri = colonneTri;
    _croissant = croissant;
    update();
}

void EnTeteColonnes::setLargeurLignes(int largeur)
{
    _largeurLignes = largeur;
    placerEnTetes();
    update();
}

// The x of each place is relative to the row padding, so callers add kRetrait themselves. Until
// the rows' width is known (-1), the header uses its own.
QList<PlaceColonne> EnTeteColonnes::places() const
{
    const int largeur = _largeurLignes >= 0 ? _largeurLignes : width();
    return dispositionColonnes(_colonnes, largeur - 2 * kRetrait);
}

// The bounds are tested before at() is called. A column with no title, or with its own header
// widget, cannot be sorted by a click even when its rows have values.
bool EnTeteColonnes::triable(int colonne) const
{
    return colonne >= 0 && colonne < _colonnes.size() && _triables.contains(colonne) &&
           !_colonnes.at(colonne).titre.isEmpty() && !_colonnes.at(colonne).enTete;
}

// The left edge belongs to the column and the right edge does not, so two touching columns never
// both match. The row padding gives no column.
std::optional<int> EnTeteColonnes::colonneA(qreal x) const
{
    for (const PlaceColonne &pc : places()) {
        if (x >= kRetrait + pc.x && x < kRetrait + pc.x + pc.largeur)
            return pc.index;
    }
    return std::nullopt;
}

// Must run again whenever the width changes, since the layout may then drop a column or bring one
// back.
void EnTeteColonnes::placerEnTetes()
{
    QSet<int> visibles;
    for (const PlaceColonne &pc : places()) {
        visibles.insert(pc.index);
        if (QWidget *w = _enTetes.value(pc.index)) {
            const QSize t = w->sizeHint();
            // For a column at x 300 and 100 wide, a right-aligned widget of 24 gets x = 8 + 300 +
            // 100 - 8 - 24 = 376 and ends at 400, level with the right edge of the cells' text.
            const qreal x = _colonnes.at(pc.index).aDroite ? kRetrait + pc.x + pc.largeur - kMargeCellule - t.width()
                                                           : kRetrait + pc.x + kMargeCellule;
            w->setGeometry(int(x), (height() - t.height()) / 2, t.width(), t.height());
        }
    }
    // Widgets of columns the layout dropped are hidden here; otherwise they would stay at their
    // last position, over other titles.
    for (auto it = _enTetes.cbegin(); it != _enTetes.cend(); ++it)
        it.value()->setVisible(visibles.contains(it.key()));
}

void EnTeteColonnes::resizeEvent(QResizeEvent *)
{
    placerEnTetes();
}

void EnTeteColonnes::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.fillRect(rect(), Qt::white);
    const QFont police = Theme::textFontPx(13, QFont::DemiBold);
    const QFontMetricsF m(police);
    for (const PlaceColonne &pc : places()) {
        const Colonne &col = _colonnes.at(pc.index);
        if (col.enTete)
            continue;
        const QRectF cellule(kRetrait + pc.x + kMargeCellule, 0, pc.largeur - 2 * kMargeCellule, height());
        // An empty optional equals no index, so without a sort no title is darkened.
        const bool trie = _colonneTri == pc.index;
        const bool fleche = trie && triable(pc.index);
        // 14 px of arrow and 4 px of gap, taken from the title before it is shortened, so a long
        // title gives way to the arrow: a 110 px cell leaves it 92.
        const qreal place = fleche ? 18 : 0;
        const QString titre = m.elidedText(col.titre, Qt::ElideRight, std::max<qreal>(0, cellule.width() - place));
        const qreal largeurTitre = m.horizontalAdvance(titre);
        p.setFont(police);
        p.setPen(c(trie ? encre : encreDouce));
        QRectF zoneTitre = cellule;
        if (col.aDroite)
            zoneTitre.setLeft(cellule.right() - largeurTitre);
        else
            zoneTitre.setWidth(largeurTitre);
        if (fleche) {
            // Before the title in a right-aligned column, after it otherwise.
            const qreal xFleche = col.aDroite ? zoneTitre.left() - 18 : zoneTitre.right() + 4;
            // The icon font is set only for the arrow; restoring brings back the title's font and
            // pen for the drawText that follows.
            p.save();
            p.setFont(Theme::iconFont(14));
            p.drawText(QRectF(xFleche, 0, 14, height()), Qt::AlignCenter,
                       QString(QChar(_croissant ? Shared::Icones::flecheHaut : Shared::Icones::flecheBas)));
            p.restore();
        }
        p.drawText(zoneTitre, Qt::AlignVCenter | Qt::AlignLeft, titre);
    }
    ligneDuBas(&p, rect());
}

void EnTeteColonnes::mouseMoveEvent(QMouseEvent *event)
{
    const auto colonne = colonneA(event->position().x());
    const bool main = colonne && triable(*colonne);
    setCursor(main ? Qt::PointingHandCursor : Qt::ArrowCursor);
    setToolTip(main ? QStringLiteral("Trier par ") + _colonnes.at(*colonne).titre : QString());
}

void EnTeteColonnes::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    const auto colonne = colonneA(event->position().x());
    if (colonne && triable(*colonne))
        emit trier(*colonne);
}

// ---- Rows ----

DelegueTableau::DelegueTableau(const QList<Colonne> &colonnes, ModeleTableau *modele, QAbstractItemView *vue,
                               QObject *parent)
    : QStyledItemDelegate(parent), _colonnes(colonnes), _modele(modele), _vue(vue)
{
}

// The view is told that its items have uniform sizes and may ask for one row only, so the answer
// depends on the form and never on the index.
QSize DelegueTableau::sizeHint(const QStyleOptionViewItem &, const QModelIndex &) const
{
    switch (_forme) {
    case FormeTableau::table:
        return {200, TableauBureau::kHauteurLigne};
    case FormeTableau::listeEtroite:
        return {200, TableauBureau::kHauteurListe};
    case FormeTableau::cartes:
        return _tailleCarte;
    }
    return {};
}

// A cell shows one thing: the thumbnail wins over the tag, and the tag over the text. The first
// two return early, so a strike applies to text only.
void DelegueTableau::peindreCellule(QPainter *p, const QRectF &zone, const Cellule &cel, bool aDroite) const
{
    if (cel.vignette) {
        // The thumbnail shrinks to fit and stays square: a side of 40 in a cell 30 wide and 44
        // high is painted at 30.
        const qreal cote = std::min({cel.vignette->cote, zone.width(), zone.height()});
        const QRectF carre(aDroite ? zone.right() - cote : zone.left(), zone.center().y() - cote / 2, cote, cote);
        Images::peindreVignette(*p, carre, Images::kArrondiVignette, cel.vignette->vignette,
                                _photos.photo(cel.vignette->photo, _vue));
        return;
    }
    if (cel.etiquette) {
        peindreEtiquette(*p, zone, cel.etiquette->texte, cel.etiquette->couleurTexte, cel.etiquette->fond, aDroite);
        return;
    }
    if (cel.texte.isEmpty())
        return;
    const int poids = cel.gras ? QFont::DemiBold : QFont::Normal;
    const Qt::Alignment alignement = Qt::AlignVCenter | (aDroite ? Qt::AlignRight : Qt::AlignLeft);
    p->setPen(cel.couleur.value_or(c(encre)));
    const QFont police = cel.chiffres ? Theme::monoFontPx(14, poids) : Theme::textFontPx(14, poids);
    const QFontMetricsF m(police);
    QString texte;
    // Figures are handed whole to AmountText and are not shortened with an ellipsis, unlike plain
    // text. `texte` then stays empty, which is why the strike below measures the two cases
    // differently.
    if (cel.chiffres) {
        AmountText::dessiner(p, zone, cel.texte, police, alignement);
    } else {
        texte = m.elidedText(cel.texte, Qt::ElideRight, zone.width());
        p->setFont(police);
        p->drawText(zone, alignement, texte);
    }
    if (!cel.barre)
        return;
    // Drawn over the whole text: a struck font would leave the gaps between digit groups, which
    // the amounts draw apart, unstruck.
    const qreal largeur = cel.chiffres ? std::min(zone.width(), AmountText::largeur(cel.texte, police)) : m.horizontalAdvance(texte);
    // Finds the baseline of text centred in the zone. With the centre at 22, an ascent of 15 and a
    // descent of 5, the baseline is 27; a strike position of 5 above it puts the line at 22.
    const qreal ligneDeBase = zone.center().y() + (m.ascent() - m.descent()) / 2;
    const qreal y = ligneDeBase - m.strikeOutPos();
    const qreal x = aDroite ? zone.right() - largeur : zone.left();
    p->save();
    // Reuses the current pen's colour so that the strike matches the text, and is at least one
    // pixel thick however small the font.
    p->setPen(QPen(p->pen().color(), std::max<qreal>(1, m.lineWidth())));
    p->drawLine(QPointF(x, y), QPointF(x + largeur, y));
    p->restore();
}

void DelegueTableau::peindreCellules(QPainter *p, const QRectF &zone, const QList<Cellule> &cellules) const
{
    for (const PlaceColonne &pc : dispositionColonnes(_colonnes, zone.width() - 2 * kRetrait)) {
        // A row may carry fewer cells than there are columns; the missing ones are left blank.
        if (pc.index >= cellules.size())
            continue;
        const QRectF cellule(zone.left() + kRetrait + pc.x + kMargeCellule, zone.top(),
                             pc.largeur - 2 * kMargeCellule, zone.height());
        peindreCellule(p, cellule, cellules.at(pc.index), _colonnes.at(pc.index).aDroite);
    }
}

void DelegueTableau::peindreTable(QPainter *p, const QStyleOptionViewItem &o, const LigneTableau &l) const
{
    const QRectF zone = o.rect;
    QColor fond = Qt::white;
    // Selection wins over hover, and a row that cannot be clicked does not react to the pointer.
    if (l.selectionnee)
        fond = c(vertPale);
    else if (l.cliquable && (o.state & QStyle::State_MouseOver))
        fond = c(grisClair);
    p->fillRect(zone, fond);
    peindreCellules(p, zone, l.cellules);
    if (o.state & QStyle::State_HasFocus) {
        p->setPen(QPen(c(vert), 2));
        // The 2 px frame is inset so that it stays inside the row's clip. The bottom gives up one
        // pixel more: in a 44 px row the frame ends at 43 and the separator takes 43 to 44.
        p->drawRect(zone.adjusted(1, 1, -1, -2));
    }
    ligneDuBas(p, zone);
}

void DelegueTableau::peindreGroupe(QPainter *p, const QRectF &zone, const LigneTableau &l, int nombre) const
{
    p->fillRect(zone, c(grisClair));
    peindreCellules(p, zone, l.cellules);
    // Indicator, title and count over the left end, the group's totals under their columns.
    const qreal xIcone = zone.left() + kRetrait;
    p->setFont(Theme::iconFont(24));
    p->setPen(c(encreDouce));
    p->drawText(QRectF(xIcone, zone.top(), 28, zone.height()), Qt::AlignCenter, QString(QChar(l.ouvert ? Shared::Icones::deroulant : Shared::Icones::flecheDroite)));
    const QFont titre = Theme::textFontPx(14, QFont::DemiBold);
    const QFontMetricsF m(titre);
    const qreal xTitre = xIcone + 32;
    const QString compte = QStringLiteral("(%1)").arg(nombre);
    const qreal largeurCompte = QFontMetricsF(Theme::textFontPx(12.5)).horizontalAdvance(compte) + 6;
    // Title and count share the left 45% of the row, less 48 px for the indicator and margins. In
    // a 1000 px row with a count 30 wide, the title gets 450 - 48 - 30 = 372. A narrow row gives
    // 0, not a negative width.
    const qreal dispo = std::max<qreal>(0, zone.width() * 0.45 - 48 - largeurCompte);
    const QString t = m.elidedText(l.titre, Qt::ElideRight, dispo);
    p->setFont(titre);
    p->setPen(c(encre));
    p->drawText(QRectF(xTitre, zone.top(), m.horizontalAdvance(t) + 1, zone.height()), Qt::AlignVCenter, t);
    p->setFont(Theme::textFontPx(12.5));
    p->setPen(c(encreDouce));
    // Placed after the title as drawn, shortened or not, so the count follows a short title
    // closely.
    p->drawText(QRectF(xTitre + m.horizontalAdvance(t) + 6, zone.top(), largeurCompte, zone.height()), Qt::AlignVCenter,
                compte);
    ligneDuBas(p, zone);
}

// Dereferences the model's total row without a test: call it only for a row that estPied has
// accepted, as paint does.
void DelegueTableau::peindrePied(QPainter *p, const QRectF &zone) const
{
    p->fillRect(zone, Qt::white);
    const PiedTableau &pied = *_modele->pied();
    if (_forme != FormeTableau::table) {
        // Lists and cards have no columns: the label, and the last total on the right.
        p->setFont(Theme::textFontPx(14, QFont::DemiBold));
        p->setPen(c(encre));
        p->drawText(zone.adjusted(16, 0, -16, 0), Qt::AlignVCenter | Qt::AlignLeft, pied.libelle);
        if (!pied.valeurs.isEmpty()) {
            // The values are keyed and ordered by column index, so this is the total of the
            // highest column, whatever order the screen gave them in. The copy is made bold
            // without touching the model.
            Cellule cel = pied.valeurs.last();
            cel.gras = true;
            peindreCellule(p, zone.adjusted(zone.width() / 3, 0, -16, 0), cel, true);
        }
        ligneDuBas(p, zone);
        return;
    }
    for (const PlaceColonne &pc : dispositionColonnes(_colonnes, zone.width() - 2 * kRetrait)) {
        // A total whose column is not laid out at this width is not shown.
        if (!pied.valeurs.contains(pc.index))
            continue;
        const QRectF cellule(zone.left() + kRetrait + pc.x + kMargeCellule, zone.top(),
                             pc.largeur - 2 * kMargeCellule, zone.height());
        Cellule cel = pied.valeurs.value(pc.index);
        cel.gras = true;
        peindreCellule(p, cellule, cel, _colonnes.at(pc.index).aDroite);
    }
    p->setFont(Theme::textFontPx(14, QFont::DemiBold));
    p->setPen(c(encre));
    p->drawText(zone.adjusted(kRetrait + kMargeCellule, 0, 0, 0), Qt::AlignVCenter | Qt::AlignLeft, pied.libelle);
    ligneDuBas(p, zone);
}

void DelegueTableau::peindreListe(QPainter *p, const QStyleOptionViewItem &o, const LigneTableau &l) const
{
    const QRectF zone = o.rect;
    p->fillRect(zone, l.selectionnee ? c(vertPale) : (l.cliquable && (o.state & QStyle::State_MouseOver)) ? c(grisClair) : QColor(Qt::white));
    const QRectF dedans = zone.adjusted(16, 10, -16, -10);
    // Title from the first cell, the other cells as a caption, the last right-aligned cell on the right.
    int droite = -1;
    // Searches from the end and stops before cell 0, which is the title. Cells with empty text are
    // passed over, and -1 remains when none qualifies.
    for (int i = int(l.cellules.size()) - 1; i > 0; --i) {
        if (i < _colonnes.size() && _colonnes.at(i).aDroite && !l.cellules.at(i).texte.isEmpty()) {
            droite = i;
            break;
        }
    }
    qreal largeurDroite = 0;
    if (droite > 0) {
        const Cellule &cel = l.cellules.at(droite);
        // Measured in the demi-bold it will be painted with; a normal weight would give too little
        // room and could cut the text.
        const qreal besoin = cel.chiffres ? AmountText::largeur(cel.texte, Theme::monoFontPx(14, QFont::DemiBold))
                                          : QFontMetricsF(Theme::textFontPx(14, QFont::DemiBold)).horizontalAdvance(cel.texte);
        // In a row 400 wide the inside is 368, so the cap is 147.2. An amount needing 90 takes 94,
        // which with the 12 px gap leaves 262 for title and caption.
        largeurDroite = std::min(dedans.width() * 0.4, besoin + 4);
        Cellule gras = cel;
        gras.gras = true;
        peindreCellule(p, QRectF(dedans.right() - largeurDroite, dedans.top(), largeurDroite, dedans.height()), gras, true);
    }
    const QRectF gauche = dedans.adjusted(0, 0, -(largeurDroite + (largeurDroite > 0 ? 12 : 0)), 0);
    if (!l.cellules.isEmpty()) {
        Cellule titre = l.cellules.first();
        titre.gras = true;
        // peindreCellule would paint a tag instead of the text, so the copy drops it to let the
        // title show.
        titre.etiquette.reset();
        peindreCellule(p, QRectF(gauche.left(), gauche.top(), gauche.width(), gauche.height() / 2), titre, false);
    }
    QStringList autres;
    for (int i = 1; i < l.cellules.size(); ++i) {
        // A tag contributes its text to the caption. The column layout is not consulted here, so
        // cells of columns too many for a narrow table still appear.
        const QString &t = l.cellules.at(i).etiquette ? l.cellules.at(i).etiquette->texte : l.cellules.at(i).texte;
        if (i != droite && !t.isEmpty())
            autres.append(t);
    }
    const QFont legende = Theme::textFontPx(12.5);
    p->setFont(legende);
    p->setPen(c(encreDouce));
    p->drawText(QRectF(gauche.left(), gauche.center().y(), gauche.width(), gauche.height() / 2), Qt::AlignVCenter,
                QFontMetricsF(legende).elidedText(autres.join(QStringLiteral(" · ")), Qt::ElideRight, gauche.width()));
    p->setPen(QPen(c(separateur), 1));
    p->drawLine(QPointF(zone.left() + 16, zone.bottom() - 0.5), QPointF(zone.right(), zone.bottom() - 0.5));
}

void DelegueTableau::peindreCarte(QPainter *p, const QStyleOptionViewItem &o, const LigneTableau &l) const
{
    // 6 px on each side leaves 12 px between neighbouring cards, where the view's background shows
    // through.
    const QRectF carte = QRectF(o.rect).adjusted(6, 6, -6, -6);
    const bool coche = l.selectionnee;
    p->setPen(coche ? QPen(c(vert), 2) : QPen(c(bordure), 1));
    p->setBrush((l.cliquable && (o.state & QStyle::State_MouseOver)) ? c(grisClair) : QColor(Qt::white));
    p->drawRoundedRect(carte.adjusted(0.5, 0.5, -0.5, -0.5), 8, 8);
    const QRectF dedans = carte.adjusted(12, 10, -12, -10);
    const QFont titre = Theme::textFontPx(14, QFont::Bold);
    p->setFont(titre);
    p->setPen(c(encre));
    const QRectF zoneTitre(dedans.left(), dedans.top(), dedans.width(), QFontMetricsF(titre).lineSpacing() * 2);
    // A row without cells falls back to its own title.
    const QString t = l.cellules.isEmpty() ? l.titre : l.cellules.first().texte;
    QString coupe = t;
    const QFontMetricsF m(titre);
    // The wrapped height is compared with two lines, plus a pixel of tolerance. Longer text is cut
    // to 1.8 widths rather than 2, because word wrap leaves part of the first line unused: 228 px
    // wide gives 410.4.
    if (m.boundingRect(zoneTitre, Qt::TextWordWrap, t).height() > zoneTitre.height() + 1)
        coupe = m.elidedText(t, Qt::ElideRight, zoneTitre.width() * 1.8);
    p->drawText(zoneTitre, Qt::TextWordWrap | Qt::AlignTop, coupe);
    qreal y = zoneTitre.bottom() + 4;
    // Stops before a 20 px line that would cross the bottom. In a 132 px high card the inside is
    // 100; with a line spacing of 17 the first line starts at 38, so three lines fit, ending at
    // 98. Skipped cells take no height.
    for (int i = 1; i < l.cellules.size() && y + 20 <= dedans.bottom(); ++i) {
        const Cellule &cel = l.cellules.at(i);
        if (cel.texte.isEmpty() && !cel.etiquette)
            continue;
        Cellule petite = cel;
        peindreCellule(p, QRectF(dedans.left(), y, dedans.width(), 20), petite, false);
        y += 20;
    }
}

bool DelegueTableau::helpEvent(QHelpEvent *event, QAbstractItemView *view, const QStyleOptionViewItem &option,
                               const QModelIndex &index)
{
    if (event->type() != QEvent::ToolTip || !index.isValid())
        return QStyledItemDelegate::helpEvent(event, view, option, index);
    // The cast is unchecked: this delegate may only serve a view whose model is a FiltreTableau.
    // paint relies on the same rule.
    const auto *filtre = static_cast<const FiltreTableau *>(index.model());
    const int ligne = filtre->mapToSource(index).row();
    QString texte;
    // Lists, cards and the total row leave the text empty, which hides any tooltip still on
    // screen.
    if (_forme == FormeTableau::table && !_modele->estPied(ligne)) {
        const LigneTableau &l = _modele->ligne(ligne);
        const QRectF zone = option.rect;
        for (const PlaceColonne &pc : dispositionColonnes(_colonnes, zone.width() - 2 * kRetrait)) {
            // Tests the full column, cell padding included, so the tooltip also answers beside the
            // text.
            const qreal gauche = zone.left() + kRetrait + pc.x;
            if (pc.index < l.cellules.size() && event->pos().x() >= gauche && event->pos().x() < gauche + pc.largeur)
                texte = l.cellules.at(pc.index).infobulle;
        }
    }
    if (texte.isEmpty()) {
        QToolTip::hideText();
        event->ignore();
        return false;
    }
    // The rectangle makes Qt hide the tooltip once the pointer leaves the row.
    QToolTip::showText(event->globalPos(), texte, view->viewport(), view->visualRect(index));
    return true;
}

void DelegueTableau::paint(QPainter *p, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    // The view uses one painter for many items; saving and restoring keeps this row's clip, pens
    // and fonts from reaching the next.
    p->save();
    p->setRenderHint(QPainter::Antialiasing);
    p->setClipRect(option.rect);
    const auto *filtre = static_cast<const FiltreTableau *>(index.model());
    // Index rows are positions after search and sort. The model and the filter's group counts are
    // asked by source row, so the mapping comes first.
    const QModelIndex source = filtre->mapToSource(index);
    const int ligne = source.row();
    if (_modele->estPied(ligne)) {
        peindrePied(p, option.rect);
    } else {
        const LigneTableau &l = _modele->ligne(ligne);
        if (l.genre == LigneTableau::Genre::groupe && _forme == FormeTableau::table) {
            peindreGroupe(p, option.rect, l, filtre->nombreDe(ligne));
        } else if (l.genre == LigneTableau::Genre::groupe) {
            // Lists and cards have no columns for totals: their group rows are the kit's group header.
            peindreEnTeteGroupe(*p, option.rect, l.titre, filtre->nombreDe(ligne), l.ouvert);
        } else if (_forme == FormeTableau::table) {
            peindreTable(p, option, l);
        } else if (_forme == FormeTableau::listeEtroite) {
            peindreListe(p, option, l);
        } else {
            peindreCarte(p, option, l);
        }
    }
    p->restore();
}

// ---- Table ----

TableauBureau::TableauBureau(QList<Colonne> colonnes, QWidget *parent) : QWidget(parent), _colonnes(std::move(colonnes))
{
    setObjectName("TableauBureau");
    _modele = new ModeleTableau(this);
    _filtre = new FiltreTableau(this);
    _filtre->setSourceModel(_modele);
    _enTete = new EnTeteColonnes(_colonnes, this);
    _vue = new VueTableau;
    _vue->setModel(_filtre);
    // The delegate keeps a reference to the columns, not a copy. It must be given the member: the
    // constructor's parameter has already been moved from.
    _delegue = new DelegueTableau(_colonnes, _modele, _vue, this);
    _vue->setItemDelegate(_delegue);
    _vue->setUniformItemSizes(true);
    _vue->setMouseTracking(true);
    _vue->setFrameShape(QFrame::NoFrame);
    // Selection is part of the row data (`selectionnee`), so the view keeps none of its own.
    _vue->setSelectionMode(QAbstractItemView::NoSelection);
    _vue->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    _vue->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    _vue->setStyleSheet("QListView { background: white; border: none; }");
    // The viewport can change width while the table does not, when the scroll bar comes or goes.
    // resizeEvent would miss that, and the header would no longer line up with the rows.
    _vue->viewport()->installEventFilter(this);
    connect(_vue, &QListView::clicked, this, &TableauBureau::touche);
    connect(_vue, &QListView::activated, this, &TableauBureau::touche);
    connect(_enTete, &EnTeteColonnes::trier, this, &TableauBureau::trier);

    auto *corps = new QWidget;
    _pile = new QStackedLayout(corps);
    _pile->addWidget(_vue);
    auto *colonne = new QVBoxLayout(this);
    colonne->setContentsMargins(0, 0, 0, 0);
    colonne->setSpacing(0);
    colonne->addWidget(_enTete);
    colonne->addWidget(corps, 1);
    majTri();
}

void TableauBureau::setLignes(QList<LigneTableau> lignes, std::optional<PiedTableau> pied)
{
    // The model must take the rows first: apresLignes reads them back, along with the ranges that
    // changed.
    _modele->setLignes(std::move(lignes), std::move(pied));
    apresLignes();
}

void TableauBureau::apresLignes()
{
    // True when the row takes part in sorting and holds a real value for the column. A list of
    // values that is too short, or an invalid or null value, counts as none.
    auto aValeur = [&](int ligne, int colonne) {
        const LigneTableau &l = _modele->ligne(ligne);
        return l.triable() && colonne < l.valeursTri.size() && l.valeursTri.at(colonne).isValid()
               && !l.valeursTri.at(colonne).isNull();
    };
    auto quelqueLigne = [&](int colonne) {
        for (int ligne = 0; ligne < _modele->nombreLignes(); ++ligne)
            if (aValeur(ligne, colonne))
                return true;
        return false;
    };
    // A column that no row had a value in is looked for again only in the rows that changed, when
    // only some rows changed: a long table is not read again for one changed row.
    const auto &changees = _modele->seulementChangees();
    QSet<int> triables;
    for (int i = 0; i < _colonnes.size(); ++i) {
        bool trouvee = false;
        if (changees) {
            for (const Ui::KeyedChanges::Range &r : *changees)
                for (int ligne = r.first; ligne < r.first + r.count && !trouvee; ++ligne)
                    trouvee = aValeur(ligne, i);
            // A column that was sortable may have lost its last value in the changed rows, so only
            // then is the whole column searched. One that was not sortable can gain a value only
            // from the changed rows: with one row changed in 10,000, a single row is read for it.
            trouvee = trouvee || (_triables.contains(i) && quelqueLigne(i));
        } else {
            trouvee = quelqueLigne(i);
        }
        if (trouvee)
            triables.insert(i);
    }
    // The proxy placed the rows that changed; it sorts everything again only for another column.
    if (triables != _triables) {
        _triables = std::move(triables);
        majTri();
    }
    majVide();
}

void TableauBureau::setGardees(std::vector<bool> gardees, QHash<int, int> nombres)
{
    // The kept rows may now be none at all, so the choice between list and empty widget is made
    // again.
    _filtre->setGardees(std::move(gardees), std::move(nombres));
    majVide();
}

// The table takes over the widget and deletes the one it replaces, since removing it from the
// stack does not. Null goes back to showing the list even without rows.
void TableauBureau::setVide(QWidget *vide)
{
    if (_vide) {
        _pile->removeWidget(_vide);
        _vide->deleteLater();
    }
    _vide = vide;
    if (_vide)
        _pile->addWidget(_vide);
    majVide();
}

void TableauBureau::majVide()
{
    const bool vide = _vide && (_modele->nombreLignes() == 0 || _filtre->gardeAucune());
    _pile->setCurrentWidget(vide ? _vide : static_cast<QWidget *>(_vue));
}

void TableauBureau::setForme(FormeTableau forme)
{
    _forme = forme;
    // The delegate learns the form before the layout at the end, which asks it for the new item
    // size.
    _delegue->setForme(forme);
    _enTete->setVisible(forme == FormeTableau::table);
    if (forme == FormeTableau::cartes) {
        _vue->setViewMode(QListView::IconMode);
        _vue->setFlow(QListView::LeftToRight);
        _vue->setWrapping(true);
        _vue->setResizeMode(QListView::Adjust);
        // Icon mode lets items be dragged about by default; static movement keeps the cards in the
        // grid.
        _vue->setMovement(QListView::Static);
        _vue->setGridSize(kCarte);
        ajusterCartes();
        _vue->setStyleSheet(QStringLiteral("QListView { background: %1; border: none; }")
                                .arg(QColor::fromRgba(Theme::Couleurs::fondPage).name()));
    } else {
        _vue->setViewMode(QListView::ListMode);
        _vue->setWrapping(false);
        // An empty size turns the grid off, so rows take their height from sizeHint again.
        _vue->setGridSize(QSize());
        _vue->setStyleSheet("QListView { background: white; border: none; }");
    }
    _vue->doItemsLayout();
}

void TableauBureau::trier(int colonne)
{
    // Without a stored column the comparison is also true, so a first click and a click on another
    // column both start ascending.
    if (_colonneStockee != colonne) {
        _colonneStockee = colonne;
        _croissant = true;
    } else if (_croissant) {
        _croissant = false;
    } else {
        _colonneStockee.reset();
        _croissant = true;
    }
    majTri();
}

// The chosen column is kept even while no row has a value in it; the sort just does not apply.
// When a value comes back, so does the sort, without a new click.
std::optional<int> TableauBureau::colonneTri() const
{
    if (_colonneStockee && _triables.contains(*_colonneStockee))
        return _colonneStockee;
    return std::nullopt;
}

// Filter and header receive the same column and direction, so the arrow matches the order of the
// rows.
void TableauBureau::majTri()
{
    _filtre->setTri(colonneTri(), _croissant);
    _enTete->setEtat(_triables, colonneTri(), _croissant);
}

void TableauBureau::setRecherche(const QString &texte)
{
    _filtre->setRecherche(texte);
}

QList<int> TableauBureau::colonnesVisibles() const
{
    QList<int> indices;
    for (const PlaceColonne &pc : dispositionColonnes(_colonnes, _vue->viewport()->width() - 2 * kRetrait))
        indices.append(pc.index);
    return indices;
}

QVariantList TableauBureau::idsAffiches() const
{
    QVariantList ids;
    for (int i = 0; i < _filtre->rowCount(); ++i) {
        const int ligne = _filtre->mapToSource(_filtre->index(i, 0)).row();
        // The total row is listed as "pied", at the position where it is shown.
        ids.append(_modele->estPied(ligne) ? QVariant(QStringLiteral("pied")) : _modele->ligne(ligne).id);
    }
    return ids;
}

int TableauBureau::lignesAffichees() const
{
    // Counts what the filter lets through, group rows and the total row included.
    return _filtre->rowCount();
}

void TableauBureau::touche(const QModelIndex &index)
{
    const int ligne = _filtre->mapToSource(index).row();
    // An invalid index maps to row -1 and is dropped here. The signals carry the source row, not
    // the position on screen.
    if (ligne < 0 || _modele->estPied(ligne))
        return;
    const LigneTableau &l = _modele->ligne(ligne);
    // A group row reports its click whatever `cliquable` says; other rows need it.
    if (l.genre == LigneTableau::Genre::groupe)
        emit groupeTouche(l.id, ligne);
    else if (l.cliquable)
        emit ligneTouchee(l.id, ligne);
}

void TableauBureau::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    _enTete->setLargeurLignes(_vue->viewport()->width());
    ajusterCartes();
}

void TableauBureau::ajusterCartes()
{
    if (_forme != FormeTableau::cartes)
        return;
    // As many cards as fit at their natural width, sharing the row; one across on narrow windows.
    const int largeur = std::max(1, _vue->viewport()->width());
    // A viewport of 1000 holds 1000 / 264 = 3 cards, each widened to 333. At 200 the division
    // gives 0, raised to 1, and the card narrows to 200.
    const int colonnes = std::max(1, largeur / kCarte.width());
    const QSize grille(largeur / colonnes, kCarte.height());
    // A resize that leaves the grid as it was sets nothing, which spares the view another layout.
    if (_vue->gridSize() != grille) {
        _delegue->setTailleCarte(grille);
        _vue->setGridSize(grille);
    }
}

bool TableauBureau::eventFilter(QObject *objet, QEvent *evenement)
{
    if (objet == _vue->viewport() && evenement->type() == QEvent::Resize) {
        _enTete->setLargeurLignes(_vue->viewport()->width());
        ajusterCartes();
    }
    // The event is only observed: the base class's answer is returned, so the viewport still
    // handles its own resize.
    return QWidget::eventFilter(objet, evenement);
}

} // namespace Kovalu::Shared::Desktop

#include "moc_tableau_bureau.cpp"
