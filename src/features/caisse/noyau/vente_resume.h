#pragma once

#include "data/models/receipt_config.h"
#include "data/models/boutique_model.h"
#include "data/models/session_user.h"
#include "features/caisse/noyau/panier_item.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace Kovalu::Caisse {

struct EnteteRecu;
struct MontantsVente;

// The sale summary: everything the receipt dialog, the thermal ticket, the receipt PDF and the
// WhatsApp text show of one sale, built by the payment dialog once the sale is recorded (or by the
// sales history for a reprint, without `venteId`). `copyWith` swaps the local id only; the
// invoice of the sale is `factureDeVente` (caisse.h), from the receipt's lines.
//   VenteResume v{.lignes = lignes, .date = maintenant, …};
//   v.poserMontants(*caisse.derniersMontants()); // the amounts the sale was stored with
//   v.poserEntete(enteteRecu(reglages, boutique, origine, utilisateur));
//   v.reference(); // "Ticket N° 000042", "Réf. 3F2A9C1B" or none
struct VenteResume {
    QList<PanierItem> lignes{};
    double sousTotal = 0.0;     // lines before the global discount
    double remiseGlobale = 0.0; // percent
    double total = 0.0;         // due, after the global discount and the loyalty reward
    QString modePaiement{};     // "ESPECES", "MOBILE_MONEY", "MIXTE", "CREDIT", or codes joined by "+"
    double montantRecu = 0.0;   // handed over; 0 when not recorded (reprints)
    double monnaie = 0.0;
    QDateTime date{};
    QString nomBoutique{};
    std::optional<QString> adresse{};
    std::optional<QString> telephone{};
    QString entete{};           // free header, lines separated by line feeds
    QString piedMessage{};
    bool afficherLogo = true;
    std::optional<QString> logoUrl{};
    std::optional<QString> clientNom{};
    std::optional<QString> clientTelephone{};
    std::optional<QString> venteId{}; // local id (a UUID) of the recorded sale
    std::optional<qint64> numero{};   // invoice number, once the server gave one
    double avoir = 0.0;               // exchange credit used
    double fidelite = 0.0;            // loyalty reward deducted
    double acompte = 0.0;             // deposit on a credit sale
    std::optional<QString> vendeur{};
    std::optional<QString> operateur{};     // the mobile-money operator's code, when known
    std::optional<qint64> numeroCommande{}; // the quick sale's order number of the day, in a restaurant
    std::optional<QString> service{};       // the quick sale's "SUR_PLACE", "EMPORTER" or "LIVRAISON"
    std::optional<QString> livraison{};     // a delivery's telephone and address
    // Set, the sale prints as the quick sale's own short ticket, headed by this name: the shop's
    // own, not the receipt settings' one.
    std::optional<QString> venteRapide{};

    // "Ticket N° 000042" with a number; else "Réf. " + the first 8 characters of the id without
    // dashes, in upper case; none without either.
    std::optional<QString> reference() const;
    // What is left to pay on a credit sale (never below 0); 0 for any other mode.
    double resteACredit() const;
    // "Remise 12,5 %".
    QString libelleRemiseGlobale() const;
    // The header text's lines, trimmed, empty ones dropped.
    QStringList enteteLignes() const;
    // For "CREDIT" the deposit within 0..total; otherwise the total less the exchange credit, not
    // below 0: what the customer gets back when the sale is cancelled.
    double montantPaye() const;
    // sousTotal − total − fidelite, or 0 when that is not above 0.
    double montantRemiseGlobale() const;
    VenteResume copyWith(std::optional<QString> venteId = std::nullopt) const;

    // The money of a recorded sale, exactly as stored: subtotal, discount, reward, total, payment
    // mode, what was handed over, the change, the exchange credit and the deposit.
    void poserMontants(const MontantsVente &montants);
    void poserEntete(const EnteteRecu &entete);

    bool operator==(const VenteResume &) const = default;
};

// The receipt header values a summary is filled with.
struct EnteteRecu {
    QString nomBoutique{};
    std::optional<QString> adresse{};
    std::optional<QString> telephone{};
    QString entete{};
    QString piedMessage{};
    bool afficherLogo = true;
    std::optional<QString> logoUrl{};
    std::optional<QString> vendeur{};

    bool operator==(const EnteteRecu &) const = default;
};

// The receipt settings win over the shop profile, field by field, once trimmed; without settings
// the defaults apply ("Merci pour votre achat !", logo and seller shown); a shop name blank
// everywhere gives "Kovalu". `origine` is the server origin the profile's logo address is made
// absolute with; the seller is the signed-in user's name unless the settings hide it.
EnteteRecu enteteRecu(const std::optional<Models::ReceiptConfig> &reglages,
                      const std::optional<Models::BoutiqueModel> &boutique, const QString &origine,
                      const std::optional<Models::SessionUser> &utilisateur);

} // namespace Kovalu::Caisse
