#pragma once

// The contract server's restaurant under "/restaurant", added to a ContractServer: a small model of
// what the devices of one restaurant share.
//  - tables: GET lists a shop's tables by "ordre"; PUT replaces the whole list and answers it;
//  - menu: GET "/menu" answers {"groupes", "epuises"}; PUT "/groupes-options" replaces the groups,
//    PUT "/epuises" marks or unmarks one product; both answer the menu;
//  - orders: PUT "/commandes/{id}" takes the fields the body carries, the lines by "id" (a line
//    marked "deplacer" leaves the order that held it) and the payments it lacks, and answers the
//    stored copy. A new order at a table where another order is still in progress joins that
//    one: its lines go there and the answer is the other order. A repeat changes nothing more;
//  - GET "/commandes" answers the orders changed after "depuis", oldest change first, at most
//    `taillePage` a page: "suite" true and "maintenant" the last one's change when more follow,
//    the server's present otherwise;
//  - "/commandes/{id}/encaissement": one device's token holds an order's cash-in (409 for
//    another), "liberer" gives it back; GET "/journal" answers the entries of the day "jour"
//    names (422 for a "jour" that is not "yyyy-MM-dd").
// A token must reach the shop (403 otherwise). Faults of the link come from FakeServer::failRequest
// on these paths (relative to "/api/v1" through ContractServer::api); the model's own faults are
// a wrong-typed field served in one order and a page that repeats forever.
//   ContractServer serveur;
//   ServeurRestaurant restaurant(serveur);
//   restaurant.ajouterTable(u"b1"_s, {u"t1"_s, u"12"_s, u"Salle"_s, 0});
//   EXPECT_EQ(restaurant.commande(u"c1"_s)->value("couverts").toInt(), 4);
#include "support/contract_server.h"

#include <QDate>
#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QString>

#include <memory>
#include <optional>

namespace Kovalu::Testing {

class ServeurRestaurant {
public:
    struct Table {
        QString id;
        QString nom;
        QString zone{};
        int ordre = 0;
    };

    explicit ServeurRestaurant(ContractServer &serveur);
    ~ServeurRestaurant();

    void ajouterTable(const QString &boutiqueId, const Table &table);
    QList<Table> tables(const QString &boutiqueId) const;
    void ajouterGroupe(const QString &boutiqueId, const QJsonObject &groupe);
    QJsonArray groupes(const QString &boutiqueId) const;
    QStringList epuises(const QString &boutiqueId) const;
    // An order as another device left it on the server (its "boutique_id" and lines included).
    void ajouterCommande(const QJsonObject &commande);
    std::optional<QJsonObject> commande(const QString &id) const;
    QList<QJsonObject> commandes(const QString &boutiqueId) const;
    // An entry of the shop's journal on that day, which GET "/journal" with that "jour" answers.
    void ajouterEntreeJournal(const QString &boutiqueId, const QDate &jour, const QJsonObject &entree);
    // Who holds the order's cash-in; none when nobody does.
    std::optional<QString> jetonEncaissement(const QString &commandeId) const;
    // The encaissement bodies received, in order.
    QList<QJsonObject> encaissements() const;

    void setTaillePage(int taille);
    // The order is served with `champ` holding `valeur` (a value of the wrong kind) from now on.
    void abimer(const QString &commandeId, const QString &champ, const QJsonValue &valeur);
    // Every GET "/commandes" answers the same first page with "suite" true.
    void pagesSansFin(bool oui);
    // A finished order (paid, cancelled, or carrying its sale) is no longer reopened nor given a
    // new line: such a PUT is answered 409. Otherwise the server keeps the last copy it receives.
    void refuserSurCommandeFinie(bool oui);

    // The most restaurant requests the server held at the same time since the start.
    int maxSimultanees() const;

private:
    struct Etat;
    std::shared_ptr<Etat> _etat;
};

} // namespace Kovalu::Testing
