#pragma once

// Past sales as the sales history shows them: one page of the list, each sale with its lines and
// its returns. Read from GET "/ventes/" (and the "retour" of a return answer), or built on the
// device for local sales not sent yet. One bad sale makes the whole page unreadable.
#include <optional>

#include <QDateTime>
#include <QJsonObject>
#include <QList>
#include <QString>

namespace Kovalu::Models {

struct LigneVenteHistorique {
    // A line of an unsent local sale is named "local:<sale local id>-<line number>".
    QString id{};
    std::optional<QString> produitId{};
    std::optional<QString> produitNom{};
    int quantite = 0;          // in the line's sale unit
    double prixVenduReel = 0;
    double margeCalculee = 0;  // negative for a sale at a loss
    bool venteAPerte = false;
    int quantiteRetournee = 0; // in the line's sale unit
    std::optional<QString> numeroSerie{};
    int facteur = 1;           // base units in one sale unit of the line

    static LigneVenteHistorique fromJson(const QJsonObject &object);
    QJsonObject toJson() const;
    bool operator==(const LigneVenteHistorique &) const = default;
};

struct RetourLigneHistorique {
    std::optional<QString> ligneVenteId{}; // LigneVenteHistorique::id
    QString produitNom{};
    int quantite = 0;
    double prixUnitaire = 0;

    static RetourLigneHistorique fromJson(const QJsonObject &object);
    QJsonObject toJson() const;
    bool operator==(const RetourLigneHistorique &) const = default;
};

struct RetourHistorique {
    QString id{};
    QDateTime dateRetour{};
    double montant = 0;
    bool echange = false;
    QString auteurNom{}; // empty, not absent, when the server gives none
    std::optional<double> montantDetteReduite{};
    std::optional<double> montantRendu{};
    QList<RetourLigneHistorique> lignes{};

    static RetourHistorique fromJson(const QJsonObject &object);
    QJsonObject toJson() const;
    bool operator==(const RetourHistorique &) const = default;
};

struct VenteHistorique {
    static constexpr auto kActive = "ACTIVE";
    static constexpr auto kRetournee = "RETOURNEE";
    static constexpr auto kEnAttente = "EN_ATTENTE"; // a local sale not yet on the server

    QString id{};
    QString boutiqueId{};
    std::optional<int> numero{};
    QDateTime dateVente{};
    double montantTotal = 0;
    QString modePaiement{};
    bool signaleProprietaire = false;
    std::optional<QString> tierId{};
    std::optional<QString> clientNom{};
    std::optional<QString> caissierId{};
    std::optional<QString> caissierNom{};
    QString statut = QString::fromLatin1(kActive);
    std::optional<QDateTime> dateRetour{};
    double montantRembourse = 0;
    double montantAcompte = 0;
    std::optional<QString> modeAcompte{};
    std::optional<double> montantEspeces{};
    std::optional<QString> operateurMobile{};
    // The push sends a day alone, which reads as local midnight of that day.
    std::optional<QDateTime> datePromesse{};
    std::optional<int> numeroCommande{};
    std::optional<QString> service{};
    std::optional<QString> livraison{};
    std::optional<QString> tarif{};
    QList<LigneVenteHistorique> lignes{};
    QList<RetourHistorique> retours{};

    static VenteHistorique fromJson(const QJsonObject &object);
    QJsonObject toJson() const;
    bool operator==(const VenteHistorique &) const = default;
};

struct VenteListResponse {
    int total = 0; // matches on the server; the page may hold fewer
    QList<VenteHistorique> ventes{};

    // Throws Json::JsonFormatError.
    static VenteListResponse fromJson(const QJsonObject &object);
    QJsonObject toJson() const;
    bool operator==(const VenteListResponse &) const = default;
};

} // namespace Kovalu::Models
