#pragma once

// Goods moved between the shops of one business, as the transfer screens read them: the current
// shop's transfers and the shops it may send to (both read from the server, no local copy), how a
// slip's state and lines are written, the sending form with its levels, and the requests with
// their local effects. A sending is decided by the server: its stock echo follows the lines the
// server answered with, never the request alone.
//   const auto liste = ref.watch(transfertsProvider);              // AsyncValue<QList<Transfert>>
//   FormulaireTransfert f; f.changer(produit, +1, f.max(produit, niveaux));
//   const auto envoi = co_await container.read(transfertsServiceProvider)->envoyer(...);
#include "features/arrivages/arrivages.h"

#include "data/local/local_produit.h"
#include "data/models/boutique_model.h"
#include "data/remote/transferts_api.h"
#include "features/arrivages/operations_serveur.h"
#include "features/catalogue/catalogue.h"
#include "framework/state/state.h"

#include <QColor>
#include <QCoroTask>
#include <QHash>
#include <QList>
#include <QString>

#include <functional>
#include <optional>
#include <span>
#include <vector>

class QWidget;

namespace Kovalu::Arrivages {

inline constexpr auto kCheminTransferts = "/stock/transferts";
inline constexpr auto kCheminNouveauTransfert = "/stock/transferts/nouveau";
inline constexpr auto kPrefixeQrBon = "kovalu:bon:";

// The shops the current shop may send to, warehouses with the trade "ENTREPOT"; empty without a shop.
extern const State::FutureProvider<QList<Models::BoutiqueModel>> autresBoutiquesProvider;

struct StatutBon {
    QString texte;  // "En route", "Reçu, il manque un article", …
    QString tampon; // "EN ROUTE", "REÇU · MANQUANT", …
    QColor couleur;
    bool operator==(const StatutBon &) const = default;
};
StatutBon statutDuBon(const Remote::Transfert &transfert);
// A line is short once its received quantity is known and below what left.
bool ligneCourte(const Remote::LigneTransfert &ligne);
// `n` alone without a packaging, else "3 cartons".
QString quantiteDeLigne(const Remote::LigneTransfert &ligne, qint64 n);
// "2 cartons × Savon".
QString texteLigne(const Remote::LigneTransfert &ligne);
// Sum of the lines' quantities, whatever their levels.
qint64 articlesDuBon(const Remote::Transfert &transfert);
// "d MMM yyyy, HH:mm" in local time, French.
QString dateBon(const QDateTime &instant);
QString dateCourteBon(const QDateTime &instant);
// The code carried by a scanned text: what follows "kovalu:bon:", else the whole text.
QString codeDuBon(const QString &scanne);
QString texteQrBon(const QString &code);

// What the sending screen holds: quantities by product in the order first given, each counted in
// the level chosen for that product (its factor), the search text.
class FormulaireTransfert {
public:
    // Not tracked by serial number, at least 1 in stock, name containing the search, by name.
    static std::vector<Local::LocalProduit> produitsProposes(const Local::ListeProduits &produits, const QString &recherche);

    // The chosen level, else the largest that the stock fills once, else the first; none without levels.
    std::optional<Catalogue::NiveauVente> niveauDe(const Local::LocalProduit &produit,
                                              const std::vector<Catalogue::NiveauVente> &niveaux) const;
    // The most that may leave at the current level.
    qint64 max(const Local::LocalProduit &produit, const std::vector<Catalogue::NiveauVente> &niveaux) const;

    // Quantity + delta, kept to 0..maximum; 0 takes the product out.
    void changer(const QString &produitId, int delta, qint64 maximum);
    // Records the level and keeps the quantity within what the stock fills at it.
    void changerNiveau(const Local::LocalProduit &produit, const Catalogue::NiveauVente &niveau);
    int quantite(const QString &produitId) const { return _quantites.value(produitId, 0); }
    // Product → quantity, in the order first given.
    QList<std::pair<QString, int>> quantites() const;
    bool vide() const { return _ordre.isEmpty(); }
    // Level units, whatever the levels.
    qint64 total() const;

private:
    QList<QString> _ordre;
    QHash<QString, int> _quantites;
    QHash<QString, int> _facteurs;
};

// One product as it leaves in a sending: the quantity in its level.
struct ArticleEnvoye {
    QString produitId;
    QString nom;
    int quantite = 0;
    std::optional<QString> conditionnementId; // none for the base unit
    std::optional<QString> conditionnementNom;
    int facteur = 1;
};

// The stock that left, from the lines the server recorded: −quantity × the answer's factor, or
// the factor of the level the product was sent in when the answer has none. A line is the product
// it names, else the sent article of its name; lines of one product add up. When a line is neither
// (or the answer lists none), the sent articles no line accounts for leave as they were sent.
ChangementsStock stockEnvoye(const Remote::Transfert &reponse, const QList<ArticleEnvoye> &envoyes);
// The lines the server recorded ("2 cartons × Savon") when they are not what was sent (an earlier
// sending recorded under the same key); empty when the server took the sending as sent.
QStringList envoiDifferent(const Remote::Transfert &reponse, const QList<ArticleEnvoye> &envoyes);

// Server requests of the transfers and their local effects.
class TransfertsService {
public:
    explicit TransfertsService(State::ProviderContainer &container) : _container(container) {}

    struct Envoi {
        Remote::Transfert transfert;
        // Set when the server answered with an earlier sending: what it recorded, for the user.
        std::optional<QString> avertissement;
    };
    // Sends from the current shop under its operation key (the same until a sending succeeds);
    // after the server's success the key is done, the recorded stock leaves the local copy and the
    // catalogue is pulled (its failure ignored).
    QCoro::Task<Envoi> envoyer(QString destinationId, std::optional<QString> motif, QList<ArticleEnvoye> articles);
    // Counts by line identifier, only those that differ from what left.
    QCoro::Task<Remote::Transfert> recevoir(QString code, QList<std::pair<QString, int>> comptes);
    QCoro::Task<Remote::Transfert> annuler(QString id);
    QCoro::Task<Remote::Transfert> bon(QString code);

private:
    QCoro::Task<void> apresConfirmation();

    State::ProviderContainer &_container;
};

extern const State::Provider<std::shared_ptr<TransfertsService>> transfertsServiceProvider;

// How a slip's QR is read: the scanner page by default, a script in tests.
using LecteurBon = std::function<QCoro::Task<std::optional<QString>>(QWidget *contexte, QString titre)>;
extern const State::Provider<LecteurBon> lecteurBonProvider;


} // namespace Kovalu::Arrivages
