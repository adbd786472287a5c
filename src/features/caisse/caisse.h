#pragma once

// What other features use of the checkout: the cart and its lines, the tiers, the money of a cart
// (subtotal, amount due, the sale lines to store), the receipt lines, the exchange credit, the
// rest of the sale in progress with its reset, the sale summary and its receipt dialog, the recording
// of a sale, the payment dialog and the customer picker; the cart's views (the line cards, the
// desktop ticket, the cart column, the phone bar and sheet, the footer), the bundle-price and line
// edit dialogs, the clearing of the sale and the pending-sales chip.
#include "features/caisse/noyau/avoir_echange.h"
#include "features/caisse/noyau/caisse_notifier.h"
#include "features/caisse/panier/carte_article.h"
#include "features/caisse/noyau/caisse_state.h"
#include "features/caisse/paiement/client_picker_dialog.h"
#include "features/caisse/noyau/crochets_ventes.h"
#include "features/caisse/noyau/imei_manquant_exception.h"
#include "features/caisse/recu/lignes_ticket.h"
#include "features/caisse/panier/ligne_edit_dialog.h"
#include "features/caisse/noyau/lignes_vente.h"
#include "features/caisse/panier/liste_cartes.h"
#include "features/caisse/panier/lot_dialog.h"
#include "features/caisse/noyau/panier_item.h"
#include "features/caisse/paiement/paiement_dialog.h"
#include "features/caisse/panier/panier_mobile.h"
#include "features/caisse/noyau/panier_notifier.h"
#include "features/caisse/panier/panier_pane.h"
#include "features/caisse/panier/pied_ticket.h"
#include "features/caisse/noyau/tarif.h"
#include "features/caisse/recu/ticket_thermique.h"
#include "features/caisse/panier/ticket_bureau.h"
#include "features/caisse/recu/ticket_dialog.h"
#include "features/caisse/noyau/vente_en_cours.h"
#include "features/caisse/recu/vente_resume.h"
