#pragma once

// The figures of one shop for a chosen period, read from its row of the consolidated figures:
// sales and profit, the drawer's money in and out, the stock and what customers owe. The period
// chosen here stays for the rest of the run and for every shop opened afterwards.
//   new BoutiquePerformanceScreen(container, id, nom);   // nom: the caller's name of the shop, or none
// Qt first: moc cannot read <concepts>, which the state header pulls in.
#include <QJsonObject>
#include <QWidget>

#include "framework/state/state.h"
#include "framework/ui/watcher.h"

#include <optional>

namespace Kovalu::Shared {
class FonduEnchaine;
class SelecteurPilule;
} // namespace Kovalu::Shared

namespace Kovalu::Dashboard {

// The period of the shop screens, "mois" at first; apart from the owner home's.
extern const State::StateProvider<QString> boutiqueGranulariteProvider;

// The body for one shop row; `phrase` is the period's wording ("ce mois").
QWidget *corpsPerformance(const QJsonObject &boutique, const QString &phrase);

class BoutiquePerformanceScreen : public QWidget {
    Q_OBJECT
public:
    BoutiquePerformanceScreen(State::ProviderContainer &container, QString boutiqueId, std::optional<QString> nom,
                              QWidget *parent = nullptr);

private:
    void refresh();

    State::ProviderContainer &_container;
    QString _boutiqueId;
    Shared::SelecteurPilule *_selecteur;
    Shared::FonduEnchaine *_fondu;
    Ui::Watcher _watch;
};

} // namespace Kovalu::Dashboard
