#pragma once

// The menu picker of a table order: a bottom sheet on narrow windows, a side panel kept beside the
// order's ticket on the desktop.
//   co_await ouvrirChoixMenu(container, this, commande.id());   // ends when the sheet closes
//   auto *volet = new ChoixMenuVolet(container, commandeId, this);
// The dishes are a model/view grid; a tap adds one unit at the chosen course (or opens the item
// choice sheet for a dish with options), a long press opens that sheet with the dish's settings.
#include "data/local/local_category.h"
#include "data/local/local_produit.h"
#include "features/restaurant/commande.h"
#include "framework/async/stop_token.h"
#include "framework/state/state.h"
#include "framework/ui/keyed_list_model.h"
#include "framework/ui/watcher.h"
#include "shared/images/photos_peintes.h"

#include <QCoroTask>
#include <QListView>
#include <QSet>
#include <QString>
#include <QStyledItemDelegate>
#include <QTimer>
#include <QWidget>

#include <optional>
#include <vector>

class QLabel;
class QScrollArea;
class QStackedWidget;
class QToolButton;

namespace Kovalu::Shared {
class AppButton;
class ChampRecherche;
class Dialogue;
} // namespace Kovalu::Shared

namespace Kovalu::Restaurant {

// One dish of the grid, as its tile shows it.
struct TuileMenu {
    Local::LocalProduit produit{};
    QString image{};    // absolute address; empty without photo
    qint64 attente = 0; // units waiting to be sent for this order
    bool indisponible = false;
    bool options = false;
    bool operator==(const TuileMenu &) const = default;
};

class ModeleMenu : public Ui::KeyedListModel<TuileMenu> {
public:
    enum Role { roleAttente = Qt::UserRole + 1, roleIndisponible, roleOptions };
    using Ui::KeyedListModel<TuileMenu>::KeyedListModel;
    // The name (with its variant) for display; the waiting units, unavailability and options by role.
    QVariant data(const QModelIndex &index, int role) const override;
};

class DelegueMenu : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    void setTaille(QSize taille) { _taille = taille; }

private:
    QSize _taille{180, 180};
    mutable Shared::Images::PhotosPeintes _photos;
};

// The picker itself; `volet` for the side panel (chips wrapped, no closing button), otherwise the
// content of the bottom sheet `dialogue`.
class ChoixMenu : public QWidget {
public:
    static constexpr int kLargeurTuileMax = 180;
    static constexpr int kHauteurTuile = 172;
    static constexpr int kEcart = 8;

    ChoixMenu(State::ProviderContainer &container, QString commandeId, bool volet, Shared::Dialogue *dialogue,
              QWidget *parent = nullptr);

    QListView *grille() const { return _vue; }
    ModeleMenu *modele() const { return _modele; }
    // What a tap, or a long press, on the tile at `ligne` does.
    void toucher(int ligne);
    void appuiLong(int ligne);

protected:
    bool eventFilter(QObject *objet, QEvent *evenement) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void rafraichir();
    void construireCategories(const std::vector<Local::LocalCategory> &categories);
    void majPuces();
    void placerTuiles();
    QCoro::Task<void> choisir(Local::LocalProduit produit, bool avecReglages);
    void ajouter(const Local::LocalProduit &produit);
    QCoro::Task<void> ajouterLigne(CommandeAvecLignes commande, Local::LocalProduit produit);

    State::ProviderContainer &_container;
    QString _id;
    bool _volet;
    Shared::Dialogue *_dialogue;
    std::optional<QString> _categorie;
    QString _recherche;
    qint64 _moment = 0;
    std::optional<CommandeAvecLignes> _commande;
    QSet<QString> _epuises;
    std::vector<Local::LocalCategory> _categories;
    bool _categoriesConnues = false;

    Shared::ChampRecherche *_champ;
    QList<QToolButton *> _puceMoments;
    QWidget *_zoneCategories;
    QScrollArea *_bande = nullptr; // the sheet's sideways row of categories
    QList<std::pair<std::optional<QString>, QToolButton *>> _puceCategories;
    QStackedWidget *_pile;
    QListView *_vue = nullptr;
    ModeleMenu *_modele;
    DelegueMenu *_delegue;
    QLabel *_vide;
    Shared::AppButton *_termine = nullptr;
    QTimer _appuiLong;
    QPersistentModelIndex _appuye;
    bool _appuiLongFait = false;
    Ui::Watcher _watcher;
    Async::Lifetime _lifetime;
};

class ChoixMenuVolet : public QWidget {
public:
    ChoixMenuVolet(State::ProviderContainer &container, QString commandeId, QWidget *parent = nullptr);
    ChoixMenu *choix() const { return _choix; }

private:
    ChoixMenu *_choix;
};

QCoro::Task<void> ouvrirChoixMenu(State::ProviderContainer &container, QWidget *contexte, QString commandeId);

} // namespace Kovalu::Restaurant
