#pragma once

// Where the seller forms a lot: they tick the cart lines that sell together, type the bundle
// price and a name for the ticket, and the cart groups them (PanierNotifier::creerLot).
//   co_await afficherLotDialog(this, container, indexDeLaLigne);   // at most 440 wide
// The dialog follows the cart while it is open: each tick stays on the line it was set on, a
// line that leaves the cart (or joins a lot) takes its tick with it, and a tick never moves to
// another line.
#include <QWidget>

#include "features/caisse/caisse.h"
#include "framework/state/state.h"
#include "framework/ui/watcher.h"
#include "shared/dialogue.h"

#include <QCoroTask>
#include <QList>
#include <QWidget>

#include <optional>

class QCheckBox;
class QLabel;
class QVBoxLayout;
class QScrollArea;

namespace Kovalu::Shared {
class AppButton;
class AppTextField;
class MontantField;
} // namespace Kovalu::Shared

namespace Kovalu::Caisse {

// Where the ticks of `avant` go in `apres`: positions in the unchanged head stay, those in the
// unchanged tail follow it, those in a changed middle stay only when it kept its length.
QList<int> suivreCoches(const QList<int> &coches, const QList<PanierItem> &avant, const QList<PanierItem> &apres);

class LotDialog : public QWidget {
    Q_OBJECT
public:
    LotDialog(State::ProviderContainer &container, Shared::Dialogue &dialogue, std::optional<int> index,
              QWidget *parent = nullptr);

    const QList<int> &choisis() const { return _choisis; }
    void cocher(int index, bool coche);
    void creer();
    double prixNormal() const;
    std::optional<double> prixLot() const;
    QString texteBouton() const;
    bool boutonActif() const;
    // The summary's second line ("Le client économise …"), empty when no price is typed.
    QString texteEcart() const;
    bool ecartPositif() const;
    bool resumeVisible() const;
    QString titreArticles() const;
    QList<QCheckBox *> cases() const { return _cases; }
    Shared::MontantField *champPrix() const { return _prix; }
    Shared::AppTextField *champNom() const { return _nom; }

private:
    void rafraichir();
    void resume();

    State::ProviderContainer &_container;
    Shared::Dialogue &_dialogue;
    QList<int> _choisis;
    QList<PanierItem> _panier;
    QLabel *_articles;
    QScrollArea *_defile;
    QWidget *_liste;
    QVBoxLayout *_lignes;
    QList<QCheckBox *> _cases;
    Shared::MontantField *_prix;
    QWidget *_resume;
    QLabel *_normal;
    QLabel *_ecart;
    Shared::AppTextField *_nom;
    Shared::AppButton *_creer;
    State::Subscription _suivi;
    Ui::Watcher _watch{this, _container, [this] { rafraichir(); }};
};

QCoro::Task<void> afficherLotDialog(QWidget *contexte, State::ProviderContainer &container, std::optional<int> index);

} // namespace Kovalu::Caisse
