/*
 * Lays out a scrolling page once, in the constructor, then fills it from refresh(), which runs
 * again when a provider read through the watcher changes. The dark block at the top switches
 * between an invitation and the progress of the open count; the list below is rebuilt as loading,
 * error or data, in a cross-fading container. Nothing here stores inventories: the button and the
 * error retry just invalidate the provider, and the new state comes back through refresh().
 * Navigation goes through the router found from this widget, and the downloads run as a launched
 * task.
 */
#include "features/stock/screens/inventaires_screen.h"

#include "features/auth/auth.h"
#include "features/stock/inventaire.h"
#include "features/sync/sync.h"
#include "features/stock/screens/inventaire_elements.h"
#include "features/stock/screens/inventaire_telechargements.h"
#include "framework/async/task.h"
#include "framework/router/router.h"
#include "shared/animations.h"
#include "shared/app_button.h"
#include "shared/etats.h"
#include "shared/fondu.h"
#include "shared/icone.h"
#include "shared/layout.h"
#include "shared/theme/colors.h"
#include "shared/theme/typography.h"
#include "shared/ticket.h"

#include <QLabel>
#include <QProgressBar>
#include <QScrollArea>
#include <QUrl>
#include <QToolButton>
#include <QVBoxLayout>

namespace Kovalu::Stock {

namespace {

using namespace Qt::StringLiterals;
namespace Couleurs = Theme::Couleurs;
namespace Styles = Theme::Styles;

// Shares its prefix with the paths refresh() builds for past inventories, where an encoded id
// stands as the last segment instead.
const QString kRouteComptage = u"/stock/inventaires/comptage"_s;

// The label is returned without a parent; the layout it is added to gives it one, and with it an
// owner.
QLabel *titreSectionInventaires(const QString &texte)
{
    auto *l = Theme::texteSimple(texte, Styles::titleSmall().avecCouleur(Couleurs::encreDouce));
    l->setObjectName(u"titreSection"_s);
    l->setContentsMargins(4, 8, 0, 0);
    return l;
}

} // namespace

// The watcher is initialised before the labels its callback writes to, so refresh() must not run
// until the constructor has finished building. That is why the first run is the last statement of
// the body.
InventairesScreen::InventairesScreen(State::ProviderContainer &container, QWidget *parent)
    : QWidget(parent), _container(container), _watch(this, container, [this] { refresh(); }), _titreBloc(new QLabel),
      _texteBloc(new QLabel), _chiffresBloc(new QLabel), _legendeBloc(new QLabel), _progression(new QProgressBar),
      _compter(new Shared::AppButton(u"Commencer à compter"_s)), _fondu(new Shared::FonduEnchaine)
{
    setObjectName(u"InventairesScreen"_s);
    // A child widget paints no background of its own unless this flag is on; it then fills with
    // the palette's Window colour, set just below.
    setAutoFillBackground(true);
    QPalette fond = palette();
    fond.setColor(QPalette::Window, Theme::couleur(Couleurs::fondPage));
    setPalette(fond);

    auto *colonne = new QVBoxLayout(this);
    colonne->setContentsMargins(0, 0, 0, 0);
    colonne->setSpacing(0);
    auto *telecharger = actionTitre(Shared::Icones::telecharger, u"Télécharger le stock ou une fiche de comptage"_s,
                                    Theme::couleur(Couleurs::encre), u"telechargerStock"_s);
    // The explicit this-> is needed: the local button has the same name and hides the method
    // inside the lambda.
    connect(telecharger, &QToolButton::clicked, this, [this] { this->telecharger(); });

    auto *page = new QWidget;
    auto *v = new QVBoxLayout(page);
    v->setContentsMargins(0, 0, 0, 24);
    v->setSpacing(12);
    v->addWidget(barreTitre(container, u"Compter le stock"_s, {telecharger}));

    // The dark block: the open count or the invitation to start one.
    auto *bloc = new QWidget;
    auto *b = new QVBoxLayout(bloc);
    b->setContentsMargins(20, 20, 20, 28);
    b->setSpacing(8);
    _titreBloc->setObjectName(u"titreBloc"_s);
    Theme::appliquerStyle(_titreBloc, Styles::titleMedium().avecCouleur(Couleurs::blanc));
    b->addWidget(_titreBloc);
    _texteBloc->setObjectName(u"texteBloc"_s);
    _texteBloc->setWordWrap(true);
    Theme::appliquerStyle(_texteBloc, Styles::bodyMedium().avecCouleur(0xD9FFFFFF));
    b->addWidget(_texteBloc);
    _chiffresBloc->setObjectName(u"chiffresBloc"_s);
    Theme::appliquerStyle(_chiffresBloc, Styles::chiffresGrand().avecCouleur(Couleurs::blanc));
    b->addWidget(_chiffresBloc);
    _legendeBloc->setText(u"produits comptés"_s);
    Theme::appliquerStyle(_legendeBloc, Styles::bodySmall().avecCouleur(0xD9FFFFFF));
    b->addWidget(_legendeBloc);
    _progression->setObjectName(u"progressionComptage"_s);
    _progression->setTextVisible(false);
    _progression->setFixedHeight(4);
    // The 2px radius is half the fixed height of 4px, which gives the bar fully rounded ends. %1
    // receives the colour as a #rrggbb name.
    _progression->setStyleSheet(u"QProgressBar { border: none; background: rgba(255,255,255,0.2); border-radius: 2px; }"
                                "QProgressBar::chunk { background: %1; border-radius: 2px; }"_s
                                    .arg(Theme::couleur(Couleurs::sauge).name()));
    b->addWidget(_progression);
    b->addSpacing(8);
    _compter->setObjectName(u"commencerComptage"_s);
    _compter->setFullWidth(true);
    // The router is looked up at the click, once the screen has its place in a window, and not
    // while it is being built. Without a router the click does nothing.
    _compter->setAction([this] {
        if (auto *routeur = Router::Router::of(this))
            routeur->push(kRouteComptage);
    });
    b->addWidget(_compter);
    auto *marges = new QVBoxLayout;
    marges->setContentsMargins(16, 0, 16, 0);
    marges->addWidget(new Shared::BlocNuit(bloc));
    v->addLayout(marges);

    auto *liste = new QVBoxLayout;
    liste->setContentsMargins(16, 0, 16, 0);
    // Here too the local variable hides the method of the same name, hence this->actualiser().
    auto *actualiser = new Shared::AppButton(u"Actualiser"_s, [this] { this->actualiser(); }, Shared::AppButtonVariant::texte);
    actualiser->setObjectName(u"actualiserInventaires"_s);
    actualiser->setIcone(Shared::Icones::actualiser);
    actualiser->setCompact(true);
    liste->addWidget(actualiser, 0, Qt::AlignRight);
    liste->addWidget(_fondu);
    v->addLayout(liste);
    v->addStretch();

    auto *defile = new QScrollArea;
    defile->setObjectName(u"defilement"_s);
    // The page follows the width of the viewport and there is no sideways scrolling, so long texts
    // have to wrap, as _texteBloc does.
    defile->setWidgetResizable(true);
    defile->setFrameShape(QFrame::NoFrame);
    defile->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    defile->viewport()->setAutoFillBackground(false);
    page->setAutoFillBackground(false);
    // The page is handed over once its layout is in place, which QScrollArea requires; from then
    // on the scroll area owns it.
    defile->setWidget(page);
    colonne->addWidget(new Shared::LargeurLecture(defile, Shared::kLargeurLecture, this), 1);

    // The server's list is read again each time the screen is built.
    _container.invalidate(inventairesProvider);
    // The callbacks are empty because nothing on this screen shows these values: holding the
    // subscriptions is the point. They last as long as _entete, that is, as long as the screen.
    _entete.push_back(_container.listen(Auth::boutiqueInfoProvider, [](const auto &) {}));
    _entete.push_back(_container.listen(Sync::receiptConfigProvider, [](const auto &) {}));
    _watch.refresh();
}

// Does not call refresh() itself: the screen watches this provider, so the invalidation is what
// brings refresh() back with the new state.
void InventairesScreen::actualiser()
{
    _container.invalidate(inventairesProvider);
}

// Returns at once, while the choice sheet and the document it leads to go on in the launched task.
void InventairesScreen::telecharger()
{
    Async::launch(ouvrirTelechargementsStock(this, _container));
}

// Safe to run repeatedly: the block's widgets are updated in place, and the list is handed to the
// cross-fade anew. A value read with _watch brings this method back when it changes; one read with
// _container.read does not.
void InventairesScreen::refresh()
{
    const auto &bilan = _watch(bilanComptageProvider);
    const auto &inventaires = _watch(inventairesProvider);
    // The value is dropped on purpose. The role below is taken with a plain read, so this line is
    // what updates the section title when the signed-in user changes.
    _watch(Auth::authStateProvider);
    const bool proprietaire = _container.read(inventaireActionsProvider)->estProprietaire();

    // A missing summary and one with nothing counted look the same: both show the invitation. The
    // first counted product switches the block to the progress view.
    const bool enCours = bilan && bilan->nbComptes > 0;
    _titreBloc->setText(enCours ? u"Comptage en cours"_s : u"Compter les rayons"_s);
    _texteBloc->setText(u"Comptez ce qu'il y a vraiment en boutique. Kovalu compare avec le stock et montre ce qui manque."_s);
    _texteBloc->setVisible(!enCours);
    _chiffresBloc->setVisible(enCours);
    _legendeBloc->setVisible(enCours);
    _progression->setVisible(enCours);
    if (enCours) {
        _chiffresBloc->setText(u"%1 / %2"_s.arg(bilan->nbComptes).arg(bilan->nbACompter));
        // A range of 0 to 0 would turn QProgressBar into a busy animation, so the maximum is at
        // least 1. QProgressBar also ignores a value outside its range, hence the cap: 12 of 40
        // sets 12, 45 of 40 sets 40 while the text still reads "45 / 40", and 0 to count leaves an
        // empty bar.
        _progression->setRange(0, std::max(bilan->nbACompter, 1));
        _progression->setValue(bilan->nbACompter == 0 ? 0 : std::min(bilan->nbComptes, bilan->nbACompter));
    }
    _compter->setText(enCours ? u"Continuer le comptage"_s : u"Commencer à compter"_s);

    // The three builders that follow serve, in order, the loaded list, the failure and the loading
    // state. Each returns a newly made widget.
    Shared::quandFondu(
        _fondu, inventaires,
        [this, proprietaire](const QList<Remote::Inventaire> &tous) -> QWidget * {
            auto *bloc = new QWidget;
            auto *v = new QVBoxLayout(bloc);
            v->setContentsMargins(0, 0, 0, 0);
            v->setSpacing(8);
            if (tous.isEmpty()) {
                v->addWidget(noteInventaire(Shared::Icones::plageDates,
                                            u"Aucun comptage pour l'instant. Un comptage par mois suffit pour repérer les pertes."_s));
                return bloc;
            }
            // The split keeps the order of the list within each group: with only B awaiting
            // validation, A, B, C gives B in the first section and A, C in the second. As the list
            // is not empty here, at least one section appears.
            QList<Remote::Inventaire> aValider, autres;
            for (const Remote::Inventaire &i : tous)
                (i.aValider() ? aValider : autres).append(i);
            // The id is percent-encoded so that it stays a single path segment: "a/b" becomes
            // "a%2Fb" and cannot be taken for two levels.
            const auto ouvrir = [this](const QString &id) {
                if (auto *routeur = Router::Router::of(this))
                    routeur->push(u"/stock/inventaires/"_s + QString::fromUtf8(QUrl::toPercentEncoding(id)));
            };
            if (!aValider.isEmpty()) {
                v->addWidget(titreSectionInventaires(proprietaire ? u"À valider par vous"_s : u"En attente du propriétaire"_s));
                v->addWidget(new ListeInventaires(aValider, ouvrir));
            }
            if (!autres.isEmpty()) {
                v->addWidget(titreSectionInventaires(u"Historique"_s));
                v->addWidget(new ListeInventaires(autres, ouvrir));
            }
            return bloc;
        },
        [this](std::exception_ptr e) -> QWidget * {
            // The retry goes through the same invalidation as the button above the list.
            return new Shared::EtatErreur(u"Les comptages passés ne s’affichent pas"_s,
                                          {.onRetry = [this] { actualiser(); }, .echec = e});
        },
        [] { return new Shared::ChargementDiscret(28); });
}

} // namespace Kovalu::Stock

#include "moc_inventaires_screen.cpp"
