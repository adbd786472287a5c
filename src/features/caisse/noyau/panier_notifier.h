#pragma once

#include "data/local/local_produit.h"
#include "features/caisse/noyau/panier_item.h"
#include "features/catalogue/catalogue.h"
#include "framework/state/state.h"

#include <QList>
#include <QString>

#include <optional>

namespace Kovalu::Caisse {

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

} // namespace Kovalu::Caisse
