#pragma once

// Quotes under "/devis": creation, listing, cancellation and conversion into a sale. Guarded:
// failures arrive as Core::AppException kinds. Money goes out as text with two decimals.
//   const Devis d = co_await devis.creer({.boutiqueId = id, .lignes = lignes, .validiteJours = 15});
//   d.reference(); // "DV-000042"; nothing for a quote without a number
#include <memory>
#include <optional>

#include <QCoroTask>
#include <QDateTime>
#include <QJsonObject>
#include <QList>
#include <QString>

#include "core/network/dio_provider.h"
#include "data/remote/server_link.h"

namespace Kovalu::Remote {

struct LigneDevis {
    std::optional<QString> produitId{}; // none for a free line
    QString produitNom{};
    int quantite = 0; // base units
    double prixUnitaire = 0;

    static LigneDevis fromJson(const QJsonObject &objet);
    QJsonObject toJson() const;
    bool operator==(const LigneDevis &) const = default;
};

struct Devis {
    static constexpr auto kEnAttente = "EN_ATTENTE";

    QString id{};
    int numero = 0;
    QString statut{};
    bool expire = false;
    QDateTime dateDevis{};
    QDateTime dateValidite{};
    double montantTotal = 0;
    QString auteurNom{};
    QList<LigneDevis> lignes{};
    std::optional<QString> tierId{};
    std::optional<QString> clientNom{};
    std::optional<QString> clientTelephone{};
    std::optional<QString> note{};

    // "DV-" and the number on at least six digits; none without a number above 0.
    std::optional<QString> reference() const;
    bool enAttente() const { return statut == QLatin1String(kEnAttente); }

    // Throws Json::JsonFormatError.
    static Devis fromJson(const QJsonObject &objet);
    bool operator==(const Devis &) const = default;
};

struct NouveauDevis {
    QString boutiqueId{};
    QString clientNom{};       // left out when blank, sent trimmed
    QString clientTelephone{}; // likewise
    QString idLocalSmartphone{};
    QList<LigneDevis> lignes{};
    QString note{};            // likewise
    std::optional<QString> tierId{};
    int validiteJours = 0;

    QJsonObject toJson() const;
};

class DevisApi {
public:
    explicit DevisApi(std::shared_ptr<Http::HttpClient> http) : _link(std::move(http)) {}

    QCoro::Task<Devis> creer(NouveauDevis devis) const;
    QCoro::Task<QList<Devis>> lister(QString boutiqueId) const;
    QCoro::Task<Devis> detail(QString id) const;
    QCoro::Task<Devis> annuler(QString id) const;
    QCoro::Task<Devis> convertir(QString id, QString venteIdLocal) const;

private:
    QCoro::Task<Devis> devis(Requete requete) const;

    ServerLink _link;
};

extern const State::Provider<std::shared_ptr<DevisApi>> devisApiProvider;

} // namespace Kovalu::Remote
