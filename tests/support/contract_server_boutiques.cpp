// The shop routes of the contract fake: the list with each shop's details, creation, edition and
// the image upload.
#include "support/contract_server_boutiques.h"

#include "support/contract_server.h"

#include <QHash>
#include <QJsonArray>

#include <mutex>

namespace Kovalu::Testing {

namespace {

using Response = FakeServer::Response;

Response refus(int statut, const QString &detail)
{
    return FakeServer::json(statut, QJsonObject{{"detail", detail}});
}

QString jetonDe(const FakeServer::Request &r)
{
    const QString entete = r.header(QStringLiteral("Authorization"));
    return entete.startsWith(QStringLiteral("Bearer ")) ? entete.mid(7) : QString();
}

class Modele final : public BoutiquesServeur {
public:
    explicit Modele(ContractServer &serveur) : _serveur(serveur) {}

    std::optional<QJsonObject> boutique(const QString &id) const override
    {
        std::lock_guard verrou(_mutex);
        if (!_details.contains(id))
            return std::nullopt;
        return _details.value(id);
    }
    void completerBoutique(const QString &id, const QJsonObject &champs) override
    {
        std::lock_guard verrou(_mutex);
        {
            QJsonObject &detail = _details[id];
            for (auto it = champs.begin(); it != champs.end(); ++it)
                detail.insert(it.key(), it.value());
        }
        _serveur.detaillerBoutique(id, champs);
    }
    int imagesRecues() const override
    {
        std::lock_guard verrou(_mutex);
        return _images;
    }

    Response lister(const FakeServer::Request &r) const
    {
        const auto permises = _serveur.boutiquesPermises(r);
        if (!permises)
            return refus(401, QStringLiteral("Jeton invalide."));
        QJsonArray liste;
        std::lock_guard verrou(_mutex);
        for (const auto &[id, nom] : *permises)
            liste.append(enregistrement(id, nom));
        return FakeServer::json(200, liste);
    }

    Response creer(const FakeServer::Request &r)
    {
        if (!_serveur.boutiquesPermises(r))
            return refus(401, QStringLiteral("Jeton invalide."));
        const QJsonObject corps = r.json().toObject();
        const QString nom = corps.value(QStringLiteral("nom")).toString().trimmed();
        if (nom.isEmpty())
            return refus(422, QStringLiteral("Le nom de la boutique est obligatoire."));
        QString id;
        {
            std::lock_guard verrou(_mutex);
            id = QStringLiteral("bq-%1").arg(++_creees);
            QJsonObject detail;
            for (const char *cle : {"adresse", "telephone", "type_commerce", "metier"}) {
                if (corps.contains(QLatin1String(cle)))
                    detail.insert(QLatin1String(cle), corps.value(QLatin1String(cle)));
            }
            _details.insert(id, detail);
        }
        _serveur.ajouterBoutique(id, nom);
        _serveur.detaillerBoutique(id, boutique(id).value_or(QJsonObject()));
        const QString jeton = jetonDe(r);
        if (!jeton.isEmpty())
            _serveur.autoriserBoutique(jeton, id);
        std::lock_guard verrou(_mutex);
        return FakeServer::json(201, enregistrement(id, nom));
    }

    Response modifier(const FakeServer::Request &r, const QString &id)
    {
        const auto permises = _serveur.boutiquesPermises(r);
        if (!permises)
            return refus(401, QStringLiteral("Jeton invalide."));
        const auto trouvee = std::find_if(permises->begin(), permises->end(), [&](const auto &b) { return b.first == id; });
        if (trouvee == permises->end())
            return refus(404, QStringLiteral("Boutique introuvable."));
        const QJsonObject corps = r.json().toObject();
        QString nom = trouvee->second;
        if (corps.contains(QStringLiteral("nom"))) {
            nom = corps.value(QStringLiteral("nom")).toString();
            _serveur.renommerBoutique(id, nom);
        }
        QJsonObject champs;
        for (const char *cle : {"adresse", "telephone", "type_commerce", "logo_url"}) {
            if (corps.contains(QLatin1String(cle)))
                champs.insert(QLatin1String(cle), corps.value(QLatin1String(cle)));
        }
        completerBoutique(id, champs);
        std::lock_guard verrou(_mutex);
        return FakeServer::json(200, enregistrement(id, nom));
    }

    Response televerser(const FakeServer::Request &r)
    {
        if (!_serveur.boutiquesPermises(r))
            return refus(401, QStringLiteral("Jeton invalide."));
        if (r.parts.isEmpty())
            return refus(422, QStringLiteral("Aucune image reçue."));
        const QString dossier = r.query.queryItemValue(QStringLiteral("kind"));
        std::lock_guard verrou(_mutex);
        ++_images;
        return FakeServer::json(200, QJsonObject{{"url", QStringLiteral("/media/%1/image-%2.jpg").arg(dossier).arg(_images)}});
    }

private:
    // Under the lock.
    QJsonObject enregistrement(const QString &id, const QString &nom) const
    {
        QJsonObject b{{"id", id}, {"nom", nom}, {"proprietaire_id", "proprietaire"}, {"date_creation", "2024-01-02T08:00:00Z"}};
        const QJsonObject detail = _details.value(id);
        for (auto it = detail.begin(); it != detail.end(); ++it)
            b.insert(it.key(), it.value());
        return b;
    }

    ContractServer &_serveur;
    mutable std::mutex _mutex;
    QHash<QString, QJsonObject> _details;
    int _creees = 0;
    int _images = 0;
};

std::mutex registreMutex;
// Weak: the routes own the model, so that it goes with its server.
QHash<const ContractServer *, std::weak_ptr<Modele>> registre;

} // namespace

BoutiquesServeur &servirBoutiquesEtEquipe(ContractServer &serveur)
{
    std::lock_guard verrou(registreMutex);
    if (auto existant = registre.value(&serveur).lock())
        return *existant;
    auto modele = std::make_shared<Modele>(serveur);
    registre.insert(&serveur, modele);
    auto &http = serveur.http();
    const auto api = [](const char *chemin) { return ContractServer::api(QString::fromLatin1(chemin)); };
    http.on(QStringLiteral("POST"), api("/boutiques/"), [m = modele](const FakeServer::Request &r) {
        return m->creer(r);
    });
    http.onPrefix(QStringLiteral("PATCH"), api("/boutiques/"), [m = modele](const FakeServer::Request &r) {
        const QString id = r.path.mid(ContractServer::api(QStringLiteral("/boutiques/")).size());
        if (id.isEmpty() || id.contains(u'/'))
            return refus(404, ContractServer::nonServi(r.method, r.path));
        return m->modifier(r, id);
    });
    http.on(QStringLiteral("POST"), api("/uploads/image"), [m = modele](const FakeServer::Request &r) {
        return m->televerser(r);
    });
    return *modele;
}

} // namespace Kovalu::Testing
