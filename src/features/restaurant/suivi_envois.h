#pragma once

// The restaurant's in-memory record of which fields of each table order changed since the server
// last accepted it, so that a send carries only those. One for the whole process (`suiviEnvois()`),
// on the interface thread; signing out forgets it, since it describes the previous account's sends.
//   suiviEnvois().noter(commandeId, u"statut"_s);
//   const auto champs = suiviEnvois().champsChanges(commandeId); // none: nothing recorded
//   suiviEnvois().vider();
#include <QHash>
#include <QSet>
#include <QString>

#include <optional>

namespace Kovalu::Restaurant {

class SuiviEnvois {
public:
    void noter(const QString &commandeId, const QString &champ) { _changes[commandeId].insert(champ); }
    // The fields changed since the last accepted send; none when nothing is recorded for the order.
    std::optional<QSet<QString>> champsChanges(const QString &commandeId) const;
    // Forgets every order; never fails.
    void vider() noexcept { _changes.clear(); }

private:
    QHash<QString, QSet<QString>> _changes;
};

SuiviEnvois &suiviEnvois();

} // namespace Kovalu::Restaurant
