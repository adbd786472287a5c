#pragma once

// The business's shops under "/boutiques/": list, creation, edition, trade and features,
// loyalty settings and deletion. Unguarded: failures reach the caller as the raw
// Http::Error, whose status and detail the shop screens read themselves.
//   BoutiquesApi boutiques(http);
//   const auto liste = co_await boutiques.listBoutiques();
#include <memory>
#include <optional>

#include <QCoroTask>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>

#include "core/network/dio_provider.h"
#include "data/models/boutique_model.h"
#include "data/remote/server_link.h"

namespace Kovalu::Remote {

// The answer to a shop deletion: where to work next, with a new token for it.
struct SuppressionBoutique {
    QString boutiqueId{};
    QString jeton{};
    bool videe = false; // the only shop was emptied instead of deleted

    // Throws Json::JsonFormatError.
    static SuppressionBoutique fromJson(const QJsonObject &objet);
    bool operator==(const SuppressionBoutique &) const = default;
};

struct NouvelleBoutique {
    std::optional<QString> adresse{};      // left out when absent or empty
    std::optional<QString> metier{};       // sent when given, even empty
    QString nom{};
    std::optional<QString> telephone{};    // left out when absent or empty
    std::optional<QString> typeCommerce{}; // left out when absent or empty
};

struct BoutiqueUpdate {
    std::optional<QString> nom{};
    std::optional<QString> adresse{};
    std::optional<QString> telephone{};
    std::optional<QString> typeCommerce{};
    std::optional<QString> logoUrl{};
};

struct ReglagesFidelite {
    QString mode{};
    int carteSeuil = 0;
    double carteMontantMin = 0;
    double carteRecompense = 0;
    double pointsTranche = 0;
    double pointValeur = 0;
};

class BoutiquesApi {
public:
    explicit BoutiquesApi(std::shared_ptr<Http::HttpClient> http) : _link(std::move(http)) {}

    QCoro::Task<QList<Models::BoutiqueModel>> listBoutiques() const;
    QCoro::Task<Models::BoutiqueModel> createBoutique(NouvelleBoutique boutique) const;
    QCoro::Task<Models::BoutiqueModel> updateBoutique(QString id, BoutiqueUpdate modification) const;
    QCoro::Task<Models::BoutiqueModel> changerActivite(QString id, QStringList fonctions, QString metier) const;
    QCoro::Task<QStringList> fonctionsUtilisees(QString id) const;
    QCoro::Task<Models::BoutiqueModel> configurerFidelite(QString id, ReglagesFidelite reglages) const;
    // The server checks the typed confirmation, the code and the password.
    QCoro::Task<SuppressionBoutique> supprimerBoutique(QString id, QString confirmation,
                                                       std::optional<QString> codePin = std::nullopt,
                                                       std::optional<QString> motDePasse = std::nullopt) const;

    static QJsonObject corpsNouvelleBoutique(const NouvelleBoutique &boutique);
    static QJsonObject corpsBoutique(const BoutiqueUpdate &modification);
    static QJsonObject corpsFidelite(const ReglagesFidelite &reglages);

private:
    ServerLink _link;
};

extern const State::Provider<std::shared_ptr<BoutiquesApi>> boutiquesApiProvider;

} // namespace Kovalu::Remote
