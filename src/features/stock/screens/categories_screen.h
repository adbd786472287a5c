#pragma once

// The shop's categories ("Rayons", at "/categories"): one indented tree with, on each row, its
// direct sub-rayons, its products (its own and its sub-rayons') and how many of them are sold
// out, then "Sans rayon" for the products without a known category. A row opens the sheet of its
// products; its menu edits it, adds a sub-rayon or deletes it (on the server first).
//   auto *ecran = new CategoriesScreen(container);
// Qt first: moc cannot read <concepts>, which the state header pulls in.
#include <QListView>
#include <QPointer>
#include <QWidget>

#include "data/local/local_category.h"
#include "data/local/local_produit.h"
#include "framework/async/stop_token.h"
#include "framework/state/state.h"
#include "framework/ui/keyed_list_model.h"
#include "framework/ui/watcher.h"

#include <QCoroTask>
#include <QColor>

#include <optional>
#include <vector>

class QVBoxLayout;

namespace Kovalu::Shared {
class AppButton;
class FonduEnchaine;
class SuiviBureau;
} // namespace Kovalu::Shared

namespace Kovalu::Stock {

// One row of the tree, as the screen shows it.
struct LigneRayon {
    std::optional<Local::LocalCategory> categorie; // none: the "Sans rayon" row
    QString libelle;
    QString chemin; // the products sheet's title
    int profondeur = 0;
    int sousRayons = 0; // direct children only
    std::optional<QColor> couleur;
    std::vector<int> produits; // positions in the product list: the category's and its descendants'
    int finis = 0;             // of those, tracked and at 0 or below
};
// The rows in tree order, then "Sans rayon" when some product has no known category.
std::vector<LigneRayon> lignesRayons(const std::vector<Local::LocalCategory> &categories,
                                     const std::vector<Local::LocalProduit> &produits);
// "3 rayons · 1 produit".
QString resumeRayons(int categories, int produits);
// "1 sous-rayon · 2 produits", "Aucun produit" (without the sold-out count).
QString detailRayon(const LigneRayon &ligne);
// By name in plain character-code order (capitals before lower case, accents not folded).
std::vector<Local::LocalProduit> produitsParNom(std::vector<Local::LocalProduit> produits);

// The products sheet's list, painted by a delegate: a category may hold thousands of products.
class ModeleProduitsRayon : public Ui::KeyedListModel<Local::LocalProduit> {
public:
    enum Roles { StockRole = Qt::UserRole + 1, PrixRole, TeinteRole, PhotoRole, CouleurRole };
    void setOrigine(const QString &origine) { _origine = origine; }
    // The sheet's own colour, else each product's category colour.
    void setCouleurs(std::optional<QColor> couleurFeuille, QHash<QString, QColor> couleursRayons);
    QVariant data(const QModelIndex &index, int role) const override;

private:
    QString _origine;
    std::optional<QColor> _couleurFeuille;
    QHash<QString, QColor> _couleursRayons;
};

class ProduitsRayonSheet : public QWidget {
    Q_OBJECT
public:
    ProduitsRayonSheet(State::ProviderContainer &container, QString titre, std::optional<QColor> couleur,
                       std::vector<Local::LocalProduit> produits, QWidget *parent = nullptr);
    QListView *liste() const { return _liste; }
    ModeleProduitsRayon *modele() const { return _modele; }

private:
    void refresh();

    std::optional<QColor> _couleur;
    ModeleProduitsRayon *_modele;
    QListView *_liste = nullptr;
    Ui::Watcher _watch;
};

class CategoriesScreen : public QWidget {
    Q_OBJECT
public:
    explicit CategoriesScreen(State::ProviderContainer &container, QWidget *parent = nullptr);

    // What the rows show now, for tests.
    const std::vector<LigneRayon> &lignes() const { return _lignes; }
    // Opens the products sheet of a row.
    QCoro::Task<void> voirProduits(QString titre, std::optional<QColor> couleur, std::vector<Local::LocalProduit> produits);
    // The category form: an edit with `categorie`, a sub-rayon of `parentId`, else a new rayon.
    QCoro::Task<void> ouvrirFormulaire(std::optional<Local::LocalCategory> categorie, std::optional<QString> parentId);
    QCoro::Task<void> supprimer(Local::LocalCategory categorie);
    void actualiser();

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    void refresh();
    void construire();
    QWidget *corps(const std::vector<Local::LocalCategory> &categories);
    QWidget *ligne(const LigneRayon &ligne);

    State::ProviderContainer &_container;
    Ui::Watcher _watch;
    Shared::SuiviBureau *_suivi;
    QVBoxLayout *_colonne;
    QPointer<QWidget> _page;
    QPointer<Shared::FonduEnchaine> _fondu;
    QPointer<QWidget> _panneau;
    QPointer<Shared::AppButton> _flottant;
    std::vector<LigneRayon> _lignes;
    std::vector<Local::LocalProduit> _produits;
    QString _resume;
    bool _bureau = false;
    Async::Lifetime _lifetime; // stops the tasks that outlive the widget
};

} // namespace Kovalu::Stock
