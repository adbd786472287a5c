#pragma once

// "Rappeler les clients": the customers who owe the shop, those whose promised day has come
// first, each with a call and a WhatsApp reminder; a customer reminded from here is marked until
// the page is left.
//   auto *page = new RelancesScreen(container);
#include <QPointer>
#include <QSet>
#include <QWidget>

#include "data/local/local_tier.h"
#include "features/tiers/tiers.h"
#include "framework/ui/watcher.h"

class QVBoxLayout;

namespace Kovalu::Shared {
class FonduEnchaine;
}

namespace Kovalu::Tiers {

// The promised payment day of each customer of the current shop, read from the local credit
// sales once per visit of the page.
extern const State::FutureProvider<QHash<QString, QDateTime>> promessesProvider;

class RelancesScreen : public QWidget {
    Q_OBJECT
public:
    explicit RelancesScreen(State::ProviderContainer &container, QWidget *parent = nullptr);

    const QSet<QString> &rappeles() const { return _rappeles; }
    // WhatsApp opened with the customer's reminder; marked as reminded when it did.
    void relancer(const Local::LocalTier &tier);
    void appeler(const Local::LocalTier &tier);

signals:
    void tierTouche(const Local::LocalTier &tier);

private:
    void refresh();
    QWidget *contenu(const std::vector<Local::LocalTier> &clients);

    State::ProviderContainer &_container;
    QPointer<Shared::FonduEnchaine> _fondu;
    QPointer<QWidget> _contenu;
    QSet<QString> _rappeles;
    Ui::Watcher _watch;
};

} // namespace Kovalu::Tiers
