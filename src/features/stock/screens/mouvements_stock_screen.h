#pragma once

// The shop's journal of stock entries and exits ("Entrées et sorties", at "/stock/mouvements"):
// day by day, newest first, each day with its sales line leading to the sales history, and the
// movements still to send marked "À envoyer". A scrolling list on a narrow window, a table whose
// days fold and unfold on the desktop. Opening it pulls the shop's movements in the background.
//   auto *ecran = new MouvementsStockScreen(container);
#include "features/stock/journal_mouvements.h"
#include "framework/state/state.h"
#include "framework/ui/watcher.h"
#include "shared/desktop/tableau_bureau.h"

#include <QDate>
#include <QPointer>
#include <QSet>
#include <QWidget>

class QLabel;
class QScrollArea;
class QVBoxLayout;

namespace Kovalu::Shared {
class FonduEnchaine;
class SuiviBureau;
} // namespace Kovalu::Shared

namespace Kovalu::Stock {

class MouvementsStockScreen : public QWidget {
    Q_OBJECT
public:
    explicit MouvementsStockScreen(State::ProviderContainer &container, QWidget *parent = nullptr);

    // The groups shown, the days folded in the table, and the table while the desktop form is on.
    const std::vector<GroupeJour> &groupes() const { return _groupes; }
    const QSet<QDate> &joursReplies() const { return _replies; }
    void basculerJour(QDate jour);
    Shared::Desktop::TableauBureau *tableau() const { return _tableau; }
    Shared::FonduEnchaine *fondu() const { return _fondu; }
    // Sales per day fetched again and the server's movements pulled (the narrow list's refresh).
    QCoro::Task<void> actualiser();

private:
    void refresh();
    QWidget *contenu();
    QWidget *liste();
    QWidget *table();
    void remplirTable();

    State::ProviderContainer &_container;
    Ui::Watcher _watch;
    Shared::SuiviBureau *_suivi = nullptr;
    Shared::FonduEnchaine *_fondu = nullptr;
    std::vector<GroupeJour> _groupes;
    QSet<QDate> _replies;
    QDate _aujourdhui;
    QPointer<QWidget> _vue;
    QPointer<Shared::Desktop::TableauBureau> _tableau;
    bool _bureau = false;
    bool _vide = false;
    int _essai = 0; // a retry of the movement stream shows a fresh error block
};

} // namespace Kovalu::Stock
