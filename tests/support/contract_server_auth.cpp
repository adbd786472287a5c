// The contract server's sign-in and account side: e-mail and code sign-in, the telephone options,
// the signed-in user's profile and the shop's sales list; a 404 with a "detail" for the rest.
#include "support/contract_server.h"

#include "core/utils/telephone.h"

#include <QJsonArray>
#include <QUuid>

#include <algorithm>
#include <mutex>

namespace Kovalu::Testing {

namespace {

using Response = FakeServer::Response;

// Keeps the test accounts in one store behind a mutex and answers the account routes from it. A
// handler finds an account by bearer token or by credentials and works on a copy; a change takes
// effect when enregistrerUtilisateur writes that copy back and passes its token to ajouterCompte.
// enregistrerRoutesCompte creates the store, so it must run before the other methods that touch
// accounts. The sales route checks its caller against the same store, then filters, reverses and
// pages the server's sales, building each row from the recorded sale, its products, its customer
// and its returns.
Response refus(int statut, const QString &detail)
{
    return FakeServer::json(statut, QJsonObject{{"detail", detail}});
}

// Both sides of a comparison must go through here: a number that telephoneCi can normalise is
// compared in that form, another one as typed without its outer spaces. The result serves
// comparisons; the profile keeps the spelling that was sent.
QString telephoneCompare(const QString &telephone)
{
    return Core::telephoneCi(telephone).value_or(telephone.trimmed());
}

// Keeps the key in the answer with a JSON null when the value is absent. An empty text is a value
// and stays an empty text.
QJsonValue ouNull(const std::optional<QString> &texte)
{
    return texte ? QJsonValue(*texte) : QJsonValue(QJsonValue::Null);
}

} // namespace

// The state shared by the route handlers and the server's account methods. The lookups return
// copies, so nobody holds a reference into the list once the mutex is released, and editing a
// result changes nothing until it is written back.
struct ContractServer::Comptes {
    // Guards the three fields below. It is mutable because the const lookups lock it too.
    mutable std::mutex mutex;
    QList<Utilisateur> utilisateurs;
    bool verification = false;
    // Given a telephone number, returns the code expected for it, or nothing. It stays empty until
    // lireCodesSmsPar sets it, so test it before calling.
    std::function<std::optional<QString>(const QString &)> codeSms;

    // The prefix is matched with its exact case and its space; a missing header or another scheme
    // ends here, before the lock is taken.
    std::optional<Utilisateur> parJeton(const FakeServer::Request &r) const
    {
        const QString entete = r.header(QStringLiteral("Authorization"));
        if (!entete.startsWith(QStringLiteral("Bearer ")))
            return std::nullopt;
        std::lock_guard verrou(mutex);
        for (const auto &u : utilisateurs) {
            // "Bearer " is 7 characters long, so "Bearer abc" leaves "abc", compared whole and
            // case-sensitively with the stored token.
            if (u.jeton == entete.mid(7))
                return u;
        }
        return std::nullopt;
    }

    // Returns the first match in insertion order. The criterion runs while the mutex is held, and
    // std::mutex is not recursive: a criterion that called parJeton, trouver or utilisateurs()
    // would deadlock.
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

// The answer common to both sign-in routes. Unlike the profile, it leaves out the shop, e-mail and
// post keys when there is nothing to put in them, instead of sending null.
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

// The PIN and the password appear as presence flags, not as values. The shop given alone is the
// first of the list, or null when the account has none, so the order of the account's shops
// matters.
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

// A sale as the sales history reads it, from what the device sent and what the server knows: its
// lines with the products' names and margins, its customer's and seller's names, its returns (a
// return here takes the whole sale). Its total is its lines'.
QJsonObject venteHistorique(const ContractServer &serveur, const ContractServer::Vente &v)
{
    // A filtered list of this sale's returns. Whether it is empty decides the status, the returned
    // quantities and the refund block at the end.
    QList<ContractServer::Retour> retours = serveur.retours();
    retours.removeIf([&](const ContractServer::Retour &r) { return r.venteId != v.venteId; });
    const bool retournee = !retours.isEmpty();

    double total = 0;
    QJsonArray lignes;
    QJsonArray lignesRetournees;
    const QJsonArray recues = v.recue.value(QStringLiteral("lignes")).toArray();
    for (qsizetype i = 0; i < recues.size(); ++i) {
        const QJsonObject l = recues.at(i).toObject();
        const int quantite = l.value(QStringLiteral("quantite")).toInt();
        // A line without a factor counts as 1, which leaves the purchase price below unchanged.
        const int facteur = l.value(QStringLiteral("facteur")).toInt(1);
        const double prix = l.value(QStringLiteral("prix_vendu_reel")).toDouble();
        // The total is built up from the lines: 2 at 1500 and 1 at 500 give 3500. An amount sent
        // with the sale is not read.
        total += quantite * prix;
        const QJsonValue produitId = l.value(QStringLiteral("produit_id"));
        // A line may have no product identifier, or one the server does not know. Both leave this
        // empty, and the name then comes from the line's own "lot_nom".
        const auto produit = produitId.isString() ? serveur.produit(produitId.toString()) : std::nullopt;
        const QJsonValue nom = produit ? QJsonValue(produit->nom) : l.value(QStringLiteral("lot_nom"));
        // The factor scales the average purchase price to the unit sold: 2 sold at 5000, bought at
        // 300 with a factor of 12, give 2 * (5000 - 3600) = 2800. With no product or no purchase
        // price the margin is 0, so the line is not flagged as sold at a loss.
        const double marge = produit && produit->prixAchatMoyen ? quantite * (prix - *produit->prixAchatMoyen * facteur) : 0;
        // Derived from the sale and the line's position, counted from 1, so each reading gives the
        // same identifiers: sale "v1" has "v1-l1", "v1-l2". The returned lines below refer to
        // them.
        const QString id = QStringLiteral("%1-l%2").arg(v.venteId).arg(i + 1);
        lignes.append(QJsonObject{{"id", id},
                                  {"produit_id", produitId.isString() ? produitId : QJsonValue(QJsonValue::Null)},
                                  {"produit_nom", nom.isString() ? nom : QJsonValue(QJsonValue::Null)},
                                  {"quantite", quantite},
                                  {"prix_vendu_reel", prix},
                                  {"marge_calculee", marge},
                                  {"vente_a_perte", marge < 0},
                                  {"quantite_retournee", retournee ? quantite : 0},
                                  {"numero_serie", l.value(QStringLiteral("numero_serie"))},
                                  {"facteur", facteur}});
        // Built for every line but used only if the sale was returned. The name falls back to
        // "Article" here, where the sale's own line would carry null.
        lignesRetournees.append(QJsonObject{{"ligne_vente_id", id},
                                            {"produit_nom", nom.isString() ? nom.toString() : QStringLiteral("Article")},
                                            {"quantite", quantite},
                                            {"prix_unitaire", prix}});
    }

    const QJsonValue tierId = v.recue.value(QStringLiteral("tier_id"));
    const auto client = tierId.isString() ? serveur.client(tierId.toString()) : std::nullopt;
    // The customer's and the seller's names are null when unknown, so these keys are present in
    // every row. The optional ones are added afterwards.
    QJsonObject vente{{"id", v.venteId},
                      {"boutique_id", v.boutiqueId},
                      {"numero", v.numero},
                      {"date_vente", v.recue.value(QStringLiteral("date_vente"))},
                      {"montant_total", total},
                      {"mode_paiement", v.recue.value(QStringLiteral("mode_paiement"))},
                      {"client_nom", client ? QJsonValue(client->nom) : QJsonValue(QJsonValue::Null)},
                      {"caissier_nom", v.caissierNom.isEmpty() ? QJsonValue(QJsonValue::Null) : QJsonValue(v.caissierNom)},
                      {"statut", retournee ? "RETOURNEE" : "ACTIVE"},
                      {"lignes", lignes}};
    // These keys are copied only when the device sent them, so a key that was absent stays absent,
    // while one sent as null is passed on as null.
    for (const char *cle : {"tier_id", "montant_acompte", "mode_acompte", "montant_especes", "operateur_mobile",
                            "numero_commande", "service", "livraison", "tarif"}) {
        if (v.recue.contains(QLatin1String(cle)))
            vente.insert(QLatin1String(cle), v.recue.value(QLatin1String(cle)));
    }
    // The device sends the promised day alone; the record holds a date-time.
    if (const QString promesse = v.recue.value(QStringLiteral("date_promesse")).toString(); !promesse.isEmpty())
        vente.insert(QStringLiteral("date_promesse"), promesse.size() == 10 ? promesse + QStringLiteral("T00:00:00") : promesse);
    if (retournee) {
        QJsonArray liste;
        double rembourse = 0;
        for (const auto &r : retours) {
            // Each return is the answer recorded for it, completed with all the sale's lines.
            QJsonObject retour = r.reponse;
            retour.insert(QStringLiteral("lignes"), lignesRetournees);
            rembourse += retour.value(QStringLiteral("montant")).toDouble();
            liste.append(retour);
        }
        vente.insert(QStringLiteral("retours"), liste);
        // The list cannot be empty here, since this branch runs only when a return was found. The
        // date is that of the first return in the list, while the refund adds up all of them.
        vente.insert(QStringLiteral("date_retour"), retours.first().reponse.value(QStringLiteral("date_retour")));
        vente.insert(QStringLiteral("montant_rembourse"), rembourse);
    }
    return vente;
}

} // namespace

// Names the method and the path, so that a failing test shows which call had no route. The shop
// and team routes use the same text.
QString ContractServer::nonServi(const QString &methode, const QString &chemin)
{
    return QStringLiteral("Le serveur de démonstration ne sert pas %1 %2.").arg(methode, chemin);
}

// Appends without looking for an account with the same identifier; enregistrerUtilisateur is the
// one that replaces.
void ContractServer::ajouterUtilisateur(const Utilisateur &utilisateur)
{
    {
        std::lock_guard verrou(_comptes->mutex);
        _comptes->utilisateurs.append(utilisateur);
    }
    // Called once the block above has released the mutex, so that the account lock is not held
    // during the call.
    ajouterCompte(utilisateur.jeton, utilisateur.boutiques, utilisateur.nom);
}

std::optional<ContractServer::Utilisateur> ContractServer::utilisateurDuJeton(const FakeServer::Request &requete) const
{
    return _comptes->parJeton(requete);
}

// Returns a copy, which lets a caller save accounts while looping over the result, as the deletion
// of a shop does.
QList<ContractServer::Utilisateur> ContractServer::utilisateurs() const
{
    std::lock_guard verrou(_comptes->mutex);
    return _comptes->utilisateurs;
}

// Writes back a copy edited by a handler: the account with the same identifier is replaced whole,
// or added if there is none. When the token has changed, the account is no longer found by the
// former one.
void ContractServer::enregistrerUtilisateur(const Utilisateur &utilisateur)
{
    {
        std::lock_guard verrou(_comptes->mutex);
        auto &liste = _comptes->utilisateurs;
        const auto trouve = std::find_if(liste.begin(), liste.end(), [&](const Utilisateur &u) { return u.id == utilisateur.id; });
        if (trouve == liste.end())
            liste.append(utilisateur);
        else
            *trouve = utilisateur;
    }
    ajouterCompte(utilisateur.jeton, utilisateur.boutiques, utilisateur.nom);
}

// Tells whether an account was removed; an unknown identifier gives false and changes nothing.
bool ContractServer::retirerUtilisateur(const QString &id)
{
    std::lock_guard verrou(_comptes->mutex);
    return _comptes->utilisateurs.removeIf([&](const Utilisateur &u) { return u.id == id; }) > 0;
}

// Acts in two places: the telephone options announce the flag, and a profile's change of number
// then requires the code.
void ContractServer::exigerVerificationTelephone(bool exigee)
{
    std::lock_guard verrou(_comptes->mutex);
    _comptes->verification = exigee;
}

// The function is called by the profile route, outside the account lock, with the new number as
// typed and trimmed, not in its normalised form.
void ContractServer::lireCodesSmsPar(std::function<std::optional<QString>(const QString &)> dernierCode)
{
    std::lock_guard verrou(_comptes->mutex);
    _comptes->codeSms = std::move(dernierCode);
}

// Gives the team routes the same member record as "/users/me".
QJsonObject ContractServer::profilJson(const Utilisateur &utilisateur)
{
    return profil(utilisateur);
}

void ContractServer::enregistrerRoutesCompte()
{
    // The handlers capture the shared pointer by value, so the store lives as long as one of them
    // does. A second call would start an empty store, with the earlier accounts left in the former
    // one.
    _comptes = std::make_shared<Comptes>();
    const auto comptes = _comptes;

    _http.on(QStringLiteral("POST"), api(QStringLiteral("/auth/login")), [comptes](const FakeServer::Request &r) {
        const QJsonObject corps = r.json().toObject();
        // The address is compared without regard to case or outer spaces; the password is compared
        // exactly as sent.
        const QString email = corps.value(QStringLiteral("email")).toString().trimmed().toLower();
        const QString motDePasse = corps.value(QStringLiteral("mot_de_passe")).toString();
        const auto u = comptes->trouver([&](const Utilisateur &u) {
            return u.email && u.email->toLower() == email && u.motDePasse && *u.motDePasse == motDePasse;
        });
        // A body without an address reads as an empty text, refused here even if an account had an
        // empty address. An unknown address and a wrong password get the same answer.
        if (!u || email.isEmpty())
            return refus(401, QStringLiteral("E-mail ou mot de passe incorrect."));
        return jeton(*u);
    });
    _http.on(QStringLiteral("POST"), api(QStringLiteral("/auth/login-pin")), [comptes](const FakeServer::Request &r) {
        const QJsonObject corps = r.json().toObject();
        // Normalised on both sides, so the number may be typed at sign-in in another form than the
        // stored one, as far as telephoneCi recognises both.
        const QString telephone = telephoneCompare(corps.value(QStringLiteral("telephone")).toString());
        const QString code = corps.value(QStringLiteral("code_pin")).toString();
        const auto u = comptes->trouver([&](const Utilisateur &u) {
            return u.telephone && telephoneCompare(*u.telephone) == telephone && u.codePin && *u.codePin == code;
        });
        if (!u || telephone.isEmpty())
            return refus(401, QStringLiteral("Numéro ou code incorrect."));
        return jeton(*u);
    });
    _http.on(QStringLiteral("GET"), api(QStringLiteral("/auth/telephone/options")), [comptes](const FakeServer::Request &) {
        std::lock_guard verrou(comptes->mutex);
        return FakeServer::json(200, QJsonObject{{"verification", comptes->verification}, {"code_oublie", false}});
    });
    // The profile's own changes answer a renewed token; the former one keeps reaching the shops.
    _http.on(QStringLiteral("PATCH"), api(QStringLiteral("/users/me")), [this, comptes](const FakeServer::Request &r) {
        // A copy: each refusal below leaves the stored account as it was, because nothing is
        // written before enregistrerUtilisateur.
        auto u = comptes->parJeton(r);
        if (!u)
            return refus(401, QStringLiteral("Jeton invalide."));
        const QJsonObject corps = r.json().toObject();
        const QString nom = corps.value(QStringLiteral("nom")).toString().trimmed();
        // The name is required in each request, even one that means to change the number alone.
        if (nom.isEmpty())
            return refus(422, QStringLiteral("Indiquez votre nom."));
        if (corps.contains(QStringLiteral("telephone"))) {
            const QString telephone = corps.value(QStringLiteral("telephone")).toString().trimmed();
            // The same number written another way is not a change and asks for no proof, though
            // its new spelling is stored.
            if (telephoneCompare(telephone) != telephoneCompare(u->telephone.value_or(QString()))) {
                // An account with a PIN proves itself by the PIN; the password is asked for only
                // when there is no PIN.
                if (u->codePin && corps.value(QStringLiteral("code_pin_actuel")).toString() != *u->codePin)
                    return refus(400, QStringLiteral("Code actuel incorrect."));
                if (!u->codePin && u->motDePasse && corps.value(QStringLiteral("ancien_mot_de_passe")).toString() != *u->motDePasse)
                    return refus(400, QStringLiteral("Mot de passe actuel incorrect."));
                // Copied out under the lock and used after it. Calling the function, or trouver
                // below, with the mutex still held could block for good.
                std::function<std::optional<QString>(const QString &)> codeSms;
                bool verification = false;
                {
                    std::lock_guard verrou(comptes->mutex);
                    verification = comptes->verification;
                    codeSms = comptes->codeSms;
                }
                if (verification) {
                    // With verification on and no function set, no code is expected and the change
                    // of number is refused.
                    const std::optional<QString> attendu = codeSms ? codeSms(telephone) : std::nullopt;
                    if (!attendu || corps.value(QStringLiteral("code_otp")).toString() != *attendu)
                        return refus(400, QStringLiteral("Code incorrect ou expiré."));
                }
                // The caller's own account is left out, so that only someone else's number is a
                // conflict.
                const auto autre = comptes->trouver([&](const Utilisateur &v) {
                    return v.id != u->id && v.telephone && telephoneCompare(*v.telephone) == telephoneCompare(telephone);
                });
                if (autre)
                    return refus(409, QStringLiteral("Ce numéro a déjà un compte."));
            }
            u->telephone = telephone;
        }
        u->nom = nom;
        // Each successful change renews the token, even when the name is the same. The answer must
        // carry it, as the account is now found by this one.
        u->jeton = QStringLiteral("jeton-") + ContractServer::aleatoire();
        enregistrerUtilisateur(*u);
        QJsonObject reponse = profil(*u);
        reponse.insert(QStringLiteral("access_token"), u->jeton);
        return FakeServer::json(200, reponse);
    });
    _http.on(QStringLiteral("PUT"), api(QStringLiteral("/users/me/pin")), [this, comptes](const FakeServer::Request &r) {
        auto u = comptes->parJeton(r);
        if (!u)
            return refus(401, QStringLiteral("Jeton invalide."));
        const QJsonObject corps = r.json().toObject();
        const QString code = corps.value(QStringLiteral("code_pin")).toString();
        // The length is needed as well as the digits: any_of finds nothing wrong in an empty text,
        // which would otherwise pass.
        if (code.size() != 4 || std::any_of(code.begin(), code.end(), [](QChar c) { return !c.isDigit(); }))
            return refus(422, QStringLiteral("Le code a 4 chiffres."));
        if (u->codePin && corps.value(QStringLiteral("code_pin_actuel")).toString() != *u->codePin)
            return refus(400, QStringLiteral("Code actuel incorrect."));
        // The key for the current password is "mot_de_passe_actuel" here, and
        // "ancien_mot_de_passe" in the profile route.
        if (!u->codePin && u->motDePasse && corps.value(QStringLiteral("mot_de_passe_actuel")).toString() != *u->motDePasse)
            return refus(400, QStringLiteral("Mot de passe actuel incorrect."));
        u->codePin = code;
        u->jeton = QStringLiteral("jeton-") + ContractServer::aleatoire();
        enregistrerUtilisateur(*u);
        return FakeServer::json(200, QJsonObject{{"access_token", u->jeton}});
    });
    _http.on(QStringLiteral("GET"), api(QStringLiteral("/users/me")), [comptes](const FakeServer::Request &r) {
        const auto u = comptes->parJeton(r);
        if (!u)
            return refus(401, QStringLiteral("Jeton invalide."));
        return FakeServer::json(200, profil(*u));
    });
    // Newest first, as the sales history pages through them.
    _http.on(QStringLiteral("GET"), api(QStringLiteral("/ventes/")), [this, comptes](const FakeServer::Request &requete) {
        return avecPannes(requete, [&, &r = requete]() -> FakeServer::Response {
            const auto u = comptes->parJeton(r);
            if (!u)
                return refus(401, QStringLiteral("Jeton invalide."));
            const QString boutique = r.query.queryItemValue(QStringLiteral("boutique_id"));
            // A missing shop reads as an empty text and goes through the same check.
            if (!u->boutiques.contains(boutique))
                return refus(403, QStringLiteral("Accès refusé à cette boutique."));
            // The session and search filters; returns are listed, flagged, either way.
            const QString session = r.query.queryItemValue(QStringLiteral("session_id"));
            // Fully decoded, so that a name sent with percent-encoded spaces or accents can match
            // the customer's.
            const QString recherche = r.query.queryItemValue(QStringLiteral("search"), QUrl::FullyDecoded).trimmed();
            QList<Vente> liste = ventes();
            liste.removeIf([&](const Vente &v) {
                if (v.boutiqueId != boutique)
                    return true;
                if (!session.isEmpty() && v.recue.value(QStringLiteral("session_id")).toString() != session)
                    return true;
                if (recherche.isEmpty())
                    return false;
                const QJsonValue tierId = v.recue.value(QStringLiteral("tier_id"));
                const auto client = tierId.isString() ? this->client(tierId.toString()) : std::nullopt;
                // A sale stays if the customer's name contains the text, whatever its case, or if
                // its number contains it: "12" keeps sales 12, 112 and 120.
                return !(client && client->nom.contains(recherche, Qt::CaseInsensitive))
                       && !QString::number(v.numero).contains(recherche);
            });
            std::reverse(liste.begin(), liste.end());
            // A missing or unreadable offset reads as 0, and a negative one is raised to 0.
            // Without a limit the page runs to the end; an unreadable limit gives 0 and an empty
            // page.
            const int offset = std::max(0, r.query.queryItemValue(QStringLiteral("offset")).toInt());
            const int limite = r.query.hasQueryItem(QStringLiteral("limit")) ? r.query.queryItemValue(QStringLiteral("limit")).toInt()
                                                                             : int(liste.size());
            QJsonArray page;
            // With 25 sales, an offset of 20 and a limit of 10, the end is min(25, 30) = 25 and
            // the page has 5 rows. An offset past the end gives none. The sum is made in
            // qsizetype, wider than int on 64-bit platforms.
            for (qsizetype i = offset; i < std::min(liste.size(), qsizetype(offset) + limite); ++i)
                page.append(venteHistorique(*this, liste.at(i)));
            // The total counts the sales left by the filters, not those of the page, so the caller
            // can tell whether more remain.
            return FakeServer::json(200, QJsonObject{{"total", int(liste.size())}, {"ventes", page}});
        });
    });

    // The other sign-in, registration and recovery routes, the application services (version,
    // announcements, usage events), and everything outside the API, with or without a token.
    for (const char *methode : {"GET", "POST", "PUT", "PATCH", "DELETE"}) {
        // Each of the five methods is registered under each of these prefixes, fifteen routes in
        // all.
        for (const char *prefixe : {"/api/v1/auth/", "/api/v1/app/", "/"}) {
            _http.onPrefix(QString::fromLatin1(methode), QString::fromLatin1(prefixe), [](const FakeServer::Request &r) {
                return refus(404, nonServi(r.method, r.path));
            });
        }
    }
}

} // namespace Kovalu::Testing
