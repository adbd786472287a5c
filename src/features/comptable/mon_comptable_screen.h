#pragma once

// The accountant's screen: the current shop's accesses with their last reading, the button that
// gives a new one (at most five active) and, on each, the revocation.
//   ouvrirPage(this, new MonComptableScreen(container));
#include "data/remote/acces_comptable_api.h"
#include "framework/async/stop_token.h"
#include "framework/state/state.h"
#include "framework/ui/watcher.h"

#include <QPointer>
#include <QWidget>

namespace Kovalu::Shared {
class AppButton;
class FonduEnchaine;
} // namespace Kovalu::Shared

class QLabel;

namespace Kovalu::Comptable {

class MonComptableScreen : public QWidget {
    Q_OBJECT
public:
    explicit MonComptableScreen(State::ProviderContainer &container, QWidget *parent = nullptr);

    QCoro::Task<void> donnerAcces();
    QCoro::Task<void> retirer(Remote::AccesComptable acces);

private:
    void refresh();
    QWidget *liste(const QList<Remote::AccesComptable> &acces);
    void majOccupe();

    State::ProviderContainer &_container;
    Shared::FonduEnchaine *_fondu;
    QWidget *_barre;
    QLabel *_limite;
    Shared::AppButton *_donner;
    QPointer<QWidget> _liste;
    QString _signatureListe;
    bool _occupe = false;
    int _actifs = 0;
    Ui::Watcher _watch;
    Async::Lifetime _lifetime; // stops the tasks that outlive the widget
};

} // namespace Kovalu::Comptable
