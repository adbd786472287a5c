#pragma once

// Gives several chosen products the same quantity, prices, alert threshold or rayon at once.
//   const bool fait = co_await afficherModificationGroupeeDialog(this, container, choisis);
// Closes with true after a successful change, with nothing when cancelled. A field left empty
// changes nothing. The quantity goes through stock movements and works offline; the prices, the
// threshold and the rayon are decided by the server first, and when it cannot be reached nothing
// changes, the quantity included.
#include "data/local/local_produit.h"
#include "framework/async/stop_token.h"
#include "framework/state/state.h"
#include "shared/categories.h"

#include <QCoroTask>
#include <QPointer>
#include <QWidget>

#include <memory>
#include <optional>
#include <utility>
#include <vector>

class QLabel;
class QVBoxLayout;

namespace Kovalu::Shared {
class AppButton;
class Dialogue;
namespace Desktop {
class BoutonFenetre;
}
}
namespace Kovalu::Ui {
class Watcher;
}

namespace Kovalu::Stock {

class CategorieSelectorField;
class ChampGroupe;

class ModificationGroupeeDialog : public QWidget {
    Q_OBJECT
public:
    static constexpr int kLargeurMax = 480;
    // A line of what would change: its label and its value as shown.
    using Changement = std::pair<QString, QString>;

    ModificationGroupeeDialog(State::ProviderContainer &container, Shared::Dialogue &dialogue,
                              std::vector<Local::LocalProduit> produits, QWidget *parent = nullptr);
    ~ModificationGroupeeDialog() override;

    // Counted and not followed by serial numbers: only such a product takes a quantity.
    static bool quantiteFixable(const Local::LocalProduit &produit);
    // "Vendus au détail : pour 1 pièce" for one retail unit among the products (case and blanks
    // aside), "… pour leur plus petite unité" for several, none without.
    static std::optional<QString> noteAuDetail(const std::vector<Local::LocalProduit> &produits);

    int nombre() const { return int(_produits.size()); }
    QString titre() const;
    bool proprietaire() const;
    std::vector<Changement> changements() const;
    bool changerRayon() const { return _changerRayon; }
    const std::optional<QString> &rayonChoisi() const { return _rayonChoisi; }
    bool occupe() const { return _occupe; }

    // A choice in the rayon picker (none: no rayon), and the button that undoes it.
    void choisirRayon(const std::optional<QString> &id);
    void nePasChangerRayon();
    // Asks for confirmation, then writes; true once everything is written and the dialog closed.
    QCoro::Task<bool> appliquer();

    ChampGroupe *champQuantite() const { return _quantite; }
    ChampGroupe *champVente() const { return _vente; }
    ChampGroupe *champAchat() const { return _achat; }
    ChampGroupe *champAlerte() const { return _alerte; }
    CategorieSelectorField *selecteurRayon() const;
    Shared::AppButton *boutonGarderRayon() const { return _garderRayon; }
    Shared::Desktop::BoutonFenetre *boutonAppliquer() const { return _appliquer; }
    Shared::AppButton *boutonAnnuler() const { return _annuler; }

private:
    void rafraichir();
    void construireRayon(const QList<Shared::Categorie> &categories);
    QList<Shared::Categorie> categories() const;
    QString aideQuantite() const;

    State::ProviderContainer &_container;
    Shared::Dialogue &_dialogue;
    std::vector<Local::LocalProduit> _produits;
    int _avecStock = 0;
    std::optional<QString> _note;
    bool _changerRayon = false;
    std::optional<QString> _rayonChoisi;
    bool _occupe = false;

    ChampGroupe *_quantite = nullptr;
    ChampGroupe *_vente = nullptr;
    ChampGroupe *_achat = nullptr;
    ChampGroupe *_alerte = nullptr;
    QVBoxLayout *_placeRayon = nullptr;
    QPointer<CategorieSelectorField> _rayon;
    std::optional<QList<Shared::Categorie>> _categoriesRayon; // what the picker was built over
    bool _rayonConstruitChange = false;
    Shared::AppButton *_garderRayon = nullptr;
    Shared::Desktop::BoutonFenetre *_appliquer = nullptr;
    Shared::AppButton *_annuler = nullptr;

    std::unique_ptr<Ui::Watcher> _watch;
    Async::Lifetime _lifetime; // stops the tasks that outlive the widget
};

QCoro::Task<bool> afficherModificationGroupeeDialog(QWidget *contexte, State::ProviderContainer &container,
                                                    std::vector<Local::LocalProduit> produits);

} // namespace Kovalu::Stock
