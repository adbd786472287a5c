/*
 * Prepares texts for printing: pads numbers, shortens and breaks up long labels, and turns blank
 * optional texts into none.
 */
#include "shared/documents/formats_pdf.h"

namespace Kovalu::Shared::Documents {

QString numeroFacture(qint64 numero)
{
    // 42 gives "000042"; a number longer than six digits is printed whole.
    return QStringLiteral("%1").arg(numero, 6, 10, QChar(u'0'));
}

QString designationPdf(const QString &texte, int max)
{
    QString propre = texte.simplified();
    // The ellipsis counts within `max`: with a limit of 10, a longer text keeps at most 9
    // characters before it.
    if (propre.size() > max)
        propre = propre.left(std::max(0, max - 1)).trimmed() + QChar(0x2026);

    QString resultat;
    resultat.reserve(propre.size() + propre.size() / 40);
    // Counts characters since the last space. A 90-letter word becomes pieces of 40, 40 and 10 so
    // that it can wrap; these added spaces may take the result past `max`.
    int suite = 0;
    for (qsizetype i = 0; i < propre.size(); ++i) {
        const QChar c = propre.at(i);
        if (c.isSpace()) {
            suite = 0;
        } else if (suite == 40) {
            resultat += u' ';
            suite = 0;
        }
        resultat += c;
        if (!c.isSpace())
            ++suite;
    }
    return resultat;
}

std::optional<QString> nonVide(const std::optional<QString> &texte)
{
    if (!texte)
        return std::nullopt;
    const QString propre = texte->trimmed();
    if (propre.isEmpty())
        return std::nullopt;
    return propre;
}

} // namespace Kovalu::Shared::Documents
