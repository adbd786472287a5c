/*
 * Shows the products to sell and turns taps, typed text and scanned codes into changes of the
 * basket, which lives in the providers and not here. `rafraichir` follows those providers and
 * picks between a full `filtrer` and a mere update of the quantities, by comparing snapshots of
 * the sources. `disposer` follows the window's width and swaps the desktop ticket for the narrow
 * bottom bar. Payments, lookups and scans run in static coroutines that receive the screen and a
 * stop token, and test the token after a wait before they touch the screen again.
 */
#include "features/caisse/vente_rapide/vente_rapide_screen.h"

#include "core/retours_sensoriels.h"
#include "features/auth/auth.h"
#include "features/caisse/caisse.h"
#include "features/caisse/catalogue/choix_tarif.h"
#include "features/caisse/catalogue/code_scanne.h"
#include "features/caisse/noyau/resolution_codes.h"
#include "features/caisse/noyau/tarif.h"
#include "features/caisse/noyau/vente_en_cours.h"
#include "features/caisse/panier/ticket_bureau.h"
#include "features/caisse/vente_rapide/feuille_paiement_vente_rapide.h"
#include "features/caisse/vente_rapide/panier_vente_rapide.h"
#include "features/caisse/vente_rapide/vente_en_liste.h"
#include "features/caisse/vente_rapide/vente_rapide_catalogue.h"
#include "features/restaurant/restaurant.h"
#include "features/activite/activite.h"
#include "features/catalogue/catalogue.h"
#include "framework/async/task.h"
#include "shared/app_snackbar.h"
#include "shared/appui.h"
#include "shared/champs.h"
#include "shared/clavier.h"
#include "shared/defilement_lateral.h"
#include "shared/etats.h"
#include "shared/icone.h"
#include "shared/images/media_url.h"
#include "shared/layout.h"
#include "shared/menu_button.h"
#include "shared/theme/colors.h"
#include "shared/theme/fonts.h"
#include "shared/theme/motion.h"
#include "shared/theme/typography.h"

#include <QEasingCurve>
#include <QHBoxLayout>
#include <QHelpEvent>
#include <QListView>
#include <QMouseEvent>
#include <QPushButton>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QStackedWidget>
#include <QToolButton>
#include <QToolTip>
#include <QVBoxLayout>
#include <QVariantAnimation>

using namespace Qt::StringLiterals;

namespace Kovalu::Caisse {

namespace {

// Side margin of the search bar, the chips and the products alike; `placerGrille` also takes it
// off the width it shares among the columns.
constexpr int kMarge = 16;
constexpr auto kDureeAnnulerVider = std::chrono::seconds(4);

// Converts the stored rows, in their order, to the shelf type the catalogue functions and the
// chips work with.
QList<Shared::Categorie> enCategories(const std::vector<Local::LocalCategory> &rangees)
{
    QList<Shared::Categorie> liste;
    liste.reserve(qsizetype(rangees.size()));
    for (const auto &c : rangees)
        liste.append({.id = c.id, .nom = c.nom, .parentId = c.parentId, .couleur = c.couleur});
    return liste;
}

// The first line of the product outside any bundle and without a serial number.
int indexDans(const QList<PanierItem> &panier, const QString &produitId)
{
    for (int i = 0; i < panier.size(); ++i) {
        const PanierItem &l = panier.at(i);
        // The same test as in `quantitesAuPanier`: the minus button must lower the very line whose
        // quantity the card shows. Change both together.
        if (l.produitId == produitId && !l.lotId && !l.estSerialise())
            return i;
    }
    return -1;
}

// Tells a probable barcode from a word or a short number: "123456" passes, "12345" and "12345a" do
// not. The pattern is compiled once, on the first call.
bool estCodeChiffre(const QString &texte)
{
    static const QRegularExpression chiffres(u"^\\d{6,}$"_s);
    return chiffres.match(texte).hasMatch();
}

QToolButton *boutonIcone(const QString &nom, char16_t icone, const QString &infoBulle, QWidget *parent)
{
    auto *b = new QToolButton(parent);
    b->setObjectName(nom);
    b->setToolTip(infoBulle);
    b->setText(QString(QChar(icone)));
    b->setFont(Theme::iconFont(22));
    b->setAutoRaise(true);
    b->setCursor(Qt::PointingHandCursor);
    b->setFixedSize(44, 44);
    return b;
}

// One shelf chip: filled with its colour (dark green without) when chosen, white otherwise, a
// small square of the colour before the name.
QPushButton *puceRayon(const QString &nom, bool choisie, const std::optional<QColor> &couleur, int hauteur, QWidget *parent)
{
    auto *b = new QPushButton(nom, parent);
    b->setObjectName(u"rayon"_s);
    b->setCheckable(true);
    b->setChecked(choisie);
    b->setCursor(Qt::PointingHandCursor);
    b->setFixedHeight(hauteur);
    const QColor fond = couleur.value_or(Theme::couleur(Theme::Couleurs::vertFonce));
    b->setFont(Theme::textFont(14, choisie ? QFont::DemiBold : QFont::Medium));
    b->setStyleSheet(choisie ? u"QPushButton { background: %1; border: 1px solid %1; border-radius: 12px; color: white; padding: 0 14px; }"_s.arg(fond.name())
                             : u"QPushButton { background: white; border: 1px solid %1; border-radius: 12px; color: %2; padding: 0 14px; }"_s.arg(
                                   Theme::couleur(Theme::Couleurs::bordure).name(), Theme::couleur(Theme::Couleurs::encre).name()));
    if (couleur) {
        // Drawn at 20 pixels and shown at 10, which leaves enough detail for a screen scaled by
        // two.
        QPixmap carre(20, 20);
        carre.fill(Qt::transparent);
        QPainter p(&carre);
        p.setRenderHint(QPainter::Antialiasing);
        // A chosen chip is already filled with the shelf's colour, so a square of that colour
        // would vanish on it.
        p.setBrush(choisie ? QColor(Qt::white) : *couleur);
        p.setPen(Qt::NoPen);
        p.drawRoundedRect(QRectF(0, 0, 20, 20), 5, 5);
        // Painting ends before the pixmap is handed to the icon, since a pixmap should not be
        // copied while a painter is still active on it.
        p.end();
        b->setIcon(QIcon(carre));
        b->setIconSize(QSize(10, 10));
    }
    return b;
}

} // namespace

// Empties the basket, the global discount and the selected customer together, and offers for four
// seconds to put all three back. With an empty basket it returns at once and leaves the discount
// and the customer as they are. The undo does not use the screen, but it holds `container` by
// reference, so the container must outlive the offer.
void viderPanier(QWidget *contexte, State::ProviderContainer &container)
{
    const QList<PanierItem> lignes = container.read(panierProvider);
    if (lignes.isEmpty())
        return;
    // Discount and customer are read before anything is cleared: the undo needs the values from
    // before.
    const double remise = container.read(remiseGlobaleProvider);
    const auto client = container.read(clientSelectionneProvider);
    container.read(panierProvider.notifier()).clear();
    container.read(remiseGlobaleProvider.notifier()).set(0.0);
    container.read(clientSelectionneProvider.notifier()).set(std::nullopt);
    container.read(Core::audioPlayerProvider)->impactMoyen();
    Shared::AppSnackbar::masquer();
    Shared::AppSnackbar::avecAction(
        contexte, u"Panier vidé"_s, u"Annuler"_s, Shared::Icones::supprimer,
        [&container, lignes, remise, client] {
            container.read(panierProvider.notifier()).remplacer(lignes);
            container.read(remiseGlobaleProvider.notifier()).set(remise);
            container.read(clientSelectionneProvider.notifier()).set(client);
        },
        kDureeAnnulerVider);
}

VenteRapideScreen::VenteRapideScreen(State::ProviderContainer &container, QWidget *parent)
    : QWidget(parent), _container(container)
{
    setObjectName(u"VenteRapideScreen"_s);
    setFocusPolicy(Qt::ClickFocus);
    // A QWidget subclass does not paint a style sheet background without this attribute. In the
    // selector below, the :: of the namespaces is written as two hyphens.
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(u"Kovalu--Caisse--VenteRapideScreen { background: %1; }"_s.arg(Theme::couleur(Theme::Couleurs::fondPage).name()));
    preparerResolution(_container);

    auto *racine = new QHBoxLayout(this);
    racine->setContentsMargins(0, 0, 0, 0);
    racine->setSpacing(0);
    _colonne = new QWidget(this);
    _colonne->setObjectName(u"colonne"_s);
    auto *colonne = new QVBoxLayout(_colonne);
    colonne->setContentsMargins(0, 0, 0, 0);
    colonne->setSpacing(0);
    racine->addWidget(_colonne, 1);

    construireBarreHaut(_colonne);

    // The search bar: a search field that takes barcodes too, the scanner beside it.
    auto *barreRecherche = new QWidget(_colonne);
    barreRecherche->setObjectName(u"BarreRecherche"_s);
    auto *recherche = new QHBoxLayout(barreRecherche);
    recherche->setContentsMargins(kMarge, 8, kMarge, 4);
    recherche->setSpacing(8);
    _champ = new Shared::ChampRecherche(u"Chercher ou scanner"_s, barreRecherche);
    _champ->setObjectName(u"recherche"_s);
    // Agrees with the style rule below: 46 of content plus a border of 1 above and below makes 48.
    // Change them together.
    _champ->setFixedHeight(48);
    _champ->boutonEffacer()->setToolTip(u"Effacer"_s);
    // Its height held by its own rule: the scanner beside it comes and goes with the text.
    _champ->setStyleSheet(u"QLineEdit { background: white; border: 1px solid %1; border-radius: 12px; padding: 0 12px;"
                          " min-height: 46px; max-height: 46px; }"
                          "QLineEdit:focus { border: 2px solid %2; }"_s
                              .arg(Theme::couleur(Theme::Couleurs::bordure).name(), Theme::couleur(Theme::Couleurs::vert).name()));
    connect(_champ, &Shared::ChampRecherche::change, this, [this](const QString &t) { changerRecherche(t); });
    // The text is taken when Return is pressed and passed by value, so typing on during the lookup
    // does not alter the code being looked up.
    connect(_champ, &QLineEdit::returnPressed, this, [this] { Async::launch(validerDans(this, _lifetime.token(), _champ->text())); });
    recherche->addWidget(_champ, 1);
    _boutonScanner = boutonIcone(u"scanner"_s, Shared::Icones::scanner, u"Scanner un code-barres"_s, barreRecherche);
    _boutonScanner->setFixedSize(48, 48);
    _boutonScanner->setStyleSheet(u"QToolButton { background: %1; color: %2; border: none; border-radius: 12px; }"_s.arg(
        Theme::couleur(Theme::Couleurs::vertPale).name(), Theme::couleur(Theme::Couleurs::vert).name()));
    connect(_boutonScanner, &QToolButton::clicked, this, [this] { Async::launch(scannerDans(this, _lifetime.token())); });
    recherche->addWidget(_boutonScanner);
    colonne->addWidget(barreRecherche);

    // Restaurants sell at the menu price: the chooser, which shows itself when the shop offers
    // tiers, sits in a frame of the screen's own.
    _tarifs = new QWidget(_colonne);
    auto *tarifs = new QVBoxLayout(_tarifs);
    tarifs->setContentsMargins(0, 0, 0, 0);
    tarifs->addWidget(new ChoixTarif(_container, _tarifs));
    colonne->addWidget(_tarifs);

    _defilementRayons = new QScrollArea(_colonne);
    _defilementRayons->setObjectName(u"rayons"_s);
    _defilementRayons->setFrameShape(QFrame::NoFrame);
    _defilementRayons->setWidgetResizable(true);
    _defilementRayons->setStyleSheet(u"QScrollArea { background: transparent; }"_s);
    _defilementRayons->viewport()->setAutoFillBackground(false);
    // Stays hidden until `montrerRayons` has chips to put in it.
    _defilementRayons->hide();
    colonne->addWidget(_defilementRayons);

    // A stack of one or two pages: the products, and the empty state that `filtrer` adds and
    // removes as needed.
    _zone = new QStackedWidget(_colonne);
    _zone->setObjectName(u"zoneArticles"_s);
    _vue = new VueArticles(_zone);
    _vue->setObjectName(u"articles"_s);
    _vue->setFrameShape(QFrame::NoFrame);
    _vue->setMovement(QListView::Static);
    _vue->setResizeMode(QListView::Adjust);
    // Lets Qt measure one card and reuse the answer for the others. It holds because
    // `placerGrille` gives the delegate a single size; cards of varying heights would need it off.
    _vue->setUniformItemSizes(true);
    _vue->setSelectionMode(QAbstractItemView::NoSelection);
    _vue->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    _vue->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    _vue->setFocusPolicy(Qt::NoFocus);
    _vue->setMouseTracking(true);
    _vue->setStyleSheet(u"QListView { background: transparent; }"_s);
    _vue->viewport()->setAutoFillBackground(false);
    _modele = new ModeleArticles(_vue);
    _delegue = new DelegueArticle(_vue);
    _vue->setModel(_modele);
    _vue->setItemDelegate(_delegue);
    // The filter goes on the viewport, not on the view, because that is where an item view
    // receives its mouse, tooltip and resize events.
    _vue->viewport()->installEventFilter(this);
    _appui = new Shared::Appui(_vue->viewport());
    // Only the row last pressed follows the press scale; the others are drawn at 1.0. `_enfoncee`
    // outlasts the release, so the card keeps following the scale until another press.
    _delegue->setEchelle([this](const QModelIndex &index) {
        return _enfoncee.isValid() && _enfoncee.row() == index.row() ? _appui->echelle() : 1.0;
    });
    _zone->addWidget(_vue);
    colonne->addWidget(_zone, 1);

    // The bar and the desktop ticket call the same `payer` and `viderPanier`, so the undo offer
    // and the limit of one payment sheet hold in both forms.
    _barre = new BarrePanier(_container,
                             {.voirPanier = [this] { voirPanier(); },
                              .vider = [this] { viderPanier(this, _container); },
                              .encaisser = [this] { payer(); }},
                             _colonne);
    // From here on `animerBarre` alone shows or hides the bar, and its `_barreVisible` has to
    // match the real state.
    _barre->hide();
    colonne->addWidget(_barre);

    _ticket = new TicketBureau(_container, {.onEncaisser = [this] { payer(); }, .onVider = [this] { viderPanier(this, _container); }}, this);
    racine->addWidget(_ticket);

    _suiviBureau = new Shared::SuiviBureau(this);
    connect(_suiviBureau, &Shared::SuiviBureau::change, this, [this](bool) { disposer(); });
    // Text reported by this helper takes the same path as Return in the field, and only while the
    // desktop form is on and the screen is visible.
    _clavier = new Shared::SaisieHorsChamp(this, _champ, [this](const QString &texte) {
        Async::launch(validerDans(this, _lifetime.token(), texte));
    });
    _clavier->setCondition([this] { return _bureau && isVisible(); });

    // Both calls come last because `rafraichir` and `disposer` use the widgets, the model and the
    // delegate made above. The first brings in the providers' values, the second sets the form
    // that suits the window.
    _watch.refresh();
    disposer();
}

VenteRapideScreen::~VenteRapideScreen() = default;

void VenteRapideScreen::construireBarreHaut(QWidget *colonne)
{
    auto *barre = new QWidget(colonne);
    barre->setObjectName(u"barreHaut"_s);
    auto *haut = new QHBoxLayout(barre);
    haut->setContentsMargins(8, 8, 8, 0);
    haut->setSpacing(4);
    haut->addWidget(new Shared::MenuButton(_container, barre));
    auto *titre = Theme::texteSimple(u"Vendre"_s, Theme::Styles::titleMedium().avecTaille(20).avecPoids(QFont::Bold), barre);
    titre->setObjectName(u"titre"_s);
    haut->addWidget(titre, 1);
    _affichage = boutonIcone(u"affichage"_s, Shared::Icones::vueListe, u"Afficher en liste"_s, barre);
    // The click only asks the provider for the opposite of the current form. `_liste`, the icon
    // and the tooltip change when `rafraichir` sees the new value, so the button cannot disagree
    // with the display.
    connect(_affichage, &QToolButton::clicked, this, [this] {
        Async::launch(_container.read(venteEnListeProvider.notifier()).changer(!_liste));
    });
    haut->addWidget(_affichage);
    _plusMenu = boutonIcone(u"plus"_s, Shared::Icones::options, u"Plus"_s, barre);
    haut->addWidget(_plusMenu);

    // The "Plus" menu's one entry, with its subtitle.
    _popupPlus = new QFrame(this, Qt::Popup);
    _popupPlus->setObjectName(u"menuPlus"_s);
    _popupPlus->setStyleSheet(u"#menuPlus { background: white; border: 1px solid %1; border-radius: 8px; }"_s.arg(
        Theme::couleur(Theme::Couleurs::bordure).name()));
    auto *entrees = new QVBoxLayout(_popupPlus);
    entrees->setContentsMargins(4, 4, 4, 4);
    auto *complete = new QPushButton(u"Caisse complète\nRemise, IMEI, devis, lots"_s, _popupPlus);
    complete->setObjectName(u"caisseComplete"_s);
    complete->setFlat(true);
    complete->setCursor(Qt::PointingHandCursor);
    complete->setStyleSheet(u"QPushButton { text-align: left; padding: 8px 12px; border: none; }"_s);
    connect(complete, &QPushButton::clicked, this, [this] {
        _popupPlus->hide();
        _container.read(Restaurant::caisseCompleteProvider.notifier()).set(true);
    });
    entrees->addWidget(complete);
    connect(_plusMenu, &QToolButton::clicked, this, [this] {
        // Sized first, as the position depends on the popup's width. Their right edges line up: a
        // popup 200 wide under a button 44 wide starts 156 to the left of the button.
        _popupPlus->adjustSize();
        _popupPlus->move(_plusMenu->mapToGlobal(QPoint(_plusMenu->width() - _popupPlus->width(), _plusMenu->height())));
        _popupPlus->show();
    });
    colonne->layout()->addWidget(barre);
}

// Some providers are watched here and their value dropped, the stock for one: the value is read
// later through `_container`, and the watch is what brings the screen back here when it changes. A
// provider newly read in `filtrer` therefore needs its watch here too.
void VenteRapideScreen::rafraichir()
{
    const auto metier = _watch(Activite::activiteActiveProvider).metier();
    _restaurant = metier && *metier == Models::Activite::Metier::restaurant;
    _watch(Catalogue::stockProvider);
    _watch(Catalogue::categoriesProvider);
    _watch(Catalogue::couleursRayonsProvider);
    _watch(Catalogue::epuisesProvider);
    _watch(panierProvider);
    _watch(tarifProvider);
    _watch(Shared::Images::apiOriginProvider);
    const auto &liste = _watch(venteEnListeProvider);
    // The grid stands in while the setting is loading.
    _liste = liste.hasValue() && *liste.valueOrNull();

    _champ->setPlaceholderText(_restaurant ? u"Chercher un plat"_s : u"Chercher ou scanner"_s);
    montrerScanner();
    _tarifs->setVisible(!_restaurant);
    _plusMenu->setVisible(!_restaurant);
    _affichage->setToolTip(_liste ? u"Afficher en grille"_s : u"Afficher en liste"_s);
    _affichage->setText(QString(QChar(_liste ? Shared::Icones::grille : Shared::Icones::vueListe)));
    // Cells are resized only when the form really changes, not at each change of the basket.
    if (_delegue->liste() != _liste) {
        _delegue->setListe(_liste);
        placerGrille();
    }
    const bool vide = _container.read(panierProvider).isEmpty();
    animerBarre(!_bureau && !vide);
    // The basket is not among the sources, so adding a product leaves them equal and only the
    // numbers on the cards are renewed. Any difference in the sources calls for new rows.
    if (_sources == sources())
        _modele->setQuantites(quantitesAuPanier());
    else
        filtrer();
}

// Snapshot of what the rows were built from, apart from the basket and the search. The loaded
// lists are compared by address and not by content, which keeps the test quick however long the
// catalogue is. Something new that changes how a card looks belongs here, or `rafraichir` would
// leave old cards on show.
VenteRapideScreen::Sources VenteRapideScreen::sources() const
{
    return {.produits = _container.read(Catalogue::stockProvider).sharedValue().get(),
            .categories = _container.read(Catalogue::categoriesProvider).sharedValue().get(),
            .epuises = _container.read(Catalogue::epuisesProvider).sharedValue().get(),
            .couleurs = _container.read(Catalogue::couleursRayonsProvider),
            .tarif = int(Catalogue::Tarif::Valeur(_container.read(tarifProvider))),
            .origine = _container.read(Shared::Images::apiOriginProvider),
            .restaurant = _restaurant};
}

// What the cards show beside the minus and plus: the quantity of the product's first ordinary
// line. With 3 sold alone and 2 inside a bundle, the card shows 3; serial units do not count
// either.
QHash<QString, int> VenteRapideScreen::quantitesAuPanier() const
{
    QHash<QString, int> quantites;
    for (const PanierItem &l : _container.read(panierProvider)) {
        if (l.produitId && !l.lotId && !l.estSerialise() && !quantites.contains(*l.produitId))
            quantites.insert(*l.produitId, l.quantite);
    }
    return quantites;
}

// Brings the rows up to date at once when a filtering is still waiting, and does nothing when the
// rows already answer the current text.
void VenteRapideScreen::appliquerRecherche()
{
    if (_recherche != _rechercheAppliquee)
        filtrer();
}

// Rebuilds the chips, the rows and the empty state from the providers' current values, the chosen
// shelf and the search. It can be called at any time: a catalogue still loading counts as empty,
// and no empty state is then shown.
void VenteRapideScreen::filtrer()
{
    // A filtering still waiting would only repeat this one.
    _filtrage.cancel();
    _rechercheAppliquee = _recherche;
    const auto &stock = _container.read(Catalogue::stockProvider);
    const auto &categoriesValeur = _container.read(Catalogue::categoriesProvider);
    // Empty lists that live as long as the program, so that the references below have something to
    // bind to while nothing is loaded, without copying the catalogue when it is.
    static const Local::ListeProduits kAucun;
    static const std::vector<Local::LocalCategory> kAucune;
    const Local::ListeProduits &produits = stock.hasValue() ? *stock.valueOrNull() : kAucun;
    const QList<Shared::Categorie> categories = enCategories(categoriesValeur.hasValue() ? *categoriesValeur.valueOrNull() : kAucune);
    const auto &epuisesValeur = _container.read(Catalogue::epuisesProvider);
    const QSet<QString> epuises = epuisesValeur.hasValue() ? *epuisesValeur.valueOrNull() : QSet<QString>();
    const QHash<QString, QColor> couleurs = _container.read(Catalogue::couleursRayonsProvider);

    const QList<Shared::Categorie> rayons = rayonsAffiches(produits, categories);
    // `_rayonChoisi` itself is not cleared when its shelf disappears, so the choice applies again
    // if the shelf comes back.
    const std::optional<QString> applique = rayonApplique(_rayonChoisi, rayons);
    // Chips show from two shelves on; below that, the empty list hides the row.
    montrerRayons(rayons.size() >= 2 ? rayons : QList<Shared::Categorie>(), applique, couleurs);

    std::vector<Local::LocalProduit> affiches = produitsAffiches(produits, applique, _recherche,
                                                                 {.restaurant = _restaurant, .epuises = epuises, .categories = categories});
    const bool aucun = affiches.empty();

    // Recorded with the rows it describes: the next `rafraichir` compares against it to decide
    // whether they still hold.
    _sources = sources();
    const QHash<QString, int> quantites = quantitesAuPanier();
    const Catalogue::Tarif tarif = _container.read(tarifProvider);
    const QString origine = _container.read(Shared::Images::apiOriginProvider);
    std::vector<Article> articles;
    articles.reserve(affiches.size());
    for (Local::LocalProduit &p : affiches) {
        // A restaurant sells at the product's suggested price whatever the tier, in line with the
        // tier chooser being hidden there.
        Article a{.prix = _restaurant ? p.prixVenteSuggere : Catalogue::prixSelonTarif(Catalogue::prixDuProduit(p), tarif),
                  .restaurant = _restaurant,
                  .photo = p.imageUrl ? Shared::Images::absoluteMediaUrl(origine, p.imageUrl) : QString(),
                  .quantite = quantites.value(p.id),
                  .disponible = disponible(p, _restaurant, epuises)};
        if (p.categorieId)
            if (const auto couleur = couleurs.constFind(*p.categorieId); couleur != couleurs.cend())
                a.couleur = *couleur;
        // Moved last, because the price, photo, quantity, availability and colour above are all
        // read from `p`.
        a.produit = std::move(p);
        articles.push_back(std::move(a));
    }
    // The product's id serves as the row's key. The spelled-out return type hands back a
    // reference; without it the lambda would copy each id.
    _modele->setRows(std::move(articles), [](const Article &a) -> const QString & { return a.produit.id; });

    QString titre;
    QString texte;
    if (stock.hasValue() && produits.empty()) {
        titre = _restaurant ? u"Votre menu est vide"_s : u"Aucun article à vendre"_s;
        texte = _restaurant ? u"Ajoutez vos plats et boissons dans l’onglet Menu : ils apparaissent ici, prêts à vendre."_s
                            : u"Ajoutez vos articles dans l’onglet Produits : ils apparaissent ici, prêts à vendre."_s;
    } else if (stock.hasValue() && aucun) {
        titre = u"Rien ne correspond"_s;
        const QString cherche = _recherche.trimmed();
        texte = cherche.isEmpty() ? u"Aucun article dans ce rayon."_s : u"Aucun article ne contient « "_s + cherche + u" »."_s;
    }
    // The empty state shows exactly while there is a title; while the catalogue loads, neither.
    if (titre != _titreVide || texte != _texteVide) {
        _titreVide = titre;
        _texteVide = texte;
        if (_vide) {
            // QStackedWidget does not delete a page it lets go, so the old one needs both calls.
            // The pointer is then cleared, since the choice of page below depends on it.
            _zone->removeWidget(_vide);
            _vide->deleteLater();
            _vide = nullptr;
        }
        if (!titre.isEmpty()) {
            _vide = new Shared::EtatVide(titre == u"Rien ne correspond"_s ? Shared::Icones::rechercheVide : Shared::Icones::produits,
                                         titre, {.message = texte}, _zone);
            _vide->setObjectName(u"etatVide"_s);
            _zone->addWidget(_vide);
        }
    }
    _zone->setCurrentWidget(_vide ? _vide : static_cast<QWidget *>(_vue));
}

// Builds the chips again only when their description changes; rebuilding at each keystroke would
// lose the row's scroll position. A chosen shelf "Boissons" with id b1 and colour #aa0000 is
// described as "Boissons*|b1|#aa0000". What alters a chip's look has to be part of that text.
void VenteRapideScreen::montrerRayons(const QList<Shared::Categorie> &rayons, const std::optional<QString> &applique,
                                      const QHash<QString, QColor> &couleurs)
{
    QStringList libelles;
    if (!rayons.isEmpty()) {
        libelles << u"Tout"_s + (applique ? QString() : u"*"_s);
        for (const auto &r : rayons)
            libelles << r.nom + (applique == r.id ? u"*"_s : QString()) + u"|"_s + r.id + u"|"_s + couleurs.value(r.id).name();
    }
    // The form is part of the description because it decides the chips' height and whether they
    // wrap.
    libelles << (_bureau ? u"bureau"_s : u"etroit"_s);
    if (libelles == _libellesRayons)
        return;
    _libellesRayons = libelles;
    _defilementRayons->setVisible(!rayons.isEmpty());
    auto *contenu = new QWidget;
    contenu->setObjectName(u"puces"_s);
    contenu->setAutoFillBackground(false);
    const int hauteur = _bureau ? 40 : 44;
    QLayout *disposition = nullptr;
    if (_bureau) {
        auto *flux = new Shared::FlowLayout(8, 8, contenu);
        disposition = flux;
        _defilementRayons->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        _defilementRayons->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    } else {
        auto *rangee = new QHBoxLayout(contenu);
        rangee->setSpacing(8);
        disposition = rangee;
        _defilementRayons->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        _defilementRayons->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    }
    disposition->setContentsMargins(kMarge, 4, kMarge, 4);
    const auto ajouter = [&](const QString &nom, const std::optional<QString> &id, const std::optional<QColor> &couleur) {
        // Comparing the two optionals covers "Tout" as well: no applied shelf equals no id, so
        // that chip shows as chosen.
        auto *puce = puceRayon(nom, applique == id, couleur, hauteur, contenu);
        // `id` is captured by value, since the shelves it comes from are gone once this method
        // returns.
        connect(puce, &QPushButton::clicked, this, [this, id] { choisirRayon(id); });
        disposition->addWidget(puce);
    };
    if (!rayons.isEmpty()) {
        ajouter(u"Tout"_s, std::nullopt, std::nullopt);
        for (const auto &r : rayons)
            ajouter(r.nom, r.id, couleurs.contains(r.id) ? std::optional(couleurs.value(r.id)) : std::nullopt);
    }
    // Takes up the spare width on the right, so that a few chips stay grouped on the left.
    if (auto *rangee = qobject_cast<QHBoxLayout *>(disposition))
        rangee->addStretch();
    // The scroll area takes ownership and deletes the chips it held before. The layout has to be
    // on the content by now, or Qt would not show it.
    _defilementRayons->setWidget(contenu);
    Shared::defilerLateralement(_defilementRayons);
    ajusterRayons();
}

void VenteRapideScreen::ajusterRayons()
{
    auto *contenu = _defilementRayons->widget();
    // A resize can come before the first chips exist.
    if (!contenu)
        return;
    const int hauteur = _bureau ? 40 : 44;
    // The desktop's chips wrap: the row is as tall as the lines they take at the column's width.
    const int largeur = _colonne->width();
    // The 8 is the layout's margins, 4 above and 4 below: a narrow row is 44 + 8 = 52 high. On the
    // desktop the wrapping layout answers for the column's width, so the height has to be asked
    // again when that width changes.
    const int besoin = _bureau && contenu->layout()->hasHeightForWidth() ? contenu->layout()->heightForWidth(largeur) : hauteur + 8;
    _defilementRayons->setFixedHeight(std::max(hauteur + 8, besoin));
}

// Copies of the products in the order of the rows, as last filtered; a search still waiting is not
// reflected.
std::vector<Local::LocalProduit> VenteRapideScreen::affiches() const
{
    std::vector<Local::LocalProduit> produits;
    produits.reserve(size_t(_modele->size()));
    for (int i = 0; i < _modele->size(); ++i)
        produits.push_back(_modele->row(i).produit);
    return produits;
}

QStringList VenteRapideScreen::rayons() const
{
    QStringList noms;
    // Visibility is asked relative to the screen, so the answer holds even while the screen itself
    // is not shown.
    if (!_defilementRayons->isVisibleTo(this) || !_defilementRayons->widget())
        return noms;
    for (auto *puce : _defilementRayons->widget()->findChildren<QPushButton *>(u"rayon"_s, Qt::FindDirectChildrenOnly))
        noms << puce->text() + (puce->isChecked() ? u" ✓"_s : QString());
    return noms;
}

void VenteRapideScreen::choisirRayon(const std::optional<QString> &rayon)
{
    _rayonChoisi = rayon;
    filtrer();
}

QString VenteRapideScreen::titreVide() const
{
    return _vide ? _titreVide : QString();
}

QString VenteRapideScreen::texteVide() const
{
    return _vide ? _texteVide : QString();
}

// Chooses the form from the window's width, not from the screen's own, which may be only a part of
// it. It runs at each resize and show, so the steps that cost more are kept for a real change of
// form.
void VenteRapideScreen::disposer()
{
    const QWidget *fenetre = window();
    const int largeurFenetre = fenetre && fenetre != this ? fenetre->width() : width();
    const bool bureau = Shared::estBureau(qreal(largeurFenetre));
    const bool change = bureau != _bureau;
    _bureau = bureau;
    _ticket->setVisible(_bureau);
    if (_bureau)
        _ticket->setFixedWidth(largeurTicketBureau(largeurFenetre));
    animerBarre(!_bureau && !_container.read(panierProvider).isEmpty());
    // The chips differ between the two forms, and `filtrer` is what rebuilds them.
    if (change)
        filtrer();
    ajusterRayons();
    placerGrille();
}

void VenteRapideScreen::placerGrille()
{
    // The view's own width is known once laid out; before, the column's share of the window.
    const int largeur = std::max(1, _vue->isVisible() ? _vue->width() : _colonne->width());
    // One row per product across the full width less both margins: a view 400 wide gives rows of
    // 368.
    if (_liste) {
        _vue->setViewMode(QListView::ListMode);
        _vue->setFlow(QListView::TopToBottom);
        _vue->setWrapping(false);
        _vue->setMarges(kMarge, 4, kMarge, 8);
        const QSize taille(std::max(1, largeur - 2 * kMarge), DelegueArticle::kHauteurLigne + DelegueArticle::kEcartListe);
        _delegue->setCase(taille);
        _vue->setGridSize(taille);
        return;
    }
    _colonnes = colonnesGrille(largeur, _bureau);
    // The slots share the room left of the scroll bar, so that the columns always fit.
    const int barre = _vue->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, _vue->verticalScrollBar());
    // Each slot includes its own gap. The 2 spare pixels and the rounding down of the division
    // keep the columns' sum within the room, so the last one does not wrap, unless the view is so
    // narrow that the 40 minimum applies.
    const int place = largeur - kMarge - (kMarge - DelegueArticle::kEcartGrille) - barre - 2;
    const int colonne = std::max(40 + DelegueArticle::kEcartGrille, place / _colonnes);
    const int cellule = colonne - DelegueArticle::kEcartGrille;
    // Narrow cards keep a fixed proportion of width to height: 110 wide gives int(110 / 0.72) =
    // 152 high. Desktop cards are 196 high whatever their width.
    const int hauteur = _bureau ? 196 : int(cellule / 0.72);
    const QSize taille(colonne, hauteur + DelegueArticle::kEcartGrille);
    // The grid is a list flowing left to right with wrapping. Both forms set the flow and the
    // wrapping in full, because the view may come from the other one.
    _vue->setViewMode(QListView::ListMode);
    _vue->setFlow(QListView::LeftToRight);
    _vue->setWrapping(true);
    // The last column's gap falls in the right margin.
    _vue->setMarges(kMarge, 4, kMarge - DelegueArticle::kEcartGrille, 8);
    _delegue->setCase(taille);
    _vue->setGridSize(taille);
}

// Slides the bar in or out by animating its maximum height, so that the layout gives up or takes
// back the room step by step. A reversal halfway starts from the height reached.
void VenteRapideScreen::animerBarre(bool visible)
{
    // Asked at every refresh: only a change of what the bar should be moves it.
    if (visible == _barreVisible)
        return;
    _barreVisible = visible;
    const int duree = Theme::AppMotion::duree(150);
    const int hauteur = std::max(1, _barre->sizeHint().height());
    // Stopped short of its end, an animation does not emit `finished`, so the target of the
    // interrupted move is not applied.
    if (_animationBarre)
        _animationBarre->stop();
    // With no duration the final state is set at once, including the height limit an interrupted
    // move may have left.
    if (duree <= 0) {
        _barre->setMaximumHeight(QWIDGETSIZE_MAX);
        _barre->setVisible(visible);
        return;
    }
    if (!_animationBarre) {
        _animationBarre = new QVariantAnimation(this);
        _animationBarre->setEasingCurve(QEasingCurve::OutCubic);
        connect(_animationBarre, &QVariantAnimation::valueChanged, this,
                [this](const QVariant &v) { _barre->setMaximumHeight(v.toInt()); });
    }
    // The earlier handler carries the earlier `visible` and would run beside the new one. The
    // connection to `valueChanged` is made once and stays.
    disconnect(_animationBarre, &QVariantAnimation::finished, this, nullptr);
    _animationBarre->setDuration(duree);
    // Going up again while the bar is 30 high out of 64 starts at 30; a hidden bar starts at 0.
    const int depart = _barre->isVisible() ? std::min(_barre->height(), hauteur) : 0;
    _animationBarre->setStartValue(depart);
    _animationBarre->setEndValue(visible ? hauteur : 0);
    connect(_animationBarre, &QVariantAnimation::finished, this, [this, visible] {
        _barre->setVisible(visible);
        // Lifts the limit once the move is over; left in place, it would hold the bar at 0 after
        // hiding, or keep it from growing with its content.
        _barre->setMaximumHeight(QWIDGETSIZE_MAX);
    });
    // Limited before it is shown, so that the bar does not appear at its full height for an
    // instant.
    _barre->setMaximumHeight(depart);
    _barre->setVisible(true);
    _animationBarre->start();
}

void VenteRapideScreen::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    disposer();
}

void VenteRapideScreen::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // The screen may have been built before it was placed in its window, so the form is worked out
    // again now.
    disposer();
    if (_bureau)
        _champ->setFocus();
}

// Handles presses, releases and tooltips for the cards, which are painted by the delegate and are
// not widgets of their own. The part under the pointer is worked out from the position by
// `_delegue->partie`. Returning true keeps the event from the view; false lets the view handle it
// as well.
bool VenteRapideScreen::eventFilter(QObject *objet, QEvent *evenement)
{
    if (objet != _vue->viewport())
        return QWidget::eventFilter(objet, evenement);
    if (evenement->type() == QEvent::Resize) {
        // Sizes come from the view's width, which does not move when the scroll bar comes or goes,
        // so the repeated call settles on the same sizes. False is returned because the view has
        // its own layout to redo.
        placerGrille();
        return false;
    }
    if (evenement->type() == QEvent::MouseButtonPress) {
        auto *souris = static_cast<QMouseEvent *>(evenement);
        // Held as a persistent index, so that it follows its row if the rows move between press
        // and release.
        _appuye = _vue->indexAt(souris->position().toPoint());
        _enfoncee = _appuye;
        return true;
    }
    if (evenement->type() == QEvent::MouseButtonRelease) {
        auto *souris = static_cast<QMouseEvent *>(evenement);
        const QModelIndex index = _vue->indexAt(souris->position().toPoint());
        const bool memeLigne = index.isValid() && index == _appuye;
        // Cleared before the early return, so that a press abandoned elsewhere cannot pair up with
        // a later release.
        _appuye = QPersistentModelIndex();
        // A release over another row ends a drag, not a tap.
        if (souris->button() != Qt::LeftButton || !memeLigne)
            return false;
        // A copy, not a reference: the calls below change the basket or leave the screen's form,
        // and the model's rows may be renewed while the article is still in use.
        const Article article = _modele->row(index.row());
        switch (_delegue->partie(_vue->visualRect(index), article, souris->position())) {
        case DelegueArticle::Partie::moins:
            moins(article.produit);
            break;
        // An unavailable product is not added from the plus either; `toucher` tells the seller
        // why.
        case DelegueArticle::Partie::plus:
            if (article.disponible)
                plus(article.produit);
            else
                toucher(article);
            break;
        case DelegueArticle::Partie::carte:
            toucher(article);
            break;
        }
        return true;
    }
    if (evenement->type() == QEvent::ToolTip) {
        auto *aide = static_cast<QHelpEvent *>(evenement);
        const QModelIndex index = _vue->indexAt(aide->pos());
        if (!index.isValid()) {
            QToolTip::hideText();
            return true;
        }
        // A reference is enough here, as nothing changes the rows before the text is shown.
        const Article &article = _modele->row(index.row());
        const QString texte = DelegueArticle::infoBulle(_delegue->partie(_vue->visualRect(index), article, aide->pos()), article);
        if (texte.isEmpty())
            QToolTip::hideText();
        else
            QToolTip::showText(aide->globalPos(), texte, _vue->viewport());
        return true;
    }
    return false;
}

// Depends on both the trade and the text, so `rafraichir` and `changerRecherche` each call it.
void VenteRapideScreen::montrerScanner()
{
    // The field's own clear button takes its place once something is typed.
    _boutonScanner->setVisible(!_restaurant && _champ->text().isEmpty());
}

void VenteRapideScreen::changerRecherche(const QString &texte)
{
    montrerScanner();
    if (texte == _recherche)
        return;
    _recherche = texte;
    // Only asks for the filtering, so the rows may lag behind `_recherche`; `appliquerRecherche`
    // is there for code that needs them up to date.
    _filtrage.request();
}

// The explicit call brings `_recherche` up to date whether or not the field has reported its
// clearing; if it has, the call finds nothing left to do.
void VenteRapideScreen::vider()
{
    _champ->clear();
    changerRecherche(QString());
    reprendreRecherche();
}

// On narrow windows the field is left alone, so a sale does not pull the focus into it.
void VenteRapideScreen::reprendreRecherche()
{
    if (_bureau)
        _champ->setFocus();
}

void VenteRapideScreen::clic()
{
    _container.read(Core::audioPlayerProvider)->clicSelection();
}

void VenteRapideScreen::toucher(const Article &article)
{
    if (article.disponible) {
        plus(article.produit);
        return;
    }
    Shared::AppSnackbar::info(this, article.produit.nom + (article.restaurant ? u" n’est pas disponible. Remettez-le dans Menu."_s
                                                                                : u" n’est plus en stock."_s));
}

// Common path of the cards, the plus button, Return and the codes. A product sold by serial number
// adds no line here: its unit has to be chosen, so the full checkout is asked for instead.
void VenteRapideScreen::plus(const Local::LocalProduit &produit)
{
    if (produit.gereParSerie) {
        _container.read(Restaurant::caisseCompleteProvider.notifier()).set(true);
        Shared::AppSnackbar::info(this, u"Choisissez l’IMEI de "_s + produit.nom + u" dans la caisse complète."_s);
        return;
    }
    _container.read(panierProvider.notifier()).addProduit(produit);
    clic();
    reprendreRecherche();
}

void VenteRapideScreen::moins(const Local::LocalProduit &produit)
{
    const QList<PanierItem> &panier = _container.read(panierProvider);
    const int index = indexDans(panier, produit.id);
    // No ordinary line holds the product: it may be in the basket only within a bundle or as a
    // serial unit, which this button leaves alone.
    if (index < 0)
        return;
    // From a quantity of 1 this passes 0, and what becomes of the line is left to the notifier.
    _container.read(panierProvider.notifier()).updateQuantite(index, panier.at(index).quantite - 1);
    clic();
}

void VenteRapideScreen::payer()
{
    Async::launch(payerDans(this, _lifetime.token()));
}

// Static, with the screen passed as a pointer, because the screen can be destroyed while the sheet
// is open. Only the token, held in the coroutine's frame, can then say whether `moi` may still be
// used.
QCoro::Task<void> VenteRapideScreen::payerDans(VenteRapideScreen *moi, Async::StopToken stop)
{
    // One sheet at a time: a second tap while it opens does nothing.
    if (stop.stopRequested() || moi->_paiementOuvert)
        co_return;
    // Raised before the first wait, so that a second tap already finds it.
    moi->_paiementOuvert = true;
    emit moi->paiementOuvert();
    auto feuille = ouvrirFeuillePaiement(moi->_container, moi);
    co_await std::move(feuille);
    // Comes before the two lines that use `moi`: once a stop is requested, the screen may no
    // longer exist.
    if (stop.stopRequested())
        co_return;
    moi->_paiementOuvert = false;
    moi->reprendreRecherche();
}

void VenteRapideScreen::voirPanier()
{
    // The sheet's callbacks may run after the screen is gone; the guarded pointer is then null and
    // they do nothing.
    QPointer<VenteRapideScreen> moi(this);
    Async::launch(ouvrirFeuillePanier(
        _container, this,
        [moi] {
            if (moi)
                moi->payer();
        },
        [moi] {
            if (moi)
                viderPanier(moi, moi->_container);
        }));
}

// Gives callers a task to wait on; the field and the keyboard helper launch `validerDans`
// directly.
QCoro::Task<void> VenteRapideScreen::valider(QString texte)
{
    co_await validerDans(this, _lifetime.token(), std::move(texte));
}

// Decides what Return means. Without text it opens the payment when the basket holds something.
// With text it tries an exact code first, then a search that leaves a single product, and
// otherwise says why nothing was added or leaves the results on show.
QCoro::Task<void> VenteRapideScreen::validerDans(VenteRapideScreen *moi, Async::StopToken stop, QString brut)
{
    if (stop.stopRequested())
        co_return;
    const QString texte = brut.trimmed();
    if (texte.isEmpty()) {
        if (!moi->_container.read(panierProvider).isEmpty())
            moi->payer();
        co_return;
    }
    // The code is looked up before the catalogue is filtered for it: found, the search empties
    // again and the products shown never had to change. Whatever the end, the filtering follows.
    moi->_filtrage.cancel();
    // Runs at each way out, including an exception. It can also run after the screen's
    // destruction, hence the guarded pointer rather than `moi`.
    const auto reprise = qScopeGuard([ecran = QPointer<VenteRapideScreen>(moi)] {
        if (ecran)
            ecran->_filtrage.request();
    });
    auto recherche = ajouterParCodeDans(moi, stop, texte);
    const bool trouve = co_await std::move(recherche);
    // Tested before `trouve`, because the lookup also answers false when the screen is going away.
    if (stop.stopRequested())
        co_return;
    if (trouve) {
        moi->vider();
        co_return;
    }
    // The products the search shows now.
    moi->appliquerRecherche();
    if (moi->_modele->size() == 1) {
        // Copied, as adding the product and emptying the search may both renew the rows.
        const Local::LocalProduit produit = moi->_modele->row(0).produit;
        const auto &epuises = moi->_container.read(Catalogue::epuisesProvider);
        if (disponible(produit, moi->_restaurant, epuises.hasValue() ? *epuises.valueOrNull() : QSet<QString>())) {
            moi->plus(produit);
            moi->vider();
            co_return;
        }
        Shared::AppSnackbar::info(moi, produit.nom + u" n’est plus en stock."_s);
    } else if (moi->_modele->size() == 0 && estCodeChiffre(texte)) {
        // Reserved for six digits or more: a word that matches nothing already has the empty state
        // to say so.
        moi->_container.read(Core::audioPlayerProvider)->impactFort();
        Shared::AppSnackbar::error(moi, u"Aucun article n’a le code "_s + texte + u"."_s);
        // The next scan replaces the code.
        moi->_champ->selectAll();
    }
    moi->reprendreRecherche();
}

// True means the code has been dealt with, whether a product was added or the full checkout took
// it over. False covers an unknown code, no current shop and a stopped screen alike, so callers
// test the token before announcing that a code is unknown.
QCoro::Task<bool> VenteRapideScreen::ajouterParCodeDans(VenteRapideScreen *moi, Async::StopToken stop, QString code)
{
    using Nature = CodeResolu::Nature;
    if (stop.stopRequested())
        co_return false;
    State::ProviderContainer &container = moi->_container;
    auto attente = Auth::attendreBoutiqueCourante(container);
    // Waits for the shop instead of giving up, since a code can be entered before the shop is
    // known.
    const std::optional<QString> boutique = co_await std::move(attente);
    if (!boutique || stop.stopRequested())
        co_return false;
    // A restaurant sells neither serial units nor packagings: a code is a dish's or a drink's
    // barcode, whatever else in the catalogue carries it.
    if (moi->_restaurant) {
        auto lecture = produitDuCodeBarre(container, *boutique, code);
        const std::optional<Local::LocalProduit> produit = co_await std::move(lecture);
        if (!produit || stop.stopRequested())
            co_return false;
        moi->plus(*produit);
        Shared::AppSnackbar::success(moi, produit->nom + u" ajouté"_s);
        co_return true;
    }
    auto resolution = resoudreCode(container, *boutique, code);
    const CodeResolu trouve = co_await std::move(resolution);
    if (stop.stopRequested())
        co_return false;
    switch (trouve.nature) {
    case Nature::produit:
        moi->plus(*trouve.produit);
        Shared::AppSnackbar::success(moi, trouve.produit->nom + u" ajouté"_s);
        co_return true;
    case Nature::inconnu:
        co_return false;
    // These natures are listed instead of falling under a default, so that a compiler can warn
    // when a new one is added.
    case Nature::unite:
    case Nature::uniteVendue:
    case Nature::uniteDansLaVente:
    case Nature::emballage:
        break;
    }
    // A serial unit or a packaging barcode: the full checkout sells it, and takes the code over.
    container.read(codeRemisProvider.notifier()).set(code);
    // Set after the code, so that the full checkout finds the code already waiting when it opens.
    container.read(Restaurant::caisseCompleteProvider.notifier()).set(true);
    co_return true;
}

// Reads one code with the scanner, then looks it up as typed text would be. The search field takes
// no part: an unknown code gives a sound and a message and leaves the products shown as they are.
QCoro::Task<void> VenteRapideScreen::scannerDans(VenteRapideScreen *moi, Async::StopToken stop)
{
    if (stop.stopRequested())
        co_return;
    auto scan = scannerUnCode(moi);
    const std::optional<QString> lu = co_await std::move(scan);
    // No code read means there is nothing to look up or report.
    if (!lu || stop.stopRequested())
        co_return;
    const QString code = *lu;
    auto recherche = ajouterParCodeDans(moi, stop, code);
    const bool trouve = co_await std::move(recherche);
    if (trouve || stop.stopRequested())
        co_return;
    moi->_container.read(Core::audioPlayerProvider)->impactFort();
    Shared::AppSnackbar::error(moi, u"Aucun article n’a le code "_s + code + u"."_s);
}

// The parent owns the new screen; with a null parent, deleting it falls to the caller.
QWidget *ecranVenteRapide(State::ProviderContainer &container, QWidget *parent)
{
    return new VenteRapideScreen(container, parent);
}

} // namespace Kovalu::Caisse

#include "moc_vente_rapide_screen.cpp"
