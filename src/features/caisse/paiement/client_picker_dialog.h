#pragma once

// For whom the sale in progress is made: a customer of the shop found by name or telephone,
// nobody ("Client sans nom"), or a new customer created on the spot. The choice goes to
// `clientSelectionneProvider`.
//   co_await ClientPickerDialog::afficher(this, container);
#include "data/local/local_tier.h"
#include "framework/async/stop_token.h"
#include "framework/state/state.h"
#include "framework/ui/watcher.h"
#include "shared/dialogue.h"

#include <QCoroTask>
#include <QWidget>

#include <vector>

class QLabel;
class QLineEdit;
class QStackedWidget;
class QToolButton;
class QVBoxLayout;

namespace Kovalu::Shared {
class AppButton;
class AppTextField;
class ChampRecherche;
} // namespace Kovalu::Shared

namespace Kovalu::Caisse {

class ClientPickerDialog : public QWidget {
    Q_OBJECT
public:
    ClientPickerDialog(State::ProviderContainer &container, Shared::Dialogue &dialogue, QWidget *parent = nullptr);

    static QCoro::Task<void> afficher(QWidget *contexte, State::ProviderContainer &container);

    // A customer passes when its folded name holds the folded query, or its telephone (empty when
    // none) holds the query as typed.
    static bool passeLeFiltre(const Local::LocalTier &client, const QString &requete);

    bool enCreation() const { return _creation; }
    const QString &requete() const { return _requete; }

private:
    void rafraichir();
    void passerEnCreation(bool creation);
    void creerClient();
    static QCoro::Task<void> creer(ClientPickerDialog *moi, Async::StopToken stop, State::ProviderContainer &container,
                                   QString boutiqueId, QString nom, std::optional<QString> telephone);

    State::ProviderContainer &_container;
    Shared::Dialogue &_dialogue;
    QString _requete;
    bool _creation = false;
    bool _enregistrement = false;

    QLabel *_titre;
    QToolButton *_retour;
    QStackedWidget *_pages;
    Shared::ChampRecherche *_recherche;
    QWidget *_liste;
    QVBoxLayout *_lignes;
    Shared::AppTextField *_nom;
    Shared::AppTextField *_telephone;
    Shared::AppButton *_ajouter;
    Ui::Watcher _watch{this, _container, [this] { rafraichir(); }};
    Async::Lifetime _lifetime; // stops the tasks that outlive the widget
};

} // namespace Kovalu::Caisse
