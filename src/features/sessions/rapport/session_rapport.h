#pragma once

// How much cash must be in the drawer of a cash session (`SessionRapport`, in sessions.h).
// `calculerRapport` builds the report from what this device stored; `avecTiroirServeur` takes the
// server's drawer figures, which also count what the shop's other devices recorded in the session.
// `buildRapportLines` prints it on 32 columns. Nothing here is rounded: the display rounds.
//   const auto rapport = calculerRapport(session, ventes, depenses, paiements);
//   co_await impression.printTextLines(buildRapportLines(rapport, nomBoutique));
#include "features/sessions/sessions.h"

#include "data/local/local_depense.h"
#include "data/local/local_paiement_tier.h"
#include "data/local/local_session.h"
#include "data/local/local_vente.h"
#include "data/models/session_model.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <span>
#include <utility>
#include <vector>

namespace Kovalu::Sessions {

// The report from what this device stored. The lists may hold rows of other sessions: only the
// session's own count.
SessionRapport calculerRapport(const Local::LocalSession &session, std::span<const Local::LocalVente> ventes,
                               std::span<const Local::LocalDepense> depenses,
                               std::span<const Local::LocalPaiementTier> paiements);
// The server's drawer, keeping the local split of the sales and the customer payments.
SessionRapport avecTiroirServeur(const SessionRapport &rapport, const Models::SessionResumeModel &resume);

// The difference as the report shows it, on paper and on screen, in whole francs: judged on the
// two figures the report prints, the expected cash and the counted cash, each rounded to the franc,
// so that "Il doit y avoir 1 000 F" and "Vous avez compté 1 001 F" read "EN TROP 1 F", and 0.4 F
// over reads "CAISSE JUSTE 0 F", never "EN TROP 0 F". Without a counted amount (a difference the
// server gave alone), the difference rounded.
struct EcartAffiche {
    enum class Sens { juste, enTrop, manque };
    Sens sens = Sens::juste;
    double montant = 0; // whole francs, never below 0

    bool operator==(const EcartAffiche &) const = default;
};
EcartAffiche ecartAffiche(double attendu, std::optional<double> declare, double ecart);

// The report as text lines for the ticket printer, 32 columns each (the shop's name excepted when
// it is longer); labels are unaccented.
QStringList buildRapportLines(const SessionRapport &rapport, const QString &nomBoutique);

} // namespace Kovalu::Sessions
