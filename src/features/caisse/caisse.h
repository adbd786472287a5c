#pragma once

// What other features and the application use of the checkout: the cart's lines and the state of
// the sale in progress (cart, customer, global discount, quote, exchange credit) with its reset,
// the sale lines a cart is stored as, the sale summary and its receipt header, what the checkout
// asks of sales, and the openers of the till screen and of the receipt dialog.
//   container.read(panierProvider.notifier()).remplacer(lignes);
//   co_await afficherTicket(this, container, resume);
// First: moc reads this through the screens' headers and cannot parse <concepts> (framework/state)
// before a Qt header.
#include "features/caisse/noyau/panier_item.h"
#include "features/caisse/noyau/avoir_echange.h"
#include "features/caisse/noyau/caisse_state.h"
#include "features/caisse/noyau/crochets_devis.h"
#include "features/caisse/noyau/etat_vente.h"
#include "features/caisse/noyau/ligne_a_enregistrer.h"
#include "features/caisse/noyau/panier_notifier.h"
#include "features/caisse/noyau/vente_resume.h"
#include "framework/state/state.h"
#include "shared/documents/facture_donnees.h"

#include <QCoroTask>
#include <QString>

#include <functional>

class QWidget;

namespace Kovalu::Caisse {

// Where the checkout sends the user after a restaurant order is cashed ("/salle"); the
// application puts the router's navigation here. Nothing by default.
extern const State::Provider<std::function<void(const QString &)>> navigationCaisseProvider;

// The invoice of the sale under that number: the header from the summary (no brand colours,
// the logo only when shown), the receipt lines, their sum as the subtotal.
Shared::Documents::FactureDonnees factureDeVente(const VenteResume &vente, qint64 numeroFacture);

// The till screen, as the application's route builds it.
QWidget *creerEcranCaisse(State::ProviderContainer &container, QWidget *parent = nullptr);

// The receipt dialog over `contexte` for a recorded or reprinted sale; completes when it closes.
QCoro::Task<void> afficherTicket(QWidget *contexte, State::ProviderContainer &container, VenteResume vente);

} // namespace Kovalu::Caisse
