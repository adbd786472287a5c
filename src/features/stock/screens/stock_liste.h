#pragma once

// What the stock list shows of the shop's products: the counts of the quick filters, the products
// kept by the stock filter, the rayon and the search, and the rows of the list (group rows, then
// the products of the open groups). The names are normalised once per emission of the product list
// and the categories' tree once per emission of either list, so a keystroke only filters.
//   _liste.apres(produits, categories);            // on each emission
//   ModeleStock::montrer(_liste.calculer({.recherche = texte, .filtre = StockFilter::alertes}));
#include "data/local/local_category.h"
#include "data/local/local_produit.h"
#include "features/stock/stock.h"
#include "framework/ui/keyed_list_model.h"
#include "shared/categories.h"

#include <QSet>
#include <QString>

#include <memory>
#include <optional>
#include <vector>

namespace Kovalu::Stock {

// The rayon filter's value for the products without a known category.
inline const QString kSansCategorieStock = QStringLiteral("__sans_categorie__");

enum class StockFilter { tous, ruptures, alertes };

struct CriteresStock {
    QString recherche{};               // as typed
    StockFilter filtre = StockFilter::tous;
    std::optional<QString> rayon{};    // a category id, kSansCategorieStock, or none
    bool regrouper = true;
    QSet<QString> replies{};           // labels of the collapsed groups
};

struct GroupeStock {
    QString titre{};
    int nombre = 0;
    bool replie = false;
    bool operator==(const GroupeStock &) const = default;
};

// One row of the list: a group header, or a product by its place in the product list.
struct LigneStock {
    enum class Genre : quint8 { groupe, produit };
    Genre genre = Genre::produit;
    int position = -1; // product: its place in the list
    int groupe = -1;   // the group it heads or belongs to; -1 when not grouped
    bool operator==(const LigneStock &) const = default;
};

struct ResultatStock {
    std::shared_ptr<const Local::ListeProduits> produits = std::make_shared<Local::ListeProduits>();
    int total = 0;
    int finis = 0;
    int bientotFinis = 0;
    std::vector<int> visibles{}; // after the filters and the search, in list order
    bool groupe = false;
    std::vector<GroupeStock> groupes{};
    std::vector<LigneStock> lignes{};
    // By place in the list: a number a product keeps across emissions while it stays equal.
    std::shared_ptr<const std::vector<quint64>> revisions = std::make_shared<std::vector<quint64>>();
    const Local::LocalProduit &produit(int position) const { return (*produits)[size_t(position)]; }
    quint64 revision(int position) const { return (*revisions)[size_t(position)]; }
};

class ListeStock {
public:
    // A new emission of the products or of the categories (in tree order).
    void apres(std::shared_ptr<const Local::ListeProduits> produits,
               const std::vector<Local::LocalCategory> &categories);
    ResultatStock calculer(const CriteresStock &criteres);

    const QList<Shared::Categorie> &categories() const { return _categories; }
    const std::shared_ptr<const Local::ListeProduits> &produits() const { return _produits; }
    const std::shared_ptr<const std::vector<quint64>> &revisions() const { return _revisions; }
    // The place of the product's category in tree order, -1 without a known one.
    int rangCategorie(int position) const { return _categorieDe[size_t(position)]; }
    const QString &nomCategorie(int position) const;
    // The category's own name, "Sans rayon" for none or an unknown one.
    QString nomCategorie(const Local::LocalProduit &produit) const;
    // Some product has no known category.
    bool aDesSansRayon() const { return _sansRayon; }
    int finis() const { return _finis; }
    int bientotFinis() const { return _bientotFinis; }

private:
    // New emission: each product's revision, its old one when it is unchanged; gives the old
    // place of each unchanged product, -1 for the others.
    std::vector<int> reviser(const Local::ListeProduits &avant, const Local::ListeProduits &apres);

    std::shared_ptr<const Local::ListeProduits> _produits = std::make_shared<Local::ListeProduits>();
    std::shared_ptr<const std::vector<quint64>> _revisions = std::make_shared<std::vector<quint64>>();
    quint64 _derniereRevision = 0;
    Catalogue::IndexRecherche _index;
    QList<Shared::Categorie> _categories;
    std::vector<Local::LocalCategory> _rangees;
    QHash<QString, int> _rangCategorie; // id → place in tree order
    QStringList _chemins;               // by place
    QStringList _noms;                  // by place
    std::vector<int> _categorieDe;      // by product: place of its category, -1 without a known one
    int _finis = 0;
    int _bientotFinis = 0;
    bool _sansRayon = false;
    // The last search over the whole list, narrowed while the text grows.
    QString _derniereRecherche;
    std::vector<int> _dernierResultat;
};

// The rows of the stock list as a keyed model: a new result moves, inserts and removes only the
// rows that differ, so the view keeps its place while the user types.
class ModeleStock : public Ui::KeyedListModel<LigneStock, Ui::RowStorage::sideBySide> {
    Q_OBJECT
public:
    enum Role { RoleId = Qt::UserRole + 1, RoleGroupe };
    using Ui::KeyedListModel<LigneStock, Ui::RowStorage::sideBySide>::KeyedListModel;

    void montrer(ResultatStock resultat);
    const ResultatStock &resultat() const { return _resultat; }
    const Local::LocalProduit &produit(int ligne) const { return _resultat.produit(row(ligne).position); }
    const GroupeStock &groupe(int ligne) const { return _resultat.groupes[size_t(row(ligne).groupe)]; }
    bool estGroupe(int ligne) const { return row(ligne).genre == LigneStock::Genre::groupe; }
    QVariant data(const QModelIndex &index, int role) const override;

signals:
    // After a new result is shown: the rows, their products and groups all read the new one.
    void montre();

private:
    ResultatStock _resultat;
};

} // namespace Kovalu::Stock
