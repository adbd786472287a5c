/*
 * Lays out, paints and hit-tests the model's rows from one array of tops, `_y`. placer() fills it,
 * with the total height and each card's column, whenever the rows, the form, the bottom margin or
 * the cards' column count change. zoneLigne() turns an entry into a rectangle that painting and
 * the mouse share, so a tap lands on what is drawn. Tops never decrease with the row index, and
 * the binary searches in ligneA() and paintEvent() rely on that. A press remembers its row and
 * starts the long-press timer; a release on the same row before it fires reports a tap.
 */
#include "features/stock/screens/stock_vue.h"

#include "shared/desktop/elements_liste.h"
#include "shared/theme/colors.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPaintEvent>

#include <algorithm>

namespace Kovalu::Stock {

namespace {

using Shared::Desktop::kHauteurEnTeteGroupe;

constexpr int kMarge = 16;
constexpr int kMargeGrille = 12;
constexpr int kEcart = 8;
constexpr int kDelaiAppuiLong = 500;

} // namespace

VueProduits::VueProduits(ModeleStock *modele, std::function<ApercuProduit(int)> apercu, QWidget *parent)
    : QWidget(parent), _modele(modele), _apercu(std::move(apercu))
{
    setObjectName(QStringLiteral("VueProduits"));
    setMouseTracking(false);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    _appui.setSingleShot(true);
    _appui.setInterval(kDelaiAppuiLong);
    connect(&_appui, &QTimer::timeout, this, [this] {
        // The model may have been refilled while the button was down, so the row is checked again;
        // a group header has no long press.
        if (_appuyee >= 0 && _appuyee < _modele->size() && !_modele->estGroupe(_appuyee)) {
            _appuiLongFait = true;
            emit appuiLong(_appuyee);
        }
    });
    connect(_modele, &ModeleStock::montre, this, &VueProduits::placer);
    // A row's top depends on its kind and place, not on what it shows, so changed data needs only
    // a repaint.
    connect(_modele, &QAbstractItemModel::dataChanged, this, qOverload<>(&QWidget::update));
    connect(_modele, &QAbstractItemModel::modelReset, this, &VueProduits::placer);
    placer();
}

int VueProduits::colonnesPour(int w)
{
    // Integer division: 1300 gives 1268 / 300 = 4. The lower bound matters from 901 to 931, where
    // the quotient is 2, the upper from 2732, where it reaches 9.
    if (w > 900)
        return std::clamp((w - 32) / 300, 3, 8);
    return w > 600 ? 3 : 2;
}

void VueProduits::setForme(Forme forme)
{
    if (forme == _forme)
        return;
    _forme = forme;
    placer();
}

void VueProduits::setColonnes(int colonnes)
{
    // At least one, since zoneLigne() divides by the count and placer() takes a remainder by it.
    colonnes = std::max(1, colonnes);
    if (colonnes == _colonnes)
        return;
    _colonnes = colonnes;
    if (_forme == Forme::cartes)
        placer();
}

void VueProduits::setMargeBas(int marge)
{
    if (marge == _margeBas)
        return;
    _margeBas = marge;
    placer();
}

int VueProduits::placerPour(int largeur, std::vector<int> *y) const
{
    Q_UNUSED(largeur);
    const int n = _modele->size();
    if (y)
        y->resize(size_t(n));
    int haut = 8;
    int colonne = 0;
    const int hauteurCarte = hauteurCarteProduit();
    for (int i = 0; i < n; ++i) {
        if (_modele->estGroupe(i)) {
            // A part-filled line of cards has not added its height yet; without this the header
            // would be painted over it.
            if (colonne > 0) {
                haut += hauteurCarte + kEcart;
                colonne = 0;
            }
            if (y)
                (*y)[size_t(i)] = haut;
            haut += kHauteurEnTeteGroupe;
            continue;
        }
        if (_forme == Forme::liste) {
            if (y)
                (*y)[size_t(i)] = haut;
            haut += kHauteurProduitCard;
            continue;
        }
        // Widens the gap above a block's first line from 8 to 12. With two columns, a header and
        // three cards, the first two share a top and the third stands one card height + 8 lower.
        if (colonne == 0 && (i == 0 || _modele->estGroupe(i - 1)))
            haut += kMargeGrille - kEcart;
        if (y)
            (*y)[size_t(i)] = haut;
        if (++colonne == _colonnes) {
            colonne = 0;
            haut += hauteurCarte + kEcart;
        }
    }
    if (colonne > 0)
        haut += hauteurCarte + kEcart;
    return haut + _margeBas;
}

void VueProduits::placer()
{
    _hauteur = placerPour(width(), &_y);
    if (_forme == Forme::cartes) {
        _colonne.resize(_y.size());
        // Follows the same column rule as placerPour(), restarting after each header; the two must
        // change together, or a card's column would no longer match its top.
        int colonne = 0;
        for (int i = 0; i < _modele->size(); ++i) {
            if (_modele->estGroupe(i)) {
                colonne = 0;
                _colonne[size_t(i)] = -1;
                continue;
            }
            _colonne[size_t(i)] = colonne;
            colonne = (colonne + 1) % _colonnes;
        }
    } else {
        _colonne.clear();
    }
    // This may resize the widget, but resizeEvent() only repaints, so it does not lead back here.
    setFixedHeight(_hauteur);
    updateGeometry();
    update();
}

int VueProduits::heightForWidth(int) const
{
    return _hauteur;
}

QRect VueProduits::zoneLigne(int ligne) const
{
    if (ligne < 0 || size_t(ligne) >= _y.size())
        return {};
    if (_modele->estGroupe(ligne))
        return QRect(0, _y[size_t(ligne)], width(), kHauteurEnTeteGroupe);
    // A list's rows stand in blocks across the width, as the group headers do.
    if (_forme == Forme::liste)
        return QRect(0, _y[size_t(ligne)], width(), kHauteurProduitCard);
    const int utile = width() - 2 * kMarge;
    // At width 400 with two columns: 368 usable, cards (368 - 8) / 2 = 180 wide, the second at x =
    // 16 + 188 = 204.
    const int largeur = (utile - (_colonnes - 1) * kEcart) / _colonnes;
    const int colonne = _colonne[size_t(ligne)];
    return QRect(kMarge + colonne * (largeur + kEcart), _y[size_t(ligne)], largeur, hauteurCarteProduit());
}

int VueProduits::ligneA(const QPoint &point) const
{
    // The last row starting at or above the point, then the row of that line that holds it.
    auto it = std::upper_bound(_y.begin(), _y.end(), point.y());
    if (it == _y.begin())
        return -1;
    int i = int(std::distance(_y.begin(), it)) - 1;
    // Cards of one line share a top, so the search lands on the last and walks back through the
    // others. A point in a margin or gap gives -1.
    for (int k = i; k >= 0 && _y[size_t(k)] == _y[size_t(i)]; --k)
        if (zoneLigne(k).contains(point))
            return k;
    return -1;
}

void VueProduits::paintEvent(QPaintEvent *event)
{
    QPainter p(this);
    const QRect expose = event->rect();
    // No row is taller than this, so one starting further above the exposed area cannot reach into
    // it.
    const int hauteurMax = std::max({kHauteurProduitCard, hauteurCarteProduit(), kHauteurEnTeteGroupe});
    auto debut = std::lower_bound(_y.begin(), _y.end(), expose.top() - hauteurMax);
    for (auto it = debut; it != _y.end() && *it <= expose.bottom(); ++it) {
        const int i = int(std::distance(_y.begin(), it));
        const QRect zone = zoneLigne(i);
        if (!zone.intersects(expose))
            continue;
        if (_modele->estGroupe(i)) {
            const GroupeStock &g = _modele->groupe(i);
            Shared::Desktop::peindreEnTeteGroupe(p, zone, g.titre, g.nombre, !g.replie);
            continue;
        }
        const ApercuProduit a = _apercu(i);
        const QPixmap photo = _photos.photo(a.photo, this);
        if (_forme == Forme::liste)
            peindreProduitCard(p, zone, a, photo, i + 1 == _modele->size() || _modele->estGroupe(i + 1));
        else
            peindreCarteProduit(p, zone, a, photo);
    }
}

void VueProduits::resizeEvent(QResizeEvent *event)
{
    // The width changes no top: zoneLigne() reads it on each call, and the column count comes from
    // setColonnes().
    QWidget::resizeEvent(event);
    update();
}

void VueProduits::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    _appuyee = ligneA(event->position().toPoint());
    _depart = event->position().toPoint();
    _appuiLongFait = false;
    if (_appuyee >= 0)
        _appui.start();
}

void VueProduits::mouseMoveEvent(QMouseEvent *event)
{
    // Moving cancels only the long press; a release on the same row still counts as a tap.
    if (_appui.isActive() && (event->position().toPoint() - _depart).manhattanLength() > 8)
        _appui.stop();
}

void VueProduits::mouseReleaseEvent(QMouseEvent *event)
{
    _appui.stop();
    const int ligne = ligneA(event->position().toPoint());
    const bool long_ = _appuiLongFait;
    _appuiLongFait = false;
    if (event->button() != Qt::LeftButton || ligne < 0 || ligne != _appuyee || long_)
        return;
    // Cleared before the signal, whose listeners may change the rows.
    _appuyee = -1;
    Zone zone = Zone::ligne;
    if (!_modele->estGroupe(ligne) && _forme == Forme::liste) {
        const ApercuProduit a = _apercu(ligne);
        if (zoneFinDeLigne(zoneLigne(ligne), a).contains(event->position()))
            zone = Zone::finDeLigne;
    }
    emit touche(ligne, zone);
}

} // namespace Kovalu::Stock

#include "moc_stock_vue.cpp"
