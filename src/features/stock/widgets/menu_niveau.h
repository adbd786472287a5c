#pragma once

// The drop-down with which a screen lets the user pick the sale level a quantity is counted in:
// "En cartons de 12 ▾", its entries the largest level first ("Carton · 12 pièces", "Pièce · à l’unité").
//   auto *menu = new MenuNiveau(niveauxDeVente(produit, conds), niveau, [this](const NiveauVente &n) { ... });
#include "features/catalogue/catalogue.h"

#include <QToolButton>

#include <functional>
#include <vector>

namespace Kovalu::Stock {

// "En cartons de 12" for a packaging, "En pièces" for the base unit.
QString compteEn(const Catalogue::NiveauVente &niveau);

class MenuNiveau : public QToolButton {
    Q_OBJECT
public:
    struct Entree {
        QString cle;
        QString texte;
        int facteur;
        bool courant;
    };
    // `niveaux` as `niveauxDeVente` gives them: the base unit first.
    MenuNiveau(std::vector<Catalogue::NiveauVente> niveaux, const Catalogue::NiveauVente &courant,
               std::function<void(const Catalogue::NiveauVente &)> choisir, QWidget *parent = nullptr);
    static std::vector<Entree> entrees(const std::vector<Catalogue::NiveauVente> &niveaux, const Catalogue::NiveauVente &courant);
    // Picks the first level of that factor, as a tap on its entry does.
    void choisirFacteur(int facteur);

private:
    std::vector<Catalogue::NiveauVente> _niveaux;
    std::function<void(const Catalogue::NiveauVente &)> _choisir;
};

} // namespace Kovalu::Stock
