#pragma once

// "Tables de la salle": the restaurant's rooms and tables, laid out once for every device of the
// shop. The screen waits for the shop's tables, copies them once and edits only the copy (later
// changes from other devices do not reach it); "Enregistrer" replaces the shop's whole plan with
// it and reports the outcome, keeping the edits when it fails. Closing in any other way drops the
// edits. It emits `termine` when it is done (saved, or the back arrow).
//   auto *page = new PlanSalleScreen(container);
#include "features/restaurant/screens/plan_salle_edition.h"
#include "framework/async/stop_token.h"
#include "framework/ui/watcher.h"

#include <QCoroTask>
#include <QPointer>
#include <QWidget>

class QScrollArea;

namespace Kovalu::Shared {
class AppButton;
class FonduEnchaine;
class SuiviBureau;
namespace Desktop {
class BoutonFenetre;
}
} // namespace Kovalu::Shared

namespace Kovalu::Restaurant {

class PlanSalleScreen : public QWidget {
    Q_OBJECT
public:
    explicit PlanSalleScreen(State::ProviderContainer &container, QWidget *parent = nullptr);

    // The shop's tables have arrived and were copied: editing and saving are open.
    bool charge() const { return _charge; }
    bool enregistrement() const { return _enregistrement; }
    const PlanSalleEdition &plan() const { return _plan; }
    Shared::FonduEnchaine *fondu() const { return _fondu; }

    void enregistrer();

signals:
    void termine();

private:
    void refresh();
    void reconstruire();
    void majBoutons();
    QWidget *carteTable(int index);
    static QCoro::Task<void> renommer(PlanSalleScreen *moi, Async::StopToken stop, int index);
    static QCoro::Task<void> renommerSalle(PlanSalleScreen *moi, Async::StopToken stop, QString salle);
    static QCoro::Task<std::optional<QString>> nouvelleSalle(PlanSalleScreen *moi, Async::StopToken stop);
    static QCoro::Task<std::optional<QString>> choisirSalle(PlanSalleScreen *moi, Async::StopToken stop,
                                                            std::optional<QString> actuelle, QString titre);
    static QCoro::Task<void> changerSalle(PlanSalleScreen *moi, Async::StopToken stop, int index);
    static QCoro::Task<void> ajouterPlusieurs(PlanSalleScreen *moi, Async::StopToken stop);
    static QCoro::Task<void> sansResultat(QCoro::Task<std::optional<QString>> tache);
    static QCoro::Task<void> envoyer(PlanSalleScreen *moi, Async::StopToken stop, State::ProviderContainer &container,
                                     QList<ActionsRestaurant::TableSaisie> tables);

    State::ProviderContainer &_container;
    PlanSalleEdition _plan;
    bool _charge = false;
    bool _enregistrement = false;
    Shared::FonduEnchaine *_fondu;
    QPointer<QScrollArea> _defile;
    Shared::AppButton *_enregistrer;
    Shared::Desktop::BoutonFenetre *_enregistrerBureau;
    Shared::SuiviBureau *_suivi;
    Ui::Watcher _watch;
    Async::Lifetime _lifetime;
};

} // namespace Kovalu::Restaurant
