/*
 * Builds the counting page once, then repaints it from two functions: refresh copies the watched
 * providers into members, and refiltrer turns those members and the current filters into the rows
 * of the list. The search field and the filter chips need only refiltrer, while a provider change
 * or a new shelf goes through refresh, which ends in refiltrer. A tapped card, a scanned code and
 * a typed code all end in saisir, which asks for the quantity and gives it to the inventory
 * actions. saisir leaves the cached counts alone; they change when refresh next reads the
 * providers. Coroutines that use the screen after a wait take a stop token before it and test it
 * afterwards.
 */
#include "features/stock/screens/comptage_screen.h"

#include "core/errors/server_error.h"
#include "features/catalogue/catalogue.h"
#include "features/stock/inventaire.h"
#include "features/stock/screens/comptage_liste.h"
#include "features/stock/screens/comptage_sheets.h"
#include "features/stock/screens/inventaire_elements.h"
#include "framework/async/task.h"
#include "framework/router/router.h"
#include "framework/ui/next_turn.h"
#include "shared/app_button.h"
#include "shared/app_snackbar.h"
#include "shared/champs.h"
#include "shared/confirmation.h"
#include "shared/desktop/fenetre_bureau.h"
#include "shared/icone.h"
#include "shared/images/media_url.h"
#include "shared/layout.h"
#include "shared/scanner/barcode_scanner_screen.h"
#include "shared/theme/colors.h"
#include "shared/theme/fonts.h"
#include "shared/theme/typography.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace Kovalu::Stock {

namespace {

using namespace Qt::StringLiterals;
namespace Couleurs = Theme::Couleurs;
namespace Styles = Theme::Styles;

const QString kRouteBilan = u"/stock/inventaires/bilan"_s;
const QString kRouteInventaires = u"/stock/inventaires"_s;

// One sheet serves both the filter chips and the shelf button, hence the doubled selectors. The
// menu indicator is removed because refresh writes its own arrow at the end of the shelf label.
QString stylePuce()
{
    return u"QPushButton, QToolButton { border: 1px solid %1; border-radius: 16px; padding: 6px 14px; background: white;"
           " color: %2; font-size: 13px; font-weight: 500; }"
           "QPushButton:checked, QToolButton:checked { background: %3; border-color: %4; color: %4; font-weight: 600; }"
           "QToolButton::menu-indicator { image: none; width: 0; }"_s
        .arg(Theme::couleur(Couleurs::bordure).name(), Theme::couleur(Couleurs::encre).name(),
             Theme::couleur(Couleurs::vertPale).name(), Theme::couleur(Couleurs::vert).name());
}

// The shared pointer is taken by value so that the coroutine frame keeps the actions alive until
// preparer ends, even if the screen is destroyed meanwhile.
QCoro::Task<void> preparerEnFond(std::shared_ptr<InventaireActions> actions)
{
    auto preparation = actions->preparer();
    co_await std::move(preparation);
}

} // namespace

// The widgets are created without a parent and get one from the layouts below. _note stays null
// until the note card exists, and refresh touches nearly all of these widgets, so it must not run
// before the body has finished building them.
ComptageScreen::ComptageScreen(State::ProviderContainer &container, QWidget *parent)
    : QWidget(parent), _container(container), _watch(this, container, [this] { refresh(); }),
      _scanner(Shared::Scanner::openBarcodeScanner), _recherche(new Shared::ChampRecherche(u"Chercher un produit"_s)),
      _abandon(actionTitre(Shared::Icones::supprimer, u"Abandonner le comptage"_s, Theme::couleur(Couleurs::erreur), u"abandonner"_s)),
      _rayon(new QToolButton), _pile(new QStackedWidget), _liste(new ListeProduitsComptage), _note(nullptr),
      _barre(new QWidget), _compte(new QLabel), _resultat(new Shared::AppButton(u"Voir le résultat"_s))
{
    setObjectName(u"ComptageScreen"_s);
    setAutoFillBackground(true);
    QPalette fond = palette();
    fond.setColor(QPalette::Window, Theme::couleur(Couleurs::fondPage));
    setPalette(fond);

    auto *colonne = new QVBoxLayout(this);
    colonne->setContentsMargins(0, 0, 0, 0);
    colonne->setSpacing(0);

    auto *corps = new QWidget;
    auto *v = new QVBoxLayout(corps);
    v->setContentsMargins(16, 12, 16, 0);
    v->setSpacing(10);

    auto *entete = new QHBoxLayout;
    entete->addWidget(Shared::Desktop::boutonRetour(_container, corps));
    auto *titre = Theme::texteSimple(u"Comptage"_s, Styles::headlineSmall());
    titre->setObjectName(u"titre"_s);
    entete->addWidget(titre, 1);
    entete->addWidget(_abandon);
    v->addLayout(entete);

    auto *cherche = new QHBoxLayout;
    cherche->setSpacing(8);
    cherche->addWidget(_recherche, 1);
    auto *scan = actionTitre(Shared::Icones::scanner, u"Scanner"_s, Theme::couleur(Couleurs::vert), u"scanner"_s);
    scan->setFixedSize(48, 48);
    scan->setStyleSheet(scan->styleSheet() + u"QToolButton { border: 1px solid %1; background: white; }"_s.arg(Theme::couleur(Couleurs::bordure).name()));
    cherche->addWidget(scan);
    v->addLayout(cherche);

    // Chips keep their width and wrap onto a second line on a narrow window.
    auto *puces = new Shared::FlowLayout(8, 8);
    // puce, choisirFiltre and refresh index _puces by int(filtre), so the order of this list must
    // match the enumerator values counted from 0. Reordering one without the other would put
    // labels and checked states on the wrong chips.
    for (const FiltreComptage f : {FiltreComptage::aCompter, FiltreComptage::comptes, FiltreComptage::tous}) {
        auto *p = new QPushButton;
        p->setCheckable(true);
        p->setCursor(Qt::PointingHandCursor);
        p->setStyleSheet(stylePuce());
        p->setObjectName(u"puce%1"_s.arg(int(f)));
        connect(p, &QPushButton::clicked, this, [this, f] { choisirFiltre(f); });
        puces->addWidget(p);
        _puces.append(p);
    }
    _rayon->setObjectName(u"rayon"_s);
    _rayon->setToolTip(u"Compter un rayon"_s);
    _rayon->setCheckable(true);
    // A press opens the menu at once, so the button needs no clicked handler; the choice arrives
    // through the menu's actions.
    _rayon->setPopupMode(QToolButton::InstantPopup);
    _rayon->setToolButtonStyle(Qt::ToolButtonTextOnly);
    _rayon->setStyleSheet(stylePuce());
    _rayon->setCursor(Qt::PointingHandCursor);
    // The menu starts empty and is owned by the button; refresh refills it with the current
    // shelves.
    _rayon->setMenu(new QMenu(_rayon));
    puces->addWidget(_rayon);
    v->addLayout(puces);

    auto *noteHote = new QWidget;
    auto *noteColonne = new QVBoxLayout(noteHote);
    noteColonne->setContentsMargins(0, 8, 0, 0);
    auto *carte = noteInventaire(Shared::Icones::toutCoche, QString());
    // The label is found by its object name, so this string must stay equal to the one
    // noteInventaire sets. refiltrer writes to _note without a null test.
    _note = carte->findChild<QLabel *>(u"noteTexte"_s);
    noteColonne->addWidget(carte);
    noteColonne->addStretch();
    // The order matters: the list becomes page 0 and the note page 1, and refiltrer selects the
    // note by that number.
    _pile->addWidget(_liste);
    _pile->addWidget(noteHote);
    v->addWidget(_pile, 1);

    _barre->setObjectName(u"barreComptage"_s);
    // The selector names the bar itself so that the border and background do not spread to the
    // labels and the button inside it. It must match the object name set just above.
    _barre->setStyleSheet(u"#barreComptage { background: white; border-top: 1px solid %1; }"_s.arg(Theme::couleur(Couleurs::bordure).name()));
    _barre->setAttribute(Qt::WA_StyledBackground);
    auto *b = new QHBoxLayout(_barre);
    b->setContentsMargins(16, 12, 16, 12);
    auto *chiffres = new QVBoxLayout;
    chiffres->setSpacing(0);
    _compte->setObjectName(u"compteComptage"_s);
    Theme::appliquerStyle(_compte, Styles::chiffresMoyen());
    chiffres->addWidget(_compte);
    chiffres->addWidget(Theme::texteSimple(u"produits comptés"_s, Styles::bodySmall().avecCouleur(Couleurs::encreDouce)));
    b->addLayout(chiffres, 1);
    _resultat->setObjectName(u"voirResultat"_s);
    _resultat->setAction([this] { voirResultat(); });
    b->addWidget(_resultat);
    _barre->hide();

    auto *page = new QWidget;
    auto *pv = new QVBoxLayout(page);
    pv->setContentsMargins(0, 0, 0, 0);
    pv->setSpacing(0);
    pv->addWidget(corps, 1);
    pv->addWidget(_barre);
    colonne->addWidget(new Shared::LargeurLecture(page, Shared::kLargeurLecture, this), 1);

    // Typing filters the list already in memory; no provider is read on a keystroke.
    connect(_recherche, &QLineEdit::textChanged, this, [this](const QString &texte) {
        _filtres.recherche = texte;
        refiltrer();
    });
    connect(_recherche, &QLineEdit::returnPressed, this, [this] { Async::launch(chercherCode(_recherche->text())); });
    connect(scan, &QToolButton::clicked, this, [this] { Async::launch(scanner()); });
    connect(_abandon, &QToolButton::clicked, this, [this] { Async::launch(abandonner()); });
    connect(_liste, &ListeProduitsComptage::produitChoisi, this, [this](int ligne) {
        // The product is copied because the model can receive another list while the quantity
        // sheet is open.
        const Local::LocalProduit produit = _liste->modele()->produit(ligne);
        // QHash::value alone would give 0 for a product never counted. The contains test keeps the
        // two apart: a count of 0 reopens with 0 in the field, no count opens an empty field.
        const std::optional<qint64> precedent =
            _quantites.contains(produit.id) ? std::optional<qint64>(_quantites.value(produit.id)) : std::nullopt;
        Async::launch(saisir(produit, precedent));
    });

    // Comes last because refresh writes to the chips, the menu, the bar and the list built above.
    _watch.refresh();
    // Deferred to the next turn so that the constructor returns before the preparation begins.
    Ui::onNextTurn(this, [this] { Async::launch(preparerEnFond(_container.read(inventaireActionsProvider))); });
}

// QList::value returns a null pointer for an index outside the list instead of asserting.
QPushButton *ComptageScreen::puce(FiltreComptage filtre) const
{
    return _puces.value(int(filtre));
}

// Reads through the model's rows, so the names follow the current filters and the order on screen.
QStringList ComptageScreen::nomsAffiches() const
{
    QStringList noms;
    for (int i = 0; i < _liste->modele()->rowCount(); ++i)
        noms << _liste->modele()->produit(i).nom;
    return noms;
}

// A click on a checkable button toggles it before this runs, so clicking the active chip would
// switch it off. Setting every chip again restores exactly one checked, and setChecked does not
// emit clicked, so there is no loop.
void ComptageScreen::choisirFiltre(FiltreComptage filtre)
{
    _filtres.filtre = filtre;
    for (int i = 0; i < _puces.size(); ++i)
        _puces[i]->setChecked(i == int(filtre));
    refiltrer();
}

// No value means all shelves, an empty string means products without a shelf, and anything else is
// a category identifier. It calls refresh rather than refiltrer because the chip's text and
// checked state are computed there.
void ComptageScreen::choisirRayon(std::optional<QString> rayon)
{
    _filtres.rayon = std::move(rayon);
    refresh();
}

// Copies what the providers hold into the members that handlers use between two refreshes. Counts,
// packagings and shelves without a value become empty, whereas a stock without a value leaves the
// previous _produits in place.
void ComptageScreen::refresh()
{
    const auto &stock = _watch(Catalogue::stockProvider);
    const auto &comptages = _watch(comptagesProvider);
    const auto &bilan = _watch(bilanComptageProvider);
    const auto &categories = _watch(Catalogue::categoriesProvider);
    const auto &conditionnements = _watch(Catalogue::conditionnementsProvider);
    _liste->modele()->setOrigine(_watch(Shared::Images::apiOriginProvider));

    _comptages = comptages.hasValue() ? *comptages.valueOrNull() : std::vector<Local::ComptageInventaire>();
    // Both indexes are rebuilt from nothing so that a removed count disappears. _quantites feeds
    // the cards and _comptes the filter; if a product came twice, the later quantity would win.
    _quantites.clear();
    _comptes.clear();
    for (const Local::ComptageInventaire &c : _comptages) {
        _quantites.insert(c.produitId, c.quantiteComptee);
        _comptes.insert(c.produitId);
    }
    _conditionnements = conditionnements.hasValue() ? *conditionnements.valueOrNull() : Catalogue::ConditionnementsParProduit();
    const std::vector<Local::LocalCategory> rayons =
        categories.hasValue() ? *categories.valueOrNull() : std::vector<Local::LocalCategory>();
    // The names are normalised once per catalogue, not once per keystroke.
    if (stock.hasValue() && (stock.sharedValue() != _stock || rayons != _categories || !_produits)) {
        // The stock is compared by pointer and the shelves by value, so a refresh with the same
        // stock object and equal shelves keeps the list already built.
        _stock = stock.sharedValue();
        QSet<QString> ids;
        for (const Local::LocalCategory &c : rayons)
            ids.insert(c.id);
        _produits = std::make_shared<const ListeComptage>(produitsAInventorier(*_stock), ids);
    }
    // Assigned only after the comparison above, which needs the previous shelves.
    _categories = rayons;

    // Without a summary the chips fall back on the list: 40 countable products give "À compter
    // (40)" and "Comptés (0)". Before the stock has loaded, both show 0.
    const int aCompter = _produits ? int(_produits->produits().size()) : 0;
    _puces[int(FiltreComptage::aCompter)]->setText(
        u"À compter (%1)"_s.arg(bilan ? bilan->nbRestants() : aCompter));
    _puces[int(FiltreComptage::comptes)]->setText(u"Comptés (%1)"_s.arg(bilan ? bilan->nbComptes : 0));
    _puces[int(FiltreComptage::tous)]->setText(u"Tous"_s);
    for (int i = 0; i < _puces.size(); ++i)
        _puces[i]->setChecked(i == int(_filtres.filtre));

    // The shelf chip and its menu.
    _rayon->setVisible(!_categories.empty());
    QString libelle = u"Tous les rayons"_s;
    // The empty identifier is tested first because it matches no category; it is a choice of its
    // own, distinct from having no shelf filter.
    if (_filtres.rayon && _filtres.rayon->isEmpty())
        libelle = u"Sans rayon"_s;
    else if (_filtres.rayon)
        for (const Local::LocalCategory &c : _categories)
            if (c.id == *_filtres.rayon)
                libelle = c.nom;
    _rayon->setText(QString(QChar(Shared::Icones::vueListe)) + u"  "_s + libelle + u" ▾"_s);
    {
        // The label mixes an icon glyph with ordinary text, so the font lists both families:
        // characters the text family lacks are looked up in the icon family.
        QFont police = _rayon->font();
        police.setFamilies({QString::fromLatin1(Theme::kTextFamily), QString::fromLatin1(Theme::kIconFamily)});
        _rayon->setFont(police);
    }
    // The checked state follows the filter, which also undoes any toggle made by the button
    // itself.
    _rayon->setChecked(_filtres.rayon.has_value());
    QMenu *menu = _rayon->menu();
    menu->clear();
    menu->addAction(u"Tous les rayons"_s, this, [this] { choisirRayon(std::nullopt); });
    // The identifier is captured by value, since c refers to an element of _categories and that
    // vector is replaced at each refresh.
    for (const Local::LocalCategory &c : _categories)
        menu->addAction(c.nom, this, [this, id = c.id] { choisirRayon(id); });
    menu->addAction(u"Sans rayon"_s, this, [this] { choisirRayon(QString()); });

    _abandon->setVisible(!_comptages.empty());
    _barre->setVisible(bilan.has_value());
    if (bilan)
        _compte->setText(u"%1 / %2"_s.arg(bilan->nbComptes).arg(bilan->nbACompter));
    refiltrer();
}

// The positions are indexes into the list that produced them, so the model receives both together.
// Positions kept from an earlier _produits would point at other products.
void ComptageScreen::refiltrer()
{
    // Until a stock has loaded, the list page stays in front, so that loading is not announced as
    // an empty result.
    if (!_produits) {
        _pile->setCurrentWidget(_liste);
        return;
    }
    const std::vector<int> positions = _produits->filtrer(_filtres, _comptes);
    _liste->montrer(_produits, positions, _quantites);
    if (positions.empty()) {
        _note->setText(noteListeVide(_filtres));
        _pile->setCurrentIndex(1);
    } else {
        _pile->setCurrentWidget(_liste);
    }
}

// Parameters are taken by value because the coroutine goes on after its caller has returned and
// its locals are gone.
QCoro::Task<void> ComptageScreen::saisir(Local::LocalProduit produit, std::optional<qint64> precedent)
{
    const Async::StopToken stop = _lifetime.token();
    const std::vector<Local::LocalConditionnement> emballages = _conditionnements.value(produit.id);
    std::vector<Catalogue::NiveauVente> niveaux = Catalogue::niveauxDeVente(produit, emballages);
    auto feuille = saisirQuantite(this, produit, std::move(niveaux), precedent);
    const std::optional<qint64> quantite = co_await std::move(feuille);
    // No value means the sheet was dismissed and nothing is recorded. A quantity of 0 is a real
    // answer and passes this test.
    if (!quantite || stop.stopRequested())
        co_return;
    auto actions = _container.read(inventaireActionsProvider);
    // The failure is kept and reported after the handler. The stop token is not given to compter:
    // it only decides whether the error can still be shown on this screen.
    std::exception_ptr echec;
    try {
        auto comptage = actions->compter(produit, *quantite);
        co_await std::move(comptage);
    } catch (...) {
        echec = std::current_exception();
    }
    if (echec && !stop.stopRequested())
        Shared::AppSnackbar::error(this, Core::messageErreur(echec));
}

QCoro::Task<void> ComptageScreen::scanner()
{
    const Async::StopToken stop = _lifetime.token();
    auto lecture = _scanner(this, u"Scanner un produit"_s);
    const std::optional<QString> code = co_await std::move(lecture);
    // No code means the scanner was left without a reading. The token is tested before
    // ouvrirPourCode because that function reads the members.
    if (!code || stop.stopRequested())
        co_return;
    auto ouverture = ouvrirPourCode(*code);
    co_await std::move(ouverture);
}

QCoro::Task<void> ComptageScreen::chercherCode(QString code)
{
    const QString lu = code.trimmed();
    if (lu.isEmpty() || !_produits)
        co_return;
    // The search covers the whole countable list, not the filtered rows, so a code opens its
    // product even when the current filter or shelf hides it.
    const auto trouve = produitDuCode(lu, _produits->produits(), _conditionnements, _comptages);
    // A name typed then Enter only filters; a code opens the product as a camera scan does.
    if (!trouve)
        co_return;
    // Emptying the field emits textChanged, which drops the code from the filters and brings the
    // rows back before the sheet opens.
    _recherche->clear();
    auto saisie = saisir(trouve->produit, trouve->quantite);
    co_await std::move(saisie);
}

// Unlike chercherCode, an unmatched code gives a message here, since a scan can only have meant a
// product.
QCoro::Task<void> ComptageScreen::ouvrirPourCode(QString code)
{
    const std::optional<ProduitScanne> trouve =
        _produits ? produitDuCode(code.trimmed(), _produits->produits(), _conditionnements, _comptages) : std::nullopt;
    if (!trouve) {
        Shared::AppSnackbar::error(this, u"Aucun produit avec ce code-barres."_s);
        co_return;
    }
    auto saisie = saisir(trouve->produit, trouve->quantite);
    co_await std::move(saisie);
}

QCoro::Task<void> ComptageScreen::abandonner()
{
    const Async::StopToken stop = _lifetime.token();
    Shared::OptionsConfirmation options;
    options.danger = true;
    options.message = u"Les quantités déjà saisies seront effacées. Le stock ne change pas."_s;
    auto question = Shared::confirmer(this, u"Abandonner"_s, u"Abandonner le comptage ?"_s, options);
    const bool oui = co_await std::move(question);
    if (!oui || stop.stopRequested())
        co_return;
    auto actions = _container.read(inventaireActionsProvider);
    std::exception_ptr echec;
    try {
        auto vidage = actions->abandonner();
        co_await std::move(vidage);
    } catch (...) {
        echec = std::current_exception();
    }
    // Tested before the error as well as before the navigation, because both use the widget.
    if (stop.stopRequested())
        co_return;
    // A failure keeps the user on the page, with the message shown; only a completed abandon
    // leaves it.
    if (echec) {
        Shared::AppSnackbar::error(this, Core::messageErreur(echec));
        co_return;
    }
    if (auto *routeur = Router::Router::of(this)) {
        // With no page beneath this one there is nothing to return to, so the inventory list is
        // opened instead.
        if (routeur->canPop())
            routeur->pop();
        else
            routeur->go(kRouteInventaires);
    }
}

// The summary is read at the moment of the click. A missing summary and one with nothing counted
// are refused alike, so the result page is not opened from here without a counted product.
void ComptageScreen::voirResultat()
{
    const std::optional<BilanComptage> bilan = _container.read(bilanComptageProvider);
    if (!bilan || bilan->nbComptes == 0) {
        Shared::AppSnackbar::error(this, u"Comptez au moins un produit."_s);
        return;
    }
    if (auto *routeur = Router::Router::of(this))
        routeur->push(kRouteBilan);
}

} // namespace Kovalu::Stock

#include "moc_comptage_screen.cpp"
