/*
 * Answers the two dashboard requests with figures computed afresh from the data the test server
 * holds. servirTableauDeBord checks the request, then builds a Lecture, which reads the sales of
 * the permitted shops once into local time, total, margin and payment parts. periodes turns the
 * granularity into a current and a previous interval, and consolide or tendances adds up the sales
 * that fall inside them. Nothing is kept between requests: Lecture and its sales point into the
 * caller's data, which must stay unchanged until the response is built.
 */
#include "support/contract_server_dashboard.h"

#include "core/json/json.h"

#include <QJsonArray>
#include <QMap>

#include <algorithm>
#include <array>

namespace Kovalu::Testing {

namespace {

// As parts() fills it for one sale, the three fields add up to the sale's total; consolide and
// tendances also use it as a running sum.
struct Parts {
    double especes = 0;
    double mobile = 0;
    double credit = 0;
};

// The cash, phone and credit parts of a sale of this total as it was pushed.
Parts parts(const QJsonObject &vente, double total)
{
    const QString mode = vente.value(QStringLiteral("mode_paiement")).toString();
    // Clamped so that an amount above the total cannot make the other part negative: 1500 in cash
    // on a sale of 1000 counts as 1000 and leaves 0 for the phone.
    const double especes = std::clamp(Json::parseDouble(vente.value(QStringLiteral("montant_especes"))), 0.0, total);
    const double acompte = std::clamp(Json::parseDouble(vente.value(QStringLiteral("montant_acompte"))), 0.0, total);
    if (mode == u"MOBILE_MONEY")
        return {0, total, 0};
    if (mode == u"MIXTE")
        return {especes, total - especes, 0};
    // The down payment counts as cash and the rest as credit: 300 down on 1000 gives 300 in cash
    // and 700 owed.
    if (mode == u"CREDIT")
        return {acompte, 0, total - acompte};
    // Any other mode, a missing one included, counts as all cash.
    return {total, 0, 0};
}

// [debut, fin) in local time.
struct Intervalle {
    QDateTime debut;
    QDateTime fin;
    // The end is excluded, so a sale at exactly midnight belongs to the new day and adjoining
    // intervals never count it twice.
    bool contient(const QDateTime &instant) const { return instant >= debut && instant < fin; }
};

struct Periodes {
    Intervalle courante;
    Intervalle precedente;
};

// Both intervals are whole calendar periods, so the previous one is complete even when the current
// one has just begun. Bounds are built from dates rather than by adding hours, so a day of 23 or
// 25 hours does not shift them.
Periodes periodes(const QString &granularite, const QDateTime &maintenant)
{
    const QDate jour = maintenant.toLocalTime().date();
    const auto debutDu = [](QDate d) { return QDateTime(d, QTime(0, 0)); };
    if (granularite == u"jour")
        return {{debutDu(jour), debutDu(jour.addDays(1))}, {debutDu(jour.addDays(-1)), debutDu(jour)}};
    if (granularite == u"semaine") {
        // dayOfWeek runs from 1 on Monday to 7 on Sunday: on Thursday the 15th this adds 1 - 4 =
        // -3 days and gives Monday the 12th.
        const QDate lundi = jour.addDays(1 - jour.dayOfWeek());
        return {{debutDu(lundi), debutDu(lundi.addDays(7))}, {debutDu(lundi.addDays(-7)), debutDu(lundi)}};
    }
    // Reached for "mois", the one other value servirTableauDeBord lets through. From the 1st,
    // addMonths lands on the 1st of the neighbouring month, and January goes back to December of
    // the year before.
    const QDate premier(jour.year(), jour.month(), 1);
    return {{debutDu(premier), debutDu(premier.addMonths(1))}, {debutDu(premier.addMonths(-1)), debutDu(premier)}};
}

// A sale as the figures read it: when, how much, the profit, how it was paid.
struct VenteLue {
    // Points into the caller's list of sales, so it holds only while that list is left as it is.
    const ContractServer::Vente *vente;
    QDateTime date; // local time; the moment it came when its date cannot be read
    double total = 0;
    double marge = 0;
    Parts paiement;
};

class Lecture {
public:
    // Sales of other shops are dropped here; tendances relies on it, since it does not test the
    // permissions itself.
    Lecture(const DonneesTableauDeBord &donnees, const QSet<QString> &permises) : _d(donnees)
    {
        for (const auto &vente : donnees.ventes) {
            if (!permises.contains(vente.boutiqueId))
                continue;
            const auto date = Json::parseDateTime(vente.recue.value(QStringLiteral("date_vente")).toString());
            const double total = ContractServer::totalVente(vente.recue);
            VenteLue lue{.vente = &vente,
                         .date = (date ? *date : donnees.maintenant).toLocalTime(),
                         .total = total,
                         .marge = total,
                         .paiement = parts(vente.recue, total)};
            // The margin starts at the full total and loses the cost of each line whose product is
            // known and has an average purchase price. A sale of 6000 with 2 cartons of 12 bought
            // at 200 a unit leaves 6000 - 24 * 200 = 1200; a line without a known cost takes
            // nothing off.
            for (const auto &valeur : vente.recue.value(QStringLiteral("lignes")).toArray()) {
                const QJsonObject ligne = valeur.toObject();
                if (const auto *p = produit(vente.boutiqueId, ligne.value(QStringLiteral("produit_id")).toString());
                    p && p->prixAchatMoyen)
                    lue.marge -= quantiteDeBase(ligne) * *p->prixAchatMoyen;
            }
            _ventes.append(lue);
        }
    }

    const QList<VenteLue> &ventes() const { return _ventes; }

    const Models::ProduitModelLite *produit(const QString &boutique, const QString &id) const
    {
        // constFind reaches the list held in the hash without copying it, which is what lets the
        // returned pointer outlive this call.
        const auto liste = _d.produits.constFind(boutique);
        if (liste == _d.produits.constEnd())
            return nullptr;
        for (const auto &p : *liste)
            if (p.id == id)
                return &p;
        return nullptr;
    }
    std::optional<Models::CategorieModelLite> categorie(const QString &boutique, const std::optional<QString> &id) const
    {
        // value() returns a temporary list, so the category found is handed back as a copy, never
        // as a pointer.
        for (const auto &c : _d.categories.value(boutique))
            if (id && c.id == *id)
                return c;
        return std::nullopt;
    }
    static double quantiteDeBase(const QJsonObject &ligne)
    {
        // A factor that reads as 0 or less counts as 1, so the quantity is then taken as base
        // units: 3 with factor 12 gives 36, 3 with factor 0 gives 3.
        const double facteur = Json::parseDouble(ligne.value(QStringLiteral("facteur")));
        return Json::parseDouble(ligne.value(QStringLiteral("quantite"))) * (facteur > 0 ? facteur : 1);
    }

private:
    const DonneesTableauDeBord &_d;
    QList<VenteLue> _ventes;
};

// Describes the stock as it is now, whatever the period asked for. Products whose stock is not
// followed count in nb_references and nowhere else.
QJsonObject stock(const QList<Models::ProduitModelLite> &produits)
{
    int ruptures = 0;
    int alertes = 0;
    double valeur = 0;
    for (const auto &p : produits) {
        if (!p.suiviStock)
            continue;
        // A negative stock is valued at 0, so it cannot lower the value of the other products; a
        // product without a purchase price adds nothing.
        valeur += std::max(0, p.stockActuel) * p.prixAchatMoyen.value_or(0);
        // Out of stock counts as such only, not as running low as well.
        if (p.stockActuel <= 0)
            ++ruptures;
        else if (p.stockActuel <= p.stockAlerte)
            ++alertes;
    }
    return {{"nb_references", int(produits.size())},
            {"valeur_stock_fcfa", valeur},
            {"nb_ruptures", ruptures},
            {"nb_alertes", alertes}};
}

// Gives every permitted shop an entry, even with no sale in the period, and sums the same figures
// into the overall totals.
FakeServer::Response consolide(const DonneesTableauDeBord &d, const Lecture &lecture, const Intervalle &periode,
                               const QSet<QString> &permises)
{
    QJsonArray liste;
    double caTotal = 0;
    double margeTotale = 0;
    int nbTotal = 0;
    for (const auto &[id, nom] : d.boutiques) {
        if (!permises.contains(id))
            continue;
        double ca = 0;
        double marge = 0;
        int nb = 0;
        Parts recettes;
        for (const VenteLue &v : lecture.ventes()) {
            if (v.vente->boutiqueId != id || !periode.contient(v.date))
                continue;
            ca += v.total;
            marge += v.marge;
            ++nb;
            // The credit part is left out on purpose of the receipts: that money has not come in,
            // though it is in ca.
            recettes.especes += v.paiement.especes;
            recettes.mobile += v.paiement.mobile;
        }
        double sorties = 0;
        for (const auto &depense : d.depenses) {
            // Expenses follow the same rule as sales: an unreadable date counts as the present
            // moment.
            const auto date = Json::parseDateTime(depense.recue.value(QStringLiteral("date_transaction")).toString());
            if (depense.boutiqueId == id && periode.contient((date ? *date : d.maintenant).toLocalTime()))
                sorties += Json::parseDouble(depense.recue.value(QStringLiteral("montant")));
        }
        // Debts are the balances as they stand, not those of the period. A balance of 0 or less is
        // skipped, so one customer's credit does not reduce what another owes.
        double dettes = 0;
        for (const auto &client : d.clients)
            if (client.boutiqueId == id && client.typeTiers == QLatin1String(Models::TierModel::kClient) && client.soldeDu > 0)
                dettes += client.soldeDu;
        caTotal += ca;
        margeTotale += marge;
        nbTotal += nb;
        // recettes_ventes is the whole turnover, while solde_net counts only money received. One
        // credit sale of 1000 with 300 down and an expense of 100 give 1000 and 300 + 0 - 100 =
        // 200.
        const QJsonObject caisse{{"recettes_ventes", ca},
                                 {"recettes_especes", recettes.especes},
                                 {"recettes_mobile", recettes.mobile},
                                 {"dettes_encaissees", 0},
                                 {"sorties", sorties},
                                 {"solde_net", recettes.especes + recettes.mobile - sorties}};
        liste.append(QJsonObject{{"boutique_id", id},
                                 {"boutique_nom", nom},
                                 {"chiffre_affaires", ca},
                                 {"marge_nette", marge},
                                 {"nb_ventes", nb},
                                 {"caisse", caisse},
                                 {"stock", stock(d.produits.value(id))},
                                 {"dettes", QJsonObject{{"total_dettes", std::round(dettes * 100) / 100}}}});
    }
    return FakeServer::json(200, QJsonObject{{"ca_total", caTotal},
                                             {"marge_totale", margeTotale},
                                             {"nb_ventes_total", nbTotal},
                                             {"boutiques", liste}});
}

// Takings and quantity of one department or product; the list goes out largest first.
struct Cumul {
    // The name and colour are written again with each line added, while ca and quantite build up.
    QString nom;
    std::optional<QString> couleur;
    double ca = 0;
    double quantite = 0;
};

// Takes the list by value because it sorts it. The sort is stable, so equal takings keep the
// incoming order, which is that of the map's keys in tendances.
QJsonArray parts(QList<Cumul> cumuls, qsizetype limite, bool avecQuantite)
{
    std::stable_sort(cumuls.begin(), cumuls.end(), [](const Cumul &a, const Cumul &b) { return a.ca > b.ca; });
    QJsonArray liste;
    for (qsizetype i = 0; i < std::min(limite, cumuls.size()); ++i) {
        QJsonObject part{{"nom", cumuls.at(i).nom}, {"ca", cumuls.at(i).ca}};
        if (cumuls.at(i).couleur)
            part.insert(QStringLiteral("couleur"), *cumuls.at(i).couleur);
        // Base units go out as a whole number, rounded to the nearest: 2.5 becomes 3.
        if (avecQuantite)
            part.insert(QStringLiteral("quantite"), qint64(std::llround(cumuls.at(i).quantite)));
        liste.append(part);
    }
    return liste;
}

// Fills every chart in one pass over the sales. The days, the hours and the two periods are
// different windows, so one sale may count in several of them.
FakeServer::Response tendances(const DonneesTableauDeBord &d, const Lecture &lecture, const QString &granularite,
                               const Periodes &p)
{
    const QDate aujourdhui = d.maintenant.toLocalTime().date();
    const int nbJours = granularite == u"mois" ? 30 : 7;
    QMap<QDate, std::pair<double, int>> jours;
    // Every day is entered at zero first, so a day without sales still shows; the map's order by
    // date gives the chart its order.
    for (int i = nbJours - 1; i >= 0; --i)
        jours.insert(aujourdhui.addDays(-i), {0.0, 0});
    // Today and the 29 days before it, whatever the granularity.
    const Intervalle trenteJours{QDateTime(aujourdhui.addDays(-29), QTime(0, 0)), QDateTime(aujourdhui.addDays(1), QTime(0, 0))};
    std::array<int, 24> heures{};
    Parts paiements;
    double ca = 0;
    double caPrecedent = 0;
    int nb = 0;
    int nbPrecedent = 0;
    QMap<QString, Cumul> rayons;
    QMap<QString, Cumul> produits;
    for (const VenteLue &v : lecture.ventes()) {
        // find, unlike operator[], adds no entry, so a sale outside the charted days leaves the
        // chart's length alone.
        if (const auto jour = jours.find(v.date.date()); jour != jours.end()) {
            jour->first += v.total;
            ++jour->second;
        }
        if (trenteJours.contient(v.date))
            ++heures[std::size_t(v.date.time().hour())];
        if (p.precedente.contient(v.date)) {
            caPrecedent += v.total;
            ++nbPrecedent;
        }
        // Must stay after the three counts above, whose windows reach back before the current
        // period; what follows concerns that period alone.
        if (!p.courante.contient(v.date))
            continue;
        ca += v.total;
        ++nb;
        paiements.especes += v.paiement.especes;
        paiements.mobile += v.paiement.mobile;
        paiements.credit += v.paiement.credit;
        for (const auto &valeur : v.vente->recue.value(QStringLiteral("lignes")).toArray()) {
            const QJsonObject ligne = valeur.toObject();
            // The price goes with the unit sold, so the amount uses the line's own quantity; the
            // factor serves only for base units. 2 cartons at 3000 make 6000.
            const double montant = Json::parseDouble(ligne.value(QStringLiteral("quantite")))
                                   * Json::parseDouble(ligne.value(QStringLiteral("prix_vendu_reel")));
            const QString produitId = ligne.value(QStringLiteral("produit_id")).toString();
            const auto *produit = lecture.produit(v.vente->boutiqueId, produitId);
            const auto categorie = produit ? lecture.categorie(v.vente->boutiqueId, produit->categorieId) : std::nullopt;
            // Lines whose product or category cannot be found gather in a single entry, "Autres
            // rayons", with no colour.
            Cumul &rayon = rayons[categorie ? categorie->id : QString()];
            rayon.nom = categorie ? categorie->nom : QStringLiteral("Autres rayons");
            rayon.couleur = categorie ? categorie->couleur : std::nullopt;
            rayon.ca += montant;
            // An unknown product has no name to show, so it stays out of the product list, its
            // amount being already in its department.
            if (!produit)
                continue;
            Cumul &vendu = produits[produitId];
            vendu.nom = produit->nom;
            vendu.ca += montant;
            vendu.quantite += Lecture::quantiteDeBase(ligne);
        }
    }
    QJsonArray listeJours;
    for (auto it = jours.constBegin(); it != jours.constEnd(); ++it)
        listeJours.append(QJsonObject{{"date", Json::writeDay(it.key())}, {"ca", it.value().first}, {"nb_ventes", it.value().second}});
    QJsonArray listeHeures;
    // Hours without a sale are left out, unlike the empty days above.
    for (int heure = 0; heure < 24; ++heure)
        if (heures[std::size_t(heure)] > 0)
            listeHeures.append(QJsonObject{{"heure", heure}, {"nb_ventes", heures[std::size_t(heure)]}});
    return FakeServer::json(200, QJsonObject{{"jours", listeJours},
                                             {"ca_periode", ca},
                                             {"ca_precedent", caPrecedent},
                                             {"nb_ventes_periode", nb},
                                             {"nb_ventes_precedent", nbPrecedent},
                                             {"heures", listeHeures},
                                             {"rayons", parts(rayons.values(), rayons.size(), false)},
                                             {"paiements", QJsonObject{{"especes", paiements.especes},
                                                                       {"mobile", paiements.mobile},
                                                                       {"credit", paiements.credit}}},
                                             {"produits", parts(produits.values(), 5, true)}});
}

} // namespace

// An unserved path or method gets 404 before the granularity is looked at, so a 422 means that the
// route exists. The same maintenant serves the periods, the charts and undated records.
FakeServer::Response servirTableauDeBord(const FakeServer::Request &requete, const QString &chemin,
                                         const DonneesTableauDeBord &donnees, const QSet<QString> &permises)
{
    const QString granularite = requete.query.queryItemValue(QStringLiteral("granularite"));
    if (requete.method != u"GET" || (chemin != u"/dashboard/consolide" && chemin != u"/dashboard/tendances"))
        return FakeServer::json(404, QJsonObject{{"detail", ContractServer::nonServi(requete.method, chemin)}});
    if (granularite != u"jour" && granularite != u"semaine" && granularite != u"mois")
        return FakeServer::json(422, QJsonObject{{"detail", QStringLiteral("Période inconnue.")}});
    // One reading serves either answer; consolide needs only the current period, tendances
    // compares both.
    const Lecture lecture(donnees, permises);
    const Periodes p = periodes(granularite, donnees.maintenant);
    if (chemin == u"/dashboard/consolide")
        return consolide(donnees, lecture, p.courante, permises);
    return tendances(donnees, lecture, granularite, p);
}

} // namespace Kovalu::Testing
