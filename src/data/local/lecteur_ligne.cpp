/*
 * Converts the loosely typed values of a result row into typed fields. Required getters go through
 * requis, which throws on NULL, while nullable ones turn NULL into an empty optional; both kinds
 * share the same conversions.
 */
#include "data/local/lecteur_ligne.h"

#include "data/local/erreur_base.h"
#include "data/local/instant_texte.h"

#include <sqlite3.h>

namespace Kovalu::Local {

namespace {

// Reals lose their fraction (2.9 gives 2), and text that is not a whole number gives 0.
qint64 versEntier(const QVariant &valeur)
{
    if (valeur.typeId() == QMetaType::QString)
        return valeur.toString().trimmed().toLongLong();
    if (valeur.typeId() == QMetaType::Double)
        return qint64(valeur.toDouble());
    return valeur.toLongLong();
}

} // namespace

// The error names the column with its prefix, so in a joined select it shows which table the NULL
// came from.
QVariant LecteurLigne::requis(const QString &colonne) const
{
    QVariant valeur = lire(colonne);
    if (valeur.isNull())
        throw ErreurBase(SQLITE_MISMATCH, u"valeur NULL dans la colonne NOT NULL "_qs + _prefixe + colonne);
    return valeur;
}

QString LecteurLigne::texte(const QString &colonne) const { return requis(colonne).toString(); }
qint64 LecteurLigne::entier(const QString &colonne) const { return versEntier(requis(colonne)); }
double LecteurLigne::reel(const QString &colonne) const { return requis(colonne).toDouble(); }
bool LecteurLigne::booleen(const QString &colonne) const { return versEntier(requis(colonne)) != 0; }
// Only NULL is refused here: text that lireInstant cannot parse comes back as an invalid
// QDateTime.
QDateTime LecteurLigne::instant(const QString &colonne) const { return lireInstant(requis(colonne).toString()); }

// Empty text is a value and stays one; only NULL gives an empty optional. A misspelt column is not
// taken for NULL when ExecuteurSqlite supplies the row, because its lookup throws.
std::optional<QString> LecteurLigne::texteNullable(const QString &colonne) const
{
    const QVariant valeur = lire(colonne);
    return valeur.isNull() ? std::nullopt : std::optional(valeur.toString());
}

std::optional<qint64> LecteurLigne::entierNullable(const QString &colonne) const
{
    const QVariant valeur = lire(colonne);
    return valeur.isNull() ? std::nullopt : std::optional(versEntier(valeur));
}

std::optional<double> LecteurLigne::reelNullable(const QString &colonne) const
{
    const QVariant valeur = lire(colonne);
    return valeur.isNull() ? std::nullopt : std::optional(valeur.toDouble());
}

std::optional<QDateTime> LecteurLigne::instantNullable(const QString &colonne) const
{
    const QVariant valeur = lire(colonne);
    return valeur.isNull() ? std::nullopt : std::optional(lireInstant(valeur.toString()));
}

} // namespace Kovalu::Local
