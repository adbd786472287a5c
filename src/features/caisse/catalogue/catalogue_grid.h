#pragma once

// The till's product grid: the category chips, then the shop's products as tiles (a model's
// variants gathered in one tile, a tile to sell a free amount first), filtered by the chosen
// category and the search text, or the panel that guides the seller when nothing shows. A tap
// hands the product to `onProduit`; a long press takes one back off the ticket.
//   auto *grille = new CatalogueGrid(container, {.onProduit = ajouter, .onEffacerRecherche = effacer});
//   grille->setRecherche(texte);
// The grid is a model/view over the catalogue: its search runs on an index of normalised names
// built once per emission of the product list, never on the widgets.
#include <QCoroTask>
#include <QHash>
#include <QListView>
#include <QPointer>
#include <QStyledItemDelegate>
#include <QTimer>
#include <QWidget>

#include "data/local/local_produit.h"
#include "features/catalogue/catalogue.h"
#include "framework/async/stop_token.h"
#include "framework/state/state.h"
#include "framework/ui/keyed_list_model.h"
#include "framework/ui/watcher.h"
#include "shared/categories.h"
#include "shared/images/photos_peintes.h"
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <vector>

class QStackedWidget;
class QLabel;

namespace Kovalu::Shared {
class Appui;
}

namespace Kovalu::Caisse {

class PucesCategories;

using Catalogue::IndexRecherche;

// The positions kept by the category choice (none: all; "__sans_categorie__": the products
// without a known category) and the normalised search text.
std::vector<int> filtrerCatalogue(const IndexRecherche &index, const std::optional<QString> &categorie,
                                  const QString &rechercheNormalisee, const QList<Shared::Categorie> &categories);

// Whether tiles made on the list `avant` hold for `apres`: the same products in the same places,
// under the same names, models and categories (stocks and prices may differ).
bool memesPlaces(const Local::ListeProduits &avant, const Local::ListeProduits &apres);

// Desktop: 168-wide slots, never fewer than 4; otherwise 4 above a 600-wide window, else 3.
int colonnesGrille(int largeurGrille, bool bureau, int largeurFenetre);
// The tile height for a tile width.
int hauteurTuile(int largeurTuile);

// What a tile shows, worked out when it is painted or asked: a keystroke pays only for the
// positions it keeps, and only the visible tiles for their text, price and marks.
struct ApercuTuile {
    Local::LocalProduit affiche{}; // the product at the tier's price, or the model's figures
    QString prefixe;               // "dès " or empty
    QString legende;               // levels or "N choix"; empty: none
    int auTicket = 0;
    bool fini = false;
    bool bas = false;
    std::optional<QColor> couleur{};
    QString photo;
};

struct Tuile {
    enum class Genre { libre, produit, modele };
    Genre genre = Genre::produit;
    // A model's or the free amount's key. A product's is its id, read from the list
    // (`ModeleCatalogue::cle`): a keystroke that keeps 50,000 tiles copies no string for them.
    QString cle;
    int position = -1; // a product: its place in the list
    // A model: its variants' places and its figures, worked out once per filtering.
    std::shared_ptr<const std::vector<int>> variantes{};
    std::shared_ptr<const ApercuTuile> figuresModele{};
    quint64 generation = 0; // the emission the places belong to
    // The places in the list of the product, or of the model's variants.
    std::span<const int> positions() const
    {
        return variantes ? std::span<const int>(*variantes) : std::span<const int>(&position, position < 0 ? 0 : 1);
    }
    bool operator==(const Tuile &) const = default;
};

// What the tiles' figures depend on besides the list: read from the providers when they change,
// so a scan (the cart) or a tier change repaints the tiles without filtering the catalogue again.
struct ContexteTuiles {
    std::shared_ptr<const Local::ListeProduits> produits;
    quint64 generation = 0; // of `produits`
    std::shared_ptr<const Catalogue::ConditionnementsParProduit> conditionnements;
    QHash<QString, QColor> couleurs;
    QHash<QString, int> auTicket; // by product id
    Catalogue::Tarif tarif = Catalogue::Tarif::normal;
    QString origine;              // of the photos' addresses
};

class ModeleCatalogue : public Ui::KeyedListModel<Tuile, Ui::RowStorage::sideBySide> {
    Q_OBJECT
public:
    static constexpr int kSeuilRemiseAZero = 2000;
    using Ui::KeyedListModel<Tuile, Ui::RowStorage::sideBySide>::KeyedListModel;
    QVariant data(const QModelIndex &index, int role) const override;
    // Shows `tuiles`, whose places are in `contexte.produits`; `autreFiltre`: they answer another
    // search or category than the rows shown.
    void montrer(std::vector<Tuile> tuiles, ContexteTuiles contexte, bool autreFiltre);
    // The figures changed but not the tiles. No row is told changed: that costs an icon-mode
    // list a pass over all its items, when only the visible tiles need painting again, which
    // the owner of the view asks for.
    void setContexte(ContexteTuiles contexte);
    const ContexteTuiles &contexte() const { return _contexte; }
    ApercuTuile apercu(int ligne) const;
    // The tile's key: its product's id, or its own.
    const QString &cle(const Tuile &t) const;

private:
    // The product at `position` of the list the tile `t` was made on.
    const Local::LocalProduit &produit(const Tuile &t, int position) const;

    ContexteTuiles _contexte;
    ContexteTuiles _ancien; // while a change is applied: the list the rows still shown were made on
};

class DelegueTuile : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    void setTaille(QSize taille) { _taille = taille; }
    // The scale a tile is painted at (the pressed one shrinks).
    void setEchelle(std::function<qreal(const QModelIndex &)> echelle) { _echelle = std::move(echelle); }

private:
    QSize _taille{160, 180};
    std::function<qreal(const QModelIndex &)> _echelle;
    mutable Shared::Images::PhotosPeintes _photos;
};

// The grid's list view, with room kept around the tiles.
class VueGrille : public QListView {
    Q_OBJECT
public:
    using QListView::QListView;
    void setMarges(int gauche, int haut, int droite, int bas) { setViewportMargins(gauche, haut, droite, bas); }
};

class CatalogueGrid : public QWidget {
    Q_OBJECT
public:
    struct Options {
        std::function<void(const Local::LocalProduit &)> onProduit{};
        std::function<void()> onEffacerRecherche{};
        int margeBas = 0;
    };
    enum class Affichage { chargement, erreur, grille, caissePrete, aucunNom, rayonVide, aucunProduit };

    CatalogueGrid(State::ProviderContainer &container, Options options, QWidget *parent = nullptr);

    void setRecherche(const QString &texte);
    void setMargeBas(int marge);

    Affichage affichage() const { return _affichage; }
    QString titrePanneau() const;
    QStringList boutonsPanneau() const;
    ModeleCatalogue *modele() const { return _modele; }
    VueGrille *vue() const { return _vue; }
    PucesCategories *puces() const { return _puces; }
    int colonnes() const { return _colonnes; }
    // What a tap, or a long press, on the tile at `ligne` does.
    void toucher(int ligne);
    void appuiLong(int ligne);
    // 1 at rest; less while the tile is pressed.
    qreal echelleTuile(int ligne) const;

protected:
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *objet, QEvent *evenement) override;

private:
    void rafraichir();
    void filtrer();
    void placerTuiles();
    void montrerPanneau(Affichage affichage);
    Tuile tuileModele(const Catalogue::EntreeCatalogue &entree, std::vector<int> positions) const;
    ContexteTuiles lireContexte() const;
    void actionTuile(const Tuile &tuile);
    static QCoro::Task<void> vendreMontantLibre(CatalogueGrid *moi, Async::StopToken stop);
    static QCoro::Task<void> choisirVarianteEtAjouter(CatalogueGrid *moi, Async::StopToken stop,
                                                      std::vector<Local::LocalProduit> variantes);
    static QCoro::Task<void> plusDeStock(CatalogueGrid *moi, Async::StopToken stop, Local::LocalProduit produit, bool estModele,
                                         std::vector<Local::LocalProduit> variantes);

    State::ProviderContainer &_container;
    Options _options;
    QString _recherche;
    Affichage _affichage = Affichage::chargement;
    PucesCategories *_puces;
    QWidget *_bandeVide;
    QStackedWidget *_pile;
    QWidget *_chargement;
    QWidget *_erreur = nullptr;
    VueGrille *_vue;
    ModeleCatalogue *_modele;
    DelegueTuile *_delegue;
    QWidget *_panneau = nullptr;
    int _colonnes = 4;
    QTimer _appuiLong;
    QPersistentModelIndex _appuye;
    Shared::Appui *_appui = nullptr;
    QPersistentModelIndex _enfoncee; // the tile last pressed, scaled while the effect springs back
    bool _appuiLongFait = false;

    // Built once per emission of the products.
    std::shared_ptr<const Local::ListeProduits> _source;
    IndexRecherche _index;
    quint64 _generation = 0;
    // What the tiles shown were filtered on: a change of anything else only repaints them.
    struct Filtre {
        quint64 generation = 0;
        std::optional<QString> categorie;
        QString recherche;
        const void *categories = nullptr;
        bool operator==(const Filtre &) const = default;
    };
    std::optional<Filtre> _filtreMontre;
    // Whether a model's tile is shown: its figures were worked out from the list.
    bool _modelesMontres = false;
    // Whether some product is without a known category, per emission of the products or categories.
    std::optional<bool> _sansRayon;
    // The last answer of the search, to narrow it while the text grows.
    QString _derniereRecherche;
    std::optional<QString> _derniereCategorie;
    std::vector<int> _dernierResultat;
    quint64 _derniereGeneration = 0;

    Ui::Watcher _watch{this, _container, [this] { rafraichir(); }};
    Async::Lifetime _lifetime; // stops the tasks that outlive the widget
};

} // namespace Kovalu::Caisse
