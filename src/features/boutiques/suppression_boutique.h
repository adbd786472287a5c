#pragma once

// The deletion of a shop, a full page opened from the shop form: the owner types the confirmation
// phrase by hand (a paste is refused) and proves who they are with their code or password; one
// request erases the shop on the server (the account's only shop is emptied instead), then the
// device follows: the new token, the shop's local data forgotten, another shop made current, the
// catalogue pulled again, back to the dashboard.
#include "data/models/boutique_model.h"
#include "framework/async/stop_token.h"
#include "framework/state/state.h"
#include "framework/ui/watcher.h"

#include <QLineEdit>
#include <QPointer>
#include <QWidget>

#include <functional>

class QLabel;

namespace Kovalu::Shared {
class AppButton;
class AppTextField;
class Icone;
} // namespace Kovalu::Shared

namespace Kovalu::Boutiques {

inline constexpr auto kPhraseSuppression = "Je confirme supprimer ma boutique";

// Refuses any single edit of `champ` that makes its text 3 or more characters longer (a paste):
// the previous text is kept and `refuse` runs; `accepte` runs after every other edit by the user.
class SansCollage : public QObject {
    Q_OBJECT
public:
    SansCollage(QLineEdit *champ, std::function<void()> refuse, std::function<void()> accepte);

private:
    QPointer<QLineEdit> _champ;
    QString _precedent;
};

class SuppressionBoutiqueScreen : public QWidget {
    Q_OBJECT
public:
    // `derniere`: the account had fewer than two shops when the page was opened.
    SuppressionBoutiqueScreen(State::ProviderContainer &container, Models::BoutiqueModel boutique, bool derniere,
                              QWidget *parent = nullptr);

    QCoro::Task<void> supprimer();

private:
    void refresh();
    bool preuveParCode() const;
    bool preuveDemandee() const;
    QString preuve() const;

    State::ProviderContainer &_container;
    Models::BoutiqueModel _boutique;
    bool _derniere;
    bool _collageBloque = false;
    bool _occupe = false;

    Shared::AppTextField *_phrase;
    Shared::Icone *_phraseJuste;
    QLabel *_collage;
    Shared::AppTextField *_code;
    Shared::AppTextField *_motDePasse;
    QLabel *_erreur;
    Shared::AppButton *_supprimer;
    Shared::AppButton *_garder;
    Ui::Watcher _watch;
    Async::Lifetime _lifetime; // stops the tasks that outlive the widget
};

} // namespace Kovalu::Boutiques
