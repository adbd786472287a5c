#pragma once

// Supplier orders under "/commandes-fournisseurs": creation, list, detail, cancellation and the
// reception of delivered goods. Guarded: failures arrive as Core::AppException kinds. Unit prices
// go out as text with two decimals, days as "yyyy-MM-dd".
//   const CommandeFournisseur c = co_await commandes.creer({.boutiqueId = id, .fournisseurId = f,
//                                                         .idLocalSmartphone = uuid, .lignes = articles});
//   c.reference(); // "BC-000007"; nothing for an order without a number
#include <memory>
#include <optional>

#include <QCoroTask>
#include <QDate>
#include <QDateTime>
#include <QJsonObject>
#include <QList>
#include <QString>

#include "core/network/dio_provider.h"
#include "data/remote/server_link.h"

namespace Kovalu::Remote {

// The text with its first character in lower case, to write a packaging name inside a sentence.
QString minuscule(const QString &texte);

// One line of a supplier order as the server holds it.
struct LigneCommande {
    QString id{};
    std::optional<QString> produitId{};
    QString produitNom{};
    int quantiteCommandee = 0;
    int quantiteRecue = 0;
    double prixAchatUnitaire = 0;
    std::optional<QString> conditionnementNom{};
    int facteur = 1;

    // "Riz" or "Riz (sac de 25)".
    QString libelle() const;

    // Throws Json::JsonFormatError.
    static LigneCommande fromJson(const QJsonObject &objet);
    bool operator==(const LigneCommande &) const = default;
};

struct CommandeFournisseur {
    static constexpr auto kEnCours = "EN_COURS";
    static constexpr auto kPartielle = "PARTIELLE";

    QString id{};
    int numero = 0;
    QString fournisseurNom{};
    std::optional<QString> fournisseurTelephone{};
    QString statut{};
    QDateTime dateCommande{};
    std::optional<QDateTime> dateLivraisonPrevue{};
    std::optional<QDateTime> dateEcheance{}; // when the payment is due
    double montantTotal = 0;
    double montantRecu = 0; // value of the goods received so far
    QString auteurNom{};
    std::optional<QString> note{};
    QList<LigneCommande> lignes{};

    bool ouverte() const;
    // Open, with a planned delivery more than 24 hours before `maintenant`.
    bool enRetard(const QDateTime &maintenant) const;
    // "BC-" and the number on at least six digits; none without a number above 0.
    std::optional<QString> reference() const;

    // Throws Json::JsonFormatError.
    static CommandeFournisseur fromJson(const QJsonObject &objet);
    bool operator==(const CommandeFournisseur &) const = default;
};

struct ArticleACommander {
    QString produitId{};
    std::optional<QString> conditionnementId{};
    int quantite = 0;
    double prixAchatUnitaire = 0;

    QJsonObject toJson() const;
};

struct ArticleRecu {
    QString ligneId{};
    int quantite = 0;

    QJsonObject toJson() const;
};

struct CommandeAEnvoyer {
    QString boutiqueId{};
    QString fournisseurId{};
    QString idLocalSmartphone{};
    std::optional<QDate> dateLivraisonPrevue{}; // the local day
    QList<ArticleACommander> lignes{};

    QJsonObject toJson() const;
};

struct ReceptionAEnvoyer {
    QString modePaiement{};
    QString idLocalSmartphone{};
    std::optional<QDate> dateEcheance{}; // the local day
    QList<ArticleRecu> lignes{};

    QJsonObject toJson() const;
};

class CommandesApi {
public:
    explicit CommandesApi(std::shared_ptr<Http::HttpClient> http) : _link(std::move(http)) {}

    QCoro::Task<CommandeFournisseur> creer(CommandeAEnvoyer commande) const;
    QCoro::Task<QList<CommandeFournisseur>> lister(QString boutiqueId) const;
    QCoro::Task<CommandeFournisseur> detail(QString id) const;
    QCoro::Task<CommandeFournisseur> annuler(QString id) const;
    QCoro::Task<CommandeFournisseur> receptionner(QString id, ReceptionAEnvoyer reception) const;

private:
    QCoro::Task<CommandeFournisseur> commande(Requete requete) const;

    ServerLink _link;
};

extern const State::Provider<std::shared_ptr<CommandesApi>> commandesApiProvider;

} // namespace Kovalu::Remote
