/*
 * Lays out a one-column PDF page in two passes over a stored list of blocks. The adding methods
 * only append to `_blocs`, and nothing is measured or drawn until `pdf` runs. There `hauteurBloc`
 * measures each block, the sum fixes the page height, and `dessiner` paints each block at the
 * running `y` with the height found earlier. Both methods must derive widths and fonts in the same
 * way, or text would wrap differently when drawn than when measured. `pdf` is const, so a page can
 * be rendered more than once.
 */
#include "shared/documents/page_colonne.h"

#include <QBuffer>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

#include <algorithm>

namespace Kovalu::Shared::Documents {

namespace {

constexpr qreal kEpaisseurFilet = 0.6;
constexpr qreal kMargeFilet = 2;
constexpr int kDrapeauxTexte = Qt::TextWordWrap;

// Joins several lambdas into one overload set for `std::visit`. A new alternative in `Bloc`
// without its own lambda fails to compile in both visitors, which keeps measuring and drawing in
// step.
template <class... Fs>
struct Visiteur : Fs... {
    using Fs::operator()...;
};
template <class... Fs>
Visiteur(Fs...) -> Visiteur<Fs...>;

} // namespace

PageColonne::PageColonne(ThemePdf theme, qreal largeur, qreal marge)
    : _theme(std::move(theme)), _largeur(largeur), _marge(marge)
{
}

void PageColonne::texte(const QString &texte, qreal taille, bool gras, Qt::Alignment alignement)
{
    _blocs.emplace_back(Texte{texte, taille, gras, alignement});
}

void PageColonne::rangee(const QString &libelle, const QString &valeur, qreal taille, bool grasLibelle,
                         bool grasValeur, qreal ecart)
{
    _blocs.emplace_back(Rangee{libelle, valeur, taille, grasLibelle, grasValeur, ecart});
}

void PageColonne::espace(qreal points)
{
    _blocs.emplace_back(Espace{points});
}

void PageColonne::filet()
{
    _blocs.emplace_back(Filet{});
}

void PageColonne::image(const QImage &image, QSizeF boite)
{
    // A null image adds no block at all, so it takes no height on the page either.
    if (!image.isNull())
        _blocs.emplace_back(Image{image, boite});
}

qreal PageColonne::hauteurBloc(const Bloc &bloc, QPaintDevice &appareil) const
{
    // With a width of 164.409 and a margin of 11.339 this leaves 141.731 points for content.
    const qreal largeurUtile = _largeur - 2 * _marge;
    return std::visit(
        Visiteur{
            [&](const Texte &t) {
                const QFontMetricsF mesures(_theme.police(t.taille, t.gras), &appareil);
                // The 1e6 height leaves room for any number of wrapped lines, so only the width
                // shapes the result.
                return mesures.boundingRect(QRectF(0, 0, largeurUtile, 1e6), int(t.alignement) | kDrapeauxTexte, t.texte)
                    .height();
            },
            [&](const Rangee &r) {
                const QFontMetricsF libelle(_theme.police(r.taille, r.grasLibelle), &appareil);
                const QFontMetricsF valeur(_theme.police(r.taille, r.grasValeur), &appareil);
                const qreal largeurValeur = valeur.horizontalAdvance(r.valeur);
                // The label gets what the value and the gap leave: 141.731 - 40 - 4 = 97.731 for a
                // value 40 points wide. The floor of 1 keeps the rectangle's width positive when
                // the value fills the line.
                const qreal largeurLibelle = std::max(1.0, largeurUtile - largeurValeur - r.ecart);
                const qreal hauteurLibelle =
                    libelle.boundingRect(QRectF(0, 0, largeurLibelle, 1e6), kDrapeauxTexte, r.libelle).height();
                // The value stays on one line, so the row is as high as the wrapped label or that
                // single line, whichever is higher.
                return std::max(hauteurLibelle, valeur.height());
            },
            [](const Espace &e) { return e.points; },
            [](const Filet &) { return kEpaisseurFilet + 2 * kMargeFilet; },
            [](const Image &i) { return i.boite.height(); },
        },
        bloc);
}

void PageColonne::dessiner(const Bloc &bloc, QPainter &peintre, qreal y, qreal hauteur) const
{
    const qreal largeurUtile = _largeur - 2 * _marge;
    std::visit(
        Visiteur{
            [&](const Texte &t) {
                peintre.setFont(_theme.police(t.taille, t.gras));
                peintre.drawText(QRectF(_marge, y, largeurUtile, hauteur), int(t.alignement) | kDrapeauxTexte, t.texte);
            },
            [&](const Rangee &r) {
                const QFont policeValeur = _theme.police(r.taille, r.grasValeur);
                // Measured on the painter's own device, the writer that `hauteurBloc` also
                // received, so the label width comes out the same in both passes.
                const qreal largeurValeur = QFontMetricsF(policeValeur, peintre.device()).horizontalAdvance(r.valeur);
                const qreal largeurLibelle = std::max(1.0, largeurUtile - largeurValeur - r.ecart);
                peintre.setFont(_theme.police(r.taille, r.grasLibelle));
                peintre.drawText(QRectF(_marge, y, largeurLibelle, hauteur), Qt::AlignLeft | kDrapeauxTexte, r.libelle);
                peintre.setFont(policeValeur);
                // The rectangle ends at the right margin, and the top alignment keeps the value
                // beside the first line of a wrapped label.
                peintre.drawText(QRectF(_marge + largeurUtile - largeurValeur, y, largeurValeur, hauteur),
                                 Qt::AlignRight | Qt::AlignTop, r.valeur);
            },
            [](const Espace &) {},
            [&](const Filet &) {
                // The block is 4.6 points high: 2 of space, the 0.6 rule, then 2 of space.
                peintre.fillRect(QRectF(_marge, y + kMargeFilet, largeurUtile, kEpaisseurFilet), QColor(0x9C, 0xA3, 0xAF));
            },
            [&](const Image &i) {
                // A small image is enlarged as well: 200 x 100 pixels in a 100 x 100 box become
                // 100 x 50, drawn 25 points below the top of the box.
                const QSizeF taille = QSizeF(i.image.size()).scaled(i.boite, Qt::KeepAspectRatio);
                const QRectF cible(_marge + (largeurUtile - taille.width()) / 2, y + (i.boite.height() - taille.height()) / 2,
                                   taille.width(), taille.height());
                peintre.drawImage(cible, i.image);
            },
        },
        bloc);
}

QByteArray PageColonne::pdf(const QString &titre, const QString &auteur) const
{
    QByteArray octets;
    QBuffer tampon(&octets);
    tampon.open(QIODevice::WriteOnly);
    QPdfWriter ecrivain(&tampon);
    // One device unit is one point, so that font sizes and layout sizes are the same unit.
    ecrivain.setResolution(72);
    ecrivain.setTitle(titre);
    ecrivain.setCreator(auteur);

    // Heights by block index, kept so that the drawing pass places blocks exactly as they were
    // summed.
    std::vector<qreal> hauteurs;
    hauteurs.reserve(_blocs.size());
    qreal total = 2 * _marge;
    for (const Bloc &bloc : _blocs) {
        hauteurs.push_back(hauteurBloc(bloc, ecrivain));
        total += hauteurs.back();
    }
    // With no blocks the total is just the two margins; the extra point keeps the page height
    // above zero even when the margin is 0.
    const QPageSize page(QSizeF(_largeur, std::max(total, 2 * _marge + 1)), QPageSize::Point, QString(),
                         QPageSize::ExactMatch);
    // Must come before the painter is created, since starting to paint opens the first page with
    // the layout set at that moment.
    ecrivain.setPageLayout(QPageLayout(page, QPageLayout::Portrait, QMarginsF(0, 0, 0, 0), QPageLayout::Point));

    QPainter peintre(&ecrivain);
    peintre.setRenderHint(QPainter::Antialiasing);
    peintre.setRenderHint(QPainter::SmoothPixmapTransform);
    peintre.setPen(Qt::black);
    qreal y = _marge;
    for (std::size_t i = 0; i < _blocs.size(); ++i) {
        dessiner(_blocs[i], peintre, y, hauteurs[i]);
        y += hauteurs[i];
    }
    // Ending the painter writes the closing part of the PDF into `octets`. Left to the destructor,
    // that would happen only after the return value had been formed.
    peintre.end();
    return octets;
}

} // namespace Kovalu::Shared::Documents
