#pragma once

// The home of a warehouse, for every role: big buttons for its daily work (receive a supplier
// delivery, send to a shop, take goods out, look at the stock), each shown as the shop's
// features allow, and a card of stock figures. The figures follow the catalogue, the transfers
// and the orders as they arrive; a row whose data is still loading or failed is left out.
//   colonne->addWidget(new AccueilEntrepot(container));
#include "data/local/local_produit.h"
#include "data/models/activite/activite_boutique.h"
#include "data/remote/commandes_api.h"
#include "data/remote/transferts_api.h"
#include "framework/state/state.h"
#include "framework/ui/watcher.h"

#include <QAbstractButton>
#include <QCoroTask>
#include <QDateTime>
#include <QList>
#include <QWidget>

#include <functional>
#include <optional>
#include <vector>

class QVBoxLayout;

namespace Kovalu::Dashboard {

// One row of the figures card; `route` is where a tap goes, none for a row without action.
struct LigneEntrepot {
    QString cle;
    char16_t icone;
    QString libelle;
    QString valeur;
    std::optional<QString> route;
    bool operator==(const LigneEntrepot &) const = default;
};

struct DonneesEntrepot {
    std::vector<Local::LocalProduit> produits{};
    bool proprietaire = false;
    Models::Activite::ActiviteBoutique activite = Models::Activite::ActiviteBoutique::inconnue();
    std::optional<QList<Remote::Transfert>> transferts{}; // none while loading or failed
    std::optional<QList<Remote::CommandeFournisseur>> commandes{};
    QString boutiqueId{};
    QDateTime maintenant{};
};

// The figures, computed on the products whose stock is followed.
std::vector<LigneEntrepot> lignesEntrepot(const DonneesEntrepot &donnees);

// What the exit chooser offers for `recherche`: followed products with stock, not serial-numbered,
// whose normalised name holds the normalised search; the first 60 in list order, then by name.
std::vector<Local::LocalProduit> candidatsSortie(const std::vector<Local::LocalProduit> &produits,
                                                 const QString &recherche);

// Lets the user pick a product, then opens the stock-exit dialog for it; nothing when the chooser
// is dismissed or the calling screen has gone meanwhile.
QCoro::Task<void> sortirDuStock(QWidget *contexte, State::ProviderContainer &container);

// A big tile button: a large icon at the top, the label and a sub-label at the bottom.
class GrosBouton : public QAbstractButton {
    Q_OBJECT
public:
    GrosBouton(char16_t icone, const QString &libelle, const QString &sousLibelle, bool enAvant,
               QWidget *parent = nullptr);
    bool enAvant() const { return _enAvant; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;

private:
    bool _enAvant;
    bool _focusClavier = false; // the ring shows only when the keyboard brought the focus
};

// Its buttons in 4 columns from 720 wide, else 2, as tall as its rows need.
class GrilleBoutons : public QWidget {
    Q_OBJECT
public:
    static constexpr int kEcart = 12;
    explicit GrilleBoutons(QList<GrosBouton *> boutons, QWidget *parent = nullptr);
    static int colonnesPour(int largeur) { return largeur >= 720 ? 4 : 2; }
    int colonnes() const { return colonnesPour(width()); }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int largeur) const override;
    QSize sizeHint() const override;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    QSize cellule(int largeur) const;
    QList<GrosBouton *> _boutons;
};

class AccueilEntrepot : public QWidget {
    Q_OBJECT
public:
    explicit AccueilEntrepot(State::ProviderContainer &container, QWidget *parent = nullptr);

private:
    void refresh();
    void naviguer(const QString &route, bool empiler = false);

    State::ProviderContainer &_container;
    QVBoxLayout *_colonne;
    QWidget *_boutons = nullptr;
    QWidget *_chiffres = nullptr;
    std::optional<std::vector<bool>> _boutonsMontres;
    std::vector<LigneEntrepot> _lignes;
    Ui::Watcher _watch;
};

} // namespace Kovalu::Dashboard
