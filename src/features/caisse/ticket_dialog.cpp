/*
 * Shows a recorded sale's total above one full-width button that closes the dialog. The static
 * entry point passes a factory to afficherDialogue, so the widget is built with the very Dialogue
 * its button has to close.
 */
#include "features/caisse/ticket_dialog.h"

#include "shared/amount_text.h"
#include "shared/app_button.h"
#include "shared/theme/typography.h"

#include <QLabel>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace Kovalu::Caisse {

// The summary is moved into its member, so the body must read _vente and not the parameter. The
// container is kept by reference and has to outlive the widget.
TicketDialog::TicketDialog(State::ProviderContainer &container, VenteResume vente, Imprimer imprimer,
                           bool dejaImprime, Shared::Dialogue &dialogue, QWidget *parent)
    : QWidget(parent), _container(container), _vente(std::move(vente)), _imprimer(std::move(imprimer)),
      _dejaImprime(dejaImprime)
{
    setObjectName(u"ticketDialog"_s);
    auto *colonne = new QVBoxLayout(this);
    colonne->setContentsMargins(24, 24, 24, 24);
    colonne->setSpacing(16);

    auto *titre = new QLabel(u"Vente terminée"_s, this);
    Theme::appliquerStyle(titre, Theme::Styles::titleLarge());
    colonne->addWidget(titre);

    auto *total = new Shared::AmountText(_vente.total, Theme::Styles::chiffresGrand(), true, false,
                                         Qt::AlignLeft | Qt::AlignVCenter, this);
    total->setObjectName(u"total"_s);
    colonne->addWidget(total);

    // The lambda holds a reference to the dialogue, which must still exist whenever the button can
    // be clicked.
    auto *nouvelle = new Shared::AppButton(u"Nouvelle vente"_s, [&dialogue] { dialogue.fermerAvec(true); },
                                           Shared::AppButtonVariant::primary, this);
    nouvelle->setObjectName(u"nouvelleVente"_s);
    nouvelle->setFullWidth(true);
    colonne->addWidget(nouvelle);
    nouvelle->setFocus();
}

QCoro::Task<void> TicketDialog::afficher(QWidget *contexte, State::ProviderContainer &container, VenteResume vente,
                                         Imprimer imprimer, bool dejaImprime)
{
    // The summary and the print callback are captured by copy and copied again into the widget, so
    // the factory keeps its own values. The widget is created without a parent, leaving its
    // ownership to whoever receives the pointer.
    Shared::ConstructeurContenu contenu = [&container, vente, imprimer, dejaImprime](Shared::Dialogue &d) -> QWidget * {
        return new TicketDialog(container, vente, imprimer, dejaImprime, d);
    };
    co_await Shared::afficherDialogue(contexte, std::move(contenu));
}

} // namespace Kovalu::Caisse
