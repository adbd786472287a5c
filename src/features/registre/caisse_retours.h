#pragma once

// How the drawer's share of a return is worked out, behind `noterRetour` and
// `noterAnnulationDansCaisse` (registre.h): only the part paid in cash leaves the drawer.
#include "features/registre/registre.h"

#include "data/local/app_database.h"
#include "data/local/local_vente.h"
#include "data/models/vente_historique.h"

#include <QCoroTask>

#include <optional>

namespace Kovalu::Registre {

// What one return gives back: its montantRendu, else its amount less the debt it reduced.
double renduDuRetour(const Models::RetourHistorique &retour);

// The drawer's share of `rendu` (francs, two decimals, halves away from zero): all of it for
// "ESPECES"; for "MIXTE" in proportion of the cash part; for "CREDIT" the deposit given back as
// it was paid (its cash part) and what goes beyond the deposit in cash; nothing for any other mode.
double partTiroirRetour(const std::optional<QString> &modeAcompte, const QString &modePaiement,
                        std::optional<double> montantEspeces, double rendu, double montantAcompte,
                        double montantTotal, double dejaRendu = 0);

// The share of one return of the sale, the sale's other returns counting as already given back.
double partTiroirDuRetour(const Models::VenteHistorique &vente, const Models::RetourHistorique &retour);

} // namespace Kovalu::Registre
