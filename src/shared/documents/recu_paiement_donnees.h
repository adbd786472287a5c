#pragma once

// A payment as its receipt shows it: a customer's payment (a receipt) or a payment made to a
// supplier (a voucher), with the balance left after it. Built by the customers and suppliers
// feature; printed as a PDF and on the thermal printer.
//   const RecuPaiementDonnees d{.boutique = entete, .nom = u"Koffi"_s, .estClient = true, .montant = 5000, …};
//   partager(d.nomFichier(), …);   // "Recu-paiement-20250309-1405.pdf"
#include "shared/documents/entete_boutique.h"

#include <QDateTime>
#include <QString>

#include <optional>

namespace Kovalu::Shared::Documents {

struct RecuPaiementDonnees {
    EnteteBoutique boutique{};
    QString nom{};
    bool estClient = true; // a customer's payment; false for a supplier's
    double montant = 0.0;
    double reste = 0.0;    // the party's balance after the payment
    QDateTime date{};
    std::optional<QString> auteur{};
    std::optional<QString> motif{};

    // The date as it is held, not in local time.
    QString nomFichier() const;

    bool operator==(const RecuPaiementDonnees &) const = default;
};

} // namespace Kovalu::Shared::Documents
