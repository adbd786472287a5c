/*
 * Shows the shop's products with their search, filters, choice and tools, in a desktop or a phone
 * layout. refresh reads the watched providers and feeds _liste; construire then builds the page if
 * the display or layout changed, and recalculer runs the criteria through _liste into _modele
 * before majControles brings the widgets in line. A change of criteria goes through recalculer,
 * while a change of choice or view needs majControles alone. The table has its own grouped and
 * flat rows, and _modele's result picks those it keeps. construire has to come first, as the later
 * steps fill the widgets it makes.
 */
#include "features/stock/screens/stock_screen.h"

#include "core/errors/server_error.h"
#include "core/utils/accords.h"
#include "features/activite/activite.h"
#include "features/catalogue/catalogue.h"
#include "features/importation/importation.h"
#include "features/stock/etat_stock.h"
#include "features/stock/stock.h"
#include "features/stock/inventaire.h"
#include "features/stock/mouvements_stock.h"
#include "features/stock/screens/modification_groupee_dialog.h"
#include "features/stock/screens/mouvement_stock_dialog.h"
#include "framework/async/task.h"
#include "framework/router/router.h"
#include "framework/ui/next_turn.h"
#include "shared/animations.h"
#include "shared/desktop/ecran_grand_titre.h"
#include "shared/desktop/panneau_controle.h"
#include "shared/desktop/tableau_bureau.h"
#include "shared/etats.h"
#include "shared/icone.h"
#include "shared/images/media_url.h"
#include "shared/layout.h"
#include "shared/theme/colors.h"
#include "shared/theme/fonts.h"

#include <QCheckBox>
#include <QEvent>
#include <QJsonDocument>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollArea>
#include <QShortcut>
#include <QStackedWidget>
#include <QThreadPool>
#include <QToolTip>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace Kovalu::Stock {

// The default opener is empty, and ouvrirOutil tests for that before calling it, so the options
// tool does nothing until the provider is given a real one.
const State::Provider<OuvreurOptionsMenu> ouvrirOptionsMenuProvider{[](State::Ref &) { return OuvreurOptionsMenu(); },
                                                                   {.name = QStringLiteral("ouvrirOptionsMenu")}};

namespace {

using namespace Theme::Couleurs;
using Shared::Desktop::TypeVue;
using Models::Activite::Metier;

// A dialog whose answer the list does not need: its writes reach the list through the providers.
QCoro::Task<void> sansResultat(QCoro::Task<bool> tache)
{
    co_await std::move(tache);
}

// Clicks on the table's check box, stock and state cells, which the row's own tap must not see.
class CellulesTableau final : public QObject {
public:
    // Owned by the table, so it goes with it when the page is rebuilt.
    CellulesTableau(Shared::Desktop::TableauBureau *tableau, StockScreen *ecran)
        : QObject(tableau), _tableau(tableau), _ecran(ecran)
    {
        tableau->vue()->viewport()->installEventFilter(this);
    }
    bool eventFilter(QObject *, QEvent *e) override
    {
        // The stock column has a tooltip of its own; elsewhere, or when its text is empty, a
        // tooltip still open is closed and the event goes on.
        if (e->type() == QEvent::ToolTip) {
            auto *h = static_cast<QHelpEvent *>(e);
            const auto [id, colonne] = cellule(h->pos());
            if (colonne == colStock && _ecran) {
                const QString texte = _ecran->infobulleStockTableau(id);
                if (!texte.isEmpty()) {
                    QToolTip::showText(h->globalPos(), texte, _tableau->vue()->viewport());
                    return true;
                }
            }
            QToolTip::hideText();
            return false;
        }
        if (e->type() != QEvent::MouseButtonRelease)
            return false;
        auto *m = static_cast<QMouseEvent *>(e);
        const auto trouvee = cellule(m->position().toPoint());
        const QString id = trouvee.first;
        const int colonne = trouvee.second;
        if (_ecran && (colonne == colChoix || colonne == colStock || colonne == colEtat)) {
            // Put off to the next turn, so that the table's rows are not remade nor a dialog
            // opened while the view is still handling this release. The id and column are copied,
            // as the index may no longer hold by then.
            Ui::onNextTurn(_ecran, [e = _ecran, id, colonne] { e->toucherTableau(id, colonne); });
            // Returning true keeps the release from the row. A tap on the check box is handled by
            // toucherTableau in both modes; one on stock or state is let through while choosing,
            // where the row's tap toggles the product and toucherTableau returns early.
            return colonne == colChoix || !_ecran->enChoix();
        }
        return false;
    }

private:
    // The product id and the column under a point of the rows; -1 outside a product's cell.
    std::pair<QString, int> cellule(const QPoint &point) const
    {
        const QModelIndex index = _tableau->vue()->indexAt(point);
        if (!index.isValid())
            return {QString(), -1};
        // The view shows filtered rows, so the index goes back to the source model, whose row
        // numbers ligne expects.
        const int source = _tableau->filtre()->mapToSource(index).row();
        auto *modele = static_cast<Shared::Desktop::ModeleTableau *>(_tableau->filtre()->sourceModel());
        if (source < 0 || source >= modele->nombreLignes())
            return {QString(), -1};
        const auto &ligne = modele->ligne(source);
        if (ligne.genre != Shared::Desktop::LigneTableau::Genre::donnee)
            return {QString(), -1};
        const qreal largeur = _tableau->vue()->viewport()->width();
        // Eight pixels are left out on either side. In a viewport 816 wide the columns share 800,
        // and a click at 108 is looked up at 100.
        const qreal x = point.x() - 8;
        for (const auto &place : Shared::Desktop::dispositionColonnes(_tableau->colonnes(), largeur - 16))
            if (x >= place.x && x < place.x + place.largeur)
                return {ligne.id.toString(), place.index};
        return {QString(), -1};
    }

private:
    Shared::Desktop::TableauBureau *_tableau;
    QPointer<StockScreen> _ecran;
};

} // namespace

StockScreen::StockScreen(State::ProviderContainer &container, QWidget *parent)
    : QWidget(parent), _container(container), _modele(new ModeleStock(this)),
      _watch(this, container, [this] { refresh(); })
{
    setObjectName(u"StockScreen"_s);
    setAutoFillBackground(true);
    QPalette fond = palette();
    fond.setColor(QPalette::Window, QColor::fromRgba(fondPage));
    setPalette(fond);
    _racine = new QVBoxLayout(this);
    _racine->setContentsMargins(0, 0, 0, 0);
    _racine->setSpacing(0);
    _suivi = new Shared::SuiviBureau(this);
    // Forgetting what was built makes construire remake the page even though the display stays the
    // same.
    connect(_suivi, &Shared::SuiviBureau::change, this, [this] {
        _construit.reset();
        construire();
        recalculer();
    });
    auto *f5 = new QShortcut(QKeySequence(Qt::Key_F5), this);
    connect(f5, &QShortcut::activated, this, &StockScreen::actualiser);
    // The first reading comes after the layout and _suivi are in place, because refresh builds the
    // page into _racine.
    _watch.refresh();
    // The router is looked up from the screen itself, which its caller may not have placed yet
    // during construction. The back step is taken over when the screen is visible and retour had a
    // choice to end; otherwise it is left to the router.
    Ui::onNextTurn(this, [this] {
        if (auto *r = Router::Router::of(this))
            r->addBackInterceptor(this, [this] { return isVisible() && retour(); });
    });
}

bool StockScreen::restaurant() const
{
    return _activite.metier() == Metier(Metier::restaurant);
}

QString StockScreen::titre() const
{
    return restaurant() ? u"Menu"_s : u"Produits"_s;
}

void StockScreen::refresh()
{
    const auto &produits = _watch(Catalogue::stockProvider);
    const auto &categories = _watch(Catalogue::categoriesProvider);
    _inventaires = _watch(inventairesAValiderProvider);
    _mouvements = _watch(mouvementsRecentsCountProvider);
    _activite = _watch(Activite::activiteActiveProvider);
    _couleurs = _watch(Catalogue::couleursRayonsProvider);
    _origine = _watch(Shared::Images::apiOriginProvider);
    _conditionnements = _watch(Catalogue::conditionnementsProvider).sharedValue();
    // Sold-out dishes are watched for a restaurant alone. restaurant() reads _activite, so this
    // has to follow its update above, and the clear keeps a shop that changed its trade from
    // showing old marks.
    _epuises.clear();
    if (restaurant())
        _epuises = _watch(Catalogue::epuisesProvider).valueOrNull().value_or(QSet<QString>());

    Affichage affichage = Affichage::chargement;
    _erreur = nullptr;
    // Holds the old list past the update, so that it is not freed in the middle of it.
    auto avant = _liste.produits();
    if (produits.hasValue()) {
        // The category list not loaded or failed counts as empty.
        const auto rayons = categories.valueOrNull().value_or(std::vector<Local::LocalCategory>());
        _liste.apres(produits.sharedValue(), rayons);
        affichage = _liste.produits()->empty() ? Affichage::catalogueVide : Affichage::produits;
    } else if (produits.hasError()) {
        _erreur = produits.error();
        affichage = Affichage::erreur;
    }
    _affichage = affichage;
    construire();
    recalculer();
    // Freeing a list of 50,000 products takes the interface thread milliseconds: once the rows
    // read the new list, the one before is freed on a pool thread when the screen held it last.
    if (avant != _liste.produits() && avant.use_count() == 1) {
        // A count of 1 means this local is the last holder; if the model or the table still reads
        // the old list, it is left to them. The outer shared pointer lets the task be copied
        // without adding holders of the list, and reset then frees it inside the task.
        auto ancienne = std::make_shared<decltype(avant)>(std::move(avant));
        QThreadPool::globalInstance()->start([ancienne] { ancienne->reset(); });
    }
}

void StockScreen::construire()
{
    const bool bureau = Shared::estBureau(this);
    // Rebuilding is kept to a change of display or layout: a new emission of the same kind leaves
    // the widgets, the scroll place and the text cursor alone.
    if (_construit == _affichage && _bureauConstruit == bureau && _page)
        return;
    _construit = _affichage;
    _bureauConstruit = bureau;
    // A new frame gets a new search box holding the text typed so far (the old panel, deleted
    // later, still lays its own box out until then).
    const bool avaitLeFocus = _recherche && _recherche->controleur()->hasFocus();
    if (_page) {
        _racine->removeWidget(_page);
        _page->hide();
        // Deleted later because a rebuild may start from a signal of a widget inside this page.
        _page->deleteLater();
    }
    // The floating button is a child of the screen and not of the page, so it needs its own
    // removal.
    if (_flottant)
        _flottant->deleteLater();
    _recherche = new Shared::Desktop::RechercheFacettes(
        {.indication = u"Rechercher un produit"_s, .onFiltres = [this] { ouvrirFiltres(); }});
    _recherche->setObjectName(u"RechercheStock"_s);
    {
        // Putting the text back is not typing: the field's signals are held, and texteChange is
        // connected only afterwards.
        QSignalBlocker silence(_recherche->controleur());
        _recherche->controleur()->setText(_criteres.recherche);
    }
    connect(_recherche, &Shared::Desktop::RechercheFacettes::texteChange, this, &StockScreen::setRecherche);

    auto *corps = new QWidget;
    auto *colonne = new QVBoxLayout(corps);
    colonne->setContentsMargins(0, 0, 0, 0);
    colonne->setSpacing(0);

    // An empty slot for the tools menu, which majControles fills. It sits in the panel on desktop
    // and among the title's actions on the phone.
    _caseMenu = new QWidget;
    auto *caseMenu = new QHBoxLayout(_caseMenu);
    caseMenu->setContentsMargins(0, 0, 0, 0);

    const bool contenu = _affichage == Affichage::produits;
    // An empty shop keeps the panel on desktop, where it carries the tools; on the phone they hang
    // on the large title.
    const bool panneau = contenu || (_affichage == Affichage::catalogueVide && bureau);
    if (panneau) {
        Shared::Desktop::PanneauControle::Options o;
        o.fil = {{titre()}};
        if (bureau && contenu)
            o.onAction = [this] { ajouter(); };
        if (bureau)
            o.outils = _caseMenu;
        if (contenu) {
            o.recherche = _recherche;
            _caseFiltres = new QWidget;
            auto *l = new QHBoxLayout(_caseFiltres);
            l->setContentsMargins(0, 0, 0, 0);
            o.resumeElement = _caseFiltres;
            _selecteur = new Shared::Desktop::SelecteurVue(_vue);
            connect(_selecteur, &Shared::Desktop::SelecteurVue::change, this, &StockScreen::setVue);
            o.complement = _selecteur;
        }
        _panneau = new Shared::Desktop::PanneauControle(std::move(o));
        _panneau->setObjectName(u"PanneauStock"_s);
        colonne->addWidget(_panneau);
    }

    QWidget *principal = nullptr;
    switch (_affichage) {
    case Affichage::chargement: {
        auto *attente = new QWidget;
        auto *l = new QVBoxLayout(attente);
        l->addStretch();
        l->addWidget(new Shared::ChargementDiscret(28), 0, Qt::AlignHCenter);
        l->addStretch();
        attente->setMinimumHeight(200);
        principal = attente;
        break;
    }
    case Affichage::erreur:
        principal = new Shared::EtatErreur(u"Les produits ne s’affichent pas"_s,
                                           {.erreur = Core::messageErreur(_erreur), .onRetry = [this] { actualiser(); }});
        break;
    case Affichage::catalogueVide: {
        auto *bloc = new QWidget;
        auto *l = new QVBoxLayout(bloc);
        l->setContentsMargins(16, 24, 16, 24);
        _etatVide = new Shared::EtatVide(Shared::Icones::produits, u"Pas encore de produits"_s,
                                         {.message = u"Nom et prix suffisent pour vendre."_s,
                                          .actionLabel = u"Ajouter un produit"_s, .action = [this] { ajouter(); }});
        _etatVide->setObjectName(u"CatalogueVide"_s);
        l->addStretch();
        l->addWidget(_etatVide);
        for (auto [texte, action] : {std::pair<QString, std::function<void()>>{
                                         u"Choisir dans une liste toute prête"_s,
                                         [this] {
                                             Async::launch(_container.read(Activite::catalogueMetierProvider)(this, _container));
                                         }},
                                     {u"Importer depuis Odoo ou Excel"_s, [this] { importer(); }}}) {
            auto *b = new QPushButton(texte);
            b->setObjectName(u"BoutonTexte"_s);
            b->setFlat(true);
            b->setCursor(Qt::PointingHandCursor);
            b->setFont(Theme::textFontPx(14, QFont::DemiBold));
            b->setStyleSheet(u"QPushButton { color: %1; border: none; padding: 10px; }"_s.arg(QColor::fromRgba(vert).name()));
            connect(b, &QPushButton::clicked, this, action);
            l->addWidget(b, 0, Qt::AlignHCenter);
        }
        l->addStretch();
        principal = bloc;
        break;
    }
    case Affichage::produits: {
        _caseBarre = new QWidget;
        auto *cb = new QVBoxLayout(_caseBarre);
        cb->setContentsMargins(0, 0, 0, 0);
        colonne->addWidget(_caseBarre);
        _produits = new QStackedWidget;
        // The callback builds a row's preview on request from the state of the screen at that
        // moment, so a changed choice needs a repaint and no new data.
        _vueProduits = new VueProduits(_modele, [this](int ligne) { return apercu(ligne); });
        // On the phone the floating button takes up at least 52 + 16 = 68 pixels above the bottom
        // edge; the margin of 96 gives the last row room to clear it.
        _vueProduits->setMargeBas(bureau ? 48 : 96);
        connect(_vueProduits, &VueProduits::touche, this, &StockScreen::toucher);
        connect(_vueProduits, &VueProduits::appuiLong, this, [this](int ligne) {
            // No long press while choosing: a tap toggles.
            if (!enChoix() && !_modele->estGroupe(ligne))
                commencerChoix(_modele->produit(ligne).id);
        });
        _caseAucun = new QWidget;
        auto *ca = new QVBoxLayout(_caseAucun);
        ca->setContentsMargins(16, 24, 16, 24);
        // _caseAucun is new and empty, so the old key must not make majAucunResultat believe its
        // message is already there.
        _cleAucun.clear();
        if (bureau) {
            _defile = new QScrollArea;
            _defile->setFrameShape(QFrame::NoFrame);
            _defile->setWidgetResizable(true);
            _defile->setWidget(_vueProduits);
            _produits->addWidget(_defile);
            _caseTout = nullptr;
            _tableau = new Shared::Desktop::TableauBureau(colonnesStock([this]() -> QWidget * {
                auto *boite = new QCheckBox;
                boite->setObjectName(u"ToutChoisirTableau"_s);
                boite->setToolTip(u"Tout choisir"_s);
                boite->setTristate(true);
                _caseTout = boite;
                // clicked comes from the user and not from setCheckState, so majTableau can
                // correct the box without starting this again. The click has already changed the
                // box by itself; with no product visible, majTableau puts its state back.
                connect(boite, &QCheckBox::clicked, this, [this] {
                    if (!_modele->resultat().visibles.empty())
                        toutBasculer();
                    else
                        majTableau();
                });
                return boite;
            }));
            _tableau->setObjectName(u"TableauStock"_s);
            // The new table holds no rows; without these resets an unchanged key would leave it
            // empty.
            _cleTableau.reset();
            _elementsTableau.reset();
            new CellulesTableau(_tableau, this);
            connect(_tableau, &Shared::Desktop::TableauBureau::ligneTouchee, this, [this](const QVariant &id) {
                if (const auto *p = produitParId(id.toString())) {
                    if (enChoix())
                        basculer(p->id);
                    else
                        ouvrirProduit(*p);
                }
            });
            connect(_tableau, &Shared::Desktop::TableauBureau::groupeTouche, this,
                    [this](const QVariant &id) { basculerGroupe(id.toString()); });
            _produits->addWidget(_tableau);
            _produits->addWidget(_caseAucun);
            principal = _produits;
        } else {
            _defile = nullptr;
            _tableau = nullptr;
            _produits->addWidget(_vueProduits);
            _produits->addWidget(_caseAucun);
            principal = _produits;
        }
        break;
    }
    }
    colonne->addWidget(principal, 1);

    if (bureau) {
        _page = corps;
    } else {
        auto *defile = new Shared::Desktop::EcranGrandTitre(
            {.titre = titre(), .enTete = new Shared::Desktop::GrandTitre(titre()), .corps = corps, .actions = {_caseMenu}});
        _page = defile;
    }
    _racine->addWidget(_page);
    if (!_recherche->parent())
        _recherche->setParent(_page); // not shown without products, gone with the frame
    // Focus goes back once the new box is in the page, so that typing goes on across the rebuild.
    if (avaitLeFocus)
        _recherche->controleur()->setFocus();
    if (!bureau) {
        _flottant = new QPushButton(QString(QChar(Shared::Icones::ajouter)) + u"  "_s +
                                        (restaurant() ? u"Ajouter un plat"_s : u"Ajouter un produit"_s),
                                    this);
        _flottant->setText(restaurant() ? u"Ajouter un plat"_s : u"Ajouter un produit"_s);
        _flottant->setObjectName(u"BoutonFlottant"_s);
        _flottant->setCursor(Qt::PointingHandCursor);
        _flottant->setFont(Theme::textFontPx(15, QFont::DemiBold));
        _flottant->setMinimumHeight(52);
        _flottant->setStyleSheet(u"QPushButton { background: %1; color: white; border: none; border-radius: 16px; padding: 0 20px; }"_s
                                     .arg(QColor::fromRgba(vert).name()));
        connect(_flottant, &QPushButton::clicked, this, &StockScreen::ajouter);
    }
    // These three lived in the old page and go with it. Cleared pointers make majControles create
    // them in the new slots.
    _barre = nullptr;
    _filtresRapides = nullptr;
    _menu = nullptr;
}

void StockScreen::recalculer()
{
    // The other displays have no rows to show, so the model keeps its last result; majControles
    // still runs for the menu and the floating button.
    if (_affichage == Affichage::produits)
        _modele->montrer(_liste.calculer(_criteres));
    majControles();
}

void StockScreen::majControles()
{
    const bool bureau = _bureauConstruit;
    // The activity goes into the key as compact JSON, so a change in what it writes out remakes
    // the menu, while an emission that changes neither that nor the two counts leaves the menu
    // alone.
    const QString cleMenu = QString::number(_inventaires) + u'|' + QString::number(_mouvements) + u'|' +
                            QString::fromUtf8(QJsonDocument(_activite.toJson()).toJson(QJsonDocument::Compact));
    if (_caseMenu && (!_menu || cleMenu != _cleMenu)) {
        _cleMenu = cleMenu;
        if (_menu) {
            _menu->hide();
            _menu->deleteLater();
        }
        _menu = menuOutils(_inventaires, _mouvements, _activite, [this](Outil o) { ouvrirOutil(o); },
                           bureau ? QColor::fromRgba(encreDouce) : QColor::fromRgba(vert));
        _caseMenu->layout()->addWidget(_menu);
        // Set just for a new menu, which is enough: a change of _affichage goes through
        // construire, which clears _menu.
        _caseMenu->setVisible(_affichage != Affichage::chargement && _affichage != Affichage::erreur);
    }
    if (_flottant) {
        _flottant->setVisible(_affichage == Affichage::produits && !enChoix());
        placerFlottant();
        _flottant->raise();
    }
    // From here on the widgets and the model's result belong to the product display; in the other
    // displays they may be gone or out of date.
    if (_affichage != Affichage::produits)
        return;
    const ResultatStock &r = _modele->resultat();
    const auto cleFiltres = std::make_tuple(r.total, r.finis, r.bientotFinis, int(_criteres.filtre));
    // Compared by what the chips show, so a keystroke, which changes no count, does not touch
    // them. An existing widget is updated in place.
    if (_caseFiltres && (!_filtresRapides || cleFiltres != _cleFiltres)) {
        _cleFiltres = cleFiltres;
        FiltresRapides::Options options{.total = r.total, .finis = r.finis, .bientotFinis = r.bientotFinis,
                                        .courant = _criteres.filtre,
                                        .onFiltre = [this](StockFilter f) { setFiltre(f); }};
        if (_filtresRapides) {
            _filtresRapides->montrer(std::move(options));
        } else {
            _filtresRapides = new FiltresRapides(std::move(options));
            _caseFiltres->layout()->addWidget(_filtresRapides);
        }
    }
    if (_recherche)
        _recherche->setFacettes(facettes());
    if (_selecteur)
        _selecteur->setVue(_vue);
    // The selection bar is made anew at each pass, and the old one is deleted later since one of
    // its own buttons may have led here.
    if (_caseBarre) {
        if (_barre) {
            _barre->hide();
            _barre->deleteLater();
            _barre = nullptr;
        }
        if (enChoix()) {
            // Two counts are needed, since a choice survives a change of filter. With 5 products
            // chosen and 3 visible, those 3 among the chosen, the bar receives choisis = 5,
            // visibles = 3 and tousChoisis = true.
            int choisisVisibles = 0;
            for (int i : r.visibles)
                choisisVisibles += _choisis.contains(r.produit(i).id);
            const int choisis = int(produitsChoisis().size());
            BarreChoix::Options o{.choisis = choisis,
                                  .visibles = int(r.visibles.size()),
                                  .tousChoisis = !r.visibles.empty() && choisisVisibles == int(r.visibles.size()),
                                  .onToutBasculer = [this] { toutBasculer(); },
                                  .onFermer = [this] { finirChoix(); }};
            // Left unset with nothing chosen, as the options ask. The token lets the task see,
            // after its dialog, whether the screen is still there.
            if (choisis > 0)
                o.onModifier = [this] { Async::launch(modifierChoisis(this, _lifetime.token())); };
            _barre = new BarreChoix(std::move(o));
            _caseBarre->layout()->addWidget(_barre);
        }
    }
    if (_vueProduits) {
        _vueProduits->setForme(_vue == TypeVue::cartes ? VueProduits::Forme::cartes : VueProduits::Forme::liste);
        _vueProduits->setColonnes(VueProduits::colonnesPour(window()->width()));
        _vueProduits->update();
    }
    // The table replaces the list shape on desktop; cards on desktop and both shapes on the phone
    // go through _vueProduits.
    const bool table = _tableau && _vue == TypeVue::liste;
    if (table)
        majTableau();
    majAucunResultat();
    if (_produits) {
        // The table stays current even with no rows, because majAucunResultat puts the empty
        // message inside it.
        if (table)
            _produits->setCurrentWidget(_tableau);
        else if (r.visibles.empty())
            _produits->setCurrentWidget(_caseAucun);
        else
            _produits->setCurrentWidget(_defile ? static_cast<QWidget *>(_defile) : _vueProduits);
    }
}

void StockScreen::majAucunResultat()
{
    const ResultatStock &r = _modele->resultat();
    if (!r.visibles.empty() || !_caseAucun)
        return;
    // Spaces alone count as no search here, and a real search comes before the filters in choosing
    // the words: with both active, clearing the search is what is offered.
    const QString recherche = _criteres.recherche.trimmed();
    QString titre;
    QString message;
    QString action;
    std::function<void()> faire;
    if (!recherche.isEmpty()) {
        titre = u"Aucun produit ne s’appelle « "_s + recherche + u" »"_s;
        message = u"Vérifiez l’orthographe, ou cherchez un autre mot."_s;
        action = u"Effacer la recherche"_s;
        faire = [this] { effacerRecherche(); };
    } else {
        titre = _criteres.filtre == StockFilter::ruptures  ? u"Aucun produit fini"_s
                : _criteres.filtre == StockFilter::alertes ? u"Aucun produit bientôt fini"_s
                                                           : u"Rien dans ce rayon"_s;
        action = u"Voir tous les produits"_s;
        faire = [this] { toutAfficher(); };
    }
    const bool table = _tableau && _vue == TypeVue::liste;
    // The key also says where the message sits, so that switching between table and list makes it
    // again in the other place.
    const QString cle = titre + (table ? u"|t"_s : u"|l"_s);
    if (cle == _cleAucun && _aucunResultat)
        return;
    _cleAucun = cle;
    auto *etat = new Shared::EtatVide(recherche.isEmpty() ? Shared::Icones::produits : Shared::Icones::recherche, titre,
                                      {.message = message, .actionLabel = action, .action = faire});
    etat->setObjectName(u"AucunResultat"_s);
    // A message already given to the table is left to the table; one in _caseAucun is removed
    // here, or two messages would stack up in its layout.
    if (_aucunResultat && _aucunResultat->parent() == _caseAucun)
        _aucunResultat->deleteLater();
    _aucunResultat = etat;
    if (table)
        _tableau->setVide(etat);
    else
        _caseAucun->layout()->addWidget(etat);
}

void StockScreen::majTableau()
{
    const ResultatStock &r = _modele->resultat();
    // The table holds every product of the shop twice: in its rayon's group, as the list opens,
    // and in list order. The search, the stock filter, the rayon and the grouping only choose the
    // rows it keeps, so none of them makes a row. A product's second row shares the cells of its
    // first.
    CleTableau cle{.revisions = _liste.revisions(), .categories = _liste.categories(), .replies = _criteres.replies,
                   .choisis = _choisis, .enChoix = enChoix(), .restaurant = restaurant(), .epuises = _epuises,
                   .couleurs = _couleurs, .conditionnements = _conditionnements.get(), .origine = _origine};
    // A keystroke leaves this key unchanged, so the whole block is skipped and the work is the
    // marking of kept rows below.
    if (!_cleTableau || !(*_cleTableau == cle)) {
        // Calculated without search, filter or rayon, so its rows take in the whole shop. The
        // empty search text also leaves the answer that _liste keeps for narrowing untouched.
        ResultatStock groupes = _liste.calculer({.regrouper = true, .replies = _criteres.replies});
        // With no categories calculer returns flat rows even when asked to group. They are
        // dropped, since the flat part is added separately below.
        if (!groupes.groupe)
            groupes.lignes.clear();
        const auto &produits = *_liste.produits();
        const auto &categories = _liste.categories();
        std::vector<std::optional<QColor>> couleurParRang(size_t(categories.size()));
        for (qsizetype i = 0; i < categories.size(); ++i)
            if (auto it = _couleurs.constFind(categories.at(i).id); it != _couleurs.cend())
                couleurParRang[size_t(i)] = *it;
        auto elementDe = [&](int position, bool aPlat) {
            const auto &p = produits[size_t(position)];
            ElementTableauStock e{.aPlat = aPlat, .cle = p.id, .liste = _liste.produits(), .position = position,
                                  .revision = groupes.revision(position), .rayon = _liste.nomCategorie(position),
                                  .choisi = !_choisis.isEmpty() && _choisis.contains(p.id), .enChoix = cle.enChoix,
                                  .restaurant = cle.restaurant,
                                  .epuise = cle.restaurant && !_epuises.isEmpty() && _epuises.contains(p.id)};
            // A product may carry the id of a category missing from the list; a colour known under
            // that id is still used.
            if (const int rang = _liste.rangCategorie(position); rang >= 0)
                e.couleurRayon = couleurParRang[size_t(rang)];
            else if (p.categorieId && !_couleurs.isEmpty())
                if (auto it = _couleurs.constFind(*p.categorieId); it != _couleurs.cend())
                    e.couleurRayon = *it;
            if (p.suiviStock)
                e.stockLisible = stockLisibleDe(position);
            if (p.imageUrl)
                e.photo = Shared::Images::absoluteMediaUrl(_origine, p.imageUrl);
            return e;
        };
        // Rows made in this pass, by place in the list: a product's other row is a copy of it.
        QHash<int, Shared::Desktop::LigneTableau> faites;
        auto ligneDe = [&faites](const ElementTableauStock &e) {
            if (e.groupe) {
                auto l = ligneProduitTableau(e);
                l.id = e.cle;
                return l;
            }
            auto faite = faites.find(e.position);
            if (faite == faites.end())
                faite = faites.insert(e.position, ligneProduitTableau(e));
            return *faite;
        };
        // A new emission that leaves every row in its place (a sale changed some stocks): the
        // rows of the products that changed are made again, the others only follow the new list.
        std::vector<int> changees;
        // Compares what the rows' places depend on: the lines, the groups with their counts and
        // collapsed state, and the number of products.
        bool enPlace = _elementsTableau && _cleTableau && groupes.lignes == _lignesGroupees &&
                       groupes.groupes == _groupesTableau && produits.size() == _produitsTableau;
        if (enPlace) {
            // The old key is given the new revisions and compared again: equality means the
            // products' data alone moved, while a change of choice, colour or packaging would
            // touch rows this shortcut does not look at.
            CleTableau avant = *_cleTableau;
            avant.revisions = cle.revisions;
            enPlace = avant == cle;
        }
        // With revisions 7, 8, 9 becoming 7, 12, 9, the rows of the second product are collected:
        // its flat one, and its grouped one if the group is open. The id check gives up the
        // shortcut when another product now stands at that place, as the row keys would no longer
        // fit.
        for (size_t k = 0; enPlace && k < _elementsTableau->size(); ++k) {
            const ElementTableauStock &e = (*_elementsTableau)[k];
            if (e.groupe || e.revision == groupes.revision(e.position))
                continue;
            enPlace = e.cle == produits[size_t(e.position)].id;
            changees.push_back(int(k));
        }
        if (enPlace) {
            // Unchanged elements also take the new list; holding the old one would keep it in
            // memory and stop refresh from releasing it.
            for (ElementTableauStock &e : *_elementsTableau)
                if (!e.groupe)
                    e.liste = _liste.produits();
            for (int k : changees) {
                ElementTableauStock &e = (*_elementsTableau)[size_t(k)];
                e = elementDe(e.position, e.aPlat);
            }
            // The elements are changed in place before this call: the table shares the vector, and
            // is told which rows to make again.
            _tableau->majElements<ElementTableauStock>(changees, ligneDe);
        } else {
            auto elements = std::make_shared<std::vector<ElementTableauStock>>();
            elements->reserve(groupes.lignes.size() + produits.size());
            // These lead from a product's place to its row in each half; -1 stays for a product
            // inside a collapsed group, which has no grouped row.
            _rangeeGroupee.assign(produits.size(), -1);
            _rangeeAPlat.assign(produits.size(), -1);
            _rangeeDeGroupe.clear();
            for (const LigneStock &l : groupes.lignes) {
                const int rangee = int(elements->size());
                if (l.genre == LigneStock::Genre::groupe) {
                    const GroupeStock &g = groupes.groupes[size_t(l.groupe)];
                    _rangeeDeGroupe.insert(g.titre, rangee);
                    elements->push_back({.groupe = true, .cle = g.titre, .nombre = g.nombre, .ouvert = !g.replie});
                    continue;
                }
                _rangeeGroupee[size_t(l.position)] = rangee;
                elements->push_back(elementDe(l.position, false));
            }
            // With 3 products in 2 open groups, rows 0 to 4 are the grouped half, headers
            // included, and the flat half takes rows 5 to 7.
            for (int position = 0; position < int(produits.size()); ++position) {
                _rangeeAPlat[size_t(position)] = int(elements->size());
                elements->push_back(elementDe(position, true));
            }
            _rangeesTableau = int(elements->size());
            _elementsTableau = elements;
            _lignesGroupees = std::move(groupes.lignes);
            _groupesTableau = std::move(groupes.groupes);
            _produitsTableau = produits.size();
            std::shared_ptr<const std::vector<ElementTableauStock>> lignes = std::move(elements);
            // A product can have two rows, so its id alone could be a key used twice; the two
            // prefixes tell group, flat and grouped rows apart.
            _tableau->setElements(std::move(lignes), [](const ElementTableauStock &e) -> QString {
                return e.groupe ? u"\u0001"_s + e.cle : e.aPlat ? u"\u0002"_s + e.cle : e.cle;
            }, ligneDe);
        }
        _cleTableau = std::move(cle);
    }
    // One flag for each row of the table, none kept at first. The result on display marks products
    // in one half alone, grouped or flat.
    std::vector<bool> gardees(size_t(_rangeesTableau), false);
    QHash<int, int> nombres;
    for (const LigneStock &l : r.lignes) {
        if (l.genre == LigneStock::Genre::groupe) {
            const GroupeStock &g = r.groupes[size_t(l.groupe)];
            if (const int rangee = _rangeeDeGroupe.value(g.titre, -1); rangee >= 0) {
                gardees[size_t(rangee)] = true;
                // A header shows how many of its products pass the filters, which may be fewer
                // than the count its row was made with.
                nombres.insert(rangee, g.nombre);
            }
        } else if (const int rangee = (r.groupe ? _rangeeGroupee : _rangeeAPlat)[size_t(l.position)]; rangee >= 0) {
            gardees[size_t(rangee)] = true;
        }
    }
    _tableau->setGardees(std::move(gardees), std::move(nombres));
    if (auto *boite = qobject_cast<QCheckBox *>(_caseTout.data())) {
        // With 5 visible products, 0 chosen gives an empty box, 5 a ticked one and 2 the
        // in-between state. Chosen products hidden by a filter do not count.
        int choisis = 0;
        for (int i : r.visibles)
            choisis += _choisis.contains(r.produit(i).id);
        QSignalBlocker bloque(boite);
        boite->setCheckState(choisis == 0 ? Qt::Unchecked
                             : choisis == int(r.visibles.size()) ? Qt::Checked
                                                                  : Qt::PartiallyChecked);
        boite->setEnabled(!r.visibles.empty());
    }
}

const QString &StockScreen::stockLisibleDe(int position) const
{
    // Kept by product across emissions: a sale changes one stock, not the rest.
    const auto &revisions = *_liste.revisions();
    // The text also depends on the packaging, which the product's revision does not cover, so a
    // new set empties the whole cache.
    if (_lisiblesConditionnements != _conditionnements.get()) {
        _lisibles.clear();
        _lisiblesConditionnements = _conditionnements.get();
    }
    // Entries go by place. After a product is removed the later ones shift and their revisions no
    // longer match, so they are worked out again. The returned reference holds until the cache is
    // next resized or cleared.
    _lisibles.resize(revisions.size());
    Lisible &lisible = _lisibles[size_t(position)];
    if (lisible.revision == revisions[size_t(position)])
        return lisible.texte;
    const auto &p = (*_liste.produits())[size_t(position)];
    std::vector<Catalogue::NiveauVente> niveaux;
    if (_conditionnements)
        if (const auto c = _conditionnements->constFind(p.id); c != _conditionnements->cend())
            niveaux = Catalogue::niveauxDeVente(p, *c);
    lisible = {revisions[size_t(position)], Catalogue::stockLisible(p.stockActuel, niveaux, p.unite)};
    return lisible.texte;
}

ApercuProduit StockScreen::apercu(int ligne) const
{
    const auto &p = _modele->produit(ligne);
    ApercuProduit a;
    // Points into the model's list, so the preview is to be used before the next result replaces
    // it. The row must be a product row: a group row has no place in the list.
    a.produit = &p;
    const auto &l = _modele->row(ligne);
    // A grouped row shows its group's label, the full path; an ungrouped one shows the category's
    // own name.
    a.rayon = l.groupe >= 0 ? _modele->resultat().groupes[size_t(l.groupe)].titre : _liste.nomCategorie(p);
    if (enChoix())
        a.choisi = _choisis.contains(p.id);
    a.restaurant = restaurant();
    a.epuise = a.restaurant && _epuises.contains(p.id);
    if (p.categorieId)
        if (auto it = _couleurs.constFind(*p.categorieId); it != _couleurs.cend())
            a.couleurRayon = *it;
    a.photo = Shared::Images::absoluteMediaUrl(_origine, p.imageUrl);
    if (_conditionnements) {
        const auto it = _conditionnements->constFind(p.id);
        if (it != _conditionnements->cend()) {
            const auto niveaux = Catalogue::niveauxDeVente(p, *it);
            if (!niveaux.empty()) {
                a.unite = Core::enMinuscule(niveaux.front().nom);
                if (p.suiviStock)
                    a.stockNiveaux = stockLisibleDe(l.position);
            }
        }
    }
    return a;
}

// ---- State changes ------------------------------------------------------------------------

void StockScreen::setRecherche(const QString &texte)
{
    if (texte == _criteres.recherche)
        return;
    _criteres.recherche = texte;
    recalculer();
}

void StockScreen::setFiltre(StockFilter filtre)
{
    _criteres.filtre = filtre;
    recalculer();
}

void StockScreen::setRayon(std::optional<QString> rayon)
{
    _criteres.rayon = std::move(rayon);
    recalculer();
}

void StockScreen::setRegrouper(bool regrouper)
{
    _criteres.regrouper = regrouper;
    recalculer();
}

void StockScreen::setVue(TypeVue vue)
{
    _vue = vue;
    // The view is no part of the criteria, so the result stays and the widgets alone change.
    majControles();
}

void StockScreen::basculerGroupe(const QString &titre)
{
    if (!_criteres.replies.remove(titre))
        _criteres.replies.insert(titre);
    recalculer();
}

void StockScreen::commencerChoix(const QString &id)
{
    _modeChoix = true;
    _choisis.insert(id);
    // The rows stay the same whatever is chosen, so majControles is enough here and in the other
    // changes of choice.
    majControles();
}

void StockScreen::basculer(const QString &id)
{
    if (!_choisis.remove(id))
        _choisis.insert(id);
    majControles();
}

void StockScreen::toutBasculer()
{
    const ResultatStock &r = _modele->resultat();
    // One unchosen product is enough to make this a "choose all". With 3 visible and 2 chosen, the
    // first call adds the third and the next removes the 3. Products hidden by the filters keep
    // their choice in both cases.
    bool tous = true;
    for (int i : r.visibles)
        tous = tous && _choisis.contains(r.produit(i).id);
    for (int i : r.visibles) {
        if (tous)
            _choisis.remove(r.produit(i).id);
        else
            _choisis.insert(r.produit(i).id);
    }
    majControles();
}

void StockScreen::finirChoix()
{
    _modeChoix = false;
    _choisis.clear();
    majControles();
}

bool StockScreen::retour()
{
    if (!enChoix())
        return false;
    finirChoix();
    return true;
}

void StockScreen::effacerRecherche()
{
    if (_recherche)
        _recherche->controleur()->clear();
    _criteres.recherche.clear();
    recalculer();
}

void StockScreen::toutAfficher()
{
    if (_recherche)
        _recherche->controleur()->clear();
    _criteres.recherche.clear();
    // Grouping and collapsed groups stay as they are: they arrange the rows but do not decide
    // which products are visible.
    _criteres.filtre = StockFilter::tous;
    _criteres.rayon.reset();
    recalculer();
}

std::vector<Local::LocalProduit> StockScreen::produitsChoisis() const
{
    std::vector<Local::LocalProduit> choisis;
    if (_choisis.isEmpty())
        return choisis;
    // Going through the list and not through _choisis gives list order and leaves out ids no
    // longer there.
    for (const auto &p : *_liste.produits())
        if (_choisis.contains(p.id))
            choisis.push_back(p);
    return choisis;
}

const Local::LocalProduit *StockScreen::produitParId(const QString &id) const
{
    for (const auto &p : *_liste.produits())
        if (p.id == id)
            return &p;
    return nullptr;
}

// ---- Taps ---------------------------------------------------------------------------------

void StockScreen::toucher(int ligne, VueProduits::Zone zone)
{
    if (ligne < 0 || ligne >= _modele->size())
        return;
    if (_modele->estGroupe(ligne)) {
        basculerGroupe(_modele->groupe(ligne).titre);
        return;
    }
    // A copy, because the actions below can bring a new list, and the model's product would go
    // with the old one.
    const Local::LocalProduit p = _modele->produit(ligne);
    if (enChoix()) {
        // The trailing part ignores taps while choosing; the row toggles.
        basculer(p.id);
        return;
    }
    // The end of a row has its own action in list shape; elsewhere a tap opens the product. There
    // a tracked product opens its stock, an untracked dish in a restaurant switches between sold
    // out and available, and the rest open their form.
    if (zone == VueProduits::Zone::finDeLigne && _vue == TypeVue::liste) {
        if (p.suiviStock) {
            ouvrirStockDuProduit(p);
        } else if (restaurant()) {
            const bool epuise = _epuises.contains(p.id);
            Async::launch(sansResultat(Catalogue::marquerEpuise(_container, p.id, !epuise)));
        } else {
            ouvrirProduit(p);
        }
        return;
    }
    ouvrirProduit(p);
}

void StockScreen::toucherTableau(const QString &id, int colonne)
{
    // This runs a turn after the click, so the id is looked up again and may be gone by now.
    const auto *trouve = produitParId(id);
    if (!trouve)
        return;
    const Local::LocalProduit p = *trouve;
    if (colonne == colChoix) {
        basculer(p.id);
        return;
    }
    if (enChoix())
        return; // the row's tap toggles it
    // A state cell tapped on a product that tracks stock, or outside a restaurant, falls through
    // to opening the product; so does the stock cell of an untracked one.
    if (colonne == colStock && p.suiviStock)
        ouvrirStockDuProduit(p);
    else if (colonne == colEtat && restaurant() && !p.suiviStock)
        Async::launch(sansResultat(Catalogue::marquerEpuise(_container, p.id, !_epuises.contains(p.id))));
    else
        ouvrirProduit(p);
}

QString StockScreen::infobulleStockTableau(const QString &id) const
{
    const auto &liste = *_liste.produits();
    // The place is needed besides the product, because stockLisibleDe keeps its texts by place;
    // produitParId would not give it.
    for (size_t i = 0; i < liste.size(); ++i)
        if (liste[i].id == id)
            return liste[i].suiviStock ? infobulleStock(liste[i], stockLisibleDe(int(i))) : QString();
    return {};
}

void StockScreen::ouvrirProduit(const Local::LocalProduit &produit)
{
    auto ouvreur = _container.read(produitFormProvider);
    Async::launch(sansResultat(ouvreur(this, _container, {.produit = produit})));
}

void StockScreen::ouvrirStockDuProduit(const Local::LocalProduit &produit)
{
    // A serial-tracked product's stock moves with its IMEIs, in its form.
    if (produit.gereParSerie)
        ouvrirProduit(produit);
    else
        Async::launch(sansResultat(afficherMouvementStockDialog(this, _container, produit, u"ENTREE"_s)));
}

void StockScreen::ajouter()
{
    Async::launch(sansResultat(nouveauProduitParType(this, _container, QString())));
}

void StockScreen::actualiser()
{
    _container.invalidate(Catalogue::stockProvider);
    _container.invalidate(Catalogue::categoriesProvider);
}

void StockScreen::importer()
{
    Async::launch(Importation::ouvrirImport(this, _container, Importation::TypeImport::produits));
}

QCoro::Task<void> StockScreen::modifierChoisis(StockScreen *moi, Async::StopToken stop)
{
    // The token is read before moi is touched, as the screen may be gone when the task starts.
    if (stop.stopRequested())
        co_return;
    // The products are copied out before the wait, so the dialog works on the choice as it was
    // when opened even if the list is emitted again meanwhile.
    std::vector<Local::LocalProduit> choisis = moi->produitsChoisis();
    State::ProviderContainer &container = moi->_container;
    auto dialogue = afficherModificationGroupeeDialog(moi, container, std::move(choisis));
    const bool fait = co_await std::move(dialogue);
    // The screen can be destroyed while the dialog is open, so moi is used again only if the token
    // is not stopped. A dialog that ends without a change keeps the choice for another try.
    if (fait && !stop.stopRequested())
        moi->finirChoix();
}

void StockScreen::ouvrirOutil(Outil outil)
{
    auto pousser = [this](const QString &route) {
        if (auto *r = Router::Router::of(this))
            r->push(route);
    };
    switch (outil) {
    case Outil::options:
        if (const OuvreurOptionsMenu ouvrir = _container.read(ouvrirOptionsMenuProvider))
            Async::launch(ouvrir(this, _container));
        break;
    case Outil::modifierPlusieurs:
        // Starts choosing without adding a product; while none is chosen, the bar has no edit
        // action.
        _modeChoix = true;
        majControles();
        break;
    case Outil::inventaire:
        pousser(u"/stock/inventaires"_s);
        break;
    case Outil::mouvements:
        pousser(u"/stock/mouvements"_s);
        break;
    case Outil::categories:
        pousser(u"/categories"_s);
        break;
    case Outil::commandes:
        pousser(u"/stock/commandes"_s);
        break;
    case Outil::transferts:
        pousser(u"/stock/transferts"_s);
        break;
    case Outil::importer:
        importer();
        break;
    case Outil::actualiser:
        actualiser();
        break;
    }
}

// ---- Filters ------------------------------------------------------------------------------

QList<Shared::Desktop::SectionFiltre> StockScreen::sectionsFiltres()
{
    using Shared::Desktop::OptionFiltre;
    using Shared::Desktop::SectionFiltre;
    // Built afresh at each call from the criteria, so a new call after a tap gives the ticks as
    // they then are. The counts cover the whole list, whatever search or rayon is active.
    QList<SectionFiltre> sections;
    SectionFiltre filtres{.titre = u"Filtres"_s, .icone = Shared::Icones::filtre};
    filtres.options = {
        OptionFiltre{.libelle = u"Finis"_s, .choisie = _criteres.filtre == StockFilter::ruptures,
                     .onTap = [this] { setFiltre(_criteres.filtre == StockFilter::ruptures ? StockFilter::tous : StockFilter::ruptures); },
                     .compte = _liste.finis()},
        OptionFiltre{.libelle = u"Bientôt finis"_s, .choisie = _criteres.filtre == StockFilter::alertes,
                     .onTap = [this] { setFiltre(_criteres.filtre == StockFilter::alertes ? StockFilter::tous : StockFilter::alertes); },
                     .compte = _liste.bientotFinis()}};
    sections.append(filtres);
    const QList<Shared::Categorie> &categories = _liste.categories();
    if (categories.isEmpty())
        return sections;
    SectionFiltre rayons{.titre = u"Rayon"_s, .icone = Shared::Icones::rayon, .choixUnique = true};
    const auto chemins = Shared::cheminsCategories(categories);
    for (const auto &c : categories) {
        const QString id = c.id;
        rayons.options.append({.libelle = c.id == kSansCategorieStock ? Shared::kSansRayon : chemins.value(c.id, c.nom),
                               .choisie = _criteres.rayon == id,
                               .onTap = [this, id] { setRayon(_criteres.rayon == id ? std::nullopt : std::optional(id)); }});
    }
    if (_liste.aDesSansRayon())
        rayons.options.append({.libelle = Shared::kSansRayon, .choisie = _criteres.rayon == kSansCategorieStock,
                               .onTap = [this] {
                                   setRayon(_criteres.rayon == kSansCategorieStock ? std::nullopt
                                                                                   : std::optional(kSansCategorieStock));
                               }});
    sections.append(rayons);
    SectionFiltre groupes{.titre = u"Regrouper par"_s, .icone = Shared::Icones::lignes, .choixUnique = true};
    groupes.options = {OptionFiltre{.libelle = u"Rayon"_s, .choisie = _criteres.regrouper, .onTap = [this] { setRegrouper(true); }},
                       OptionFiltre{.libelle = u"Aucun regroupement"_s, .choisie = !_criteres.regrouper,
                                    .onTap = [this] { setRegrouper(false); }}};
    sections.append(groupes);
    return sections;
}

void StockScreen::reinitialiserFiltres()
{
    _criteres.filtre = StockFilter::tous;
    _criteres.rayon.reset();
    recalculer();
}

void StockScreen::ouvrirFiltres()
{
    // The panel may still call back after the screen is gone; the guarded pointer then gives an
    // empty list of sections and skips the reset.
    QPointer<StockScreen> moi(this);
    Async::launch(Shared::Desktop::ouvrirPanneauFiltres(
        this, [moi] { if (moi) moi->reinitialiserFiltres(); },
        [moi] { return moi ? moi->sectionsFiltres() : QList<Shared::Desktop::SectionFiltre>(); }));
}

QList<Shared::Desktop::Facette> StockScreen::facettes()
{
    QList<Shared::Desktop::Facette> liste;
    if (_criteres.filtre != StockFilter::tous)
        liste.append({.libelle = _criteres.filtre == StockFilter::ruptures ? u"Finis"_s : u"Bientôt finis"_s,
                      .icone = Shared::Icones::filtre, .onRetirer = [this] { setFiltre(StockFilter::tous); }});
    if (_criteres.rayon) {
        const QString libelle = *_criteres.rayon == kSansCategorieStock
                                    ? Shared::kSansRayon
                                    : Shared::cheminCategorie(*_criteres.rayon, _liste.categories());
        liste.append({.libelle = libelle, .icone = Shared::Icones::rayon, .onRetirer = [this] { setRayon(std::nullopt); }});
    }
    // Shown on the same conditions as calculer groups on: with a rayon chosen the rows are flat,
    // and a "Par rayon" facet would say otherwise.
    if (_criteres.regrouper && !_liste.categories().isEmpty() && !_criteres.rayon)
        liste.append({.libelle = u"Par rayon"_s, .icone = Shared::Icones::lignes, .onRetirer = [this] { setRegrouper(false); }});
    return liste;
}

// ---- Layout -------------------------------------------------------------------------------

void StockScreen::placerFlottant()
{
    if (!_flottant)
        return;
    // The button is outside the layouts and placed by hand, 16 pixels from the right and bottom
    // edges. In a screen of 400 by 800, a button of 180 by 52 goes to x = 204 and y = 732.
    const QSize s = _flottant->sizeHint().expandedTo(QSize(0, 52));
    _flottant->setGeometry(width() - s.width() - 16, height() - s.height() - 16, s.width(), s.height());
}

void StockScreen::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    placerFlottant();
    if (_vueProduits)
        _vueProduits->setColonnes(VueProduits::colonnesPour(window()->width()));
}

} // namespace Kovalu::Stock

#include "moc_stock_screen.cpp"
