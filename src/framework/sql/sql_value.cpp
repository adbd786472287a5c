/*
 * Turns a bound value into short readable text by visiting the variant that holds it.
 */
#include "framework/sql/sql_value.h"

namespace Kovalu::Sql {

QString SqlValue::toDebugString() const
{
    struct Visitor {
        QString operator()(std::monostate) const { return QStringLiteral("NULL"); }
        QString operator()(qint64 v) const { return QString::number(v); }
        QString operator()(double v) const { return QString::number(v); }
        QString operator()(const QString &v) const { return v; }
        // Only the size is shown, never the content: five bytes give "<5 bytes>".
        QString operator()(const QByteArray &v) const { return QStringLiteral("<%1 bytes>").arg(v.size()); }
    };
    return std::visit(Visitor{}, _storage);
}

} // namespace Kovalu::Sql
