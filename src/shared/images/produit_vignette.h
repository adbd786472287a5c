#pragma once

// The square picture of a product: its photo when it has one, otherwise a tinted tile with an icon
// that the words of its name call for (a phone for "Samsung A05", a glass for "Coca 33 cl").
//   auto *v = new ProduitVignette({.nom = p.nom, .teinte = teinteDepuis(p.categorieId),
//                                  .photo = absoluteMediaUrl(origine, p.imageUrl), .taille = 56});
// A list that paints its rows draws the same thumbnail through `peindreVignette`:
//   peindreVignette(p, zone, kArrondiVignette, {.nom = p.nom, .teinte = …, .grise = fini}, photos.photo(url, vue));
// The same file gives the tint of a text and the initials of a name (avatars of shops, customers).
#include "shared/icone.h"

#include <QColor>
#include <QPixmap>
#include <QPointer>
#include <QWidget>

#include <optional>

class QPainter;

namespace Kovalu::Shared::Images {

// 0..5: the sum of the text's UTF-16 code units modulo 6 (0 for the empty text).
int teinteDepuis(const QString &texte);
// Two upper-case initials of the meaningful words ("Boutique de l'Avenir" → "BA"), else the first
// character, else "?".
QString initialesProduit(const QString &nom);
// The Material Symbols code point the name's words call for, or nothing.
std::optional<char16_t> iconeProduit(const QString &nom);

// The icon of a name none of whose words calls for one.
inline constexpr char16_t kIconePanier = Icones::panierCourses;

struct CouleursVignette {
    QColor fond{};
    QColor icone{};
    bool operator==(const CouleursVignette &) const = default;
};
// Tile colours: greyed, then the category colour, then the tint (only for names with an icon),
// else the first pair.
CouleursVignette couleursVignette(const QString &nom, int teinte, bool grise, const std::optional<QColor> &couleurRayon);

// What a thumbnail shows, apart from where and how large.
struct Vignette {
    QString nom{};
    int teinte = 0;
    bool grise = false;
    qreal ratioIcone = 0.42;
    std::optional<QColor> couleurRayon{};
};
// The corner radius of a thumbnail given a size.
inline constexpr qreal kArrondiVignette = 12;
// The one drawing of a thumbnail, which the widget and every list that paints its rows use: the
// photo (null while it loads, on failure and without one) covering `zone`, at 40 % when greyed;
// else the tile in its colours with the icon the name calls for, or the basket, at the shorter
// side times the icon ratio. Clipped to corners of `arrondi` (0: the caller's own shape).
void peindreVignette(QPainter &p, const QRectF &zone, qreal arrondi, const Vignette &v, const QPixmap &photo);

class ProduitVignette : public QWidget {
    Q_OBJECT
public:
    struct Options {
        QString nom{};
        int teinte = 0;
        QString photo{}; // absolute address; empty without photo
        std::optional<qreal> taille{};
        bool grise = false;
        qreal ratioIcone = 0.42;
        std::optional<QColor> couleurRayon{};
    };

    explicit ProduitVignette(Options options, QWidget *parent = nullptr);

    const Options &options() const { return _options; }
    char16_t icone() const;
    CouleursVignette couleurs() const;
    // The photo once it has arrived; null while loading, on failure and without photo.
    bool photoAffichee() const { return !_photo.isNull(); }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    Options _options;
    QPixmap _photo;
};

} // namespace Kovalu::Shared::Images
