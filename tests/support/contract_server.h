#pragma once

// A contract fake of the server for the synchronisation, on a FakeServer: an in-memory model of
// shops, products, categories, serial units, customers, cash sessions, sales and stock movements
// behind the routes the engine uses, keeping the two rules the device relies on:
//  - every creation is idempotent on the identifier the device chose: a repeat is answered as
//    already taken ("deja_synchronisee"), with the same server identifier and number, never 409;
//  - a record naming a product, customer, serial unit or cash session the server lacks is refused
//    with 422 and a "detail", and a refused request changes nothing;
//  - a whole sale comes back once ("/ventes/{id}/retour"): a repeat with the same "id_retour"
//    gets the same return, another whole return is refused with 409.
// Faults of a real link and server are scripted per method and path (relative to "/api/v1"):
//   ContractServer serveur;
//   serveur.ajouterCompte(u"jwt-awa"_s, {u"b1"_s});
//   serveur.ajouterProduit(u"b1"_s, {.id = u"p1"_s, .nom = u"Riz"_s, .stockActuel = 10});
//   serveur.programmer(u"POST"_s, u"/sync/push"_s, ContractServer::Panne::reponsePerdue());
//   ... ApiClient::create(store, ..., serveur.baseUrl().toString()) ...
//   EXPECT_EQ(serveur.ventes().size(), 45);
// The demonstration server serves this same model. Handlers run on the server's thread; every
// method of this class may be called from any thread.
#include "data/models/produit_unite_model.h"
#include "data/models/sync_pull_response.h"
#include "data/models/tier_model.h"
#include "support/fake_server.h"

#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>

#include <chrono>
#include <memory>
#include <optional>

namespace Kovalu::Testing {

class ContractServer {
public:
    struct Panne {
        enum class Genre {
            ReponsePerdue,   // the work is done, then the connection is closed without an answer
            ReponseEnRetard, // the work is done, the answer comes after `retard`
            ReponseTronquee, // the work is done, the answer's body is cut in the middle
            Statut,          // refused with `statut` before anything is done
        };
        Genre genre = Genre::Statut;
        int statut = 0;
        std::optional<QString> detail{}; // {"detail": …} when set, an empty object otherwise
        std::chrono::milliseconds retard{0};

        // Qt resends a request whose connection closed before any answer: the resend is dropped
        // too, so the client really loses the answer (a connection failure).
        static Panne reponsePerdue() { return {.genre = Genre::ReponsePerdue}; }
        static Panne enRetard(std::chrono::milliseconds retard) { return {.genre = Genre::ReponseEnRetard, .retard = retard}; }
        static Panne reponseTronquee() { return {.genre = Genre::ReponseTronquee}; }
        static Panne refus(int statut, std::optional<QString> detail = std::nullopt)
        {
            return {.genre = Genre::Statut, .statut = statut, .detail = std::move(detail)};
        }
    };

    // A sale as the server took it.
    struct Vente {
        QString venteId;
        int numero = 0;
        QString boutiqueId;
        QJsonObject recue; // the body of the sale as it came
    };

    // A return as the server recorded it: the sale's server identifier, the device's "id_retour"
    // (empty when none was sent), the body that came and the "retour" object answered.
    struct Retour {
        QString venteId;
        QString idRetour;
        QJsonObject recu;
        QJsonObject reponse;
    };

    ContractServer();
    ~ContractServer();
    ContractServer(const ContractServer &) = delete;
    ContractServer &operator=(const ContractServer &) = delete;

    QUrl baseUrl() const { return _http.baseUrl(); }
    FakeServer &http() { return _http; }

    // The model. A request must carry the bearer token of an account; the account's shops are
    // those it may read and write. Nothing is checked while no account exists.
    void ajouterCompte(const QString &jeton, const QStringList &boutiques);
    void ajouterBoutique(const QString &id, const QString &nom);
    // Adds the product, or replaces the one with its identifier (its stock changed elsewhere).
    void ajouterProduit(const QString &boutiqueId, const Models::ProduitModelLite &produit);
    void ajouterCategorie(const QString &boutiqueId, const Models::CategorieModelLite &categorie);
    void ajouterUnite(const Models::ProduitUniteModel &unite);
    void ajouterClient(const Models::TierModel &client);
    void ajouterSession(const QString &boutiqueId, const QString &sessionId);
    // A movement of the server's history, as "/mouvements-stock/" lists it (newest first).
    void ajouterMouvement(const QString &boutiqueId, const QJsonObject &mouvement);
    void retirerProduit(const QString &produitId);
    void ajouterRecuConfig(const QString &boutiqueId, const QJsonObject &reglages);

    // Every push naming this sale is refused with 422 and `detail`, until accepterVente.
    void refuserVente(const QString &idLocal, const QString &detail);
    void accepterVente(const QString &idLocal);

    // The `rang`th request to `methode chemin` from now on meets `panne`; the others are served.
    void programmer(const QString &methode, const QString &chemin, Panne panne, int rang = 1);

    QList<Vente> ventes() const;
    std::optional<Vente> vente(const QString &idLocal) const;
    QList<Retour> retours() const;
    QList<Models::TierModel> clients() const;
    std::optional<Models::ProduitModelLite> produit(const QString &id) const;
    std::optional<QJsonObject> recuConfig(const QString &boutiqueId) const;

    // The requests received, `chemin` relative to "/api/v1".
    QList<FakeServer::Request> requetes() const { return _http.requests(); }
    QList<FakeServer::Request> requetes(const QString &methode, const QString &chemin) const;

    static QString api(const QString &chemin) { return QStringLiteral("/api/v1") + chemin; }

private:
    struct Modele;
    FakeServer::Response servir(const FakeServer::Request &requete);

    std::unique_ptr<Modele> _modele;
    FakeServer _http; // last: its thread stops before the model goes
};

} // namespace Kovalu::Testing
