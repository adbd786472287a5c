#pragma once

// The page on which a new shop takes its first products from a starter catalogue: it picks the
// catalogue of its kind of shop, unticks what it does not sell, changes a price where it wants and
// creates the ticked products, one after another, at stock 0; a creation that fails is left out of
// the count and the others go on. Shown over the whole window; closes itself once the products
// are created.
//   co_await CatalogueMetierScreen::ouvrir(this, container);
// Qt before the state layer: moc parses its includes in order and stumbles on <concepts> otherwise.
#include <QDialog>
#include <QHash>
#include <QPointer>
#include <QString>

#include "features/settings/activite/catalogues_metier.h"
#include "framework/async/stop_token.h"
#include "framework/state/state.h"

#include <QCoroTask>

#include <optional>

class QLabel;
class QVBoxLayout;

namespace Kovalu::Shared {
class AppButton;
} // namespace Kovalu::Shared

namespace Kovalu::Settings {

class CatalogueMetierScreen : public QDialog {
    Q_OBJECT
public:
    explicit CatalogueMetierScreen(State::ProviderContainer &container, QWidget *parent = nullptr);

    // Over the whole window of `contexte`; completes when the page is closed.
    static QCoro::Task<void> ouvrir(QWidget *contexte, State::ProviderContainer &container);

    // Every product of the catalogue ticked at its catalogue price (what was typed before is reset).
    void choisir(int index);
    // Back to the list of catalogues; ticks and typed prices stay until a catalogue is chosen.
    void changerDeMetier();
    // Creates the ticked products, then closes the page and says how many were created.
    QCoro::Task<void> ajouter();

    // Escape and the back button wait while the products are being created: the page closes itself.
    void reject() override;

    const CatalogueMetier *catalogue() const;
    int nbCoches() const;
    bool ajoutEnCours() const { return _ajout; }

private:
    void reconstruire();
    QWidget *construireChoix();
    QWidget *construireProduits(const CatalogueMetier &catalogue);
    void majBouton();
    // The price field's number, else the catalogue price.
    double prix(const ProduitModele &produit) const;

    State::ProviderContainer &_container;
    std::optional<int> _choisi;
    QHash<QString, bool> _coches;
    QHash<QString, QString> _prix; // by product name, from the first time a catalogue holding it was chosen
    bool _ajout = false;
    QLabel *_titre;
    QWidget *_retour;
    QVBoxLayout *_corps;
    QPointer<QWidget> _contenu;
    QWidget *_barre;
    Shared::AppButton *_bouton;
    Async::Lifetime _lifetime;
};

} // namespace Kovalu::Settings
