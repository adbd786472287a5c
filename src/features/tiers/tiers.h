#pragma once

// Customers and suppliers as the rest of the application sees them: the creation of one on the
// spot (the ones recorded on the device leave in the synchronisation engine's "clients" step), the
// current shop's lists, the fresh copy of a sale's customer, loyalty rewards, the number a WhatsApp
// link takes and the round badge of a person.
//   const Local::LocalTier client = co_await ref.read(tiersServiceProvider)->creer(boutiqueId, nom, tel, u"CLIENT"_s);
//   const auto clients = ref.watch(clientsProvider);        // AsyncValue<std::vector<LocalTier>>
#include "data/local/app_database_provider.h"
#include "core/uuid.h"
#include "data/remote/tiers_api.h"
#include "data/local/local_tier.h"
#include "data/models/boutique_model.h"
#include "data/models/tier_model.h"
#include "framework/state/state.h"

#include <QCoroTask>
#include <QString>

#include <memory>
#include <optional>
#include <vector>

class QWidget;

namespace Kovalu::Tiers {

// Trimmed and reduced to its digits; an Ivorian number with its country code ("+225", "00225" or
// 13 digits from "225") becomes its ten national digits, any other "+"/"00" number keeps one "+";
// none outside 8 to 15 digits.
std::optional<QString> normaliserTelephoneTier(const QString &texte);

class TiersService {
public:
    // Works on `base`, the database it was made with, even after a change of mode.
    // `uuids` draws the identifiers of new records (random ones when none is given).
    TiersService(std::shared_ptr<Local::AppDatabase> base, std::shared_ptr<Remote::TiersApi> api,
                 std::shared_ptr<Core::UuidSource> uuids = {});

    // A new customer or supplier (`type` "CLIENT" or "FOURNISSEUR") with zero balances, stored
    // at once as waiting for upload, then sent. An invalid telephone fails before anything is
    // stored; a conflict from the server deletes the local row and passes on; without network,
    // time-out or an unusable account the local row is returned and sent later; any other refusal
    // becomes the record's incident "client" and the local row is returned.
    QCoro::Task<Local::LocalTier> creer(QString boutiqueId, QString nom, std::optional<QString> telephone, QString type);

private:
    std::shared_ptr<Local::AppDatabase> _base;
    std::shared_ptr<Remote::TiersApi> _api;
    std::shared_ptr<Core::UuidSource> _uuids;
};

extern const State::Provider<std::shared_ptr<TiersService>> tiersServiceProvider;

// The chosen customer as stored now: by id, else (its local id replaced meanwhile) the first row of
// the same shop, type and telephone, else the chosen record itself; none when none is chosen.
QCoro::Task<std::optional<Local::LocalTier>> clientActuel(std::shared_ptr<Local::AppDatabase> base,
                                                          std::optional<Local::LocalTier> choisi);

// Refreshes the shop's records of one type from the server, as one exclusive task of the
// synchronisation engine; every failure is ignored and the local rows stay. Unless `verifierReseau`
// is false, it returns at once without network.
QCoro::Task<void> rapatrierTiers(State::ProviderContainer &container, QString boutiqueId, QString type, bool verifierReseau = true);

// The current shop's records of a type ("CLIENT", "FOURNISSEUR"), live from the local database;
// each build also pulls them once from the server. Empty without a user or a shop.
extern const State::Family<State::StreamProvider<std::vector<Local::LocalTier>>, QString> tiersProvider;

// The first list of the current shop's customers.
extern const State::FutureProvider<std::vector<Local::LocalTier>> clientsProvider;

// The loyalty reward a customer can use on the sale being paid, and how the sale carries it: as a
// global discount that brings the subtotal down to the discounted total minus the reward.
//   const auto recompense = recompenseDisponible(boutique, client, total);  // none, or "CARTE"/"POINTS"
//   const double pourcent = remiseAvecRecompense(sousTotal, total, recompense->montant);
// The counters themselves live on the server; the device only takes a used reward off them.
struct RecompenseFidelite {
    QString type{};                // "CARTE" or "POINTS"
    double montant = 0.0;          // the discount in francs
    QString libelle{};             // shown to the seller
    std::optional<qint64> points{}; // points used; none for a card
    qint64 achats = 0;             // purchases taken off the card; 0 for points

    bool operator==(const RecompenseFidelite &) const = default;
};

// The reward open to a customer ("CLIENT") on a sale of `montant` (above 0), or none.
std::optional<RecompenseFidelite> recompenseDisponible(const std::optional<Models::BoutiqueModel> &boutique,
                                                       const std::optional<Local::LocalTier> &client, double montant);

// The global discount percent that takes `sousTotal` down to `total` − `recompense` (within
// 0..sousTotal); 0 for a subtotal that is not above 0.
double remiseAvecRecompense(double sousTotal, double total, double recompense);

// Digits only, country code first: national numbers of ten digits and former ones of eight get
// "225" (and the eight-digit ones their current prefix); longer foreign numbers stay as written;
// none when nothing usable is left (former landlines, nine digits, no digits).
std::optional<QString> numeroWhatsApp(const std::optional<QString> &telephone);

// The round badge of a customer or supplier: its initials on a colour picked from its name, so a
// person keeps the same colour in every list.
QWidget *avatarTier(const QString &nom, int taille, QWidget *parent = nullptr);

} // namespace Kovalu::Tiers
