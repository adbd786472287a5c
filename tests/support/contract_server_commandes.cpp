/*
 * Plays the supplier-order side of the contract server: orders are created, listed, read,
 * cancelled and received over HTTP, while a test seeds and inspects the same orders through direct
 * calls. The route handlers and the public methods share one Etat, guarded by its mutex. A
 * reception raises the received quantities and amount of the order, moves its status on, and adds
 * the goods to the product stock held by the ContractServer. Creations and receptions carry a
 * local identifier, and a repeated one gets the stored order back instead of acting twice.
 * Suppliers must be added before an order is posted for them.
 */
#include "support/contract_server_commandes.h"

#include <QDateTime>
#include <QHash>
#include <QJsonArray>
#include <QMutex>
#include <QMutexLocker>
#include <QStringList>

#include <algorithm>

namespace Kovalu::Testing {

namespace {

const QString kRacine = QStringLiteral("/commandes-fournisseurs/");

FakeServer::Response detail(int status, const QString &texte)
{
    return FakeServer::json(status, QJsonObject{{"detail", texte}});
}

} // namespace

// The helpers below take no lock themselves: the caller must already hold the mutex, which is not
// recursive, so locking it again inside them would hang.
struct ServeurCommandes::Etat {
    mutable QMutex mutex;
    // Supplier id → name and optional telephone.
    QHash<QString, std::pair<QString, std::optional<QString>>> fournisseurs;
    QList<QJsonObject> commandes; // newest first
    QHash<QString, QString> creees;  // id_local_smartphone → order
    QHash<QString, QString> recues;  // id_local_smartphone of a reception → order
    // Bodies as received once shop access is granted, kept even when the request is a repeat or is
    // then refused with 422, so a test can count the attempts.
    QList<QJsonObject> creations;
    QList<QJsonObject> receptions;
    int numero = 0;
    int lignes = 0;

    // Index of the order in the list, or -1. It holds only while the mutex is held, since each new
    // order is put in front and shifts the others.
    qsizetype position(const QString &id) const
    {
        for (qsizetype i = 0; i < commandes.size(); ++i)
            if (commandes[i].value(QStringLiteral("id")).toString() == id)
                return i;
        return -1;
    }

    // Builds an order from ready-made lines, stores it in front and returns a copy; a caller that
    // changes the copy must write it back at index 0 under the same lock. One line of 10 at 500
    // with 4 already received gives montant_total 5000, montant_recu 2000 and the status
    // PARTIELLE.
    QJsonObject nouvelle(const QString &boutique, const QString &fournisseurId, const QJsonArray &lignesCommande)
    {
        const auto f = fournisseurs.value(fournisseurId, {QStringLiteral("Fournisseur"), std::nullopt});
        double total = 0;
        double recu = 0;
        bool partielle = false;
        for (const QJsonValue &v : lignesCommande) {
            const QJsonObject l = v.toObject();
            const double prix = l.value(QStringLiteral("prix_achat_unitaire")).toDouble();
            total += l.value(QStringLiteral("quantite_commandee")).toInt() * prix;
            recu += l.value(QStringLiteral("quantite_recue")).toInt() * prix;
            partielle = partielle || l.value(QStringLiteral("quantite_recue")).toInt() > 0;
        }
        // The braces are evaluated left to right, so the id reads the counter before "numero"
        // increments it and both carry the same number: "cmd-1" goes with 1.
        QJsonObject c{{"id", QStringLiteral("cmd-%1").arg(numero + 1)},
                      {"boutique_id", boutique},
                      {"numero", ++numero},
                      {"fournisseur_id", fournisseurId},
                      {"fournisseur_nom", f.first},
                      {"statut", partielle ? "PARTIELLE" : "EN_COURS"},
                      {"date_commande", QStringLiteral("2026-03-09T08:00:00Z")},
                      {"montant_total", total},
                      {"montant_recu", recu},
                      {"auteur_nom", QStringLiteral("Awa")},
                      {"lignes", lignesCommande}};
        if (f.second)
            c.insert(QStringLiteral("fournisseur_telephone"), *f.second);
        commandes.prepend(c);
        return c;
    }

    // Quantities and price count in the ordered packaging; "facteur" says how many stock units one
    // of them holds. The packaging name is left out when there is none.
    QJsonObject ligne(const QString &produitId, const QString &nom, int quantite, int recue, double prix,
                      const std::optional<QString> &niveau, int facteur)
    {
        QJsonObject l{{"id", QStringLiteral("l-%1").arg(++lignes)},
                      {"produit_id", produitId},
                      {"produit_nom", nom},
                      {"quantite_commandee", quantite},
                      {"quantite_recue", recue},
                      {"prix_achat_unitaire", prix},
                      {"facteur", facteur}};
        if (niveau)
            l.insert(QStringLiteral("conditionnement_nom"), *niveau);
        return l;
    }
};

ServeurCommandes::ServeurCommandes(ContractServer &serveur) : _serveur(serveur), _etat(std::make_shared<Etat>())
{
    // The handlers hold their own reference to the state, so it lives on in the registered routes
    // even after this object is gone. The ContractServer is held by plain pointer and must still
    // exist when a request arrives.
    auto etat = _etat;
    ContractServer *cs = &_serveur;
    FakeServer &http = _serveur.http();
    http.on(QStringLiteral("POST"), ContractServer::api(kRacine), [etat, cs](const FakeServer::Request &r) {
        const QJsonObject corps = r.json().toObject();
        const QString boutique = corps.value(QStringLiteral("boutique_id")).toString();
        const auto permises = cs->idsBoutiquesPermises(r);
        if (!permises || !permises->contains(boutique))
            return detail(403, QStringLiteral("Accès refusé à cette boutique."));
        QMutexLocker verrou(&etat->mutex);
        etat->creations.append(corps);
        const QString idLocal = corps.value(QStringLiteral("id_local_smartphone")).toString();
        // A repeated creation gets the order as it stands now, with any reception since, and adds
        // nothing. The position is found because orders are never removed from the list.
        if (const auto deja = etat->creees.constFind(idLocal); deja != etat->creees.cend())
            return FakeServer::json(201, etat->commandes[etat->position(*deja)]);
        QJsonArray lignes;
        for (const QJsonValue &v : corps.value(QStringLiteral("lignes")).toArray()) {
            const QJsonObject l = v.toObject();
            // The product must belong to the shop of the order, not merely exist.
            const auto produit = cs->produitEtBoutique(l.value(QStringLiteral("produit_id")).toString());
            if (!produit || produit->first != boutique)
                return detail(422, QStringLiteral("Produit inconnu."));
            std::optional<QString> niveau;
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
            // The price is read from JSON text, "500" giving 500, and stored as a number; a value
            // that is not text counts as 0. The line number is consumed here, so a refusal further
            // down leaves a gap in the "l-" identifiers.
            lignes.append(etat->ligne(produit->second.id, produit->second.nom, l.value(QStringLiteral("quantite")).toInt(), 0,
                                      l.value(QStringLiteral("prix_achat_unitaire")).toString().toDouble(), niveau, facteur));
        }
        if (!etat->fournisseurs.contains(corps.value(QStringLiteral("fournisseur_id")).toString()))
            return detail(422, QStringLiteral("Fournisseur inconnu."));
        QJsonObject c = etat->nouvelle(boutique, corps.value(QStringLiteral("fournisseur_id")).toString(), lignes);
        if (corps.contains(QStringLiteral("date_livraison_prevue"))) {
            c.insert(QStringLiteral("date_livraison_prevue"), corps.value(QStringLiteral("date_livraison_prevue")));
            // nouvelle() already stored its own copy, so the delivery date must be written back;
            // index 0 is still this order because the lock has been held throughout.
            etat->commandes[0] = c;
        }
        etat->creees.insert(idLocal, c.value(QStringLiteral("id")).toString());
        return FakeServer::json(201, c);
    });
    http.on(QStringLiteral("GET"), ContractServer::api(kRacine), [etat, cs](const FakeServer::Request &r) {
        const QString boutique = r.query.queryItemValue(QStringLiteral("boutique_id"));
        const auto permises = cs->idsBoutiquesPermises(r);
        if (!permises || !permises->contains(boutique))
            return detail(403, QStringLiteral("Accès refusé à cette boutique."));
        QMutexLocker verrou(&etat->mutex);
        QJsonArray liste;
        for (const QJsonObject &c : std::as_const(etat->commandes))
            if (c.value(QStringLiteral("boutique_id")).toString() == boutique)
                liste.append(c);
        return FakeServer::json(200, liste);
    });
    // Serves what lies below the root: "cmd-3" alone reads the order, "cmd-3/annuler" and
    // "cmd-3/reception" act on it. The order is looked up before the access check because its shop
    // comes from the order itself, so an unknown id gives 404 rather than 403.
    const auto uneCommande = [etat, cs](const FakeServer::Request &r) {
        const QStringList segments = r.path.mid(ContractServer::api(kRacine).size()).split(u'/');
        QMutexLocker verrou(&etat->mutex);
        const qsizetype i = etat->position(segments.value(0));
        if (i < 0)
            return detail(404, QStringLiteral("Commande introuvable."));
        QJsonObject c = etat->commandes[i];
        const auto permises = cs->idsBoutiquesPermises(r);
        const QString boutique = c.value(QStringLiteral("boutique_id")).toString();
        if (!permises || !permises->contains(boutique))
            return detail(403, QStringLiteral("Accès refusé à cette boutique."));
        if (r.method == QLatin1String("GET") && segments.size() == 1)
            return FakeServer::json(200, c);
        const QString statut = c.value(QStringLiteral("statut")).toString();
        const bool ouverte = statut == QLatin1String("EN_COURS") || statut == QLatin1String("PARTIELLE");
        const QString action = segments.value(1);
        if (action == QLatin1String("annuler")) {
            if (!ouverte)
                return detail(409, QStringLiteral("Cette commande est déjà terminée."));
            // Cancelling a partly received order closes it as RECUE with what has arrived; only an
            // order with nothing received becomes ANNULEE.
            c.insert(QStringLiteral("statut"), statut == QLatin1String("PARTIELLE") ? "RECUE" : "ANNULEE");
            etat->commandes[i] = c;
            return FakeServer::json(200, c);
        }
        if (action != QLatin1String("reception"))
            return detail(404, QStringLiteral("Not Found"));
        const QJsonObject corps = r.json().toObject();
        etat->receptions.append(corps);
        const QString idLocal = corps.value(QStringLiteral("id_local_smartphone")).toString();
        // Tested before the status: the first sending may have completed the order, and its repeat
        // must get the order back, not a 409. The body has been recorded above either way.
        if (etat->recues.contains(idLocal))
            return FakeServer::json(200, c);
        if (!ouverte)
            return detail(409, QStringLiteral("Cette commande est déjà terminée."));
        const QString mode = corps.value(QStringLiteral("mode_paiement")).toString();
        if (!QStringList{QStringLiteral("CREDIT"), QStringLiteral("ESPECES"), QStringLiteral("MOBILE_MONEY")}.contains(mode))
            return detail(422, QStringLiteral("Mode de paiement inconnu."));
        // Line id → quantity arriving now. An id given twice keeps its last quantity, and an id
        // the order lacks is ignored.
        QHash<QString, int> recues;
        for (const QJsonValue &v : corps.value(QStringLiteral("lignes")).toArray())
            recues.insert(v.toObject().value(QStringLiteral("ligne_id")).toString(), v.toObject().value(QStringLiteral("quantite")).toInt());
        QJsonArray lignes = c.value(QStringLiteral("lignes")).toArray();
        double montantRecu = c.value(QStringLiteral("montant_recu")).toDouble();
        bool complete = true;
        // Stock additions wait here until every line has been accepted. The loop changes only
        // local copies, so a 422 on a later line leaves both order and stock as they were.
        QList<std::pair<QString, int>> entrees;
        for (qsizetype k = 0; k < lignes.size(); ++k) {
            QJsonObject l = lignes[k].toObject();
            const int q = recues.value(l.value(QStringLiteral("id")).toString(), 0);
            const int recue = l.value(QStringLiteral("quantite_recue")).toInt() + q;
            // With 10 ordered and 4 received, 7 more makes 11 and is refused, while 6 makes 10 and
            // fills the line.
            if (q < 0 || recue > l.value(QStringLiteral("quantite_commandee")).toInt())
                return detail(422, QStringLiteral("Plus que ce qui a été commandé."));
            l.insert(QStringLiteral("quantite_recue"), recue);
            montantRecu += q * l.value(QStringLiteral("prix_achat_unitaire")).toDouble();
            // Judged on the running total of every line, including those absent from this
            // reception, so one short line keeps the order PARTIELLE.
            complete = complete && recue >= l.value(QStringLiteral("quantite_commandee")).toInt();
            // Stock counts in units: 6 packs of 12 add 72. A line without a factor counts as 1.
            if (q > 0 && l.contains(QStringLiteral("produit_id")))
                entrees.append({l.value(QStringLiteral("produit_id")).toString(), q * l.value(QStringLiteral("facteur")).toInt(1)});
            lignes[k] = l;
        }
        for (const auto &[produitId, ajout] : entrees)
            if (auto produit = cs->produitEtBoutique(produitId)) {
                produit->second.stockActuel += ajout;
                cs->ajouterProduit(produit->first, produit->second);
            }
        c.insert(QStringLiteral("lignes"), lignes);
        c.insert(QStringLiteral("montant_recu"), montantRecu);
        c.insert(QStringLiteral("statut"), complete ? "RECUE" : "PARTIELLE");
        // Only credit has a due date. If the body gives none, inserting the undefined value
        // removes the key.
        if (mode == QLatin1String("CREDIT"))
            c.insert(QStringLiteral("date_echeance"), corps.value(QStringLiteral("date_echeance")));
        etat->commandes[i] = c;
        etat->recues.insert(idLocal, c.value(QStringLiteral("id")).toString());
        return FakeServer::json(200, c);
    };
    http.onPrefix(QStringLiteral("GET"), ContractServer::api(kRacine), uneCommande);
    http.onPrefix(QStringLiteral("POST"), ContractServer::api(kRacine), uneCommande);
}

ServeurCommandes::~ServeurCommandes() = default;

// Adding an id again replaces the supplier, but orders already made keep the name and telephone
// copied into them.
void ServeurCommandes::ajouterFournisseur(const QString &id, const QString &nom, std::optional<QString> telephone)
{
    QMutexLocker verrou(&_etat->mutex);
    _etat->fournisseurs.insert(id, {nom, std::move(telephone)});
}

// Seeds an order directly, without the checks of the POST route: an unknown product is named by
// its id, and lines may start partly received.
QJsonObject ServeurCommandes::ajouter(const QString &boutiqueId, const QString &fournisseurId, const QList<LigneInitiale> &lignes,
                                      const QJsonObject &champs)
{
    QJsonArray json;
    for (const LigneInitiale &l : lignes) {
        const auto produit = _serveur.produit(l.produitId);
        std::optional<QString> niveau;
        if (l.facteur > 1) {
            // The name is a default, replaced by that of the product's packaging with the same
            // factor, the last one if several match.
            niveau = QStringLiteral("Carton");
            if (produit)
                for (const auto &c : produit->conditionnements)
                    if (c.facteur == l.facteur)
                        niveau = c.nom;
        }
        // Taken per line and released at the end of each turn, so the lock below does not wait on
        // this one.
        QMutexLocker verrou(&_etat->mutex);
        json.append(_etat->ligne(l.produitId, produit ? produit->nom : l.produitId, l.quantite, l.recue, l.prix, niveau, l.facteur));
    }
    QMutexLocker verrou(&_etat->mutex);
    QJsonObject c = _etat->nouvelle(boutiqueId, fournisseurId, json);
    // Applied last, so the given fields override computed ones such as "statut"; the amounts are
    // not recalculated from them.
    for (auto it = champs.begin(); it != champs.end(); ++it)
        c.insert(it.key(), it.value());
    _etat->commandes[0] = c;
    return c;
}

std::optional<QJsonObject> ServeurCommandes::commande(const QString &id) const
{
    QMutexLocker verrou(&_etat->mutex);
    const qsizetype i = _etat->position(id);
    if (i < 0)
        return std::nullopt;
    return _etat->commandes[i];
}

QList<QJsonObject> ServeurCommandes::commandes() const
{
    QMutexLocker verrou(&_etat->mutex);
    return _etat->commandes;
}

QList<QJsonObject> ServeurCommandes::creations() const
{
    QMutexLocker verrou(&_etat->mutex);
    return _etat->creations;
}

// Includes repeats and receptions refused with 409 or 422, but not those stopped earlier by 404 or
// 403.
QList<QJsonObject> ServeurCommandes::receptions() const
{
    QMutexLocker verrou(&_etat->mutex);
    return _etat->receptions;
}

} // namespace Kovalu::Testing
