#pragma once

// The screen that creates every variant of a new model at once: its name, category and prices,
// up to two axes of values (sizes, shoe sizes, colours) and how many of each combination are in
// the shop; "Créer N variantes" hands them to ProduitsCrudNotifier::creerVariantes. It closes
// itself after a successful creation (back on the router, else it emits `termine`).
//   auto *ecran = new NouveauModeleScreen(container, {.nom = u"Basket"_s, .premierAxe = u"Pointure"_s});
#include "features/stock/nouveau_modele.h"
#include "framework/async/stop_token.h"
#include "framework/router/route.h"
#include "framework/state/state.h"
#include "framework/ui/watcher.h"

#include <QCoroTask>
#include <QWidget>

#include <optional>

class QLabel;
class QVBoxLayout;

namespace Kovalu::Shared {
class AppButton;
class AppTextField;
} // namespace Kovalu::Shared

namespace Kovalu::Stock {

class CategorieSelectorField;

struct EntreeNouveauModele {
    std::optional<QString> nom{};
    std::optional<QString> categorieId{};
    QString premierAxe = QStringLiteral("Taille");
};

class NouveauModeleScreen : public QWidget {
    Q_OBJECT
public:
    explicit NouveauModeleScreen(State::ProviderContainer &container, EntreeNouveauModele entree = {},
                                 QWidget *parent = nullptr);
    // As a route's page: the `EntreeNouveauModele` passed with the navigation, if any.
    NouveauModeleScreen(State::ProviderContainer &container, const Router::RouteState &route);

    EtatNouveauModele &etat() { return _etat; }
    Shared::AppTextField *champNom() const { return _nom; }
    Shared::AppTextField *champPrixVente() const { return _prixVente; }
    Shared::AppTextField *champPrixAchat() const { return _prixAchat; }
    Shared::AppButton *boutonCreer() const { return _creer; }
    CategorieSelectorField *rayon() const { return _rayon; }
    // Rebuilds the axes and the counts after a change of the state made from outside.
    void actualiser();
    QCoro::Task<void> creer();

signals:
    // After a successful creation, when no router holds the screen.
    void termine();

private:
    QWidget *carteAxe(int axe);
    QWidget *carteComptes();
    void rafraichirRayons();
    QCoro::Task<void> demanderAutre(int axe);

    State::ProviderContainer &_container;
    EtatNouveauModele _etat;
    bool _occupe = false;
    Shared::AppTextField *_nom;
    Shared::AppTextField *_prixVente;
    Shared::AppTextField *_prixAchat;
    CategorieSelectorField *_rayon;
    QVBoxLayout *_variantes;
    QWidget *_contenuVariantes = nullptr;
    Shared::AppButton *_creer;
    Async::Lifetime _vie;
    Ui::Watcher _watch{this, _container, [this] { rafraichirRayons(); }};
};

} // namespace Kovalu::Stock
