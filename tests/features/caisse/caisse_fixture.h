/*
 * Builds the values that checkout tests start from: a product, a basket line derived from it, and
 * variants of a line carrying a lot or a serial number. The line helpers take and return a line by
 * value, so they chain, as in dansLot(ligne(p), "l1", 900), and leave the caller's own line
 * unchanged. Nothing here touches a database or a server.
 */
#pragma once

// Products and lines of the checkout tests, with the checkout's internal headers they drive.
#include "data/local/local_produit.h"
#include "features/caisse/caisse.h"
#include "features/caisse/noyau/avoir_echange.h"
#include "features/caisse/noyau/caisse_notifier.h"
#include "features/caisse/noyau/caisse_state.h"
#include "features/caisse/noyau/imei_manquant_exception.h"
#include "features/caisse/noyau/lignes_vente.h"
#include "features/caisse/noyau/tarif.h"
#include "features/caisse/noyau/vente_en_cours.h"
#include "features/caisse/paiement/client_picker_dialog.h"
#include "features/caisse/paiement/paiement_dialog.h"
#include "features/caisse/panier/carte_article.h"
#include "features/caisse/panier/ligne_edit_dialog.h"
#include "features/caisse/panier/liste_cartes.h"
#include "features/caisse/panier/lot_dialog.h"
#include "features/caisse/panier/panier_mobile.h"
#include "features/caisse/panier/panier_pane.h"
#include "features/caisse/panier/pied_ticket.h"
#include "features/caisse/panier/ticket_bureau.h"
#include "features/caisse/recu/lignes_ticket.h"
#include "features/caisse/recu/ticket_dialog.h"
#include "features/caisse/recu/ticket_thermique.h"

#include <QString>

#include <ostream>

namespace Kovalu::Caisse {
// Sits in PanierItem's own namespace because GoogleTest finds PrintTo by argument-dependent
// lookup; elsewhere a failed comparison would not print the line's toString().
inline void PrintTo(const PanierItem &ligne, std::ostream *os)
{
    *os << ligne.toString().toStdString();
}
} // namespace Kovalu::Caisse

namespace Kovalu::Testing::Caisse {

using Kovalu::Caisse::PanierItem;

inline Local::LocalProduit produit(const char *id, const char *nom, double prix, double achat = 0)
{
    // Wholesale and reseller prices keep the type's defaults, so a test of those tiers sets them
    // on the result before calling ligne().
    Local::LocalProduit p;
    p.id = QString::fromUtf8(id);
    p.boutiqueId = QStringLiteral("b1");
    p.nom = QString::fromUtf8(nom);
    p.prixVenteSuggere = prix;
    p.prixAchatMoyen = achat;
    return p;
}

// A line as the catalogue adds it at the normal tier, base unit.
inline PanierItem ligne(const Local::LocalProduit &p, int quantite = 1)
{
    // Unit price and normal price start equal: a product at 500 gives 500 in both, whatever the
    // quantity.
    return {.produitId = p.id,
            .nom = p.nom,
            .prixUnitaire = p.prixVenteSuggere,
            .prixAchat = p.prixAchatMoyen,
            .quantite = quantite,
            .unite = p.unite,
            .prixNormal = p.prixVenteSuggere,
            .prixGrossiste = p.prixGrossiste,
            .prixRevendeur = p.prixRevendeur};
}

// A plain line of a product identifier at a price (quotes, tests of money).
inline PanierItem simple(const char *produitId, double prix, int quantite = 1, double remise = 0, double achat = 0)
{
    // The identifier doubles as the name, and the tier prices stay at their defaults, unlike in
    // ligne().
    return {.produitId = QString::fromUtf8(produitId),
            .nom = QString::fromUtf8(produitId),
            .prixUnitaire = prix,
            .prixAchat = achat,
            .quantite = quantite,
            .remise = remise};
}

inline PanierItem dansLot(PanierItem l, const char *lotId, std::optional<double> prixLot, const char *nom = "Promo")
{
    // The lot's price goes beside the line's own: prixUnitaire and quantite are untouched, and an
    // empty prixLot is stored as such.
    l.lotId = QString::fromUtf8(lotId);
    l.lotNom = QString::fromUtf8(nom);
    l.lotPrixTotal = prixLot;
    return l;
}

inline PanierItem avecSerie(PanierItem l, const char *numero)
{
    // Only the number is set; the quantity stays what the caller gave.
    l.numeroSerie = QString::fromUtf8(numero);
    return l;
}

} // namespace Kovalu::Testing::Caisse
