/*
 * Turns franc amounts into text and draws that text. `chiffres` rounds to the franc and groups the
 * digits; the other grouped forms start from it, then swap the separator, add a suffix or put a
 * sign in front. For drawing, text is cut into runs so that spaces use the text face and figures
 * their own, both in the static painter and in the widget's segments. The widget measures and
 * paints the same segments, and fades the end when the room is too narrow.
 */
#include "shared/amount_text.h"

#include "core/utils/arrondi.h"
#include "shared/theme/fonts.h"

#include <QFontMetricsF>
#include <QLinearGradient>
#include <QLocale>
#include <QPainter>

#include <cmath>
#include <cstdlib>
#include <optional>

namespace Kovalu::Shared {

namespace {
constexpr QChar kEtroit(0x202F);
constexpr QChar kInsecable(0x00A0);
const QString kNonFini = QStringLiteral("—");

bool estEspace(QChar c)
{
    return c == u' ' || c == kInsecable || c == kEtroit;
}

// Letter spacing set for the figures would widen the gaps too, so it is cleared here.
QFont policeEspaces(const QFont &chiffres)
{
    QFont f = chiffres;
    f.setFamily(QString::fromLatin1(Theme::kTextFamily));
    f.setLetterSpacing(QFont::AbsoluteSpacing, 0);
    return f;
}

// The text cut where it passes between figures and spaces.
QStringList tronconsChiffres(const QString &texte)
{
    QStringList troncons;
    for (int i = 0; i < texte.size(); ++i) {
        // The first character opens a run, so `last()` has one to extend: "1 500 F" gives "1", "
        // ", "500", " ", "F".
        if (i == 0 || estEspace(texte.at(i)) != estEspace(texte.at(i - 1)))
            troncons.append(QString());
        troncons.last().append(texte.at(i));
    }
    return troncons;
}

QString suffixe(bool compact)
{
    return QString(kInsecable) + (compact ? QStringLiteral("F") : QStringLiteral("FCFA"));
}

// The price's cents, judged on the price rounded to two decimals; the whole part's digits grouped
// with `separateur`. Empty when the price is a whole number of francs.
std::optional<QString> avecCentimes(double montant, QChar separateur)
{
    // Rounded again after the multiplication, since 0.29 * 100 is 28.999… in binary and must count
    // as 29 cents. 1250.5 gives 125050, whose remainder 50 is the cents.
    const std::int64_t centimes = Core::arrondiEntier(Core::arrondir(montant, 2) * 100);
    if (centimes % 100 == 0)
        return std::nullopt;
    const std::int64_t absolu = std::llabs(centimes);
    QString texte = AmountText::chiffres(double(absolu / 100)).replace(kEtroit, separateur);
    // The sign comes from the cents, as the whole part may be 0: -0.5 gives -50, hence "-0,50 F".
    return (centimes < 0 ? QStringLiteral("-") : QString()) + texte + u','
        + QStringLiteral("%1").arg(absolu % 100, 2, 10, QChar(u'0')) + QStringLiteral(" F");
}
} // namespace

QString AmountText::chiffres(double montant, QChar separateur)
{
    if (!std::isfinite(montant))
        return kNonFini;
    const double arrondi = Core::arrondir(montant);
    // Judged after rounding, then set apart so that a minus is not counted among the digits to
    // group.
    const bool negatif = arrondi < 0;
    QString digits = QString::number(std::abs(arrondi), 'f', 0);
    // Inserting from the right leaves the remaining positions valid: 1234567 takes separators at
    // 4, then 1. Stopping above 0 keeps 123 free of a leading one.
    for (int i = digits.size() - 3; i > 0; i -= 3)
        digits.insert(i, separateur);
    return negatif ? QStringLiteral("-") + digits : digits;
}

QString AmountText::entierSansGroupes(double montant)
{
    if (!std::isfinite(montant))
        return kNonFini;
    return QString::number(Core::arrondir(montant), 'f', 0);
}

QString AmountText::format(double montant, bool compact, bool showCurrency)
{
    QString texte = chiffres(montant);
    texte.replace(kEtroit, kInsecable);
    // A non-finite amount stays a bare dash with no currency.
    if (showCurrency && std::isfinite(montant))
        texte += suffixe(compact);
    return texte;
}

QString AmountText::texteEcran(double montant, bool compact)
{
    return std::isfinite(montant) ? chiffres(montant) + suffixe(compact) : kNonFini;
}

QString AmountText::texteSimple(double montant)
{
    QString texte = chiffres(montant);
    texte.replace(kEtroit, u' ');
    if (std::isfinite(montant))
        texte += QStringLiteral(" F");
    return texte;
}

QString AmountText::avecSigne(double montant, QStringView moins, bool plus, Forme forme)
{
    if (!std::isfinite(montant))
        return kNonFini;
    const double arrondi = Core::arrondir(montant);
    // The magnitude is formatted, so the text helpers add no minus of their own beside `moins`.
    const double grandeur = std::abs(arrondi);
    const QString texte = forme == Forme::Courte  ? format(grandeur, true)
                          : forme == Forme::Longue ? format(grandeur)
                                                   : texteSimple(grandeur);
    if (arrondi < 0)
        return moins.toString() + texte;
    if (arrondi > 0 && plus)
        return QStringLiteral("+") + texte;
    return texte;
}

QString AmountText::prixUnitaire(double montant)
{
    if (!std::isfinite(montant))
        return kNonFini;
    // 1249.996 rounds to 1250.00, has no cents and falls to the whole form, "1 250 F".
    return avecCentimes(montant, kInsecable).value_or(format(Core::arrondir(montant, 2), true));
}

QString AmountText::prixUnitaireSimple(double montant)
{
    if (!std::isfinite(montant))
        return kNonFini;
    return avecCentimes(montant, u' ').value_or(texteSimple(Core::arrondir(montant, 2)));
}

QString AmountText::pourcentage(double valeur, int decimales)
{
    // NaN and infinities read as 0 here, unlike amounts; 130 reads as 100.
    const double borne = std::isfinite(valeur) ? std::clamp(valeur, 0.0, 100.0) : 0.0;
    return QLocale(QLocale::French).toString(Core::arrondir(borne, decimales), 'f', decimales) + kInsecable
        + QStringLiteral("%");
}

qreal AmountText::largeur(const QString &texte, const QFont &chiffres)
{
    const QFontMetricsF mesureChiffres(chiffres);
    const QFontMetricsF mesureEspaces(policeEspaces(chiffres));
    qreal total = 0;
    // Measured run by run with the same cut and fonts as `dessiner`, so the width found here is
    // the width drawn.
    for (const QString &t : tronconsChiffres(texte))
        total += (estEspace(t.front()) ? mesureEspaces : mesureChiffres).horizontalAdvance(t);
    return total;
}

void AmountText::dessiner(QPainter *painter, const QRectF &zone, const QString &texte, const QFont &chiffres,
                          Qt::Alignment alignement)
{
    QString visible = texte;
    // The first pass trades the last character for "…"; later ones drop the ellipsis and one more
    // character: "1500", "150…", "15…". A lone "…" ends the loop even if it is too wide.
    while (visible.size() > 1 && largeur(visible, chiffres) > zone.width())
        visible = visible.left(visible.size() - (visible.endsWith(u'…') ? 2 : 1)) + u'…';
    const qreal besoin = largeur(visible, chiffres);
    qreal x = zone.left();
    if (alignement & Qt::AlignRight)
        x = zone.right() - besoin;
    else if (alignement & Qt::AlignHCenter)
        x = zone.left() + (zone.width() - besoin) / 2;
    const QFont espaces = policeEspaces(chiffres);
    const QFontMetricsF mesure(chiffres);
    // The figures' metrics set the baseline for the spaces as well; top is the default.
    qreal baseline = zone.top() + mesure.ascent();
    if (alignement & Qt::AlignVCenter)
        baseline = zone.top() + (zone.height() - mesure.height()) / 2 + mesure.ascent();
    else if (alignement & Qt::AlignBottom)
        baseline = zone.bottom() - mesure.descent();
    painter->save();
    for (const QString &t : tronconsChiffres(visible)) {
        const QFont &police = estEspace(t.front()) ? espaces : chiffres;
        painter->setFont(police);
        painter->drawText(QPointF(x, baseline), t);
        x += QFontMetricsF(police).horizontalAdvance(t);
    }
    painter->restore();
}

AmountText::AmountText(double montant, const Theme::TextStyle &style, bool showCurrency, bool compact,
                       Qt::Alignment alignement, QWidget *parent)
    : QWidget(parent), _montant(montant), _style(style), _showCurrency(showCurrency), _compact(compact),
      _alignement(alignement)
{
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    setAccessibleName(format(montant, compact, showCurrency));
}

QList<AmountText::Segment> AmountText::segments() const
{
    auto digits = _style.avecFamille(Theme::TextStyle::Famille::Chiffres);
    // A style without a size falls back to 16, for the digits and for the suffix scaled from them.
    const qreal reference = _style.taille > 0 ? _style.taille : 16;
    if (_style.taille <= 0)
        digits.taille = 16;
    auto separateur = digits.avecFamille(Theme::TextStyle::Famille::Texte).avecEspacement(0);

    QList<Segment> resultat;
    const QStringList groupes = chiffres(_montant).split(kEtroit);
    for (int i = 0; i < groupes.size(); ++i) {
        if (i > 0)
            resultat.append({QString(kEtroit), separateur.font()});
        resultat.append({groupes[i], digits.font()});
    }
    if (_showCurrency && std::isfinite(_montant)) {
        // The suffix is smaller than the figures: at 16, "F" is 13.12 and "FCFA" 9.92.
        auto style = separateur.avecPoids(600).avecTaille(reference * (_compact ? 0.82 : 0.62));
        resultat.append({suffixe(_compact), style.font()});
    }
    return resultat;
}

void AmountText::setMontant(double montant)
{
    if (montant == _montant)
        return;
    _montant = montant;
    setAccessibleName(format(montant, _compact, _showCurrency));
    updateGeometry();
    update();
}

void AmountText::setCouleur(QRgb couleur)
{
    _style.couleur = couleur;
    update();
}

QSize AmountText::sizeHint() const
{
    qreal largeur = 0;
    qreal hauteur = 0;
    for (const auto &segment : segments()) {
        const QFontMetricsF metrics(segment.police);
        largeur += metrics.horizontalAdvance(segment.texte);
        hauteur = std::max(hauteur, metrics.height());
    }
    // Rounded up so that a fraction of a pixel does not clip the last glyph.
    return {int(std::ceil(largeur)), int(std::ceil(std::max(hauteur, _style.hauteurLigne())))};
}

QSize AmountText::minimumSizeHint() const
{
    // A layout may shrink the width to nothing; the fade in `paintEvent` covers that, while the
    // height stays whole.
    return {0, sizeHint().height()};
}

void AmountText::paintEvent(QPaintEvent *)
{
    const auto liste = segments();
    const QSize besoin = sizeHint();
    const bool tropLong = besoin.width() > width();
    // A text too long starts at the left whatever its alignment, so the leading digits stay
    // readable and the end is lost.
    qreal x = 0;
    if (!tropLong && (_alignement & Qt::AlignRight))
        x = width() - besoin.width();
    else if (!tropLong && (_alignement & Qt::AlignHCenter))
        x = (width() - besoin.width()) / 2.0;

    // Drawn on a transparent layer first, so that a text too long for its room can fade out at
    // its end whatever lies beneath.
    const qreal ratio = devicePixelRatioF();
    // Sized in device pixels, then given the ratio, so the painting below stays in logical units
    // and sharp on dense screens.
    QImage calque(size() * ratio, QImage::Format_ARGB32_Premultiplied);
    calque.setDevicePixelRatio(ratio);
    calque.fill(Qt::transparent);
    {
        // This painter must end before the layer is drawn on the widget, hence the inner block.
        QPainter painter(&calque);
        painter.setRenderHint(QPainter::TextAntialiasing);
        // Every span sits on one baseline, that of the digits.
        const QFontMetricsF chiffresMetrics(liste.isEmpty() ? font() : liste.first().police);
        const qreal baseline = (height() - chiffresMetrics.height()) / 2.0 + chiffresMetrics.ascent();
        painter.setPen(_style.color());
        for (const auto &segment : liste) {
            painter.setFont(segment.police);
            painter.drawText(QPointF(x, baseline), segment.texte);
            x += QFontMetricsF(segment.police).horizontalAdvance(segment.texte);
        }
        if (tropLong) {
            const int fondu = std::min(24, width());
            QLinearGradient degrade(width() - fondu, 0, width(), 0);
            degrade.setColorAt(0, Qt::transparent);
            degrade.setColorAt(1, Qt::black);
            // DestinationOut erases by the gradient's alpha: in a width of 100, the text is whole
            // at 76 and gone at 100.
            painter.setCompositionMode(QPainter::CompositionMode_DestinationOut);
            painter.fillRect(QRect(width() - fondu, 0, fondu, height()), degrade);
        }
    }
    QPainter(this).drawImage(QPoint(0, 0), calque);
}

} // namespace Kovalu::Shared

#include "moc_amount_text.cpp"
