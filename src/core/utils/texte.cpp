/*
 * Folds texts for search and sorting, and shapes names and labels for display. normaliserTexte
 * does the folding through the table of repli, and comparerSansAccents compares two folded texts.
 * The other helpers stand alone and return pieces of the text they are given, changing at most the
 * case of its first character.
 */
#include "core/utils/texte.h"

#include <algorithm>

#include <QRegularExpression>
#include <QStringList>

namespace Kovalu::Core {

namespace {

// Replacement of one lower-case letter, or null when the letter is kept. Every entry of the table
// is in the Basic Multilingual Plane, so a surrogate half never matches and pairs pass through whole.
const char16_t *repli(char16_t c)
{
    switch (c) {
    case u'à': case u'â': case u'ä': case u'á': case u'ã': case u'å':
        return u"a";
    case u'ç':
        return u"c";
    case u'è': case u'é': case u'ê': case u'ë':
        return u"e";
    case u'ì': case u'í': case u'î': case u'ï':
        return u"i";
    case u'ñ':
        return u"n";
    case u'ò': case u'ó': case u'ô': case u'ö': case u'õ':
        return u"o";
    case u'ù': case u'ú': case u'û': case u'ü':
        return u"u";
    case u'ý': case u'ÿ':
        return u"y";
    case u'œ':
        return u"oe";
    case u'æ':
        return u"ae";
    default:
        return nullptr;
    }
}

} // namespace

QString normaliserTexte(const QString &texte)
{
    // Lower case comes before the folding because the table holds lower-case letters only: "É"
    // must become "é" to be found.
    const QString minuscules = texte.trimmed().toLower();
    QString resultat;
    // Room for four ligatures, each adding one unit ("œ" gives "oe"); further ones merely make the
    // text grow again.
    resultat.reserve(minuscules.size() + 4);
    for (const QChar c : minuscules) {
        if (const char16_t *remplacement = repli(c.unicode()))
            resultat.append(QStringView(remplacement));
        else
            resultat.append(c);
    }
    return resultat;
}

int comparerSansAccents(const QString &a, const QString &b)
{
    // "Élan" and "elan" give 0, so a sort that needs a fixed order between them must add its own
    // second key.
    return QString::compare(normaliserTexte(a), normaliserTexte(b), Qt::CaseSensitive);
}

QString majusculeInitiale(const QString &texte)
{
    if (texte.isEmpty())
        return texte;
    // A character outside the basic plane takes two units; the size test covers a lone surrogate.
    const qsizetype longueur = texte.front().isHighSurrogate() && texte.size() > 1 ? 2 : 1;
    return texte.left(longueur).toUpper() + texte.mid(longueur);
}

QString prenomPourSaluer(const QString &nom)
{
    // Unicode spaces too: a name pasted from elsewhere often holds a no-break space.
    static const QRegularExpression kEspaces(QStringLiteral("\\s+"), QRegularExpression::UseUnicodePropertiesOption);
    const QStringList parties = nom.trimmed().split(kEspaces, Qt::SkipEmptyParts);
    if (parties.isEmpty())
        return QString();
    static const QStringList kTitres{
        QStringLiteral("le"),    QStringLiteral("la"),    QStringLiteral("les"),    QStringLiteral("l"),
        QStringLiteral("de"),    QStringLiteral("du"),    QStringLiteral("des"),    QStringLiteral("m"),
        QStringLiteral("mr"),    QStringLiteral("mme"),   QStringLiteral("mlle"),   QStringLiteral("me"),
        QStringLiteral("dr"),    QStringLiteral("pr"),    QStringLiteral("el"),     QStringLiteral("papa"),
        QStringLiteral("maman"), QStringLiteral("mama"),  QStringLiteral("tonton"), QStringLiteral("tantie"),
        QStringLiteral("tata"),  QStringLiteral("vieux")};
    // Used for the lookup only: "M." is compared as "m", but the words returned keep their case
    // and punctuation.
    QString mot = parties.first().toLower();
    mot.remove(u'.').remove(u'\'').remove(u'’');
    // A title standing alone is returned as it is: "Maman" gives "Maman".
    if (kTitres.contains(mot) && parties.size() > 1)
        return parties.at(0) + u' ' + parties.at(1);
    return parties.first();
}

QString couperTexte(const QString &texte, qsizetype max)
{
    if (texte.size() <= max)
        return texte;
    // A negative max counts as 0 and gives an empty text.
    qsizetype fin = std::max<qsizetype>(max, 0);
    // "a" followed by an emoji has 3 units: cut at 2, it would keep half of the emoji, so the cut
    // moves back to 1. at(fin) exists because the text is longer than max.
    if (fin > 0 && texte.at(fin - 1).isHighSurrogate() && texte.at(fin).isLowSurrogate())
        --fin;
    return texte.left(fin);
}

} // namespace Kovalu::Core
