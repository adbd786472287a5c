/*
 * Answers the shop application's HTTP API from memory, so tests can run the real client against it
 * and inspect what arrived. A request first passes through avecPannes, which may refuse it, delay
 * it or lose its answer; servir then takes the lock, resolves the token to its shops and hands
 * over to Modele::traiter, which picks the operation by method and path. State lives in one Modele
 * guarded by one mutex, and the public methods seed it or return copies of it. Creations recognise
 * a repeated identifier and give back the earlier record, which lets a client resend after a lost
 * answer.
 */
#include "support/contract_server.h"
#include "support/contract_server_dashboard.h"
#include "support/contract_server_boutiques.h"
#include "support/contract_server_inscription.h"

#include "core/json/json.h"
#include "data/models/session_model.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QRandomGenerator>
#include <QSet>

#include <algorithm>
#include <cmath>
#include <mutex>

namespace Kovalu::Testing {

namespace {

using Response = FakeServer::Response;

// An error body is an object with the single key detail, for example {"detail": "Vente
// introuvable."} with status 404.
Response refus(int statut, const QString &detail)
{
    return FakeServer::json(statut, QJsonObject{{"detail", detail}});
}

// A missing key, a null and a value of another type all come out as an empty string, so callers
// test isEmpty() once for the three cases.
QString texte(const QJsonObject &objet, const char *cle)
{
    return objet.value(QLatin1String(cle)).toString();
}

// Cuts one page out of a list. With five entries, offset=2 and limit=2 give the entries at indexes
// 2 and 3; without a limit the rest of the list is given. A negative offset counts as 0, an offset
// past the end gives an empty array, and a limit that is not a number reads as 0 and also gives an
// empty array.
QJsonArray page(const QList<QJsonObject> &tous, const QUrlQuery &query)
{
    const int offset = std::max(0, query.queryItemValue(QStringLiteral("offset")).toInt());
    const int limite = query.hasQueryItem(QStringLiteral("limit")) ? query.queryItemValue(QStringLiteral("limit")).toInt()
                                                                    : int(tous.size());
    QJsonArray resultat;
    // The offset is widened before the limit is added, so the sum is not computed in int; min()
    // then keeps the index inside the list.
    for (qsizetype i = offset; i < std::min(tous.size(), qsizetype(offset) + limite); ++i)
        resultat.append(tous.at(i));
    return resultat;
}

} // namespace

// The server's whole memory and its rules. These methods take no lock themselves: the caller must
// hold mutex for the entire operation, so that checking and changing form one step. The mutex is
// not recursive, so nothing here may call a ContractServer accessor that locks it; the static
// helpers maintenant() and totalVente() do not touch it.
struct ContractServer::Modele {
    // One fault waiting for a given method and path.
    struct Programmee {
        QString methode;
        QString chemin;
        // Matching requests left until the fault strikes, the striking one included: 1 means the
        // next one.
        int restant;
        Panne panne;
    };
    // The answer dropped last, to drop the transport's immediate resend of the same request too.
    struct Coupure {
        QString methode;
        QString chemin;
        QByteArray corps;
        // Measures the time since the drop, which bounds how long an identical request counts as
        // its resend.
        QElapsedTimer depuis;
    };

    // Mutable so that the const accessors can lock it too.
    mutable std::mutex mutex;
    // While this is empty no token is checked and a request sees all known shops; the first
    // account added switches checking on.
    QHash<QString, QSet<QString>> comptes; // token → shops
    QHash<QString, QString> noms;          // token → user name
    QList<std::pair<QString, QString>> boutiques;
    // Extra fields per shop, laid over the basic ones when the shop list is served.
    QHash<QString, QJsonObject> detailsBoutiques;
    QHash<QString, QList<Models::ProduitModelLite>> produits;
    QHash<QString, QList<Models::CategorieModelLite>> categories;
    QList<Models::ProduitUniteModel> unites;
    QList<Models::TierModel> clients;
    QList<Session> sessions;
    // Expenses exactly as received, next to the identifier given to them here; session summaries
    // read the amounts back from that JSON.
    QList<Enregistrement> depenses;
    // Movements that devices pushed. They are separate from mouvements below, which holds the
    // history served by the GET route: a push does not add to that history.
    QList<Enregistrement> mouvementsRecus;
    QList<Enregistrement> paiements;
    // Each record's payments as "/tiers/<id>/paiements" gives them, newest first.
    QHash<QString, QList<QJsonObject>> historiquePaiements;
    QList<Devis> devis;
    int compteur = 0; // server identifiers
    QHash<QString, QList<QJsonObject>> mouvements;
    // Receipt settings per shop; a shop without an entry is answered with null.
    QHash<QString, QJsonObject> recus;
    QList<Vente> ventes;
    QHash<QString, int> numeros; // last number given, per shop
    // Device identifier to the message it is refused with. Sales, expenses and stock movements all
    // consult it.
    QHash<QString, QString> refusees;
    // Device identifiers that make an entire push fail with 500 as soon as one of them is in it.
    QSet<QString> plantees;
    QList<Retour> retours;
    QList<Programmee> programmees;
    std::optional<Coupure> coupure;

    // Counts this request against each fault scheduled for its route and returns the one that
    // falls due, if there is one. Two faults on one route with ranks 1 and 2 strike in turn: the
    // first request uses up the first and brings the second down to 1, and the next request meets
    // it.
    std::optional<Panne> panneDue(const QString &methode, const QString &chemin)
    {
        std::optional<Panne> due;
        for (auto &p : programmees) {
            // The decrement sits after the method and path tests, so other routes leave the count
            // alone, and before !due, so that each matching fault advances even when one was
            // already found. Of two falling due together, the one scheduled first wins.
            if (p.methode == methode && p.chemin == chemin && --p.restant == 0 && !due)
                due = p.panne;
        }
        // Spent faults leave the list at once, otherwise their count would go on below zero.
        programmees.removeIf([](const Programmee &p) { return p.restant <= 0; });
        return due;
    }

    // Another client's request (the shop list read in the background) may come between the cut
    // and its resend: it neither is the resend nor disarms it.
    bool resendDeLaCoupure(const FakeServer::Request &r, const QString &chemin)
    {
        if (!coupure)
            return false;
        // After two seconds the same request is taken for a new attempt by the application and not
        // for the transport's resend, so it is handled normally and the cut is forgotten.
        if (coupure->depuis.elapsed() >= 2000) {
            coupure.reset();
            return false;
        }
        // Method, path and body together identify the resend; the query is not compared.
        const bool resend = coupure->methode == r.method && coupure->chemin == chemin && coupure->corps == r.body;
        // A cut swallows a single resend. Clearing it means a third identical request gets a real
        // answer.
        if (resend)
            coupure.reset();
        return resend;
    }

    // Drops the seven characters of "Bearer " and looks the rest up. A token without a registered
    // name gives "Awa", so tests that create no account still have an author.
    QString nomDuJeton(const FakeServer::Request &r) const
    {
        return noms.value(r.header(QStringLiteral("Authorization")).mid(7), QStringLiteral("Awa"));
    }

    // One counter serves every kind of record, so numbers are unique across prefixes but have gaps
    // within one: srv-m-1 may be followed by srv-d-2.
    QString nouvelId(const char *prefixe) { return QStringLiteral("srv-%1-%2").arg(QLatin1String(prefixe)).arg(++compteur); }

    // The pointer leads into the stored list, so changes made through it last. It must not be kept
    // across an append to sessions, which may move the elements. An unknown identifier gives null.
    Session *sessionDe(const QString &id)
    {
        for (auto &s : sessions) {
            if (s.id == id)
                return &s;
        }
        return nullptr;
    }
    // A record that names no session (key absent or null) passes. One that does must name a
    // session of this same shop; a session of another shop counts as unknown.
    bool sessionConnue(const QString &boutique, const QJsonValue &id)
    {
        if (!id.isString())
            return true;
        const Session *s = sessionDe(id.toString());
        return s && s->boutiqueId == boutique;
    }
    // Looks across all shops, so callers compare boutiqueId where access matters. The pointer
    // allows the balance to be changed in place.
    Models::TierModel *clientDe(const QString &id)
    {
        for (auto &c : clients) {
            if (c.id == id)
                return &c;
        }
        return nullptr;
    }
    // Restricted to one shop's catalogue and returned for modification, which is how a stock
    // movement reaches the stored quantity.
    Models::ProduitModelLite *produitDe(const QString &boutique, const QString &id)
    {
        for (auto &p : produits[boutique]) {
            if (p.id == id)
                return &p;
        }
        return nullptr;
    }
    // Finds a record by the identifier the device gave it, read from the JSON as received. This is
    // what makes a resent expense, movement or payment recognisable as a repeat.
    static const Enregistrement *parIdLocal(const QList<Enregistrement> &liste, const QString &idLocal)
    {
        for (const auto &e : liste) {
            if (texte(e.recue, "id_local_smartphone") == idLocal)
                return &e;
        }
        return nullptr;
    }

    // Three outcomes must be kept apart: nothing means the token is not accepted and becomes 401,
    // an empty set means a valid account without shops, and otherwise the set limits what the
    // operations below may touch.
    std::optional<QSet<QString>> boutiquesDuJeton(const FakeServer::Request &r) const
    {
        // In the open mode even a request without an Authorization header passes. Shops known only
        // through their products are included, so a test may add products without declaring the
        // shop.
        if (comptes.isEmpty()) {
            QSet<QString> toutes;
            for (const auto &[id, nom] : boutiques)
                toutes.insert(id);
            for (auto it = produits.keyBegin(); it != produits.keyEnd(); ++it)
                toutes.insert(*it);
            return toutes;
        }
        const QString entete = r.header(QStringLiteral("Authorization"));
        if (!entete.startsWith(QStringLiteral("Bearer ")))
            return std::nullopt;
        // Seven is the length of "Bearer ", whose presence was checked just above.
        const auto trouve = comptes.constFind(entete.mid(7));
        if (trouve == comptes.constEnd())
            return std::nullopt;
        return *trouve;
    }

    // A const lookup: value() adds no entry for an unknown shop, which operator[] would do.
    bool possedeProduit(const QString &boutique, const QString &id) const
    {
        const auto &liste = produits.value(boutique);
        return std::any_of(liste.begin(), liste.end(), [&](const auto &p) { return p.id == id; });
    }

    // Why the sale cannot be taken, or nothing.
    std::optional<QString> refusDe(const QString &boutique, const QJsonObject &vente) const
    {
        // The device identifier comes first because repeats are recognised by it; a sale without
        // one could not be matched when sent again.
        const QString idLocal = vente.value(QStringLiteral("id_local_smartphone")).toString();
        if (idLocal.isEmpty())
            return QStringLiteral("id_local_smartphone manquant");
        // A refusal prepared by the test takes precedence over the checks on the content, so its
        // message is the one returned.
        if (const auto raison = refusees.constFind(idLocal); raison != refusees.constEnd())
            return *raison;
        // sessionConnue() is not const because it goes through a lookup that returns a modifiable
        // pointer; it changes nothing, which is why the cast is acceptable here.
        if (const auto session = vente.value(QStringLiteral("session_id"));
            !const_cast<Modele *>(this)->sessionConnue(boutique, session))
            return QStringLiteral("Session de caisse inconnue : ") + session.toString();
        // A sale without a customer passes. With one, the record must exist in the same shop: a
        // customer of shop b2 is unknown to a sale in b1.
        if (const auto tier = vente.value(QStringLiteral("tier_id")); tier.isString()
            && std::none_of(clients.begin(), clients.end(), [&](const auto &c) {
                   return c.id == tier.toString() && c.boutiqueId == boutique;
               }))
            return QStringLiteral("Client inconnu : ") + tier.toString();
        for (const auto &valeur : vente.value(QStringLiteral("lignes")).toArray()) {
            const QJsonObject ligne = valeur.toObject();
            // A line without a product identifier skips this check, while an identifier has to
            // exist in the shop's catalogue.
            if (const auto produit = ligne.value(QStringLiteral("produit_id"));
                produit.isString() && !possedeProduit(boutique, produit.toString()))
                return QStringLiteral("Produit inconnu : ") + produit.toString();
            // The serial number must belong to a unit of this shop; the unit's current status
            // plays no part in the check.
            if (const auto serie = ligne.value(QStringLiteral("numero_serie")); serie.isString()
                && std::none_of(unites.begin(), unites.end(), [&](const auto &u) {
                       return u.numeroSerie == serie.toString() && u.boutiqueId == boutique;
                   }))
                return QStringLiteral("IMEI inconnu : ") + serie.toString();
        }
        return std::nullopt;
    }

    // Looks for a sale by its device identifier, not by the identifier given here. The result
    // points into ventes and is good until the next sale is appended.
    const Vente *venteDe(const QString &idLocal) const
    {
        for (const auto &v : ventes) {
            if (v.recue.value(QStringLiteral("id_local_smartphone")).toString() == idLocal)
                return &v;
        }
        return nullptr;
    }

    // Records a sale and applies its effects on stock, serial units and debt. It checks nothing:
    // push() must already have validated the sale and made sure it is not a repeat, otherwise the
    // stock would go down twice.
    void prendre(const QString &boutique, const QJsonObject &vente, const QString &caissier)
    {
        // Each shop numbers its sales from 1 independently, so the first sale of b1 becomes number
        // 1 with the identifier srv-v-b1-1.
        const int numero = ++numeros[boutique];
        ventes.append({QStringLiteral("srv-v-%1-%2").arg(boutique).arg(numero), numero, boutique, vente, caissier});
        double total = 0;
        for (const auto &valeur : vente.value(QStringLiteral("lignes")).toArray()) {
            const QJsonObject ligne = valeur.toObject();
            total += ligne.value(QStringLiteral("quantite")).toDouble() * ligne.value(QStringLiteral("prix_vendu_reel")).toDouble();
            const QString produit = ligne.value(QStringLiteral("produit_id")).toString();
            for (auto &p : produits[boutique]) {
                // Stock is counted in base units: two packs with a facteur of 6 take off 12. A
                // line without a facteur counts as 1. Nothing stops the result from going below
                // zero.
                if (p.id == produit)
                    p.stockActuel -= ligne.value(QStringLiteral("quantite")).toInt() * ligne.value(QStringLiteral("facteur")).toInt(1);
            }
            const QString serie = ligne.value(QStringLiteral("numero_serie")).toString();
            for (auto &u : unites) {
                // The empty test matters: without it, a line with no serial number could match a
                // unit whose number is empty. A match marks the unit as sold and ties it to the
                // sale appended above.
                if (!serie.isEmpty() && u.numeroSerie == serie && u.boutiqueId == boutique) {
                    u.statut = QString::fromLatin1(Models::ProduitUniteModel::kVendu);
                    u.venteId = ventes.last().venteId;
                }
            }
        }
        // A credit sale is what the customer owes until a payment comes.
        const double du = total - vente.value(QStringLiteral("montant_acompte")).toDouble();
        // Only the part not covered by the deposit becomes debt: a credit sale of 1500 with 500
        // paid adds 1000. One covered in full by its deposit adds nothing.
        if (texte(vente, "mode_paiement") == u"CREDIT" && du > 0) {
            // A credit sale that names no known customer leaves all balances as they are. The new
            // balance is rounded to two decimals so that repeated additions do not build up binary
            // fractions: 0.1 plus 0.2 is stored as 0.3.
            if (auto *client = clientDe(texte(vente, "tier_id")))
                client->soldeDu = std::round((client->soldeDu + du) * 100) / 100;
        }
    }

    // Returns the first reason to refuse an expense, or nothing. Repeats are not considered here,
    // because push() skips an expense it already holds before asking.
    std::optional<QString> refusDepense(const QString &boutique, const QJsonObject &depense)
    {
        const QString idLocal = texte(depense, "id_local_smartphone");
        if (idLocal.isEmpty())
            return QStringLiteral("id_local_smartphone manquant");
        if (const auto raison = refusees.constFind(idLocal); raison != refusees.constEnd())
            return *raison;
        if (!sessionConnue(boutique, depense.value(QStringLiteral("session_id"))))
            return QStringLiteral("Session de caisse inconnue : ") + texte(depense, "session_id");
        // A missing or non-numeric amount reads as 0 and so is refused along with negative ones.
        if (depense.value(QStringLiteral("montant")).toDouble() <= 0)
            return QStringLiteral("Le montant d’une dépense doit être positif.");
        return std::nullopt;
    }

    // A movement is refused for an unknown product, or with 409 when its identifier already names
    // another movement (the same one sent again is a repeat).
    std::optional<std::pair<int, QString>> refusMouvement(const QString &boutique, const QJsonObject &mouvement)
    {
        // The reason carries a status of its own because two are possible: 422 for content that
        // cannot be taken and 409 for an identifier already in use.
        const QString idLocal = texte(mouvement, "id_local_smartphone");
        if (idLocal.isEmpty())
            return std::pair(422, QStringLiteral("id_local_smartphone manquant"));
        // The complete JSON is compared. An identical movement passes and is later reported as a
        // repeat; a single differing field, such as another quantity under the same identifier, is
        // a conflict.
        if (const auto *deja = parIdLocal(mouvementsRecus, idLocal))
            return deja->recue == mouvement ? std::nullopt
                                            : std::optional(std::pair(409, QStringLiteral("Identifiant de mouvement déjà utilisé.")));
        // Placed after the repeat check, so a movement already taken is still acknowledged when
        // its identifier is put on the refusal list later.
        if (const auto raison = refusees.constFind(idLocal); raison != refusees.constEnd())
            return std::pair(422, *raison);
        if (!produitDe(boutique, texte(mouvement, "produit_id")))
            return std::pair(422, QStringLiteral("Produit inconnu : ") + texte(mouvement, "produit_id"));
        return std::nullopt;
    }

    // Applies one movement and describes the outcome. A repeat leaves the stock alone and reports
    // the identifier given the first time with the stock as it is now, which other operations may
    // have changed since.
    QJsonObject prendreMouvement(const QString &boutique, const QJsonObject &mouvement)
    {
        const QString idLocal = texte(mouvement, "id_local_smartphone");
        auto *produit = produitDe(boutique, texte(mouvement, "produit_id"));
        if (const auto *deja = parIdLocal(mouvementsRecus, idLocal)) {
            return {{"id_local_smartphone", idLocal}, {"mouvement_id", deja->serveurId}, {"deja_synchronise", true},
                    {"stock_actuel", produit->stockActuel}, {"avertissement", QJsonValue::Null}};
        }
        const int quantite = mouvement.value(QStringLiteral("quantite")).toInt();
        // ENTREE adds and any other type takes off. From a stock of 5, an entry of 8 gives 13 and
        // an exit of 8 gives -3.
        produit->stockActuel += texte(mouvement, "type_mouvement") == u"ENTREE" ? quantite : -quantite;
        mouvementsRecus.append({nouvelId("m"), boutique, mouvement});
        QJsonValue avertissement = QJsonValue::Null;
        // Going below zero is not a refusal: the movement is kept and the answer carries a warning
        // with the resulting figure.
        if (produit->stockActuel < 0)
            avertissement = QStringLiteral("Le stock de « %1 » devient négatif (%2).").arg(produit->nom).arg(produit->stockActuel);
        return {{"id_local_smartphone", idLocal}, {"mouvement_id", mouvementsRecus.last().serveurId},
                {"deja_synchronise", false}, {"stock_actuel", produit->stockActuel}, {"avertissement", avertissement}};
    }

    // `caissier`: the name of the account that sends, who recorded the sales as the server sees it.
    Response push(const QString &boutique, const QJsonObject &corps, const QString &caissier)
    {
        // A non-empty list under the old key is refused outright, so a client still using it fails
        // visibly; an absent or empty one is ignored.
        if (!corps.value(QStringLiteral("entrees_stock")).toArray().isEmpty())
            return refus(422, QStringLiteral("« entrees_stock » n’est plus pris : envoyez « mouvements_stock »."));
        const QJsonArray recues = corps.value(QStringLiteral("ventes")).toArray();
        const QJsonArray depensesRecues = corps.value(QStringLiteral("depenses")).toArray();
        const QJsonArray mouvementsDuLot = corps.value(QStringLiteral("mouvements_stock")).toArray();
        // Looked for in the three lists before any other check, so a simulated crash leaves
        // nothing half recorded.
        for (const QJsonArray &liste : {recues, depensesRecues, mouvementsDuLot}) {
            for (const auto &valeur : liste) {
                if (plantees.contains(texte(valeur.toObject(), "id_local_smartphone")))
                    return refus(500, QStringLiteral("Erreur interne du serveur."));
            }
        }
        // Everything is checked before anything is taken: a refused request changes nothing.
        for (const auto &valeur : recues) {
            const QJsonObject vente = valeur.toObject();
            // A sale already held is not judged again. Its resend therefore succeeds even if the
            // customer or product it names has since been removed.
            if (venteDe(vente.value(QStringLiteral("id_local_smartphone")).toString()))
                continue;
            if (const auto raison = refusDe(boutique, vente))
                return refus(422, *raison);
        }
        for (const auto &valeur : depensesRecues) {
            const QJsonObject depense = valeur.toObject();
            // As with sales, a known expense skips validation and will be answered from the stored
            // record.
            if (parIdLocal(depenses, texte(depense, "id_local_smartphone")))
                continue;
            if (const auto raison = refusDepense(boutique, depense))
                return refus(422, *raison);
        }
        for (const auto &valeur : mouvementsDuLot) {
            // The status travels with the message here, since a movement may be refused with 409
            // as well as 422.
            if (const auto raison = refusMouvement(boutique, valeur.toObject()))
                return refus(raison->first, raison->second);
        }
        // From here on the batch is accepted and the lists are applied in turn. Results are
        // appended in the order received, so the client can pair them with what it sent by
        // position as well as by identifier.
        QJsonArray resultats;
        for (const auto &valeur : recues) {
            const QJsonObject vente = valeur.toObject();
            const QString idLocal = vente.value(QStringLiteral("id_local_smartphone")).toString();
            // Looked up again for each entry and not remembered from the validation pass, so the
            // same sale twice in one batch is recorded once and its second result says
            // deja_synchronisee.
            const bool deja = venteDe(idLocal) != nullptr;
            if (!deja)
                prendre(boutique, vente, caissier);
            // The reference is taken after prendre(), because appending a sale may move the stored
            // elements. The sale is certain to be there, either from before or from the line
            // above.
            const Vente &prise = *venteDe(idLocal);
            resultats.append(QJsonObject{{"id_local_smartphone", idLocal}, {"vente_id", prise.venteId},
                                         {"numero", prise.numero}, {"deja_synchronisee", deja}});
        }
        QJsonArray resultatsDepenses;
        for (const auto &valeur : depensesRecues) {
            const QJsonObject depense = valeur.toObject();
            const QString idLocal = texte(depense, "id_local_smartphone");
            // This pointer is used below only when it was found, in which case nothing was
            // appended and it still points at its element; for a new expense the identifier comes
            // from the last entry.
            const Enregistrement *deja = parIdLocal(depenses, idLocal);
            if (!deja)
                depenses.append({nouvelId("d"), boutique, depense});
            resultatsDepenses.append(QJsonObject{{"id_local_smartphone", idLocal},
                                                 {"transaction_id", deja ? deja->serveurId : depenses.last().serveurId},
                                                 {"deja_synchronisee", deja != nullptr}});
        }
        QJsonArray resultatsMouvements;
        // Movements are applied one after another, so each result shows the running stock: from
        // 10, exits of 3 and 2 report 7 and then 5.
        for (const auto &valeur : mouvementsDuLot)
            resultatsMouvements.append(prendreMouvement(boutique, valeur.toObject()));
        return FakeServer::json(200, QJsonObject{{"ventes", resultats}, {"depenses", resultatsDepenses},
                                                  {"mouvements_stock", resultatsMouvements}, {"alertes_stock", QJsonArray{}}});
    }

    // A return of the whole sale: its goods back in stock, its serial units back on sale. The cash
    // given back is what was paid (the deposit of a credit sale), the rest lowers the debt. A repeat
    // with the same "id_retour" gives the same return; a second whole return is refused.
    Response retourner(const QSet<QString> &permises, const QString &venteId, const QJsonObject &corps)
    {
        // The iterator is kept through the whole method, which is fine because returns are
        // recorded in their own list and ventes is not resized here.
        const auto vente = std::find_if(ventes.begin(), ventes.end(), [&](const Vente &v) { return v.venteId == venteId; });
        if (vente == ventes.end())
            return refus(404, QStringLiteral("Vente introuvable."));
        if (!permises.contains(vente->boutiqueId))
            return refus(403, QStringLiteral("Accès refusé à cette boutique."));
        // The repeat is searched before the other refusals. A client that lost the first answer
        // thus gets that same return back, and not the conflict for a sale already returned.
        const QString idRetour = corps.value(QStringLiteral("id_retour")).toString();
        for (const Retour &r : retours) {
            // An empty identifier matches nothing, so returns sent without one cannot be mistaken
            // for repeats of each other.
            if (!idRetour.isEmpty() && r.idRetour == idRetour)
                return FakeServer::json(200, QJsonObject{{"retour", r.reponse}});
        }
        // The mere presence of the key is refused, whatever it holds, because amounts and stock
        // are worked out below from the complete sale.
        if (corps.contains(QStringLiteral("lignes")))
            return refus(422, QStringLiteral("Ce serveur de contrat ne prend que le retour de toute la vente."));
        if (std::any_of(retours.begin(), retours.end(), [&](const Retour &r) { return r.venteId == venteId; }))
            return refus(409, QStringLiteral("Cette vente a déjà été retournée."));

        double total = 0;
        for (const auto &valeur : vente->recue.value(QStringLiteral("lignes")).toArray()) {
            const QJsonObject ligne = valeur.toObject();
            total += ligne.value(QStringLiteral("quantite")).toInt() * ligne.value(QStringLiteral("prix_vendu_reel")).toDouble();
            const QString produit = ligne.value(QStringLiteral("produit_id")).toString();
            for (auto &p : produits[vente->boutiqueId]) {
                // Mirrors the recording of the sale: quantity times facteur goes back, so two
                // packs of 6 restore 12. Products no longer in the catalogue are skipped.
                if (p.id == produit)
                    p.stockActuel += ligne.value(QStringLiteral("quantite")).toInt() * ligne.value(QStringLiteral("facteur")).toInt(1);
            }
            const QString serie = ligne.value(QStringLiteral("numero_serie")).toString();
            for (auto &u : unites) {
                // The unit becomes available and loses its link to the sale, so its number can be
                // sold again.
                if (!serie.isEmpty() && u.numeroSerie == serie && u.boutiqueId == vente->boutiqueId) {
                    u.statut = QString::fromLatin1(Models::ProduitUniteModel::kDisponible);
                    u.venteId.reset();
                }
            }
        }
        const bool credit = vente->recue.value(QStringLiteral("mode_paiement")).toString() == u"CREDIT";
        // For a credit sale of 1500 with a deposit of 500, 500 is handed back and the remaining
        // 1000 is reported as debt reduction. The clamp keeps a deposit above the total from
        // returning more than the sale was worth. Other payment modes return the full total.
        const double rendu = credit ? std::clamp(vente->recue.value(QStringLiteral("montant_acompte")).toDouble(), 0.0, total) : total;
        // Entries are not removed from retours, so its size plus one gives a fresh identifier:
        // srv-r-1, srv-r-2 and so on.
        const QJsonObject reponse{{"id", QStringLiteral("srv-r-%1").arg(retours.size() + 1)},
                                  {"date_retour", Json::writeDateTime(ContractServer::maintenant())},
                                  {"montant", total},
                                  {"echange", corps.value(QStringLiteral("echange")).toBool()},
                                  {"auteur_nom", "Awa"},
                                  {"montant_dette_reduite", total - rendu},
                                  {"montant_rendu", rendu},
                                  {"lignes", QJsonArray{}}};
        // The answer is stored with the return, so a repeat receives the same date, amounts and
        // identifier and nothing is recomputed.
        retours.append({venteId, idRetour, corps, reponse});
        return FakeServer::json(200, QJsonObject{{"retour", reponse}});
    }

    // The device chooses the customer's identifier. Checks run from the body to the access right
    // to the repeat to the telephone conflict; a new record gives 201 and a repeat 200.
    Response creerClient(const QSet<QString> &permises, const QJsonObject &corps)
    {
        const QString id = corps.value(QStringLiteral("id")).toString();
        const QString boutique = corps.value(QStringLiteral("boutique_id")).toString();
        if (id.isEmpty() || corps.value(QStringLiteral("nom")).toString().trimmed().isEmpty())
            return refus(422, QStringLiteral("Le nom est obligatoire."));
        if (!permises.contains(boutique))
            return refus(403, QStringLiteral("Accès refusé à cette boutique."));
        // This has to precede the telephone check: a resent creation would otherwise collide with
        // the number it registered itself.
        for (const auto &c : clients) {
            if (c.id == id)
                return FakeServer::json(200, c.toJson());
        }
        const auto telephone = corps.value(QStringLiteral("telephone"));
        // Numbers are unique within a shop, so the same number may exist in b1 and in b2. A
        // customer without a number never conflicts.
        if (telephone.isString() && std::any_of(clients.begin(), clients.end(), [&](const auto &c) {
                return c.boutiqueId == boutique && c.telephone == telephone.toString();
            }))
            return refus(409, QStringLiteral("Ce numéro de téléphone est déjà enregistré."));
        Models::TierModel client{.id = id,
                                 .boutiqueId = boutique,
                                 .nom = corps.value(QStringLiteral("nom")).toString(),
                                 .telephone = telephone.isString() ? std::optional(telephone.toString()) : std::nullopt,
                                 .typeTiers = corps.value(QStringLiteral("type_tiers")).toString(),
                                 .soldeDu = Json::parseDouble(corps.value(QStringLiteral("solde_initial")))};
        clients.append(client);
        return FakeServer::json(201, client.toJson());
    }

    // A record the account's shops hold: PATCH changes its name and number (a number another
    // record of the shop has is a conflict), DELETE removes it.
    Response changerClient(const QString &methode, const QString &id, const QJsonObject &corps, const QSet<QString> &permises)
    {
        const auto c = std::find_if(clients.begin(), clients.end(), [&](const auto &x) { return x.id == id; });
        if (c == clients.end())
            return refus(404, QStringLiteral("Client introuvable."));
        if (!permises.contains(c->boutiqueId))
            return refus(403, QStringLiteral("Accès refusé à cette boutique."));
        if (methode == u"DELETE") {
            // Erasing invalidates the iterator, so the answer is returned at once without reading
            // the record again.
            clients.erase(c);
            return FakeServer::json(200, QJsonObject{{"ok", true}});
        }
        const auto nom = corps.value(QStringLiteral("nom"));
        const auto telephone = corps.value(QStringLiteral("telephone"));
        // Both keys have to be sent. A null telephone clears the number, while an absent key is
        // neither a string nor null and is refused.
        if (!nom.isString() || nom.toString().trimmed().isEmpty() || !(telephone.isString() || telephone.isNull()))
            return refus(422, QStringLiteral("Le nom est obligatoire."));
        if (telephone.isString() && std::any_of(clients.begin(), clients.end(), [&](const auto &x) {
                // The record itself is left out of the comparison, so changing a name while
                // keeping the number is not a conflict.
                return x.id != id && x.boutiqueId == c->boutiqueId && x.telephone == telephone.toString();
            }))
            return refus(409, QStringLiteral("Ce numéro de téléphone est déjà enregistré."));
        c->nom = nom.toString();
        c->telephone = telephone.isString() ? std::optional(telephone.toString()) : std::nullopt;
        return FakeServer::json(200, c->toJson());
    }

    // Goes through the client's own session model, so the field names and formats are the ones the
    // application reads.
    static QJsonObject json(const Session &s)
    {
        Models::SessionModel modele{.id = s.id,
                                    .boutiqueId = s.boutiqueId,
                                    .utilisateurNom = s.utilisateurNom,
                                    .dateOuverture = s.dateOuverture,
                                    .dateFermeture = s.dateFermeture,
                                    .montantInitial = s.montantInitial,
                                    .montantFinalDeclare = s.montantFinalDeclare,
                                    .statut = s.statut};
        return modele.toJson();
    }
    static double totalVente(const Vente &v) { return ContractServer::totalVente(v.recue); }
    // A total fixed by the test wins; without one, the sales attached to the session are added up.
    // This lets a test show a past session with a total and no sales behind it.
    double totalVentes(const Session &s) const
    {
        if (s.totalVentes)
            return *s.totalVentes;
        double total = 0;
        for (const auto &v : ventes)
            total += texte(v.recue, "session_id") == s.id ? totalVente(v) : 0;
        return total;
    }
    // The drawer of the session from the sales and expenses taken: cash sales (the cash part of a
    // mixed one) in, expenses out.
    QJsonObject resume(const Session &s) const
    {
        // Starts from the session as it would be served, with the counters at their defaults, and
        // fills them from the recorded sales and expenses at each call; no running totals need
        // keeping up to date.
        Models::SessionResumeModel modele{.session = Models::SessionModel::fromJson(json(s))};
        for (const auto &v : ventes) {
            if (texte(v.recue, "session_id") != s.id)
                continue;
            ++modele.nbVentes;
            const double total = totalVente(v);
            const QString mode = texte(v.recue, "mode_paiement");
            // A cash sale counts in full, a mixed one for its montant_especes, and other modes for
            // nothing. A mixed sale of 1000 with 400 in cash adds 400 to the cash total and 600 to
            // the other.
            const double especes = mode == u"ESPECES" ? total
                                   : mode == u"MIXTE" ? v.recue.value(QStringLiteral("montant_especes")).toDouble()
                                                      : 0;
            modele.totalVentesEspeces += especes;
            modele.totalVentesAutres += total - especes;
        }
        for (const auto &d : depenses) {
            if (texte(d.recue, "session_id") == s.id)
                modele.totalSorties += d.recue.value(QStringLiteral("montant")).toDouble();
        }
        // What should be in the drawer: an opening amount of 10000, cash sales of 400 and expenses
        // of 1000 give 9400.
        modele.montantTheorique = s.montantInitial + modele.totalVentesEspeces - modele.totalSorties;
        // The gap exists only once an amount was declared at closing. Declaring 9300 against an
        // expected 9400 gives -100, and any non-zero gap is flagged.
        if (s.montantFinalDeclare) {
            modele.ecart = *s.montantFinalDeclare - modele.montantTheorique;
            modele.ecartSignale = *modele.ecart != 0;
        }
        return modele.toJson();
    }

    // Opening is idempotent on the session's identifier; another open session of the shop is the
    // one conflict.
    Response ouvrirSession(const FakeServer::Request &r, const QSet<QString> &permises)
    {
        // The shop comes from the body here and not from the query, so the access check is made on
        // that value.
        const QJsonObject corps = r.json().toObject();
        const QString boutique = texte(corps, "boutique_id");
        const QString id = texte(corps, "id");
        if (!permises.contains(boutique))
            return refus(403, QStringLiteral("Accès refusé à cette boutique."));
        if (id.isEmpty())
            return refus(422, QStringLiteral("Identifiant de session manquant."));
        // Tested before the open-session conflict: the session being resent is usually the open
        // one, and it would otherwise be refused because of itself.
        if (const Session *deja = sessionDe(id))
            return FakeServer::json(200, json(*deja));
        // This route keeps at most one open session per shop. Sessions that a test adds directly
        // do not pass through the check.
        if (std::any_of(sessions.begin(), sessions.end(),
                        [&](const Session &s) { return s.boutiqueId == boutique && s.statut == u"OUVERT"; }))
            return refus(409, QStringLiteral("Une session de caisse est déjà ouverte pour cette boutique."));
        // The device's opening time is kept when it can be parsed, because an opening may be
        // uploaded later than it happened; otherwise the server's time is used. The name comes
        // from the token and not from the body.
        Session session{.id = id,
                        .boutiqueId = boutique,
                        .utilisateurNom = nomDuJeton(r),
                        .dateOuverture = Json::parseDateTime(texte(corps, "date_ouverture"))
                                             .value_or(ContractServer::maintenant()),
                        .montantInitial = corps.value(QStringLiteral("montant_initial")).toDouble()};
        sessions.append(session);
        return FakeServer::json(201, json(session));
    }

    // Closing a closed session again is a repeat: answered, nothing changes.
    Response fermerSession(const FakeServer::Request &r, const QString &id, const QSet<QString> &permises)
    {
        Session *session = sessionDe(id);
        // An unknown session and one of a shop outside the account give the same 404, so the
        // answer does not tell them apart.
        if (!session || !permises.contains(session->boutiqueId))
            return refus(404, QStringLiteral("Session introuvable."));
        // The first closing counts: a repeat keeps the declared amount and date already stored and
        // only gets the summary again.
        if (session->statut != u"FERME") {
            const QJsonObject corps = r.json().toObject();
            session->statut = QStringLiteral("FERME");
            session->montantFinalDeclare = corps.value(QStringLiteral("montant_final_declare")).toDouble();
            session->dateFermeture = Json::parseDateTime(texte(corps, "date_fermeture"))
                                         .value_or(ContractServer::maintenant());
            // Counts closings that took effect, so a test can tell that a resend did not close the
            // session twice.
            ++session->fermetures;
        }
        return FakeServer::json(200, resume(*session));
    }

    // A payment is idempotent on its device identifier; the server deducts at most what is owed,
    // and refuses one on an account that owes nothing.
    Response payer(const QString &tierId, const QJsonObject &corps, const QSet<QString> &permises)
    {
        // The pointer stays usable throughout, since a payment changes the customer's balance but
        // not the list of customers.
        Models::TierModel *client = clientDe(tierId);
        if (!client || !permises.contains(client->boutiqueId))
            return refus(404, QStringLiteral("Client introuvable."));
        const QString idLocal = texte(corps, "id_local_smartphone");
        if (idLocal.isEmpty())
            return refus(422, QStringLiteral("id_local_smartphone manquant"));
        // A repeat deducts nothing. It returns the customer with today's balance and the amount
        // applied the first time, which is present because each entry in this list is appended
        // below with it.
        if (const Enregistrement *deja = parIdLocal(paiements, idLocal)) {
            QJsonObject reponse = client->toJson();
            reponse.insert(QStringLiteral("montant_applique"), *deja->applique);
            return FakeServer::json(200, reponse);
        }
        // The session must belong to the customer's shop; a payment without a session is accepted.
        if (!sessionConnue(client->boutiqueId, corps.value(QStringLiteral("session_id"))))
            return refus(422, QStringLiteral("Session de caisse inconnue : ") + texte(corps, "session_id"));
        const double montant = corps.value(QStringLiteral("montant")).toDouble();
        if (montant <= 0)
            return refus(422, QStringLiteral("Le montant doit être positif."));
        if (client->soldeDu <= 0)
            return refus(400, QStringLiteral("Ce compte n'a pas de solde dû."));
        // Paying 500 on a debt of 300 applies 300 and leaves 0; the balance cannot become negative
        // this way. The application learns the amount actually taken from montant_applique.
        const double applique = std::min(montant, client->soldeDu);
        client->soldeDu = std::round((client->soldeDu - applique) * 100) / 100;
        paiements.append({nouvelId("p"), client->boutiqueId, corps, applique});
        // Prepending keeps the history newest first. The amounts are written as text with two
        // decimals, so 300 appears as "300.00", together with the balance after this payment.
        historiquePaiements[tierId].prepend(QJsonObject{{"id", paiements.last().serveurId},
                                                        {"montant", QString::number(applique, 'f', 2)},
                                                        {"solde_apres", QString::number(client->soldeDu, 'f', 2)},
                                                        {"date_paiement", Json::writeDateTime(ContractServer::maintenant())}});
        QJsonObject reponse = client->toJson();
        reponse.insert(QStringLiteral("montant_applique"), applique);
        return FakeServer::json(200, reponse);
    }

    // Creation is idempotent on the product's identifier; the barcode of another product and a
    // category the shop lacks are refused.
    Response creerProduit(const QJsonObject &corps, const QSet<QString> &permises)
    {
        const QString boutique = texte(corps, "boutique_id");
        if (!permises.contains(boutique))
            return refus(403, QStringLiteral("Accès refusé à cette boutique."));
        Models::ProduitModelLite produit;
        // The model's parser throws on a body it cannot read, and that is turned into a 422
        // instead of escaping into the HTTP layer.
        try {
            produit = Models::ProduitModelLite::fromJson(corps);
        } catch (const std::exception &) {
            return refus(422, QStringLiteral("Produit incomplet."));
        }
        // Products are filed under their shop and the stored model is served with the shop added,
        // so both the 200 and the 201 answers have the same shape.
        const auto avecBoutique = [&](const Models::ProduitModelLite &p) {
            QJsonObject objet = p.toJson();
            objet.insert(QStringLiteral("boutique_id"), boutique);
            return objet;
        };
        // An identifier already in the shop returns the stored product unchanged, even if the new
        // body differs: this route creates and does not update.
        if (const auto *deja = produitDe(boutique, produit.id))
            return FakeServer::json(200, avecBoutique(*deja));
        if (auto refuse = refusDuProduit(boutique, produit.id, produit.codeBarre, produit.categorieId))
            return *refuse;
        produits[boutique].append(produit);
        return FakeServer::json(201, avecBoutique(produit));
    }

    // What a product written with this barcode and category meets: the barcode of another product
    // or of one of its packagings, a category the shop lacks.
    std::optional<Response> refusDuProduit(const QString &boutique, const QString &produitId,
                                           const std::optional<QString> &codeBarre,
                                           const std::optional<QString> &categorieId) const
    {
        // The product's own identifier is left out, so the check also fits an update that keeps
        // its barcode. A code found on another product or on one of its packagings is refused with
        // that product's name. No barcode means nothing to compare.
        if (codeBarre) {
            for (const auto &p : produits.value(boutique)) {
                const bool pris = p.id != produitId
                                  && (p.codeBarre == codeBarre
                                      || std::any_of(p.conditionnements.begin(), p.conditionnements.end(),
                                                     [&](const auto &c) { return c.codeBarre == codeBarre; }));
                if (pris)
                    return refus(409, QStringLiteral("Ce code-barres est déjà utilisé par « %1 ».").arg(p.nom));
            }
        }
        // A product without a category passes; a named one has to be in this shop's list, not
        // merely in another shop's.
        if (categorieId) {
            const auto &liste = categories.value(boutique);
            if (std::none_of(liste.begin(), liste.end(), [&](const auto &c) { return c.id == *categorieId; }))
                return refus(422, QStringLiteral("Catégorie inconnue : ") + *categorieId);
        }
        return std::nullopt;
    }

    // A serial number is the unit's key: the same number on the same product is a repeat, on
    // another product a conflict.
    Response creerUnite(const QJsonObject &corps, const QSet<QString> &permises)
    {
        const QString boutique = texte(corps, "boutique_id");
        const QString produit = texte(corps, "produit_id");
        const QString serie = texte(corps, "numero_serie");
        if (!permises.contains(boutique))
            return refus(403, QStringLiteral("Accès refusé à cette boutique."));
        if (serie.isEmpty() || !produitDe(boutique, produit))
            return refus(422, QStringLiteral("Produit inconnu : ") + produit);
        // The search is limited to the shop, so two shops may hold the same number. An existing
        // unit is returned as it stands, with its current status, sold or not.
        for (const auto &u : unites) {
            if (u.boutiqueId == boutique && u.numeroSerie == serie) {
                if (u.produitId == produit)
                    return FakeServer::json(200, u.toJson());
                return refus(409, QStringLiteral("Ce numéro de série est déjà enregistré."));
            }
        }
        // A new unit starts as available. Its identifier is made here, unlike those of products
        // and customers, which come with the request.
        unites.append({.id = nouvelId("u"),
                       .boutiqueId = boutique,
                       .produitId = produit,
                       .numeroSerie = serie,
                       .statut = QString::fromLatin1(Models::ProduitUniteModel::kDisponible),
                       .dateCreation = Json::writeDateTime(ContractServer::maintenant()).toString()});
        return FakeServer::json(201, unites.last().toJson());
    }

    Response supprimerUnite(const QString &id, const QSet<QString> &permises)
    {
        const auto unite = std::find_if(unites.begin(), unites.end(), [&](const auto &u) { return u.id == id; });
        // A unit outside the account's shops is answered like one that does not exist.
        if (unite == unites.end() || !permises.contains(unite->boutiqueId))
            return refus(404, QStringLiteral("Unité introuvable."));
        // A sold unit must stay, because a later return looks it up by serial number to put it
        // back on sale.
        if (unite->statut == QLatin1String(Models::ProduitUniteModel::kVendu))
            return refus(409, QStringLiteral("Cette unité a été vendue : elle reste enregistrée."));
        unites.erase(unite);
        return FakeServer::json(200, QJsonObject{{"ok", true}});
    }

    // The total is worked out from the lines at each call, so it cannot drift from them: two at
    // 500 plus one at 250 give 1250.
    static QJsonObject json(const Devis &d)
    {
        double total = 0;
        for (const QJsonValue &l : d.lignes)
            total += Json::parseDouble(l.toObject().value(QStringLiteral("quantite")))
                     * Json::parseDouble(l.toObject().value(QStringLiteral("prix_unitaire")));
        // CONVERTI is a status kept for the rules here; the client sees such a quote as ACCEPTE.
        // The other statuses are sent as they are.
        QJsonObject o{{"id", d.id},
                      {"numero", d.numero},
                      {"statut", d.statut == u"CONVERTI" ? QStringLiteral("ACCEPTE") : d.statut},
                      {"expire", d.expire},
                      {"date_devis", Json::writeDateTime(d.dateDevis)},
                      {"date_validite", Json::writeDateTime(d.dateValidite)},
                      {"montant_total", total},
                      {"auteur_nom", d.auteurNom},
                      {"lignes", d.lignes}};
        // An optional field without a value is left out of the object and not written as null.
        const auto siPresent = [&o](const char *cle, const std::optional<QString> &valeur) {
            if (valeur)
                o.insert(QLatin1String(cle), *valeur);
        };
        siPresent("tier_id", d.tierId);
        siPresent("client_nom", d.clientNom);
        siPresent("client_telephone", d.clientTelephone);
        siPresent("note", d.note);
        return o;
    }

    // Combines existence and access in one lookup, so the callers answer 404 in both cases.
    Devis *devisPermis(const QString &id, const QSet<QString> &permises)
    {
        for (auto &d : devis) {
            if (d.id == id && permises.contains(d.boutiqueId))
                return &d;
        }
        return nullptr;
    }

    // A creation repeated under the same "id_local_smartphone" gives the same quote.
    Response creerDevis(const QString &nomAuteur, const QJsonObject &corps, const QSet<QString> &permises)
    {
        const QString boutique = texte(corps, "boutique_id");
        if (!permises.contains(boutique))
            return refus(403, QStringLiteral("Accès refusé à cette boutique."));
        const QString idLocal = texte(corps, "id_local_smartphone");
        // A request without a device identifier is never taken for a repeat, so each one creates a
        // quote.
        for (const auto &d : devis) {
            if (!idLocal.isEmpty() && d.idLocal == idLocal)
                return FakeServer::json(200, json(d));
        }
        const QJsonArray lignes = corps.value(QStringLiteral("lignes")).toArray();
        if (lignes.isEmpty())
            return refus(422, QStringLiteral("Un devis doit avoir au moins une ligne."));
        // A line may have no product identifier, as for something typed in by hand; one that names
        // a product must find it in the shop.
        for (const QJsonValue &l : lignes) {
            const QString produit = texte(l.toObject(), "produit_id");
            const auto &catalogue = produits[boutique];
            if (!produit.isEmpty()
                && std::none_of(catalogue.begin(), catalogue.end(), [&](const auto &p) { return p.id == produit; }))
                return refus(422, QStringLiteral("Produit inconnu : %1.").arg(produit));
        }
        // Separates an absent value from an empty text: an absent key, a null or another type
        // gives nothing, whereas "" is kept as an empty string.
        const auto optionnel = [&corps](const char *cle) -> std::optional<QString> {
            const QJsonValue v = corps.value(QLatin1String(cle));
            return v.isString() ? std::optional(v.toString()) : std::nullopt;
        };
        const std::optional<QString> tier = optionnel("tier_id");
        if (tier && std::none_of(clients.begin(), clients.end(), [&](const auto &c) { return c.id == *tier; }))
            return refus(422, QStringLiteral("Client inconnu : %1.").arg(*tier));
        const QDateTime maintenant = ContractServer::maintenant();
        // The next number is the highest in the shop plus one, which takes quotes added by the
        // test into account: with numbers 1 and 4 present, the new one is 5. A shop's first quote
        // is number 1.
        int numero = 0;
        for (const auto &d : devis)
            numero = d.boutiqueId == boutique ? std::max(numero, d.numero) : numero;
        // The validity is counted in days from the same instant as the quote's date, so 15 days
        // from 1 March is 16 March. A missing validite_jours reads as 0 and makes both dates
        // equal.
        Devis cree{.id = nouvelId("devis"),
                   .boutiqueId = boutique,
                   .numero = numero + 1,
                   .dateDevis = maintenant,
                   .dateValidite = maintenant.addDays(corps.value(QStringLiteral("validite_jours")).toInt()),
                   .auteurNom = nomAuteur,
                   .lignes = lignes,
                   .tierId = tier,
                   .clientNom = optionnel("client_nom"),
                   .clientTelephone = optionnel("client_telephone"),
                   .note = optionnel("note"),
                   .idLocal = idLocal,
                   .recu = corps};
        devis.append(cree);
        return FakeServer::json(201, json(cree));
    }

    // Cancelling again gives the cancelled quote; a converted one stays converted.
    Response annulerDevis(const QString &id, const QSet<QString> &permises)
    {
        Devis *d = devisPermis(id, permises);
        if (!d)
            return refus(404, QStringLiteral("Devis introuvable."));
        // Only a converted quote resists; cancelling a cancelled one writes the same status again,
        // which makes a resend harmless.
        if (d->statut == u"CONVERTI")
            return refus(409, QStringLiteral("Ce devis a déjà été converti en vente."));
        d->statut = QStringLiteral("ANNULE");
        return FakeServer::json(200, json(*d));
    }

    // A quote becomes one sale, which the server must have; converting it again to the same sale
    // is a repeat.
    Response convertirDevis(const QString &id, const QJsonObject &corps, const QSet<QString> &permises)
    {
        Devis *trouve = devisPermis(id, permises);
        if (!trouve)
            return refus(404, QStringLiteral("Devis introuvable."));
        // The sale is named by the device's identifier, because the server's own one may not exist
        // yet at this point.
        const QString vente = texte(corps, "vente_id_local");
        if (trouve->statut == u"ANNULE")
            return refus(409, QStringLiteral("Ce devis a été annulé."));
        // Converted to the same sale, the quote falls through and is written again with the same
        // values; a different sale is the conflict.
        if (trouve->statut == u"CONVERTI" && trouve->venteIdLocal != vente)
            return refus(409, QStringLiteral("Ce devis a déjà été converti en vente."));
        // The checkout converts right after recording, while the sale itself may still be on its
        // way: the link is taken whether or not the sale has arrived.
        trouve->statut = QStringLiteral("CONVERTI");
        trouve->venteIdLocal = vente;
        return FakeServer::json(200, json(*trouve));
    }

    // Chooses the operation by method and path, with the API prefix already removed. The first
    // match wins, so exact paths must come before the patterns that would swallow them:
    // /sessions/active has to precede /sessions/<id>, which would look for a session called
    // "active". The caller holds the lock throughout.
    Response traiter(const FakeServer::Request &r, const QString &chemin, const QSet<QString> &permises)
    {
        // The list routes take their shop from the query. Creations read it from their body
        // instead, so this is empty for them.
        const QString boutique = r.query.queryItemValue(QStringLiteral("boutique_id"));
        const auto boutiqueRefusee = [&](const QString &b) { return !permises.contains(b); };
        if (r.method == u"GET" && chemin == u"/sync/pull") {
            if (boutiqueRefusee(boutique))
                return refus(403, QStringLiteral("Accès refusé à cette boutique."));
            // The complete catalogue is sent each time, stamped with the server's clock; a shop
            // without products or categories gets empty lists.
            Models::SyncPullResponse reponse{.boutiqueId = boutique,
                                             .produits = produits.value(boutique),
                                             .categories = categories.value(boutique),
                                             .serverTime = ContractServer::maintenant()};
            return FakeServer::json(200, reponse.toJson());
        }
        if (r.method == u"POST" && chemin == u"/sync/push") {
            const QJsonObject corps = r.json().toObject();
            const QString cible = corps.value(QStringLiteral("boutique_id")).toString();
            if (boutiqueRefusee(cible))
                return refus(403, QStringLiteral("Accès refusé à cette boutique."));
            // The sales are recorded under the name attached to the token, whatever the body says.
            return push(cible, corps, nomDuJeton(r));
        }
        if (r.method == u"GET" && chemin == u"/produit-unites/") {
            if (boutiqueRefusee(boutique))
                return refus(403, QStringLiteral("Accès refusé à cette boutique."));
            QList<QJsonObject> liste;
            for (const auto &u : unites) {
                if (u.boutiqueId == boutique)
                    liste.append(u.toJson());
            }
            return FakeServer::json(200, page(liste, r.query));
        }
        if (r.method == u"GET" && chemin == u"/mouvements-stock/") {
            if (boutiqueRefusee(boutique))
                return refus(403, QStringLiteral("Accès refusé à cette boutique."));
            return FakeServer::json(200, page(mouvements.value(boutique), r.query));
        }
        if (r.method == u"GET" && chemin == u"/boutiques/") {
            QJsonArray liste;
            // A shop outside the account is left out silently, so this route has no 403: an
            // account without shops receives an empty list.
            for (const auto &[id, nom] : boutiques) {
                if (!permises.contains(id))
                    continue;
                QJsonObject boutique{{"id", id}, {"nom", nom}, {"proprietaire_id", "proprietaire"},
                                     {"date_creation", "2024-01-02T08:00:00Z"}};
                // Details are inserted last, so a field set by the test replaces the basic one of
                // the same name, including nom.
                const QJsonObject details = detailsBoutiques.value(id);
                for (auto it = details.begin(); it != details.end(); ++it)
                    boutique.insert(it.key(), it.value());
                liste.append(boutique);
            }
            return FakeServer::json(200, liste);
        }
        if (chemin.startsWith(u"/boutiques/") && chemin.endsWith(u"/recu-config")) {
            // Removes the 11 characters of "/boutiques/" and the 12 of "/recu-config":
            // "/boutiques/b1/recu-config" leaves "b1". The lengths must follow any change to these
            // paths.
            const QString cible = chemin.mid(11).chopped(12);
            if (boutiqueRefusee(cible))
                return refus(403, QStringLiteral("Accès refusé à cette boutique."));
            // Null tells a shop that never saved settings from one that saved an empty object.
            if (r.method == u"GET")
                return FakeServer::json(200, recus.contains(cible) ? QJsonValue(recus.value(cible)) : QJsonValue(QJsonValue::Null));
            if (r.method == u"PUT") {
                // The stored settings are replaced as a whole, so a key missing from the body is
                // gone afterwards. The update time is set here and overrides one sent by the
                // client.
                QJsonObject reglages = r.json().toObject();
                reglages.insert(QStringLiteral("updated_at"), Json::writeDateTime(ContractServer::maintenant()));
                recus.insert(cible, reglages);
                return FakeServer::json(200, reglages);
            }
        }
        if (r.method == u"POST" && chemin == u"/tiers/")
            return creerClient(permises, r.json().toObject());
        // The slash test keeps deeper paths such as /tiers/<id>/paiement out, as they belong to
        // other operations.
        if ((r.method == u"PATCH" || r.method == u"DELETE") && chemin.startsWith(u"/tiers/") && !chemin.mid(7).contains(u'/'))
            return changerClient(r.method, chemin.mid(7), r.json().toObject(), permises);
        // "/ventes/" is 8 characters and "/retour" 7, so "/ventes/srv-v-b1-1/retour" leaves
        // "srv-v-b1-1", the server's identifier of the sale.
        if (r.method == u"POST" && chemin.startsWith(u"/ventes/") && chemin.endsWith(u"/retour"))
            return retourner(permises, chemin.mid(8).chopped(7), r.json().toObject());
        if (r.method == u"GET" && chemin.startsWith(u"/tiers/") && chemin.endsWith(u"/paiements")) {
            // The plural suffix has 10 characters and the singular one used to pay has 9, hence
            // the different cuts in the two routes.
            const QString id = chemin.mid(7).chopped(10);
            Models::TierModel *client = clientDe(id);
            if (!client || !permises.contains(client->boutiqueId))
                return refus(404, QStringLiteral("Client introuvable."));
            QJsonArray liste;
            for (const QJsonObject &p : historiquePaiements.value(id))
                liste.append(p);
            return FakeServer::json(200, liste);
        }
        if (r.method == u"POST" && chemin.startsWith(u"/tiers/") && chemin.endsWith(u"/paiement"))
            return payer(chemin.mid(7).chopped(9), r.json().toObject(), permises);
        // The dashboard is computed from the live lists while the lock is held. The clock is read
        // once, so the figures of one answer refer to the same instant.
        if (chemin.startsWith(u"/dashboard/"))
            return servirTableauDeBord(r, chemin,
                                       {.boutiques = boutiques,
                                        .ventes = ventes,
                                        .depenses = depenses,
                                        .produits = produits,
                                        .categories = categories,
                                        .clients = clients,
                                        .maintenant = ContractServer::maintenant()},
                                       permises);
        if (r.method == u"POST" && chemin == u"/sessions/ouvrir")
            return ouvrirSession(r, permises);
        // No open session is a normal state and gives 200 with null, not 404.
        if (r.method == u"GET" && chemin == u"/sessions/active") {
            if (boutiqueRefusee(boutique))
                return refus(403, QStringLiteral("Accès refusé à cette boutique."));
            for (const auto &s : sessions) {
                if (s.boutiqueId == boutique && s.statut == u"OUVERT")
                    return FakeServer::json(200, resume(s));
            }
            return FakeServer::json(200, QJsonValue(QJsonValue::Null));
        }
        // The shop's sessions, newest opening first, with their sales totals.
        if (r.method == u"GET" && chemin == u"/sessions/") {
            if (boutiqueRefusee(boutique))
                return refus(403, QStringLiteral("Accès refusé à cette boutique."));
            // Sorting works on a copy, so the stored order is untouched. The stable sort leaves
            // sessions opened at the same instant in the order they were added.
            QList<Session> liste = sessions;
            liste.removeIf([&](const Session &s) { return s.boutiqueId != boutique; });
            std::stable_sort(liste.begin(), liste.end(),
                             [](const Session &a, const Session &b) { return a.dateOuverture > b.dateOuverture; });
            QJsonArray page;
            // Paged like the shared helper, but only the sessions inside the page are converted
            // and have their sales added up.
            const int offset = std::max(0, r.query.queryItemValue(QStringLiteral("offset")).toInt());
            const int limite = r.query.hasQueryItem(QStringLiteral("limit"))
                                   ? r.query.queryItemValue(QStringLiteral("limit")).toInt()
                                   : int(liste.size());
            for (qsizetype i = offset; i < std::min(liste.size(), qsizetype(offset) + limite); ++i) {
                QJsonObject session = json(liste.at(i));
                session.insert(QStringLiteral("total_ventes"), totalVentes(liste.at(i)));
                page.append(session);
            }
            return FakeServer::json(200, page);
        }
        // The exact paths /sessions/ and /sessions/active were handled above, so what remains
        // after the 10 characters of "/sessions/" is an identifier.
        if (r.method == u"GET" && chemin.startsWith(u"/sessions/") && !chemin.mid(10).contains(u'/')) {
            const Session *session = sessionDe(chemin.mid(10));
            if (!session || !permises.contains(session->boutiqueId))
                return refus(404, QStringLiteral("Session introuvable."));
            return FakeServer::json(200, resume(*session));
        }
        if (r.method == u"POST" && chemin.startsWith(u"/sessions/") && chemin.endsWith(u"/fermer"))
            return fermerSession(r, chemin.mid(10).chopped(7), permises);
        if (r.method == u"POST" && chemin == u"/produits/")
            return creerProduit(r.json().toObject(), permises);
        if (r.method == u"POST" && chemin == u"/produit-unites/")
            return creerUnite(r.json().toObject(), permises);
        // A scan looks for an exact serial number within one shop and returns the unit whatever
        // its status, leaving the client to judge whether it can be sold.
        if (r.method == u"GET" && chemin == u"/produit-unites/scan") {
            if (boutiqueRefusee(boutique))
                return refus(403, QStringLiteral("Accès refusé à cette boutique."));
            const QString serie = r.query.queryItemValue(QStringLiteral("numero_serie"));
            for (const auto &u : unites) {
                if (u.boutiqueId == boutique && u.numeroSerie == serie)
                    return FakeServer::json(200, u.toJson());
            }
            return refus(404, QStringLiteral("Aucune unité ne porte ce numéro."));
        }
        if (r.method == u"DELETE" && chemin.startsWith(u"/produit-unites/"))
            return supprimerUnite(chemin.mid(16), permises);
        // Cuts the 7 characters of "/devis/" and the suffix, 10 for "/convertir" and 8 for
        // "/annuler" below.
        if (r.method == u"POST" && chemin.startsWith(u"/devis/") && chemin.endsWith(u"/convertir"))
            return convertirDevis(chemin.mid(7).chopped(10), r.json().toObject(), permises);
        if (r.method == u"POST" && chemin.startsWith(u"/devis/") && chemin.endsWith(u"/annuler"))
            return annulerDevis(chemin.mid(7).chopped(8), permises);
        if (r.method == u"POST" && chemin == u"/devis/")
            return creerDevis(nomDuJeton(r), r.json().toObject(), permises);
        if (r.method == u"GET" && chemin == u"/devis/") {
            if (boutiqueRefusee(boutique))
                return refus(403, QStringLiteral("Accès refusé à cette boutique."));
            QJsonArray liste;
            for (const auto &d : devis) {
                if (d.boutiqueId == boutique)
                    liste.append(json(d));
            }
            return FakeServer::json(200, liste);
        }
        if (r.method == u"GET" && chemin.startsWith(u"/devis/") && !chemin.mid(7).contains(u'/')) {
            const Devis *d = devisPermis(chemin.mid(7), permises);
            return d ? FakeServer::json(200, json(*d)) : refus(404, QStringLiteral("Devis introuvable."));
        }
        if (r.method == u"GET" && chemin == u"/tiers/") {
            if (boutiqueRefusee(boutique))
                return refus(403, QStringLiteral("Accès refusé à cette boutique."));
            // Both filters are optional: an empty or absent one lets everything through, and
            // together they must both match.
            const QString type = r.query.queryItemValue(QStringLiteral("type_tiers"));
            const QString telephone = r.query.queryItemValue(QStringLiteral("telephone"));
            QList<QJsonObject> liste;
            for (const auto &c : clients) {
                if (c.boutiqueId == boutique && (type.isEmpty() || c.typeTiers == type)
                    && (telephone.isEmpty() || c.telephone == telephone))
                    liste.append(c.toJson());
            }
            return FakeServer::json(200, page(liste, r.query));
        }
        // The message uses the full path of the request, prefix included, so an unexpected call
        // can be recognised in a failing test.
        return refus(404, nonServi(r.method, r.path));
    }
};

ContractServer::ContractServer(FakeServer::Options options)
    : _modele(std::make_unique<Modele>())
    , _http(std::move(options))
{
    // These routes are registered apart from the general handler below, which takes the whole API
    // prefix for five methods and relies on traiter() to sort out the paths.
    enregistrerRoutesCompte();
    enregistrerRoutesProduits();
    enregistrerRoutesMouvements();
    enregistrerRoutesCategories();
    for (const char *methode : {"GET", "POST", "PUT", "PATCH", "DELETE"}) {
        // The handler keeps a pointer to this object, so the server has to stay where it was built
        // for as long as requests arrive.
        _http.onPrefix(QString::fromLatin1(methode), api(QStringLiteral("/")),
                       [this](const FakeServer::Request &requete) { return servir(requete); });
    }
    servirInscriptionEtRecuperation(*this);
    servirBoutiquesEtEquipe(*this);
}

// Defined here because Modele is complete only in this file and unique_ptr needs the complete type
// to delete it.
ContractServer::~ContractServer() = default;

// Pairs each converted quote with the device identifier of its sale, in the order the quotes were
// created and not in the order of conversion.
QList<std::pair<QString, QString>> ContractServer::conversionsDevis() const
{
    std::lock_guard verrou(_modele->mutex);
    QList<std::pair<QString, QString>> conversions;
    for (const auto &d : _modele->devis) {
        if (d.statut == u"CONVERTI")
            conversions.append({d.id, d.venteIdLocal.value_or(QString())});
    }
    return conversions;
}

// The lock is taken inside the callback and not around avecPannes(), which locks the same mutex
// itself for a moment; holding it outside would block for good.
FakeServer::Response ContractServer::servir(const FakeServer::Request &requete)
{
    return avecPannes(requete, [&] {
        const QString chemin = requete.path.mid(api(QString()).size());
        std::lock_guard verrou(_modele->mutex);
        // The token is resolved under the same lock as the operation, so a shop cannot be
        // withdrawn between the check and the change.
        const auto permises = _modele->boutiquesDuJeton(requete);
        return permises ? _modele->traiter(requete, chemin, *permises) : refus(401, QStringLiteral("Jeton invalide."));
    });
}

// Wraps an operation with the faults a test scheduled. A status fault replaces the operation, so
// the state does not change. The other kinds let it run first and then spoil the delivery, which
// recreates the awkward case where the server has recorded something and the client does not know.
FakeServer::Response ContractServer::avecPannes(const FakeServer::Request &requete,
                                                const std::function<FakeServer::Response()> &traiter)
{
    const QString chemin = requete.path.mid(api(QString()).size());
    std::optional<Panne> panne;
    bool resend = false;
    {
        // The scope ends the lock before traiter() runs, because the operations lock the same
        // mutex.
        std::lock_guard verrou(_modele->mutex);
        resend = _modele->resendDeLaCoupure(requete, chemin);
        // A recognised resend is dropped like its original and does not go through panneDue(), so
        // it uses up no rank of a scheduled fault.
        panne = resend ? std::optional(Panne::reponsePerdue()) : _modele->panneDue(requete.method, chemin);
    }
    // Answered before traiter() is called: a scheduled 500 on an opening leaves no session behind.
    // Without a detail the body is an empty object.
    if (panne && panne->genre == Panne::Genre::Statut) {
        return FakeServer::json(panne->statut, panne->detail ? QJsonObject{{"detail", *panne->detail}} : QJsonObject{});
    }
    // Also run for the dropped resend, which is why the operations have to recognise repeats.
    Response reponse = traiter();
    if (!panne)
        return reponse;
    if (panne->genre == Panne::Genre::ReponseEnRetard)
        return FakeServer::delayed(panne->retard, reponse);
    if (panne->genre == Panne::Genre::ReponseRetenue)
        return FakeServer::held(reponse);
    if (panne->genre == Panne::Genre::ReponseTronquee) {
        // Half of the body is kept, 100 bytes out of 200, so the client receives an answer it
        // cannot parse as complete JSON.
        reponse.body.truncate(reponse.body.size() / 2);
        return reponse;
    }
    // Only the first drop is remembered. Recording the resend too would make each further attempt
    // look like another resend and drop it as well.
    if (!resend) {
        std::lock_guard verrou(_modele->mutex);
        _modele->coupure = Modele::Coupure{requete.method, chemin, requete.body, {}};
        _modele->coupure->depuis.start();
    }
    return FakeServer::dropped();
}

// Adding a token again replaces its shops and name. From the first account on, requests with an
// unknown token get 401.
void ContractServer::ajouterCompte(const QString &jeton, const QStringList &boutiques, const QString &nom)
{
    std::lock_guard verrou(_modele->mutex);
    _modele->comptes.insert(jeton, QSet<QString>(boutiques.begin(), boutiques.end()));
    _modele->noms.insert(jeton, nom);
}

// Gives the account's shops with their names, in the order they were added; nothing at all means
// the token was not accepted. Shops known only by their products have no name and are absent.
std::optional<QList<std::pair<QString, QString>>> ContractServer::boutiquesPermises(const FakeServer::Request &requete) const
{
    std::lock_guard verrou(_modele->mutex);
    const auto permises = _modele->boutiquesDuJeton(requete);
    if (!permises)
        return std::nullopt;
    QList<std::pair<QString, QString>> liste;
    for (const auto &boutique : _modele->boutiques) {
        if (permises->contains(boutique.first))
            liste.append(boutique);
    }
    return liste;
}

// Extends an existing account without touching its other shops. A token not yet known becomes an
// account holding just this shop.
void ContractServer::autoriserBoutique(const QString &jeton, const QString &boutiqueId)
{
    std::lock_guard verrou(_modele->mutex);
    _modele->comptes[jeton].insert(boutiqueId);
}

// Withdraws the shop from the accounts as well, so later requests naming it are refused. Its
// products, sales and sessions stay in memory.
void ContractServer::retirerBoutique(const QString &id)
{
    std::lock_guard verrou(_modele->mutex);
    _modele->boutiques.removeIf([&](const auto &boutique) { return boutique.first == id; });
    for (auto &permises : _modele->comptes)
        permises.remove(id);
    _modele->detailsBoutiques.remove(id);
}

// Merges into the details already present: a repeated key is overwritten and the others are kept.
void ContractServer::detaillerBoutique(const QString &id, const QJsonObject &champs)
{
    std::lock_guard verrou(_modele->mutex);
    QJsonObject &details = _modele->detailsBoutiques[id];
    for (auto it = champs.begin(); it != champs.end(); ++it)
        details.insert(it.key(), it.value());
}

// Changes the basic name only; a nom placed in the shop's details still takes precedence when the
// list is served.
void ContractServer::renommerBoutique(const QString &id, const QString &nom)
{
    std::lock_guard verrou(_modele->mutex);
    for (auto &boutique : _modele->boutiques) {
        if (boutique.first == id)
            boutique.second = nom;
    }
}

void ContractServer::ajouterBoutique(const QString &id, const QString &nom)
{
    std::lock_guard verrou(_modele->mutex);
    _modele->boutiques.append({id, nom});
}

// The product's identifier is the key within a shop. Adding it again replaces the stored product
// in place, stock included, which is how a test changes a price or quantity on the server.
void ContractServer::ajouterProduit(const QString &boutiqueId, const Models::ProduitModelLite &produit)
{
    std::lock_guard verrou(_modele->mutex);
    auto &liste = _modele->produits[boutiqueId];
    const auto existant = std::find_if(liste.begin(), liste.end(), [&](const auto &p) { return p.id == produit.id; });
    if (existant != liste.end())
        *existant = produit;
    else
        liste.append(produit);
}

// Same rule as for products: a known identifier is replaced where it stands, so the order of the
// list does not change.
void ContractServer::ajouterCategorie(const QString &boutiqueId, const Models::CategorieModelLite &categorie)
{
    std::lock_guard verrou(_modele->mutex);
    auto &liste = _modele->categories[boutiqueId];
    const auto existante = std::find_if(liste.begin(), liste.end(), [&](const auto &c) { return c.id == categorie.id; });
    if (existante != liste.end())
        *existante = categorie;
    else
        liste.append(categorie);
}

// Removed from whichever shops have it. Products that refer to it keep their reference.
void ContractServer::retirerCategorie(const QString &categorieId)
{
    std::lock_guard verrou(_modele->mutex);
    for (auto &liste : _modele->categories)
        liste.removeIf([&](const auto &c) { return c.id == categorieId; });
}

// The result is a copy taken under the lock, so later requests do not alter what the test is
// reading; the other list accessors work the same way.
QList<Models::CategorieModelLite> ContractServer::categories(const QString &boutiqueId) const
{
    std::lock_guard verrou(_modele->mutex);
    return _modele->categories.value(boutiqueId);
}

void ContractServer::ajouterUnite(const Models::ProduitUniteModel &unite)
{
    std::lock_guard verrou(_modele->mutex);
    _modele->unites.append(unite);
}

void ContractServer::ajouterClient(const Models::TierModel &client)
{
    std::lock_guard verrou(_modele->mutex);
    _modele->clients.append(client);
}

// Appended at the end of a list served newest first, so a test adds older payments after newer
// ones. It touches neither the balance nor the payments received.
void ContractServer::ajouterPaiementClient(const QString &tierId, const QJsonObject &paiement)
{
    std::lock_guard verrou(_modele->mutex);
    _modele->historiquePaiements[tierId].append(paiement);
}

// A closed session is enough for records that refer to it to be accepted, and it does not block
// the opening of another.
void ContractServer::ajouterSession(const QString &boutiqueId, const QString &sessionId)
{
    ajouterSession({.id = sessionId, .boutiqueId = boutiqueId, .statut = QStringLiteral("FERME")});
}

// Stored as given, without the checks made when a device opens a session.
void ContractServer::ajouterSession(const Session &session)
{
    std::lock_guard verrou(_modele->mutex);
    _modele->sessions.append(session);
}

void ContractServer::ajouterDevis(const Devis &devis)
{
    std::lock_guard verrou(_modele->mutex);
    _modele->devis.append(devis);
}

// Feeds the history that the GET route serves; product stock is not recalculated from it.
void ContractServer::ajouterMouvement(const QString &boutiqueId, const QJsonObject &mouvement)
{
    std::lock_guard verrou(_modele->mutex);
    _modele->mouvements[boutiqueId].append(mouvement);
}

// Makes a movement look as if a device had already pushed it, so the same one sent later counts as
// a repeat. The stock does not move here.
void ContractServer::ajouterMouvementPousse(const QString &boutiqueId, const QJsonObject &mouvement)
{
    std::lock_guard verrou(_modele->mutex);
    _modele->mouvementsRecus.append({_modele->nouvelId("m"), boutiqueId, mouvement});
}

void ContractServer::retirerProduit(const QString &produitId)
{
    std::lock_guard verrou(_modele->mutex);
    for (auto &liste : _modele->produits)
        liste.removeIf([&](const auto &p) { return p.id == produitId; });
}

void ContractServer::ajouterRecuConfig(const QString &boutiqueId, const QJsonObject &reglages)
{
    std::lock_guard verrou(_modele->mutex);
    _modele->recus.insert(boutiqueId, reglages);
}

// In spite of the name, the identifier is also checked for expenses and stock movements. The
// refusal lasts until accepterVente() lifts it, and it makes the entire push fail, including its
// valid records.
void ContractServer::refuserVente(const QString &idLocal, const QString &detail)
{
    std::lock_guard verrou(_modele->mutex);
    _modele->refusees.insert(idLocal, detail);
}

// Lifts both a refusal and a simulated crash, so the next push of this identifier is judged on its
// content.
void ContractServer::accepterVente(const QString &idLocal)
{
    std::lock_guard verrou(_modele->mutex);
    _modele->refusees.remove(idLocal);
    _modele->plantees.remove(idLocal);
}

// Unlike a scheduled fault, this does not wear off: each push containing the identifier gets 500
// until it is lifted.
void ContractServer::planterSur(const QString &idLocal)
{
    std::lock_guard verrou(_modele->mutex);
    _modele->plantees.insert(idLocal);
}

// The path is given without the API prefix and must match exactly. A rank of 1 strikes the next
// such request and 3 lets two through first; ranks below 1 are raised to 1, since a count already
// at zero would never fall due.
void ContractServer::programmer(const QString &methode, const QString &chemin, Panne panne, int rang)
{
    std::lock_guard verrou(_modele->mutex);
    _modele->programmees.append({methode, chemin, std::max(rang, 1), std::move(panne)});
}

namespace {

// One value per thread, so an instant imposed by one thread does not change the time seen by
// another.
thread_local std::optional<QDateTime> tInstantImpose;

// The generator is shared by all the servers of the process, so it has a mutex of its own and not
// the one of a single Modele. Until it is seeded, seme is empty and the system generator is used.
struct Hasard {
    std::mutex mutex;
    std::optional<QRandomGenerator64> seme;
};

// A local static is built on first use, and the language guarantees that this happens once even if
// several threads arrive together.
Hasard &hasard()
{
    static Hasard h;
    return h;
}

} // namespace

// Reads the real UTC time unless the calling thread has an imposed instant. It takes no lock, so
// the operations may call it while holding theirs.
QDateTime ContractServer::maintenant()
{
    return tInstantImpose ? *tInstantImpose : QDateTime::currentDateTimeUtc();
}

// Remembers the instant in force before, so nested scopes unwind correctly: the inner one gives
// way to the outer one, and the outermost to the real clock. Both ends must run on the same
// thread.
ContractServer::InstantImpose::InstantImpose(const QDateTime &instant) : _avant(tInstantImpose)
{
    tInstantImpose = instant;
}

ContractServer::InstantImpose::~InstantImpose()
{
    tInstantImpose = _avant;
}

QString ContractServer::aleatoire()
{
    Hasard &h = hasard();
    std::lock_guard verrou(h.mutex);
    QRandomGenerator64 *source = h.seme ? &*h.seme : QRandomGenerator64::system();
    // Two 64-bit draws, each padded to 16 hexadecimal digits, always give 32 characters; a draw of
    // 255 is written as 00000000000000ff. Both are made under one lock, so concurrent callers
    // cannot interleave and disturb a seeded sequence.
    return QStringLiteral("%1%2").arg(source->generate(), 16, 16, QLatin1Char('0')).arg(source->generate(), 16, 16, QLatin1Char('0'));
}

// Starts the sequence afresh, even if it was already seeded: the same seed yields the same strings
// in the same order. It holds for the whole process from then on.
void ContractServer::semer(quint64 graine)
{
    Hasard &h = hasard();
    std::lock_guard verrou(h.mutex);
    h.seme.emplace(graine);
}

// Adds quantity times price actually charged over the lines: 2 at 500 and 1 at 250 make 1250. A
// sale without lines totals 0. It works on the JSON alone and needs no lock.
double ContractServer::totalVente(const QJsonObject &recue)
{
    double total = 0;
    for (const auto &ligne : recue.value(QStringLiteral("lignes")).toArray()) {
        const QJsonObject l = ligne.toObject();
        total += Json::parseDouble(l.value(QStringLiteral("quantite"))) * Json::parseDouble(l.value(QStringLiteral("prix_vendu_reel")));
    }
    return total;
}

QList<ContractServer::Vente> ContractServer::ventes() const
{
    std::lock_guard verrou(_modele->mutex);
    return _modele->ventes;
}

QList<ContractServer::Retour> ContractServer::retours() const
{
    std::lock_guard verrou(_modele->mutex);
    return _modele->retours;
}

// Searches by the device's identifier and not by the one the server gave, so a test can ask with
// the identifier it scripted. Nothing means the sale has not been taken.
std::optional<ContractServer::Vente> ContractServer::vente(const QString &idLocal) const
{
    std::lock_guard verrou(_modele->mutex);
    if (const Vente *v = _modele->venteDe(idLocal))
        return *v;
    return std::nullopt;
}

// The pointer found inside is copied before the lock is released; returning it directly would
// expose the live record.
std::optional<Models::TierModel> ContractServer::client(const QString &id) const
{
    std::lock_guard verrou(_modele->mutex);
    if (const auto *c = _modele->clientDe(id))
        return *c;
    return std::nullopt;
}

QList<Models::ProduitUniteModel> ContractServer::unites() const
{
    std::lock_guard verrou(_modele->mutex);
    return _modele->unites;
}

QList<ContractServer::Session> ContractServer::sessions() const
{
    std::lock_guard verrou(_modele->mutex);
    return _modele->sessions;
}

std::optional<ContractServer::Session> ContractServer::session(const QString &id) const
{
    std::lock_guard verrou(_modele->mutex);
    if (const auto *s = _modele->sessionDe(id))
        return *s;
    return std::nullopt;
}

QList<ContractServer::Enregistrement> ContractServer::depenses() const
{
    std::lock_guard verrou(_modele->mutex);
    return _modele->depenses;
}

// These are the movements received through a push or added by ajouterMouvementPousse(), not the
// history served by the GET route.
QList<ContractServer::Enregistrement> ContractServer::mouvements() const
{
    std::lock_guard verrou(_modele->mutex);
    return _modele->mouvementsRecus;
}

// Each entry keeps the request as sent together with the amount applied, which may be lower than
// the amount asked.
QList<ContractServer::Enregistrement> ContractServer::paiements() const
{
    std::lock_guard verrou(_modele->mutex);
    return _modele->paiements;
}

// Keeps the internal statuses, so a converted quote reads CONVERTI here although the client is
// shown ACCEPTE.
QList<ContractServer::Devis> ContractServer::tousLesDevis() const
{
    std::lock_guard verrou(_modele->mutex);
    return _modele->devis;
}

std::optional<ContractServer::Devis> ContractServer::devis(const QString &id) const
{
    std::lock_guard verrou(_modele->mutex);
    for (const auto &d : _modele->devis) {
        if (d.id == id)
            return d;
    }
    return std::nullopt;
}

QList<Models::TierModel> ContractServer::clients() const
{
    std::lock_guard verrou(_modele->mutex);
    return _modele->clients;
}

// Gives identifiers only, so it covers shops that have products but no name. Nothing means the
// token is not accepted, as opposed to an empty set for an account without shops.
std::optional<QSet<QString>> ContractServer::idsBoutiquesPermises(const FakeServer::Request &requete) const
{
    std::lock_guard verrou(_modele->mutex);
    return _modele->boutiquesDuJeton(requete);
}

// Products do not carry their shop in the stored model, so it is recovered from the key they are
// filed under.
std::optional<std::pair<QString, Models::ProduitModelLite>> ContractServer::produitEtBoutique(const QString &produitId) const
{
    std::lock_guard verrou(_modele->mutex);
    for (auto it = _modele->produits.cbegin(); it != _modele->produits.cend(); ++it) {
        for (const auto &p : it.value()) {
            if (p.id == produitId)
                return std::pair(it.key(), p);
        }
    }
    return std::nullopt;
}

// Opens the barcode and category rules to code outside Modele. It takes the lock itself, so it
// must not be called from a place that already holds it.
std::optional<FakeServer::Response> ContractServer::refusProduit(const QString &boutiqueId, const QString &produitId,
                                                                 const std::optional<QString> &codeBarre,
                                                                 const std::optional<QString> &categorieId) const
{
    std::lock_guard verrou(_modele->mutex);
    return _modele->refusDuProduit(boutiqueId, produitId, codeBarre, categorieId);
}

// Searches the shops one after another and returns a copy, so the stock it shows is that of the
// moment of the call.
std::optional<Models::ProduitModelLite> ContractServer::produit(const QString &id) const
{
    std::lock_guard verrou(_modele->mutex);
    for (const auto &liste : _modele->produits) {
        for (const auto &p : liste) {
            if (p.id == id)
                return p;
        }
    }
    return std::nullopt;
}

// Nothing means the shop never had settings; an empty object means that empty ones were saved.
std::optional<QJsonObject> ContractServer::recuConfig(const QString &boutiqueId) const
{
    std::lock_guard verrou(_modele->mutex);
    if (!_modele->recus.contains(boutiqueId))
        return std::nullopt;
    return _modele->recus.value(boutiqueId);
}

// The prefix is added here, so tests use the same short paths as with programmer(). The requests
// come from the HTTP layer's own record, which also includes those that were refused or whose
// answer was lost.
QList<FakeServer::Request> ContractServer::requetes(const QString &methode, const QString &chemin) const
{
    return _http.requests(methode, api(chemin));
}

} // namespace Kovalu::Testing
