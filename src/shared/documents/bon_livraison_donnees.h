#pragma once

// What a delivery note prints: the goods of an invoiced sale with the customer, the place of
// delivery, remarks and, when asked, the prices. Always made from an invoice, whose number it
// carries as "BL-000042"; the form fills in the place, the remarks and the prices switch.
//   const auto bon = BonLivraisonDonnees::depuisFacture(facture, horloge.now())
//                        .avec({.lieuLivraison = lieu, .afficherPrix = true});
//   bon.nomFichier();   // "Bon-de-livraison-BL-000042.pdf"
//   bon.totalLivre();   // "3 cartons, 5 pièces"
#include "shared/documents/entete_boutique.h"
#include "shared/documents/facture_donnees.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace Kovalu::Shared::Documents {

struct MontantsImprimes;

struct LigneLivraison {
    QString designation{}; // without the packaging suffix
    int quantite = 1;      // items of the line's level, above 0
    std::optional<QString> conditionnement{};
    std::optional<QString> unite{}; // the product's base unit
    int facteur = 1;                // base units in one item of the level
    std::optional<double> prixUnitaire{};
    double montant = 0.0; // from an invoice, as the invoice prints it

    // Nothing for a bundle reduction or a line without a positive quantity.
    static std::optional<LigneLivraison> depuisFacture(const LigneDocument &ligne);

    bool operator==(const LigneLivraison &) const = default;
};

// What lies between the delivered lines' amounts and the invoice's total: a bundle price, the
// discount, the loyalty reduction. Negative for a reduction.
struct AjustementLivraison {
    QString libelle{};
    double montant = 0.0;

    bool operator==(const AjustementLivraison &) const = default;
};

struct BonLivraisonDonnees {
    qint64 numero = 0; // the invoice's
    QDateTime date{};  // when the note was made
    QDateTime dateFacture{};
    EnteteBoutique boutique{};
    QList<LigneLivraison> lignes{};
    std::optional<QString> clientNom{};
    std::optional<QString> clientTelephone{};
    std::optional<QString> lieuLivraison{};
    std::optional<QString> observations{};
    bool afficherPrix = false;
    QList<AjustementLivraison> ajustements{}; // printed with the prices, so that they add up
    double totalFacture = 0.0; // from an invoice, as the invoice prints it

    // The invoice's lines that were delivered, in order, its customer, its total and what leads
    // from the lines to it; made `maintenant`.
    static BonLivraisonDonnees depuisFacture(const FactureDonnees &facture, const QDateTime &maintenant);

    // What the form changes; a field left out keeps its value. Place and remarks become absent
    // when blank.
    struct Changements {
        std::optional<EnteteBoutique> boutique{};
        std::optional<QString> lieuLivraison{};
        std::optional<QString> observations{};
        std::optional<bool> afficherPrix{};
    };
    BonLivraisonDonnees avec(Changements changements) const;

    // "BL-000042".
    QString numeroAffiche() const;
    // "Facture N° 000042".
    QString referenceFacture() const;
    // "Bon-de-livraison-BL-000042.pdf".
    QString nomFichier() const;
    // "N°", "Désignation", "Quantité", and with prices "Prix unit." and "Montant".
    QStringList colonnes() const;
    // The quantities summed per packaging (else unit, else "article") at their own level, in the
    // order first met, names compared without case: "3 cartons, 5 pièces". Empty without lines.
    QString totalLivre() const;

    // The amounts as the note prints them, in whole francs (montantsImprimes): made from an
    // invoice, the invoice's own figures, so that the lines agree with it and add up to its total.
    MontantsImprimes montantsImprimes() const;

    bool operator==(const BonLivraisonDonnees &) const = default;
};

} // namespace Kovalu::Shared::Documents
