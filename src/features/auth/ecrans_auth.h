#pragma once

// The public screens of a signed-out user, built by the route table with the container and the
// route state. None navigates after a success: the route guard leaves the public routes as soon
// as the session holds a user.
//   "/bienvenue"            BienvenueScreen     resume card, create a shop, sign in, staff entry
//   "/login"                LoginScreen         telephone and code, or e-mail and password, or Google
//   "/login-pin"            LoginPinScreen      staff: telephone and code
//   "/register"             RegisterScreen      number, SMS code (when the server asks), shop, code
//   "/register/email"       RegisterEmailScreen Google, or name, e-mail and password
//   "/mot-de-passe-oublie"  MotDePasseOublieScreen (extra: the e-mail typed on "/login")
//   "/code-oublie"          CodeOublieScreen    (extra: the number typed on a sign-in screen)
// Qt before the state layer: moc parses its includes in order and stumbles on <concepts> otherwise.
#include <QCoroTask>
#include <QPointer>
#include <QWidget>

#include "data/models/session_user.h"
#include "features/auth/auth.h"
#include "framework/async/stop_token.h"
#include "framework/router/route.h"
#include "framework/state/state.h"
#include "framework/ui/watcher.h"

#include <optional>

class QLabel;
class QScrollArea;

namespace Kovalu::Shared {
class AppButton;
class AppTextField;
class ClavierPin;
}

namespace Kovalu::Auth {

class EcranAuth;
class ErreurAuth;
class ChoixNumeroEmail;
class BoutonGoogle;
class SaisiePinDouble;
class ChampCodeOtp;

using EtatSession = State::AsyncValue<std::optional<Models::SessionUser>>;

// The message of a failed session command: an AppException's own, else `parDefaut`.
QString messageSession(const EtatSession &etat, const QString &parDefaut);

// Asks the server whether a forgotten code can be reset by SMS (8 s at most); opens
// "/code-oublie" with the number when it can, else the customer-service sheet.
QCoro::Task<> afficherCodeOublie(QWidget *contexte, State::ProviderContainer &container, QString telephone);
// The prepared message of that sheet.
QString messageCodeOublie(const QString &telephone);

class BienvenueScreen : public QWidget {
    Q_OBJECT
public:
    explicit BienvenueScreen(State::ProviderContainer &container, QWidget *parent = nullptr);

    struct Retour {
        QString methode;
        QString nom;
        QString identifiant;
    };
    const std::optional<Retour> &retour() const { return _retour; }
    static QString libelleMethode(const QString &methode);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    QCoro::Task<> chargerRetour();
    void reprendre();
    void refresh();
    void construire();

    State::ProviderContainer &_container;
    std::optional<Retour> _retour;
    std::optional<QString> _erreur;
    QScrollArea *_defilement;
    QWidget *_contenu = nullptr;
    bool _large = false;
    bool _bureau = false;
    State::Subscription _ecoute;
    Ui::Watcher _watch;
    Async::Lifetime _lifetime; // stops the tasks that outlive the widget
};

class LoginScreen : public QWidget {
    Q_OBJECT
public:
    explicit LoginScreen(State::ProviderContainer &container, QWidget *parent = nullptr);
    bool modeEmail() const { return _modeEmail; }
    EcranAuth *ecran() const { return _ecran; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    QCoro::Task<> preremplir();
    void setMode(bool email);
    void setErreur(std::optional<QString> erreur);
    void connexionEmail();
    QCoro::Task<bool> connexionCode(QString code);
    void refresh();

    State::ProviderContainer &_container;
    EcranAuth *_ecran;
    ChoixNumeroEmail *_choix;
    QWidget *_blocEmail;
    QWidget *_blocTelephone;
    Shared::AppTextField *_email;
    Shared::AppTextField *_motDePasse;
    Shared::AppTextField *_telephone;
    Shared::ClavierPin *_clavier;
    Shared::AppButton *_seConnecter;
    BoutonGoogle *_google;
    ErreurAuth *_erreurEmail;
    ErreurAuth *_erreurTelephone;
    bool _modeEmail = false;
    bool _masque = true;
    bool _premierAffichage = true;
    State::Subscription _ecoute;
    Ui::Watcher _watch;
    Async::Lifetime _lifetime; // stops the tasks that outlive the widget
};

class LoginPinScreen : public QWidget {
    Q_OBJECT
public:
    explicit LoginPinScreen(State::ProviderContainer &container, QWidget *parent = nullptr);
    EcranAuth *ecran() const { return _ecran; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    QCoro::Task<> preremplir();
    void majEntete();
    void changer();
    QCoro::Task<bool> connexion(QString code);
    void refresh();

    State::ProviderContainer &_container;
    EcranAuth *_ecran;
    QWidget *_tuile;
    QLabel *_numeroConnu;
    Shared::AppTextField *_telephone;
    Shared::ClavierPin *_clavier;
    ErreurAuth *_erreur;
    bool _connu = false;
    std::optional<QString> _nom;
    bool _premierAffichage = true;
    State::Subscription _ecoute;
    Ui::Watcher _watch;
    Async::Lifetime _lifetime; // stops the tasks that outlive the widget
};

// The trades offered at registration (the label is the value sent) and how the user heard of us.
QStringList metiersInscription();
struct SourceConnue {
    QString code;
    QString libelle;
};
QList<SourceConnue> sourcesConnues();

// "Comment avez-vous connu Kovalu ?" and its nine chips; unselecting the chosen chip gives none.
class ChoixConnuPar : public QWidget {
    Q_OBJECT
public:
    ChoixConnuPar(std::optional<QString> choisi, std::function<void(std::optional<QString>)> quand, QWidget *parent = nullptr);
};

class RegisterScreen : public QWidget {
    Q_OBJECT
public:
    enum class Etape { numero, code, boutique, codePin };
    explicit RegisterScreen(State::ProviderContainer &container, QWidget *parent = nullptr);

    Etape etape() const { return _etape; }
    EcranAuth *ecran() const { return _ecran; }
    bool verification() const { return _verification; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    void aller(Etape etape, std::optional<QString> erreur = std::nullopt);
    // An error on the same step: the box, and a fresh code field at the code step.
    void montrerErreur(std::optional<QString> erreur);
    void retour();
    void construire();
    QCoro::Task<> validerNumero();
    QCoro::Task<bool> envoyerCode();
    void validerBoutique();
    QCoro::Task<bool> creer(QString codePin);
    void choisirSource(std::optional<QString> source);
    void refresh();

    State::ProviderContainer &_container;
    EcranAuth *_ecran;
    Etape _etape = Etape::numero;
    QString _numero;
    QString _codeSms;
    bool _envoi = false;
    bool _verification = false;
    bool _parrainageVisible = false;
    std::optional<QString> _source;
    std::optional<QString> _erreur;
    QString _texteNumero;
    QString _nom;
    QString _nomBoutique;
    QString _metier;
    QString _parrainage;
    // The widgets of the step on screen.
    QPointer<Shared::AppTextField> _champNumero;
    QPointer<Shared::AppButton> _continuer;
    QPointer<Shared::AppTextField> _champNom;
    QPointer<Shared::AppTextField> _champBoutique;
    QPointer<SaisiePinDouble> _pin;
    QPointer<QLabel> _creation;
    QPointer<ErreurAuth> _boiteErreur;
    QPointer<ChampCodeOtp> _champCode;
    bool _retourPris = false;
    Ui::Watcher _watch;
    Async::Lifetime _lifetime;
};

class RegisterEmailScreen : public QWidget {
    Q_OBJECT
public:
    explicit RegisterEmailScreen(State::ProviderContainer &container, QWidget *parent = nullptr);
    EcranAuth *ecran() const { return _ecran; }
    // The referral text trimmed, or none when blank.
    std::optional<QString> code() const;

private:
    void creer();
    void refresh();
    void montrerParrainage();

    State::ProviderContainer &_container;
    EcranAuth *_ecran;
    Shared::AppTextField *_nom;
    Shared::AppTextField *_telephone;
    Shared::AppTextField *_email;
    Shared::AppTextField *_motDePasse;
    Shared::AppTextField *_parrainage;
    QWidget *_revelerParrainage;
    Shared::AppButton *_creer;
    BoutonGoogle *_google;
    ErreurAuth *_erreur;
    bool _masque = true;
    std::optional<QString> _source;
    State::Subscription _ecoute;
    Ui::Watcher _watch;
};

class MotDePasseOublieScreen : public QWidget {
    Q_OBJECT
public:
    MotDePasseOublieScreen(State::ProviderContainer &container, const Router::RouteState &etat, QWidget *parent = nullptr);
    bool codeEnvoye() const { return _codeEnvoye; }
    EcranAuth *ecran() const { return _ecran; }

private:
    void construire();
    QCoro::Task<> envoyerCode();
    void valider();
    void refresh();

    State::ProviderContainer &_container;
    EcranAuth *_ecran;
    QString _emailTexte;
    bool _codeEnvoye = false;
    bool _envoi = false;
    bool _masque = true;
    bool _focusEmail = false;
    std::optional<QString> _erreur;
    QPointer<Shared::AppTextField> _email;
    QPointer<Shared::AppTextField> _code;
    QPointer<Shared::AppTextField> _motDePasse;
    QPointer<Shared::AppButton> _recevoir;
    QPointer<Shared::AppButton> _changer;
    QPointer<Shared::AppButton> _renvoyer;
    QPointer<ErreurAuth> _boiteErreur;
    State::Subscription _ecoute;
    Ui::Watcher _watch;
    Async::Lifetime _lifetime; // stops the tasks that outlive the widget
};

class CodeOublieScreen : public QWidget {
    Q_OBJECT
public:
    enum class Etape { numero, code, codePin };
    CodeOublieScreen(State::ProviderContainer &container, const Router::RouteState &etat, QWidget *parent = nullptr);
    Etape etape() const { return _etape; }
    EcranAuth *ecran() const { return _ecran; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    void aller(Etape etape, std::optional<QString> erreur = std::nullopt);
    // An error on the same step: the box, and a fresh code field at the code step.
    void montrerErreur(std::optional<QString> erreur);
    void retour();
    void construire();
    QCoro::Task<> validerNumero();
    QCoro::Task<bool> envoyerCode();
    QCoro::Task<bool> changer(QString codePin);
    void refresh();

    State::ProviderContainer &_container;
    EcranAuth *_ecran;
    Etape _etape = Etape::numero;
    QString _texteNumero;
    bool _focusNumero = false;
    QString _numero;
    QString _codeSms;
    bool _envoi = false;
    std::optional<QString> _erreur;
    QPointer<Shared::AppTextField> _champNumero;
    QPointer<Shared::AppButton> _recevoir;
    QPointer<SaisiePinDouble> _pin;
    QPointer<ErreurAuth> _boiteErreur;
    QPointer<ChampCodeOtp> _champCode;
    bool _retourPris = false;
    Ui::Watcher _watch;
    Async::Lifetime _lifetime;
};

} // namespace Kovalu::Auth
