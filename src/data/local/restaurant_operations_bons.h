#pragma once

// The kitchen slips of this device: which lines reached the kitchen and were not printed here yet,
// and the print mark, which stays local (it raises no rev and sends nothing).
//   const auto lignes = co_await base->lire([&](Requetes &r) { return OperationsRestaurant::lignesAImprimer(r, b); });
#include "data/local/local_ligne_commande.h"
#include "data/local/requetes.h"

#include <QStringList>

#include <vector>

namespace Kovalu::Local::OperationsRestaurant {

// The shop's lines in the kitchen whose slip was not printed on this device, oldest first.
std::vector<LocalLigneCommande> lignesAImprimer(Requetes &r, const QString &boutiqueId);
void marquerImprimees(Requetes &r, const QStringList &ligneIds);
// Every line of every order, so that switching the slips on prints only what comes after.
void toutMarquerImprime(Requetes &r);

} // namespace Kovalu::Local::OperationsRestaurant
