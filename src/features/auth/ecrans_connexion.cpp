/*
 * Builds the three sign-in screens (welcome, e-mail or phone login, staff login by code) and the
 * factory functions that create them. Session state lives in authStateProvider: each screen's
 * refresh() follows its loading flag, while a separate listener turns its errors into text through
 * messageSession(). A constructor builds the widgets first, then refreshes, then launches a
 * coroutine that reads secure storage and fills in what is known; that coroutine must check its
 * stop token before it touches the screen again. Nothing here navigates after a successful
 * sign-in: naviguer() is called only from buttons and cards.
 */
#include "core/errors/app_exception.h"
#include "core/storage/secure_storage_provider.h"
#include "core/utils/telephone.h"
#include "features/auth/auth.h"
#include "features/auth/ecrans_auth.h"
#include "features/auth/kit_auth.h"
#include "framework/router/router.h"
#include "framework/ui/next_turn.h"
#include "shared/animations.h"
#include "shared/app_button.h"
#include "shared/app_snackbar.h"
#include "shared/champs.h"
#include "shared/clavier_pin.h"
#include "shared/icone.h"
#include "shared/layout.h"
#include "shared/theme/colors.h"
#include "shared/theme/typography.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

namespace Kovalu::Auth {

namespace {

bool chargementSession(const EtatSession &etat)
{
    return etat.isLoading();
}

Router::Router *routeurDe(const QWidget *widget)
{
    return Router::Router::of(widget);
}

// Does nothing when no router is found for the widget. With remplacer the current route gives way
// to the new one instead of staying beneath it; extra is moved into the route, as with the typed
// e-mail handed to the forgotten-password page. Paths are read as Latin-1, so keep them to that
// character set.
void naviguer(const QWidget *widget, const char *chemin, bool remplacer = false, std::any extra = {})
{
    if (auto *routeur = routeurDe(widget)) {
        if (remplacer)
            routeur->replace(QString::fromLatin1(chemin), std::move(extra));
        else
            routeur->push(QString::fromLatin1(chemin), std::move(extra));
    }
}

// The round logo of the welcome header.
class LogoRond : public QWidget {
public:
    LogoRond(int taille, QWidget *parent) : QWidget(parent), _taille(taille)
    {
        setFixedSize(taille, taille);
        setAccessibleName(QStringLiteral("Kovalu"));
        setObjectName(QStringLiteral("logo"));
        _image = QPixmap(QStringLiteral(":/assets/images/logo.png"));
    }

protected:
    // The clip is set before anything is drawn, so both the white disc and the image are cut to
    // the circle. The white shows through wherever the image is transparent, and the smooth
    // transform matters because the pixmap is scaled to the widget's size.
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        QPainterPath rond;
        rond.addEllipse(QRectF(rect()));
        painter.setClipPath(rond);
        painter.fillRect(rect(), Theme::couleur(Theme::Couleurs::blanc));
        painter.drawPixmap(rect(), _image);
    }

private:
    int _taille;
    QPixmap _image;
};

// The dark header with its ticket edge (a zig-zag at the bottom).
class EnteteBienvenue : public QWidget {
public:
    // bloc selects the look for wide windows, where the header is a rounded block inside the
    // column; otherwise it spans the window with square corners and a taller top margin. The
    // bottom margin of 40 keeps the text well above the 10-pixel teeth drawn by paintEvent().
    EnteteBienvenue(bool bureau, bool bloc, QWidget *parent) : QWidget(parent), _bloc(bloc)
    {
        setObjectName(QStringLiteral("enteteBienvenue"));
        auto *colonne = new QVBoxLayout(this);
        colonne->setContentsMargins(24, bloc ? 28 : 48, 24, 40);
        colonne->setSpacing(8);
        colonne->addStretch(1);
        colonne->addWidget(new LogoRond(160, this), 0, Qt::AlignHCenter);
        colonne->addSpacing(12);
        const auto style = Theme::Styles::titleLarge().avecPoids(700).avecCouleur(Theme::Couleurs::blanc);
        colonne->addWidget(texte(QStringLiteral("La caisse de votre boutique,"), style, this, Qt::AlignHCenter));
        colonne->addWidget(texte(bureau ? QStringLiteral("sur votre ordinateur.") : QStringLiteral("dans votre téléphone."),
                                 style.avecCouleur(Theme::Couleurs::ambre), this, Qt::AlignHCenter));
        colonne->addStretch(1);
    }

protected:
    // Draws one closed outline: up the left side, along the top, down the right side, then back to
    // the left tooth by tooth. The sides stop 10 pixels above the bottom so that only the tooth
    // tips reach the widget's edge.
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const qreal dent = 10;
        const QRectF r = rect();
        QPainterPath forme;
        const qreal rayon = _bloc ? 20 : 0;
        forme.moveTo(r.left(), r.bottom() - dent);
        forme.lineTo(r.left(), r.top() + rayon);
        // The corner itself is the control point of the curve. With a radius of 0 the two lines
        // already meet there, so no curve is added.
        if (rayon > 0)
            forme.quadTo(r.topLeft(), QPointF(r.left() + rayon, r.top()));
        forme.lineTo(r.right() - rayon, r.top());
        if (rayon > 0)
            forme.quadTo(r.topRight(), QPointF(r.right(), r.top() + rayon));
        forme.lineTo(r.right(), r.bottom() - dent);
        // Teeth are about 20 pixels wide, stretched so that a whole number fits. A width of 390
        // gives int(19.5) = 19 teeth of about 20.5 pixels each. The minimum of 1 avoids a division
        // by zero on a very narrow widget.
        const int dents = std::max(1, int(r.width() / (2 * dent)));
        const qreal pas = r.width() / dents;
        // Each turn starts at the right foot of tooth i, goes down to its tip half a step to the
        // left, then up to its left foot. The last turn, i = 1, ends at r.left(), exactly where
        // the outline began.
        for (int i = dents; i > 0; --i) {
            const qreal x = r.left() + i * pas;
            forme.lineTo(x - pas / 2, r.bottom());
            forme.lineTo(x - pas, r.bottom() - dent);
        }
        forme.closeSubpath();
        painter.fillPath(forme, Theme::couleur(Theme::Couleurs::vertNuit));
    }

private:
    bool _bloc;
};

// A card that acts like a button.
class CarteCliquable : public QWidget {
public:
    CarteCliquable(std::function<void()> action, QWidget *parent) : QWidget(parent), _action(std::move(action))
    {
        setCursor(Qt::PointingHandCursor);
        setFocusPolicy(Qt::StrongFocus);
    }
    // An inactive card keeps its place and its focus policy; it changes the cursor and makes
    // declencher() do nothing.
    void setActif(bool actif)
    {
        _actif = actif;
        setCursor(actif ? Qt::PointingHandCursor : Qt::ArrowCursor);
    }
    // The action may rebuild the screen that holds this card, so nothing is done after the call.
    // An empty function is tolerated and ignored.
    void declencher()
    {
        if (_actif && _action)
            _action();
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(Theme::couleur(Theme::Couleurs::bordure), 1));
        painter.setBrush(Qt::white);
        // The half-pixel inset centres the 1-pixel pen inside the widget; without it half of the
        // border would fall outside and be cut off.
        painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 16, 16);
    }
    void mouseReleaseEvent(QMouseEvent *event) override
    {
        // Acts on release, and only if the pointer is still over the card, so a press can be
        // abandoned by dragging away.
        if (rect().contains(event->position().toPoint()))
            declencher();
    }
    void keyPressEvent(QKeyEvent *event) override
    {
        if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter || event->key() == Qt::Key_Space)
            declencher();
        else
            QWidget::keyPressEvent(event);
    }

private:
    std::function<void()> _action;
    bool _actif = true;
};

} // namespace

// Gives the text to show for a session error, or a null string when there is none. The stored
// exception is rethrown to learn its type: an AppException supplies its own message, and anything
// else falls back to parDefaut, so technical details of an unknown failure don't reach the user.
QString messageSession(const EtatSession &etat, const QString &parDefaut)
{
    if (!etat.hasError())
        return {};
    try {
        std::rethrow_exception(etat.error());
    } catch (const Core::AppException &erreur) {
        return erreur.message();
    } catch (...) {
        return parDefaut;
    }
}

// Welcome ----------------------------------------------------------------------------------------

BienvenueScreen::BienvenueScreen(State::ProviderContainer &container, QWidget *parent)
    : QWidget(parent)
    , _container(container)
    , _watch(this, container, [this] { refresh(); })
{
    setObjectName(QStringLiteral("BienvenueScreen"));
    setAutoFillBackground(true);
    QPalette fond = palette();
    fond.setColor(QPalette::Window, QColor(0xF4, 0xF2, 0xEF));
    setPalette(fond);
    auto *page = new QVBoxLayout(this);
    page->setContentsMargins(0, 0, 0, 0);
    // A short window scrolls rather than squeezing the header and the choices.
    _defilement = new QScrollArea(this);
    _defilement->setFrameShape(QFrame::NoFrame);
    _defilement->setWidgetResizable(true);
    _defilement->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    _defilement->viewport()->setAutoFillBackground(false);
    // Base takes the same colour as Window, so the scroll area and the page around it share one
    // background.
    fond.setColor(QPalette::Base, fond.color(QPalette::Window));
    _defilement->setPalette(fond);
    page->addWidget(_defilement);
    // Handles errors alone; loading changes come through refresh(). The message is stored in
    // _erreur rather than set on a label because construire() throws its labels away at each
    // rebuild.
    _ecoute = container.listen(authStateProvider, [this](const EtatSession &etat) {
        if (etat.hasError()) {
            _erreur = messageSession(etat, QStringLiteral("Connexion impossible."));
            construire();
        }
    });
    // Both flags must be set before the first construire(), which picks the layout from them.
    // resizeEvent() later compares against them to decide whether a rebuild is due.
    _large = width() >= 600;
    _bureau = Shared::estBureau(this);
    construire();
    _watch.refresh();
    Async::launch(chargerRetour());
}

// Any value other than "pin" or "google" is worded as e-mail, in step with reprendre(), which
// sends those same cases to /login.
QString BienvenueScreen::libelleMethode(const QString &methode)
{
    if (methode == u"pin")
        return QStringLiteral("Avec votre code");
    if (methode == u"google")
        return QStringLiteral("Avec Google");
    return QStringLiteral("Avec votre e-mail");
}

// Looks for a previous sign-in and, if one is found, fills _retour and rebuilds the page with the
// "continue as" card. Both a method and a name that isn't blank are required; the identifier is
// optional and may end up empty. For "pin" it is the stored phone number, formatted for display,
// and for other methods the last e-mail.
QCoro::Task<> BienvenueScreen::chargerRetour()
{
    const Async::StopToken stop = _lifetime.token();
    auto store = _container.read(Core::secureStorageProvider);
    try {
        const auto methode = co_await store->getLastLoginMethod();
        const auto nom = co_await store->getDernierNom();
        if (!methode || !nom || nom->trimmed().isEmpty())
            co_return;
        std::optional<QString> identifiant;
        if (*methode == u"pin")
            identifiant = co_await store->getTelephone();
        else
            identifiant = co_await store->getLastEmail();
        // The screen may have been closed during the reads above. The token was copied into the
        // coroutine before the first wait, so it can be tested without touching the screen, and
        // members are written only after this test.
        if (stop.stopRequested())
            co_return;
        QString montre = identifiant.value_or(QString());
        if (*methode == u"pin")
            montre = Core::formaterTelephoneCi(montre);
        _retour = Retour{.methode = *methode, .nom = nom->trimmed(), .identifiant = montre};
        construire();
    } catch (const Async::Cancelled &) {
        throw;
    } catch (...) {
        // Nothing to resume: the usual choices stay.
    }
}

// Google sign-in starts at once from here, while the other two methods open their own screen,
// since a code or password still has to be typed. The old error is dropped first so that the next
// rebuild no longer shows it.
void BienvenueScreen::reprendre()
{
    if (!_retour)
        return;
    if (_retour->methode == u"pin") {
        naviguer(this, "/login-pin");
    } else if (_retour->methode == u"google") {
        _erreur.reset();
        Async::launch(_container.read(authStateProvider.notifier()).loginWithGoogle());
    } else {
        naviguer(this, "/login");
    }
}

void BienvenueScreen::refresh()
{
    // Only the card's spinner follows the session's loading.
    _watch(authStateProvider);
    construire();
}

void BienvenueScreen::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    const bool large = width() >= 600;
    const bool bureau = Shared::estBureau(this);
    // Rebuilds only when a flag flips, not at each step of a drag: going from 590 to 610 pixels
    // wide rebuilds, going from 610 to 900 doesn't unless the desktop flag changes too.
    if (large != _large || bureau != _bureau) {
        _large = large;
        _bureau = bureau;
        construire();
    }
}

// Replaces the whole page content from the current members (_retour, _erreur, _large, _bureau) and
// the session's loading state. Widgets made here don't survive the next call, so anything that
// must last belongs in a member.
void BienvenueScreen::construire()
{
    // This can run from a click on a card inside the old content, so that content is deleted
    // later, once the event is over. It must be taken out first: setWidget() would otherwise
    // delete it on the spot, while the card's handler is still on the stack.
    if (_contenu) {
        _contenu->hide();
        _defilement->takeWidget();
        _contenu->deleteLater();
    }
    _contenu = new QWidget;
    _contenu->setObjectName(QStringLiteral("contenuBienvenue"));
    _contenu->setAutoFillBackground(false);
    auto *racine = new QVBoxLayout(_contenu);
    racine->setContentsMargins(0, 0, 0, 0);
    racine->setSpacing(0);

    const bool charge = chargementSession(_container.read(authStateProvider));
    auto *colonne = new QWidget(_contenu);
    colonne->setMaximumWidth(440);
    auto *actions = new QVBoxLayout(colonne);
    actions->setContentsMargins(20, 20, 20, 20);
    actions->setSpacing(12);
    // A wide window puts the header inside the capped column, between two stretches that centre
    // the block vertically. A narrow one gives the header the full width and all the spare height.
    if (_large) {
        actions->addWidget(new EnteteBienvenue(_bureau, true, colonne));
        actions->addSpacing(8);
        racine->addStretch(1);
    } else {
        racine->addWidget(new EnteteBienvenue(_bureau, false, _contenu), 1);
    }

    if (_retour) {
        auto *carte = new CarteCliquable([this] { reprendre(); }, colonne);
        carte->setObjectName(QStringLiteral("carteRetour"));
        // While a sign-in is running the card ignores clicks, so reprendre() can't start a second
        // one; the spinner further down takes the place of the arrow.
        carte->setActif(!charge);
        auto *ligne = new QHBoxLayout(carte);
        ligne->setContentsMargins(16, 14, 16, 14);
        ligne->setSpacing(12);
        // chargerRetour() only stores a trimmed name that isn't empty, so there is a first letter
        // to take: "awa" gives "A". The radius of 22 is half the 44-pixel side, which makes the
        // square label a disc.
        auto *avatar = new QLabel(_retour->nom.left(1).toUpper(), carte);
        avatar->setAlignment(Qt::AlignCenter);
        avatar->setFixedSize(44, 44);
        avatar->setStyleSheet(QStringLiteral("background: %1; color: white; border-radius: 22px;")
                                  .arg(Theme::couleur(Theme::Couleurs::vert).name()));
        Theme::appliquerStyle(avatar, Theme::Styles::titleMedium().avecPoids(700).avecCouleur(Theme::Couleurs::blanc));
        ligne->addWidget(avatar);
        auto *textes = new QVBoxLayout;
        textes->setSpacing(2);
        auto *nom = texte(QStringLiteral("Continuer en tant que ") + _retour->nom, Theme::Styles::titleSmall().avecPoids(700), carte);
        nom->setObjectName(QStringLiteral("continuer"));
        // Caps the name at two lines plus 2 pixels, so a long one can't stretch the card: a line
        // spacing of 20 gives 42.
        nom->setMaximumHeight(int(nom->fontMetrics().lineSpacing() * 2 + 2));
        textes->addWidget(nom);
        QString seconde = libelleMethode(_retour->methode);
        // The separator is added only with an identifier, so a missing phone number or e-mail
        // doesn't leave a dangling dot.
        if (!_retour->identifiant.isEmpty())
            seconde += QStringLiteral(" · ") + _retour->identifiant;
        auto *methode = new QLabel(seconde, carte);
        methode->setObjectName(QStringLiteral("methode"));
        Theme::appliquerStyle(methode, Theme::Styles::bodySmall().avecCouleur(Theme::Couleurs::encreDouce));
        textes->addWidget(methode);
        ligne->addLayout(textes, 1);
        if (charge)
            ligne->addWidget(new Shared::ChargementDiscret(20, carte));
        else
            ligne->addWidget(new Shared::Icone(Shared::Icones::avant, 22, Theme::couleur(Theme::Couleurs::vert), false, carte));
        actions->addWidget(carte);
        auto *erreur = new ErreurAuth(colonne);
        erreur->setMessage(_erreur);
        actions->addWidget(erreur);
        actions->addWidget(texte(QStringLiteral("ou"), Theme::Styles::bodySmall().avecCouleur(Theme::Couleurs::encreLegere), colonne,
                                 Qt::AlignHCenter));
    }

    auto *creer = new Shared::AppButton(QStringLiteral("Créer ma boutique"), [this] { naviguer(this, "/register"); },
                                        Shared::AppButtonVariant::primary, colonne);
    creer->setObjectName(QStringLiteral("creerBoutique"));
    creer->setFullWidth(true);
    actions->addWidget(creer);
    auto *dejaClient = new Shared::AppButton(QStringLiteral("J'ai déjà une boutique"), [this] { naviguer(this, "/login"); },
                                             Shared::AppButtonVariant::outlined, colonne);
    dejaClient->setObjectName(QStringLiteral("dejaUneBoutique"));
    dejaClient->setFullWidth(true);
    actions->addWidget(dejaClient);

    auto *vendeur = new CarteCliquable([this] { naviguer(this, "/login-pin"); }, colonne);
    vendeur->setObjectName(QStringLiteral("carteVendeur"));
    auto *ligne = new QHBoxLayout(vendeur);
    ligne->setContentsMargins(16, 14, 12, 14);
    auto *textes = new QVBoxLayout;
    textes->setSpacing(2);
    textes->addWidget(texte(QStringLiteral("Je travaille dans une boutique"), Theme::Styles::titleSmall().avecPoids(700), vendeur));
    textes->addWidget(texte(QStringLiteral("Entrez avec votre numéro et votre code"),
                            Theme::Styles::bodySmall().avecCouleur(Theme::Couleurs::encreDouce), vendeur));
    ligne->addLayout(textes, 1);
    ligne->addWidget(new Shared::Icone(Shared::Icones::chevron, 22, Theme::couleur(Theme::Couleurs::encreDouce), false, vendeur));
    actions->addWidget(vendeur);

    auto *centre = new QHBoxLayout;
    centre->addStretch(1);
    // The large stretch factor gives the column nearly the full width until it hits its cap of
    // 440; beyond that the two side stretches share the rest. Content 600 pixels wide leaves 80 on
    // each side.
    centre->addWidget(colonne, 100);
    centre->addStretch(1);
    racine->addLayout(centre);
    if (_large)
        racine->addStretch(1);
    _defilement->setWidget(_contenu);
}

// E-mail or code sign-in -------------------------------------------------------------------------

LoginScreen::LoginScreen(State::ProviderContainer &container, QWidget *parent)
    : QWidget(parent)
    , _container(container)
    , _watch(this, container, [this] { refresh(); })
{
    setObjectName(QStringLiteral("LoginScreen"));
    auto *page = new QVBoxLayout(this);
    page->setContentsMargins(0, 0, 0, 0);
    _ecran = new EcranAuth(container, this);
    page->addWidget(_ecran);
    _ecran->setTitre(QStringLiteral("Content de vous revoir"));
    // The old error is cleared on a switch because setErreur() writes to both blocks, and a
    // message about a password would otherwise follow the user to the phone block.
    _choix = new ChoixNumeroEmail(false, [this](bool email) {
        setErreur(std::nullopt);
        setMode(email);
    });
    _ecran->ajouter(_choix);

    // E-mail block.
    _blocEmail = new QWidget;
    _blocEmail->setObjectName(QStringLiteral("blocEmail"));
    auto *email = new QVBoxLayout(_blocEmail);
    email->setContentsMargins(0, 0, 0, 0);
    email->setSpacing(12);
    _email = new Shared::AppTextField(QStringLiteral("E-mail"), QStringLiteral("awa@exemple.ci"), Shared::Icones::courrier, _blocEmail);
    _email->setObjectName(QStringLiteral("email"));
    _email->champ()->setInputMethodHints(Qt::ImhEmailCharactersOnly);
    _email->setValidator(verifierEmail);
    email->addWidget(_email);
    _motDePasse = new Shared::AppTextField(QStringLiteral("Mot de passe"), QString(), Shared::Icones::cadenas, _blocEmail);
    _motDePasse->setObjectName(QStringLiteral("motDePasse"));
    // Only an empty password is refused here; whether it is right is for the sign-in itself to
    // say.
    _motDePasse->setValidator([](const QString &t) -> std::optional<QString> {
        if (t.isEmpty())
            return QStringLiteral("Indiquez votre mot de passe");
        return std::nullopt;
    });
    auto *oeil = boutonOeil(_motDePasse, &_masque);
    oeil->setCursor(Qt::PointingHandCursor);
    _motDePasse->setTrailing(oeil);
    email->addWidget(_motDePasse);
    // Enter moves from the e-mail to the password, and from there submits the form, like the
    // button below.
    connect(_email, &Shared::AppTextField::submitted, this, [this] { _motDePasse->champ()->setFocus(); });
    connect(_motDePasse, &Shared::AppTextField::submitted, this, [this] { connexionEmail(); });
    auto *oublie = new Shared::AppButton(QStringLiteral("Mot de passe oublié ?"),
                                         [this] { naviguer(this, "/mot-de-passe-oublie", false, _email->text().trimmed()); },
                                         Shared::AppButtonVariant::texte, _blocEmail);
    oublie->setObjectName(QStringLiteral("motDePasseOublie"));
    oublie->setCompact(true);
    email->addWidget(oublie, 0, Qt::AlignRight);
    _seConnecter = new Shared::AppButton(QStringLiteral("Se connecter"), [this] { connexionEmail(); },
                                         Shared::AppButtonVariant::primary, _blocEmail);
    _seConnecter->setObjectName(QStringLiteral("seConnecter"));
    _seConnecter->setFullWidth(true);
    email->addWidget(_seConnecter);
    _erreurEmail = new ErreurAuth(_blocEmail);
    email->addWidget(_erreurEmail);
    email->addWidget(new SeparateurOu(QStringLiteral("ou"), _blocEmail));
    // Created with an empty action; refresh() installs the real one whenever no sign-in is
    // running.
    _google = new BoutonGoogle(QStringLiteral("Continuer avec Google"), {}, _blocEmail);
    email->addWidget(_google);
    _ecran->ajouter(_blocEmail);

    // Telephone block.
    _blocTelephone = new QWidget;
    _blocTelephone->setObjectName(QStringLiteral("blocTelephone"));
    auto *tel = new QVBoxLayout(_blocTelephone);
    tel->setContentsMargins(0, 0, 0, 0);
    tel->setSpacing(12);
    _telephone = new Shared::AppTextField(QStringLiteral("Votre numéro"), QString::fromLatin1(kExempleNumero), Shared::Icones::telephone,
                                          _blocTelephone);
    _telephone->setObjectName(QStringLiteral("telephone"));
    _telephone->champ()->setInputMethodHints(Qt::ImhDialableCharactersOnly);
    // On a desktop the focus moves on to the code pad. Elsewhere the field just gives up the
    // focus, which lets an on-screen keyboard close and uncover the pad.
    connect(_telephone, &Shared::AppTextField::submitted, this, [this] {
        if (Shared::estBureau(this))
            _clavier->setFocus();
        else
            _telephone->champ()->clearFocus();
    });
    tel->addWidget(_telephone);
    tel->addSpacing(8);
    tel->addWidget(texte(QStringLiteral("Votre code"), Theme::Styles::titleSmall().avecPoids(600), _blocTelephone, Qt::AlignHCenter));
    // The pad receives a task that yields true when the code was accepted and false otherwise,
    // including when the phone number is refused before any sign-in is tried.
    _clavier = new Shared::ClavierPin([this](QString code) { return connexionCode(std::move(code)); }, _blocTelephone);
    tel->addWidget(_clavier, 0, Qt::AlignHCenter);
    _erreurTelephone = new ErreurAuth(_blocTelephone);
    tel->addWidget(_erreurTelephone);
    auto *codeOublie = new Shared::AppButton(QStringLiteral("Code oublié ?"),
                                             [this] { Async::launch(afficherCodeOublie(this, _container, _telephone->text())); },
                                             Shared::AppButtonVariant::texte, _blocTelephone);
    codeOublie->setObjectName(QStringLiteral("codeOublie"));
    codeOublie->setCompact(true);
    tel->addWidget(codeOublie, 0, Qt::AlignHCenter);
    _ecran->ajouter(_blocTelephone);

    // Replaces the route rather than pushing, so this screen doesn't stay beneath the registration
    // page.
    _ecran->setLien(new LienAuth(QStringLiteral("Pas encore de compte ? "), QStringLiteral("Créer ma boutique"),
                                 [this] { naviguer(this, "/register", true); }));

    _ecoute = container.listen(authStateProvider, [this](const EtatSession &etat) {
        if (etat.hasError())
            setErreur(messageSession(etat, QStringLiteral("Connexion impossible. Réessayez.")));
    });
    // Both blocks must exist by now, since setMode() shows one and hides the other. Likewise
    // refresh() uses the button, the pad and the Google button, and preremplir() writes to both
    // fields, so these calls stay at the end.
    setMode(false);
    _watch.refresh();
    Async::launch(preremplir());
}

// Keeps the selector, the subtitle and the visible block in agreement with _modeEmail; change the
// mode through here rather than by setting the field.
void LoginScreen::setMode(bool email)
{
    _modeEmail = email;
    _choix->setEmail(email);
    _ecran->setSousTitre(email ? QStringLiteral("Votre e-mail et votre mot de passe, ou Google.")
                               : QStringLiteral("Votre numéro, puis votre code à 4 chiffres."));
    _blocEmail->setVisible(email);
    _blocTelephone->setVisible(!email);
    // During construction the screen isn't visible yet, so this is skipped and showEvent() gives
    // the first focus. It then serves later switches back to the phone block, on a desktop with no
    // number typed.
    if (!email && isVisible() && Shared::estBureau(this) && _telephone->text().isEmpty())
        _telephone->champ()->setFocus();
}

// Writes to both blocks, so the message is in place whichever one is visible; nullopt clears them
// both.
void LoginScreen::setErreur(std::optional<QString> erreur)
{
    _erreurEmail->setMessage(erreur);
    _erreurTelephone->setMessage(erreur);
}

// Fills the fields from storage and opens the e-mail block if the last sign-in used e-mail or
// Google. A failed read isn't fatal: the values read before it are still used, so if the phone
// number can't be read, an e-mail already obtained is filled in all the same.
QCoro::Task<> LoginScreen::preremplir()
{
    const Async::StopToken stop = _lifetime.token();
    auto store = _container.read(Core::secureStorageProvider);
    std::optional<QString> email;
    std::optional<QString> telephone;
    std::optional<QString> methode;
    try {
        email = co_await store->getLastEmail();
        telephone = co_await store->getTelephone();
        methode = co_await store->getLastLoginMethod();
    } catch (const Async::Cancelled &) {
        throw;
    } catch (...) {
    }
    // From here on widgets are touched, and the screen may have gone during the reads.
    if (stop.stopRequested())
        co_return;
    // Only empty fields are filled, because the user may have started typing while storage was
    // being read.
    if (email && _email->text().isEmpty())
        _email->champ()->setText(*email);
    if (telephone && _telephone->text().isEmpty())
        _telephone->champ()->setText(Core::formaterTelephoneCi(*telephone));
    if (methode && (*methode == u"email" || *methode == u"google"))
        setMode(true);
    // With a number in place the next thing to enter is the code, so the pad takes the focus that
    // showEvent() may have given to the empty phone field.
    if (!_modeEmail && !_telephone->text().isEmpty() && Shared::estBureau(this))
        _clavier->setFocus();
}

void LoginScreen::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // The exchange returns the old value and leaves false behind, so what follows runs on the
    // first display only, not each time the screen is shown again.
    if (!std::exchange(_premierAffichage, false))
        return;
    if (!_modeEmail && Shared::estBureau(this) && _telephone->text().isEmpty())
        _telephone->champ()->setFocus();
    // Waits until the show event has been dealt with before showing the notice. Only sessions that
    // expired after an e-mail or Google sign-in are announced here; LoginPinScreen announces those
    // opened with a code.
    Ui::onNextTurn(this, [this] {
        const auto expiree = _container.read(sessionExpiredProvider);
        if (expiree && (*expiree == u"email" || *expiree == u"google")) {
            setMode(true);
            Shared::AppSnackbar::info(this, QStringLiteral("Vous avez été déconnecté. Pour votre sécurité, reconnectez-vous."));
        }
    });
}

void LoginScreen::refresh()
{
    const bool charge = chargementSession(_watch(authStateProvider));
    _seConnecter->setLoading(charge);
    _clavier->setEnabledPad(!charge);
    // An empty action during a sign-in means a click can't launch another one. The pad and the
    // e-mail button are held back on the same flag.
    if (charge)
        _google->setAction({});
    else
        _google->setAction([this] {
            setErreur(std::nullopt);
            Async::launch(_container.read(authStateProvider.notifier()).loginWithGoogle());
        });
}

void LoginScreen::connexionEmail()
{
    setErreur(std::nullopt);
    // Both fields are validated before the results are combined; joining the calls with && would
    // skip the password check whenever the e-mail is wrong, and the user would discover the errors
    // one at a time.
    const bool emailValide = _email->valider();
    const bool motDePasseValide = _motDePasse->valider();
    if (!emailValide || !motDePasseValide)
        return;
    if (auto *focus = focusWidget())
        focus->clearFocus();
    // The e-mail is trimmed, but the password goes as typed, since spaces can be part of it.
    Async::launch(_container.read(authStateProvider.notifier()).loginEmail(_email->text().trimmed(), _motDePasse->text()));
}

// Checks the number first, so a bad one gives its own message without a sign-in attempt. The code
// is taken by value because the coroutine needs it after the caller has returned.
QCoro::Task<bool> LoginScreen::connexionCode(QString code)
{
    if (const auto message = Core::verifierTelephoneCi(_telephone->text())) {
        setErreur(*message);
        co_return false;
    }
    setErreur(std::nullopt);
    if (!Shared::estBureau(this))
        _clavier->clearFocus();
    // A sign-in replaces this screen: what is read after it goes through the container alone.
    auto &container = _container;
    auto &auth = container.read(authStateProvider.notifier());
    // Uses the normalised number, or the trimmed text if normalisation yields nothing.
    const QString numero = Core::telephoneCi(_telephone->text()).value_or(_telephone->text().trimmed());
    co_await auth.loginPin(numero, code);
    // The outcome is read from the session state, not from the call. The message itself is
    // displayed by the listener set up in the constructor, so this only reports success or failure
    // to the pad.
    co_return !container.read(authStateProvider).hasError();
}

// Staff sign-in ----------------------------------------------------------------------------------

LoginPinScreen::LoginPinScreen(State::ProviderContainer &container, QWidget *parent)
    : QWidget(parent)
    , _container(container)
    , _watch(this, container, [this] { refresh(); })
{
    setObjectName(QStringLiteral("LoginPinScreen"));
    auto *page = new QVBoxLayout(this);
    page->setContentsMargins(0, 0, 0, 0);
    _ecran = new EcranAuth(container, this);
    page->addWidget(_ecran);

    _tuile = new QWidget;
    _tuile->setObjectName(QStringLiteral("numeroConnu"));
    // The id selector confines the white background to the tile; a bare rule would also apply to
    // the label and button inside it. WA_StyledBackground makes the plain widget paint that
    // background.
    _tuile->setStyleSheet(QStringLiteral("#numeroConnu { background: white; border-radius: 14px; }"));
    _tuile->setAttribute(Qt::WA_StyledBackground);
    auto *ligne = new QHBoxLayout(_tuile);
    ligne->setContentsMargins(16, 10, 8, 10);
    ligne->addWidget(new Shared::Icone(Shared::Icones::telephone, 20, Theme::couleur(Theme::Couleurs::vert), false, _tuile));
    _numeroConnu = new QLabel(_tuile);
    Theme::appliquerStyle(_numeroConnu, Theme::Styles::titleSmall().avecPoids(600));
    ligne->addWidget(_numeroConnu, 1);
    auto *changer = new Shared::AppButton(QStringLiteral("Changer"), [this] { this->changer(); }, Shared::AppButtonVariant::texte, _tuile);
    changer->setObjectName(QStringLiteral("changer"));
    changer->setCompact(true);
    ligne->addWidget(changer);
    _tuile->hide();
    _ecran->ajouter(_tuile);

    _telephone = new Shared::AppTextField(QStringLiteral("Numéro de téléphone"), QString::fromLatin1(kExempleNumero), Shared::Icones::telephone);
    _telephone->setObjectName(QStringLiteral("telephone"));
    _telephone->champ()->setInputMethodHints(Qt::ImhDialableCharactersOnly);
    connect(_telephone, &Shared::AppTextField::submitted, this, [this] {
        if (Shared::estBureau(this))
            _clavier->setFocus();
        else
            _telephone->champ()->clearFocus();
    });
    _ecran->ajouter(_telephone);
    _ecran->ajouterEspace(20);
    _ecran->ajouter(texte(QStringLiteral("Votre code"), Theme::Styles::titleSmall().avecPoids(600), nullptr, Qt::AlignHCenter));
    _ecran->ajouterEspace(12);
    _clavier = new Shared::ClavierPin([this](QString code) { return connexion(std::move(code)); });
    _ecran->ajouter(_clavier, Qt::AlignHCenter);
    _erreur = new ErreurAuth;
    _ecran->ajouter(_erreur);
    auto *codeOublie = new Shared::AppButton(QStringLiteral("Code oublié ?"),
                                             [this] { Async::launch(afficherCodeOublie(this, _container, _telephone->text())); },
                                             Shared::AppButtonVariant::texte);
    codeOublie->setObjectName(QStringLiteral("codeOublie"));
    codeOublie->setCompact(true);
    _ecran->ajouter(codeOublie, Qt::AlignHCenter);

    _ecoute = container.listen(authStateProvider, [this](const EtatSession &etat) {
        if (etat.hasError())
            _erreur->setMessage(messageSession(etat, QStringLiteral("Numéro ou code incorrect.")));
    });
    majEntete();
    _watch.refresh();
    Async::launch(preremplir());
}

// Brings the title, subtitle, tile and field in line with _connu and _nom, so call it after
// changing either one or the number. The tile and the phone field are never both shown, and the
// tile's text is always derived from the field.
void LoginPinScreen::majEntete()
{
    _ecran->setTitre(_nom ? QStringLiteral("Bonjour ") + *_nom : QStringLiteral("Entrer dans la boutique"));
    _ecran->setSousTitre(_connu ? QStringLiteral("Tapez votre code à 4 chiffres.")
                                : QStringLiteral("Votre numéro, puis le code à 4 chiffres donné par le patron."));
    _tuile->setVisible(_connu);
    _telephone->setVisible(!_connu);
    _numeroConnu->setText(Core::formaterTelephoneCi(_telephone->text()));
}

// Switches to the known-number view if storage holds a phone number; otherwise the empty field
// stays. As in LoginScreen, a failed read keeps the values obtained before it.
QCoro::Task<> LoginPinScreen::preremplir()
{
    const Async::StopToken stop = _lifetime.token();
    auto store = _container.read(Core::secureStorageProvider);
    std::optional<QString> telephone;
    std::optional<QString> nom;
    std::optional<QString> methode;
    try {
        telephone = co_await store->getTelephone();
        nom = co_await store->getDernierNom();
        methode = co_await store->getLastLoginMethod();
    } catch (const Async::Cancelled &) {
        throw;
    } catch (...) {
    }
    if (stop.stopRequested() || !telephone || telephone->isEmpty())
        co_return;
    // The field is hidden in this view but still holds the number: connexion() reads it from
    // there, so it must be filled even though the user sees only the tile.
    _telephone->champ()->setText(*telephone);
    _connu = true;
    // The stored name is used as a greeting only if the last sign-in was by code. After a Google
    // sign-in the number is still offered, but the title stays the general one.
    if (methode && *methode == u"pin" && nom && !nom->trimmed().isEmpty())
        _nom = nom->trimmed();
    majEntete();
    if (Shared::estBureau(this))
        _clavier->setFocus();
}

// Goes back to typing a number. The stored one isn't erased, so it is offered again the next time
// the screen is created.
void LoginPinScreen::changer()
{
    _connu = false;
    _nom.reset();
    _telephone->champ()->clear();
    majEntete();
    if (Shared::estBureau(this))
        _telephone->champ()->setFocus();
}

void LoginPinScreen::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (!std::exchange(_premierAffichage, false))
        return;
    // Normally preremplir() moves the focus to the pad later if it finds a number; until then the
    // empty field has it.
    if (!_connu && Shared::estBureau(this))
        _telephone->champ()->setFocus();
    Ui::onNextTurn(this, [this] {
        const auto expiree = _container.read(sessionExpiredProvider);
        if (expiree && *expiree == u"pin")
            Shared::AppSnackbar::info(this, QStringLiteral("Pour votre sécurité, entrez de nouveau votre code."));
    });
}

void LoginPinScreen::refresh()
{
    _clavier->setEnabledPad(!chargementSession(_watch(authStateProvider)));
}

// Requires only that a number is present, whether typed or filled in by preremplir(), and sends it
// trimmed but otherwise unchanged. As in LoginScreen, the returned bool is for the pad and the
// listener shows the error.
QCoro::Task<bool> LoginPinScreen::connexion(QString code)
{
    const QString numero = _telephone->text().trimmed();
    if (numero.isEmpty()) {
        _erreur->setMessage(QStringLiteral("Indiquez d'abord votre numéro de téléphone."));
        co_return false;
    }
    _erreur->setMessage(std::nullopt);
    if (!Shared::estBureau(this))
        _clavier->clearFocus();
    // The container outlives the screen, which may be gone when the answer comes.
    auto &container = _container;
    auto &auth = container.read(authStateProvider.notifier());
    co_await auth.loginPin(numero, code);
    co_return !container.read(authStateProvider).hasError();
}

// Like the two factories below, returns a widget without a parent, so the caller has to take
// charge of it; the route's details aren't used.
QWidget *ecranBienvenue(State::ProviderContainer &container, const Router::RouteState &)
{
    return new BienvenueScreen(container);
}

QWidget *ecranConnexion(State::ProviderContainer &container, const Router::RouteState &)
{
    return new LoginScreen(container);
}

QWidget *ecranConnexionPin(State::ProviderContainer &container, const Router::RouteState &)
{
    return new LoginPinScreen(container);
}

} // namespace Kovalu::Auth
