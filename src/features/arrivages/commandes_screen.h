#pragma once

// The shop's supplier orders ("Arrivages", at "/stock/commandes"): what is still awaited and its
// value, the open and finished orders in two groups, one card each that opens the order, and
// "Commander", which prepares a new one. Everything is read from the server.
//   auto *ecran = new CommandesScreen(container);
// Qt first: moc cannot read <concepts>, which the state header pulls in.
#include <QPointer>
#include <QWidget>

#include "data/remote/commandes_api.h"
#include "framework/state/state.h"
#include "framework/ui/watcher.h"

#include <QCoroTask>
#include <QPointer>
#include <QWidget>

class QVBoxLayout;

namespace Kovalu::Shared {
class AppButton;
class FonduEnchaine;
class SuiviBureau;
} // namespace Kovalu::Shared

namespace Kovalu::Arrivages {

class CommandesScreen : public QWidget {
    Q_OBJECT
public:
    explicit CommandesScreen(State::ProviderContainer &container, QWidget *parent = nullptr);

    Shared::FonduEnchaine *fondu() const { return _fondu; }
    bool terminees() const { return _terminees; }
    void montrerTerminees(bool terminees);
    // The list fetched again, awaited (the pull-down refresh).
    QCoro::Task<void> actualiser();

private:
    void refresh();
    void construireEntete();
    QWidget *contenu(const QList<Remote::CommandeFournisseur> &commandes);
    void ouvrir(const QString &id);
    void nouvelle();

    State::ProviderContainer &_container;
    Ui::Watcher _watch;
    Shared::SuiviBureau *_suivi;
    QVBoxLayout *_colonne;
    QPointer<QWidget> _entete;
    Shared::FonduEnchaine *_fondu;
    QPointer<Shared::AppButton> _flottant;
    bool _bureau = false;
    bool _terminees = false;
};

} // namespace Kovalu::Arrivages
