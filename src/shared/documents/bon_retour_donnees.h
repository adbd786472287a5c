#pragma once

// Goods of a past sale coming back: a return note (money given back or a credit sale's debt
// reduced) or an exchange voucher (the value taken in goods later). Built by the return dialog from
// the return the server recorded; printed as a PDF and on the thermal printer, both showing the
// same labelled amounts.
//   for (const auto &[libelle, montant] : bon.montants()) …   // ("ARGENT RENDU", 3000)
#include "shared/documents/entete_boutique.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>
#include <utility>
#include <vector>

namespace Kovalu::Shared::Documents {

struct LigneRetour {
    QString libelle{};
    int quantite = 0;
    double prixUnitaire = 0.0; // of the sale line

    bool operator==(const LigneRetour &) const = default;
};

struct BonRetourDonnees {
    EnteteBoutique boutique{};
    QDateTime date{};
    std::optional<double> detteReduite{};
    std::optional<double> rendu{};
    bool echange = false;
    double montant = 0.0;  // value of the returned goods
    QList<LigneRetour> lignes{};
    bool aCredit = false;  // the returned sale was a credit sale
    QString numeroVente{}; // "000123", or the first 8 characters of the sale's id in upper case
    std::optional<QString> clientNom{};
    std::optional<QString> auteur{};

    // The returned lines' amounts (unit price × quantity) as the note and the ticket print them,
    // rounded as one running sum (montantsImprimes).
    std::vector<double> montantsLignes() const;
    // What the return gave the customer, as (label, amount) pairs in print order.
    QList<std::pair<QString, double>> montants() const;
    // "Bon-echange-…" or "Bon-retour-…", the date in local time, ".pdf".
    QString nomFichier() const;

    bool operator==(const BonRetourDonnees &) const = default;
};

} // namespace Kovalu::Shared::Documents
