#pragma once

// What an invoice or a quote prints: one record for both, a quote exactly when it has a validity
// date. A sale's invoice is filled from its summary; a quote from the quote.
//   const FactureDonnees f = Caisse::factureDeVente(vente, 42);
//   f.nomFichier();   // "Facture-000042.pdf"
#include "data/models/modes_paiement.h"
#include "shared/documents/entete_boutique.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>
#include <span>

namespace Kovalu::Shared::Documents {

struct MontantsImprimes;

// One printed line of a document: label, quantity and unit price when it has them, amount
// (negative on a bundle reduction, which is flagged `negatif`), and the packaging level it was sold
// at with the base units it holds, which a delivery note counts in.
struct LigneDocument {
    QString designation{};
    std::optional<int> quantite{};
    std::optional<double> prixUnitaire{};
    double montant = 0.0;
    bool negatif = false;
    std::optional<QString> conditionnementNom{};
    std::optional<QString> unite{};
    int facteur = 1;

    bool operator==(const LigneDocument &) const = default;
};

struct FactureDonnees {
    qint64 numero = 0;
    QDateTime date{};
    EnteteBoutique boutique{};
    QList<LigneDocument> lignes{};
    double sousTotal = 0.0;
    double total = 0.0;
    QString modePaiement{};
    std::optional<QString> clientNom{};
    std::optional<QString> clientTelephone{};
    std::optional<QString> vendeur{};
    std::optional<QDateTime> dateValidite{}; // a quote's; none on an invoice
    double remisePourcent = 0.0;
    double fidelite = 0.0;
    double avoir = 0.0;
    double acompte = 0.0;
    std::optional<QString> note{};

    bool estDevis() const { return dateValidite.has_value(); }
    // "000042" for an invoice, "DV-000007" for a quote.
    QString numeroAffiche() const;
    // "Facture-000042.pdf", "Devis-DV-000007.pdf".
    QString nomFichier() const;
    // sousTotal − total − fidelite, or 0 when that is not above 0.
    double montantRemise() const;
    // "Remise 10 %", "Remise 2,5 %", or "Remise" without a percentage.
    QString libelleRemise() const;
    bool estCredit() const { return modePaiement.toUpper().contains(Models::ModesPaiement::credit); }
    FactureDonnees avecBoutique(EnteteBoutique entete) const;
    // What the document prints: its lines, then the discount and the loyalty reduction
    // (montantsDeVente).
    MontantsImprimes montantsImprimes() const;

    bool operator==(const FactureDonnees &) const = default;
};

// The figures every document of a sale or a quote prints, in whole francs: its lines, then two
// adjustments, the discount `remise` and the loyalty reduction, both taken off, to its total. The
// receipts and the invoice of one sale ask it with the same lines, so their line amounts agree.
MontantsImprimes montantsDeVente(std::span<const double> lignes, double remise, double fidelite, double total);

} // namespace Kovalu::Shared::Documents
