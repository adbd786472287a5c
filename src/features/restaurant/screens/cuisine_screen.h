#pragma once

// The kitchen screen: one slip card per order with dishes in the kitchen for the chosen post
// ("CUISINE" at opening, "BAR", or every post), oldest first, in a grid of 1 to 4 columns; the
// bell rings when a line reaches the kitchen that was not there at the last look, never for the
// lines present at opening, for a filter change, or for lines leaving the kitchen. The grid keeps
// each order's card from one state to the next, so the periodic re-emissions of the live query
// cost only a comparison.
//   auto *ecran = new CuisineScreen(container);
#include "features/restaurant/commande.h"
#include "features/restaurant/widgets/bon_cuisine.h"
#include "framework/async/subscription.h"
#include "framework/state/state.h"
#include "framework/ui/watcher.h"

#include <QHash>
#include <QPointer>
#include <QSet>
#include <QWidget>

#include <functional>
#include <optional>
#include <vector>

class QLabel;
class QScrollArea;
class QToolButton;

namespace Kovalu::Shared {
class FonduEnchaine;
}

namespace Kovalu::Restaurant {

inline constexpr QLatin1String kPosteCuisine("CUISINE");
inline constexpr QLatin1String kPosteBar("BAR");

// The post filter: a post, or none for every post.
using FiltrePoste = std::optional<QString>;

// When a line reached the kitchen: its sending time, or its creation time when never sent.
QDateTime heureLigne(const Local::LocalLigneCommande &ligne);
// The order's lines of the post that are in the kitchen or ready, in the order's line order.
std::vector<Local::LocalLigneCommande> lignesDuBon(const CommandeAvecLignes &commande, const FiltrePoste &poste);
// The lines of the post in the kitchen, over all orders.
QSet<QString> idsEnCuisine(const std::vector<CommandeAvecLignes> &commandes, const FiltrePoste &poste);
// One slip per order with a line of the post in the kitchen, oldest first (a stable sort: equal
// times keep the list's order).
std::vector<DonneesBon> bonsCuisine(const std::vector<CommandeAvecLignes> &commandes, const FiltrePoste &poste,
                                    const QHash<QString, Local::LocalTableResto> &tablesParId);

// The grid's columns for a width: one per 320, from 1 to 4; cells are 1.25 times as wide as high
// in one column, 0.85 in several.
inline constexpr int kLargeurColonneBon = 320;
inline constexpr int kEspaceBons = 12;
int colonnesBons(qreal largeur);
qreal ratioBons(int colonnes);

// The slip cards laid out in the grid, one kept per order.
class GrilleBons : public QWidget {
    Q_OBJECT
public:
    GrilleBons(State::ProviderContainer &container, QWidget *parent = nullptr);
    void afficher(std::vector<DonneesBon> bons, const QDateTime &maintenant);
    void actualiserAttente(const QDateTime &maintenant);
    // The cards in their grid order.
    QList<BonCuisine *> bons() const;
    int colonnes() const { return colonnesBons(width() - 2 * kMarge); }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int largeur) const override;
    QSize sizeHint() const override;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    static constexpr int kMarge = 12;
    void disposer();

    State::ProviderContainer &_container;
    QHash<QString, BonCuisine *> _parCommande;
    QStringList _ordre;
};

class CuisineScreen : public QWidget {
    Q_OBJECT
public:
    explicit CuisineScreen(State::ProviderContainer &container, QWidget *parent = nullptr);

    const FiltrePoste &poste() const { return _poste; }
    void changerPoste(FiltrePoste poste);
    // Whether a page lies below this one; by default the router's answer.
    void setPeutRevenir(std::function<bool()> peutRevenir);

protected:
    void showEvent(QShowEvent *event) override;

private:
    static constexpr std::chrono::seconds kPeriodeAttente{30};

    void refresh();
    void surNouvellesCommandes(const std::vector<CommandeAvecLignes> &commandes);
    void majTete();
    void basculerSon();
    bool sonActif();
    void armerMinuterie();

    State::ProviderContainer &_container;
    FiltrePoste _poste = QString(kPosteCuisine);
    std::optional<QSet<QString>> _connus;
    std::function<bool()> _peutRevenir;
    QToolButton *_retour;
    QToolButton *_son;
    QList<QToolButton *> _puces;
    Shared::FonduEnchaine *_corps;
    QPointer<QScrollArea> _defilement;
    QPointer<GrilleBons> _grille;
    QPointer<QWidget> _vide;
    Async::Subscription _ecoute;
    Async::Subscription _minuterie;
    Ui::Watcher _watch{this, _container, [this] { refresh(); }};
};

} // namespace Kovalu::Restaurant
