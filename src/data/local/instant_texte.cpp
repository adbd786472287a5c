/*
 * Converts instants to their stored text and back. Writing keeps UTC as it is and turns everything
 * else into local time with its offset. Reading first looks for an offset at the end of the text,
 * then parses date and time at fixed positions; text that does not fit gives an invalid QDateTime,
 * not an exception.
 */
#include "data/local/instant_texte.h"

#include <QTimeZone>

#include <stdexcept>

namespace Kovalu::Local {

QString ecrireInstant(const QDateTime &instant)
{
    const bool utc = instant.timeSpec() == Qt::UTC;
    // An instant held in another zone or at a fixed offset keeps its moment but is stored with the
    // local offset.
    const QDateTime moment = utc ? instant : instant.toLocalTime();
    QString texte = moment.toString(u"yyyy-MM-ddTHH:mm:ss.zzz"_qs);
    if (utc)
        return texte + u'Z';
    const int decalage = moment.offsetFromUtc();
    // The text has room for hours and minutes only, so an offset with odd seconds could not be
    // read back exactly.
    if (decalage % 60 != 0)
        throw std::invalid_argument("décalage horaire qui n'est pas un nombre entier de minutes");
    // The sign is written separately, so the division works on a positive number: -12600 s gives
    // 210 minutes, then " -03:30".
    const int minutes = std::abs(decalage) / 60;
    return texte + (decalage < 0 ? u" -"_qs : u" +"_qs)
        + u"%1:%2"_qs.arg(minutes / 60, 2, 10, QChar(u'0')).arg(minutes % 60, 2, 10, QChar(u'0'));
}

namespace {

// "yyyy-MM-dd", then "T" or a blank, "HH:mm:ss" and optional fractional seconds: the forms this
// program and SQLite write. Parsed by hand: a live list of a large catalogue reads one per row.
bool lireChamps(QStringView texte, QDate &date, QTime &heure)
{
    // Reads a run of digits at a fixed position and fails if the text ends too soon. Separators
    // are skipped unread, which is why "T" and a blank both work.
    const auto chiffres = [&](qsizetype debut, qsizetype nombre, int &valeur) {
        valeur = 0;
        for (qsizetype i = debut; i < debut + nombre; ++i) {
            if (i >= texte.size() || !texte[i].isDigit())
                return false;
            valeur = valeur * 10 + texte[i].digitValue();
        }
        return true;
    };
    int a, mo, j, h = 0, mi = 0, se = 0, ms = 0;
    if (!chiffres(0, 4, a) || !chiffres(5, 2, mo) || !chiffres(8, 2, j))
        return false;
    // A date alone means midnight; anything longer must have hours, minutes and seconds.
    if (texte.size() > 10) {
        if (!chiffres(11, 2, h) || !chiffres(14, 2, mi) || !chiffres(17, 2, se))
            return false;
        if (texte.size() > 20 && texte[19] == u'.') {
            int fraction = 0;
            qsizetype n = 0;
            // Keeps three digits and pads short fractions: ".5" becomes 500 ms, ".123456" becomes
            // 123.
            for (qsizetype i = 20; i < texte.size() && texte[i].isDigit(); ++i, ++n) {
                if (n < 3)
                    fraction = fraction * 10 + texte[i].digitValue();
            }
            for (; n < 3; ++n)
                fraction *= 10;
            ms = fraction;
        }
    }
    date = QDate(a, mo, j);
    heure = QTime(h, mi, se, ms);
    return date.isValid() && heure.isValid();
}

} // namespace

QDateTime lireInstant(const QString &texte)
{
    QStringView vue(texte);
    vue = vue.trimmed();
    // A trailing offset: " +hh:mm", "+hhmm" or "+hh", only after a time part.
    qsizetype signe = -1;
    // The position must lie past the date and have a ":" before it, otherwise the hyphens of
    // "2024-01-05" could pass for a sign.
    for (qsizetype longueur : {6, 5, 3}) {
        const qsizetype i = vue.size() - longueur;
        if (i > 10 && (vue[i] == u'+' || vue[i] == u'-') && vue.left(i).contains(u':')) {
            const QStringView reste = vue.mid(i + 1);
            const bool forme = longueur == 6 ? reste[2] == u':' : true;
            if (forme) {
                signe = i;
                break;
            }
        }
    }
    QDate date;
    QTime heure;
    if (signe > 0) {
        const QStringView decalage = vue.mid(signe + 1);
        const int heures = decalage.left(2).toInt();
        const int minutes = decalage.size() > 2 ? decalage.right(2).toInt() : 0;
        // For "+05:30" this is (5 * 60 + 30) * 60 = 19800 seconds; a minus sign negates the whole.
        const int secondes = (heures * 60 + minutes) * 60 * (vue[signe] == u'-' ? -1 : 1);
        if (lireChamps(vue.left(signe).trimmed(), date, heure))
            return QDateTime(date, heure, Qt::OffsetFromUTC, secondes).toLocalTime();
        return {};
    }
    if (vue.endsWith(u'Z'))
        vue.chop(1);
    if (lireChamps(vue, date, heure))
        return QDateTime(date, heure, Qt::UTC);
    return {};
}

} // namespace Kovalu::Local
