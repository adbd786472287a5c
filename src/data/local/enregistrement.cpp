/*
 * Turns a column map into readable text by walking the table's columns, not the map, so that
 * columns without a value show up too.
 */
#include "data/local/enregistrement.h"

namespace Kovalu::Local {

namespace {

QString valeurTexte(const Sql::Column &colonne, const Sql::SqlValue &valeur)
{
    // One overload per kind of stored value. Booleans are held as integers, so only the column
    // type tells them apart: 1 reads "true" in a Boolean column and "1" in another.
    struct Texte {
        const Sql::Column &colonne;
        QString operator()(std::monostate) const { return QStringLiteral("null"); }
        QString operator()(qint64 v) const
        {
            if (colonne.type == Sql::ColumnType::Boolean)
                return v ? QStringLiteral("true") : QStringLiteral("false");
            return QString::number(v);
        }
        QString operator()(double v) const { return QString::number(v); }
        QString operator()(const QString &v) const { return v; }
        QString operator()(const QByteArray &v) const { return QString::fromUtf8(v.toHex()); }
    };
    return std::visit(Texte{colonne}, valeur.storage());
}

} // namespace

QString texteEnregistrement(const QString &nom, const Sql::Table &table, const Sql::ColumnMap &colonnes, bool partiel)
{
    QStringList champs;
    for (const Sql::Column &colonne : table.columns) {
        const Sql::SqlValue *valeur = colonnes.find(colonne.name);
        // In a partial record, "absent" (not in the map) stays distinct from "null" (explicitly
        // set to NULL).
        const QString texte = valeur ? valeurTexte(colonne, *valeur) : partiel ? u"absent"_qs : u"null"_qs;
        champs << colonne.field + u": "_qs + texte;
    }
    return nom + u'(' + champs.join(u", "_qs) + u')';
}

} // namespace Kovalu::Local
