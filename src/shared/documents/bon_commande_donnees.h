#pragma once

// What a purchase order prints: the supplier, the wished delivery date, the ordered lines at
// purchase price and the estimated total. The supplier orders fill it from an order.
//   BonCommandeDonnees bon{.reference = u"BC-000012"_s, .date = commande.date, .boutique = entete, …};
//   bon.nomFichier();   // "Bon-de-commande-BC-000012.pdf"
#include "shared/documents/entete_boutique.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>

namespace Kovalu::Shared::Documents {

struct LigneCommande {
    QString libelle{}; // the product, or "Riz (sac de 25)" for a packaging
    int quantite = 0;
    double prixUnitaire = 0.0; // purchase price of one item

    bool operator==(const LigneCommande &) const = default;
};

struct BonCommandeDonnees {
    QString reference{}; // "BC-000012"
    QDateTime date{};
    EnteteBoutique boutique{};
    QString fournisseurNom{}; // empty when the order has no supplier
    std::optional<QString> fournisseurTelephone{};
    std::optional<QDateTime> livraisonPrevue{};
    std::optional<QString> note{};
    QList<LigneCommande> lignes{};

    // "Bon-de-commande-BC-000012.pdf".
    QString nomFichier() const;
    // The sum of quantity × unit price over the lines, unrounded.
    double total() const;

    bool operator==(const BonCommandeDonnees &) const = default;
};

} // namespace Kovalu::Shared::Documents
