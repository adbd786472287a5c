#pragma once

// The sales history's advanced filters in one sheet: the period, the seller, the flagged-only
// and the returns options, and a button that clears everything. The sheet holds no state: it
// writes every change into the kept filters at once, so the list follows while it is open.
//   co_await afficherFiltresVentes(this, container, champRecherche, [this] { return ventesAffichees(); });
#include "data/models/vente_historique.h"
#include "framework/async/stop_token.h"
#include "framework/state/state.h"
#include "framework/ui/watcher.h"

#include <QCoroTask>
#include <QList>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <utility>

class QLineEdit;

namespace Kovalu::Shared {
class Dialogue;
}

namespace Kovalu::Ventes {

using VentesAffichees = std::function<QList<Models::VenteHistorique>()>;

// Empties the search field and puts the default filters back.
void effacerFiltresVentes(State::ProviderContainer &container, QLineEdit *recherche);

// The sellers of the sales shown (id and name), in order of first appearance; a later name for
// the same id replaces the name.
QList<std::pair<QString, QString>> vendeursDe(const QList<Models::VenteHistorique> &ventes);

// Shows the sheet; completes when it is closed. The seller line closes it and then runs the
// seller choice on the sales shown at that moment.
QCoro::Task<void> afficherFiltresVentes(QWidget *contexte, State::ProviderContainer &container, QLineEdit *recherche,
                                        VentesAffichees ventes);

// "Aucun vendeur trouvé dans les ventes affichées" without any, else the dialog "Filtrer par
// vendeur"; a choice sets the seller, a dismissal changes nothing.
QCoro::Task<void> choisirVendeur(QWidget *contexte, State::ProviderContainer &container,
                                 QList<Models::VenteHistorique> ventes);

// The sheet's content.
class FeuilleFiltresVentes : public QWidget {
    Q_OBJECT
public:
    FeuilleFiltresVentes(Shared::Dialogue &dialogue, State::ProviderContainer &container, QLineEdit *recherche);

private:
    void refresh();
    QCoro::Task<void> choisirDate(bool debut);

    Shared::Dialogue &_dialogue;
    State::ProviderContainer &_container;
    QPointer<QLineEdit> _recherche;
    QPointer<QWidget> _corps;
    Ui::Watcher _watch;
    Async::Lifetime _lifetime; // stops the tasks that outlive the widget
};

} // namespace Kovalu::Ventes
