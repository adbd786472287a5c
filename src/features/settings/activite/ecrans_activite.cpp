/*
 * Two screens set the trade of a shop: a question in one or two steps, and a settings page where
 * the functions can be switched too. In both, refresh copies provider values into members,
 * reconstruire builds the widgets from those members, and remplacer swaps the new column in for
 * the old one. Taps change the members, then ask for a rebuild or a button update. Saving goes
 * through choisir on the activity notifier, which gives back a refusal text or nothing. The screen
 * may be destroyed during a co_await, so the coroutines check their stop token before touching it
 * again.
 */
#include "features/settings/activite/ecrans_activite.h"

#include "data/remote/boutiques_api.h"
#include "features/activite/activite.h"
#include "features/auth/auth.h"
#include "features/settings/activite/elements_activite.h"
#include "framework/async/task.h"
#include "framework/router/router.h"
#include "framework/state/await_value.h"
#include "framework/ui/next_turn.h"
#include "shared/app_button.h"
#include "shared/app_snackbar.h"
#include "shared/animations.h"
#include "shared/desktop/fenetre_bureau.h"
#include "shared/layout.h"
#include "shared/theme/typography.h"
#include "shared/theme/colors.h"
#include "shared/theme/fonts.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace Kovalu::Settings {

using Models::Activite::ActiviteBoutique;
using Models::Activite::Fonction;
using Models::Activite::Metier;

namespace {

constexpr qreal kLargeurQuestion = 600;

std::optional<Models::SessionUser> utilisateur(State::ProviderContainer &container)
{
    const auto &valeur = container.read(Auth::authStateProvider).valueOrNull();
    return valeur ? *valeur : std::nullopt;
}

// An absent value and a loaded but empty record both come out as nullopt. A caller that must tell
// loading from "no record" has to ask isLoading itself, as MonActiviteScreen::refresh does.
std::optional<Models::BoutiqueModel> boutiqueActivite(const State::AsyncValue<std::optional<Models::BoutiqueModel>> &info)
{
    const auto &valeur = info.valueOrNull();
    return valeur ? *valeur : std::nullopt;
}

// A scrolling column kept to the reading width, on the page's background.
QWidget *colonneDefilante(QWidget *contenu, qreal largeur)
{
    auto *defile = new QScrollArea;
    // Without this the content would stay at its own size hint instead of following the width of
    // the column.
    defile->setWidgetResizable(true);
    defile->setFrameShape(QFrame::NoFrame);
    // setWidget turns on autoFillBackground for the content, which would cover the page colour.
    // The second selector reaches exactly that widget, the child of the viewport, and leaves the
    // cards and buttons inside it alone.
    defile->setStyleSheet(QStringLiteral("QScrollArea, QScrollArea > QWidget > QWidget { background: transparent; }"));
    defile->setWidget(contenu);
    return new Shared::LargeurLecture(defile, largeur);
}

// `ancien` is the screen's own pointer, passed by reference so that it follows the swap. On the
// first call it is null and the new widget is simply added.
void remplacer(QBoxLayout *layout, QPointer<QWidget> &ancien, QWidget *nouveau)
{
    // The old content may hold the button whose click got here: it goes once that click is over.
    if (ancien) {
        layout->removeWidget(ancien);
        ancien->hide();
        // Detached at once, so that until its deletion the old content is no longer a child of the
        // screen and a search by object name finds only the new widgets.
        ancien->setParent(nullptr);
        ancien->deleteLater();
    }
    ancien = nouveau;
    // The stretch of 1 gives the content all the height left over by a fixed header such as the
    // title bar of MonActiviteScreen.
    layout->addWidget(nouveau, 1);
}

QPushButton *puce(const QString &libelle, bool choisie, QWidget *parent)
{
    auto *bouton = new QPushButton(libelle, parent);
    bouton->setObjectName(QStringLiteral("type_") + libelle);
    // Qt flips a checkable button by itself before it emits clicked. The flip does not last:
    // choisirType rebuilds every chip, with the check computed from the stored choice.
    bouton->setCheckable(true);
    bouton->setChecked(choisie);
    bouton->setCursor(Qt::PointingHandCursor);
    bouton->setFont(Theme::textFont(14, QFont::Medium));
    // name() writes "#rrggbb" and drops the alpha. %5 stands twice in the text, for the checked
    // label and its border, and one arg fills both.
    bouton->setStyleSheet(QStringLiteral("QPushButton { background: %1; color: %2; border: 1px solid %3; border-radius: 18px;"
                                         " padding: 8px 16px; }"
                                         "QPushButton:checked { background: %4; color: %5; border: 2px solid %5; }")
                              .arg(QColor::fromRgba(Theme::Couleurs::blanc).name(), QColor::fromRgba(Theme::Couleurs::encre).name(),
                                   QColor::fromRgba(Theme::Couleurs::bordure).name(),
                                   QColor::fromRgba(Theme::Couleurs::vertPale).name(),
                                   QColor::fromRgba(Theme::Couleurs::vertFonce).name()));
    return bouton;
}

} // namespace

// These labels are at once the text of the chips and the value sent as typeCommerce. If one is
// reworded, a shop registered under the old wording no longer matches and shows "Autre chose" as
// checked.
QStringList typesDeCommerce()
{
    return {QStringLiteral("Alimentation"), QStringLiteral("Cosmétique"), QStringLiteral("Quincaillerie"),
            QStringLiteral("Téléphonie"),   QStringLiteral("Mode"),       QStringLiteral("Pharmacie")};
}

// ---------------------------------------------------------------------------------------------
// Trade question

QuestionMetierScreen::QuestionMetierScreen(State::ProviderContainer &container, QWidget *parent)
    : QWidget(parent), _container(container), _watch(this, container, [this] { refresh(); })
{
    setObjectName(QStringLiteral("QuestionMetierScreen"));
    setAttribute(Qt::WA_StyledBackground);
    // Style sheets write the "::" of a namespaced class as "--", so the selector must follow any
    // renaming of the class or its namespace. A QWidget subclass paints such a background only
    // with WA_StyledBackground set.
    setStyleSheet(QStringLiteral("Kovalu--Settings--QuestionMetierScreen { background: %1; }")
                      .arg(QColor::fromRgba(Theme::Couleurs::fondPage).name()));
    _colonne = new QVBoxLayout(this);
    _colonne->setContentsMargins(0, 0, 0, 0);
    // The layout has to exist by now, because refresh ends in reconstruire, which puts the content
    // into it.
    _watch.refresh();
    // The widget may not have its place in the window yet while it is being constructed, so the
    // router is looked up one turn later. If none is found, no interceptor is added.
    Ui::onNextTurn(this, [this] {
        if (auto *routeur = Router::Router::of(this))
            routeur->addBackInterceptor(this, [this] { return retour(); });
    });
}

void QuestionMetierScreen::refresh()
{
    const auto &auth = _watch(Auth::authStateProvider);
    const auto &session = auth.valueOrNull();
    const QString nom = session && *session ? (*session)->nom.trimmed() : QString();
    // Only the first word is kept for the greeting. The trim above matters: with a leading space
    // the first section would be empty and the name would be lost.
    _prenom = nom.section(u' ', 0, 0);
    const auto record = boutiqueActivite(_watch(Auth::boutiqueInfoProvider));
    _typeInscription = record ? record->typeCommerce : std::nullopt;
    // Asked early, so that "Continuer" seldom waits for it.
    (void)_watch(Activite::fonctionsUtiliseesProvider);
    reconstruire();
}

// A tapped card wins. Until then the trade is worked out again on each call from the registered
// type, so the highlighted card can still move when the shop's record arrives late.
Metier QuestionMetierScreen::metier() const
{
    return _metierChoisi.value_or(Models::Activite::metierProbable(_typeInscription));
}

// _typeTouche tells "not touched yet" from "cleared by the user". Both leave _typeChoisi empty,
// but only the first may fall back to the registered type.
std::optional<QString> QuestionMetierScreen::typeCommerce() const
{
    return _typeTouche ? _typeChoisi : _typeInscription;
}

// A second tap on the checked chip clears the choice. With "Mode" registered and nothing touched,
// a tap on "Mode" finds it already chosen, so _typeChoisi becomes empty and typeCommerce() returns
// nothing. For "Autre chose", any current type outside the list counts as already chosen.
void QuestionMetierScreen::choisirType(const QString &libelle)
{
    const auto actuel = typeCommerce();
    const QStringList types = typesDeCommerce();
    const bool autreChoisi = actuel && !types.contains(*actuel);
    const bool dejaChoisi = libelle == QLatin1String(kTypeAutre) ? autreChoisi : actuel == libelle;
    _typeChoisi = dejaChoisi ? std::nullopt : std::optional<QString>(libelle);
    _typeTouche = true;
    reconstruire();
}

// The whole page is built anew from the members at each change, so anything that must survive a
// tap has to live in a member and not in a widget.
void QuestionMetierScreen::reconstruire()
{
    auto *contenu = new QWidget;
    contenu->setObjectName(QStringLiteral("contenuQuestion"));
    auto *colonne = new QVBoxLayout(contenu);
    colonne->setContentsMargins(24, 40, 24, 24);
    colonne->setSpacing(12);

    auto *bienvenue = Theme::paragraphe(_prenom.isEmpty() ? QStringLiteral("Bienvenue") : QStringLiteral("Bienvenue ") + _prenom, contenu, 15,
                            Theme::Couleurs::vert, QFont::DemiBold);
    bienvenue->setObjectName(QStringLiteral("bienvenue"));
    colonne->addWidget(bienvenue);
    auto *titre = Theme::paragraphe(_etapeType ? QStringLiteral("Vous vendez quoi ?") : QStringLiteral("Que faites-vous ?"), contenu, 26,
                        Theme::Couleurs::encre, QFont::Bold);
    titre->setObjectName(QStringLiteral("titre"));
    colonne->addWidget(titre);
    auto *explication = Theme::paragraphe(_etapeType ? QStringLiteral("Kovalu prépare les bons outils : IMEI pour les téléphones, tailles et "
                                                          "couleurs pour la mode.")
                                         : QStringLiteral("Kovalu affiche seulement les outils de votre métier."),
                              contenu, 14, Theme::Couleurs::encreDouce);
    explication->setObjectName(QStringLiteral("explication"));
    colonne->addWidget(explication);
    colonne->addSpacing(12);

    if (!_etapeType) {
        const Metier effectif = metier();
        for (const Metier m : Metier::tous()) {
            colonne->addWidget(new CarteMetier(m, m == effectif, [this, m] {
                _metierChoisi = m;
                reconstruire();
            }, contenu));
        }
    } else {
        auto *puces = new QWidget(contenu);
        puces->setObjectName(QStringLiteral("typesCommerce"));
        auto *flux = new Shared::FlowLayout(10, 10);
        puces->setLayout(flux);
        const auto actuel = typeCommerce();
        const QStringList types = typesDeCommerce();
        for (const QString &libelle : types) {
            auto *bouton = puce(libelle, actuel == libelle, puces);
            connect(bouton, &QPushButton::clicked, this, [this, libelle] { choisirType(libelle); });
            flux->addWidget(bouton);
        }
        auto *autre = puce(QStringLiteral("Autre chose"), actuel && !types.contains(*actuel), puces);
        connect(autre, &QPushButton::clicked, this, [this] { choisirType(QLatin1String(kTypeAutre)); });
        flux->addWidget(autre);
        colonne->addWidget(puces);
    }
    colonne->addSpacing(16);
    auto *piedDePage = Theme::paragraphe(QStringLiteral("Vous pourrez changer plus tard dans Mon activité. Vos produits et vos ventes restent."),
                             contenu, 13, Theme::Couleurs::encreLegere);
    piedDePage->setObjectName(QStringLiteral("piedDePage"));
    piedDePage->setAlignment(Qt::AlignHCenter);
    colonne->addWidget(piedDePage);
    auto *bouton = new Shared::AppButton(QStringLiteral("Continuer"), [this] { Async::launch(continuer()); },
                                         Shared::AppButtonVariant::primary, contenu);
    bouton->setObjectName(QStringLiteral("continuer"));
    bouton->setFullWidth(true);
    bouton->setLoading(_enregistrement);
    colonne->addWidget(bouton);
    colonne->addStretch();

    remplacer(_colonne, _contenu, colonneDefilante(contenu, kLargeurQuestion));
}

// The answer is true on both steps. On the type step the trade cards come back with the choices
// kept; on the first step nothing changes.
bool QuestionMetierScreen::retour()
{
    if (_etapeType) {
        _etapeType = false;
        reconstruire();
    }
    return true;
}

QCoro::Task<void> QuestionMetierScreen::continuer()
{
    // A second tap while a save is running ends here, so two saves from this screen never overlap.
    if (_enregistrement)
        co_return;
    const Metier choisi = metier();
    // Only Metier::boutique has the second step, and the first tap on "Continuer" merely opens it.
    // Any other trade goes straight on to saving.
    if (choisi == Metier::boutique && !_etapeType) {
        _etapeType = true;
        reconstruire();
        co_return;
    }
    // The token and the values needed later are taken as locals before the first co_await, since
    // members cannot be read once the screen is gone.
    const Async::StopToken stop = _lifetime.token();
    auto &container = _container;
    const std::optional<QString> type = typeCommerce();
    _enregistrement = true;
    reconstruire();

    QList<Fonction> utilisees;
    try {
        auto attente = State::awaitValue(container, Activite::fonctionsUtiliseesProvider);
        utilisees = co_await std::move(attente);
    } catch (const Async::Cancelled &) {
        // A cancellation has to travel on. Any other failure leaves `utilisees` empty, and the
        // choice is still saved without that information.
        throw;
    } catch (...) {
    }
    if (stop.stopRequested())
        co_return;
    const QList<Fonction> fonctions = Models::Activite::fonctionsPourChoix(choisi, type, utilisees);
    // Taken now: the question (and, at shutdown, the container) may be gone once the choice is in,
    // since the shell shows the application of the new trade at once.
    const auto record = boutiqueActivite(container.read(Auth::boutiqueInfoProvider));
    const auto api = container.read(Remote::boutiquesApiProvider);
    auto choix = container.read(Activite::activiteProvider.notifier()).choisir(choisi, fonctions);
    const std::optional<QString> refus = co_await std::move(choix);
    // From here on the screen may no longer exist, so each use of a member or of `this` is guarded
    // by the token. The update of the type below needs only locals and goes ahead even after the
    // screen has closed.
    if (!stop.stopRequested()) {
        _enregistrement = false;
        reconstruire();
    }
    if (refus) {
        if (!stop.stopRequested())
            Shared::AppSnackbar::error(this, *refus);
        co_return;
    }
    // The record is updated only for a real, new type. With "Mode" registered, picking "Pharmacie"
    // sends a request, while picking "Mode" again, "Autre chose" or nothing sends none and leaves
    // the registered type as it is.
    if (!record || !type || type->isEmpty() || *type == QLatin1String(kTypeAutre) || type == record->typeCommerce)
        co_return;
    Remote::BoutiqueUpdate modification;
    modification.typeCommerce = type;
    const QString id = record->id;
    // The trade is already saved at this point, so a failure here is dropped without a message.
    try {
        auto envoi = api->updateBoutique(id, std::move(modification));
        co_await std::move(envoi);
    } catch (const Async::Cancelled &) {
        throw;
    } catch (...) {
    }
}

// ---------------------------------------------------------------------------------------------
// Mon activité

MonActiviteScreen::MonActiviteScreen(State::ProviderContainer &container, QWidget *parent)
    : QWidget(parent), _container(container), _watch(this, container, [this] { refresh(); })
{
    setObjectName(QStringLiteral("MonActiviteScreen"));
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("Kovalu--Settings--MonActiviteScreen { background: %1; }")
                      .arg(QColor::fromRgba(Theme::Couleurs::fondPage).name()));
    // The default way to leave the page. enregistrer calls it after a successful save, and skips
    // it if it has been emptied.
    fermer = [this] {
        if (auto *routeur = Router::Router::of(this))
            routeur->handleBack();
    };
    _colonne = new QVBoxLayout(this);
    _colonne->setContentsMargins(0, 0, 0, 0);
    _colonne->setSpacing(0);
    auto *titre = Theme::paragraphe(QStringLiteral("Mon activité"), this, 20, Theme::Couleurs::encre, QFont::Bold);
    titre->setObjectName(QStringLiteral("titrePage"));
    titre->setContentsMargins(20, 16, 20, 8);
    auto *barre = Shared::Desktop::titreAvecRetour(container, titre);
    _colonne->addWidget(new Shared::LargeurLecture(barre, Shared::kLargeurLecture, this));
    _watch.refresh();
}

void MonActiviteScreen::refresh()
{
    const auto &auth = _watch(Auth::authStateProvider);
    const auto &session = auth.valueOrNull();
    _proprietaire = session && *session && (*session)->isOwner();
    _actuelle = _watch(Activite::activiteActiveProvider);
    const auto &utilisees = _watch(Activite::fonctionsUtiliseesProvider);
    _utilisees = utilisees.valueOrNull().value_or(QList<Fonction>());
    const auto &info = _watch(Auth::boutiqueInfoProvider);
    // _metier doubles as the "already filled in" flag: later refreshes leave the trade and
    // switches being edited untouched. While it is empty, reconstruire shows the loading
    // indicator.
    if (!_metier) {
        // Set once: a profile without a trade opens on the trade its declared type suggests,
        // which needs the shop's record (or its failure).
        if (const auto m = _actuelle.metier()) {
            _metier = *m;
            _fonctions = _actuelle.fonctions();
        } else if (!info.isLoading()) {
            const auto record = boutiqueActivite(info);
            _typeInscription = record ? record->typeCommerce : std::nullopt;
            _metier = Models::Activite::metierProbable(_typeInscription);
            _fonctions = Models::Activite::fonctionsPourChoix(*_metier, _typeInscription);
        }
    }
    // Kept up to date even after the page is filled in, because changerMetier works out the
    // functions of a new trade from it.
    if (const auto record = boutiqueActivite(info))
        _typeInscription = record->typeCommerce;
    reconstruire();
}

// For a profile without a trade, the suggested one already counts as a change, so it can be saved
// without touching anything. Otherwise both sides are built with the same flag and trade, which
// leaves only the functions to differ.
bool MonActiviteScreen::modifiee() const
{
    if (!_metier)
        return false;
    // Same trade: the sets are compared whatever their order.
    return _actuelle.metier() != _metier
           || !(ActiviteBoutique(true, _metier, _actuelle.fonctions()) == ActiviteBoutique(true, _metier, _fonctions));
}

// A tap on the current trade returns early and so keeps the switches as the user set them. Another
// trade replaces the whole set, and going back to the first one does not restore earlier flips.
void MonActiviteScreen::changerMetier(Metier metier)
{
    if (_metier == metier)
        return;
    _metier = metier;
    _fonctions = Models::Activite::fonctionsPourChoix(metier, _typeInscription, _utilisees);
    // The functions are not part of the signature in reconstruire, so this counter is what marks
    // the switches as out of date.
    ++_generation;
    reconstruire();
}

// The list holds a function at most once, even if the same switch reports "on" twice.
void MonActiviteScreen::basculer(Fonction fonction, bool active)
{
    if (active && !_fonctions.contains(fonction))
        _fonctions.append(fonction);
    else if (!active)
        _fonctions.removeAll(fonction);
    majBouton();
}

void MonActiviteScreen::majBouton()
{
    if (!_bouton)
        return;
    // Left empty when there is nothing to save or a save is running, so a tap then starts nothing.
    std::function<void()> action;
    if (modifiee() && !_enregistrement)
        action = [this] { Async::launch(enregistrer()); };
    _bouton->setAction(std::move(action));
    _bouton->setLoading(_enregistrement);
}

void MonActiviteScreen::reconstruire()
{
    // Rebuilt only when the cards or the switches change: a switch flipped keeps the page where
    // it is, only the button follows.
    QStringList signature{QString::number(_proprietaire), QString::number(_generation), _metier ? _metier->code() : QString()};
    // The functions in use belong to the key because ListeFonctions is built from them. For an
    // owner who has changed trade twice, the key starts with "1,2,", followed by the trade's code
    // and these keys.
    for (const Fonction f : _utilisees)
        signature << f.cle();
    const QString cle = signature.join(u',');
    if (_contenu && cle == _signature) {
        majBouton();
        return;
    }
    _signature = cle;

    if (!_metier) {
        remplacer(_colonne, _contenu, new Shared::ChargementDiscret(28));
        return;
    }
    const bool patron = _proprietaire;
    auto *contenu = new QWidget;
    contenu->setObjectName(QStringLiteral("contenuActivite"));
    auto *colonne = new QVBoxLayout(contenu);
    colonne->setContentsMargins(20, 4, 20, 24);
    colonne->setSpacing(10);
    auto *explication = Theme::paragraphe(patron ? QStringLiteral("Seuls les outils de votre métier s’affichent. Changer ne supprime rien.")
                                     : QStringLiteral("Seul le patron peut changer le métier de la boutique."),
                              contenu, 14, Theme::Couleurs::encreDouce);
    explication->setObjectName(QStringLiteral("explication"));
    colonne->addWidget(explication);
    for (const Metier m : Metier::tous()) {
        // Someone who is not the owner gets the same page with empty callbacks for the cards and
        // the switches, and no save button.
        std::function<void()> action;
        if (patron)
            action = [this, m] { changerMetier(m); };
        colonne->addWidget(new CarteMetier(m, m == *_metier, std::move(action), contenu));
    }
    colonne->addSpacing(8);
    auto *etiquette = Theme::paragraphe(QStringLiteral("Fonctions"), contenu, 13, Theme::Couleurs::encreLegere, QFont::DemiBold);
    etiquette->setObjectName(QStringLiteral("etiquetteFonctions"));
    colonne->addWidget(etiquette);
    ListeFonctions::Changement changement;
    if (patron)
        changement = [this](Fonction f, bool active) { basculer(f, active); };
    colonne->addWidget(new ListeFonctions(*_metier, _fonctions, _utilisees, std::move(changement), contenu));
    if (patron) {
        colonne->addSpacing(8);
        _bouton = new Shared::AppButton(QStringLiteral("Enregistrer"), {}, Shared::AppButtonVariant::primary, contenu);
        _bouton->setObjectName(QStringLiteral("enregistrer"));
        _bouton->setFullWidth(true);
        colonne->addWidget(_bouton);
        // The button is created without an action. This call gives it the right one, and the
        // loading state too if the rebuild happens during a save.
        majBouton();
    }
    colonne->addStretch();
    remplacer(_colonne, _contenu, colonneDefilante(contenu, Shared::kLargeurLecture));
}

QCoro::Task<void> MonActiviteScreen::enregistrer()
{
    if (_enregistrement || !_metier)
        co_return;
    const Async::StopToken stop = _lifetime.token();
    // Copies, so that an edit made during the wait does not alter what is being saved or the name
    // shown in the confirmation.
    const Metier metier = *_metier;
    const QList<Fonction> fonctions = _fonctions;
    _enregistrement = true;
    // The signature does not include _enregistrement, so normally this only updates the button and
    // the page keeps its scroll position.
    reconstruire();
    auto choix = _container.read(Activite::activiteProvider.notifier()).choisir(metier, fonctions);
    const std::optional<QString> refus = co_await std::move(choix);
    if (stop.stopRequested())
        co_return;
    _enregistrement = false;
    reconstruire();
    if (refus) {
        Shared::AppSnackbar::error(this, *refus);
        co_return;
    }
    Shared::AppSnackbar::success(this, QStringLiteral("Activité enregistrée : ") + metier.libelle());
    // Left to the very end: closing may take the screen away, and nothing after it touches a
    // member.
    if (fermer)
        fermer();
}

} // namespace Kovalu::Settings

#include "moc_ecrans_activite.cpp"
