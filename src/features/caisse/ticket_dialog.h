#pragma once

// The receipt dialog shown once a sale is recorded, for a reprint from the sales history and for
// the restaurant's quick sale: what was paid and what to give back, then "Nouvelle vente".
//   co_await TicketDialog::afficher(this, container, resume);                  // after a sale
//   co_await TicketDialog::afficher(this, container, resume, imprimer, true);  // quick sale, printed
#include "features/caisse/vente_resume.h"
#include "framework/state/state.h"
#include "shared/dialogue.h"

#include <QCoroTask>
#include <QWidget>

#include <functional>

namespace Kovalu::Caisse {

class TicketDialog : public QWidget {
    Q_OBJECT
public:
    // Replaces the standard receipt print (the quick sale prints its own ticket).
    using Imprimer = std::function<QCoro::Task<void>()>;

    TicketDialog(State::ProviderContainer &container, VenteResume vente, Imprimer imprimer, bool dejaImprime,
                 Shared::Dialogue &dialogue, QWidget *parent = nullptr);

    // Shown through afficherDialogue; completes when the dialog closes.
    static QCoro::Task<void> afficher(QWidget *contexte, State::ProviderContainer &container, VenteResume vente,
                                      Imprimer imprimer = {}, bool dejaImprime = false);

    const VenteResume &vente() const { return _vente; }

private:
    State::ProviderContainer &_container;
    VenteResume _vente;
    Imprimer _imprimer;
    bool _dejaImprime;
};

} // namespace Kovalu::Caisse
