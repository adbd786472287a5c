#pragma once

// Reads one result row into the fields of a row record, column by column by name (with the
// table's alias and "." in joined selects), converting the stored forms: integers from reals or
// texts, booleans from 0/1, instants from their ISO-8601 text. A NOT NULL column that reads as
// NULL is an error.
#include <QDateTime>
#include <QString>
#include <QVariant>

#include <functional>
#include <optional>

namespace Kovalu::Local {

class LecteurLigne {
public:
    using Source = std::function<QVariant(const QString &colonne)>;

    LecteurLigne(Source source, QString prefixe = {}) : _source(std::move(source)), _prefixe(std::move(prefixe)) {}

    QString texte(const QString &colonne) const;
    qint64 entier(const QString &colonne) const;
    double reel(const QString &colonne) const;
    bool booleen(const QString &colonne) const;
    QDateTime instant(const QString &colonne) const;

    std::optional<QString> texteNullable(const QString &colonne) const;
    std::optional<qint64> entierNullable(const QString &colonne) const;
    std::optional<double> reelNullable(const QString &colonne) const;
    std::optional<QDateTime> instantNullable(const QString &colonne) const;

private:
    QVariant lire(const QString &colonne) const { return _prefixe.isEmpty() ? _source(colonne) : _source(_prefixe + colonne); }
    QVariant requis(const QString &colonne) const;

    Source _source;
    QString _prefixe;
};

} // namespace Kovalu::Local
