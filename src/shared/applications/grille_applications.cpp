/*
 * Paints the application tiles and places them in a grid. The grid makes one tile per application,
 * answers a click by calling that application's ouvrir with the navigation it stores, and sets the
 * tiles' geometry when it is resized. A tile fits its label to the width at hand, then paints
 * through the press scale of its Appui. heightForWidth and resizeEvent must use the same column
 * count, tile height and gap, or the last row would be cut off or leave a hole.
 */
#include "shared/applications/grille_applications.h"

#include "shared/appui.h"
#include "shared/theme/colors.h"
#include "shared/theme/fonts.h"

#include <QPainter>
#include <QPainterPath>

namespace Kovalu::Shared::Applications {

namespace {
using namespace Theme::Couleurs;
constexpr qreal kTailleLibelle = 12.5;
constexpr int kMargeLibelle = 6;

// Measuring and painting both take their font here; with two different fonts the painted lines
// would no longer fit the widths they were broken at.
QFont policeLibelle()
{
    return Theme::textFontPx(kTailleLibelle, QFont::DemiBold);
}
} // namespace

// The parameter is moved into _application first, so the body must read the member.
TuileApplication::TuileApplication(ApplicationKovi application, QWidget *parent)
    : QAbstractButton(parent), _application(std::move(application))
{
    setObjectName("TuileApplication");
    setText(_application.libelle);
    setAccessibleName(_application.libelle);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    setFixedHeight(kHauteur);
    _appui = new Appui(this);
}

// Fills lines greedily with whole words. With 84 pixels and a widest word of 100, lines are laid
// out at 100 and the scale is 0.84. An empty label gives no lines.
TuileApplication::Libelle TuileApplication::disposerLibelle(qreal largeur) const
{
    const QFontMetricsF m(policeLibelle());
    const QStringList mots = _application.libelle.split(u' ', Qt::SkipEmptyParts);
    qreal plusLarge = 0;
    for (const QString &mot : mots)
        plusLarge = std::max(plusLarge, m.horizontalAdvance(mot));
    Libelle l;
    qreal largeurMise = largeur;
    if (plusLarge > largeur) {
        // No word is ever broken: lay out at the widest word and scale the whole label down.
        largeurMise = std::ceil(plusLarge);
        l.echelle = largeur / largeurMise;
    }
    QString courante;
    for (const QString &mot : mots) {
        const QString essai = courante.isEmpty() ? mot : courante + u' ' + mot;
        // An empty line takes its first word whatever the width, so no empty line is ever stored.
        if (!courante.isEmpty() && m.horizontalAdvance(essai) > largeurMise) {
            l.lignes.append(courante);
            courante = mot;
        } else {
            courante = essai;
        }
    }
    if (!courante.isEmpty())
        l.lignes.append(courante);
    // A label at full size keeps two lines: the first stays, the rest is joined and elided. A
    // scaled label keeps its lines, since eliding could cut a word.
    if (l.echelle == 1 && l.lignes.size() > 2) {
        const QString reste = QStringList(l.lignes.mid(1)).join(u' ');
        l.lignes = {l.lignes.first(), m.elidedText(reste, Qt::ElideRight, largeurMise)};
    }
    return l;
}

void TuileApplication::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // Must stay a named local: its destructor restores the painter, and a temporary would do so
    // before anything is drawn.
    Appui::Echelle echelle(p, rect(), _appui->echelle());
    const bool principale = _application.principale;
    // Half a pixel inwards, the 1-pixel border covers whole pixels and stays inside the widget.
    const QRectF zone = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    QColor fond = principale ? QColor::fromRgba(vert) : QColor(Qt::white);
    if (!principale && (underMouse() || isDown()))
        fond = QColor::fromRgba(Theme::Couleurs::fondPage);
    p.setPen(principale ? Qt::NoPen : QPen(QColor::fromRgba(bordure), 1));
    p.setBrush(fond);
    p.drawRoundedRect(zone, 12, 12);
    if (hasFocus()) {
        p.setPen(QPen(QColor::fromRgba(principale ? vertFonce : vert), 2));
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(zone.adjusted(1.5, 1.5, -1.5, -1.5), 11, 11);
    }
    const QColor encreTuile = principale ? QColor(Qt::white) : QColor::fromRgba(encre);
    const Libelle libelle = disposerLibelle(width() - 2 * kMargeLibelle);
    const QFontMetricsF m(policeLibelle());
    const qreal hauteurLibelle = m.lineSpacing() * libelle.lignes.size() * libelle.echelle;
    // Icon 28, gap 6, then the label. With 32 pixels of label the block is 66 high and starts at
    // (108 - 66) / 2 = 21; the label's offset of 34 below is the same 28 + 6.
    const qreal hauteurBloc = 28 + 6 + hauteurLibelle;
    const qreal haut = (height() - hauteurBloc) / 2;
    p.setPen(encreTuile);
    p.setFont(Theme::iconFont(28));
    p.save();
    if (_application.miroir && layoutDirection() == Qt::RightToLeft) {
        p.translate(width(), 0);
        p.scale(-1, 1);
    }
    p.drawText(QRectF(0, haut, width(), 28), Qt::AlignCenter, QString(QChar(_application.icone)));
    p.restore();
    p.setFont(policeLibelle());
    p.save();
    // The origin goes to the label's top middle, so scaling keeps it centred.
    p.translate(width() / 2.0, haut + 34);
    p.scale(libelle.echelle, libelle.echelle);
    for (int i = 0; i < libelle.lignes.size(); ++i) {
        // Undoes the scale: at 0.84, a 96-pixel tile needs about 114 units to span its full width.
        const qreal w = width() / libelle.echelle;
        p.drawText(QRectF(-w / 2, i * m.lineSpacing(), w, m.lineSpacing()), Qt::AlignHCenter | Qt::AlignTop,
                   libelle.lignes.at(i));
    }
    p.restore();
}

GrilleApplications::GrilleApplications(QList<ApplicationKovi> applications, NavigationApplications navigation,
                                       QWidget *parent)
    : QWidget(parent), _navigation(std::move(navigation))
{
    setObjectName("GrilleApplications");
    QSizePolicy politique(QSizePolicy::Preferred, QSizePolicy::Preferred);
    politique.setHeightForWidth(true);
    setSizePolicy(politique);
    for (ApplicationKovi &a : applications) {
        auto *t = new TuileApplication(a, this);
        connect(t, &QAbstractButton::clicked, this, [this, t] { t->application().ouvrir(t, _navigation); });
        _tuiles.append(t);
    }
}

// Rounds the rows up: 8 tiles at 640 wide take 6 columns and 2 rows, so 2 * 108 + 8 = 224. No
// tiles gives 0 rather than a negative gap.
int GrilleApplications::heightForWidth(int largeur) const
{
    const int n = colonnesPour(largeur);
    const int rangees = int((_tuiles.size() + n - 1) / n);
    return rangees == 0 ? 0 : rangees * TuileApplication::kHauteur + (rangees - 1) * kEcart;
}

QSize GrilleApplications::sizeHint() const
{
    return {640, heightForWidth(640)};
}

void GrilleApplications::resizeEvent(QResizeEvent *)
{
    const int n = colonnes();
    const qreal largeur = (width() - (n - 1) * kEcart) / qreal(n);
    for (int i = 0; i < _tuiles.size(); ++i) {
        const int rangee = i / n;
        const int colonne = i % n;
        // Both edges are rounded from exact positions, so errors don't add up. At 650 wide with 6
        // columns a tile is 101.67: the first spans 0 to 102, the second 110 to 211, and the last
        // ends at 650.
        const int x = qRound(colonne * (largeur + kEcart));
        const int x2 = qRound(colonne * (largeur + kEcart) + largeur);
        _tuiles.at(i)->setGeometry(x, rangee * (TuileApplication::kHauteur + kEcart), x2 - x, TuileApplication::kHauteur);
    }
}

} // namespace Kovalu::Shared::Applications

#include "moc_grille_applications.cpp"
