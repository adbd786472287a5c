#pragma once

// The contract server's inventories under "/inventaires/", added to a ContractServer: a submission
// is idempotent on its "id_local_smartphone" (a repeat gets the same inventory back), names only
// products the server holds for the shop (else 422 {"detail": {"code": "PRODUITS_INCONNUS",
// "produits_inconnus": [...]}}) and takes the status it is told to; an inventory waiting for
// validation is validated (its counted quantities become the products' stock) or refused, once.
//   ContractServer serveur;
//   ServeurInventaires inventaires(serveur);
//   inventaires.retenir({u"p1"_s});   // the next answers list only p1's line
#include "support/contract_server.h"

#include <QJsonObject>
#include <QList>
#include <QSet>
#include <QString>

#include <memory>
#include <optional>

namespace Kovalu::Testing {

class ServeurInventaires {
public:
    explicit ServeurInventaires(ContractServer &serveur);
    ~ServeurInventaires();

    // The status of the inventories submitted from now on ("A_VALIDER" at first).
    void statutDesSoumissions(const QString &statut);
    // Only these products' lines come back in the answers to submissions (all when none).
    void retenir(std::optional<QSet<QString>> produits);
    // An inventory as the list and detail serve it (the newest first).
    void ajouter(const QJsonObject &inventaire);

    // The bodies of the submissions received, repeats included.
    QList<QJsonObject> soumissions() const;
    QList<QJsonObject> inventaires() const;

private:
    struct Etat;
    ContractServer &_serveur;
    std::shared_ptr<Etat> _etat;
};

} // namespace Kovalu::Testing
