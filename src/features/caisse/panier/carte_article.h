#pragma once

// One cart line as a card, wherever the cart is listed (the desktop ticket, the cart column, the
// phone sheet, the restaurant's quick sale): thumbnail, name, remove button, unit price, line
// discount, serial number, the lot it belongs to, a stock warning, the amount shown and the line
// actions (price and discount, minus, quantity, plus; for a lot line the quantity and "Séparer").
// A list owns the cards and gives them the cart's figures, worked out once per cart change:
//   const FiguresPanier figures(panier);
//   carte->afficher(panier[i], i, {.montant = montantAfficheLigne(figures, panier[i]), ...});
#include <QWidget>

#include "features/caisse/caisse.h"
#include "features/catalogue/catalogue.h"
#include "framework/state/state.h"

#include <QCoroTask>
#include <QFrame>
#include <QHash>
#include <QLineEdit>
#include <QPointer>
#include <QTimer>
#include <QToolButton>

#include <functional>
#include <optional>
#include <span>
#include <vector>

class QLabel;
class QHBoxLayout;
class QPushButton;

namespace Kovalu::Shared {
class AmountText;
namespace Images {
class ProduitVignette;
}
} // namespace Kovalu::Shared

namespace Kovalu::Caisse {

// What the cards of one cart share: each lot's plain total, each product's demand in base units,
// and the amount each card shows.
struct FiguresPanier {
    FiguresPanier() = default;
    explicit FiguresPanier(std::span<const PanierItem> panier);
    QHash<QString, double> sommesLots;  // lot id → sum of its lines' own amounts
    QHash<QString, qint64> demandes;    // product id → quantité × facteur over its lines
    // Per line, in cart order: montantAfficheLigne in whole francs, rounded as one running sum as
    // the receipt rounds its lines, so that the cards add up to the subtotal the footer shows.
    std::vector<double> montantsAffiches;
};

// prixUnitaire × (1 − remise / 100) × quantité.
double montantPropre(const PanierItem &ligne);
// The line's own amount, or for a lot line its share of the lot's price in proportion to its
// own amount (0 when the lot's own amounts add up to 0 or less).
double montantAfficheLigne(const FiguresPanier &figures, const PanierItem &ligne);
double montantAfficheLigne(std::span<const PanierItem> panier, const PanierItem &ligne);
// The product's stock when the cart asks more than it, else nothing (free and serial lines,
// unknown, serial-managed or untracked products never warn).
std::optional<qint64> stockDepasse(const Catalogue::IndexProduits &produits, const FiguresPanier &figures,
                                   const PanierItem &ligne);
std::optional<qint64> stockDepasse(const Catalogue::IndexProduits &produits, std::span<const PanierItem> panier,
                                   const PanierItem &ligne);

// Asks "Séparer le prix groupé ?" and, when confirmed, gives the lot's lines their own prices back.
QCoro::Task<void> separerPrixGroupe(QWidget *contexte, State::ProviderContainer &container, PanierItem ligne);

// A white square with a thin light border (corners 8) holding an icon, with a tooltip.
class BoutonCarre : public QToolButton {
    Q_OBJECT
public:
    // `pas`: a minus or plus step, whose icon is a little larger.
    BoutonCarre(char16_t icone, const QString &infobulle, const QColor &couleur, int taille, bool pas = false,
                QWidget *parent = nullptr);
    static int tailleIcone(qreal cote, bool pas);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QColor _couleur;
    bool _pas;
};

// The quantity as typed: at most five digits, all selected on focus, applied when the focus goes.
class ChampQuantite : public QLineEdit {
    Q_OBJECT
public:
    ChampQuantite(int quantite, std::function<void(int)> action, QWidget *parent = nullptr);
    void setQuantite(int quantite);
    void setAction(std::function<void(int)> action) { _action = std::move(action); }

protected:
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    void appliquer();

    int _quantite;
    std::function<void(int)> _action;
};

class CarteArticle : public QFrame {
    Q_OBJECT
public:
    static constexpr int kLargeurVignette = 52;

    struct Affichage {
        double montant = 0.0;               // FiguresPanier::montantsAffiches
        std::optional<qint64> depasse{};    // stockDepasse
        const Local::LocalProduit *produit = nullptr;
        std::optional<QColor> couleurRayon{};
        QString origine{};                  // the server origin for relative photo paths
    };
    struct Actions {
        std::function<void()> tap{};
        std::function<void()> appuiLong{};
        std::function<void()> onModifier{}; // no "Prix et remise" button when absent
    };

    CarteArticle(State::ProviderContainer &container, bool tactile, QWidget *parent = nullptr);

    void afficher(const PanierItem &ligne, int index, bool choisie, const Affichage &affichage, Actions actions);

    const PanierItem &ligne() const { return _ligne; }
    int index() const { return _index; }
    bool choisie() const { return _choisie; }
    bool tactile() const { return _tactile; }
    // The texts shown (for tests and screen readers).
    QString texteInfo() const;
    QString texteLot() const;
    QString texteStock() const;
    QString texteBarre() const;
    QToolButton *boutonEnlever() const { return _enlever; }
    QToolButton *boutonModifier() const { return _modifier; }
    QToolButton *boutonMoins() const { return _moins; }
    QToolButton *boutonPlus() const { return _plus; }
    ChampQuantite *champQuantite() const { return _champ; }
    QLabel *quantiteTexte() const { return _quantiteTexte; }
    QPushButton *boutonSeparer() const { return _separer; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    bool eventFilter(QObject *objet, QEvent *event) override;

private:
    // The quantity of the cart line at `_index` now, else the card's own.
    int actuelle() const;
    // The information line cut with an ellipsis to its width (a long serial number).
    void couperInfo();
    void vignette(const Affichage &affichage);

    State::ProviderContainer &_container;
    bool _tactile;
    PanierItem _ligne;
    int _index = 0;
    bool _choisie = false;
    Actions _actions;
    QTimer _appui;
    bool _appuiLongFait = false;

    QHBoxLayout *_rangee;
    Shared::Images::ProduitVignette *_vignette = nullptr;
    QString _cleVignette;
    QLabel *_nom;
    QToolButton *_enlever;
    QLabel *_info;
    QString _texteInfo;
    QLabel *_lot;
    QLabel *_stock;
    Shared::AmountText *_montant;
    QLabel *_barre;
    QWidget *_actionsLibres;
    QToolButton *_modifier;
    QWidget *_ecartModifier;
    QToolButton *_moins;
    ChampQuantite *_champ;
    QLabel *_quantiteTexte;
    QToolButton *_plus;
    QWidget *_actionsLot;
    QLabel *_quantiteLot;
    QPushButton *_separer;
};

} // namespace Kovalu::Caisse
