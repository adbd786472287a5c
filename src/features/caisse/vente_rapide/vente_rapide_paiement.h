#pragma once

// The wording of the quick sale's payment and what it hands the till core, apart from its sheet:
// what the customer hands over, the quick amounts offered, the delivery text, the success and
// failure messages, and the printing after the sale, which never fails. The money itself (the
// total, the change, what is missing) is the till core's, as the sale is stored with it.
//   const MontantsVente m = montantsVenteRapide(panier, remise, Modes::especes, false, champ->text());
//   const Rendu r = rendu(m.paiement); // r.manque: "Espèces" is disabled
//   imprimerVenteRapide(service, {.recu = recu, .bonCuisine = true, …}, maintenant);
#include "data/local/local_tier.h"
#include "data/models/boutique_model.h"
#include "data/models/modes_paiement.h"
#include "features/caisse/caisse.h"
#include "features/caisse/noyau/caisse_notifier.h"
#include "features/restaurant/restaurant.h"
#include "shared/impression/thermal_print_service.h"

#include <QCoroTask>
#include <QDateTime>
#include <QList>
#include <QString>

#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <vector>

namespace Kovalu::Caisse {

// The field's digits read as francs; 0 when it holds none.
double montantDonne(const QString &texte);

// The total itself, then the first three notes strictly above it.
QList<double> montantsRapides(double total);
// "Juste" for the total, otherwise the note's digits grouped by three with no-break spaces.
QString libelleBillet(double montant, bool juste);

// How the sheet pays `du`: cash as typed (the exact amount when nothing is, and always in a
// restaurant, which asks for no amount), the exact amount by telephone, nothing handed over on
// credit.
Reglement reglementVenteRapide(const QString &mode, bool restaurant, const QString &montantSaisi, double du);

// The money of the basket paid that way, as the recording works it out and stores it. The quick
// sale shows no exchange credit and offers no loyalty reward: neither takes part.
MontantsVente montantsVenteRapide(std::span<const PanierItem> panier, double remiseGlobale, const QString &mode,
                                  bool restaurant, const QString &montantSaisi);

// What the money handed over gives: the missing amount when short, else the change (0 when exact
// or nothing was given).
struct Rendu {
    bool manque = false;
    double montant = 0;

    bool operator==(const Rendu &) const = default;
};
Rendu rendu(const MontantsPaiement &paiement);

// In a restaurant delivering: the trimmed telephone and address, the empty ones left out, joined
// with " · " (empty when both are); none otherwise.
std::optional<QString> texteLivraison(bool restaurant, const QString &type, const QString &telephone,
                                      const QString &adresse);

// Up to three lines: "Commande N", then the credit's customer or the total, then the change.
QString messageVenteEncaissee(std::optional<qint64> numero, bool credit, const std::optional<QString> &clientNom,
                              double total, double monnaie);

// What the seller reads when the sale could not be recorded: "La caisse est fermée. Ouvrez-la
// pour vendre." for a closed till, a failure's own message, or else to try again.
QString messageEchecVente(std::exception_ptr erreur);

// The customer's ticket is the short ticket of the receipt the receipt dialog shows (`recu`, with
// its order number and service in a restaurant); the kitchen ticket lists `articles`.
struct TicketsVenteRapide {
    VenteResume recu{};
    QList<Restaurant::ArticleVenteRapide> articles{};
    bool bonCuisine = false;
};

// Without a tickets printer, nothing. Otherwise the customer's receipt, then the kitchen ticket
// when asked for and both the order number and the service are known. A failure ends the printing
// silently.
QCoro::Task<void> imprimerVenteRapide(std::shared_ptr<Shared::Impression::ThermalPrintService> service,
                                      TicketsVenteRapide tickets, QDateTime maintenant);

// What the sheet holds when a payment button is tapped.
struct DemandePaiement {
    QString mode{};                      // a payment mode code: cash, mobile money or credit
    std::optional<QString> operateur{};  // the operator's code for mobile money
    bool restaurant = false;
    QString type = Services::surPlace;
    QString telephone{};
    QString adresse{};
    QString montantSaisi{};              // the amount field's text; a restaurant has none
    double total = 0;                    // as the sheet shows it
    QList<Restaurant::ArticleVenteRapide> articles{};
    std::optional<bool> bonsCuisine{};   // none while the setting is not loaded
};

// What a payment hands the recording and the kitchen, gathered before the sale is recorded; the
// order number is known only once it is.
struct PaiementPrepare {
    std::optional<QString> service{};
    std::optional<QString> livraison{};
    OptionsVente options{};              // the money handed over, the service and the delivery
    bool bonCuisine = false;
    QList<Restaurant::ArticleVenteRapide> articles{};
};
PaiementPrepare preparerPaiement(const DemandePaiement &demande);

// The receipt of the quick sale just recorded, printed as its short ticket: its money as the
// recording stored it (what was received reads the total on credit), the basket's lines, the
// header, the customer, the mobile-money operator, and in a restaurant the order number, the
// service and the delivery. `nomBoutique` heads the short ticket: the current shop's name.
VenteResume recuVenteRapide(const QList<PanierItem> &panier, const MontantsVente &montants, const EnteteRecu &entete,
                            const DemandePaiement &demande, const PaiementPrepare &prepare,
                            const std::optional<Local::LocalTier> &client, std::optional<QString> venteId,
                            std::optional<qint64> numero, QDateTime date, QString nomBoutique);

// The shop name the quick sale's tickets print: the current shop's, "Kovalu" while it is not loaded.
QString nomBoutiqueTickets(const std::optional<Models::BoutiqueModel> &boutique);

// "3 articles": the sum of the quantities, with a plural "s" from 2 on.
QString texteNombreArticles(qint64 nombre);

// The customers a credit sale may go to: all of them, in their order, or those whose name in
// lower case or whose telephone without spaces holds the trimmed search in lower case.
std::vector<Local::LocalTier> clientsTrouves(const std::vector<Local::LocalTier> &clients, const QString &recherche);
// Under a customer's name: "Doit déjà " and the debt when there is one, else the telephone.
std::optional<QString> detailClient(const Local::LocalTier &client);
// What the empty list says: no customer at all, or none for the search.
QString messageAucunClient(bool aucunClient);

// One payment at a time: a second tap while one is being recorded records nothing. Once a sale is
// recorded the guard stays taken (the sheet closes); a failure frees it for another try.
class GardePaiement {
public:
    bool occupe() const { return *_occupe; }
    // False at once while another payment runs; otherwise the answer of `enregistrer`, whose
    // failure frees the guard and reaches the caller.
    QCoro::Task<bool> payer(std::function<QCoro::Task<bool>()> enregistrer);

private:
    std::shared_ptr<bool> _occupe = std::make_shared<bool>(false);
};

} // namespace Kovalu::Caisse
