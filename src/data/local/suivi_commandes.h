#pragma once

// The orders of one filter with their lines, kept by a live list between its reads. A line sent to
// the kitchen, made ready or served changes one row: after a commit that changed only lines
// already in the list, in place, those lines alone are read again. Any other change (an order, a
// new, moved or deleted line, a change the connection cannot tell row by row) reads the list again.
//   auto suivi = std::make_shared<SuiviCommandes>(FiltreCommandes::EnCuisine, boutique);
//   base.suivre<…>(tables, [suivi](Requetes &r) { return suivi->lire(r); });
#include "data/local/restaurant_operations.h"

#include <optional>
#include <vector>

namespace Kovalu::Local::OperationsRestaurant {

class SuiviCommandes {
public:
    SuiviCommandes(FiltreCommandes filtre, QString boutiqueId);

    // The list now, read on the connection of the writes (the database's worker), whose row
    // changes it follows; one caller at a time.
    std::vector<CommandeLignes> lire(Requetes &r);

private:
    // Brings the kept list up to date from the lines at `rowids`; false when the list must be
    // read again.
    bool relireLignes(Requetes &r, const QSet<qint64> &rowids);

    FiltreCommandes _filtre;
    QString _boutiqueId;
    std::optional<quint64> _vu; // the connection's change sequence when the list was last brought up to date
    std::vector<CommandeLignes> _commandes;
};

} // namespace Kovalu::Local::OperationsRestaurant
