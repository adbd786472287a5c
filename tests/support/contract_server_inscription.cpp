/*
 * Adds sign-up, account recovery and Google sign-in to a contract server, with the accounts held
 * in memory. servirInscriptionEtRecuperation creates one Modele per server and binds each POST
 * route to one of its handlers. Handlers and test-side calls share the same maps under one mutex,
 * so a test can read the code a request has just produced. Each successful handler ends in jeton,
 * which makes the server accept a new token for the account's shop.
 */
#include "support/contract_server_inscription.h"

#include "support/contract_server.h"

#include <QHash>
#include <QJsonObject>
#include <QRandomGenerator>
#include <QUuid>

#include <memory>
#include <mutex>

namespace Kovalu::Testing {

namespace {

// One text for every refused code, so a wrong code and an unknown account read the same.
const QString kCodeIncorrect = QStringLiteral("Code incorrect ou expiré.");

// Accounts are keyed by phone number or by lower-cased e-mail, and the two kinds are separate. The
// PIN, password and code maps use the same keys, so an e-mail must be lower-cased before any
// lookup.
class Modele final : public ComptesInscription {
public:
    struct Compte {
        QString nom;
        QString role = QStringLiteral("OWNER");
        QString boutiqueId;
        std::optional<QString> email = {};
        std::optional<QString> poste = {};
    };

    explicit Modele(ContractServer &serveur) : _serveur(serveur) {}
    ~Modele() override;

    // A number that already has an account is given a new one, with a new shop and PIN, where
    // registerTelephone would refuse it.
    void ajouterCompteTelephone(const QString &telephone, const QString &codePin, const QString &nom, const QString &role) override
    {
        std::lock_guard verrou(mutex);
        pins.insert(telephone, codePin);
        parTelephone.insert(telephone, Compte{.nom = nom, .role = role, .boutiqueId = nouvelleBoutique(nom)});
    }
    void ajouterCompteEmail(const QString &email, const QString &motDePasse, const QString &nom) override
    {
        std::lock_guard verrou(mutex);
        motsDePasse.insert(email.toLower(), motDePasse);
        // The key is lower-cased while the account keeps the e-mail as typed, which is the form
        // jeton sends back.
        parEmail.insert(email.toLower(), Compte{.nom = nom, .boutiqueId = nouvelleBoutique(nom), .email = email});
    }
    // Empty when no code was issued for this number or when the last one has been used up.
    std::optional<QString> dernierCodeSms(const QString &telephone) const override
    {
        std::lock_guard verrou(mutex);
        if (!codesSms.contains(telephone))
            return std::nullopt;
        return codesSms.value(telephone);
    }
    std::optional<QString> dernierCodeEmail(const QString &email) const override
    {
        std::lock_guard verrou(mutex);
        if (!codesEmail.contains(email.toLower()))
            return std::nullopt;
        return codesEmail.value(email.toLower());
    }
    std::optional<QString> codePin(const QString &telephone) const override
    {
        std::lock_guard verrou(mutex);
        if (!pins.contains(telephone))
            return std::nullopt;
        return pins.value(telephone);
    }

    void exigerVerification(bool exigee) override
    {
        {
            // The inner block releases the mutex before the server is called.
            std::lock_guard verrou(mutex);
            verification = exigee;
        }
        _serveur.exigerVerificationTelephone(exigee);
    }

    // Handlers, on the server's thread.
    FakeServer::Response registerEmail(const QJsonObject &corps)
    {
        const QString email = corps.value("email").toString().trimmed();
        const QString motDePasse = corps.value("mot_de_passe").toString();
        const QString nom = corps.value("nom").toString().trimmed();
        // The fields are checked before locking, as this touches only the request. The name and
        // e-mail are trimmed first, so blanks alone count as missing; the password is taken as it
        // is.
        if (email.isEmpty() || motDePasse.size() < 6 || nom.isEmpty())
            return refus(422, QStringLiteral("Nom, e-mail et mot de passe (6 caractères au moins) sont demandés."));
        // The lock spans the duplicate test and the insertion, so of two simultaneous sign-ups
        // with one e-mail a single one succeeds and the other gets 409.
        std::lock_guard verrou(mutex);
        if (parEmail.contains(email.toLower()))
            return refus(409, QStringLiteral("Cet e-mail a déjà un compte. Connectez-vous."));
        motsDePasse.insert(email.toLower(), motDePasse);
        const Compte compte{.nom = nom, .boutiqueId = nouvelleBoutique(nom), .email = email};
        parEmail.insert(email.toLower(), compte);
        return jeton(compte);
    }

    FakeServer::Response registerTelephone(const QJsonObject &corps)
    {
        const QString telephone = corps.value("telephone").toString();
        const QString codePin = corps.value("code_pin").toString();
        if (telephone.size() != 10 || codePin.size() != 4 || corps.value("nom").toString().trimmed().isEmpty() ||
            corps.value("nom_boutique").toString().trimmed().isEmpty())
            return refus(422, QStringLiteral("Numéro, nom, boutique et code à 4 chiffres sont demandés."));
        std::lock_guard verrou(mutex);
        // Tested before the duplicate check: with verification on, a wrong code gets 400 even for
        // a number that already has an account.
        if (verification) {
            if (!corps.contains("code_otp") || codesSms.value(telephone) != corps.value("code_otp").toString())
                return refus(400, kCodeIncorrect);
        }
        if (parTelephone.contains(telephone))
            return refus(409, QStringLiteral("Ce numéro a déjà un compte. Connectez-vous avec votre code."));
        // The code is spent only here, once nothing can refuse the request any more; after a 409
        // it remains usable.
        codesSms.remove(telephone);
        pins.insert(telephone, codePin);
        const Compte compte{.nom = corps.value("nom").toString().trimmed(),
                            .boutiqueId = nouvelleBoutique(corps.value("nom_boutique").toString().trimmed())};
        parTelephone.insert(telephone, compte);
        return jeton(compte);
    }

    // Both purposes share one code per number, and a new request replaces it, so only the latest
    // code works.
    FakeServer::Response demanderCode(const QJsonObject &corps)
    {
        const QString telephone = corps.value("telephone").toString();
        const QString but = corps.value("but").toString();
        if (telephone.size() != 10 || (but != u"inscription" && but != u"recuperation"))
            return refus(422, QStringLiteral("Numéro ou but invalide."));
        std::lock_guard verrou(mutex);
        // A recovery code leaves only for a known number, but the answer never tells which.
        if (but == u"inscription" || parTelephone.contains(telephone))
            codesSms.insert(telephone, nouveauCode());
        return FakeServer::json(200, QJsonObject{{"envoye", true}});
    }

    FakeServer::Response recuperer(const QJsonObject &corps)
    {
        const QString telephone = corps.value("telephone").toString();
        std::lock_guard verrou(mutex);
        // No code issued, a wrong code and an unknown number all get the same 400.
        if (!codesSms.contains(telephone) || codesSms.value(telephone) != corps.value("code_otp").toString() ||
            !parTelephone.contains(telephone))
            return refus(400, kCodeIncorrect);
        const QString nouveau = corps.value("nouveau_code_pin").toString();
        // Checked after the code but before it is spent, so a PIN of the wrong length can be
        // corrected and sent again with the same code.
        if (nouveau.size() != 4)
            return refus(422, QStringLiteral("Le code a 4 chiffres."));
        codesSms.remove(telephone);
        pins.insert(telephone, nouveau);
        return jeton(parTelephone.value(telephone));
    }

    FakeServer::Response motDePasseOublie(const QJsonObject &corps)
    {
        const QString email = corps.value("email").toString().trimmed().toLower();
        if (!email.contains(u'@'))
            return refus(422, QStringLiteral("Cet e-mail n’est pas valide."));
        std::lock_guard verrou(mutex);
        // A code is made only for a known e-mail, yet the answer is the same either way.
        if (parEmail.contains(email))
            codesEmail.insert(email, nouveauCode());
        return FakeServer::json(200, QJsonObject{{"envoye", true}});
    }

    // Needs no test that the account exists: motDePasseOublie issues codes to known e-mails only
    // and accounts are never removed, so a matching code implies an account. As in recuperer, a
    // refused new password leaves the code usable.
    FakeServer::Response reinitialiser(const QJsonObject &corps)
    {
        const QString email = corps.value("email").toString().trimmed().toLower();
        std::lock_guard verrou(mutex);
        if (!codesEmail.contains(email) || codesEmail.value(email) != corps.value("code").toString())
            return refus(400, kCodeIncorrect);
        const QString nouveau = corps.value("nouveau_mot_de_passe").toString();
        if (nouveau.size() < 6)
            return refus(422, QStringLiteral("Au moins 6 caractères."));
        codesEmail.remove(email);
        motsDePasse.insert(email, nouveau);
        return jeton(parEmail.value(email));
    }

    // Accepts a made-up token, "google-" followed by the e-mail. An e-mail already registered gets
    // its existing account; otherwise one is created, named after the part before the "@".
    FakeServer::Response google(const QJsonObject &corps)
    {
        const QString idToken = corps.value("id_token").toString();
        if (!idToken.startsWith(u"google-"))
            return refus(401, QStringLiteral("Connexion Google refusée."));
        // 7 is the length of "google-".
        const QString email = idToken.mid(7).toLower();
        std::lock_guard verrou(mutex);
        if (!parEmail.contains(email))
            parEmail.insert(email, Compte{.nom = email.section(u'@', 0, 0), .boutiqueId = nouvelleBoutique(email), .email = email});
        return jeton(parEmail.value(email));
    }

    // Mutable because the const readers lock it too.
    mutable std::mutex mutex;
    bool verification = false;
    QHash<QString, QString> pins;
    QHash<QString, QString> motsDePasse;
    QHash<QString, Compte> parTelephone;
    QHash<QString, Compte> parEmail;
    QHash<QString, QString> codesSms;
    QHash<QString, QString> codesEmail;

private:
    static FakeServer::Response refus(int statut, const QString &detail)
    {
        return FakeServer::json(statut, QJsonObject{{"detail", detail}});
    }
    static QString nouveauCode()
    {
        // The upper bound is excluded, so codes run from 100000 to 999999: always six digits,
        // without a leading zero.
        return QString::number(QRandomGenerator::global()->bounded(100000, 1000000));
    }
    // Creates the shop on the server as well, so the id in an account refers to a shop the server
    // knows.
    QString nouvelleBoutique(const QString &nom)
    {
        const QString id = QUuid::createUuid().toString(QUuid::WithoutBraces);
        _serveur.ajouterBoutique(id, nom);
        return id;
    }
    // Makes a different token at each call and registers it with the account's shop alone. The
    // e-mail and post appear in the answer only when the account has them.
    FakeServer::Response jeton(const Compte &compte)
    {
        const QString acces = QStringLiteral("jeton-") + QUuid::createUuid().toString(QUuid::WithoutBraces);
        _serveur.ajouterCompte(acces, {compte.boutiqueId});
        QJsonObject reponse{{"access_token", acces}, {"role", compte.role}, {"nom", compte.nom}, {"boutique_id", compte.boutiqueId}};
        if (compte.email)
            reponse.insert("email", *compte.email);
        if (compte.poste)
            reponse.insert("poste", *compte.poste);
        return FakeServer::json(200, reponse);
    }

    ContractServer &_serveur;
};

// The model of each live server: it goes with the server's routes, which hold it.
std::mutex registreMutex;
// Holds plain pointers, which do not keep a model alive; each model removes its own entry when it
// is destroyed.
QHash<const ContractServer *, Modele *> registre;

// Uses only the server's address, as a key. Without this removal, a later server created at the
// same address would be given a destroyed model.
Modele::~Modele()
{
    std::lock_guard verrou(registreMutex);
    registre.remove(&_serveur);
}

} // namespace

// May be called again for the same server: it returns the existing model, accounts included, and
// adds no route. The reference is valid as long as the server's routes are.
ComptesInscription &servirInscriptionEtRecuperation(ContractServer &serveur)
{
    std::lock_guard verrou(registreMutex);
    if (auto *existant = registre.value(&serveur))
        return *existant;
    auto modele = std::make_shared<Modele>(serveur);
    registre.insert(&serveur, modele.get());
    // Each handler keeps its own copy of the shared pointer, and these copies own the model once
    // this function returns. A body that is not a JSON object reaches the handler as an empty
    // object, which it refuses.
    auto route = [&serveur, modele](const char *chemin, FakeServer::Response (Modele::*traiter)(const QJsonObject &)) {
        serveur.http().on(QStringLiteral("POST"), ContractServer::api(QString::fromLatin1(chemin)),
                          [modele, traiter](const FakeServer::Request &requete) {
                              return ((*modele).*traiter)(requete.json().toObject());
                          });
    };
    // Captures a plain pointer, so this reader does not own the model and depends on the routes to
    // keep it alive.
    serveur.lireCodesSmsPar([m = modele.get()](const QString &telephone) { return m->dernierCodeSms(telephone); });
    route("/auth/register", &Modele::registerEmail);
    route("/auth/register-telephone", &Modele::registerTelephone);
    route("/auth/telephone/demander-code", &Modele::demanderCode);
    route("/auth/telephone/recuperer", &Modele::recuperer);
    route("/auth/mot-de-passe-oublie", &Modele::motDePasseOublie);
    route("/auth/reinitialiser-mot-de-passe", &Modele::reinitialiser);
    route("/auth/oauth/google", &Modele::google);
    return *modele;
}

} // namespace Kovalu::Testing
