#pragma once

// The contract server's supplier orders under "/commandes-fournisseurs/", added to a
// ContractServer: a creation is idempotent on its "id_local_smartphone" (a repeat gets the same
// order back) and names only the shop's products (else 422); a reception adds each line's count
// to what the line received (never beyond what was ordered: 422), the goods to the product's
// stock in base units, and is idempotent on its own "id_local_smartphone": a repeat, whatever
// its counts, gets the order as it stands, the first reception counted once. An open order is
// cancelled ("ANNULEE") or, once partly received, closed ("RECUE").
//   ContractServer serveur;
//   ServeurCommandes commandes(serveur);
//   commandes.ajouterFournisseur(u"f1"_s, u"Sodiba"_s);
//   const QJsonObject c = commandes.ajouter(u"b1"_s, u"f1"_s, {{u"riz"_s, 5, 12}}); // 5 cartons of 12
#include "support/contract_server.h"

#include <QJsonObject>
#include <QList>
#include <QString>

#include <memory>
#include <optional>

namespace Kovalu::Testing {

class ServeurCommandes {
public:
    struct LigneInitiale {
        QString produitId;
        int quantite = 1;
        int facteur = 1;
        int recue = 0;
        double prix = 1000;
    };

    explicit ServeurCommandes(ContractServer &serveur);
    ~ServeurCommandes();

    void ajouterFournisseur(const QString &id, const QString &nom, std::optional<QString> telephone = std::nullopt);
    // An order as the server holds it ("EN_COURS", or "PARTIELLE" once a line received something).
    QJsonObject ajouter(const QString &boutiqueId, const QString &fournisseurId, const QList<LigneInitiale> &lignes,
                        const QJsonObject &champs = {});
    std::optional<QJsonObject> commande(const QString &id) const;
    QList<QJsonObject> commandes() const; // newest first

    // The bodies received, repeats included.
    QList<QJsonObject> creations() const;
    QList<QJsonObject> receptions() const;

private:
    struct Etat;
    ContractServer &_serveur;
    std::shared_ptr<Etat> _etat;
};

} // namespace Kovalu::Testing
