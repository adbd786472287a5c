// The contract server's categories, decided by the server, over the same model as the pull:
//  - GET "/categories/?boutique_id=…": the shop's categories in the order they were added;
//  - POST "/categories/": a new category under a server identifier, "nom" required, a
//    "parent_id" the shop lacks refused with 422;
//  - PATCH "/categories/<id>": the keys sent only ("poste" "AUTO" clears the post, "parent_id" and
//    "couleur" null clear them), a parent that is the category itself or one of its descendants
//    refused with 422;
//  - DELETE "/categories/<id>": the category alone; its products and sub-categories keep naming it.
// Every answer is the category record with its "boutique_id". A category another token's shops
// hold is answered as unknown (404). Faults are scripted on the FakeServer itself
// (serveur.http().failRequest(...)).
#include "support/contract_server.h"

#include <QJsonArray>

#include <memory>

namespace Kovalu::Testing {

namespace {

using Response = FakeServer::Response;
using Models::CategorieModelLite;

Response refus(int statut, const QString &detail)
{
    return FakeServer::json(statut, QJsonObject{{"detail", detail}});
}

std::optional<QString> texteOuAucun(const QJsonValue &valeur)
{
    if (!valeur.isString())
        return std::nullopt;
    return valeur.toString();
}

QJsonObject json(const CategorieModelLite &c, const QString &boutique)
{
    QJsonObject objet = c.toJson();
    objet.insert(QStringLiteral("boutique_id"), boutique);
    return objet;
}

bool existe(const QList<CategorieModelLite> &liste, const QString &id)
{
    return std::any_of(liste.begin(), liste.end(), [&](const auto &c) { return c.id == id; });
}

// Whether `id` is `racine` or under it.
bool sousOuEgal(const QList<CategorieModelLite> &liste, QString id, const QString &racine)
{
    QSet<QString> vus;
    while (!vus.contains(id)) {
        if (id == racine)
            return true;
        vus.insert(id);
        const auto c = std::find_if(liste.begin(), liste.end(), [&](const auto &x) { return x.id == id; });
        if (c == liste.end() || !c->parentId)
            return false;
        id = *c->parentId;
    }
    return false;
}

} // namespace

void ContractServer::enregistrerRoutesCategories()
{
    static const QString kPrefixe = api(QStringLiteral("/categories/"));
    auto compteur = std::make_shared<int>(0);

    _http.on(QStringLiteral("GET"), kPrefixe, [this](const FakeServer::Request &r) {
        const auto permises = idsBoutiquesPermises(r);
        if (!permises)
            return refus(401, QStringLiteral("Jeton invalide."));
        const QString boutique = r.query.queryItemValue(QStringLiteral("boutique_id"));
        if (!permises->contains(boutique))
            return refus(403, QStringLiteral("Accès refusé à cette boutique."));
        QJsonArray liste;
        for (const CategorieModelLite &c : categories(boutique))
            liste.append(json(c, boutique));
        return FakeServer::json(200, liste);
    });

    _http.on(QStringLiteral("POST"), kPrefixe, [this, compteur](const FakeServer::Request &requete) {
        return avecPannes(requete, [this, compteur, &r = requete]() -> FakeServer::Response {
            const auto permises = idsBoutiquesPermises(r);
            if (!permises)
                return refus(401, QStringLiteral("Jeton invalide."));
            const QJsonObject corps = r.json().toObject();
            const QString boutique = corps.value(u"boutique_id").toString();
            if (!permises->contains(boutique))
                return refus(403, QStringLiteral("Accès refusé à cette boutique."));
            const QString nom = corps.value(u"nom").toString().trimmed();
            if (nom.isEmpty())
                return refus(422, QStringLiteral("Le nom du rayon est obligatoire."));
            const auto parent = texteOuAucun(corps.value(u"parent_id"));
            if (parent && !existe(categories(boutique), *parent))
                return refus(422, QStringLiteral("Rayon parent inconnu : ") + *parent);
            const CategorieModelLite cree{.id = QStringLiteral("srv-cat-%1").arg(++*compteur),
                                          .nom = nom,
                                          .poste = texteOuAucun(corps.value(u"poste")),
                                          .parentId = parent,
                                          .couleur = texteOuAucun(corps.value(u"couleur"))};
            ajouterCategorie(boutique, cree);
            return FakeServer::json(201, json(cree, boutique));
        });
    });

    // The shop holding the category, among those the request may reach.
    const auto trouver = [this](const FakeServer::Request &r, const QString &id)
        -> std::optional<std::pair<QString, CategorieModelLite>> {
        const auto permises = idsBoutiquesPermises(r);
        if (!permises)
            return std::nullopt;
        for (const QString &boutique : *permises) {
            for (const CategorieModelLite &c : categories(boutique))
                if (c.id == id)
                    return std::pair(boutique, c);
        }
        return std::nullopt;
    };

    _http.onPrefix(QStringLiteral("PATCH"), kPrefixe, [this, trouver](const FakeServer::Request &r) {
        if (!idsBoutiquesPermises(r))
            return refus(401, QStringLiteral("Jeton invalide."));
        const auto trouve = trouver(r, r.path.mid(kPrefixe.size()));
        if (!trouve)
            return refus(404, QStringLiteral("Rayon introuvable."));
        auto [boutique, c] = *trouve;
        const QJsonObject corps = r.json().toObject();
        if (corps.contains(u"nom")) {
            const QString nom = corps.value(u"nom").toString().trimmed();
            if (nom.isEmpty())
                return refus(422, QStringLiteral("Le nom du rayon est obligatoire."));
            c.nom = nom;
        }
        if (corps.contains(u"poste")) {
            const auto poste = texteOuAucun(corps.value(u"poste"));
            c.poste = poste == u"AUTO" ? std::nullopt : poste;
        }
        if (corps.contains(u"parent_id")) {
            const auto parent = texteOuAucun(corps.value(u"parent_id"));
            const auto liste = categories(boutique);
            if (parent && (!existe(liste, *parent) || sousOuEgal(liste, *parent, c.id)))
                return refus(422, QStringLiteral("Ce rayon ne peut pas aller là."));
            c.parentId = parent;
        }
        if (corps.contains(u"couleur"))
            c.couleur = texteOuAucun(corps.value(u"couleur"));
        ajouterCategorie(boutique, c);
        return FakeServer::json(200, json(c, boutique));
    });

    _http.onPrefix(QStringLiteral("DELETE"), kPrefixe, [this, trouver](const FakeServer::Request &r) {
        if (!idsBoutiquesPermises(r))
            return refus(401, QStringLiteral("Jeton invalide."));
        const QString id = r.path.mid(kPrefixe.size());
        if (!trouver(r, id))
            return refus(404, QStringLiteral("Rayon introuvable."));
        retirerCategorie(id);
        return FakeServer::json(200, QJsonObject{{"ok", true}});
    });
}

} // namespace Kovalu::Testing
