/*
 * Answers the "/inventaires/" routes on the ContractServer's FakeServer: submitting, listing,
 * reading, validating and refusing a stock count. The constructor installs handlers that share one
 * Etat with the test-side methods, so whatever a test sets there applies to the next request. A
 * submission goes through the shop check, the repeat check and the product check before it becomes
 * a stored JSON object. Validation then works from that stored object, not from the submitted
 * body, and writes the counted quantities to the server's products.
 */
#include "support/contract_server_inventaires.h"

#include <QJsonArray>
#include <QMutex>
#include <QMutexLocker>

namespace Kovalu::Testing {

// Held by shared_ptr and copied into each handler, so the routes keep it alive after the
// ServeurInventaires object is gone. Read or write the fields with mutex held.
struct ServeurInventaires::Etat {
    mutable QMutex mutex;
    QString statut = QStringLiteral("A_VALIDER");
    std::optional<QSet<QString>> retenus;
    QList<QJsonObject> soumissions;
    QList<QJsonObject> inventaires; // newest first
    QHash<QString, QString> parIdLocal;
    int numero = 0;

    // The index in the list as it stands now, or -1. Each prepend shifts the indexes, so keep ids
    // rather than positions between two requests.
    qsizetype position(const QString &id) const
    {
        for (qsizetype i = 0; i < inventaires.size(); ++i)
            if (inventaires[i].value(QStringLiteral("id")).toString() == id)
                return i;
        return -1;
    }
};

namespace {

FakeServer::Response detail(int status, const QString &texte)
{
    return FakeServer::json(status, QJsonObject{{"detail", texte}});
}

} // namespace

ServeurInventaires::ServeurInventaires(ContractServer &serveur) : _serveur(serveur), _etat(std::make_shared<Etat>())
{
    auto etat = _etat;
    ContractServer *cs = &_serveur;
    FakeServer &http = _serveur.http();
    http.on(QStringLiteral("POST"), ContractServer::api(QStringLiteral("/inventaires/")), [etat, cs](const FakeServer::Request &r) {
        const QJsonObject corps = r.json().toObject();
        const QString boutique = corps.value(QStringLiteral("boutique_id")).toString();
        const auto permises = cs->idsBoutiquesPermises(r);
        if (!permises || !permises->contains(boutique))
            return detail(403, QStringLiteral("Accès refusé à cette boutique."));
        QMutexLocker verrou(&etat->mutex);
        // Recorded after the shop check but before the repeat and product checks: soumissions()
        // holds repeats and bodies answered 422, not those answered 403.
        etat->soumissions.append(corps);
        const QString idLocal = corps.value(QStringLiteral("id_local_smartphone")).toString();
        // A repeat gets the stored inventory in its present state, for example already "VALIDE",
        // and nothing is counted again. The position is found because parIdLocal only receives ids
        // of inventories put in the list, and none is ever removed.
        if (const auto deja = etat->parIdLocal.constFind(idLocal); deja != etat->parIdLocal.cend())
            return FakeServer::json(201, etat->inventaires[etat->position(*deja)]);
        QJsonArray inconnus;
        QJsonArray lignes;
        int nbEcarts = 0;
        double manquant = 0;
        const QJsonArray envoyees = corps.value(QStringLiteral("lignes")).toArray();
        for (const QJsonValue &v : envoyees) {
            const QJsonObject l = v.toObject();
            const QString produitId = l.value(QStringLiteral("produit_id")).toString();
            const auto produit = cs->produitEtBoutique(produitId);
            // A product of another shop counts as unknown. This test comes before the retenus one,
            // so an unknown product is refused even when its line would have been left out.
            if (!produit || produit->first != boutique) {
                inconnus.append(produitId);
                continue;
            }
            // A line left out here is also missing from nb_ecarts, valeur_manquante and the stock
            // update at validation, while nb_produits still counts it.
            if (etat->retenus && !etat->retenus->contains(produitId))
                continue;
            const int attendu = l.value(QStringLiteral("stock_theorique")).toInt();
            const int compte = l.value(QStringLiteral("quantite_comptee")).toInt();
            // Expected 10, counted 7, average purchase price 500: the line is worth -1500 and adds
            // 1500 to manquant. A surplus counts as a difference but never lowers manquant.
            // Without a purchase price the value is 0.
            const double valeur = (compte - attendu) * produit->second.prixAchatMoyen.value_or(0);
            if (compte != attendu)
                ++nbEcarts;
            if (valeur < 0)
                manquant -= valeur;
            lignes.append(QJsonObject{{"produit_id", produitId},
                                      {"produit_nom", produit->second.nom},
                                      {"stock_theorique", attendu},
                                      {"quantite_comptee", compte},
                                      {"ecart", compte - attendu},
                                      {"valeur_ecart", valeur}});
        }
        // One unknown product refuses the whole submission. Nothing has been stored or numbered
        // yet, so the same id_local_smartphone can be sent again with corrected lines.
        if (!inconnus.isEmpty())
            return FakeServer::json(422, QJsonObject{{"detail", QJsonObject{{"code", "PRODUITS_INCONNUS"}, {"produits_inconnus", inconnus}}}});
        QJsonObject inventaire{{"id", QStringLiteral("inv-%1").arg(++etat->numero)},
                               {"boutique_id", boutique},
                               {"statut", etat->statut},
                               {"auteur_nom", QStringLiteral("Awa")},
                               {"date_comptage", QStringLiteral("2026-03-09T08:00:00Z")},
                               {"nb_produits", envoyees.size()},
                               {"nb_ecarts", nbEcarts},
                               {"valeur_manquante", manquant},
                               {"lignes", lignes}};
        if (corps.contains(QStringLiteral("note")))
            inventaire.insert(QStringLiteral("note"), corps.value(QStringLiteral("note")));
        etat->inventaires.prepend(inventaire);
        etat->parIdLocal.insert(idLocal, inventaire.value(QStringLiteral("id")).toString());
        return FakeServer::json(201, inventaire);
    });
    http.on(QStringLiteral("GET"), ContractServer::api(QStringLiteral("/inventaires/")), [etat, cs](const FakeServer::Request &r) {
        const QString boutique = r.query.queryItemValue(QStringLiteral("boutique_id"));
        const auto permises = cs->idsBoutiquesPermises(r);
        if (!permises || !permises->contains(boutique))
            return detail(403, QStringLiteral("Accès refusé à cette boutique."));
        QMutexLocker verrou(&etat->mutex);
        QJsonArray liste;
        for (const QJsonObject &i : std::as_const(etat->inventaires))
            if (i.value(QStringLiteral("boutique_id")).toString() == boutique)
                liste.append(i);
        return FakeServer::json(200, liste);
    });
    const auto unInventaire = [etat, cs](const QString &methode) {
        return [etat, cs, methode](const FakeServer::Request &r) {
            // "/inventaires/inv-1/valider" leaves "inv-1" and "valider"; value() gives an empty
            // string when a segment is absent.
            QStringList segments = r.path.mid(ContractServer::api(QStringLiteral("/inventaires/")).size()).split(u'/');
            const QString id = segments.value(0);
            QMutexLocker verrou(&etat->mutex);
            const qsizetype i = etat->position(id);
            if (i < 0)
                return detail(404, QStringLiteral("Inventaire introuvable."));
            // A working copy: it goes back into the list only once the action is recognised, so an
            // unknown action answers 404 and leaves the stored inventory as it was.
            QJsonObject inventaire = etat->inventaires[i];
            const auto permises = cs->idsBoutiquesPermises(r);
            if (!permises || !permises->contains(inventaire.value(QStringLiteral("boutique_id")).toString()))
                return detail(403, QStringLiteral("Accès refusé à cette boutique."));
            if (methode == QLatin1String("GET"))
                return FakeServer::json(200, inventaire);
            const QString action = segments.value(1);
            // Both actions leave "A_VALIDER", so a second validation or refusal ends here with 409
            // and the stock is written once.
            if (inventaire.value(QStringLiteral("statut")).toString() != QLatin1String("A_VALIDER"))
                return detail(409, QStringLiteral("Ce comptage n'attend plus de validation."));
            inventaire.insert(QStringLiteral("valide_par_nom"), QStringLiteral("Awa"));
            if (action == QLatin1String("valider")) {
                inventaire.insert(QStringLiteral("statut"), QStringLiteral("VALIDE"));
                for (const QJsonValue &v : inventaire.value(QStringLiteral("lignes")).toArray()) {
                    const QJsonObject l = v.toObject();
                    if (auto produit = cs->produitEtBoutique(l.value(QStringLiteral("produit_id")).toString())) {
                        // The count replaces the stock and is not applied as a difference: counted
                        // 7 gives 7, whatever the stock has become since the count. A product the
                        // server no longer finds is skipped.
                        produit->second.stockActuel = l.value(QStringLiteral("quantite_comptee")).toInt();
                        cs->ajouterProduit(produit->first, produit->second);
                    }
                }
            } else if (action == QLatin1String("rejeter")) {
                inventaire.insert(QStringLiteral("statut"), QStringLiteral("REJETE"));
            } else {
                return detail(404, QStringLiteral("Not Found"));
            }
            etat->inventaires[i] = inventaire;
            return FakeServer::json(200, inventaire);
        };
    };
    http.onPrefix(QStringLiteral("GET"), ContractServer::api(QStringLiteral("/inventaires/")), unInventaire(QStringLiteral("GET")));
    http.onPrefix(QStringLiteral("POST"), ContractServer::api(QStringLiteral("/inventaires/")), unInventaire(QStringLiteral("POST")));
}

ServeurInventaires::~ServeurInventaires() = default;

void ServeurInventaires::statutDesSoumissions(const QString &statut)
{
    QMutexLocker verrou(&_etat->mutex);
    // Inventories already stored keep their status. With another value than "A_VALIDER", new ones
    // answer 409 to validation from the start.
    _etat->statut = statut;
}

void ServeurInventaires::retenir(std::optional<QSet<QString>> produits)
{
    QMutexLocker verrou(&_etat->mutex);
    // nullopt keeps all the lines; an empty set keeps none.
    _etat->retenus = std::move(produits);
}

void ServeurInventaires::ajouter(const QJsonObject &inventaire)
{
    QMutexLocker verrou(&_etat->mutex);
    // Stored as given: it needs its own "id" and "boutique_id" to be found by the routes, and
    // "A_VALIDER" as "statut" to be validated. It is not entered in parIdLocal, so no submission
    // is taken for a repeat of it.
    _etat->inventaires.prepend(inventaire);
}

QList<QJsonObject> ServeurInventaires::soumissions() const
{
    QMutexLocker verrou(&_etat->mutex);
    return _etat->soumissions;
}

QList<QJsonObject> ServeurInventaires::inventaires() const
{
    QMutexLocker verrou(&_etat->mutex);
    return _etat->inventaires;
}

} // namespace Kovalu::Testing
