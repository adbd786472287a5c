#pragma once

// The two screens on which the owner sets the shop's trade and features. The trade question
// takes the whole window while an established profile has no trade: it asks what the business
// does and, for a shop, what it sells; once saved the shell shows the application of that trade.
// "Mon activité" shows the current choice to anyone and lets only the owner change it.
//   auto *question = new QuestionMetierScreen(container);
//   ouvrirPage(this, new MonActiviteScreen(container));
// Qt before the state layer: moc parses its includes in order and stumbles on <concepts> otherwise.
#include <QPointer>
#include <QString>
#include <QWidget>

#include "data/models/activite/activite_boutique.h"
#include "framework/async/stop_token.h"
#include "framework/state/state.h"
#include "framework/ui/watcher.h"

#include <QCoroTask>

#include <functional>
#include <optional>

class QVBoxLayout;

namespace Kovalu::Shared {
class AppButton;
} // namespace Kovalu::Shared

namespace Kovalu::Settings {

// The kinds of goods a shop is asked about; "Autre chose" stands for the kind "Autre".
QStringList typesDeCommerce();
inline constexpr auto kTypeAutre = "Autre";

class QuestionMetierScreen : public QWidget {
    Q_OBJECT
public:
    explicit QuestionMetierScreen(State::ProviderContainer &container, QWidget *parent = nullptr);

    QCoro::Task<void> continuer();
    // The back key: from the kind of goods to the trades; never out of the question.
    bool retour();

    // The chosen trade, else the one the declared type of shop suggests.
    Models::Activite::Metier metier() const;
    // The chosen kind once the chips were touched (possibly none), else the declared type.
    std::optional<QString> typeCommerce() const;
    bool etapeType() const { return _etapeType; }

private:
    void refresh();
    void reconstruire();
    void choisirType(const QString &libelle);

    State::ProviderContainer &_container;
    Ui::Watcher _watch;
    Async::Lifetime _lifetime;
    QVBoxLayout *_colonne;
    QPointer<QWidget> _contenu;
    std::optional<Models::Activite::Metier> _metierChoisi;
    QString _prenom;
    std::optional<QString> _typeInscription;
    std::optional<QString> _typeChoisi;
    bool _typeTouche = false;
    bool _etapeType = false;
    bool _enregistrement = false;
};

class MonActiviteScreen : public QWidget {
    Q_OBJECT
public:
    explicit MonActiviteScreen(State::ProviderContainer &container, QWidget *parent = nullptr);

    QCoro::Task<void> enregistrer();
    // The working choice differs from the current profile (another trade, or another set).
    bool modifiee() const;
    const QList<Models::Activite::Fonction> &fonctions() const { return _fonctions; }

    // Closes the page once saved; by default the back key of the router showing it.
    std::function<void()> fermer;

private:
    void refresh();
    void reconstruire();
    void changerMetier(Models::Activite::Metier metier);
    void basculer(Models::Activite::Fonction fonction, bool active);
    void majBouton();

    State::ProviderContainer &_container;
    Ui::Watcher _watch;
    Async::Lifetime _lifetime;
    QVBoxLayout *_colonne;
    QPointer<QWidget> _contenu;
    QPointer<Shared::AppButton> _bouton;
    std::optional<Models::Activite::Metier> _metier; // none until the screen has what it opens on
    QList<Models::Activite::Fonction> _fonctions;
    QList<Models::Activite::Fonction> _utilisees;
    std::optional<QString> _typeInscription;
    Models::Activite::ActiviteBoutique _actuelle = Models::Activite::ActiviteBoutique::inconnue();
    bool _proprietaire = false;
    bool _enregistrement = false;
    int _generation = 0; // a new trade card chosen: new switches
    QString _signature;
};

} // namespace Kovalu::Settings
