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
#include "core/errors/app_exception.h"
#include "data/local/local_paiement_tier.h"
#include "data/local/local_tier.h"
#include "framework/async/clock.h"
#include "data/models/boutique_model.h"
#include "data/models/tier_model.h"
#include "data/models/vente_historique.h"
#include "framework/router/route.h"
#include "framework/state/state.h"
#include "platform/url_launcher.h"

#include <QCoroTask>
#include <QString>
#include <QUrl>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QWidget;

namespace Kovalu::Tiers {

// Trimmed and reduced to its digits; an Ivorian number with its country code ("+225", "00225" or
// 13 digits from "225") becomes its ten national digits, any other "+"/"00" number keeps one "+";
// none outside 8 to 15 digits.
std::optional<QString> normaliserTelephoneTier(const QString &texte);

// A payment refused before anything is stored; `caisseFermee` when cash was chosen while the till
// is closed (the screen then offers to open it).
struct PaiementRefuse : std::exception {
    PaiementRefuse(QString message, bool caisseFermee = false);
    const char *what() const noexcept override { return _what.constData(); }

    QString message;
    bool caisseFermee = false;

private:
    QByteArray _what;
};

class TiersService {
public:
    // Works on `base`, the database it was made with, even after a change of mode.
    // `uuids` draws the identifiers of new records (random ones when none is given), `horloge`
    // dates the payments (the machine's clock when none is given).
    TiersService(std::shared_ptr<Local::AppDatabase> base, std::shared_ptr<Remote::TiersApi> api,
                 std::shared_ptr<Core::UuidSource> uuids = {}, std::shared_ptr<Async::Clock> horloge = {});

    // A new customer or supplier (`type` "CLIENT" or "FOURNISSEUR") with zero balances, stored
    // at once as waiting for upload, then sent. An invalid telephone fails before anything is
    // stored. A number the server has on a record of the same kind gives that record, the local
    // one re-attached to it; any other conflict deletes the local row and passes on. Without
    // network, time-out or an unusable account the local row is returned and sent later; any
    // other refusal becomes the record's incident "client" and the local row is returned.
    QCoro::Task<Local::LocalTier> creer(QString boutiqueId, QString nom, std::optional<QString> telephone, QString type);
    // The record sent now, as stored after the server's answer (see Sync::envoyerTier).
    QCoro::Task<Local::LocalTier> envoyer(Local::LocalTier tier);
    // A record the server has not taken yet, renamed or renumbered, then sent. An invalid number
    // fails before anything is stored; the network or the account leave it waiting without an
    // incident; any other refusal (a conflict too) becomes its incident.
    QCoro::Task<Local::LocalTier> modifierLocal(Local::LocalTier tier, QString nom, std::optional<QString> telephone);
    // A payment received from a customer or paid to a supplier, capped at the balance and waiting
    // for upload; PaiementRefuse for an amount not above 0, cash while the till is closed, or a
    // balance already settled. The caller asks for a push afterwards.
    QCoro::Task<Local::LocalPaiementTier> enregistrerPaiement(QString auteur, QString paiementId, QString mode,
                                                             Local::LocalTier tier, double montant);

private:
    QCoro::Task<void> signaler(Local::LocalTier tier, Core::AppException refus);

    std::shared_ptr<Local::AppDatabase> _base;
    std::shared_ptr<Remote::TiersApi> _api;
    std::shared_ptr<Core::UuidSource> _uuids;
    std::shared_ptr<Async::Clock> _horloge;
};

// The whole francs that settle a balance, as typed in an amount field: the balance rounded to the
// cent, then up to the franc; "0" when nothing is owed.
QString montantPourSolder(double solde);

extern const State::Provider<std::shared_ptr<TiersService>> tiersServiceProvider;

// The chosen customer as stored now: by id, else (its local id replaced meanwhile) the first row of
// the same shop, type and telephone, else the chosen record itself; none when none is chosen.
QCoro::Task<std::optional<Local::LocalTier>> clientActuel(std::shared_ptr<Local::AppDatabase> base,
                                                          std::optional<Local::LocalTier> choisi);

// Refreshes the shop's records of one type from the server, as one exclusive task of the
// synchronisation engine (never beside a push); nothing when `verifierReseau` finds the machine
// offline. Every failure is ignored and the local rows stay.
QCoro::Task<void> rapatrierTiers(State::ProviderContainer &container, QString boutiqueId, QString type,
                                 bool verifierReseau = true);

// The current shop's records of a type ("CLIENT", "FOURNISSEUR"), live from the local database;
// each build also pulls them once from the server. Empty without a user or a shop.
extern const State::Family<State::StreamProvider<std::vector<Local::LocalTier>>, QString> tiersProvider;

// The kind the page "Crédits" shows, "CLIENT" at first; kept while the application runs, so the
// kind chosen last is the one shown when the page comes back.
extern const State::StateProvider<QString> tiersTypeProvider;

// The page "Crédits" ("/tiers"): the current shop's customers or suppliers, what they owe or are
// owed, searched by name or number.
QWidget *ecranTiers(State::ProviderContainer &container, const Router::RouteState &etat);
// "Fidélité des clients": the shop's loyalty programme and its numbers, read from and saved on
// the server; the settings open it as a page, or in their side pane on the desktop.
QWidget *ecranFidelite(State::ProviderContainer &container, QWidget *parent = nullptr);

// "/tiers/relances": the customers who owe, with a call and a WhatsApp reminder each.
QWidget *ecranRelances(State::ProviderContainer &container, const Router::RouteState &etat);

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

// The line of a customer's loyalty on its record card: the card's count or its reward, or the
// points and their worth; none without settings, for a supplier or without a programme.
std::optional<QString> etatFidelite(const std::optional<Models::BoutiqueModel> &boutique, const Local::LocalTier &tier);

// The bounds of a shop's loyalty settings: the message of the first one broken, or none. Exact
// values are compared; the amounts in the messages are rounded to the franc.
struct FideliteBornes {
    // A card of `achats` purchases of at least `minimum` francs giving `recompense` francs.
    static std::optional<QString> erreurCarte(qint64 achats, double minimum, double recompense);
    // One point per `tranche` francs spent, worth `valeur` francs.
    static std::optional<QString> erreurPoints(double tranche, double valeur);
};

// The debt reminder sent by WhatsApp, with the shop's name when it is known:
//   "Bonjour Awa, petit rappel de Chez Tanti : il reste 12 500 FCFA à régler. Merci !"
QString messageRelance(const Local::LocalTier &tier, const std::optional<QString> &boutique);
// The chat link that carries it to the record's WhatsApp number, on the build's click-to-chat
// host; none when the record has no number WhatsApp can take.
std::optional<QUrl> lienRelance(const Local::LocalTier &tier, const std::optional<QString> &boutique);
// Links made from stored data are opened only when they are what they claim: https to the
// click-to-chat host, or "tel:" with digits and one leading "+". False for anything else, and
// when the platform did not open it.
bool ouvrirLienTier(Platform::UrlLauncher &liens, const QUrl &lien);

// Digits only, country code first: national numbers of ten digits and former ones of eight get
// "225" (and the eight-digit ones their current prefix); longer foreign numbers stay as written;
// none when nothing usable is left (former landlines, nine digits, no digits).
std::optional<QString> numeroWhatsApp(const std::optional<QString> &telephone);

// The round badge of a customer or supplier: its initials on a colour picked from its name, so a
// person keeps the same colour in every list.
QWidget *avatarTier(const QString &nom, int taille, QWidget *parent = nullptr);

} // namespace Kovalu::Tiers
