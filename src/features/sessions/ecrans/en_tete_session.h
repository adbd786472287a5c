#pragma once

// The figures of the open session's header: what was sold by kind of payment, the returns and
// the total sold, from the session's sales and, when it answers, the server's summary (which
// counts what was sent; the unsent sales of this device are added to it).
//   const auto chiffres = ChiffresEnTete::calculer(ventes, resume);
#include "data/models/session_model.h"
#include "data/models/vente_historique.h"

#include <QList>

#include <optional>

namespace Kovalu::Sessions {

struct ChiffresEnTete {
    double especes = 0;
    double mobile = 0;
    double credit = 0;
    double retours = 0;

    double vendu() const { return especes + mobile + credit - retours; }
    bool operator==(const ChiffresEnTete &) const = default;

    static ChiffresEnTete calculer(const QList<Models::VenteHistorique> &ventes,
                                   const std::optional<Models::SessionResumeModel> &resume);
};

} // namespace Kovalu::Sessions
