/*
 * Simulates stock transfers between shops: a POST creates one and withdraws the stock, then the
 * transfer is either cancelled, which puts the stock back, or received with the counted
 * quantities. The constructor installs the routes, and their handlers share one Etat with the
 * methods that tests call to seed or inspect it. Etat's mutex guards its lists, names and
 * counters, while the products themselves stay in the ContractServer. A transfer starts as
 * EN_ROUTE and leaves that status once, for ANNULE, RECU or ECART.
 */
#include "support/contract_server_transferts.h"

#include <QHash>
#include <QJsonArray>
#include <QMutex>
#include <QMutexLocker>
#include <QStringList>
#include <QUrl>

#include <algorithm>

namespace Kovalu::Testing {

namespace {

// The trailing slash belongs to the list and creation routes, and unTransfert cuts this same
// prefix off the path to find what follows it.
const QString kRacine = QStringLiteral("/transferts/");

FakeServer::Response detail(int status, const QString &texte)
{
    return FakeServer::json(status, QJsonObject{{"detail", texte}});
}

} // namespace

// The helpers below take no lock themselves: the caller must already hold the mutex, which is not
// recursive.
struct ServeurTransferts::Etat {
    mutable QMutex mutex;
    QHash<QString, QList<Destination>> destinations;
    // Filled from nommer, from added destinations and from the shops a sender's token reaches; a
    // shop without a name here is shown by its id.
    QHash<QString, QString> noms;  // shop → name
    QList<QJsonObject> transferts; // newest first
    // Holds the transfer's id rather than its index, because each new transfer is put in front and
    // shifts the others.
    QHash<QString, QString> envoyes; // id_local_smartphone → transfer
    QList<QJsonObject> envois;
    QList<QJsonObject> receptions;
    QString receveur = QStringLiteral("Koffi");
    int numero = 0;
    int lignes = 0;

    // The index found is good only while the mutex stays held, as a new transfer would shift it;
    // -1 means no such transfer.
    qsizetype position(const QString &id) const
    {
        for (qsizetype i = 0; i < transferts.size(); ++i)
            if (transferts[i].value(QStringLiteral("id")).toString() == id)
                return i;
        return -1;
    }
    qsizetype parCode(const QString &code) const
    {
        for (qsizetype i = 0; i < transferts.size(); ++i)
            if (transferts[i].value(QStringLiteral("code")).toString() == code)
                return i;
        return -1;
    }

    // Builds a transfer and stores it at the front, so right after the call it is transferts[0].
    // It does not touch stock; the POST handler does that before calling it.
    QJsonObject nouveau(const QString &source, const QString &destination, const QJsonArray &lignesTransfert,
                        const std::optional<QString> &motif)
    {
        ++numero;
        // Counts quantities as entered, without the packaging factor: 3 boxes of 12 plus 5 single
        // units give 8 articles, not 41.
        int articles = 0;
        for (const QJsonValue &v : lignesTransfert)
            articles += v.toObject().value(QStringLiteral("quantite")).toInt();
        QJsonObject t{{"id", QStringLiteral("tr-%1").arg(numero)},
                      {"statut", "EN_ROUTE"},
                      {"reference", QStringLiteral("TR-%1").arg(numero, 6, 10, QLatin1Char('0'))},
                      // A code that must travel percent-encoded in a path.
                      {"code", QStringLiteral("K7 X%1").arg(numero)},
                      {"source_boutique_id", source},
                      {"source_nom", noms.value(source, source)},
                      {"destination_boutique_id", destination},
                      {"destination_nom", noms.value(destination, destination)},
                      {"date_transfert", QStringLiteral("2026-03-12T09:30:00Z")},
                      {"auteur_nom", QStringLiteral("Awa")},
                      {"nb_articles", articles},
                      {"lignes", lignesTransfert}};
        if (motif)
            t.insert(QStringLiteral("motif"), *motif);
        transferts.prepend(t);
        return t;
    }

    // The counter runs across transfers, so a "ligne_id" is not reused by another transfer.
    // "quantite" is in packagings and "facteur" says how many units each one holds.
    QJsonObject ligne(const QString &produitId, const QString &nom, int quantite, const std::optional<QString> &niveau, int facteur)
    {
        QJsonObject l{{"ligne_id", QStringLiteral("lt-%1").arg(++lignes)},
                      {"produit_id", produitId},
                      {"produit_nom", nom},
                      {"quantite", quantite},
                      {"facteur", facteur}};
        if (niveau)
            l.insert(QStringLiteral("conditionnement_nom"), *niveau);
        return l;
    }
};

ServeurTransferts::ServeurTransferts(ContractServer &serveur) : _serveur(serveur), _etat(std::make_shared<Etat>())
{
    // The handlers capture the shared state, not this object, so the routes still have valid data
    // once the ServeurTransferts is destroyed.
    auto etat = _etat;
    ContractServer *cs = &_serveur;
    FakeServer &http = _serveur.http();
    const auto permise = [cs](const FakeServer::Request &r, const QString &boutique) {
        const auto permises = cs->idsBoutiquesPermises(r);
        // A request for which the server gives no list of permitted shops is refused like one for
        // the wrong shop.
        return permises && permises->contains(boutique);
    };
    http.on(QStringLiteral("GET"), ContractServer::api(kRacine + QStringLiteral("destinations")), [etat, permise](const FakeServer::Request &r) {
        const QString boutique = r.query.queryItemValue(QStringLiteral("boutique_id"));
        if (!permise(r, boutique))
            return detail(403, QStringLiteral("Accès refusé à cette boutique."));
        QMutexLocker verrou(&etat->mutex);
        QJsonArray liste;
        for (const Destination &d : etat->destinations.value(boutique))
            liste.append(QJsonObject{{"id", d.id}, {"nom", d.nom}, {"entrepot", d.entrepot}});
        return FakeServer::json(200, liste);
    });
    http.on(QStringLiteral("GET"), ContractServer::api(kRacine), [etat, permise](const FakeServer::Request &r) {
        const QString boutique = r.query.queryItemValue(QStringLiteral("boutique_id"));
        if (!permise(r, boutique))
            return detail(403, QStringLiteral("Accès refusé à cette boutique."));
        QMutexLocker verrou(&etat->mutex);
        QJsonArray liste;
        // A shop sees what it sends as well as what it is due to receive, newest first.
        for (const QJsonObject &t : std::as_const(etat->transferts))
            if (t.value(QStringLiteral("source_boutique_id")).toString() == boutique
                || t.value(QStringLiteral("destination_boutique_id")).toString() == boutique)
                liste.append(t);
        return FakeServer::json(200, liste);
    });
    http.on(QStringLiteral("POST"), ContractServer::api(kRacine), [etat, cs, permise](const FakeServer::Request &r) {
        const QJsonObject corps = r.json().toObject();
        const QString source = corps.value(QStringLiteral("source_boutique_id")).toString();
        const QString destination = corps.value(QStringLiteral("destination_boutique_id")).toString();
        if (!permise(r, source))
            return detail(403, QStringLiteral("Accès refusé à cette boutique."));
        QMutexLocker verrou(&etat->mutex);
        // Learns the names of the sender's shops for "source_nom" and "destination_nom", without
        // replacing a name a test has already set.
        if (const auto boutiques = cs->boutiquesPermises(r))
            for (const auto &[id, nom] : *boutiques)
                if (!etat->noms.contains(id))
                    etat->noms.insert(id, nom);
        // Recorded before the checks that follow, so envois() also returns repeats and sends
        // answered 422, but not those refused with 403.
        etat->envois.append(corps);
        const QString idLocal = corps.value(QStringLiteral("id_local_smartphone")).toString();
        // A repeated send gets the transfer as it stands now, perhaps already received, and
        // returns before any stock is withdrawn a second time.
        if (const auto deja = etat->envoyes.constFind(idLocal); deja != etat->envoyes.cend())
            return FakeServer::json(201, etat->transferts[etat->position(*deja)]);
        const auto cible = etat->destinations.value(source);
        // Destinations are declared per source shop, so a source that has none configured is
        // refused whatever the destination.
        if (std::none_of(cible.begin(), cible.end(), [&](const Destination &d) { return d.id == destination; }))
            return detail(422, QStringLiteral("Boutique d'arrivée inconnue."));
        QJsonArray inconnus;
        QJsonArray lignes;
        QList<std::pair<QString, int>> sorties;
        for (const QJsonValue &v : corps.value(QStringLiteral("lignes")).toArray()) {
            const QJsonObject l = v.toObject();
            const QString produitId = l.value(QStringLiteral("produit_id")).toString();
            const auto produit = cs->produitEtBoutique(produitId);
            // A product held by another shop counts as unknown too. The loop goes on so that one
            // answer can name several unknown products, unless a bad packaging or quantity ends it
            // first.
            if (!produit || produit->first != source) {
                inconnus.append(produitId);
                continue;
            }
            std::optional<QString> niveau;
            // A line without a packaging is counted in single units.
            int facteur = 1;
            if (l.contains(QStringLiteral("conditionnement_id"))) {
                const QString id = l.value(QStringLiteral("conditionnement_id")).toString();
                const auto &conds = produit->second.conditionnements;
                const auto c = std::find_if(conds.begin(), conds.end(), [&](const Models::ConditionnementModel &m) { return m.id == id; });
                if (c == conds.end())
                    return detail(422, QStringLiteral("Conditionnement inconnu."));
                niveau = c->nom;
                facteur = c->facteur;
            }
            const int quantite = l.value(QStringLiteral("quantite")).toInt();
            if (quantite <= 0)
                return detail(422, QStringLiteral("Quantité invalide."));
            lignes.append(etat->ligne(produitId, produit->second.nom, quantite, niveau, facteur));
            // Stock moves in units: 3 boxes with a factor of 12 withdraw 36. The withdrawals wait
            // here until the whole request is accepted, so a refusal leaves the stock as it was.
            sorties.append({produitId, quantite * facteur});
        }
        if (!inconnus.isEmpty())
            return FakeServer::json(422, QJsonObject{{"detail", QJsonObject{{"code", "PRODUITS_INCONNUS"},
                                                                            {"produits_inconnus", inconnus}}}});
        if (lignes.isEmpty())
            return detail(422, QStringLiteral("Aucun article."));
        for (const auto &[produitId, sortie] : sorties)
            if (auto produit = cs->produitEtBoutique(produitId)) {
                produit->second.stockActuel -= sortie;
                cs->ajouterProduit(produit->first, produit->second);
            }
        // An absent reason leaves "motif" out of the transfer, while an empty one is kept as an
        // empty string.
        const std::optional<QString> motif = corps.contains(QStringLiteral("motif"))
                                                 ? std::optional<QString>(corps.value(QStringLiteral("motif")).toString())
                                                 : std::nullopt;
        const QJsonObject t = etat->nouveau(source, destination, lignes, motif);
        // Registered only on success, so a refused send can be corrected and sent again with the
        // same local id.
        etat->envoyes.insert(idLocal, t.value(QStringLiteral("id")).toString());
        return FakeServer::json(201, t);
    });
    // Serves three path shapes: "bons/{code}" to read, "bons/{code}/recevoir" to receive and
    // "{id}/annuler" to cancel. The lock is held from the lookup to the answer, which keeps the
    // index valid and lets just one of two competing actions find the transfer EN_ROUTE.
    const auto unTransfert = [etat, cs, permise](const FakeServer::Request &r) {
        const QString reste = r.path.mid(ContractServer::api(kRacine).size());
        QMutexLocker verrou(&etat->mutex);
        qsizetype i = -1;
        QString action;
        if (reste.startsWith(QStringLiteral("bons/"))) {
            const QStringList segments = reste.mid(5).split(u'/');
            // The code is decoded after the split, so an encoded slash could not create an extra
            // segment. For "bons/K7%20X1/recevoir" the code is "K7 X1" and the action "recevoir";
            // value() gives an empty string when a segment is absent.
            i = etat->parCode(QUrl::fromPercentEncoding(segments.value(0).toUtf8()));
            if (i < 0)
                return detail(404, QStringLiteral("Bon introuvable."));
            action = segments.value(1);
            if (action.isEmpty() && r.method == QLatin1String("GET"))
                return FakeServer::json(200, etat->transferts[i]);
            if (action != QLatin1String("recevoir"))
                return detail(404, QStringLiteral("Not Found"));
        } else {
            const QStringList segments = reste.split(u'/');
            i = etat->position(segments.value(0));
            if (i < 0)
                return detail(404, QStringLiteral("Transfert introuvable."));
            action = segments.value(1);
            if (action != QLatin1String("annuler"))
                return detail(404, QStringLiteral("Not Found"));
            if (!permise(r, etat->transferts[i].value(QStringLiteral("source_boutique_id")).toString()))
                return detail(403, QStringLiteral("Seule la boutique de départ peut annuler ce bon."));
        }
        QJsonObject t = etat->transferts[i];
        // A second reception, or a cancellation after a reception, ends here with 409. Reading a
        // transfer by its code returned earlier and works in any status.
        if (t.value(QStringLiteral("statut")).toString() != QLatin1String("EN_ROUTE"))
            return detail(409, QStringLiteral("Ce bon n'est plus en route."));
        QJsonArray lignes = t.value(QStringLiteral("lignes")).toArray();
        if (action == QLatin1String("annuler")) {
            for (const QJsonValue &v : lignes) {
                const QJsonObject l = v.toObject();
                if (auto produit = cs->produitEtBoutique(l.value(QStringLiteral("produit_id")).toString())) {
                    // Mirrors the withdrawal made at creation: 3 boxes of 12 give 36 units back. A
                    // line without "facteur" counts as single units.
                    produit->second.stockActuel += l.value(QStringLiteral("quantite")).toInt() * l.value(QStringLiteral("facteur")).toInt(1);
                    cs->ajouterProduit(produit->first, produit->second);
                }
            }
            t.insert(QStringLiteral("statut"), "ANNULE");
            etat->transferts[i] = t;
            return FakeServer::json(200, t);
        }
        const QJsonObject corps = r.json().toObject();
        // Kept before the quantities are checked, so receptions() includes bodies answered 422 but
        // not those answered 409.
        etat->receptions.append(corps);
        QHash<QString, int> comptes;
        for (const QJsonValue &v : corps.value(QStringLiteral("lignes")).toArray())
            comptes.insert(v.toObject().value(QStringLiteral("ligne_id")).toString(), v.toObject().value(QStringLiteral("quantite_recue")).toInt());
        bool court = false;
        for (qsizetype k = 0; k < lignes.size(); ++k) {
            QJsonObject l = lignes[k].toObject();
            const int quantite = l.value(QStringLiteral("quantite")).toInt();
            // A line the body does not mention is taken as fully received, so an empty body gives
            // RECU. Of 10 sent, 8 received gives ECART, while 12 or a negative number is refused.
            const int recue = comptes.value(l.value(QStringLiteral("ligne_id")).toString(), quantite);
            if (recue < 0 || recue > quantite)
                return detail(422, QStringLiteral("Plus que ce qui est parti."));
            court = court || recue < quantite;
            l.insert(QStringLiteral("quantite_recue"), recue);
            lignes[k] = l;
        }
        t.insert(QStringLiteral("lignes"), lignes);
        t.insert(QStringLiteral("statut"), court ? "ECART" : "RECU");
        t.insert(QStringLiteral("recu_par_nom"), etat->receveur);
        t.insert(QStringLiteral("recu_le"), QStringLiteral("2026-03-13T15:05:00Z"));
        // Reception changes the transfer alone: no shop's stock is adjusted, not even for a
        // shortfall.
        etat->transferts[i] = t;
        return FakeServer::json(200, t);
    };
    http.onPrefix(QStringLiteral("GET"), ContractServer::api(kRacine + QStringLiteral("bons/")), unTransfert);
    // This prefix also covers the creation path, so creating a transfer depends on the exact POST
    // route above being chosen for it.
    http.onPrefix(QStringLiteral("POST"), ContractServer::api(kRacine), unTransfert);
}

ServeurTransferts::~ServeurTransferts() = default;

void ServeurTransferts::nommer(const QString &boutiqueId, const QString &nom)
{
    QMutexLocker verrou(&_etat->mutex);
    _etat->noms.insert(boutiqueId, nom);
}

// Opens one direction only: sending back needs a destination added for the other shop as well. The
// destination's name replaces any name already known for that shop.
void ServeurTransferts::ajouterDestination(const QString &boutiqueId, const Destination &destination)
{
    QMutexLocker verrou(&_etat->mutex);
    _etat->destinations[boutiqueId].append(destination);
    _etat->noms.insert(destination.id, destination.nom);
}

// Seeds a transfer without a request: permissions, destinations and quantities are not checked and
// no stock is withdrawn, although cancelling it later still adds its units. An unknown product is
// shown by its id.
QJsonObject ServeurTransferts::ajouter(const QString &sourceId, const QString &destinationId, const QList<LigneInitiale> &lignes,
                                       const QJsonObject &champs)
{
    QJsonArray json;
    for (const LigneInitiale &l : lignes) {
        const auto produit = _serveur.produit(l.produitId);
        // Released at the end of each turn, so the server is queried without this lock and the
        // lock taken after the loop does not deadlock.
        QMutexLocker verrou(&_etat->mutex);
        json.append(_etat->ligne(l.produitId, produit ? produit->nom : l.produitId, l.quantite, l.conditionnement, l.facteur));
    }
    QMutexLocker verrou(&_etat->mutex);
    QJsonObject t = _etat->nouveau(sourceId, destinationId, json, std::nullopt);
    // `champs` overrides the generated values, for instance a "statut" of "RECU" to start from a
    // finished transfer, and can add keys of its own.
    for (auto it = champs.begin(); it != champs.end(); ++it)
        t.insert(it.key(), it.value());
    // nouveau has just put the transfer at index 0 and the lock has been held since, so this
    // replaces that same entry.
    _etat->transferts[0] = t;
    return t;
}

// Returns a copy, so later requests do not alter what the caller holds; ask again to see a new
// status.
std::optional<QJsonObject> ServeurTransferts::transfert(const QString &id) const
{
    QMutexLocker verrou(&_etat->mutex);
    const qsizetype i = _etat->position(id);
    if (i < 0)
        return std::nullopt;
    return _etat->transferts[i];
}

// Applies to later receptions; transfers already received keep the name stored in them.
void ServeurTransferts::setReceveur(const QString &nom)
{
    QMutexLocker verrou(&_etat->mutex);
    _etat->receveur = nom;
}

QList<QJsonObject> ServeurTransferts::envois() const
{
    QMutexLocker verrou(&_etat->mutex);
    return _etat->envois;
}

QList<QJsonObject> ServeurTransferts::receptions() const
{
    QMutexLocker verrou(&_etat->mutex);
    return _etat->receptions;
}

} // namespace Kovalu::Testing
