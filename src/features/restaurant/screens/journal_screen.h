#pragma once

// "Annulations et offerts": the restaurant's cancellations in the kitchen, offered items and
// discounts of one day, read from the server (nothing is kept on the device), with the day's
// cancelled and offered totals. The day starts at today's local date each time the screen opens
// and moves a day at a time, never past today.
//   auto *page = new JournalScreen(container);
#include "features/restaurant/screens/journal_evenements.h"
#include "framework/ui/watcher.h"

#include <QDateTime>
#include <QList>
#include <QWidget>

class QLabel;
class QToolButton;

namespace Kovalu::Shared {
class FonduEnchaine;
}

namespace Kovalu::Restaurant {

// The journal's day, a local date and time, made from the clock when first watched and forgotten
// once no screen watches it.
extern const State::StateProvider<QDateTime> jourJournalProvider;
// The events of that day for the current shop, in the server's order; empty without a shop. One
// event that cannot be read fails the whole list.
extern const State::FutureProvider<QList<EvenementJournal>> journalProvider;

class JournalScreen : public QWidget {
    Q_OBJECT
public:
    explicit JournalScreen(State::ProviderContainer &container, QWidget *parent = nullptr);

    Shared::FonduEnchaine *fondu() const { return _fondu; }
    void jourPrecedent();
    void jourSuivant();
    void actualiser();

signals:
    void termine();

private:
    void refresh();
    QWidget *liste(const QList<EvenementJournal> &evenements, const QHash<QString, Local::LocalTableResto> &tables);

    State::ProviderContainer &_container;
    QLabel *_jour;
    QToolButton *_precedent;
    QToolButton *_suivant;
    Shared::FonduEnchaine *_fondu;
    Ui::Watcher _watch;
};

} // namespace Kovalu::Restaurant
