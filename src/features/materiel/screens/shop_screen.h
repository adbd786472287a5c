#pragma once

// The supplies shop's page: a searchable grid of the catalogue filtered by category, a details
// sheet per product, the cart bar and the cart sheet from which the order leaves by WhatsApp.
// Every quantity change goes through the cart notifier, so all of them show the same cart.
#include "features/materiel/catalogue/boutique_materiel.h"
#include "framework/async/stop_token.h"
#include "framework/state/state.h"
#include "framework/ui/watcher.h"

#include <QCoroTask>
#include <QWidget>

class QLabel;
class QLineEdit;
class QToolButton;
class QVBoxLayout;

namespace Kovalu::Shared {
class AppButton;
class Dialogue;
class SuiviBureau;
} // namespace Kovalu::Shared

namespace Kovalu::Materiel {

// The catalogue's products that the category and the query (trimmed, any case; name, tagline or
// description) let through, in the catalogue's order.
QList<ShopProduct> filtrer(const QList<ShopProduct> &produits, ProductCategory categorie, const QString &requete);
// "1 article", "3 articles".
QString libelleArticles(int unites);

class ShopScreen : public QWidget {
    Q_OBJECT
public:
    explicit ShopScreen(State::ProviderContainer &container, QWidget *parent = nullptr);

    void choisirCategorie(ProductCategory categorie);
    QCoro::Task<void> ouvrirDetails(ShopProduct produit);
    QCoro::Task<void> ouvrirPanier();

private:
    void refresh();
    QWidget *carte(const ShopProduct &produit, const QList<ShopCartLine> &lignes);

    State::ProviderContainer &_container;
    ProductCategory _categorie = ProductCategory::all;
    QString _requete;
    QString _signature;

    QToolButton *_boutonPanier;
    QLabel *_badgePanier;
    QLineEdit *_recherche;
    QWidget *_promo;
    QLabel *_lignePromo;
    QWidget *_puces;
    QWidget *_zone;
    QVBoxLayout *_zoneLayout;
    QWidget *_barrePanier;
    QLabel *_articles;
    QLabel *_total;
    Shared::SuiviBureau *_suivi;
    Ui::Watcher _watch;
    Async::Lifetime _lifetime;
};

// The cart sheet: its lines, the total and "Commander via WhatsApp", refused twice while an order runs.
class FeuillePanier : public QWidget {
    Q_OBJECT
public:
    FeuillePanier(State::ProviderContainer &container, Shared::Dialogue &dialogue, QWidget *ecran, QWidget *parent = nullptr);
    QCoro::Task<void> commander();

private:
    void refresh();

    State::ProviderContainer &_container;
    Shared::Dialogue &_dialogue;
    QWidget *_ecran;
    bool _occupe = false;
    QWidget *_liste;
    QVBoxLayout *_lignes;
    QLabel *_total;
    Shared::AppButton *_commander;
    Ui::Watcher _watch;
    Async::Lifetime _lifetime;
};

// The details of one product with its quantity in the cart.
class FeuilleProduit : public QWidget {
    Q_OBJECT
public:
    FeuilleProduit(State::ProviderContainer &container, Shared::Dialogue &dialogue, ShopProduct produit, QWidget *parent = nullptr);

private:
    void refresh();

    State::ProviderContainer &_container;
    Shared::Dialogue &_dialogue;
    ShopProduct _produit;
    QWidget *_pied;
    Ui::Watcher _watch;
};

} // namespace Kovalu::Materiel
