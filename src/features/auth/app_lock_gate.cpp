/*
 * Covers the routed page with a code screen while appLockProvider reads true, and uncovers it when
 * it reads false. The lock state lives in that provider; the widgets mirror it, each through a
 * watcher whose callback runs refresh(). An entered code goes from the keypad to the notifier's
 * unlock(), and the cover comes down when the gate's refresh() next reads the lock as off, not in
 * the code handler itself. Coroutines that use a widget take a stop token before their first
 * co_await and check it before touching the widget again.
 */
#include "features/auth/app_lock_gate.h"

#include "core/premier_plan.h"
#include "core/utils/texte.h"
#include "features/auth/app_lock.h"
#include "features/auth/auth.h"
#include "features/auth/deconnexion.h"
#include "framework/router/router.h"
#include "framework/ui/lifetime_of.h"
#include "shared/app_button.h"
#include "shared/app_snackbar.h"
#include "shared/clavier_pin.h"
#include "shared/confirmation.h"
#include "shared/icone.h"
#include "shared/layout.h"
#include "shared/theme/colors.h"
#include "shared/theme/typography.h"

#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QVBoxLayout>

namespace Kovalu::Auth {

namespace {
constexpr int kTailleLogo = 88;

QLabel *logo(QWidget *parent)
{
    auto *image = new QLabel(parent);
    image->setObjectName(QStringLiteral("logo"));
    const qreal ratio = parent->devicePixelRatioF();
    QPixmap pixmap(QStringLiteral(":/assets/images/logo.png"));
    // Scaled in physical pixels: at a ratio of 2 the 88 becomes 176, and setting the pixmap's
    // ratio to 2 brings it back to 88 logical pixels. Without that second step the label would
    // show a cropped logo on dense screens.
    pixmap = pixmap.scaled(QSize(kTailleLogo, kTailleLogo) * ratio, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    pixmap.setDevicePixelRatio(ratio);
    image->setPixmap(pixmap);
    image->setFixedSize(kTailleLogo, kTailleLogo);
    image->setAlignment(Qt::AlignCenter);
    image->setAccessibleName(QStringLiteral("Kovalu"));
    return image;
}
} // namespace

// The title must exist before the closing _watch.refresh(), because refresh() writes into it.
LockScreen::LockScreen(State::ProviderContainer &container, QWidget *parent)
    : QWidget(parent)
    , _container(container)
    , _watch(this, container, [this] { refresh(); })
{
    setObjectName(QStringLiteral("LockScreen"));
    setFocusPolicy(Qt::StrongFocus);
    auto *colonne = new QVBoxLayout(this);
    colonne->setContentsMargins(24, 24, 24, 24);
    colonne->setSpacing(0);
    colonne->addStretch(1);
    colonne->addWidget(logo(this), 0, Qt::AlignHCenter);
    colonne->addSpacing(20);

    _titre = new QLabel(this);
    _titre->setObjectName(QStringLiteral("titre"));
    _titre->setAlignment(Qt::AlignCenter);
    _titre->setWordWrap(true);
    Theme::appliquerStyle(_titre, Theme::Styles::headlineMedium().avecPoids(700).avecCouleur(Theme::Couleurs::blanc));
    colonne->addWidget(_titre);
    colonne->addSpacing(6);

    auto *ligne = new QLabel(QStringLiteral("Saisissez votre code pour ouvrir la caisse"), this);
    ligne->setObjectName(QStringLiteral("consigne"));
    ligne->setAlignment(Qt::AlignCenter);
    ligne->setWordWrap(true);
    Theme::appliquerStyle(ligne, Theme::Styles::bodyMedium().avecCouleur(0xB3FFFFFF));
    colonne->addWidget(ligne);
    colonne->addSpacing(28);

    // The task's bool goes back to the keypad: true when the code opened the lock.
    _clavier = new Shared::ClavierPin([this](QString code) { return deverrouiller(std::move(code)); }, this);
    _clavier->setDark(true);
    _clavier->setAutofocus(true);
    colonne->addWidget(_clavier, 0, Qt::AlignHCenter);
    colonne->addSpacing(20);

    auto *sortir = new Shared::AppButton(QStringLiteral("Se déconnecter"), [this] { Async::launch(confirmerDeconnexion()); },
                                         Shared::AppButtonVariant::texte, this);
    sortir->setObjectName(QStringLiteral("deconnexion"));
    sortir->setIcone(Shared::Icones::deconnexion);
    sortir->setAccent(Theme::couleur(Theme::Couleurs::blanc));
    colonne->addWidget(sortir, 0, Qt::AlignHCenter);
    colonne->addStretch(1);
    _watch.refresh();
}

// The title greets by name only when a session is loaded and yields a non-empty first name; while
// loading, after an error or when signed out it stays neutral.
void LockScreen::refresh()
{
    const auto &etat = _watch(authStateProvider);
    QString nom;
    // Two optionals are nested here: the outer one says whether the state has a value, the inner
    // one whether somebody is signed in.
    if (!etat.isLoading() && etat.hasValue() && etat.valueOrNull()->has_value())
        nom = Core::prenomPourSaluer((*etat.valueOrNull())->nom);
    _titre->setText(nom.isEmpty() ? QStringLiteral("Caisse verrouillée") : QStringLiteral("Bonjour ") + nom);
}

// A missing code wins over the wait, since no amount of waiting would make a code match. For
// example (30, false) asks to wait 30 s, (30, true) asks to sign in again and (0, false) says the
// code is wrong.
QString LockScreen::messageRefus(int secondesAvantEssai, bool codeIntrouvable)
{
    if (codeIntrouvable)
        return QStringLiteral("Le code de cet appareil est introuvable. Déconnectez-vous, puis reconnectez-vous avec votre "
                              "numéro et votre code.");
    if (secondesAvantEssai > 0)
        return QStringLiteral("Trop d’essais. Réessayez dans %1 s.").arg(secondesAvantEssai);
    return QStringLiteral("Code incorrect. Réessayez.");
}

QCoro::Task<bool> LockScreen::deverrouiller(QString code)
{
    // Taken before the wait, as the screen may be destroyed while unlock() runs.
    const Async::StopToken stop = _lifetime.token();
    auto &verrou = _container.read(appLockProvider.notifier());
    const bool ouvert = co_await verrou.unlock(std::move(code));
    // The stop test must come before isVisible(), which already needs a living widget.
    if (!ouvert && !stop.stopRequested() && isVisible())
        Shared::AppSnackbar::error(this, messageRefus(verrou.secondesAvantEssai(), verrou.codeIntrouvable()));
    co_return ouvert;
}

QCoro::Task<> LockScreen::confirmerDeconnexion()
{
    const Async::StopToken stop = _lifetime.token();
    Shared::OptionsConfirmation options;
    options.danger = true;
    options.message = QStringLiteral("Vous devrez vous reconnecter avec votre numéro et votre code. Les ventes pas encore "
                                     "envoyées restent sur ce téléphone.");
    const bool oui = co_await Shared::confirmer(this, QStringLiteral("Se déconnecter"), QStringLiteral("Se déconnecter ?"), options);
    // The dialog can outlive the screen, so even a yes is dropped once the screen is gone;
    // _container is reached through this.
    if (!oui || stop.stopRequested())
        co_return;
    co_await seDeconnecter(_container);
}

void LockScreen::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    // A plain child widget paints no background of its own; without this fill the page would show
    // through.
    painter.fillRect(rect(), Theme::couleur(Theme::Couleurs::vertNuit));
}

void LockScreen::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    _clavier->setFocus(Qt::OtherFocusReason);
}

AppLockGate::AppLockGate(State::ProviderContainer &container, Router::Router &router, QWidget *page, QWidget *parent)
    : QWidget(parent)
    , _container(container)
    , _router(&router)
    , _page(page)
    , _watch(this, container, [this] { refresh(); })
{
    setObjectName(QStringLiteral("app-lock-gate"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // The gate becomes the page's parent and so deletes it along with itself.
    page->setParent(this);
    layout->addWidget(page);

    auto cycle = container.read(Core::appLifecycleProvider);
    // With this as the context object, the connection ends when the gate is destroyed.
    connect(cycle.get(), &Platform::AppLifecycle::foregroundChanged, this, [this](bool devant) {
        auto &verrou = _container.read(appLockProvider.notifier());
        if (devant)
            Async::launch(verrou.onAppResumed());
        else
            verrou.onAppPaused();
    });
    _watch.refresh();
}

// Acts on changes only. A second true in a row would otherwise register another back handler and
// lose the pointer to the first.
void AppLockGate::refresh()
{
    const bool verrouille = _watch(appLockProvider);
    if (verrouille == _verrouille)
        return;
    _verrouille = verrouille;
    if (verrouille) {
        if (!_ecran) {
            _ecran = new LockScreen(_container, this);
            // The cover is in no layout, so that it can overlap the page; its size is set here and
            // kept up by resizeEvent().
            _ecran->setGeometry(rect());
        }
        // The pages stay as they were beneath, but take neither focus nor input.
        _page->setEnabled(false);
        _ecran->show();
        _ecran->raise();
        // Comes after the page is disabled, so that a field which had the focus there has already
        // given it up.
        _ecran->clavier()->setFocus(Qt::OtherFocusReason);
        // The latest handler is asked first: back goes nowhere while locked.
        _priseRetour = new QObject(this);
        if (_router)
            _router->addBackInterceptor(_priseRetour, [] { return true; });
    } else {
        // Deleting the owner withdraws the back handler; the member is null before the delete
        // runs.
        delete std::exchange(_priseRetour, nullptr);
        if (_ecran) {
            // Deferred because the unlock may come from this screen's own keypad, whose coroutine
            // can still be running. Hiding it uncovers the page at once, and the null pointer
            // makes the next lock build a fresh screen.
            _ecran->deleteLater();
            _ecran->hide();
            _ecran = nullptr;
        }
        _page->setEnabled(true);
    }
}

void AppLockGate::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    if (_ecran)
        _ecran->setGeometry(rect());
}

// When verrouiller() returns false the till stays open, and a toast offers the way to the settings
// to choose a code.
QCoro::Task<> verrouillerLaCaisse(QWidget *contexte, State::ProviderContainer &container)
{
    // A free function has no lifetime member of its own, so the token follows the widget it was
    // called with.
    const Ui::LifetimeOf vieContexte(contexte);
    const Async::StopToken stop = vieContexte.token();
    const bool verrouille = co_await container.read(appLockProvider.notifier()).verrouiller();
    if (verrouille || stop.stopRequested() || !contexte->isVisible())
        co_return;
    // Found now: the menu that called may be gone once the toast's action is pressed.
    QPointer<Router::Router> routeur(Router::Router::of(contexte));
    Shared::AppSnackbar::avecAction(contexte, QStringLiteral("Choisissez d’abord votre code secret : il servira à rouvrir la caisse."),
                                    QStringLiteral("Choisir"), Shared::Icones::cadenas, [routeur] {
                                        if (routeur)
                                            routeur->push(QStringLiteral("/settings"));
                                    });
}

BoutonVerrouiller::BoutonVerrouiller(State::ProviderContainer &container, QWidget *parent) : QToolButton(parent)
{
    setObjectName(QStringLiteral("BoutonVerrouiller"));
    setToolTip(QStringLiteral("Verrouiller la caisse"));
    setAccessibleName(QStringLiteral("Verrouiller la caisse"));
    setAutoRaise(true);
    setCursor(Qt::PointingHandCursor);
    auto *icone = new Shared::Icone(Shared::Icones::cadenas, 22, Theme::couleur(Theme::Couleurs::encre), false, this);
    // Lets clicks on the icon fall through to the button beneath it.
    icone->setAttribute(Qt::WA_TransparentForMouseEvents);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 8, 8, 8);
    layout->addWidget(icone, 0, Qt::AlignCenter);
    // Margins of 8 on both sides leave 24 of the 40 pixels, enough for the 22 pixel icon.
    setFixedSize(40, 40);
    // The container is captured by reference and must outlive the button.
    connect(this, &QToolButton::clicked, this, [this, &container] { Async::launch(verrouillerLaCaisse(this, container)); });
}

// The gate is returned without a parent: the caller owns it until it is placed in a widget tree.
QWidget *verrouAutour(State::ProviderContainer &container, Router::Router &router, QWidget *page)
{
    return new AppLockGate(container, router, page);
}

QWidget *boutonVerrouiller(State::ProviderContainer &container, QWidget *parent)
{
    return new BoutonVerrouiller(container, parent);
}

} // namespace Kovalu::Auth

#include "moc_app_lock_gate.cpp"
