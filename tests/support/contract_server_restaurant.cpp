/*
 * Plays the restaurant side of the server: tables, menu options, sold-out products, the journal,
 * and orders that several devices write and pull. A single handler serves all these routes; it
 * checks the token and the shop, then works on one Etat under its mutex, the same Etat the
 * test-side methods read and fill. An order sent by PUT is merged into the stored one, stamped
 * with a strictly increasing instant, and then reaches the other devices through pages of changes
 * sorted by that instant. Code that writes an order must therefore stamp it through changer, or
 * the pull will not show the change.
 */
#include "support/contract_server_restaurant.h"

#include <QDateTime>
#include <QHash>
#include <QMutex>
#include <QMutexLocker>
#include <QSet>
#include <QUrlQuery>

#include <algorithm>
#include <atomic>

namespace Kovalu::Testing {

namespace {

const QString kRacine = QStringLiteral("/restaurant");
// The trailing slash separates one order's routes from the list at "/restaurant/commandes".
const QString kCommandes = QStringLiteral("/restaurant/commandes/");

FakeServer::Response detail(int status, const QString &texte)
{
    return FakeServer::json(status, QJsonObject{{"detail", texte}});
}

// An order without a status counts as open. This also holds for a request body, so a caller must
// first check that the body has a "statut".
bool enCours(const QJsonObject &commande)
{
    const QString statut = commande.value(QStringLiteral("statut")).toString(QStringLiteral("OUVERTE"));
    return statut == u"OUVERTE" || statut == u"ADDITION";
}

} // namespace

// Shared by the object and the route handler, which keeps it alive. The mutex guards every field
// but the two atomics, which the handler updates before it takes the lock. The methods below take
// no lock themselves and expect the caller to hold it.
struct ServeurRestaurant::Etat {
    mutable QMutex mutex;
    QHash<QString, QList<Table>> tables;
    QHash<QString, QJsonArray> groupes;
    QHash<QString, QStringList> epuises;
    QHash<QString, QJsonObject> commandes;  // id → the stored copy
    QHash<QString, QDateTime> changees;     // id → its last change
    // Fields laid over an order when it is served, by order id; the stored copy keeps its real
    // values.
    QHash<QString, QHash<QString, QJsonValue>> abimees;
    QHash<QString, QJsonArray> journal; // by shop and day: "b1|2024-03-15"
    // Order id → the token of the device now taking its payment.
    QHash<QString, QString> jetons;
    QList<QJsonObject> encaissements;
    QDateTime dernierChangement;
    int taillePage = 50;
    bool sansFin = false;
    bool strict = false;
    std::atomic<int> enVol{0};
    std::atomic<int> maxEnVol{0};

    // Stamps a change with an instant later than every earlier one: two changes at 10:00:00.100
    // get .100 and .101. page() resumes strictly after the last instant it served, so two orders
    // with the same instant, split between two pages, would lose the second.
    QDateTime changer(const QString &id)
    {
        QDateTime instant = ContractServer::maintenant();
        if (dernierChangement.isValid() && instant <= dernierChangement)
            instant = dernierChangement.addMSecs(1);
        dernierChangement = instant;
        changees.insert(id, instant);
        return instant;
    }

    QJsonObject servie(const QString &id) const
    {
        QJsonObject copie = commandes.value(id);
        const QHash<QString, QJsonValue> abimes = abimees.value(id);
        for (auto champ = abimes.cbegin(); champ != abimes.cend(); ++champ)
            copie.insert(champ.key(), champ.value());
        return copie;
    }

    QJsonObject menu(const QString &boutique) const
    {
        return {{"groupes", groupes.value(boutique)}, {"epuises", QJsonArray::fromStringList(epuises.value(boutique))}};
    }

    // The order now holding the line, when another than `sauf`.
    std::optional<QString> titulaire(const QString &ligneId, const QString &sauf) const
    {
        // Searches all the orders, those of other shops and finished ones included.
        for (auto c = commandes.cbegin(); c != commandes.cend(); ++c) {
            if (c.key() == sauf)
                continue;
            for (const QJsonValue &l : c->value(QStringLiteral("lignes")).toArray())
                if (l.toObject().value(QStringLiteral("id")).toString() == ligneId)
                    return c.key();
        }
        return std::nullopt;
    }

    void retirerLigne(const QString &commandeId, const QString &ligneId)
    {
        QJsonObject commande = commandes.value(commandeId);
        QJsonArray gardees;
        for (const QJsonValue &l : commande.value(QStringLiteral("lignes")).toArray())
            if (l.toObject().value(QStringLiteral("id")).toString() != ligneId)
                gardees.append(l);
        commande.insert(QStringLiteral("lignes"), gardees);
        commandes.insert(commandeId, commande);
        // The order that loses the line is stamped too, so the other devices pull it again without
        // that line.
        changer(commandeId);
    }

    // Merges a PUT into the stored order and returns the order as served. Fields absent from the
    // body stay, lines are replaced or added by id, and payments are only added. A line left out
    // of the body is not removed.
    QJsonObject recevoir(const QString &id, const QJsonObject &corps)
    {
        QString cible = id;
        const bool nouvelle = !commandes.contains(id);
        const QJsonValue table = corps.value(QStringLiteral("table_id"));
        // A new order for a table that already has a running one in the same shop joins it: with
        // c1 open on T1, a PUT of c2 on T1 writes into c1 and the answer carries the id c1. No c2
        // is created, so sending it again goes through the same search.
        if (nouvelle && table.isString()) {
            for (auto c = commandes.cbegin(); c != commandes.cend(); ++c) {
                if (c->value(QStringLiteral("table_id")) == table && enCours(*c)
                    && c->value(QStringLiteral("boutique_id")) == corps.value(QStringLiteral("boutique_id")))
                    cible = c.key();
            }
        }
        QJsonObject commande = commandes.value(cible);
        if (commande.isEmpty()) {
            commande = {{"id", cible},
                        {"statut", "OUVERTE"},
                        {"couverts", 0},
                        {"serveur_nom", ""},
                        {"remise_motif", ""},
                        {"pourboire", 0},
                        {"lignes", QJsonArray{}},
                        {"paiements", QJsonArray{}}};
        }
        // Only these keys are copied from the body, and only when sent; lines and payments have
        // their own merge below.
        for (const char *cle : {"boutique_id", "table_id", "type", "nom_client", "telephone_client", "adresse_livraison",
                                "couverts", "statut", "remise_type", "remise_valeur", "remise_motif", "pourboire",
                                "vente_id_local", "ouverte_le"}) {
            // When the body joins another order, that order keeps its own status and number of
            // guests.
            if (cible != id && (QLatin1String(cle) == "statut" || QLatin1String(cle) == "couverts"))
                continue;
            const QString nom = QString::fromLatin1(cle);
            if (corps.contains(nom))
                commande.insert(nom, corps.value(nom));
        }
        QJsonArray lignes = commande.value(QStringLiteral("lignes")).toArray();
        for (const QJsonValue &valeur : corps.value(QStringLiteral("lignes")).toArray()) {
            QJsonObject ligne = valeur.toObject();
            const QString ligneId = ligne.value(QStringLiteral("id")).toString();
            if (const auto ailleurs = titulaire(ligneId, cible)) {
                if (!ligne.value(QStringLiteral("deplacer")).toBool())
                    continue; // a line of another order is moved only when asked
                // This writes to an order other than cible, so storing the local copy of cible
                // further down does not bring the moved line back.
                retirerLigne(*ailleurs, ligneId);
            }
            // An instruction to the server, not part of the line, so it is not stored or served.
            ligne.remove(QStringLiteral("deplacer"));
            const auto position = std::find_if(lignes.begin(), lignes.end(), [&](const QJsonValueRef &l) {
                return l.toObject().value(QStringLiteral("id")).toString() == ligneId;
            });
            if (position == lignes.end())
                lignes.append(ligne);
            else
                *position = ligne;
        }
        commande.insert(QStringLiteral("lignes"), lignes);
        QJsonArray paiements = commande.value(QStringLiteral("paiements")).toArray();
        // Payments are matched by id so that a repeated PUT does not add them again: p1 stored,
        // then p1 and p2 sent, gives p1 and p2. A known payment is not updated.
        QSet<QString> connus;
        for (const QJsonValue &p : paiements)
            connus.insert(p.toObject().value(QStringLiteral("id")).toString());
        for (const QJsonValue &p : corps.value(QStringLiteral("paiements")).toArray()) {
            if (!connus.contains(p.toObject().value(QStringLiteral("id")).toString()))
                paiements.append(p);
        }
        commande.insert(QStringLiteral("paiements"), paiements);
        commandes.insert(cible, commande);
        changer(cible);
        return servie(cible);
    }

    // A PUT that would reopen a finished order or add a line to it.
    bool refusee(const QString &id, const QJsonObject &corps) const
    {
        const auto stockee = commandes.constFind(id);
        // An order counts as finished when its status is no longer running or when it carries a
        // sale id. An id not yet stored is never refused.
        if (stockee == commandes.constEnd() || (enCours(*stockee) && !stockee->value(QStringLiteral("vente_id_local")).isString()))
            return false;
        // The presence test is needed because enCours takes a missing status for an open one;
        // without it, a PUT that says nothing of the status would be refused.
        if (corps.contains(QStringLiteral("statut")) && enCours(corps))
            return true;
        // Lines the order already holds may still be sent again; only an unknown line id causes a
        // refusal.
        QSet<QString> tenues;
        for (const QJsonValue &l : stockee->value(QStringLiteral("lignes")).toArray())
            tenues.insert(l.toObject().value(QStringLiteral("id")).toString());
        for (const QJsonValue &l : corps.value(QStringLiteral("lignes")).toArray())
            if (!tenues.contains(l.toObject().value(QStringLiteral("id")).toString()))
                return true;
        return false;
    }

    // One page of a shop's changes, oldest first. With a page size of 2 and changes at t1, t2 and
    // t3, the first page holds two orders with "maintenant" t2 and "suite" true; asking again from
    // t2 gives the third with "suite" false.
    QJsonObject page(const QString &boutique, const std::optional<QDateTime> &depuis) const
    {
        QList<std::pair<QDateTime, QString>> changements;
        for (auto c = changees.cbegin(); c != changees.cend(); ++c) {
            if (commandes.value(c.key()).value(QStringLiteral("boutique_id")).toString() != boutique)
                continue;
            // sansFin ignores the starting instant, so each request gets the same first orders
            // again.
            if (!depuis || c.value() > *depuis || sansFin)
                changements.append({c.value(), c.key()});
        }
        // The sort must come before the cut, otherwise an older change left off the page would
        // fall before the resume instant and never be served.
        std::sort(changements.begin(), changements.end());
        const bool suite = sansFin || changements.size() > taillePage;
        if (changements.size() > taillePage)
            changements = changements.mid(0, taillePage);
        QJsonArray liste;
        for (const auto &[instant, id] : changements)
            liste.append(servie(id));
        // While more pages remain, the resume point is the last instant served, not the clock,
        // which would skip the changes left over. The milliseconds are written out because changer
        // may separate two changes by just one.
        const QDateTime maintenant = suite && !changements.isEmpty() ? changements.back().first
                                                                     : ContractServer::maintenant();
        return {{"maintenant", maintenant.toString(Qt::ISODateWithMs)}, {"commandes", liste}, {"suite", suite}};
    }
};

ServeurRestaurant::ServeurRestaurant(ContractServer &serveur) : _etat(std::make_shared<Etat>())
{
    auto etat = _etat;
    ContractServer *cs = &serveur;
    const auto servir = [etat, cs](const FakeServer::Request &r) {
        // Counted before the mutex is taken, so requests waiting for it count as simultaneous.
        const int enVol = ++etat->enVol;
        int max = etat->maxEnVol.load();
        // On failure compare_exchange_weak reloads max, so the loop tries again until this count
        // is recorded or another thread has recorded one at least as high.
        while (enVol > max && !etat->maxEnVol.compare_exchange_weak(max, enVol)) {
        }
        // Lowers the count on every return path below.
        struct Fin {
            Etat &e;
            ~Fin() { --e.enVol; }
        } fin{*etat};

        const QString chemin = r.path.mid(ContractServer::api(QString()).size());
        const QJsonObject corps = r.json().toObject();
        // A GET names its shop in the query, the other methods in the body. Both checks come
        // before routing, so an unknown path without a valid token answers 401, not 404.
        const QString boutique = r.method == u"GET" ? r.query.queryItemValue(QStringLiteral("boutique_id"))
                                                    : corps.value(QStringLiteral("boutique_id")).toString();
        const auto permises = cs->idsBoutiquesPermises(r);
        if (!permises)
            return detail(401, QStringLiteral("Jeton invalide."));
        if (!permises->contains(boutique))
            return detail(403, QStringLiteral("Accès refusé à cette boutique."));
        QMutexLocker verrou(&etat->mutex);
        if (chemin == kRacine + QStringLiteral("/tables")) {
            if (r.method == u"PUT") {
                // A PUT replaces all the shop's tables; one missing from the body is gone.
                QList<Table> tables;
                for (const QJsonValue &v : corps.value(QStringLiteral("tables")).toArray()) {
                    const QJsonObject t = v.toObject();
                    tables.append({t.value(QStringLiteral("id")).toString(), t.value(QStringLiteral("nom")).toString(),
                                   t.value(QStringLiteral("zone")).toString(), t.value(QStringLiteral("ordre")).toInt()});
                }
                etat->tables.insert(boutique, tables);
            }
            QList<Table> tables = etat->tables.value(boutique);
            // Sorts a copy for the answer, with tables of equal "ordre" left as they were;
            // tables() still returns the stored order.
            std::stable_sort(tables.begin(), tables.end(), [](const Table &a, const Table &b) { return a.ordre < b.ordre; });
            QJsonArray liste;
            for (const Table &t : tables)
                liste.append(QJsonObject{{"id", t.id}, {"nom", t.nom}, {"zone", t.zone}, {"ordre", t.ordre}});
            return FakeServer::json(200, liste);
        }
        if (chemin == kRacine + QStringLiteral("/menu") && r.method == u"GET")
            return FakeServer::json(200, etat->menu(boutique));
        if (chemin == kRacine + QStringLiteral("/groupes-options") && r.method == u"PUT") {
            etat->groupes.insert(boutique, corps.value(QStringLiteral("groupes")).toArray());
            return FakeServer::json(200, etat->menu(boutique));
        }
        if (chemin == kRacine + QStringLiteral("/epuises") && r.method == u"PUT") {
            QStringList &liste = etat->epuises[boutique];
            const QString produit = corps.value(QStringLiteral("produit_id")).toString();
            // Removed first in both cases, so a product marked twice is listed once.
            liste.removeAll(produit);
            if (corps.value(QStringLiteral("epuise")).toBool())
                liste.append(produit);
            return FakeServer::json(200, etat->menu(boutique));
        }
        if (chemin == kRacine + QStringLiteral("/journal") && r.method == u"GET") {
            const QString jour = r.query.queryItemValue(QStringLiteral("jour"));
            if (!QDate::fromString(jour, Qt::ISODate).isValid())
                return FakeServer::json(422, QJsonObject{{"detail", QStringLiteral("jour invalide")}});
            return FakeServer::json(200, etat->journal.value(boutique + u'|' + jour));
        }
        if (chemin == kRacine + QStringLiteral("/commandes") && r.method == u"GET") {
            std::optional<QDateTime> depuis;
            if (r.query.hasQueryItem(QStringLiteral("depuis")))
                depuis = QDateTime::fromString(r.query.queryItemValue(QStringLiteral("depuis")), Qt::ISODateWithMs);
            return FakeServer::json(200, etat->page(boutique, depuis));
        }
        if (chemin.startsWith(kCommandes)) {
            // "c1" gives one part, the order itself; "c1/encaissement" gives two.
            const QStringList parties = chemin.mid(kCommandes.size()).split(u'/');
            const QString id = parties.value(0);
            if (parties.size() == 1 && r.method == u"PUT") {
                // Checked before recevoir, so a refused PUT changes nothing.
                if (etat->strict && etat->refusee(id, corps))
                    return detail(409, QStringLiteral("Cette commande est déjà encaissée."));
                return FakeServer::json(200, etat->recevoir(id, corps));
            }
            if (parties.size() == 2 && parties.at(1) == u"encaissement" && r.method == u"POST") {
                // Recorded before the token check, so encaissements() also holds the requests
                // answered 409.
                etat->encaissements.append(corps);
                const QString jeton = corps.value(QStringLiteral("jeton")).toString();
                const auto tenu = etat->jetons.constFind(id);
                // While device A's token holds the order, B gets 409, even to release it; A may
                // ask again. Once A sends "liberer", B can take it.
                if (tenu != etat->jetons.constEnd() && *tenu != jeton)
                    return detail(409, QStringLiteral("Un autre appareil encaisse cette commande."));
                if (corps.value(QStringLiteral("liberer")).toBool())
                    etat->jetons.remove(id);
                else
                    etat->jetons.insert(id, jeton);
                return FakeServer::json(200, QJsonObject{{"ok", true}});
            }
        }
        return detail(404, ContractServer::nonServi(r.method, chemin));
    };
    for (const char *methode : {"GET", "POST", "PUT"})
        serveur.http().onPrefix(QString::fromLatin1(methode), ContractServer::api(kRacine), servir);
}

ServeurRestaurant::~ServeurRestaurant() = default;

void ServeurRestaurant::ajouterTable(const QString &boutiqueId, const Table &table)
{
    QMutexLocker verrou(&_etat->mutex);
    _etat->tables[boutiqueId].append(table);
}

QList<ServeurRestaurant::Table> ServeurRestaurant::tables(const QString &boutiqueId) const
{
    QMutexLocker verrou(&_etat->mutex);
    return _etat->tables.value(boutiqueId);
}

void ServeurRestaurant::ajouterGroupe(const QString &boutiqueId, const QJsonObject &groupe)
{
    QMutexLocker verrou(&_etat->mutex);
    _etat->groupes[boutiqueId].append(groupe);
}

QJsonArray ServeurRestaurant::groupes(const QString &boutiqueId) const
{
    QMutexLocker verrou(&_etat->mutex);
    return _etat->groupes.value(boutiqueId);
}

QStringList ServeurRestaurant::epuises(const QString &boutiqueId) const
{
    QMutexLocker verrou(&_etat->mutex);
    return _etat->epuises.value(boutiqueId);
}

void ServeurRestaurant::ajouterCommande(const QJsonObject &commande)
{
    QMutexLocker verrou(&_etat->mutex);
    const QString id = commande.value(QStringLiteral("id")).toString();
    // Replaces a stored order of the same id whole, without the merge a PUT goes through.
    _etat->commandes.insert(id, commande);
    _etat->changer(id);
}

std::optional<QJsonObject> ServeurRestaurant::commande(const QString &id) const
{
    QMutexLocker verrou(&_etat->mutex);
    if (!_etat->commandes.contains(id))
        return std::nullopt;
    // The stored copy, without the fields set by abimer.
    return _etat->commandes.value(id);
}

QList<QJsonObject> ServeurRestaurant::commandes(const QString &boutiqueId) const
{
    QMutexLocker verrou(&_etat->mutex);
    QList<QJsonObject> liste;
    // The orders come in the hash's order, which is not defined; a test should look them up by id.
    for (const QJsonObject &c : std::as_const(_etat->commandes))
        if (c.value(QStringLiteral("boutique_id")).toString() == boutiqueId)
            liste.append(c);
    return liste;
}

void ServeurRestaurant::ajouterEntreeJournal(const QString &boutiqueId, const QDate &jour, const QJsonObject &entree)
{
    QMutexLocker verrou(&_etat->mutex);
    // The key must be built as the journal route builds it: shop, "|", then the ISO day.
    _etat->journal[boutiqueId + u'|' + jour.toString(Qt::ISODate)].append(entree);
}

std::optional<QString> ServeurRestaurant::jetonEncaissement(const QString &commandeId) const
{
    QMutexLocker verrou(&_etat->mutex);
    if (!_etat->jetons.contains(commandeId))
        return std::nullopt;
    return _etat->jetons.value(commandeId);
}

QList<QJsonObject> ServeurRestaurant::encaissements() const
{
    QMutexLocker verrou(&_etat->mutex);
    return _etat->encaissements;
}

void ServeurRestaurant::setTaillePage(int taille)
{
    QMutexLocker verrou(&_etat->mutex);
    // At least 1, since an empty page with "suite" true would never move the resume point to a
    // served change.
    _etat->taillePage = std::max(taille, 1);
}

void ServeurRestaurant::abimer(const QString &commandeId, const QString &champ, const QJsonValue &valeur)
{
    QMutexLocker verrou(&_etat->mutex);
    _etat->abimees[commandeId].insert(champ, valeur);
    // The order itself has not changed, but the stamp makes the next pull serve it again with the
    // altered field.
    _etat->changer(commandeId);
}

void ServeurRestaurant::pagesSansFin(bool oui)
{
    QMutexLocker verrou(&_etat->mutex);
    _etat->sansFin = oui;
}

void ServeurRestaurant::refuserSurCommandeFinie(bool oui)
{
    QMutexLocker verrou(&_etat->mutex);
    _etat->strict = oui;
}

int ServeurRestaurant::maxSimultanees() const
{
    // Read without the mutex, as the counter is atomic. It is the highest count since construction
    // and is never reset.
    return _etat->maxEnVol.load();
}

} // namespace Kovalu::Testing
