#include "data/local/instant_texte.h"

#include <QRegularExpression>
#include <QTimeZone>

#include <stdexcept>

namespace Kovalu::Local {

QString ecrireInstant(const QDateTime &instant)
{
    const bool utc = instant.timeSpec() == Qt::UTC;
    const QDateTime moment = utc ? instant : instant.toLocalTime();
    QString texte = moment.toString(u"yyyy-MM-ddTHH:mm:ss.zzz"_qs);
    if (utc)
        return texte + u'Z';
    const int decalage = moment.offsetFromUtc();
    if (decalage % 60 != 0)
        throw std::invalid_argument("décalage horaire qui n'est pas un nombre entier de minutes");
    const int minutes = std::abs(decalage) / 60;
    return texte + (decalage < 0 ? u" -"_qs : u" +"_qs)
        + u"%1:%2"_qs.arg(minutes / 60, 2, 10, QChar(u'0')).arg(minutes % 60, 2, 10, QChar(u'0'));
}

QDateTime lireInstant(const QString &texte)
{
    static const QRegularExpression avecDecalage(u"^(.*?) ?([+-])(\\d{2})(?::?(\\d{2}))?$"_qs);
    const QRegularExpressionMatch m = avecDecalage.match(texte);
    // A date alone ("2024-05-01") also ends with "-dd": only a text with a time part has an offset.
    if (m.hasMatch() && m.captured(1).contains(u':')) {
        const int secondes = (m.captured(3).toInt() * 60 + m.captured(4).toInt()) * 60;
        QDateTime heure = QDateTime::fromString(m.captured(1).replace(u' ', u'T'), Qt::ISODateWithMs);
        heure.setOffsetFromUtc(m.captured(2) == u"-"_qs ? -secondes : secondes);
        return heure.toLocalTime();
    }
    QString utc = texte;
    utc.replace(u' ', u'T');
    if (!utc.endsWith(u'Z'))
        utc += u'Z';
    return QDateTime::fromString(utc, Qt::ISODateWithMs).toUTC();
}

} // namespace Kovalu::Local
