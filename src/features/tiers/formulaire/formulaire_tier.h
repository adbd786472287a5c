#pragma once

// The form that adds a customer or supplier, or corrects the name and number of one: a record
// the server has not taken yet is changed on the device and sent, a record it has is changed on
// the server only (the next pull brings it back), and a new one goes through the service.
//   co_await FormulaireTier::ouvrir(this, container, u"CLIENT"_s);            // creation
//   co_await FormulaireTier::ouvrir(this, container, tier.typeTiers, tier);   // correction
#include <QWidget>

#include "data/local/local_tier.h"
#include "framework/async/stop_token.h"
#include "framework/state/state.h"
#include "shared/dialogue.h"

#include <QCoroTask>

#include <optional>

class QLabel;

namespace Kovalu::Shared {
class AppButton;
class AppTextField;
}

namespace Kovalu::Tiers {

class FormulaireTier : public QWidget {
    Q_OBJECT
public:
    static constexpr auto kHorsLigne =
        "Pas d'internet : une fiche déjà envoyée se modifie en ligne. Réessayez une fois connecté.";

    FormulaireTier(State::ProviderContainer &container, Shared::Dialogue &dialogue, QString type,
                   std::optional<Local::LocalTier> tier, QWidget *parent = nullptr);

    // A sheet on narrow windows, a window on the desktop; ends when the form closes.
    static QCoro::Task<void> ouvrir(QWidget *contexte, State::ProviderContainer &container, QString type,
                                    std::optional<Local::LocalTier> tier = std::nullopt);

    // The main button and the telephone's done key: one save at a time.
    void enregistrer();
    bool occupe() const { return _occupe; }
    QString erreur() const;

private:
    static QCoro::Task<void> sauver(FormulaireTier *moi, Async::StopToken stop, State::ProviderContainer &container,
                                    QString type, std::optional<Local::LocalTier> tier, QString nom,
                                    std::optional<QString> telephone);
    void montrerErreur(const QString &message);

    State::ProviderContainer &_container;
    Shared::Dialogue &_dialogue;
    QString _type;
    std::optional<Local::LocalTier> _tier;
    bool _occupe = false;
    Shared::AppTextField *_nom;
    Shared::AppTextField *_telephone;
    QLabel *_erreur;
    Shared::AppButton *_bouton;
    Async::Lifetime _lifetime; // stops the save's screen work once the form is gone
};

} // namespace Kovalu::Tiers
