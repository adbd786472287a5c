#pragma once

// How much cash must be in the drawer of a cash session. `SessionRapport::compute` builds the
// report from what this device stored; `avecTiroirServeur` takes the server's drawer figures,
// which also count what the shop's other devices recorded in the session. `buildRapportLines`
// prints it on 32 columns. Nothing here is rounded: the display rounds.
//   const auto rapport = SessionRapport::compute(session, ventes, depenses, paiements);
//   co_await impression.printTextLines(buildRapportLines(rapport, nomBoutique));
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

struct SessionRapport {
    double retours = 0;                // as the server counts them; 0 when computed here
    double remboursementsEspeces = 0;  // cash given back for returns and cancellations
    double encaissementsClients = 0;   // customer payments received, all modes
    double encaissementsClientsEspeces = 0;
    // Mobile-money part of the sales by operator code, in order of first appearance.
    std::vector<std::pair<QString, double>> ventesParOperateur;
    double entrees = 0;                // money in besides cash sales
    bool tiroirServeur = false;        // the drawer figures are the server's
    Local::LocalSession session;
    int nbVentes = 0;
    double totalVentes = 0;
    double ventesEspeces = 0;
    double ventesMobile = 0;
    double ventesCredit = 0;
    double sorties = 0;                // money taken out of the drawer
    double theorique = 0;              // cash expected in the drawer
    std::optional<double> ecart;       // declared minus expected; none while nothing is declared

    bool operator==(const SessionRapport &) const = default;

    // The lists may hold rows of other sessions: only the session's own count.
    static SessionRapport compute(const Local::LocalSession &session, std::span<const Local::LocalVente> ventes,
                                  std::span<const Local::LocalDepense> depenses,
                                  std::span<const Local::LocalPaiementTier> paiements);
    // The server's drawer, keeping the local split of the sales and the customer payments.
    SessionRapport avecTiroirServeur(const Models::SessionResumeModel &resume) const;
};

// The report as text lines for the ticket printer, 32 columns each (the shop's name excepted when
// it is longer); labels are unaccented.
QStringList buildRapportLines(const SessionRapport &rapport, const QString &nomBoutique);

} // namespace Kovalu::Sessions
