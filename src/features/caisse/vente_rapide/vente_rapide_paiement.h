#pragma once

// The arithmetic and wording of the quick sale's payment, apart from its sheet: what the customer
// hands over, the quick amounts offered, the change or what is missing, the delivery text, the
// payment label the tickets print, the success and failure messages, and the printing after the
// sale, which never fails.
//   const Rendu r = rendu(montantDonne(champ->text()), total); // r.manque: "Espèces" is disabled
//   imprimerVenteRapide(service, {.articles = articles, .bonCuisine = true, …}, maintenant);
#include "data/local/local_tier.h"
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
#include <vector>

namespace Kovalu::Caisse {

// The field's digits read as francs; 0 when it holds none.
double montantDonne(const QString &texte);

// The total itself, then the first three notes strictly above it.
QList<double> montantsRapides(double total);
// "Juste" for the total, otherwise the note's digits grouped by three with no-break spaces.
QString libelleBillet(double montant, bool juste);

// What the amount handed over gives against the total: the missing amount when short, else the
// change (0 when exact or nothing was given).
struct Rendu {
    bool manque = false;
    double montant = 0;

    bool operator==(const Rendu &) const = default;
};
Rendu rendu(double donne, double total);

// In a restaurant delivering: the trimmed telephone and address, the empty ones left out, joined
// with " · " (empty when both are); none otherwise.
std::optional<QString> texteLivraison(bool restaurant, const QString &type, const QString &telephone,
                                      const QString &adresse);

// "À crédit (" + the customer's name or "client" + ")", the operator's name ("Mobile" for an
// unknown code), or "Espèces".
QString libellePaiement(const QString &mode, const std::optional<QString> &operateur,
                        const std::optional<QString> &clientNom);

// Up to three lines: "Commande N", then the credit's customer or the total, then the change.
QString messageVenteEncaissee(std::optional<qint64> numero, bool credit, const std::optional<QString> &clientNom,
                              double total, double monnaie);

// What the seller reads when the sale could not be recorded.
QString messageEchecVente(std::exception_ptr erreur);

struct TicketsVenteRapide {
    QList<Restaurant::ArticleVenteRapide> articles{};
    bool bonCuisine = false;
    std::optional<QString> livraison{};
    QString nomBoutique{};
    std::optional<qint64> numero{};
    QString libellePaiement{};
    double total = 0;
    std::optional<QString> type{};
};

// Without a tickets printer, nothing. Otherwise the customer ticket, then the kitchen ticket when
// asked for and both the number and the type are known. A failure ends the printing silently.
QCoro::Task<void> imprimerVenteRapide(std::shared_ptr<Shared::Impression::ThermalPrintService> service,
                                      TicketsVenteRapide tickets, QDateTime maintenant);

// What the sheet holds when a payment button is tapped.
struct DemandePaiement {
    QString mode{};                      // "ESPECES", "MOBILE_MONEY" or "CREDIT"
    std::optional<QString> operateur{};  // the operator's code for mobile money
    bool restaurant = false;
    QString type = QStringLiteral("SUR_PLACE");
    QString telephone{};
    QString adresse{};
    QString montantSaisi{};              // the amount field's text; a restaurant has none
    double total = 0;
    QList<Restaurant::ArticleVenteRapide> articles{};
    std::optional<QString> clientNom{};
    std::optional<QString> nomBoutique{}; // none while the shop is not loaded
    std::optional<bool> bonsCuisine{};    // none while the setting is not loaded
};

// What a payment records and prints, gathered before the sale is recorded; the order number is
// known only once it is.
struct PaiementPrepare {
    std::optional<QString> service{};
    std::optional<QString> livraison{};
    double monnaie = 0;
    double montantRecu = 0;
    TicketsVenteRapide tickets{};
};
PaiementPrepare preparerPaiement(const DemandePaiement &demande);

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
