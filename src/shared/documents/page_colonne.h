#pragma once

// A one-page PDF document of one column whose height follows its content (the 58 mm roll
// ticket): blocks are stacked from top to bottom inside equal margins, then the page is cut to
// their height. Sizes are points.
//   PageColonne page(theme, 164.409, 11.339);
//   page.texte(u"MA BOUTIQUE"_s, 14, true, Qt::AlignHCenter);
//   page.rangee(u"TOTAL"_s, u"4 500 F"_s, 11, true, true);
//   page.filet();
//   const QByteArray pdf = page.pdf(u"Ticket"_s, nomBoutique);
#include "shared/documents/theme_pdf.h"

#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QSizeF>
#include <QString>

#include <variant>
#include <vector>

class QPainter;
class QPaintDevice;

namespace Kovalu::Shared::Documents {

class PageColonne {
public:
    PageColonne(ThemePdf theme, qreal largeur, qreal marge);

    // A paragraph over the whole width, wrapped at word boundaries.
    void texte(const QString &texte, qreal taille, bool gras = false, Qt::Alignment alignement = Qt::AlignLeft);
    // The label taking the free width (wrapped), `ecart` points, the value at its own width on the right.
    void rangee(const QString &libelle, const QString &valeur, qreal taille, bool grasLibelle, bool grasValeur,
                qreal ecart = 4);
    void espace(qreal points);
    // A plain full-width rule.
    void filet();
    // The image scaled to fit `boite` (never cropped), the box centred.
    void image(const QImage &image, QSizeF boite);

    // The finished document; its page is exactly as high as the blocks and the two margins.
    QByteArray pdf(const QString &titre, const QString &auteur) const;

private:
    struct Texte {
        QString texte;
        qreal taille;
        bool gras;
        Qt::Alignment alignement;
    };
    struct Rangee {
        QString libelle;
        QString valeur;
        qreal taille;
        bool grasLibelle;
        bool grasValeur;
        qreal ecart;
    };
    struct Espace {
        qreal points;
    };
    struct Filet {};
    struct Image {
        QImage image;
        QSizeF boite;
    };
    using Bloc = std::variant<Texte, Rangee, Espace, Filet, Image>;

    qreal hauteurBloc(const Bloc &bloc, QPaintDevice &appareil) const;
    void dessiner(const Bloc &bloc, QPainter &peintre, qreal y, qreal hauteur) const;

    ThemePdf _theme;
    qreal _largeur;
    qreal _marge;
    std::vector<Bloc> _blocs;
};

} // namespace Kovalu::Shared::Documents
