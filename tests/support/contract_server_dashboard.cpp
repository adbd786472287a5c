#include "support/contract_server_dashboard.h"

#include "core/json/json.h"

#include <QJsonArray>
#include <QMap>

#include <array>

namespace Kovalu::Testing {

namespace {

struct Parts {
    double especes = 0;
    double mobile = 0;
    double credit = 0;
};

// The cash, phone and credit parts of a sale as it was pushed.
Parts parts(const QJsonObject &vente)
{
    const double total = Json::parseDouble(vente.value(QStringLiteral("montant_total")));
    const QString mode = vente.value(QStringLiteral("mode_paiement")).toString();
    const double especes = std::clamp(Json::parseDouble(vente.value(QStringLiteral("montant_especes"))), 0.0, total);
    const double acompte = std::clamp(Json::parseDouble(vente.value(QStringLiteral("montant_acompte"))), 0.0, total);
    if (mode == u"MOBILE_MONEY")
        return {0, total, 0};
    if (mode == u"MIXTE")
        return {especes, total - especes, 0};
    if (mode == u"CREDIT")
        return {acompte, 0, total - acompte};
    return {total, 0, 0};
}

FakeServer::Response consolide(const QList<std::pair<QString, QString>> &boutiques,
                               const QList<ContractServer::Vente> &ventes,
                               const QList<ContractServer::Enregistrement> &depenses, const QSet<QString> &permises)
{
    QJsonArray liste;
    double caTotal = 0;
    int nbTotal = 0;
    for (const auto &[id, nom] : boutiques) {
        if (!permises.contains(id))
            continue;
        double ca = 0;
        int nb = 0;
        Parts recettes;
        for (const auto &vente : ventes) {
            if (vente.boutiqueId != id)
                continue;
            ca += Json::parseDouble(vente.recue.value(QStringLiteral("montant_total")));
            ++nb;
            const Parts p = parts(vente.recue);
            recettes.especes += p.especes;
            recettes.mobile += p.mobile;
        }
        double sorties = 0;
        for (const auto &depense : depenses)
            if (depense.boutiqueId == id)
                sorties += Json::parseDouble(depense.recue.value(QStringLiteral("montant")));
        caTotal += ca;
        nbTotal += nb;
        const QJsonObject caisse{{"recettes_ventes", ca},
                                 {"recettes_especes", recettes.especes},
                                 {"recettes_mobile", recettes.mobile},
                                 {"dettes_encaissees", 0},
                                 {"sorties", sorties},
                                 {"solde_net", recettes.especes + recettes.mobile - sorties}};
        liste.append(QJsonObject{{"boutique_id", id},
                                 {"boutique_nom", nom},
                                 {"chiffre_affaires", ca},
                                 {"marge_nette", 0},
                                 {"nb_ventes", nb},
                                 {"caisse", caisse}});
    }
    return FakeServer::json(200, QJsonObject{{"ca_total", caTotal},
                                             {"marge_totale", 0},
                                             {"nb_ventes_total", nbTotal},
                                             {"boutiques", liste}});
}

FakeServer::Response tendances(const QList<ContractServer::Vente> &ventes, const QSet<QString> &permises)
{
    QMap<QDate, std::pair<double, int>> jours;
    std::array<int, 24> heures{};
    Parts paiements;
    double ca = 0;
    int nb = 0;
    for (const auto &vente : ventes) {
        if (!permises.contains(vente.boutiqueId))
            continue;
        const double total = Json::parseDouble(vente.recue.value(QStringLiteral("montant_total")));
        ca += total;
        ++nb;
        const Parts p = parts(vente.recue);
        paiements.especes += p.especes;
        paiements.mobile += p.mobile;
        paiements.credit += p.credit;
        if (const auto date = Json::parseDateTime(vente.recue.value(QStringLiteral("date_vente")).toString())) {
            auto &jour = jours[date->toUTC().date()];
            jour.first += total;
            ++jour.second;
            ++heures[std::size_t(date->toUTC().time().hour())];
        }
    }
    QJsonArray listeJours;
    for (auto it = jours.constBegin(); it != jours.constEnd(); ++it)
        listeJours.append(QJsonObject{{"date", Json::writeDay(it.key())}, {"ca", it.value().first}, {"nb_ventes", it.value().second}});
    QJsonArray listeHeures;
    for (int heure = 0; heure < 24; ++heure)
        if (heures[std::size_t(heure)] > 0)
            listeHeures.append(QJsonObject{{"heure", heure}, {"nb_ventes", heures[std::size_t(heure)]}});
    return FakeServer::json(200, QJsonObject{{"jours", listeJours},
                                             {"ca_periode", ca},
                                             {"ca_precedent", 0},
                                             {"nb_ventes_periode", nb},
                                             {"nb_ventes_precedent", 0},
                                             {"heures", listeHeures},
                                             {"rayons", QJsonArray()},
                                             {"paiements", QJsonObject{{"especes", paiements.especes},
                                                                       {"mobile", paiements.mobile},
                                                                       {"credit", paiements.credit}}},
                                             {"produits", QJsonArray()}});
}

} // namespace

FakeServer::Response servirTableauDeBord(const FakeServer::Request &requete, const QString &chemin,
                                         const QList<std::pair<QString, QString>> &boutiques,
                                         const QList<ContractServer::Vente> &ventes,
                                         const QList<ContractServer::Enregistrement> &depenses,
                                         const QSet<QString> &permises)
{
    const QString granularite = requete.query.queryItemValue(QStringLiteral("granularite"));
    if (requete.method != u"GET" || (chemin != u"/dashboard/consolide" && chemin != u"/dashboard/tendances"))
        return FakeServer::json(404, QJsonObject{{"detail", ContractServer::nonServi(requete.method, chemin)}});
    if (granularite != u"jour" && granularite != u"semaine" && granularite != u"mois")
        return FakeServer::json(422, QJsonObject{{"detail", QStringLiteral("Période inconnue.")}});
    if (chemin == u"/dashboard/consolide")
        return consolide(boutiques, ventes, depenses, permises);
    return tendances(ventes, permises);
}

} // namespace Kovalu::Testing
