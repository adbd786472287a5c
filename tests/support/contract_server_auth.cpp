// The contract server's sign-in and account side: e-mail and code sign-in, the telephone options,
// the signed-in user's profile and the shop's sales list; a 404 with a "detail" for the rest.
#include "support/contract_server.h"

#include "core/utils/telephone.h"

#include <QJsonArray>

#include <algorithm>
#include <mutex>

namespace Kovalu::Testing {

namespace {

using Response = FakeServer::Response;

Response refus(int statut, const QString &detail)
{
    return FakeServer::json(statut, QJsonObject{{"detail", detail}});
}

QString telephoneCompare(const QString &telephone)
{
    return Core::telephoneCi(telephone).value_or(telephone.trimmed());
}

QJsonValue ouNull(const std::optional<QString> &texte)
{
    return texte ? QJsonValue(*texte) : QJsonValue(QJsonValue::Null);
}

} // namespace

struct ContractServer::Comptes {
    mutable std::mutex mutex;
    QList<Utilisateur> utilisateurs;

    std::optional<Utilisateur> parJeton(const FakeServer::Request &r) const
    {
        const QString entete = r.header(QStringLiteral("Authorization"));
        if (!entete.startsWith(QStringLiteral("Bearer ")))
            return std::nullopt;
        std::lock_guard verrou(mutex);
        for (const auto &u : utilisateurs) {
            if (u.jeton == entete.mid(7))
                return u;
        }
        return std::nullopt;
    }

    template <typename Critere>
    std::optional<Utilisateur> trouver(Critere critere) const
    {
        std::lock_guard verrou(mutex);
        const auto trouve = std::find_if(utilisateurs.begin(), utilisateurs.end(), critere);
        if (trouve == utilisateurs.end())
            return std::nullopt;
        return *trouve;
    }
};

namespace {

Response jeton(const ContractServer::Utilisateur &u)
{
    QJsonObject reponse{{"access_token", u.jeton}, {"role", u.role}, {"nom", u.nom}};
    if (!u.boutiques.isEmpty())
        reponse.insert(QStringLiteral("boutique_id"), u.boutiques.first());
    if (u.email)
        reponse.insert(QStringLiteral("email"), *u.email);
    if (u.poste)
        reponse.insert(QStringLiteral("poste"), *u.poste);
    return FakeServer::json(200, reponse);
}

QJsonObject profil(const ContractServer::Utilisateur &u)
{
    QJsonArray boutiques;
    for (const QString &b : u.boutiques)
        boutiques.append(b);
    return {{"id", u.id},
            {"nom", u.nom},
            {"email", ouNull(u.email)},
            {"telephone", ouNull(u.telephone)},
            {"role", u.role},
            {"a_un_code_pin", u.codePin.has_value()},
            {"a_un_mot_de_passe", u.motDePasse.has_value()},
            {"poste", ouNull(u.poste)},
            {"boutique_id", u.boutiques.isEmpty() ? QJsonValue(QJsonValue::Null) : QJsonValue(u.boutiques.first())},
            {"boutiques", boutiques}};
}

// A sale as the sales history reads it, from what the device sent; its total is its lines'.
QJsonObject venteHistorique(const ContractServer::Vente &v)
{
    double total = 0;
    for (const auto &ligne : v.recue.value(QStringLiteral("lignes")).toArray()) {
        const QJsonObject l = ligne.toObject();
        total += l.value(QStringLiteral("quantite")).toDouble() * l.value(QStringLiteral("prix_vendu_reel")).toDouble();
    }
    QJsonObject vente{{"id", v.venteId},
                      {"boutique_id", v.boutiqueId},
                      {"numero", v.numero},
                      {"date_vente", v.recue.value(QStringLiteral("date_vente"))},
                      {"montant_total", total},
                      {"mode_paiement", v.recue.value(QStringLiteral("mode_paiement"))}};
    for (const char *cle : {"tier_id", "montant_acompte", "operateur_mobile", "tarif"}) {
        if (v.recue.contains(QLatin1String(cle)))
            vente.insert(QLatin1String(cle), v.recue.value(QLatin1String(cle)));
    }
    return vente;
}

} // namespace

QString ContractServer::nonServi(const QString &methode, const QString &chemin)
{
    return QStringLiteral("Le serveur de démonstration ne sert pas %1 %2.").arg(methode, chemin);
}

void ContractServer::ajouterUtilisateur(const Utilisateur &utilisateur)
{
    {
        std::lock_guard verrou(_comptes->mutex);
        _comptes->utilisateurs.append(utilisateur);
    }
    ajouterCompte(utilisateur.jeton, utilisateur.boutiques, utilisateur.nom);
}

void ContractServer::enregistrerRoutesCompte()
{
    _comptes = std::make_shared<Comptes>();
    const auto comptes = _comptes;

    _http.on(QStringLiteral("POST"), api(QStringLiteral("/auth/login")), [comptes](const FakeServer::Request &r) {
        const QJsonObject corps = r.json().toObject();
        const QString email = corps.value(QStringLiteral("email")).toString().trimmed().toLower();
        const QString motDePasse = corps.value(QStringLiteral("mot_de_passe")).toString();
        const auto u = comptes->trouver([&](const Utilisateur &u) {
            return u.email && u.email->toLower() == email && u.motDePasse && *u.motDePasse == motDePasse;
        });
        if (!u || email.isEmpty())
            return refus(401, QStringLiteral("E-mail ou mot de passe incorrect."));
        return jeton(*u);
    });
    _http.on(QStringLiteral("POST"), api(QStringLiteral("/auth/login-pin")), [comptes](const FakeServer::Request &r) {
        const QJsonObject corps = r.json().toObject();
        const QString telephone = telephoneCompare(corps.value(QStringLiteral("telephone")).toString());
        const QString code = corps.value(QStringLiteral("code_pin")).toString();
        const auto u = comptes->trouver([&](const Utilisateur &u) {
            return u.telephone && telephoneCompare(*u.telephone) == telephone && u.codePin && *u.codePin == code;
        });
        if (!u || telephone.isEmpty())
            return refus(401, QStringLiteral("Numéro ou code incorrect."));
        return jeton(*u);
    });
    _http.on(QStringLiteral("GET"), api(QStringLiteral("/auth/telephone/options")), [](const FakeServer::Request &) {
        return FakeServer::json(200, QJsonObject{{"verification", false}, {"code_oublie", false}});
    });
    _http.on(QStringLiteral("GET"), api(QStringLiteral("/users/me")), [comptes](const FakeServer::Request &r) {
        const auto u = comptes->parJeton(r);
        if (!u)
            return refus(401, QStringLiteral("Jeton invalide."));
        return FakeServer::json(200, profil(*u));
    });
    // Newest first, as the sales history pages through them.
    _http.on(QStringLiteral("GET"), api(QStringLiteral("/ventes/")), [this, comptes](const FakeServer::Request &r) {
        const auto u = comptes->parJeton(r);
        if (!u)
            return refus(401, QStringLiteral("Jeton invalide."));
        const QString boutique = r.query.queryItemValue(QStringLiteral("boutique_id"));
        if (!u->boutiques.contains(boutique))
            return refus(403, QStringLiteral("Accès refusé à cette boutique."));
        QList<Vente> liste = ventes();
        liste.removeIf([&](const Vente &v) { return v.boutiqueId != boutique; });
        std::reverse(liste.begin(), liste.end());
        const int offset = std::max(0, r.query.queryItemValue(QStringLiteral("offset")).toInt());
        const int limite = r.query.hasQueryItem(QStringLiteral("limit")) ? r.query.queryItemValue(QStringLiteral("limit")).toInt()
                                                                         : int(liste.size());
        QJsonArray page;
        for (qsizetype i = offset; i < std::min(liste.size(), qsizetype(offset) + limite); ++i)
            page.append(venteHistorique(liste.at(i)));
        return FakeServer::json(200, QJsonObject{{"total", int(liste.size())}, {"ventes", page}});
    });

    // The other sign-in, registration and recovery routes, the application services (version,
    // announcements, usage events), and everything outside the API, with or without a token.
    for (const char *methode : {"GET", "POST", "PUT", "PATCH", "DELETE"}) {
        for (const char *prefixe : {"/api/v1/auth/", "/api/v1/app/", "/"}) {
            _http.onPrefix(QString::fromLatin1(methode), QString::fromLatin1(prefixe), [](const FakeServer::Request &r) {
                return refus(404, nonServi(r.method, r.path));
            });
        }
    }
}

} // namespace Kovalu::Testing
