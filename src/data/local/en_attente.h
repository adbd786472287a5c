#pragma once

// The pending-upload count: one query adding up, per table, the rows that wait for upload in the
// given shops. A sale counts 1 whatever its lines; a deletion request counts for as long as its
// row exists; a quote conversion still to confirm counts 1 once its sale is sent (before that
// the sale itself is counted). Only the tables of the schema take part.
#include <QSet>
#include <QString>
#include <QStringList>
#include "framework/sql/sql_value.h"

#include <optional>

namespace Kovalu::Local::EnAttente {

struct Fragment {
    QString sql;
    Sql::Args arguments;
};

struct Requete {
    QString sql;
    Sql::Args arguments;
    QSet<QString> tables;
};

// No collection: every shop; an empty one: none; otherwise " AND boutique_id IN (?, …)".
Fragment filtreBoutiques(const std::optional<QStringList> &boutiques);
Requete requeteEnAttente(const std::optional<QStringList> &boutiques);
// The statements whose boutique_id rows make up the shops with waiting data, in order.
QStringList requetesBoutiquesEnAttente();

} // namespace Kovalu::Local::EnAttente
