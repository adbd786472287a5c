#pragma once

// The signed-in user's own account, changed on the server from two sheets of the settings:
//  - "Mon profil": the name and the telephone number (the sign-in identifier). A new number is
//    proved by the current code or password and, when the server asks for it, by a code sent by
//    SMS to that number. Without a loaded profile the number cannot be changed at all.
//  - "Nouveau code secret": four digits, proved by the current code or password; once the server
//    took it, it also becomes this device's lock code.
//   co_await ouvrirProfil(this, container);
#include "data/remote/users_api.h"
#include "framework/async/stop_token.h"
#include "framework/state/state.h"
#include "framework/ui/watcher.h"

#include <QCoroTask>
#include <QWidget>

#include <chrono>
#include <exception>
#include <optional>

class QLabel;

namespace Kovalu::Shared {
class AppButton;
class AppTextField;
class Dialogue;
} // namespace Kovalu::Shared

namespace Kovalu::Settings {

QCoro::Task<void> ouvrirProfil(QWidget *contexte, State::ProviderContainer &container);
QCoro::Task<void> ouvrirCodeSecret(QWidget *contexte, State::ProviderContainer &container);

// The current secret code (digits, hidden) or, for an account without one, the password, with a
// help line; hidden while no proof is asked.
class ChampPreuve : public QWidget {
    Q_OBJECT
public:
    ChampPreuve(const QString &aide, QWidget *parent = nullptr);
    // By code, by password, or none (hidden).
    void setMode(std::optional<bool> parCode);
    QString texte() const; // trimmed
    Shared::AppTextField *champCode() const { return _code; }
    Shared::AppTextField *champMotDePasse() const { return _motDePasse; }

private:
    Shared::AppTextField *_code;
    Shared::AppTextField *_motDePasse;
    std::optional<bool> _parCode;
};

// A sheet that sends one change to the server: its busy flag, its error line and its button.
class FeuilleEnvoi : public QWidget {
protected:
    FeuilleEnvoi(Shared::Dialogue &dialogue, QWidget *parent);

    // The error line, hidden until a message is shown in it.
    QLabel *creerErreur(QWidget *parent);
    void montrerErreur(const std::optional<QString> &message);
    // After a send: its error shown and the button usable again, or the sheet closed with `succes`.
    void conclure(std::exception_ptr echec, const QString &succes);

    Shared::Dialogue &_dialogue;
    bool _enregistrement = false;
    QLabel *_erreur = nullptr;
    Shared::AppButton *_valider = nullptr;
};

class FeuilleProfil : public FeuilleEnvoi {
    Q_OBJECT
public:
    // How long the sheet waits for the server to say whether a new number needs an SMS code.
    static constexpr std::chrono::seconds kDelaiOptions{8};

    FeuilleProfil(State::ProviderContainer &container, Shared::Dialogue &dialogue, QWidget *parent = nullptr);

    QCoro::Task<void> charger();
    QCoro::Task<void> enregistrer();

private:
    bool numeroChange() const;
    void refresh();

    State::ProviderContainer &_container;
    std::optional<Remote::UserProfile> _profil;
    std::optional<QString> _numeroCode; // the number an SMS code was last asked for
    bool _verification = false;
    bool _chargement = true;
    bool _indisponible = false; // the profile could not be read

    QWidget *_attente;
    QWidget *_formulaire;
    Shared::AppTextField *_nom;
    Shared::AppTextField *_telephone;
    QLabel *_profilIndisponible;
    Shared::AppButton *_reessayer;
    ChampPreuve *_preuve;
    Shared::AppTextField *_codeSms;
    Async::Lifetime _lifetime;
};

class FeuilleCodeSecret : public FeuilleEnvoi {
    Q_OBJECT
public:
    FeuilleCodeSecret(State::ProviderContainer &container, Shared::Dialogue &dialogue, QWidget *parent = nullptr);

    QCoro::Task<void> valider();

private:
    void refresh();

    State::ProviderContainer &_container;

    ChampPreuve *_preuve;
    Shared::AppTextField *_code;
    Ui::Watcher _watch;
    Async::Lifetime _lifetime;
};

} // namespace Kovalu::Settings
