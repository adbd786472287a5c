#pragma once

// The stock list's controls that hold no state of their own: the quick stock filters
// (`_FiltresRapides`), the selection bar (`_BarreChoix`) and the tools menu (`_MenuOutils`).
// Each is built again from the screen's state when it changes, but the quick filters, which
// follow every filter change and every emission, only show their new counts.
//   new FiltresRapides({.total = 120, .finis = 3, .bientotFinis = 5, .courant = filtre,
//                       .onFiltre = [this](StockFilter f) { _filtre = f; rafraichir(); }});
#include "data/models/activite/activite_boutique.h"
#include "features/stock/screens/stock_liste.h"
#include "shared/desktop/roue_outils.h"

#include <QWidget>

#include <functional>
#include <vector>

class QLabel;
class QPushButton;
class QToolButton;

namespace Kovalu::Stock {

class FiltresRapides : public QWidget {
    Q_OBJECT
public:
    struct Options {
        int total = 0;
        int finis = 0;
        int bientotFinis = 0;
        StockFilter courant = StockFilter::tous;
        std::function<void(StockFilter)> onFiltre{};
    };
    explicit FiltresRapides(Options options, QWidget *parent = nullptr);
    // New counts or a new current filter: the chips stay and show them.
    void montrer(Options options);
    // The chips in order: "produits", "Finis", "Bientôt finis".
    QList<QPushButton *> puces() const { return _puces; }
    // What tapping chip `f` asks for: its filter, or `tous` when it is the current one.
    static StockFilter apresToucher(StockFilter courant, StockFilter puce);

private:
    struct Puce {
        QPushButton *bouton;
        QLabel *compte;
        QLabel *mot;
        QString libelle;
        QRgb couleur;
        StockFilter filtre;
        QString style{}; // the styles shown, set again only when they change
    };
    Options _options;
    QList<QPushButton *> _puces;
    std::vector<Puce> _etats;
};

class BarreChoix : public QWidget {
    Q_OBJECT
public:
    struct Options {
        int choisis = 0;
        int visibles = 0;
        bool tousChoisis = false;
        std::function<void()> onToutBasculer{};
        std::function<void()> onFermer{};
        std::function<void()> onModifier{}; // none while nothing is chosen
    };
    explicit BarreChoix(Options options, QWidget *parent = nullptr);
    QLabel *compte() const { return _compte; }
    QPushButton *boutonTout() const { return _tout; }
    QPushButton *boutonModifier() const { return _modifier; }
    QToolButton *boutonFermer() const { return _fermer; }

protected:
    void resizeEvent(QResizeEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void majTout();
    Options _options;
    QLabel *_compte;
    QPushButton *_tout = nullptr;
    QPushButton *_modifier;
    QToolButton *_fermer;
};

enum class Outil { options, modifierPlusieurs, inventaire, mouvements, categories, commandes, transferts, importer, actualiser };

// The tools menu's entries for a shop, in order (a divider before "Actualiser").
QList<Shared::Desktop::EntreeOutil> entreesOutils(int inventairesAValider, int mouvementsRecents,
                                                  const Models::Activite::ActiviteBoutique &activite);
// The tools button's dot.
bool pastilleOutils(int inventairesAValider, int mouvementsRecents, const Models::Activite::ActiviteBoutique &activite);
Shared::Desktop::RoueOutils *menuOutils(int inventairesAValider, int mouvementsRecents,
                                        const Models::Activite::ActiviteBoutique &activite,
                                        std::function<void(Outil)> onOutil, QColor couleur);

} // namespace Kovalu::Stock

Q_DECLARE_METATYPE(Kovalu::Stock::Outil)
