#pragma once

// The maker's supplies shop on the contract fake: "/shop/produits" lists the products whose
// "actif" is not false (only with "actifs=true"; every product otherwise), "/shop/commandes" takes
// an order (422 with a "detail" for one without lines or without "id_local") and keeps it.
//   auto &boutique = Testing::servirBoutiqueMateriel(serveur);
//   boutique.ajouterProduit({{"id", id}, {"nom", "Imprimante 58 mm"}, {"prix", 45000}, {"stock", 3}});
//   EXPECT_EQ(boutique.commandes().size(), 1);
#include <QJsonObject>
#include <QList>

namespace Kovalu::Testing {

class ContractServer;

class BoutiqueMateriel {
public:
    virtual ~BoutiqueMateriel() = default;
    virtual void ajouterProduit(const QJsonObject &produit) = 0;
    // The orders taken, in the order they came.
    virtual QList<QJsonObject> commandes() const = 0;
};

// The routes on `serveur`, installed at the first call; the shop lives as long as the server.
BoutiqueMateriel &servirBoutiqueMateriel(ContractServer &serveur);

} // namespace Kovalu::Testing
