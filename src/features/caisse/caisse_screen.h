#pragma once

// The till: the session gate while no cash session is open; the quick sale for trades that sell
// over the counter; otherwise the full checkout — top bar, banners of a sale that is not an
// ordinary one, the price tier, then the catalogue beside the desktop ticket (900 and wider),
// beside the 360-wide cart column (above 720), or under the phone cart bar.
// Enter in the search takes a code, a name or, on an empty search, the payment; what a code or a
// product calls for comes from the till's core (resolution_codes.h), and the screen shows the
// level and serial choices and the refusal feedback. On the desktop layout whatever is typed outside a field lands in the search, so a
// USB barcode scanner works without a click.
//   auto *caisse = new CaisseScreen(container);
#include <QCoroTask>
#include <QPointer>
#include <QWidget>

#include "data/local/local_produit.h"
#include "features/catalogue/catalogue.h"
#include "framework/async/stop_token.h"
#include "framework/state/state.h"
#include "framework/ui/watcher.h"
#include <optional>

class QLabel;
class QStackedWidget;
class QToolButton;
class QVBoxLayout;

namespace Kovalu::Shared {
class ChampRecherche;
class SaisieHorsChamp;
class SuiviBureau;
} // namespace Kovalu::Shared

namespace Kovalu::Caisse {

class CatalogueGrid;
class BarrePanierFlottante;
class PanierPane;
class TicketBureau;

class CaisseScreen : public QWidget {
    Q_OBJECT
public:
    enum class Disposition { bureau, moyenne, telephone };

    explicit CaisseScreen(State::ProviderContainer &container, QWidget *parent = nullptr);
    ~CaisseScreen() override;

    static Disposition dispositionPour(int largeur);

    // Enter in the search (or with nothing focused on the desktop layout).
    QCoro::Task<void> valider(QString texte);
    // A catalogue product, at `niveau` or asking for one when it has levels.
    void ajouterProduit(const Local::LocalProduit &produit, std::optional<Catalogue::NiveauVente> niveau = std::nullopt);

    Disposition disposition() const { return _disposition; }
    QString recherche() const { return _recherche; }
    Shared::ChampRecherche *champRecherche() const { return _champ; }
    CatalogueGrid *grille() const { return _grille; }
    TicketBureau *ticket() const { return _ticket; }
    PanierPane *panierPane() const { return _panierPane; }
    BarrePanierFlottante *barreMobile() const { return _barre; }
    QWidget *vueActive() const;

protected:
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void rafraichir();
    QWidget *construireCaisse();
    QWidget *construireBandeaux();
    void disposer();
    void placerBarre();
    void changerRecherche(const QString &texte);
    void viderRecherche();
    void reprendreRecherche();
    void refus(const QString &message);
    void clic();
    void afficherPaiement();
    void rafraichirDonnees();

    static QCoro::Task<void> validerDans(CaisseScreen *moi, Async::StopToken stop, QString texte);
    static QCoro::Task<bool> ajouterCodeDans(CaisseScreen *moi, Async::StopToken stop, QString code, bool proposerCreation);
    static QCoro::Task<void> choisirNiveauDans(CaisseScreen *moi, Async::StopToken stop, Local::LocalProduit produit,
                                              std::vector<Catalogue::NiveauVente> niveaux);
    static QCoro::Task<void> ajouterAvecSerie(CaisseScreen *moi, Async::StopToken stop, Local::LocalProduit produit);
    static QCoro::Task<void> scannerEtAjouter(CaisseScreen *moi, Async::StopToken stop);
    static QCoro::Task<void> payer(CaisseScreen *moi, Async::StopToken stop);

    State::ProviderContainer &_container;
    QString _recherche;
    Disposition _disposition = Disposition::bureau;
    QStackedWidget *_pile;
    QWidget *_verrou = nullptr;
    QWidget *_venteRapide = nullptr;
    QWidget *_caisse = nullptr;
    QWidget *_lienVenteRapide = nullptr;
    QWidget *_bandeaux = nullptr;
    QWidget *_tarifs = nullptr;
    QWidget *_corps = nullptr;
    QWidget *_pane = nullptr;
    QToolButton *_scanner = nullptr;
    Shared::ChampRecherche *_champ = nullptr;
    CatalogueGrid *_grille = nullptr;
    TicketBureau *_ticket = nullptr;
    PanierPane *_panierPane = nullptr;
    BarrePanierFlottante *_barre = nullptr;
    QLabel *_titre = nullptr;
    Shared::SaisieHorsChamp *_clavier = nullptr;
    int _paiementsOuverts = 0;
    Ui::Watcher _watch{this, _container, [this] { rafraichir(); }};
    Async::Lifetime _lifetime; // stops the tasks that outlive the widget
};

} // namespace Kovalu::Caisse
