#pragma once

// Goods sent from one shop to another under "/transferts": the sending, the slip that travels
// with them (found by its code), their reception and cancellation, and the shops they may go to.
// Guarded: failures arrive as Core::AppException kinds; a sending that names products the server
// does not know throws ProduitsInconnusException instead.
//   const Transfert t = co_await transferts.transferer({.sourceBoutiqueId = ici, .destinationBoutiqueId = la,
//                                                      .idLocalSmartphone = id, .quantites = {{p1, 3}}});
//   const Transfert recu = co_await transferts.recevoir(t.code.value(), {{ligneId, 3}});
#include <memory>
#include <optional>
#include <utility>

#include <QCoroTask>
#include <QDateTime>
#include <QHash>
#include <QJsonObject>
#include <QList>
#include <QString>

#include "core/network/dio_provider.h"
#include "data/remote/produits_inconnus_exception.h"
#include "data/remote/server_link.h"

namespace Kovalu::Remote {

struct LigneTransfert {
    std::optional<QString> produitId{}; // absent when the product no longer exists
    QString produitNom{};
    int quantite = 0;
    std::optional<QString> conditionnementNom{}; // the packaging level the quantity was sent in
    std::optional<int> quantiteRecue{};
    std::optional<QString> ligneId{};
    // Base units in one item of the line's level, as the server recorded it.
    std::optional<int> facteur{};

    static LigneTransfert fromJson(const QJsonObject &objet);
    bool operator==(const LigneTransfert &) const = default;
};

struct Transfert {
    static constexpr auto kEnRoute = "EN_ROUTE";

    QString id{};
    QString sourceBoutiqueId{};
    QString sourceNom{};
    QString destinationNom{};
    QDateTime dateTransfert{};
    QString auteurNom{};
    int nbArticles = 0;
    std::optional<QString> note{};
    QString statut{};
    std::optional<QString> reference{};
    std::optional<QString> code{}; // the slip code
    std::optional<QString> motif{};
    std::optional<double> valeur{};
    std::optional<QString> recuParNom{};
    std::optional<QDateTime> recuLe{};
    QList<LigneTransfert> lignes{};

    bool enRoute() const { return statut == QLatin1String(kEnRoute); }

    // Throws Json::JsonFormatError.
    static Transfert fromJson(const QJsonObject &objet);
    bool operator==(const Transfert &) const = default;
};

struct DestinationTransfert {
    QString id{};
    QString nom{};
    bool entrepot = false;

    static DestinationTransfert fromJson(const QJsonObject &objet);
    bool operator==(const DestinationTransfert &) const = default;
};

struct TransfertAEnvoyer {
    QString sourceBoutiqueId{};
    QString destinationBoutiqueId{};
    QString idLocalSmartphone{};
    std::optional<QString> motif{};
    // Product → quantity in the order the lines go; a quantity of 0 or less sends no line.
    QList<std::pair<QString, int>> quantites{};
    // Product → the packaging the quantity is counted in; none or absent: base units.
    QHash<QString, std::optional<QString>> conditionnements{};

    QJsonObject toJson() const;
};

class TransfertsApi {
public:
    explicit TransfertsApi(std::shared_ptr<Http::HttpClient> http) : _link(std::move(http)) {}

    QCoro::Task<Transfert> transferer(TransfertAEnvoyer transfert) const;
    QCoro::Task<QList<Transfert>> lister(QString boutiqueId) const;
    // A blank code, dots alone or one with "%" or a control character fails as an unknown slip
    // (NotFoundException), before any request.
    QCoro::Task<Transfert> bon(QString code) const;
    // Transfer line → quantity received, zeros included.
    QCoro::Task<Transfert> recevoir(QString code, QList<std::pair<QString, int>> recues) const;
    QCoro::Task<Transfert> annuler(QString id) const;
    // An answer without a body gives no destination.
    QCoro::Task<QList<DestinationTransfert>> destinations(QString boutiqueId) const;

private:
    QCoro::Task<Transfert> transfert(Requete requete) const;

    ServerLink _link;
};

extern const State::Provider<std::shared_ptr<TransfertsApi>> transfertsApiProvider;

} // namespace Kovalu::Remote
