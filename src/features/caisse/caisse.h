#pragma once

// What other features and the application use of the checkout: the cart's lines and the state of
// the sale in progress (cart, customer, global discount, quote, exchange credit) with its reset,
// the sale lines a cart is stored as, the sale summary and its receipt header, what the checkout
// asks of sales, and the openers of the till screen and of the receipt dialog.
//   container.read(panierProvider.notifier()).remplacer(lignes);
//   co_await afficherTicket(this, container, resume);
#include "core/utils/arrondi.h"
#include "data/local/local_produit.h"
#include "data/local/local_recu_config.h"
#include "data/local/local_tier.h"
#include "data/local/local_vente.h"
#include "data/models/boutique_model.h"
#include "data/models/session_user.h"
#include "data/models/vente_historique.h"
#include "data/remote/devis_api.h"
#include "features/catalogue/catalogue.h"
#include "framework/state/state.h"
#include "shared/documents/facture_donnees.h"

#include <QCoroTask>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <vector>

class QWidget;

namespace Kovalu::Local {
class AppDatabase;
} // namespace Kovalu::Local

namespace Kovalu::Caisse {

using Catalogue::totalApresRemise;

// One line of the cart: a product (or a free amount) at a level, a quantity of line units, a unit
// price before the line discount, and when grouped the bundle it belongs to. Immutable: every cart
// command makes new lines (`auto plus = ligne; plus.quantite += 1;`). Lives only in memory.
// The lines of one bundle share `lotId`, `lotNom` and `lotPrixTotal`; a serial line is one unit.
struct PanierItem {
    std::optional<QString> produitId{}; // absent on a free line
    QString nom{};
    double prixUnitaire = 0.0;          // one line unit, before the line discount
    double prixAchat = 0.0;             // purchase cost of one line unit
    int quantite = 1;
    double remise = 0.0;                // line discount in percent, 0 to 100
    std::optional<QString> lotId{};
    std::optional<QString> lotNom{};
    std::optional<double> lotPrixTotal{}; // the whole bundle's price
    std::optional<QString> numeroSerie{};
    std::optional<QString> conditionnementId{}; // absent for the base unit
    std::optional<QString> conditionnementNom{};
    int facteur = 1;                    // base units in one line unit
    std::optional<QString> unite{};     // the product's base unit
    // The level's prices per tier, kept to reprice the line when the tier changes; absent on
    // lines that did not come from the catalogue.
    std::optional<double> prixNormal{};
    std::optional<double> prixGrossiste{};
    std::optional<double> prixRevendeur{};

    bool estSerialise() const { return numeroSerie && !numeroSerie->isEmpty(); }
    bool dansUnLot() const { return lotId.has_value(); }
    // The margin of one line unit after the line discount.
    double margeUnitaire() const { return prixUnitaire * (1 - remise / 100) - prixAchat; }

    // "PanierItem(produitId: …, nom: …, …, prixRevendeur: …)", every field by name, absent as null.
    QString toString() const;

    bool operator==(const PanierItem &) const = default;
};

size_t qHash(const PanierItem &ligne, size_t seed = 0);

// The cart of the till: an ordered list of lines, and the commands that change it. Every command
// builds a new list and replaces the state in one step, so a watcher never sees a half-changed
// cart; the tier is read from the sale's tier at the moment of the command.
//   auto &panier = container.read(panierProvider.notifier());
//   panier.addProduit(produit, {.niveau = niveau});
//   panier.creerLot({0, 2}, u"Promo"_s, 3500);
// Commands taking an index expect a position of the current list; any other changes nothing.
// Refusals are silent (a serial product without its number, edits of bundle lines): the screens
// give the feedback.
struct OptionsAjout {
    std::optional<Catalogue::NiveauVente> niveau{}; // a packaging level; none or the base level: the base unit
    std::optional<QString> numeroSerie{};       // required for a product sold by serial number
};

class PanierNotifier : public State::Notifier<QList<PanierItem>> {
public:
    QList<PanierItem> build() override { return {}; }

    // One more unit of the same plain line (same product and level, outside any bundle), else a
    // new line at the current tier's price. A serial product takes one line per number, once.
    void addProduit(const Local::LocalProduit &produit, const OptionsAjout &options = {});
    // A free amount: the name trimmed ("Autre article" when blank), never merged.
    void addLibre(const QString &nom, double prix);
    // 0 or less removes the line; bundle and serial lines keep their quantity.
    void updateQuantite(int index, int quantite);
    // Stored as given; bundle lines keep the bundle's price.
    void updatePrix(int index, double prix);
    // Clamped to 0..100; bundle lines keep theirs.
    void updateRemise(int index, double remise);
    // A bundle line dissolves its bundle instead: no line leaves the cart.
    void remove(int index);
    // The bundle's lines go back to plain lines, everything else unchanged.
    void dissoudreLot(const QString &lotId);
    // One unit less on the last plain, unserialised line of the product; false when there is none.
    bool retirerUn(const QString &produitId);
    // At least two distinct positions: a new bundle with a fresh identifier at one price.
    void creerLot(const QList<int> &positions, const QString &nom, double prixTotal);
    // Every catalogue line outside a bundle at the tier's price, else its normal price.
    void appliquerTarif(Catalogue::Tarif tarif);
    void clear();
    void remplacer(QList<PanierItem> lignes);
    bool estVide() const { return state().isEmpty(); }

private:
    bool positionValide(int index) const { return index >= 0 && index < state().size(); }
};

extern const State::NotifierProvider<PanierNotifier> panierProvider;

// In percent; screens clamp what they store to 0..100.
extern const State::StateProvider<double> remiseGlobaleProvider;

extern const State::StateProvider<std::optional<Local::LocalTier>> clientSelectionneProvider;

// The quote being turned into a sale: its server identifier, and the reference its banner shows
// as "Devis " + reference.
struct DevisEnCaisse {
    QString id{};
    QString reference{};

    bool operator==(const DevisEnCaisse &) const = default;
};

extern const State::StateProvider<std::optional<DevisEnCaisse>> devisEnCaisseProvider;

// The exchange credit of the sale in progress: money a customer got back on a return, to be taken
// in goods. It stays in the secure store under its owner (the current shop and the signed-in
// person), across restarts, sign-outs and shop changes, and only that owner sees it again.
//   ref.read(avoirEchangeProvider.notifier()).set(cumulerAvoir(ref.read(avoirEchangeProvider), numero, montant));
// Storage and JSON failures never reach the user: an unreadable credit is no credit, one that
// cannot be written stays in memory.
struct AvoirEchange {
    double montant = 0.0;  // above 0
    QString venteNumero{}; // the returned sale's number, or several joined by " + "; may be empty

    // The credit stored for `proprietaire`; nothing for another owner's, an amount of 0 or below,
    // or a text that is not such a record.
    static std::optional<AvoirEchange> depuisJson(const std::optional<QString> &texte, const QString &proprietaire);
    // {"proprietaire", "montant", "vente_numero"} in that order.
    QString versJson(const QString &proprietaire) const;

    bool operator==(const AvoirEchange &) const = default;
};

// The credit after one more return: the amounts added and the sale numbers joined with " + ",
// empty ones left out; a held credit of 0 or nothing starts afresh.
AvoirEchange cumulerAvoir(const std::optional<AvoirEchange> &avoir, const QString &venteNumero, double montant);

// Starts empty, then takes the credit stored for the owner of the moment, unless the credit was
// changed before the stored one was read. Each change is written for the owner of that moment.
class AvoirEchangeNotifier : public State::Notifier<std::optional<AvoirEchange>> {
public:
    std::optional<AvoirEchange> build() override;
    void set(std::optional<AvoirEchange> avoir);

private:
    static QCoro::Task<void> restaurer(AvoirEchangeNotifier *notifier, std::weak_ptr<const int> build,
                                       State::ProviderContainer &container);

    // One per build: a restore started by an earlier build sees it gone and does nothing.
    std::shared_ptr<const int> _build;
    bool _change = false;
};

extern const State::NotifierProvider<AvoirEchangeNotifier> avoirEchangeProvider;

// Resetting the sale in progress: invalidates every provider of it, each taking its starting value
// again (the exchange credit is read afresh for the owner of the moment). The application root
// calls it when the signed-in user changes.
void reinitialiserCaisse(State::ProviderContainer &container);

// Alive while listened to (the application root listens for its whole life): resets the sale in
// progress when the current shop changes from one known shop to another known shop. Learning the
// shop for the first time, or losing it, resets nothing.
extern const State::Provider<bool> caisseSuitLaBoutiqueProvider;

// Where the checkout sends the user after a restaurant order is cashed ("/salle"); the
// application puts the router's navigation here. Nothing by default.
extern const State::Provider<std::function<void(const QString &)>> navigationCaisseProvider;

// One final sale line, as the sale line table stores it.
struct LigneAEnregistrer {
    std::optional<QString> produitId{};
    int quantite = 0;
    double prix = 0.0;  // per line unit, after line discount, bundle price and global discount
    double marge = 0.0; // of the whole line
    std::optional<QString> lotId{};
    std::optional<QString> lotNom{};
    std::optional<QString> numeroSerie{};
    std::optional<QString> conditionnementId{};
    std::optional<QString> conditionnementNom{};
    int facteur = 1;
    std::optional<QString> unite{};

    bool operator==(const LigneAEnregistrer &) const = default;
};

// The lines to store for a cart and its global discount: every unit price a whole number of
// francs, the lines adding up exactly to the amount due.
std::vector<LigneAEnregistrer> lignesFinales(std::span<const PanierItem> lignes, double pourcent);

struct EnteteRecu;
struct MontantsVente;

// The sale summary: everything the receipt dialog, the thermal ticket, the receipt PDF and the
// WhatsApp text show of one sale, built by the payment dialog once the sale is recorded (or by the
// sales history for a reprint, without `venteId`). `copyWith` swaps the local id only.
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
    // The invoice of the sale under that number: the header from the summary (no brand colours,
    // the logo only when shown), the receipt lines, their sum as the subtotal.
    Shared::Documents::FactureDonnees facture(qint64 numeroFacture) const;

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
EnteteRecu enteteRecu(const std::optional<Local::LocalRecuConfig> &reglages,
                      const std::optional<Models::BoutiqueModel> &boutique, const QString &origine,
                      const std::optional<Models::SessionUser> &utilisateur);

// What the checkout asks of the sales feature, which sits above it: the application fills these at
// start (`Ventes::crochetsDeLaCaisse`). Empty by default: a call then fails as any failure does.
//   auto creation = container.read(crochetsVentesProvider).creerDevis(contexte, container);
struct CrochetsVentes {
    // The quote creation sheet over the cart: the quote made, or none when the sheet was closed.
    std::function<QCoro::Task<std::optional<Remote::Devis>>(QWidget *, State::ProviderContainer &)> creerDevis;
    // The printable data of a quote under the current shop's header.
    std::function<Shared::Documents::FactureDonnees(State::ProviderContainer &, const Remote::Devis &)> donneesDevis;
    // Notes the drawer's share of a whole sale taken back; the session's identifier, or none when
    // nothing was noted. A failure of the database reaches the caller.
    std::function<QCoro::Task<std::optional<QString>>(Local::AppDatabase &, Local::LocalVente, Models::RetourHistorique)>
        noterAnnulation;
};

extern const State::Provider<CrochetsVentes> crochetsVentesProvider;

// The till screen, as the application's route builds it.
QWidget *creerEcranCaisse(State::ProviderContainer &container, QWidget *parent = nullptr);

// The receipt dialog over `contexte` for a recorded or reprinted sale; completes when it closes.
QCoro::Task<void> afficherTicket(QWidget *contexte, State::ProviderContainer &container, VenteResume vente);

} // namespace Kovalu::Caisse
