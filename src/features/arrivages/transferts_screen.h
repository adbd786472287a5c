#pragma once

// The current shop's transfers ("Autres boutiques", at "/stock/transferts"): each one sent or
// received as a card that opens its slip, "Scanner un bon" to take goods in, and "Envoyer" once
// there is another shop to send to. Everything is read from the server.
//   auto *ecran = new TransfertsScreen(container);
// Qt first: moc cannot read <concepts>, which the state header pulls in.
#include <QPointer>
#include <QWidget>

#include "data/models/boutique_model.h"
#include "data/remote/transferts_api.h"
#include "framework/state/state.h"
#include "framework/ui/watcher.h"
#include "shared/app_button.h"

#include <QCoroTask>
#include <QPointer>
#include <QWidget>

class QToolButton;
class QVBoxLayout;

namespace Kovalu::Shared {
class FonduEnchaine;
class SuiviBureau;
} // namespace Kovalu::Shared

namespace Kovalu::Arrivages {

class TransfertsScreen : public QWidget {
    Q_OBJECT
public:
    explicit TransfertsScreen(State::ProviderContainer &container, QWidget *parent = nullptr);

    Shared::FonduEnchaine *fondu() const { return _fondu; }
    // The list fetched again, awaited (the pull-down refresh).
    QCoro::Task<void> actualiser();

private:
    void refresh();
    void construireEntete(bool envoyer);
    QWidget *contenu(const QList<Remote::Transfert> &transferts, const QList<Models::BoutiqueModel> &destinations);
    void ouvrir(const Remote::Transfert &transfert);
    void nouveau();

    State::ProviderContainer &_container;
    Ui::Watcher _watch;
    Shared::SuiviBureau *_suivi;
    QVBoxLayout *_colonne;
    QPointer<QWidget> _entete;
    Shared::FonduEnchaine *_fondu;
    QPointer<Shared::AppButton> _flottant;
    bool _bureau = false;
    std::optional<bool> _enteteEnvoyer;
};

} // namespace Kovalu::Arrivages
