#pragma once

// A contract fake of the server for the synchronisation, on a FakeServer: an in-memory model of
// shops, products, categories, serial units, customers and their payments, cash sessions and their
// expenses, sales, stock movements and quotes behind the routes the engine uses, keeping the rules
// the device relies on:
//  - every creation is idempotent on the identifier the device chose (a serial unit on its number
//    and product): a repeat is answered as already taken ("deja_synchronisee"), with the same
//    server identifier and number, never 409;
//  - a refusal comes from a real conflict (another product's barcode, a serial number of another
//    product, another movement under the same identifier, another open cash session, a quote
//    converted or cancelled, a debt already paid) or from a script, never from a repeat;
//  - a record naming a product, category, customer, serial unit or cash session the server lacks
//    is refused with 422 and a "detail", and a refused request changes nothing.
//  - a whole sale comes back once ("/ventes/{id}/retour"): a repeat with the same "id_retour"
//    gets the same return, another whole return is refused with 409.
// Faults of a real link and server are scripted per method and path (relative to "/api/v1"):
//   ContractServer serveur;
//   serveur.ajouterCompte(u"jwt-awa"_s, {u"b1"_s});
//   serveur.ajouterProduit(u"b1"_s, {.id = u"p1"_s, .nom = u"Riz"_s, .stockActuel = 10});
//   serveur.programmer(u"POST"_s, u"/sync/push"_s, ContractServer::Panne::reponsePerdue());
//   ... ApiClient::create(store, ..., serveur.baseUrl().toString()) ...
//   EXPECT_EQ(serveur.ventes().size(), 45);
// Accounts that sign in (by e-mail and password, or by telephone and code) are added with
// ajouterUtilisateur; a route it does not serve answers 404 with a "detail" saying so. The
// development demo server serves this same model. Handlers run on the server's thread; every
// method of this class may be called from any thread.
#include "data/models/produit_unite_model.h"
#include "data/models/sync_pull_response.h"
#include "data/models/tier_model.h"
#include "support/fake_server.h"

#include <QDateTime>
#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

#include <chrono>
#include <functional>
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
            ReponseRetenue,  // the work is done, the answer leaves once liberer() is called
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
        static Panne reponseRetenue() { return {.genre = Genre::ReponseRetenue}; }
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
        QString caissierNom{}; // the name of the account that sent it
    };
    // An expense, a stock movement or a customer payment as the server took it.
    struct Enregistrement {
        QString serveurId;
        QString boutiqueId;
        QJsonObject recue;
        std::optional<double> applique{}; // a payment: what was deducted
    };
    struct Session {
        QString id;
        QString boutiqueId;
        QString utilisateurNom = QStringLiteral("Awa");
        QDateTime dateOuverture = QDateTime::currentDateTimeUtc();
        double montantInitial = 0;
        QString statut = QStringLiteral("OUVERT");
        std::optional<double> montantFinalDeclare{};
        std::optional<QDateTime> dateFermeture{};
        int fermetures = 0; // closes applied (a repeat applies none)
        std::optional<double> totalVentes{}; // the list's sales total, else that of the sales taken
    };
    // A quote. "CONVERTI" goes out as "ACCEPTE", the state the device reads; `montant_total` is
    // the sum of the lines.
    struct Devis {
        QString id;
        QString boutiqueId;
        QString statut = QStringLiteral("EN_ATTENTE"); // "CONVERTI", "ANNULE"
        std::optional<QString> venteIdLocal{};
        int numero = 1;
        bool expire = false; // decided by the server
        QDateTime dateDevis = QDateTime::currentDateTimeUtc();
        QDateTime dateValidite = QDateTime::currentDateTimeUtc().addDays(15);
        QString auteurNom = QStringLiteral("Awa");
        QJsonArray lignes{};
        std::optional<QString> tierId{};
        std::optional<QString> clientNom{};
        std::optional<QString> clientTelephone{};
        std::optional<QString> note{};
        std::optional<QString> idLocal{}; // "id_local_smartphone" of a quote the device created
        QJsonObject recu{};               // the body of that creation, as it came
    };

    // A return as the server recorded it: the sale's server identifier, the device's "id_retour"
    // (empty when none was sent), the body that came and the "retour" object answered.
    struct Retour {
        QString venteId;
        QString idRetour;
        QJsonObject recu;
        QJsonObject reponse;
    };


    // A person who signs in. The sign-in gives `jeton`, the token of an account of `boutiques`
    // (its own shop first).
    struct Utilisateur {
        QString id;
        QString nom;
        QString role; // "OWNER" or "MANAGER"
        QString jeton;
        QStringList boutiques;
        std::optional<QString> email{};
        std::optional<QString> motDePasse{};
        std::optional<QString> telephone{}; // as typed or normalised: compared in ten digits
        std::optional<QString> codePin{};
        std::optional<QString> poste{};
    };

    ContractServer() : ContractServer(FakeServer::Options{}) {}
    explicit ContractServer(FakeServer::Options options);
    ~ContractServer();
    ContractServer(const ContractServer &) = delete;
    ContractServer &operator=(const ContractServer &) = delete;

    QUrl baseUrl() const { return _http.baseUrl(); }
    FakeServer &http() { return _http; }

    // The model. A request must carry the bearer token of an account; the account's shops are
    // those it may read and write. Nothing is checked while no account exists.
    // `nom` is the user the account's cash sessions are opened by.
    void ajouterCompte(const QString &jeton, const QStringList &boutiques, const QString &nom = QStringLiteral("Awa"));
    void ajouterBoutique(const QString &id, const QString &nom);
    // Adds the product, or replaces the one with its identifier (its stock changed elsewhere).
    void ajouterProduit(const QString &boutiqueId, const Models::ProduitModelLite &produit);
    // Adds the category, or replaces the one with its identifier in place.
    void ajouterCategorie(const QString &boutiqueId, const Models::CategorieModelLite &categorie);
    QList<Models::CategorieModelLite> categories(const QString &boutiqueId) const;
    void retirerCategorie(const QString &categorieId);
    void ajouterUnite(const Models::ProduitUniteModel &unite);
    void ajouterClient(const Models::TierModel &client);
    // A payment of the record's server history ("/tiers/<id>/paiements"), after those already there.
    void ajouterPaiementClient(const QString &tierId, const QJsonObject &paiement);
    // A cash session the server knows, closed unless said otherwise.
    void ajouterSession(const QString &boutiqueId, const QString &sessionId);
    void ajouterSession(const Session &session);
    // "/devis/" lists a shop's quotes in the order they were added or created.
    void ajouterDevis(const Devis &devis);
    // A movement of the server's history, as "/mouvements-stock/" lists it (newest first).
    void ajouterMouvement(const QString &boutiqueId, const QJsonObject &mouvement);
    // A movement pushed by another device, under its "id_local_smartphone".
    void ajouterMouvementPousse(const QString &boutiqueId, const QJsonObject &mouvement);
    void retirerProduit(const QString &produitId);
    void ajouterRecuConfig(const QString &boutiqueId, const QJsonObject &reglages);

    // Every push naming this sale (or expense, or movement) is refused with 422 and `detail`,
    // until accepterVente.
    void refuserVente(const QString &idLocal, const QString &detail);
    void accepterVente(const QString &idLocal);
    // Every push naming this record fails with a 500, as a server that breaks on one record does,
    // until accepterVente.
    void planterSur(const QString &idLocal);

    // The `rang`th request to `methode chemin` from now on meets `panne`; the others are served.
    void programmer(const QString &methode, const QString &chemin, Panne panne, int rang = 1);
    // The answers held now (Panne::reponseRetenue), and sending them.
    int retenues() const { return _http.heldNow(); }
    void liberer() { _http.releaseHeld(); }

    QList<Vente> ventes() const;
    std::optional<Vente> vente(const QString &idLocal) const;
    // The sum of a pushed sale's lines (quantity times the price sold), as the history and the
    // figures count it.
    static double totalVente(const QJsonObject &recue);
    QList<Retour> retours() const;
    QList<Models::TierModel> clients() const;
    // The quotes converted ("/devis/<id>/convertir"), with the local sale each became.
    QList<std::pair<QString, QString>> conversionsDevis() const;
    std::optional<Models::ProduitModelLite> produit(const QString &id) const;
    std::optional<Models::TierModel> client(const QString &id) const;
    QList<Models::ProduitUniteModel> unites() const;
    QList<Session> sessions() const;
    std::optional<Session> session(const QString &id) const;
    QList<Enregistrement> depenses() const;
    QList<Enregistrement> mouvements() const; // the pushed ones, in the order taken
    QList<Enregistrement> paiements() const;
    std::optional<Devis> devis(const QString &id) const;
    // Every quote, in that order, the device's creations ("POST /devis/") among them.
    QList<Devis> tousLesDevis() const;
    std::optional<QJsonObject> recuConfig(const QString &boutiqueId) const;

    // What the model takes as now: the clock, or, on a thread that replays recorded requests, the
    // instant the request being replayed was first served at (while an InstantImpose lives).
    static QDateTime maintenant();
    class InstantImpose {
    public:
        explicit InstantImpose(const QDateTime &instant);
        ~InstantImpose();
        InstantImpose(const InstantImpose &) = delete;
        InstantImpose &operator=(const InstantImpose &) = delete;

    private:
        std::optional<QDateTime> _avant;
    };
    // 32 random hex digits for tokens and identifiers the server makes up: from the system's
    // randomness, or, once seeded, from one sequence that the same requests in the same order
    // draw again (a saved state replayed gives back the same tokens).
    static QString aleatoire();
    static void semer(quint64 graine);

    // The requests received, `chemin` relative to "/api/v1".
    QList<FakeServer::Request> requetes() const { return _http.requests(); }
    QList<FakeServer::Request> requetes(const QString &methode, const QString &chemin) const;

    static QString api(const QString &chemin) { return QStringLiteral("/api/v1") + chemin; }

    // The shops the request's token may reach (all of them while no account exists); none for a
    // token it does not know.
    std::optional<QSet<QString>> idsBoutiquesPermises(const FakeServer::Request &requete) const;
    // The shop holding the product, with the product.
    std::optional<std::pair<QString, Models::ProduitModelLite>> produitEtBoutique(const QString &produitId) const;

    // Someone who signs in, with the account of their token (as by ajouterCompte).
    void ajouterUtilisateur(const Utilisateur &utilisateur);
    // The accounts the team routes work on: the one of a request's token, all of them, one
    // replaced (or added) by its identifier, one removed; the profile JSON of "/users/".
    std::optional<Utilisateur> utilisateurDuJeton(const FakeServer::Request &requete) const;
    QList<Utilisateur> utilisateurs() const;
    void enregistrerUtilisateur(const Utilisateur &utilisateur);
    bool retirerUtilisateur(const QString &id);
    static QJsonObject profilJson(const Utilisateur &utilisateur);
    // Whether a new telephone number needs an SMS code ("verification" of
    // "/auth/telephone/options", for sign-up and for a profile's new number); off at first.
    void exigerVerificationTelephone(bool exigee);
    // Where the profile route reads the SMS code last sent to a number (the registration routes
    // give theirs); without it, no code is ever right.
    void lireCodesSmsPar(std::function<std::optional<QString>(const QString &)> dernierCode);
    // The "detail" of the 404 for anything not served.
    static QString nonServi(const QString &methode, const QString &chemin);
    // The model's own answer, for a route file that serves only some paths under a prefix.
    FakeServer::Response servirParLeModele(const FakeServer::Request &requete) { return servir(requete); }
    // The answer of `traiter`, met by what `programmer` scheduled for this request: for a route
    // file's own routes. `traiter` runs without the model's lock.
    FakeServer::Response avecPannes(const FakeServer::Request &requete, const std::function<FakeServer::Response()> &traiter);

    // The shops (identifier, name) the request's token may read, in the order they were added;
    // none for a missing or unknown token.
    std::optional<QList<std::pair<QString, QString>>> boutiquesPermises(const FakeServer::Request &requete) const;
    // A shop created on the server: the token's account may work in it from now on.
    void autoriserBoutique(const QString &jeton, const QString &boutiqueId);
    void renommerBoutique(const QString &id, const QString &nom);
    // A shop deleted on the server: no account works in it any more.
    void retirerBoutique(const QString &id);
    // Fields the shop list gives with the shop from now on (address, logo, trade, …).
    void detaillerBoutique(const QString &id, const QJsonObject &champs);

private:
    struct Modele;
    struct Comptes;
    FakeServer::Response servir(const FakeServer::Request &requete);
    // The sign-in and account routes (contract_server_auth.cpp).
    void enregistrerRoutesCompte();
    // Product edits, bulk edits and deletions (contract_server_produits.cpp).
    void enregistrerRoutesProduits();
    // The refusal a product written with this barcode and category meets, as a creation meets it.
    std::optional<FakeServer::Response> refusProduit(const QString &boutiqueId, const QString &produitId,
                                                     const std::optional<QString> &codeBarre,
                                                     const std::optional<QString> &categorieId) const;
    // The sales per day of "/mouvements-stock/ventes-par-jour" (contract_server_mouvements.cpp).
    void enregistrerRoutesMouvements();
    // The categories under "/categories/": list, creation, edit, deletion (contract_server_categories.cpp).
    void enregistrerRoutesCategories();

    std::unique_ptr<Modele> _modele;
    std::shared_ptr<Comptes> _comptes;
    FakeServer _http; // last: its thread stops before the model goes
};

} // namespace Kovalu::Testing
