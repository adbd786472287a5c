#pragma once

// Supplier orders as the screens read them: the shop's orders and one order from the server (the
// device keeps no copy), how an order's state is shown, and the new-order form with its products,
// levels and prices. Creating an order and receiving a delivery are requests to the server; a
// reception's goods are then added to the local stock at once and the catalogue is pulled.
//   const auto commandes = ref.watch(commandesProvider);          // AsyncValue<QList<CommandeFournisseur>>
//   const StatutCommande s = statutCommande(commande, horloge->now());   // "En retard", …
//   FormulaireCommande f; f.changer(produit.id, +1); f.articles(produits, conditionnements);
#include "features/arrivages/arrivages.h"

#include "data/local/local_produit.h"
#include "data/remote/commandes_api.h"
#include "features/arrivages/operations_serveur.h"
#include "features/catalogue/catalogue.h"
#include "framework/state/state.h"

#include <QColor>
#include <QCoroTask>
#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QList>
#include <QString>

#include <optional>
#include <span>
#include <vector>

namespace Kovalu::Arrivages {

inline constexpr int kQuantiteMax = 99999;
inline constexpr int kJoursEcheance = 30;
inline constexpr auto kCheminCommandes = "/stock/commandes";
inline constexpr auto kCheminNouvelleCommande = "/stock/commandes/nouvelle";

// One order by its identifier.
extern const State::Family<State::FutureProvider<Remote::CommandeFournisseur>, QString> commandeDetailProvider;

struct StatutCommande {
    QString libelle;
    QColor fond;
    QColor texte;
    bool operator==(const StatutCommande &) const = default;
};
// "En retard", "Commandée", "Livrée en partie", "Terminée, reçue en partie", "Reçue", "Annulée".
StatutCommande statutCommande(const Remote::CommandeFournisseur &commande, const QDateTime &maintenant);

// The sums of the received and ordered quantities over the lines.
struct Avancement {
    qint64 recus = 0;
    qint64 commandes = 0;
    // 0 when nothing was ordered.
    double part() const { return commandes > 0 ? double(recus) / double(commandes) : 0.0; }
};
Avancement avancement(const Remote::CommandeFournisseur &commande);

// What the new-order screen holds while it is open: quantities by product in the order they were
// first given, the chosen level's factor and a price typed by hand by product, the search text
// and the restock filter.
class FormulaireCommande {
public:
    struct Ligne {
        const Local::LocalProduit *produit = nullptr;
        std::vector<Catalogue::NiveauVente> niveaux;
        std::optional<Catalogue::NiveauVente> niveau; // none for a product without levels
        double prix = 0;                          // for one unit of the level
        bool aReapprovisionner = false;
    };

    // Not tracked by serial number, by name in lower case.
    static std::vector<Local::LocalProduit> produitsProposes(const Local::ListeProduits &produits);
    static bool aReapprovisionner(const Local::LocalProduit &produit) { return produit.stockActuel <= produit.stockAlerte; }

    // The chosen level, else the largest one; none without levels.
    std::optional<Catalogue::NiveauVente> niveauDe(const Local::LocalProduit &produit,
                                              const std::vector<Catalogue::NiveauVente> &niveaux) const;
    double prixDe(const Local::LocalProduit &produit, const std::optional<Catalogue::NiveauVente> &niveau) const;
    Ligne ligne(const Local::LocalProduit &produit, const Catalogue::ConditionnementsParProduit &conditionnements) const;

    // The offered products shown now, in the offered order.
    std::vector<const Local::LocalProduit *> listes(const std::vector<Local::LocalProduit> &proposes) const;
    // Products to restock among the offered ones.
    static int nombreAReapprovisionner(const std::vector<Local::LocalProduit> &proposes);
    bool filtreActif(const std::vector<Local::LocalProduit> &proposes) const;

    // Quantity + pas, kept to 0..99999; 0 takes the product out of the order.
    void changer(const QString &produitId, int pas);
    // The quantity stays the same number, now in that level; a typed price is dropped.
    void changerNiveau(const QString &produitId, int facteur);
    void fixerPrix(const QString &produitId, double prix) { _prix.insert(produitId, prix); }
    int quantite(const QString &produitId) const;
    bool vide() const { return _ordre.isEmpty(); }

    void setRecherche(const QString &texte) { _recherche = texte; }
    QString recherche() const { return _recherche; }
    void setReapprovisionner(bool actif) { _reappro = actif; }

    // Over the ordered products still offered.
    double total(const std::vector<Local::LocalProduit> &proposes, const Catalogue::ConditionnementsParProduit &conditionnements) const;
    // One line per ordered product, in order. A product no longer in the catalogue fails the
    // whole order (Core::UnknownException): nothing is sent.
    QList<Remote::ArticleACommander> articles(const std::vector<Local::LocalProduit> &produits,
                                             const Catalogue::ConditionnementsParProduit &conditionnements) const;

private:
    QList<QString> _ordre;
    QHash<QString, int> _quantites;
    QHash<QString, int> _facteurs;
    QHash<QString, double> _prix;
    QString _recherche;
    bool _reappro = true;
};

// What the detail screen offers for an order that is still open.
struct ReceptionSaisie {
    // Order line → count received now, for the lines with something left, in line order.
    QList<std::pair<QString, int>> recues;
    std::optional<QString> modePaiement;
    QDate echeance;

    static ReceptionSaisie depuis(const Remote::CommandeFournisseur &commande, const QDateTime &maintenant);
    static int reste(const Remote::LigneCommande &ligne) { return ligne.quantiteCommandee - ligne.quantiteRecue; }
    int recue(const QString &ligneId) const;
    // Kept to 0..the line's remainder.
    void changer(const Remote::CommandeFournisseur &commande, const QString &ligneId, int pas);
    bool aDesQuantites() const;
    double montant(const Remote::CommandeFournisseur &commande) const;
    QList<Remote::ArticleRecu> articles() const;
};

// Server requests of the feature and their local effects.
class CommandesService {
public:
    explicit CommandesService(State::ProviderContainer &container) : _container(container) {}

    // Sends the order under `cle` (the same key for every attempt from one screen); the list is
    // fetched again after a success.
    QCoro::Task<Remote::CommandeFournisseur> creer(QString fournisseurId, std::optional<QDate> livraison,
                                                   QList<Remote::ArticleACommander> lignes, QString cle);

    // What a reception did on the device.
    struct Reception {
        Remote::CommandeFournisseur commande;
        // Set when the server's answer does not hold what was sent (an earlier reception recorded
        // under the same key): what it recorded, for the user.
        std::optional<QString> avertissement;
    };
    // Sends the counts under the order's operation key; after the server's success the key is
    // done and the received goods are added to the local stock. A failure keeps the key.
    QCoro::Task<Reception> receptionner(Remote::CommandeFournisseur commande, ReceptionSaisie saisie);
    // The catalogue pulled and the suppliers fetched again, failures ignored.
    QCoro::Task<void> rafraichirApresReception();
    QCoro::Task<Remote::CommandeFournisseur> annuler(QString commandeId);

private:
    State::ProviderContainer &_container;
};

extern const State::Provider<std::shared_ptr<CommandesService>> commandesServiceProvider;

} // namespace Kovalu::Arrivages
