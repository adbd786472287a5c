#pragma once

// What other features use of the checkout: the cart and its lines, the tiers, the money of a cart
// (subtotal, amount due, the sale lines to store), the receipt lines, the exchange credit, the
// rest of the sale in progress with its reset, the sale summary and its receipt dialog, the recording
// of a sale, the payment dialog and the customer picker.
#include "features/caisse/avoir_echange.h"
#include "features/caisse/caisse_notifier.h"
#include "features/caisse/caisse_state.h"
#include "features/caisse/client_picker_dialog.h"
#include "features/caisse/imei_manquant_exception.h"
#include "features/caisse/lignes_ticket.h"
#include "features/caisse/lignes_vente.h"
#include "features/caisse/panier_item.h"
#include "features/caisse/paiement_dialog.h"
#include "features/caisse/panier_notifier.h"
#include "features/caisse/tarif.h"
#include "features/caisse/ticket_thermique.h"
#include "features/caisse/ticket_dialog.h"
#include "features/caisse/vente_en_cours.h"
#include "features/caisse/vente_resume.h"
