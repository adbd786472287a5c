#include "support/contract_server.h"

#include "core/json/json.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QSet>

#include <algorithm>
#include <mutex>

namespace Kovalu::Testing {

namespace {

using Response = FakeServer::Response;

Response refus(int statut, const QString &detail)
{
    return FakeServer::json(statut, QJsonObject{{"detail", detail}});
}

QJsonArray page(const QList<QJsonObject> &tous, const QUrlQuery &query)
{
    const int offset = std::max(0, query.queryItemValue(QStringLiteral("offset")).toInt());
    const int limite = query.hasQueryItem(QStringLiteral("limit")) ? query.queryItemValue(QStringLiteral("limit")).toInt()
                                                                    : int(tous.size());
    QJsonArray resultat;
    for (qsizetype i = offset; i < std::min(tous.size(), qsizetype(offset) + limite); ++i)
        resultat.append(tous.at(i));
    return resultat;
}

} // namespace

struct ContractServer::Modele {
    struct Programmee {
        QString methode;
        QString chemin;
        int restant;
        Panne panne;
    };
    // The answer dropped last, to drop the transport's immediate resend of the same request too.
    struct Coupure {
        QString methode;
        QString chemin;
        QByteArray corps;
        QElapsedTimer depuis;
    };

    mutable std::mutex mutex;
    QHash<QString, QSet<QString>> comptes; // token → shops
    QList<std::pair<QString, QString>> boutiques;
    QHash<QString, QList<Models::ProduitModelLite>> produits;
    QHash<QString, QList<Models::CategorieModelLite>> categories;
    QList<Models::ProduitUniteModel> unites;
    QList<Models::TierModel> clients;
    QList<std::pair<QString, QString>> conversions; // quote → local sale
    QHash<QString, QSet<QString>> sessions;
    QHash<QString, QList<QJsonObject>> mouvements;
    QHash<QString, QJsonObject> recus;
    QList<Vente> ventes;
    QHash<QString, int> numeros; // last number given, per shop
    QHash<QString, QString> refusees;
    QList<Programmee> programmees;
    std::optional<Coupure> coupure;

    std::optional<Panne> panneDue(const QString &methode, const QString &chemin)
    {
        std::optional<Panne> due;
        for (auto &p : programmees) {
            if (p.methode == methode && p.chemin == chemin && --p.restant == 0 && !due)
                due = p.panne;
        }
        programmees.removeIf([](const Programmee &p) { return p.restant <= 0; });
        return due;
    }

    bool resendDeLaCoupure(const FakeServer::Request &r, const QString &chemin)
    {
        const bool resend = coupure && coupure->methode == r.method && coupure->chemin == chemin && coupure->corps == r.body
                            && coupure->depuis.elapsed() < 2000;
        coupure.reset();
        return resend;
    }

    std::optional<QSet<QString>> boutiquesDuJeton(const FakeServer::Request &r) const
    {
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
        const auto trouve = comptes.constFind(entete.mid(7));
        if (trouve == comptes.constEnd())
            return std::nullopt;
        return *trouve;
    }

    bool possedeProduit(const QString &boutique, const QString &id) const
    {
        const auto &liste = produits.value(boutique);
        return std::any_of(liste.begin(), liste.end(), [&](const auto &p) { return p.id == id; });
    }

    // Why the sale cannot be taken, or nothing.
    std::optional<QString> refusDe(const QString &boutique, const QJsonObject &vente) const
    {
        const QString idLocal = vente.value(QStringLiteral("id_local_smartphone")).toString();
        if (idLocal.isEmpty())
            return QStringLiteral("id_local_smartphone manquant");
        if (const auto raison = refusees.constFind(idLocal); raison != refusees.constEnd())
            return *raison;
        if (const auto session = vente.value(QStringLiteral("session_id")); session.isString()
            && !sessions.value(boutique).contains(session.toString()))
            return QStringLiteral("Session de caisse inconnue : ") + session.toString();
        if (const auto tier = vente.value(QStringLiteral("tier_id")); tier.isString()
            && std::none_of(clients.begin(), clients.end(), [&](const auto &c) {
                   return c.id == tier.toString() && c.boutiqueId == boutique;
               }))
            return QStringLiteral("Client inconnu : ") + tier.toString();
        for (const auto &valeur : vente.value(QStringLiteral("lignes")).toArray()) {
            const QJsonObject ligne = valeur.toObject();
            if (const auto produit = ligne.value(QStringLiteral("produit_id"));
                produit.isString() && !possedeProduit(boutique, produit.toString()))
                return QStringLiteral("Produit inconnu : ") + produit.toString();
            if (const auto serie = ligne.value(QStringLiteral("numero_serie")); serie.isString()
                && std::none_of(unites.begin(), unites.end(), [&](const auto &u) {
                       return u.numeroSerie == serie.toString() && u.boutiqueId == boutique;
                   }))
                return QStringLiteral("IMEI inconnu : ") + serie.toString();
        }
        return std::nullopt;
    }

    const Vente *venteDe(const QString &idLocal) const
    {
        for (const auto &v : ventes) {
            if (v.recue.value(QStringLiteral("id_local_smartphone")).toString() == idLocal)
                return &v;
        }
        return nullptr;
    }

    void prendre(const QString &boutique, const QJsonObject &vente)
    {
        const int numero = ++numeros[boutique];
        ventes.append({QStringLiteral("srv-v-%1-%2").arg(boutique).arg(numero), numero, boutique, vente});
        for (const auto &valeur : vente.value(QStringLiteral("lignes")).toArray()) {
            const QJsonObject ligne = valeur.toObject();
            const QString produit = ligne.value(QStringLiteral("produit_id")).toString();
            for (auto &p : produits[boutique]) {
                if (p.id == produit)
                    p.stockActuel -= ligne.value(QStringLiteral("quantite")).toInt() * ligne.value(QStringLiteral("facteur")).toInt(1);
            }
            const QString serie = ligne.value(QStringLiteral("numero_serie")).toString();
            for (auto &u : unites) {
                if (!serie.isEmpty() && u.numeroSerie == serie && u.boutiqueId == boutique) {
                    u.statut = QString::fromLatin1(Models::ProduitUniteModel::kVendu);
                    u.venteId = ventes.last().venteId;
                }
            }
        }
    }

    Response push(const QString &boutique, const QJsonObject &corps)
    {
        for (const char *liste : {"depenses", "mouvements_stock", "entrees_stock"}) {
            if (!corps.value(QLatin1String(liste)).toArray().isEmpty())
                return refus(422, QStringLiteral("Ce serveur de contrat ne prend pas encore « %1 ».").arg(QLatin1String(liste)));
        }
        const QJsonArray recues = corps.value(QStringLiteral("ventes")).toArray();
        for (const auto &valeur : recues) {
            const QJsonObject vente = valeur.toObject();
            if (venteDe(vente.value(QStringLiteral("id_local_smartphone")).toString()))
                continue;
            if (const auto raison = refusDe(boutique, vente))
                return refus(422, *raison);
        }
        QJsonArray resultats;
        for (const auto &valeur : recues) {
            const QJsonObject vente = valeur.toObject();
            const QString idLocal = vente.value(QStringLiteral("id_local_smartphone")).toString();
            const bool deja = venteDe(idLocal) != nullptr;
            if (!deja)
                prendre(boutique, vente);
            const Vente &prise = *venteDe(idLocal);
            resultats.append(QJsonObject{{"id_local_smartphone", idLocal}, {"vente_id", prise.venteId},
                                         {"numero", prise.numero}, {"deja_synchronisee", deja}});
        }
        return FakeServer::json(200, QJsonObject{{"ventes", resultats}, {"depenses", QJsonArray{}},
                                                  {"mouvements_stock", QJsonArray{}}, {"alertes_stock", QJsonArray{}}});
    }

    Response creerClient(const QSet<QString> &permises, const QJsonObject &corps)
    {
        const QString id = corps.value(QStringLiteral("id")).toString();
        const QString boutique = corps.value(QStringLiteral("boutique_id")).toString();
        if (id.isEmpty() || corps.value(QStringLiteral("nom")).toString().trimmed().isEmpty())
            return refus(422, QStringLiteral("Le nom est obligatoire."));
        if (!permises.contains(boutique))
            return refus(403, QStringLiteral("Accès refusé à cette boutique."));
        for (const auto &c : clients) {
            if (c.id == id)
                return FakeServer::json(200, c.toJson());
        }
        const auto telephone = corps.value(QStringLiteral("telephone"));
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

    Response traiter(const FakeServer::Request &r, const QString &chemin, const QSet<QString> &permises)
    {
        const QString boutique = r.query.queryItemValue(QStringLiteral("boutique_id"));
        const auto boutiqueRefusee = [&](const QString &b) { return !permises.contains(b); };
        if (r.method == u"GET" && chemin == u"/sync/pull") {
            if (boutiqueRefusee(boutique))
                return refus(403, QStringLiteral("Accès refusé à cette boutique."));
            Models::SyncPullResponse reponse{.boutiqueId = boutique,
                                             .produits = produits.value(boutique),
                                             .categories = categories.value(boutique),
                                             .serverTime = QDateTime::currentDateTimeUtc()};
            return FakeServer::json(200, reponse.toJson());
        }
        if (r.method == u"POST" && chemin == u"/sync/push") {
            const QJsonObject corps = r.json().toObject();
            const QString cible = corps.value(QStringLiteral("boutique_id")).toString();
            if (boutiqueRefusee(cible))
                return refus(403, QStringLiteral("Accès refusé à cette boutique."));
            return push(cible, corps);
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
            for (const auto &[id, nom] : boutiques) {
                if (permises.contains(id))
                    liste.append(QJsonObject{{"id", id}, {"nom", nom}, {"proprietaire_id", "proprietaire"},
                                             {"date_creation", "2024-01-02T08:00:00Z"}});
            }
            return FakeServer::json(200, liste);
        }
        if (chemin.startsWith(u"/boutiques/") && chemin.endsWith(u"/recu-config")) {
            const QString cible = chemin.mid(11).chopped(12);
            if (boutiqueRefusee(cible))
                return refus(403, QStringLiteral("Accès refusé à cette boutique."));
            if (r.method == u"GET")
                return FakeServer::json(200, recus.contains(cible) ? QJsonValue(recus.value(cible)) : QJsonValue(QJsonValue::Null));
            if (r.method == u"PUT") {
                QJsonObject reglages = r.json().toObject();
                reglages.insert(QStringLiteral("updated_at"), Json::writeDateTime(QDateTime::currentDateTimeUtc()));
                recus.insert(cible, reglages);
                return FakeServer::json(200, reglages);
            }
        }
        if (r.method == u"POST" && chemin == u"/tiers/")
            return creerClient(permises, r.json().toObject());
        if (r.method == u"GET" && chemin == u"/tiers/") {
            if (boutiqueRefusee(boutique))
                return refus(403, QStringLiteral("Accès refusé à cette boutique."));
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
        if (r.method == u"POST" && chemin.startsWith(u"/devis/") && chemin.endsWith(u"/convertir")) {
            const QString devisId = chemin.mid(7, chemin.size() - 7 - 10);
            conversions.append({devisId, r.json().toObject().value(QStringLiteral("vente_id_local")).toString()});
            const QJsonValue maintenant = Json::writeDateTime(QDateTime::currentDateTimeUtc());
            return FakeServer::json(200, QJsonObject{{"id", devisId}, {"numero", 1}, {"statut", "CONVERTI"},
                                                     {"date_devis", maintenant}, {"date_validite", maintenant},
                                                     {"montant_total", 0}});
        }
        return refus(404, QStringLiteral("Not Found"));
    }
};

ContractServer::ContractServer() : _modele(std::make_unique<Modele>())
{
    for (const char *methode : {"GET", "POST", "PUT", "PATCH", "DELETE"}) {
        _http.onPrefix(QString::fromLatin1(methode), api(QStringLiteral("/")),
                       [this](const FakeServer::Request &requete) { return servir(requete); });
    }
}

ContractServer::~ContractServer() = default;

QList<std::pair<QString, QString>> ContractServer::conversionsDevis() const
{
    std::lock_guard verrou(_modele->mutex);
    return _modele->conversions;
}

FakeServer::Response ContractServer::servir(const FakeServer::Request &requete)
{
    const QString chemin = requete.path.mid(api(QString()).size());
    std::lock_guard verrou(_modele->mutex);
    const bool resend = _modele->resendDeLaCoupure(requete, chemin);
    const auto panne = resend ? std::optional(Panne::reponsePerdue()) : _modele->panneDue(requete.method, chemin);
    if (panne && panne->genre == Panne::Genre::Statut) {
        return FakeServer::json(panne->statut, panne->detail ? QJsonObject{{"detail", *panne->detail}} : QJsonObject{});
    }
    const auto permises = _modele->boutiquesDuJeton(requete);
    Response reponse = permises ? _modele->traiter(requete, chemin, *permises) : refus(401, QStringLiteral("Jeton invalide."));
    if (!panne)
        return reponse;
    if (panne->genre == Panne::Genre::ReponseEnRetard)
        return FakeServer::delayed(panne->retard, reponse);
    if (panne->genre == Panne::Genre::ReponseTronquee) {
        reponse.body.truncate(reponse.body.size() / 2);
        return reponse;
    }
    if (!resend) {
        _modele->coupure = Modele::Coupure{requete.method, chemin, requete.body, {}};
        _modele->coupure->depuis.start();
    }
    return FakeServer::dropped();
}

void ContractServer::ajouterCompte(const QString &jeton, const QStringList &boutiques)
{
    std::lock_guard verrou(_modele->mutex);
    _modele->comptes.insert(jeton, QSet<QString>(boutiques.begin(), boutiques.end()));
}

void ContractServer::ajouterBoutique(const QString &id, const QString &nom)
{
    std::lock_guard verrou(_modele->mutex);
    _modele->boutiques.append({id, nom});
}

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

void ContractServer::ajouterCategorie(const QString &boutiqueId, const Models::CategorieModelLite &categorie)
{
    std::lock_guard verrou(_modele->mutex);
    _modele->categories[boutiqueId].append(categorie);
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

void ContractServer::ajouterSession(const QString &boutiqueId, const QString &sessionId)
{
    std::lock_guard verrou(_modele->mutex);
    _modele->sessions[boutiqueId].insert(sessionId);
}

void ContractServer::ajouterMouvement(const QString &boutiqueId, const QJsonObject &mouvement)
{
    std::lock_guard verrou(_modele->mutex);
    _modele->mouvements[boutiqueId].append(mouvement);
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

void ContractServer::refuserVente(const QString &idLocal, const QString &detail)
{
    std::lock_guard verrou(_modele->mutex);
    _modele->refusees.insert(idLocal, detail);
}

void ContractServer::accepterVente(const QString &idLocal)
{
    std::lock_guard verrou(_modele->mutex);
    _modele->refusees.remove(idLocal);
}

void ContractServer::programmer(const QString &methode, const QString &chemin, Panne panne, int rang)
{
    std::lock_guard verrou(_modele->mutex);
    _modele->programmees.append({methode, chemin, std::max(rang, 1), std::move(panne)});
}

QList<ContractServer::Vente> ContractServer::ventes() const
{
    std::lock_guard verrou(_modele->mutex);
    return _modele->ventes;
}

std::optional<ContractServer::Vente> ContractServer::vente(const QString &idLocal) const
{
    std::lock_guard verrou(_modele->mutex);
    if (const Vente *v = _modele->venteDe(idLocal))
        return *v;
    return std::nullopt;
}

QList<Models::TierModel> ContractServer::clients() const
{
    std::lock_guard verrou(_modele->mutex);
    return _modele->clients;
}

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

std::optional<QJsonObject> ContractServer::recuConfig(const QString &boutiqueId) const
{
    std::lock_guard verrou(_modele->mutex);
    if (!_modele->recus.contains(boutiqueId))
        return std::nullopt;
    return _modele->recus.value(boutiqueId);
}

QList<FakeServer::Request> ContractServer::requetes(const QString &methode, const QString &chemin) const
{
    return _http.requests(methode, api(chemin));
}

} // namespace Kovalu::Testing
