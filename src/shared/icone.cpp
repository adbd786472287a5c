/*
 * Draws one icon font glyph as the text of a square label, whose colour and glyph can be changed
 * after construction.
 */
#include "shared/icone.h"

#include "shared/theme/fonts.h"

namespace Kovalu::Shared {

Icone::Icone(char16_t codePoint, int taille, const QColor &couleur, bool plein, QWidget *parent)
    : QLabel(QString(QChar(codePoint)), parent), _codePoint(codePoint)
{
    setFont(Theme::iconFont(taille, plein));
    setFixedSize(taille, taille);
    setAlignment(Qt::AlignCenter);
    setCouleur(couleur);
}

void Icone::setCouleur(const QColor &couleur)
{
    // Starts from the current palette so that only the text colour changes.
    QPalette p = palette();
    p.setColor(QPalette::WindowText, couleur);
    setPalette(p);
}

void Icone::setCodePoint(char16_t codePoint)
{
    _codePoint = codePoint;
    setText(QString(QChar(codePoint)));
}

} // namespace Kovalu::Shared

#include "moc_icone.cpp"
