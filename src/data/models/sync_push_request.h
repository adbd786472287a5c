#pragma once

// The body of POST "/sync/push": sales with their lines, cash expenses and stock movements
// recorded on the device and waiting for the server, each named by its device identifier
// ("id_local_smartphone") so that the answer can be matched to the local rows. Written only.
// Keys documented "left out" are written only when set; all others are always written, null
// when absent. Date-times go out as UTC "yyyy-MM-ddTHH:mm:ss.zzzZ".
#include <optional>

#include <QDate>
#include <QDateTime>
#include <QJsonObject>
#include <QList>
#include <QString>

namespace Kovalu::Models {

struct LigneVenteIn {
    std::optional<QString> produitId{}; // none for a free amount
    int quantite = 0;                 // units at the line's level
    double prixVenduReel = 0;         // one unit at the line's level, discounts included
    std::optional<QString> lotId{};
    std::optional<QString> lotNom{};
    std::optional<QString> numeroSerie{};
    std::optional<QString> conditionnementId{};  // left out for the base unit
    std::optional<QString> conditionnementNom{}; // left out for the base unit
    int facteur = 1;                           // base units in one unit of the line
    std::optional<QString> unite{};

    QJsonObject toJson() const;
    bool operator==(const LigneVenteIn &) const = default;
};

struct VenteIn {
    QString idLocal{};
    std::optional<QString> sessionId{};
    std::optional<QString> tierId{};
    QDateTime dateVente{};
    QString modePaiement{};
    QList<LigneVenteIn> lignes{};
    std::optional<QString> fidelite{};        // left out; "CARTE" or "POINTS"
    std::optional<int> fidelitePoints{};      // left out; set exactly when fidelite is
    double montantAcompte = 0;
    std::optional<QString> modeAcompte{};     // left out
    std::optional<double> montantEspeces{};   // left out
    std::optional<QString> operateurMobile{}; // left out
    std::optional<QDate> datePromesse{};      // left out; written as the day "yyyy-MM-dd"
    std::optional<int> numeroCommande{};      // left out
    std::optional<QString> service{};         // left out
    std::optional<QString> livraison{};       // left out
    std::optional<QString> tarif{};           // left out; none for the normal tier

    QJsonObject toJson() const;
    bool operator==(const VenteIn &) const = default;
};

// Money taken out of the drawer; its transaction type is always "SORTIE_DEPENSE".
struct DepenseIn {
    static constexpr auto kTypeTransaction = "SORTIE_DEPENSE";

    QString idLocal{};
    std::optional<QString> sessionId{};
    double montant = 0;
    QString motif{};
    QDateTime dateTransaction{};
    std::optional<QString> categorie{}; // left out

    QJsonObject toJson() const;
    bool operator==(const DepenseIn &) const = default;
};

struct MouvementStockIn {
    QString idLocal{};
    QString produitId{};
    QString produitNom{};
    QString typeMouvement{}; // "ENTREE" or "SORTIE"
    int quantite = 0;
    QString motif{};
    QString auteurNom{};
    QDateTime dateMouvement{};
    std::optional<double> prixAchatUnitaire{}; // left out; only for an entry that names its price
    std::optional<QString> unite{};

    QJsonObject toJson() const;
    bool operator==(const MouvementStockIn &) const = default;
};

// One request carries one kind of record; the other lists stay empty. "entrees_stock" is
// always written as an empty array.
struct SyncPushRequest {
    QString boutiqueId{};
    QList<VenteIn> ventes{};
    QList<DepenseIn> depenses{};
    QList<MouvementStockIn> mouvementsStock{};

    QJsonObject toJson() const;
    bool operator==(const SyncPushRequest &) const = default;
};

} // namespace Kovalu::Models
