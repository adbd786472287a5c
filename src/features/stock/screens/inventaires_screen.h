#pragma once

// The inventory screen ("Compter le stock", at "/stock/inventaires"): the open count in a dark
// block with the way into counting, then the shop's past inventories, those waiting for the
// owner first. Its title bar offers the stock downloads.
//   auto *ecran = new InventairesScreen(container);
// Qt first: moc cannot read <concepts>, which the state header pulls in.
#include <QWidget>

#include "framework/state/state.h"
#include "framework/ui/watcher.h"

#include <QWidget>

#include <vector>

class QLabel;
class QProgressBar;

namespace Kovalu::Shared {
class AppButton;
class FonduEnchaine;
} // namespace Kovalu::Shared

namespace Kovalu::Stock {

class InventairesScreen : public QWidget {
    Q_OBJECT
public:
    explicit InventairesScreen(State::ProviderContainer &container, QWidget *parent = nullptr);

    Shared::FonduEnchaine *fondu() const { return _fondu; }
    Shared::AppButton *boutonCompter() const { return _compter; }
    // Loads the inventories again (what pulling the list down does on a phone).
    void actualiser();
    void telecharger();

private:
    void refresh();

    State::ProviderContainer &_container;
    Ui::Watcher _watch;
    // The shop's header stays loaded for the documents offered here.
    std::vector<State::Subscription> _entete;
    QLabel *_titreBloc;
    QLabel *_texteBloc;
    QLabel *_chiffresBloc;
    QLabel *_legendeBloc;
    QProgressBar *_progression;
    Shared::AppButton *_compter;
    Shared::FonduEnchaine *_fondu;
};

} // namespace Kovalu::Stock
