#pragma once

// The quick sale: the simple face of the checkout for trades that sell over the counter
// (restaurants, and shops until they ask for the full till). A search that also takes barcodes,
// the shelves in use, the products as tiles or rows, and the checkout's own basket: the ticket
// panel beside them on the desktop layout, the basket bar under them on narrow windows. Payment is
// the quick sale's payment sheet; anything the quick sale does not do (serial numbers, lots,
// quotes) hands the sale over to the full checkout, which shows the same basket. Codes are the
// till core's: a serial unit or a packaging barcode goes over to the full checkout with its code;
// a restaurant reads a code as a product's own barcode only.
//   auto *ecran = ecranVenteRapide(container, pile);
// On the desktop layout whatever is typed outside a field lands in the search, and Enter with
// nothing focused validates it, so a USB barcode scanner works without a click.
#include "data/local/local_produit.h"
#include "features/caisse/vente_rapide/articles_vente_rapide.h"
#include "framework/async/stop_token.h"
#include "framework/state/state.h"
#include "framework/ui/next_turn.h"
#include "framework/ui/watcher.h"
#include "shared/categories.h"

#include <QColor>
#include <QCoroTask>
#include <QHash>
#include <QPersistentModelIndex>
#include <QPointer>
#include <QWidget>

#include <optional>
#include <vector>

class QScrollArea;
class QStackedWidget;
class QToolButton;
class QVariantAnimation;

namespace Kovalu::Shared {
class Appui;
class ChampRecherche;
class SaisieHorsChamp;
class SuiviBureau;
} // namespace Kovalu::Shared

namespace Kovalu::Caisse {

class BarrePanier;
class TicketBureau;

// Empties the basket with an undo: the lines, the global discount and the customer come back with
// "Annuler" for 4 s. Nothing happens on an empty basket.
void viderPanier(QWidget *contexte, State::ProviderContainer &container);

class VenteRapideScreen : public QWidget {
    Q_OBJECT
public:
    explicit VenteRapideScreen(State::ProviderContainer &container, QWidget *parent = nullptr);
    ~VenteRapideScreen() override;

    // The search submitted (Enter in the field, or with nothing focused on the desktop layout).
    QCoro::Task<void> valider(QString texte);
    void plus(const Local::LocalProduit &produit);
    void moins(const Local::LocalProduit &produit);
    // What a tap on the product's tile or row does: add it, or say why it cannot be sold.
    void toucher(const Article &article);
    void payer();

    bool bureau() const { return _bureau; }
    bool liste() const { return _liste; }
    Shared::ChampRecherche *champRecherche() const { return _champ; }
    VueArticles *vue() const { return _vue; }
    ModeleArticles *modele() const { return _modele; }
    DelegueArticle *delegue() const { return _delegue; }
    // The products of the last filtering, in their order.
    std::vector<Local::LocalProduit> affiches() const;
    // The shelf chips' labels, "Tout" first; empty when the row is hidden.
    QStringList rayons() const;
    void choisirRayon(const std::optional<QString> &rayon);
    int colonnes() const { return _colonnes; }
    // What the product area shows instead of products: empty while it shows them.
    QString titreVide() const;
    QString texteVide() const;
    BarrePanier *barrePanier() const { return _barre; }
    TicketBureau *ticket() const { return _ticket; }

signals:
    // The payment sheet is opening over the basket.
    void paiementOuvert();

protected:
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *objet, QEvent *evenement) override;

private:
    void construireBarreHaut(QWidget *colonne);
    void rafraichir();
    void filtrer();
    // Filters for the search typed since the last filtering, if it changed.
    void appliquerRecherche();
    QHash<QString, int> quantitesAuPanier() const;
    void montrerRayons(const QList<Shared::Categorie> &rayons, const std::optional<QString> &applique,
                       const QHash<QString, QColor> &couleurs);
    void ajusterRayons();
    void disposer();
    void placerGrille();
    void animerBarre(bool visible);
    void montrerScanner();
    void changerRecherche(const QString &texte);
    void vider();
    void reprendreRecherche();
    void clic();
    void voirPanier();

    static QCoro::Task<void> validerDans(VenteRapideScreen *moi, Async::StopToken stop, QString texte);
    static QCoro::Task<bool> ajouterParCodeDans(VenteRapideScreen *moi, Async::StopToken stop, QString code);
    static QCoro::Task<void> scannerDans(VenteRapideScreen *moi, Async::StopToken stop);
    static QCoro::Task<void> payerDans(VenteRapideScreen *moi, Async::StopToken stop);

    State::ProviderContainer &_container;
    bool _bureau = false;
    bool _liste = false;
    bool _restaurant = false;
    std::optional<QString> _rayonChoisi;
    QString _recherche;
    QString _rechercheAppliquee; // the search the products shown were filtered for
    // What the rows were made from besides the basket: a change of the basket alone only updates
    // the rows' quantities, so that a tap or a scan never filters the catalogue again.
    struct Sources {
        const void *produits = nullptr;
        const void *categories = nullptr;
        const void *epuises = nullptr;
        QHash<QString, QColor> couleurs{};
        int tarif = 0;
        QString origine{};
        bool restaurant = false;
        bool operator==(const Sources &) const = default;
    };
    Sources sources() const;
    std::optional<Sources> _sources;
    int _colonnes = 3;
    bool _paiementOuvert = false;

    QWidget *_colonne = nullptr;
    QToolButton *_affichage = nullptr;
    QToolButton *_plusMenu = nullptr;
    QWidget *_popupPlus = nullptr;
    Shared::ChampRecherche *_champ = nullptr;
    QToolButton *_boutonScanner = nullptr;
    QWidget *_tarifs = nullptr;
    QWidget *_rangeeRayons = nullptr;
    QScrollArea *_defilementRayons = nullptr;
    QStringList _libellesRayons;
    QStackedWidget *_zone = nullptr;
    VueArticles *_vue = nullptr;
    ModeleArticles *_modele = nullptr;
    DelegueArticle *_delegue = nullptr;
    QWidget *_vide = nullptr;
    QString _titreVide;
    QString _texteVide;
    BarrePanier *_barre = nullptr;
    QVariantAnimation *_animationBarre = nullptr;
    bool _barreVisible = false; // where the bar is going, while it slides
    TicketBureau *_ticket = nullptr;
    Shared::Appui *_appui = nullptr;
    QPersistentModelIndex _appuye;   // the row under the press, until released
    QPersistentModelIndex _enfoncee; // the row last pressed, scaled while the effect springs back
    Shared::SaisieHorsChamp *_clavier = nullptr;
    Shared::SuiviBureau *_suiviBureau = nullptr;
    // The search is filtered once per turn of the event loop: a scanner types faster than that.
    Ui::NextTurn _filtrage{this, [this] { appliquerRecherche(); }};
    Ui::Watcher _watch{this, _container, [this] { rafraichir(); }};
    Async::Lifetime _lifetime; // stops the tasks that outlive the widget
};

QWidget *ecranVenteRapide(State::ProviderContainer &container, QWidget *parent = nullptr);

} // namespace Kovalu::Caisse
