#pragma once

// The stock list ("/stock", "Produits" or "Menu" in a restaurant): every product of the shop with
// its price and stock state, searched as the user types, filtered by stock state and rayon,
// grouped by rayon, as a list, as cards or (desktop) as a table; a long press or the tools
// menu's "Modifier plusieurs" starts choosing products for a bulk edit. The state lives as long as
// the screen; each change filters the list again and the views follow one model of its rows.
//   auto *ecran = new StockScreen(container);
#include "features/catalogue/catalogue.h"
#include "features/stock/screens/stock_elements.h"
#include "features/stock/screens/stock_liste.h"
#include "features/stock/screens/stock_vue.h"
#include "features/stock/widgets/produit_ligne.h"
#include "framework/async/stop_token.h"
#include "framework/state/state.h"
#include "framework/ui/watcher.h"
#include "shared/desktop/elements_liste.h"
#include "shared/desktop/panneau_controle.h"
#include "shared/desktop/tableau_bureau.h"
#include "shared/desktop/panneau_filtres.h"
#include "shared/desktop/recherche_facettes.h"

#include <QCoroTask>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QSet>
#include <QWidget>

#include <tuple>

class QVBoxLayout;

namespace Kovalu::Shared {
class SuiviBureau;
}
namespace Kovalu::Stock {

class StockScreen : public QWidget {
    Q_OBJECT
public:
    explicit StockScreen(State::ProviderContainer &container, QWidget *parent = nullptr);

    enum class Affichage { chargement, erreur, catalogueVide, produits };
    Affichage affichage() const { return _affichage; }
    QString titre() const;

    // The state.
    const CriteresStock &criteres() const { return _criteres; }
    Shared::Desktop::TypeVue vue() const { return _vue; }
    bool modeChoix() const { return _modeChoix; }
    const QSet<QString> &choisis() const { return _choisis; }
    bool enChoix() const { return _modeChoix || !_choisis.isEmpty(); }
    // The chosen products of the full list, in list order, hidden ones included.
    std::vector<Local::LocalProduit> produitsChoisis() const;
    const ResultatStock &resultat() const { return _modele->resultat(); }

    // What the controls do.
    void setRecherche(const QString &texte);
    void setFiltre(StockFilter filtre);
    void setRayon(std::optional<QString> rayon);
    void setRegrouper(bool regrouper);
    void setVue(Shared::Desktop::TypeVue vue);
    void basculerGroupe(const QString &titre);
    void commencerChoix(const QString &id);
    void basculer(const QString &id);
    void toutBasculer();
    void finirChoix();
    void ouvrirOutil(Outil outil);
    void effacerRecherche();
    void toutAfficher();
    // The back action: ends a selection and stays (true), else leaves it to the router (false).
    bool retour();

    // The filter panel's sections and the search box's facets, as built now.
    QList<Shared::Desktop::SectionFiltre> sectionsFiltres();
    void reinitialiserFiltres();
    QList<Shared::Desktop::Facette> facettes();

    ModeleStock *modele() const { return _modele; }
    VueProduits *vueProduits() const { return _vueProduits; }
    Shared::Desktop::TableauBureau *tableau() const { return _tableau; }
    Shared::Desktop::RechercheFacettes *recherche() const { return _recherche; }
    Shared::Desktop::PanneauControle *panneau() const { return _panneau; }
    Shared::Desktop::RoueOutils *menu() const { return _menu; }
    FiltresRapides *filtresRapides() const { return _filtresRapides; }
    BarreChoix *barreChoix() const { return _barre; }
    QPushButton *boutonFlottant() const { return _flottant; }
    QWidget *aucunResultat() const { return _aucunResultat; }
    QWidget *etatCatalogueVide() const { return _etatVide; }
    // What the row or card at `ligne` of the model shows.
    ApercuProduit apercu(int ligne) const;
    // Tapping the row (or its trailing part) of the model row `ligne`.
    void toucher(int ligne, VueProduits::Zone zone);
    void toucherTableau(const QString &id, int colonne);
    // The hover text of a product's stock cell in the table.
    QString infobulleStockTableau(const QString &id) const;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void refresh();
    void construire();
    void recalculer();
    void majControles();
    void majTableau();
    void majAucunResultat();
    void placerFlottant();
    void ouvrirProduit(const Local::LocalProduit &produit);
    void ouvrirStockDuProduit(const Local::LocalProduit &produit);
    void actualiser();
    void importer();
    void ajouter();
    void ouvrirFiltres();
    const Local::LocalProduit *produitParId(const QString &id) const;
    static QCoro::Task<void> modifierChoisis(StockScreen *moi, Async::StopToken stop);
    bool restaurant() const;
    // A product's stock across its levels, by place in the list; worked out when first shown.
    const QString &stockLisibleDe(int position) const;

    State::ProviderContainer &_container;
    Shared::SuiviBureau *_suivi = nullptr;
    Affichage _affichage = Affichage::chargement;
    std::optional<Affichage> _construit;
    bool _bureauConstruit = false;

    CriteresStock _criteres;
    Shared::Desktop::TypeVue _vue = Shared::Desktop::TypeVue::liste;
    bool _modeChoix = false;
    QSet<QString> _choisis;

    ListeStock _liste;
    ModeleStock *_modele;
    // What the rows read besides the list, taken from the providers.
    std::shared_ptr<const Catalogue::ConditionnementsParProduit> _conditionnements;
    QHash<QString, QColor> _couleurs;
    QSet<QString> _epuises;
    QString _origine;
    Models::Activite::ActiviteBoutique _activite = Models::Activite::ActiviteBoutique::inconnue();
    int _inventaires = 0;
    int _mouvements = 0;
    std::exception_ptr _erreur;
    struct Lisible {
        quint64 revision = 0;
        QString texte{};
    };
    mutable std::vector<Lisible> _lisibles; // by place in the list
    mutable const void *_lisiblesConditionnements = nullptr;
    // What the table's rows read: while it stays, the table keeps its rows and the search, the
    // stock filter, the rayon and the grouping only choose the rows kept.
    struct CleTableau {
        std::shared_ptr<const std::vector<quint64>> revisions;
        QList<Shared::Categorie> categories;
        QSet<QString> replies;
        QSet<QString> choisis;
        bool enChoix = false;
        bool restaurant = false;
        QSet<QString> epuises;
        QHash<QString, QColor> couleurs;
        const void *conditionnements = nullptr;
        QString origine; // of the photos' addresses
        bool operator==(const CleTableau &) const = default;
    };
    std::optional<CleTableau> _cleTableau;
    // The table's records (changed in place when an emission leaves the rows where they are), and
    // the rows they were made from: the list grouped by rayon (when there are rayons), then every
    // product again in list order, for a rayon or the list ungrouped.
    std::shared_ptr<std::vector<ElementTableauStock>> _elementsTableau;
    std::vector<LigneStock> _lignesGroupees;
    std::vector<GroupeStock> _groupesTableau;
    size_t _produitsTableau = 0;
    int _rangeesTableau = 0;
    std::vector<int> _rangeeGroupee;     // the table's row of each product among the groups, -1 when not among them
    std::vector<int> _rangeeAPlat;       // the table's row of each product in list order
    QHash<QString, int> _rangeeDeGroupe; // the table's row of each group, by label

    QVBoxLayout *_racine;
    QPointer<QWidget> _page;
    QPointer<Shared::Desktop::PanneauControle> _panneau;
    QPointer<Shared::Desktop::RechercheFacettes> _recherche;
    QPointer<Shared::Desktop::SelecteurVue> _selecteur;
    QPointer<QWidget> _caseFiltres;
    QPointer<FiltresRapides> _filtresRapides;
    QPointer<QWidget> _caseMenu;
    QPointer<Shared::Desktop::RoueOutils> _menu;
    QPointer<QWidget> _caseBarre;
    QPointer<BarreChoix> _barre;
    QPointer<QStackedWidget> _produits;
    QPointer<QScrollArea> _defile;
    QPointer<VueProduits> _vueProduits;
    QPointer<Shared::Desktop::TableauBureau> _tableau;
    QPointer<QWidget> _caseAucun;
    QPointer<QWidget> _aucunResultat;
    QPointer<QWidget> _etatVide;
    QPointer<QPushButton> _flottant;
    QPointer<QWidget> _caseTout;
    QString _cleAucun;
    QString _cleMenu;
    std::tuple<int, int, int, int> _cleFiltres{};

    Ui::Watcher _watch;
    Async::Lifetime _lifetime; // stops the tasks that outlive the widget
};

} // namespace Kovalu::Stock
