/*
 * Agrees a French label with its count, by spelling rules alone. `quantiteLisible` lowers the
 * label's first letter, then passes it to `pluriel`, which alters only the first word.
 */
#include "core/utils/accords.h"

#include "core/utils/texte.h"

#include <QStringList>

#include <cstdlib>

namespace Kovalu::Core {

namespace {

bool uniteDeMesure(const QString &mot)
{
    static const QStringList kUnites = {u"kg"_qs, u"g"_qs,  u"m"_qs,  u"cm"_qs, u"mm"_qs, u"l"_qs,
                                        u"cl"_qs, u"ml"_qs, u"m2"_qs, u"m²"_qs, u"m3"_qs, u"m³"_qs};
    return kUnites.contains(mot);
}

} // namespace

QString pluriel(const QString &libelle, qint64 nombre)
{
    const QString texte = libelle.trimmed();
    // 0, 1 and -1 keep the singular: "0 carton".
    if (std::llabs(nombre) < 2 || texte.isEmpty())
        return texte;
    const qsizetype espace = texte.indexOf(u' ');
    QString mot = espace < 0 ? texte : texte.left(espace);
    // Keeps its leading space, so "sac de riz" rejoins as "sacs de riz".
    const QString reste = espace < 0 ? QString() : texte.mid(espace);
    const QString minuscule = mot.toLower();
    if (uniteDeMesure(minuscule) || minuscule.endsWith(u's') || minuscule.endsWith(u'x') || minuscule.endsWith(u'z'))
        return texte;
    // The test reads the lower-case copy, but the ending goes on the original: "Gâteau" gives
    // "Gâteaux".
    mot += minuscule.endsWith(u"au"_qs) ? u'x' : u's';
    return mot + reste;
}

QString enMinuscule(const QString &texte)
{
    const QString t = texte.trimmed();
    if (t.size() < 2)
        return t.toLower();
    const QChar seconde = t.at(1);
    // A digit or hyphen equals both its cases, so "T-shirt" is lowered while "TV" stays.
    if (seconde == seconde.toUpper() && seconde != seconde.toLower())
        return t;
    return t.at(0).toLower() + t.mid(1);
}

QString enMajuscule(const QString &texte)
{
    return majusculeInitiale(texte.trimmed());
}

QString quantiteLisible(qint64 quantite, const QString &libelle)
{
    return QString::number(quantite) + u' ' + pluriel(enMinuscule(libelle), quantite);
}

} // namespace Kovalu::Core
