/*
 * Reads telephone numbers as people type them and brings them to a form that can be stored,
 * compared or shown. One path accepts foreign numbers: digits of other scripts become ASCII, then
 * the prefix and the length decide the stored form, which memeTelephone compares. The other
 * accepts Ivorian numbers alone: telephoneCi holds the rule, and the formatter and the field
 * validator both rest on it.
 */
#include "core/utils/telephone.h"

#include <QStringList>

#include <algorithm>

namespace Kovalu::Core {

namespace {

constexpr auto kIndicatif = QLatin1StringView("225");

bool estSeparateur(QChar c)
{
    return c.isSpace() || c == u'-' || c == u'.' || c == u'(' || c == u')';
}

bool chiffresSeulement(const QString &texte)
{
    // all_of is true on an empty text, hence the separate test.
    return !texte.isEmpty()
        && std::all_of(texte.begin(), texte.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

QString seulsChiffres(const QString &texte)
{
    QString seuls;
    for (const QChar c : enChiffresAscii(texte)) {
        if (c >= u'0' && c <= u'9')
            seuls.append(c);
    }
    return seuls;
}

} // namespace

QString enChiffresAscii(const QString &texte)
{
    if (std::all_of(texte.begin(), texte.end(), [](QChar c) { return c.unicode() < 0x80; }))
        return texte;
    QString resultat;
    resultat.reserve(texte.size());
    // Walks whole code points, so a digit written as a surrogate pair is still recognised.
    for (const uint point : texte.toUcs4()) {
        const auto c = char32_t(point);
        if (c >= 0x80 && QChar::isDigit(c))
            resultat += QChar(u'0' + QChar::digitValue(c));
        else
            resultat += QString::fromUcs4(&c, 1);
    }
    return resultat;
}

std::optional<QString> normaliserTelephoneInternational(const QString &texte)
{
    const QString ecrit = enChiffresAscii(texte.trimmed());
    QString resultat = seulsChiffres(ecrit);
    // Looked up in ecrit, because seulsChiffres has already dropped the "+".
    const bool international = ecrit.startsWith(u'+') || ecrit.startsWith(QLatin1StringView("00"));
    if (ecrit.startsWith(QLatin1StringView("00")))
        resultat = resultat.mid(2);
    // 13 is the 3 digits of the code plus 10 national ones: "+225 07 01 02 03 04" gives
    // "2250701020304", then "0701020304".
    if (resultat.startsWith(kIndicatif) && resultat.size() == 13)
        resultat = resultat.mid(3);
    else if (international)
        resultat.prepend(u'+');
    // The "+" is not counted: "+33612345678" has 11 digits.
    const qsizetype nombre = resultat.startsWith(u'+') ? resultat.size() - 1 : resultat.size();
    if (nombre < 8 || nombre > 15)
        return std::nullopt;
    return resultat;
}

bool memeTelephone(const std::optional<QString> &a, const QString &b)
{
    if (!a)
        return false;
    const std::optional<QString> na = normaliserTelephoneInternational(*a);
    const std::optional<QString> nb = normaliserTelephoneInternational(b);
    if (na && nb)
        return *na == *nb;
    // Reached when at least one number has no stored form: "12-34" and "1234" are too short for
    // one, yet match here.
    const QString chiffresA = seulsChiffres(*a);
    return !chiffresA.isEmpty() && chiffresA == seulsChiffres(b);
}

std::optional<QString> telephoneCi(const QString &texte)
{
    QString chiffres;
    for (const QChar c : texte.trimmed()) {
        if (!estSeparateur(c))
            chiffres.append(c);
    }
    // The international prefix goes first, so that "00225…" then shows its country code at the
    // start.
    if (chiffres.startsWith(u'+'))
        chiffres.remove(0, 1);
    else if (chiffres.startsWith(QLatin1StringView("00")))
        chiffres.remove(0, 2);
    if (!chiffresSeulement(chiffres))
        return std::nullopt;
    if (chiffres.size() == 13 && chiffres.startsWith(kIndicatif))
        chiffres.remove(0, kIndicatif.size());
    static const QStringList kPrefixes{QStringLiteral("01"), QStringLiteral("05"), QStringLiteral("07"),
                                       QStringLiteral("21"), QStringLiteral("25"), QStringLiteral("27")};
    if (chiffres.size() != 10 || !kPrefixes.contains(chiffres.left(2)))
        return std::nullopt;
    return chiffres;
}

QString formaterTelephoneCi(const QString &texte)
{
    const QString numero = telephoneCi(texte).value_or(texte);
    if (numero.size() != 10)
        return numero;
    QStringList paires;
    for (qsizetype i = 0; i < numero.size(); i += 2)
        paires << numero.mid(i, 2);
    return paires.join(u' ');
}

std::optional<QString> verifierTelephoneCi(const QString &texte)
{
    const QString saisie = texte.trimmed();
    if (saisie.isEmpty())
        return QStringLiteral("Indiquez votre numéro");
    if (!telephoneCi(saisie))
        return QStringLiteral("Numéro à 10 chiffres, par exemple 01 02 03 04 05");
    // Nothing means valid here, the reverse of telephoneCi.
    return std::nullopt;
}

} // namespace Kovalu::Core
