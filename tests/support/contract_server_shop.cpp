/*
 * Keeps one in-memory model of products and received orders per ContractServer and answers two
 * HTTP routes from it. The first servirBoutiqueMateriel call builds the model and installs the
 * routes; later calls for that server find it through a registry keyed by the server's address.
 * The route handlers own the model, the registry holds a bare pointer to it, and the model's
 * destructor withdraws that entry. One mutex guards the registry and another guards each model's
 * lists.
 */
#include "support/contract_server_shop.h"

#include "support/contract_server.h"

#include <QJsonArray>
#include <QHash>

#include <memory>
#include <mutex>

namespace Kovalu::Testing {

namespace {

class Modele;
std::mutex registreMutex;
QHash<const ContractServer *, Modele *> registre;

// Lives as long as the server's routes, which hold it; a new server at the same address gets its own.
class Modele final : public BoutiqueMateriel {
public:
    explicit Modele(const ContractServer *serveur) : _serveur(serveur) {}
    ~Modele() override
    {
        // Without this removal a later server allocated at the same address would be handed a
        // dangling pointer.
        std::lock_guard verrou(registreMutex);
        registre.remove(_serveur);
    }

    void ajouterProduit(const QJsonObject &produit) override
    {
        std::lock_guard verrou(mutex);
        produits.append(produit);
    }
    QList<QJsonObject> commandes() const override
    {
        std::lock_guard verrou(mutex);
        return recues;
    }

    FakeServer::Response lister(const FakeServer::Request &r)
    {
        const bool actifs = r.query.queryItemValue(QStringLiteral("actifs")) == u"true";
        std::lock_guard verrou(mutex);
        QJsonArray liste;
        // A product without "actif" counts as active, since toBool(true) falls back to true.
        for (const QJsonObject &p : produits)
            if (!actifs || p.value(QStringLiteral("actif")).toBool(true))
                liste.append(p);
        return FakeServer::json(200, liste);
    }

    FakeServer::Response commander(const FakeServer::Request &r)
    {
        const QJsonObject corps = r.json().toObject();
        if (corps.value(QStringLiteral("lignes")).toArray().isEmpty() || corps.value(QStringLiteral("id_local")).toString().isEmpty())
            return FakeServer::json(422, QJsonObject{{"detail", "La commande est vide."}});
        std::lock_guard verrou(mutex);
        recues.append(corps);
        // The size is read after the append and under the same lock, so the first order gets
        // "cmd-1" and a refused order uses no number.
        return FakeServer::json(201, QJsonObject{{"id", QStringLiteral("cmd-%1").arg(recues.size())}});
    }

    mutable std::mutex mutex;
    QList<QJsonObject> produits;
    QList<QJsonObject> recues;

private:
    const ContractServer *_serveur;
};

} // namespace

BoutiqueMateriel &servirBoutiqueMateriel(ContractServer &serveur)
{
    std::lock_guard verrou(registreMutex);
    if (auto *existant = registre.value(&serveur))
        return *existant;
    // The copies captured by the handlers keep the model alive after this local pointer goes, so
    // the returned reference stays valid.
    auto modele = std::make_shared<Modele>(&serveur);
    registre.insert(&serveur, modele.get());
    serveur.http().on(QStringLiteral("GET"), ContractServer::api(QStringLiteral("/shop/produits")),
                      [modele](const FakeServer::Request &r) { return modele->lister(r); });
    serveur.http().on(QStringLiteral("POST"), ContractServer::api(QStringLiteral("/shop/commandes")),
                      [modele](const FakeServer::Request &r) { return modele->commander(r); });
    return *modele;
}

} // namespace Kovalu::Testing
