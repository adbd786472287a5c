/*
 * Draws the bars, average line and labels from one Options value, and turns a press or a key into
 * a bar index. Painting and hit testing share largeurColonne(), so a press lands on the column
 * that was drawn. A choice changes nothing here: it goes out through surChoix, and the highlight
 * moves once setOptions brings a new selection.
 */
#include "features/dashboard/graphiques/barres.h"

#include "shared/theme/colors.h"
#include "shared/theme/fonts.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace Kovalu::Dashboard {
namespace {

constexpr int kEcartLibelles = 6;

QFont policeLibelle(bool gras)
{
    return Theme::textFontPx(10.5, gras ? 700 : 500);
}

} // namespace

Barres::Barres(Options options, QWidget *parent) : QWidget(parent)
{
    setFocusPolicy(Qt::StrongFocus);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setOptions(std::move(options));
}

// Replaces every option at once, so a caller must repeat those it wants to keep. The key objects
// are added or removed at the end only, so the remaining ones keep their names and indexes.
void Barres::setOptions(Options options)
{
    const size_t avant = _options.valeurs.size();
    _options = std::move(options);
    if (_options.valeurs.size() != avant || _colonnes.size() != _options.valeurs.size()) {
        while (_colonnes.size() > _options.valeurs.size()) {
            delete _colonnes.back();
            _colonnes.pop_back();
        }
        // Keys only, not widgets: a year of days would otherwise be 365 widgets to walk at each paint.
        while (_colonnes.size() < _options.valeurs.size()) {
            auto *cle = new QObject(this);
            cle->setObjectName(QStringLiteral("barre-%1").arg(_colonnes.size()));
            _colonnes.push_back(cle);
        }
        updateGeometry();
    }
    update();
}

// Starts from 0, so an empty or wholly negative list gives 0, which callers test before dividing.
double Barres::plusGrand() const
{
    double m = 0;
    for (double v : _options.valeurs)
        m = std::max(m, v);
    return m;
}

qreal Barres::largeurColonne() const
{
    return _options.valeurs.empty() ? 0 : qreal(width()) / qreal(_options.valeurs.size());
}

int Barres::hauteurLibelles() const
{
    return kEcartLibelles + QFontMetrics(policeLibelle(true)).height();
}

QRectF Barres::barre(int index) const
{
    return barre(index, plusGrand());
}

// Takes the maximum as an argument so that a paint looks for it once, not once a bar. With a
// maximum of 100 and a height of 130, a value of 50 gives a bar 65 high starting at y 65; zero and
// negative values are held at 2.
QRectF Barres::barre(int index, double m) const
{
    const qreal colonne = largeurColonne();
    // From 13 bars on the side margins shrink, to leave the thin columns some width.
    const qreal marge = _options.valeurs.size() < 13 ? 4 : 1.5;
    const qreal h = _options.hauteurGraphique;
    const qreal haut = m > 0 ? std::clamp(_options.valeurs[size_t(index)] / m * h, 2.0, h) : 2.0;
    const qreal largeur = std::max<qreal>(colonne - 2 * marge, 1);
    const qreal x = index * colonne + (colonne - largeur) / 2;
    return {x, h - haut, largeur, haut};
}

int Barres::indexA(qreal x) const
{
    const qreal colonne = largeurColonne();
    if (colonne <= 0 || x < 0 || x >= width())
        return -1;
    // Seven values over 210 pixels make columns 30 wide, so x = 95 gives bar 3. The min keeps a
    // rounded division at the right edge from passing the last bar.
    return std::min(int(x / colonne), int(_options.valeurs.size()) - 1);
}

std::optional<qreal> Barres::hauteurMoyenne() const
{
    const double m = plusGrand();
    if (!_options.moyenne || m <= 0 || *_options.moyenne <= 0)
        return std::nullopt;
    // Same scale as the bars: an average of 50 under a maximum of 100 lies at 65 in a height of
    // 130.
    return _options.hauteurGraphique - *_options.moyenne / m * _options.hauteurGraphique;
}

QSize Barres::sizeHint() const
{
    return {240, _options.hauteurGraphique + 1 + hauteurLibelles()};
}

QSize Barres::minimumSizeHint() const
{
    return {40, sizeHint().height()};
}

QRectF Barres::colonne(int index) const
{
    const qreal largeur = largeurColonne();
    return {index * largeur, 0, largeur, qreal(height())};
}

void Barres::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const int n = int(_options.valeurs.size());
    const double m = plusGrand();
    p.setPen(Qt::NoPen);
    for (int i = 0; i < n; ++i) {
        const QRectF r = barre(i, m);
        const QColor couleur = _options.couleur ? _options.couleur(i, _options.valeurs[size_t(i)], m)
                                                : Theme::couleur(Theme::Couleurs::vert);
        const qreal rayon = std::min<qreal>({4, r.width() / 2, r.height() / 2});
        if (rayon < 1) { // too thin for a corner to show
            p.fillRect(r, couleur);
            continue;
        }
        // Rounded at the top only: the lower half squared off by a plain rectangle.
        p.setBrush(couleur);
        p.drawRoundedRect(r, rayon, rayon);
        p.fillRect(r.adjusted(0, r.height() / 2, 0, 0), couleur);
    }
    if (const auto y = hauteurMoyenne())
        p.fillRect(QRectF(0, *y - 1, width(), 2), QColor::fromRgba(kCouleurMoyenne));

    const qreal base = _options.hauteurGraphique;
    p.fillRect(QRectF(0, base, width(), 1), _options.sombre ? Theme::attenuee(Theme::Couleurs::blanc, 0.2)
                                                            : Theme::couleur(Theme::Couleurs::bordure));
    if (!_options.libelle)
        return;
    const qreal colonne = largeurColonne();
    // Measured in bold for all labels, as in hauteurLibelles(), so the height doesn't change with
    // the selection.
    const qreal hautLibelle = QFontMetrics(policeLibelle(true)).height();
    for (int i = 0; i < n; ++i) {
        const QString texte = _options.libelle(i);
        if (texte.isEmpty())
            continue;
        const bool choisi = i == _options.selection;
        p.setFont(policeLibelle(choisi));
        QColor couleur = _options.sombre ? Theme::attenuee(Theme::Couleurs::blanc, choisi ? 1.0 : 0.55)
                                         : Theme::couleur(choisi ? Theme::Couleurs::encre : Theme::Couleurs::encreLegere);
        p.setPen(couleur);
        const qreal centre = (i + 0.5) * colonne;
        // The box is 80 wide whatever the column, so a label may be wider than its thin bar and
        // stay centred under it.
        p.drawText(QRectF(centre - 40, base + 1 + kEcartLibelles, 80, hautLibelle), Qt::AlignHCenter | Qt::AlignTop | Qt::TextSingleLine,
                   texte);
    }
}

void Barres::mousePressEvent(QMouseEvent *event)
{
    const int index = indexA(event->position().x());
    // The owner answers with setOptions, which replaces the callback being run: call a copy.
    if (const auto choisir = _options.surChoix; index >= 0 && choisir)
        choisir(index);
}

void Barres::keyPressEvent(QKeyEvent *event)
{
    const int n = int(_options.valeurs.size());
    if (n == 0 || !_options.surChoix)
        return QWidget::keyPressEvent(event);
    // Without a selection the keys start from the last bar: among 7, Left reports 5 and Right
    // reports 6.
    const int courant = _options.selection < 0 ? n - 1 : _options.selection;
    int suivant = courant;
    switch (event->key()) {
    case Qt::Key_Left: suivant = std::max(0, courant - 1); break;
    case Qt::Key_Right: suivant = std::min(n - 1, courant + 1); break;
    case Qt::Key_Home: suivant = 0; break;
    case Qt::Key_End: suivant = n - 1; break;
    default: return QWidget::keyPressEvent(event);
    }
    // At either end the arrow leaves the index unchanged and nothing is reported. The callback is
    // copied for the same reason as in mousePressEvent.
    if (const auto choisir = _options.surChoix; suivant != _options.selection)
        choisir(suivant);
}

} // namespace Kovalu::Dashboard

#include "moc_barres.cpp"
