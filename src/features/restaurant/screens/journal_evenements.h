#pragma once

// The restaurant journal's events as the server gives them for one day: cancellations in the
// kitchen ("ANNULE"), offered items ("OFFERT") and discounts ("REMISE"), and what the journal
// shows of them. Widget-free.
//   const EvenementJournal e = EvenementJournal::fromJson(objet);   // throws on an unreadable one
//   e.titre();  e.sousTitre(tablesParId);  e.montantAffiche();
#include "data/local/local_table_resto.h"

#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QJsonObject>
#include <QList>
#include <QString>

#include <optional>

namespace Kovalu::Restaurant {

struct EvenementJournal {
    QString type{};
    QDateTime heure{}; // local time
    std::optional<QString> tableId{};
    QString nom{};
    int quantite = 0;
    double montant = 0;
    QString motif{};
    QString par{};

    // Throws Json::JsonFormatError when "type" or "heure" is missing or not a text, "heure" is
    // not an ISO-8601 date, or "table_id", "nom", "motif" or "par" holds something else than a
    // text. Numbers are read leniently (0 when unreadable).
    static EvenementJournal fromJson(const QJsonObject &objet);

    // "REMISE": the name alone; otherwise the quantity, " × " and the name.
    QString titre() const;
    // The time, the table when it is one of the shop's, the author and the reason, joined by " · ".
    QString sousTitre(const QHash<QString, Local::LocalTableResto> &tables) const;
    // No amount for a discount given as a percentage (its reason holds "%").
    std::optional<double> montantAffiche() const;

    bool operator==(const EvenementJournal &) const = default;
};

struct TotauxJournal {
    double annule = 0;
    double offert = 0;
};
TotauxJournal totauxJournal(const QList<EvenementJournal> &evenements);

} // namespace Kovalu::Restaurant
