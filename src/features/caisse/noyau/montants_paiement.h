#pragma once

// The money of a sale at the till, worked out in one place: the final lines and the total of the
// cart (the loyalty reward folded into the global discount, so the lines add up to the total),
// then from the way of paying and what was handed over: the amount due, what was paid, the
// change, the cash share, the deposit and what is left on credit. The payment dialog shows these
// amounts, CaisseNotifier stores them and the receipt prints them, so none can tell another story.
//   const MontantsVente m = montantsVente(panier, remise, recompense, avoir, {.mode = u"ESPECES"_s, .especes = 10000});
//   m.paiement.monnaie … m.lignes …
// Pure functions of their arguments, no widgets.
#include "data/models/modes_paiement.h"
#include "features/caisse/noyau/lignes_vente.h"

#include <QString>

#include <optional>
#include <span>
#include <vector>

namespace Kovalu::Caisse {

// How the customer pays and what was handed over.
struct Reglement {
    // "ESPECES", "MOBILE_MONEY", "MIXTE" (both), "CREDIT"; another code takes no money in.
    QString mode = Models::ModesPaiement::especes;
    std::optional<double> especes{};   // cash handed over; none when nothing was typed
    std::optional<double> telephone{}; // sent by telephone; none when nothing was typed
    double acompte = 0.0;              // deposit of a credit sale, as typed
    std::optional<QString> modeAcompte{};
    double especesAcompte = 0.0; // the cash part of a deposit paid both ways ("MIXTE")

    bool operator==(const Reglement &) const = default;
};

struct MontantsPaiement {
    QString mode{};
    double total = 0.0;     // of the sale, whole francs: what is stored and printed as its total
    double avoir = 0.0;     // exchange credit the sale uses up; what exceeds the total comes back as change
    double du = 0.0;        // what the customer pays: the total less the exchange credit, not below 0
    double especes = 0.0;   // handed over in cash (0 when nothing was typed or the mode takes no cash)
    double telephone = 0.0; // sent by telephone, likewise
    double paye = 0.0;      // handed over in the way of paying; 0 on credit
    double manque = 0.0;    // du − paye once something was typed (below 0 when more came); 0 on credit
    double monnaie = 0.0;   // given back in cash, at most the cash and the exchange credit
    double acompte = 0.0;   // deposit of a credit sale within 0..total; 0 for any other mode
    std::optional<QString> modeAcompte{}; // how the deposit was paid, when there is one
    double resteACredit = 0.0;            // what the customer owes afterwards
    std::optional<double> especesStockees{}; // the cash share of a mixed payment or of a mixed deposit
    double pris = 0.0;      // what the till takes now: the deposit on credit, else du

    bool operator==(const MontantsPaiement &) const = default;
};

// The amounts of a sale of `total` paid by `reglement`, with `avoir` of exchange credit held.
MontantsPaiement montantsPaiement(double total, double avoir, const Reglement &reglement);

// What the till takes now for a sale: the deposit within 0..total on credit, else the total less
// the exchange credit, never below 0.
double montantPris(const QString &mode, double total, double avoir, double acompte);
// What is left to pay after a credit sale, never below 0; 0 for any other mode.
double resteDuACredit(const QString &mode, double total, double acompte);

struct MontantsVente {
    std::vector<LigneAEnregistrer> lignes{}; // they add up to paiement.total
    double sousTotal = 0.0;                  // the cart before the global discount
    double remiseGlobale = 0.0;              // percent
    double fidelite = 0.0;                   // loyalty reward taken off, at most the discounted cart
    MontantsPaiement paiement{};

    bool operator==(const MontantsVente &) const = default;
};

// The whole money of a cart with its global discount, a loyalty reward in francs and the exchange
// credit held, paid by `reglement`.
MontantsVente montantsVente(std::span<const PanierItem> panier, double remiseGlobale, double recompense, double avoir,
                            const Reglement &reglement);

} // namespace Kovalu::Caisse
