/*
 * Builds the home page and replaces it whole when something it shows has changed. refresh()
 * gathers the user, training mode, shop activity, period, desktop layout and date into one Etat,
 * compares it with the last one and calls reconstruire() only on a difference. Changes reach it
 * through the watcher, the desktop tracker and a timer set for midnight. The period pills write to
 * the provider and leave the page alone; the new period then comes back through refresh(). Reading
 * the figures again is a separate path: actualiser() asks the current body to do it, without a
 * rebuild.
 */
#include "features/dashboard/ecran_accueil.h"

#include "core/formation/mode_formation.h"
#include "core/horloge.h"
#include "features/auth/auth.h"
#include "features/dashboard/accueil_entrepot.h"
#include "features/dashboard/accueil_patron.h"
#include "features/dashboard/accueil_vendeur.h"
#include "features/dashboard/donnees/tableau_de_bord.h"
#include "features/dashboard/elements_accueil.h"
#include "features/activite/activite.h"
#include "framework/async/task.h"
#include "shared/champs.h"
#include "shared/desktop/ecran_grand_titre.h"
#include "shared/desktop/fenetre_bureau.h"
#include "shared/icone.h"
#include "shared/layout.h"
#include "shared/theme/colors.h"
#include "shared/theme/fonts.h"

#include <QHBoxLayout>
#include <QShortcut>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace Kovalu::Dashboard {

using namespace Qt::StringLiterals;
namespace Couleurs = Theme::Couleurs;
using Models::Activite::Metier;

namespace {

// Returns a widget without a parent, to be placed by the caller, and takes `selecteur` into its
// layout; null means no pills. Both branches install a QBoxLayout, which reconstruire() relies on
// when it adds its button.
QWidget *enTete(const QString &jour, const QString &nom, QWidget *selecteur, bool bureau)
{
    auto *tete = new QWidget;
    tete->setObjectName(u"EnTeteAccueil"_s);
    auto *textes = new QVBoxLayout;
    textes->setSpacing(2);
    auto *date = new LibelleCoupe(jour);
    date->setObjectName(u"accueil-date"_s);
    date->setFont(Theme::textFontPx(13, 500));
    teinter(date, Theme::couleur(Couleurs::encreLegere));
    textes->addWidget(date);
    auto *bonjour = new LibelleCoupe(u"Bonjour "_s + nom);
    bonjour->setObjectName(u"accueil-bonjour"_s);
    bonjour->setFont(Theme::textFontPx(20, 700));
    teinter(bonjour, Theme::couleur(Couleurs::encre));
    textes->addWidget(bonjour);
    // Pills sit beside the greeting on a desktop only; a desktop header without pills uses the
    // column as well.
    if (bureau && selecteur) {
        auto *rangee = new QHBoxLayout(tete);
        rangee->setContentsMargins(0, 16, 0, 12);
        rangee->setSpacing(16);
        rangee->addLayout(textes, 1);
        rangee->addWidget(selecteur, 1, Qt::AlignVCenter);
    } else {
        auto *colonne = new QVBoxLayout(tete);
        colonne->setContentsMargins(0, 16, 0, 12);
        colonne->setSpacing(12);
        colonne->addLayout(textes);
        if (selecteur)
            colonne->addWidget(selecteur);
    }
    return tete;
}

} // namespace

QString dateDuJour(const QDate &date)
{
    static const QString jours[] = {u"Lundi"_s, u"Mardi"_s, u"Mercredi"_s, u"Jeudi"_s, u"Vendredi"_s, u"Samedi"_s, u"Dimanche"_s};
    static const QString mois[] = {u"janvier"_s, u"février"_s, u"mars"_s,     u"avril"_s,   u"mai"_s,      u"juin"_s,
                                   u"juillet"_s, u"août"_s,    u"septembre"_s, u"octobre"_s, u"novembre"_s, u"décembre"_s};
    // An invalid date has weekday and month 0, which would index both tables at -1.
    if (!date.isValid())
        return {};
    // Qt counts weekdays from Monday = 1 and months from January = 1, hence the two -1. Sunday 1
    // June reads jours[6] and mois[5].
    return jours[date.dayOfWeek() - 1] + u' ' + QString::number(date.day()) + u' ' + mois[date.month() - 1];
}

// The order of the tests decides: no user gives the empty choice, then a warehouse wins over the
// role, so an owner there gets no period pills. An owner in training mode fails `patron` and falls
// through to the seller's home.
ChoixAccueil choisirAccueil(const std::optional<Models::SessionUser> &utilisateur, bool formation,
                            const Models::Activite::ActiviteBoutique &activite)
{
    if (!utilisateur)
        return {};
    const bool patron = utilisateur->role == QLatin1String(Models::SessionUser::kRoleOwner) && !formation;
    const bool entrepot = activite.metier() == Metier::entrepot;
    if (entrepot)
        return {.corps = ChoixAccueil::Corps::entrepot, .selecteurPeriode = false};
    if (patron)
        return {.corps = ChoixAccueil::Corps::patron, .selecteurPeriode = true};
    return {.corps = ChoixAccueil::Corps::vendeur, .selecteurPeriode = false};
}

DashboardScreen::DashboardScreen(State::ProviderContainer &container, Shared::Applications::NavigationApplications navigation,
                                 QWidget *parent)
    : QWidget(parent), _container(container), _navigation(std::move(navigation)), _suivi(new Shared::SuiviBureau(this)),
      _watch(this, container, [this] { refresh(); })
{
    setObjectName(u"DashboardScreen"_s);
    _colonne = new QVBoxLayout(this);
    _colonne->setContentsMargins(0, 0, 0, 0);
    _colonne->setSpacing(0);
    connect(_suivi, &Shared::SuiviBureau::change, this, [this] { refresh(); });
    auto *f5 = new QShortcut(QKeySequence(Qt::Key_F5), this);
    // F5 answers while the focus is on this screen or one of its children, not anywhere in the
    // window.
    f5->setContext(Qt::WidgetWithChildrenShortcut);
    connect(f5, &QShortcut::activated, this, [this] { actualiser(); });
    // Comes last because the callback given to the watcher can lead to reconstruire(), which adds
    // the page to _colonne.
    _watch.refresh();
}

// Both pointers are QPointers and turn null when their body is destroyed, so a rebuild needs no
// reset here. On the warehouse or empty page both are null and F5 does nothing.
void DashboardScreen::actualiser()
{
    if (_patron)
        Async::launch(_patron->actualiser());
    else if (_vendeur)
        Async::launch(_vendeur->actualiser());
}

void DashboardScreen::refresh()
{
    const auto &auth = _watch(Auth::authStateProvider);
    std::optional<Models::SessionUser> utilisateur;
    // Two levels to unwrap: whether the auth state has a value, then whether that value holds a
    // user. Without a value the screen behaves as signed out and shows the empty page.
    if (auth.hasValue() && *auth.valueOrNull())
        utilisateur = **auth.valueOrNull();
    const bool formation = _watch(Core::modeFormationProvider);
    const Models::Activite::ActiviteBoutique activite = _watch(Activite::activiteActiveProvider);
    const auto horloge = _container.read(Core::horlogeProvider);
    const QDateTime maintenant = horloge->now().toLocalTime();
    // Whatever reconstruire() reads to build the page has to be a field of Etat; a value left out
    // would change without the page following.
    Etat etat{.choix = choisirAccueil(utilisateur, formation, activite),
              .nom = utilisateur ? utilisateur->nom : QString(),
              .periode = _watch(dashboardGranulariteProvider),
              .bureau = _suivi->bureau(),
              .jour = maintenant.date()};
    // A till stays open overnight: look again just after midnight.
    const qint64 jusquaMinuit = maintenant.msecsTo(maintenant.date().addDays(1).startOfDay()) + 1000;
    // At 23:59:30 the wait is 30 000 + 1 000 = 31 000 ms, so the date has turned when refresh()
    // runs. Armed before the comparison below, so that a refresh that changes nothing still leaves
    // a timer for the coming midnight.
    _minuit = horloge->singleShot(std::chrono::milliseconds(std::max<qint64>(jusquaMinuit, 1000)), [this] { refresh(); });
    // On the first run _etat is empty, which equals no Etat, so the page is built.
    if (_etat == etat)
        return;
    // Stored first: reconstruire() takes its input from *_etat.
    _etat = etat;
    reconstruire();
}

void DashboardScreen::reconstruire()
{
    // Deleting the page also takes it out of _colonne; on the first build the pointer is null and
    // delete does nothing.
    delete _page;
    _page = nullptr;
    const Etat &etat = *_etat;
    // A blank widget stands in, so _page is set after every build.
    if (etat.choix.corps == ChoixAccueil::Corps::aucun) {
        _page = new QWidget;
        _colonne->addWidget(_page);
        return;
    }
    _page = new QWidget;
    auto *colonne = new QVBoxLayout(_page);
    colonne->setContentsMargins(0, 0, 0, 0);
    colonne->setSpacing(0);
    if (etat.bureau)
        colonne->addWidget(new Shared::Desktop::BarreApp({.titre = u"Accueil"_s, .navigation = &_container}));

    Shared::SelecteurPilule *selecteur = nullptr;
    if (etat.choix.selecteurPeriode) {
        selecteur = new Shared::SelecteurPilule(
            {{u"jour"_s, u"Aujourd'hui"_s}, {u"semaine"_s, u"Semaine"_s}, {u"mois"_s, u"Mois"_s}}, etat.periode);
        selecteur->setObjectName(u"selecteur-periode"_s);
        connect(selecteur, &Shared::SelecteurPilule::change, this, [this](const QVariant &valeur) {
            _container.read(dashboardGranulariteProvider.notifier()).set(valeur.toString());
        });
    }
    QWidget *tete = enTete(dateDuJour(etat.jour), etat.nom, selecteur, etat.bureau);

    QWidget *corps = nullptr;
    // `aucun` has returned above, which leaves the seller's home as the default. The owner's body
    // gets its period at construction, so a new period means a new body. The warehouse body is not
    // kept in a member, as actualiser() has nothing to ask of it.
    switch (etat.choix.corps) {
    case ChoixAccueil::Corps::entrepot: corps = new AccueilEntrepot(_container); break;
    case ChoixAccueil::Corps::patron:
        _patron = new AccueilPatron(_container, etat.periode, _navigation);
        corps = _patron;
        break;
    default:
        _vendeur = new AccueilVendeur(_container, _navigation);
        corps = _vendeur;
        break;
    }
    if (etat.choix.corps != ChoixAccueil::Corps::entrepot) {
        auto *bouton = new QToolButton;
        bouton->setObjectName(u"accueil-actualiser"_s);
        bouton->setText(u"Actualiser"_s);
        bouton->setToolTip(u"Actualiser (F5)"_s);
        bouton->setCursor(Qt::PointingHandCursor);
        bouton->setAutoRaise(true);
        connect(bouton, &QToolButton::clicked, this, [this] { actualiser(); });
        // The cast is unchecked and holds because enTete() installs a horizontal or vertical box.
        // The button thus ends the row on a desktop with pills, and sits under the greeting
        // otherwise.
        static_cast<QBoxLayout *>(tete->layout())->addWidget(bouton, 0, Qt::AlignRight);
    }
    auto *page = new Shared::Desktop::EcranGrandTitre({.titre = u"Accueil"_s,
                                                       .enTete = colonneLecture(tete),
                                                       .corps = colonneLecture(corps)});
    colonne->addWidget(page, 1);
    _colonne->addWidget(_page);
}

} // namespace Kovalu::Dashboard

#include "moc_ecran_accueil.cpp"
