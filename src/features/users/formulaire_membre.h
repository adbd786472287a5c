#pragma once

// The member form in its sheet: name, telephone, code, post (restaurant), shops (several shops),
// e-mail at creation, and the removal for the owner. After an addition it hands over to the access
// sheet: the code by word of mouth, the way to sign in by WhatsApp.
#include "data/remote/users_api.h"
#include "framework/async/stop_token.h"
#include "framework/state/state.h"
#include "framework/ui/watcher.h"

#include <QPointer>
#include <QStringList>
#include <QWidget>

#include <optional>

class QCheckBox;
class QLabel;
class QToolButton;
class QVBoxLayout;

namespace Kovalu::Platform {
class UrlLauncher;
}

namespace Kovalu::Shared {
class AppButton;
class AppTextField;
class Dialogue;
class SelecteurPilule;
} // namespace Kovalu::Shared

namespace Kovalu::Users {

// The sheet shown once a seller was added: their code in large figures and, when their number can
// take WhatsApp, a button that sends them how to sign in (never the code).
Shared::Dialogue *creerFeuilleAcces(QWidget *contexte, std::shared_ptr<Platform::UrlLauncher> liens, const QString &code,
                                    const QString &nom, const QString &telephone);

class FormulaireMembre : public QWidget {
    Q_OBJECT
public:
    FormulaireMembre(State::ProviderContainer &container, Shared::Dialogue &dialogue,
                     std::optional<Remote::UserProfile> membre, QWidget *parent = nullptr);

    bool edition() const { return _membre.has_value(); }
    // The ticked shops, in ticking order (empty until the shops section was first shown).
    const QStringList &cochees() const { return _cochees; }
    QCoro::Task<void> enregistrer();
    QCoro::Task<void> supprimer();

private:
    void refresh();
    void remplirBoutiques(const QList<std::pair<QString, QString>> &boutiques);
    void majCases();
    void majPoste();
    void montrerErreur(const std::optional<QString> &message);
    bool proprietaire() const;
    bool fichePersonnelle() const;

    State::ProviderContainer &_container;
    Shared::Dialogue &_dialogue;
    std::optional<Remote::UserProfile> _membre;
    QStringList _boutiquesAvant;
    std::optional<QStringList> _ensemble; // made at the first display of the shops section
    QStringList _cochees;
    std::optional<QString> _poste;
    bool _pinVisible;
    bool _enregistrement = false;
    bool _sectionPoste = false;
    bool _sectionBoutiques = false;
    // A creation the server took before the shop list failed: the form became the edit of that
    // member, and a retry sends only what is still missing.
    std::optional<Remote::UserProfile> _cree;
    QString _codeCree;
    QString _signatureBoutiques;

    QLabel *_titre;
    QLabel *_sousTitre;
    Shared::AppTextField *_nom;
    Shared::AppTextField *_telephone;
    Shared::AppTextField *_pin;
    QToolButton *_oeil;
    QWidget *_sectionPosteWidget;
    Shared::SelecteurPilule *_selecteurPoste;
    QLabel *_descriptionPoste;
    QWidget *_sectionBoutiquesWidget;
    QVBoxLayout *_lignesBoutiques;
    QList<QCheckBox *> _cases;
    QLabel *_aideBoutiques;
    Shared::AppTextField *_email = nullptr;
    QLabel *_erreur;
    Shared::AppButton *_valider;
    Shared::AppButton *_retirer = nullptr;
    Ui::Watcher _watch;
    Async::Lifetime _lifetime; // stops the tasks that outlive the widget
};

} // namespace Kovalu::Users
