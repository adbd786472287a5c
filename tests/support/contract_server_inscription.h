#pragma once

// The registration and recovery routes of the contract fake, beside the sign-in ones: creating an
// account by e-mail or by telephone, asking an SMS code, resetting a forgotten code or password,
// and Google sign-in. Every success answers a token the fake then accepts for its other routes.
// Refusals as the server words them: "Code incorrect ou expiré." (400), "… déjà un compte …"
// (409), and 401 with a "detail" for a Google token it does not know.
//   ContractServer serveur;
//   auto &comptes = Testing::servirInscriptionEtRecuperation(serveur);
//   comptes.ajouterCompteTelephone(u"0701020304"_s, u"2468"_s, u"Awa Koné"_s);
//   ... the user asks a code ...   comptes.dernierCodeSms(u"0701020304"_s)
#include <QString>

#include <optional>

namespace Kovalu::Testing {

class ContractServer;

class ComptesInscription {
public:
    virtual ~ComptesInscription() = default;
    virtual void ajouterCompteTelephone(const QString &telephone, const QString &codePin, const QString &nom,
                                        const QString &role = QStringLiteral("OWNER")) = 0;
    virtual void ajouterCompteEmail(const QString &email, const QString &motDePasse, const QString &nom) = 0;
    // The code last sent by SMS to this number (any purpose), or by e-mail to this address.
    virtual std::optional<QString> dernierCodeSms(const QString &telephone) const = 0;
    virtual std::optional<QString> dernierCodeEmail(const QString &email) const = 0;
    virtual std::optional<QString> codePin(const QString &telephone) const = 0;
    // Whether sign-up by telephone needs the SMS code (what "/auth/telephone/options" says); off at first.
    virtual void exigerVerification(bool exigee) = 0;
};

// The routes on `serveur`, installed at its first call (the server's constructor makes it); the
// accounts live as long as the server.
ComptesInscription &servirInscriptionEtRecuperation(ContractServer &serveur);

} // namespace Kovalu::Testing
