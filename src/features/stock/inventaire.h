#pragma once

// Inventories: the shop's open count, held in the local database one row per counted product, its
// summary (what is missing or in excess and what it is worth at average cost), and the operations
// that send it to the server and let the owner validate or refuse it. The device never changes a
// product's stock because of a count: a validation corrects it on the server, then the catalogue
// is pulled.
//   co_await container.read(inventaireActionsProvider)->compter(produit, 12);
//   const auto bilan = ref.watch(bilanComptageProvider);   // std::optional<BilanComptage>
//   const Remote::Inventaire envoye = co_await actions->envoyer(remarque);
#include "core/errors/app_exception.h"
#include "data/local/comptage_inventaire.h"
#include "data/local/local_produit.h"
#include "data/remote/inventaires_api.h"
#include "framework/state/state.h"

#include <QCoroTask>
#include <QColor>
#include <QString>

#include <optional>
#include <vector>

namespace Kovalu::Stock {

// "Nothing countable counted" and "no current shop": the count cannot be sent as it is.
class EtatComptageException : public Core::UnknownException {
public:
    using Core::UnknownException::UnknownException;
};

struct EcartProduit {
    Local::LocalProduit produit{};
    qint64 stockTheorique = 0;
    qint64 quantiteComptee = 0;
    // (counted − expected) × current average cost: positive for an excess, negative for a shortage.
    double valeur = 0;

    bool operator==(const EcartProduit &) const = default;
};

struct BilanComptage {
    int nbACompter = 0;
    int nbComptes = 0;
    // Shortages first, then by decreasing absolute value.
    std::vector<EcartProduit> ecarts{};

    std::vector<EcartProduit> surplus() const;
    std::vector<EcartProduit> manquants() const;
    double valeurSurplus() const;
    // A positive amount.
    double valeurManquante() const;
    int nbRestants() const { return nbACompter - nbComptes; }

    bool operator==(const BilanComptage &) const = default;
};

// The products a count covers: not tracked by serial number, by name lower-cased (no accent folding).
std::vector<Local::LocalProduit> produitsAInventorier(const Local::ListeProduits &produits);
BilanComptage bilanComptage(const Local::ListeProduits &produits,
                            const std::vector<Local::ComptageInventaire> &comptages);

// How screens and documents name and colour an inventory's status.
struct EtatInventaire {
    QString libelle;
    QColor fort;
    QColor clair;
};
// "À valider" (amber), "Refusé" (red), anything else "Validé" (green).
EtatInventaire etatInventaire(const QString &statut);

class InventaireActions {
public:
    explicit InventaireActions(State::ProviderContainer &container) : _container(container) {}

    // A full synchronisation so that the catalogue is fresh; every failure ignored.
    QCoro::Task<void> preparer();
    // Records `quantite` (base units) as the product's count, its expected stock read now.
    QCoro::Task<void> compter(Local::LocalProduit produit, qint64 quantite);
    QCoro::Task<Remote::Inventaire> envoyer(QString remarque);
    // Deletes the shop's open count; stock does not change.
    QCoro::Task<void> abandonner();
    QCoro::Task<Remote::Inventaire> valider(QString inventaireId);
    QCoro::Task<Remote::Inventaire> rejeter(QString inventaireId, QString motif);
    // Only the owner sees gaps and values and validates; staff send their count to the owner.
    // The server still decides who may validate.
    bool estProprietaire() const;

private:
    QCoro::Task<void> tirerCatalogue();

    State::ProviderContainer &_container;
};

extern const State::Provider<std::shared_ptr<InventaireActions>> inventaireActionsProvider;
// The current shop's count rows, live; empty without a current shop.
extern const State::StreamProvider<std::vector<Local::ComptageInventaire>> comptagesProvider;
// Absent until both the products and the count rows have a value.
extern const State::Provider<std::optional<BilanComptage>> bilanComptageProvider;
// The shop's inventories as the server orders them; empty without a current shop.
extern const State::FutureProvider<QList<Remote::Inventaire>> inventairesProvider;
extern const State::Family<State::FutureProvider<Remote::Inventaire>, QString> inventaireDetailProvider;
// Inventories "A_VALIDER" in the list last loaded; 0 while none has loaded.
extern const State::Provider<int> inventairesAValiderProvider;

} // namespace Kovalu::Stock
