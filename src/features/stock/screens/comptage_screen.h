#pragma once

// The counting screen ("Comptage", at "/stock/inventaires/comptage"): the countable products with
// their count, filtered by what is left to count, a shelf and a search; a tap, a camera scan or a
// USB scanner typing a code into the search field opens the quantity sheet, and every confirmed
// quantity is recorded at once in the open count. The bottom bar leads to the result.
//   auto *ecran = new ComptageScreen(container);
#include "data/local/local_category.h"
#include "features/stock/inventaire_comptage.h"
#include "framework/async/stop_token.h"
#include "framework/state/state.h"
#include "framework/ui/watcher.h"

#include <QCoroTask>
#include <QHash>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>

class QLabel;
class QPushButton;
class QStackedWidget;
class QToolButton;

namespace Kovalu::Shared {
class AppButton;
class ChampRecherche;
} // namespace Kovalu::Shared

namespace Kovalu::Stock {

class ListeProduitsComptage;

class ComptageScreen : public QWidget {
    Q_OBJECT
public:
    // The camera page by default; tests give a scripted one.
    using Scanner = std::function<QCoro::Task<std::optional<QString>>(QWidget *, QString)>;

    explicit ComptageScreen(State::ProviderContainer &container, QWidget *parent = nullptr);

    void setScanner(Scanner scanner) { _scanner = std::move(scanner); }
    void choisirFiltre(FiltreComptage filtre);
    void choisirRayon(std::optional<QString> rayon);
    const FiltresComptage &filtres() const { return _filtres; }

    // The quantity entry for a product, `precedent` in its field(s); records what is confirmed.
    QCoro::Task<void> saisir(Local::LocalProduit produit, std::optional<qint64> precedent);
    QCoro::Task<void> scanner();
    // A code typed by a USB scanner (or by hand) into the search field, then Enter.
    QCoro::Task<void> chercherCode(QString code);
    QCoro::Task<void> abandonner();
    void voirResultat();

    Shared::ChampRecherche *recherche() const { return _recherche; }
    ListeProduitsComptage *liste() const { return _liste; }
    QLabel *note() const { return _note; }
    QToolButton *boutonAbandon() const { return _abandon; }
    QToolButton *boutonRayon() const { return _rayon; }
    QPushButton *puce(FiltreComptage filtre) const;
    QWidget *barreBas() const { return _barre; }
    // The products shown, by name.
    QStringList nomsAffiches() const;

private:
    void refresh();
    void refiltrer();
    QCoro::Task<void> ouvrirPourCode(QString code);

    State::ProviderContainer &_container;
    Ui::Watcher _watch;
    Scanner _scanner;
    FiltresComptage _filtres;
    std::shared_ptr<const Local::ListeProduits> _stock;
    std::vector<Local::LocalCategory> _categories;
    std::shared_ptr<const ListeComptage> _produits;
    std::vector<Local::ComptageInventaire> _comptages;
    QHash<QString, qint64> _quantites;
    QSet<QString> _comptes;
    Catalogue::ConditionnementsParProduit _conditionnements;

    Shared::ChampRecherche *_recherche;
    QToolButton *_abandon;
    QToolButton *_rayon;
    QList<QPushButton *> _puces;
    QStackedWidget *_pile;
    ListeProduitsComptage *_liste;
    QLabel *_note;
    QWidget *_barre;
    QLabel *_compte;
    Shared::AppButton *_resultat;
    Async::Lifetime _lifetime; // stops the tasks that outlive the widget
};

} // namespace Kovalu::Stock
