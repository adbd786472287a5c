#include "shared/documents/page_colonne.h"

namespace Kovalu::Shared::Documents {

namespace {

constexpr qreal kEpaisseurFilet = 0.6;
constexpr qreal kMargeFilet = 2;

} // namespace

PageColonne::PageColonne(ThemePdf theme, qreal largeur, qreal marge)
    : _document(std::move(theme), FormatPage{largeur, 0, marge})
{
}

void PageColonne::texte(const QString &texte, qreal taille, bool gras, Qt::Alignment alignement)
{
    _document.ajouter(paragraphe(texte, {.taille = taille, .gras = gras}, alignement));
}

void PageColonne::rangee(const QString &libelle, const QString &valeur, qreal taille, bool grasLibelle,
                         bool grasValeur, qreal ecart)
{
    _document.ajouter(Documents::rangee({{paragraphe(libelle, {.taille = taille, .gras = grasLibelle}), Largeur::flexible()},
                                         {Documents::espace(0), Largeur::fixe(ecart)},
                                         {paragraphe(valeur, {.taille = taille, .gras = grasValeur}, Qt::AlignRight),
                                          Largeur::contenu()}}));
}

void PageColonne::espace(qreal points)
{
    _document.ajouter(Documents::espace(points));
}

void PageColonne::filet()
{
    _document.ajouter(trait(kEpaisseurFilet, QColor(0x9C, 0xA3, 0xAF), kEpaisseurFilet + 2 * kMargeFilet));
}

void PageColonne::image(const QImage &image, QSizeF boite)
{
    if (!image.isNull())
        _document.ajouter(Documents::image(image, boite));
}

QByteArray PageColonne::pdf(const QString &titre, const QString &auteur) const
{
    return _document.pdf(titre, auteur);
}

} // namespace Kovalu::Shared::Documents
