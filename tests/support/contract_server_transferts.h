#pragma once

// The contract server's transfers under "/transferts/", added to a ContractServer. A sending
// names the source shop (one the token may reach, else 403) and only products of that shop (else
// 422 "PRODUITS_INCONNUS" listing them); it takes quantity × the level's factor out of the
// source's stock at once, answers "EN_ROUTE" with a reference, a slip code and lines that carry
// "ligne_id", "produit_id" and "facteur", and is idempotent on its "id_local_smartphone": a
// repeat, whatever its lines, gets the first transfer back. A slip is found by its code; its
// reception takes the counts sent ("quantite_recue" by "ligne_id", the others in full), becomes
// "RECU" or, with a short line, "ECART", and puts what arrived into the receiving shop's stock
// for the products it holds. A cancellation gives the goods back; both need "EN_ROUTE" (409).
//   ContractServer serveur;
//   ServeurTransferts transferts(serveur);
//   transferts.ajouterDestination(u"b1"_s, {u"b2"_s, u"Dépôt Yopougon"_s, true});
//   const QJsonObject t = transferts.ajouter(u"b2"_s, u"b1"_s, {{u"riz"_s, 3, u"Carton"_s, 12}});
#include "support/contract_server.h"

#include <QJsonObject>
#include <QList>
#include <QString>

#include <memory>
#include <optional>

namespace Kovalu::Testing {

class ServeurTransferts {
public:
    struct Destination {
        QString id;
        QString nom;
        bool entrepot = false;
    };
    struct LigneInitiale {
        QString produitId;
        int quantite = 1;
        std::optional<QString> conditionnement{};
        int facteur = 1;
    };

    explicit ServeurTransferts(ContractServer &serveur);
    ~ServeurTransferts();

    // The name a shop's transfers carry.
    void nommer(const QString &boutiqueId, const QString &nom);
    void ajouterDestination(const QString &boutiqueId, const Destination &destination);
    // A transfer already on its way from `source` to `destination`, as the server holds it.
    QJsonObject ajouter(const QString &sourceId, const QString &destinationId, const QList<LigneInitiale> &lignes,
                        const QJsonObject &champs = {});
    std::optional<QJsonObject> transfert(const QString &id) const;
    // Who receives, as "recu_par_nom".
    void setReceveur(const QString &nom);

    // The bodies received, repeats included.
    QList<QJsonObject> envois() const;
    QList<QJsonObject> receptions() const;

private:
    struct Etat;
    ContractServer &_serveur;
    std::shared_ptr<Etat> _etat;
};

} // namespace Kovalu::Testing
