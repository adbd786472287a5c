#pragma once

// Stock counts decided by the server under "/inventaires": submission, list, detail, and the
// validation or rejection of a count that waits for it. Guarded: failures arrive as
// Core::AppException kinds; a submission naming products the server does not know throws
// ProduitsInconnusException instead.
//   const Inventaire i = co_await inventaires.soumettre(boutiqueId, idLocal, comptages, note);
//   if (i.aValider()) ...
#include <memory>
#include <optional>

#include <QCoroTask>
#include <QDateTime>
#include <QJsonObject>
#include <QList>
#include <QString>

#include "core/network/dio_provider.h"
#include "data/remote/produits_inconnus_exception.h"
#include "data/remote/server_link.h"

namespace Kovalu::Remote {

// One counted product to submit; quantities in base units.
struct ComptageAEnvoyer {
    QString produitId{};
    int stockTheorique = 0;
    int quantiteComptee = 0;

    QJsonObject toJson() const;
};

struct LigneInventaire {
    std::optional<QString> produitId{};
    QString produitNom{};
    int stockTheorique = 0;
    int quantiteComptee = 0;
    int ecart = 0;
    double valeurEcart = 0;

    static LigneInventaire fromJson(const QJsonObject &objet);
    bool operator==(const LigneInventaire &) const = default;
};

struct Inventaire {
    static constexpr auto kAValider = "A_VALIDER";

    QString id{};
    QString statut{};
    QString auteurNom{};
    QDateTime dateComptage{};
    int nbProduits = 0;
    int nbEcarts = 0;
    double valeurManquante = 0;
    std::optional<QString> note{};
    std::optional<QString> valideParNom{};
    QList<LigneInventaire> lignes{};

    bool aValider() const { return statut == QLatin1String(kAValider); }

    // Throws Json::JsonFormatError.
    static Inventaire fromJson(const QJsonObject &objet);
    bool operator==(const Inventaire &) const = default;
};

class InventairesApi {
public:
    explicit InventairesApi(std::shared_ptr<Http::HttpClient> http) : _link(std::move(http)) {}

    // The note goes trimmed, and only when it is not blank.
    QCoro::Task<Inventaire> soumettre(QString boutiqueId, QString idLocalSmartphone, QList<ComptageAEnvoyer> lignes,
                                      QString note = {}) const;
    QCoro::Task<QList<Inventaire>> lister(QString boutiqueId) const;
    QCoro::Task<Inventaire> detail(QString id) const;
    QCoro::Task<Inventaire> valider(QString id) const;
    // A reason that is not blank goes as typed.
    QCoro::Task<Inventaire> rejeter(QString id, QString motif = {}) const;

private:
    QCoro::Task<Inventaire> inventaire(Requete requete) const;

    ServerLink _link;
};

extern const State::Provider<std::shared_ptr<InventairesApi>> inventairesApiProvider;

} // namespace Kovalu::Remote
