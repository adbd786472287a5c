/*
 * Runs two account recovery paths: a new password through an e-mailed code, and a new PIN through
 * an SMS code. afficherCodeOublie() asks the server for its options, then opens the PIN screen or
 * a customer service contact. Both screens keep their step and typed values in members and rebuild
 * the form inside one EcranAuth when the step changes. Requests are coroutines that take a stop
 * token before waiting and heed it before using the screen again. The final change goes through
 * authStateProvider, whose state also tells the screens about loading and errors.
 */
#include "build_config.h"
#include "core/errors/server_error.h"
#include "core/horloge.h"
#include "core/liens_externes.h"
#include "core/utils/telephone.h"
#include "data/remote/auth_api.h"
#include "features/auth/auth.h"
#include "features/auth/ecrans_auth.h"
#include "features/auth/kit_auth.h"
#include "features/auth/saisie_codes.h"
#include "framework/async/timeout.h"
#include "framework/router/router.h"
#include "framework/ui/lifetime_of.h"
#include "framework/ui/next_turn.h"
#include "shared/app_button.h"
#include "shared/app_snackbar.h"
#include "shared/champs.h"
#include "shared/confirmation.h"
#include "shared/icone.h"
#include "shared/service_client.h"
#include "shared/theme/colors.h"
#include "shared/theme/typography.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QToolButton>
#include <QVBoxLayout>

namespace Kovalu::Auth {

namespace {

const QString kRaisonCode = QStringLiteral("Pour changer votre code, il faut internet.");

} // namespace

// The number is added only when telephoneCi() can read it. An empty or unreadable entry leaves the
// first sentence alone, which is still a complete message.
QString messageCodeOublie(const QString &telephone)
{
    QString message = QStringLiteral("Bonjour Kovalu, j’ai oublié mon code de connexion.");
    if (const auto numero = Core::telephoneCi(telephone))
        message += QStringLiteral(" Mon numéro : ") + Core::formaterTelephoneCi(*numero) + u'.';
    return message;
}

// Waits at most eight seconds for the options, then opens /code-oublie if options.codeOublie is
// set, or the customer service contact if not. telephone is taken by value because the coroutine
// still needs it after suspending, when the caller's string may be gone.
QCoro::Task<> afficherCodeOublie(QWidget *contexte, State::ProviderContainer &container, QString telephone)
{
    const Ui::LifetimeOf vieContexte(contexte);
    const Async::StopToken stop = vieContexte.token();
    const auto numero = Core::telephoneCi(telephone);
    auto api = container.read(Remote::authApiProvider);
    auto horloge = container.read(Core::horlogeProvider);
    Remote::OptionsTelephone options;
    try {
        options = co_await Async::withTimeout(api->optionsTelephone(), std::chrono::seconds(8), *horloge);
    } catch (const Async::Cancelled &) {
        throw;
    } catch (...) {
        // A timeout or other failure is not shown to the user: default options simply take over.
        options = {};
    }
    // The stop test comes first, so contexte is not dereferenced once its lifetime has ended. A
    // widget that is alive but hidden also ends the call, so nothing opens over another page.
    if (stop.stopRequested() || !contexte->isVisible())
        co_return;
    if (options.codeOublie) {
        if (auto *routeur = Router::Router::of(contexte)) {
            // A number that cannot be read is passed on as typed, trimmed, so that the next page
            // can show it for correction.
            const QString extra = numero.value_or(telephone.trimmed());
            co_await routeur->push<bool>(QStringLiteral("/code-oublie"), extra);
        }
        co_return;
    }
    Shared::OptionsServiceClient service;
    service.numero = QString::fromLatin1(BuildConfig::kNumeroServiceClient);
    service.titre = QStringLiteral("Code oublié ?");
    service.aide = QStringLiteral("Le service client vérifie que c’est bien vous, puis vous donne un nouveau code.");
    service.message = messageCodeOublie(telephone);
    service.note = QStringLiteral("Vous êtes vendeur ? Le patron peut vous donner un nouveau code : menu « Plus », puis « Équipe », "
                                  "puis votre nom.");
    auto liens = container.read(Core::urlLauncherProvider);
    co_await Shared::contacterServiceClient(contexte, *liens, service);
}

// Forgotten password -----------------------------------------------------------------------------

MotDePasseOublieScreen::MotDePasseOublieScreen(State::ProviderContainer &container, const Router::RouteState &etat, QWidget *parent)
    : QWidget(parent)
    , _container(container)
    , _watch(this, container, [this] { refresh(); })
{
    setObjectName(QStringLiteral("MotDePasseOublieScreen"));
    if (const auto *email = etat.extraAs<QString>())
        _emailTexte = *email;
    _focusEmail = _emailTexte.isEmpty();
    auto *page = new QVBoxLayout(this);
    page->setContentsMargins(0, 0, 0, 0);
    _ecran = new EcranAuth(container, this);
    page->addWidget(_ecran);
    // A failed password change is reported here, because valider() launches the request without
    // waiting for it. The text is also kept in _erreur, so that a rebuilt form can put it back in
    // its new error box.
    _ecoute = container.listen(authStateProvider, [this](const EtatSession &e) {
        if (e.hasError() && _boiteErreur) {
            _erreur = messageSession(e, QStringLiteral("Le changement n'a pas abouti."));
            _boiteErreur->setMessage(_erreur);
        }
    });
    construire();
    _watch.refresh();
}

// _codeEnvoye chooses between the e-mail form and the form for the code and new password. vider()
// discards the error box with the other widgets, so each call makes a new one and refills it from
// _erreur.
void MotDePasseOublieScreen::construire()
{
    _ecran->vider();
    _boiteErreur = new ErreurAuth;
    _boiteErreur->setMessage(_erreur);
    if (!_codeEnvoye) {
        _ecran->setTitre(QStringLiteral("Mot de passe oublié"));
        _ecran->setSousTitre(QStringLiteral("Indiquez l'e-mail de votre compte : nous vous envoyons un code à 6 chiffres."));
        _email = new Shared::AppTextField(QStringLiteral("E-mail"), QStringLiteral("awa@exemple.ci"), Shared::Icones::courrier);
        _email->setObjectName(QStringLiteral("email"));
        _email->champ()->setText(_emailTexte);
        _email->champ()->setInputMethodHints(Qt::ImhEmailCharactersOnly);
        _email->setValidator(verifierEmail);
        // The second form has no e-mail field, so this copy is what envoyerCode() and valider()
        // send from then on.
        connect(_email, &Shared::AppTextField::textChanged, this, [this](const QString &t) { _emailTexte = t; });
        connect(_email, &Shared::AppTextField::submitted, this, [this] { Async::launch(envoyerCode()); });
        _ecran->ajouter(_email);
        if (_focusEmail)
            Ui::onNextTurn(_email->champ(), [champ = _email->champ()] { champ->setFocus(); });
        _ecran->ajouterEspace(16);
        _recevoir = new Shared::AppButton(QStringLiteral("Recevoir le code"), [this] { Async::launch(envoyerCode()); });
        _recevoir->setObjectName(QStringLiteral("recevoir"));
        _recevoir->setFullWidth(true);
        _recevoir->setLoading(_envoi);
        _ecran->ajouter(_recevoir);
        _ecran->ajouter(_boiteErreur);
        return;
    }
    _ecran->setTitre(QStringLiteral("Choisissez un nouveau mot de passe"));
    _ecran->setSousTitre(QStringLiteral("Entrez le code reçu à ") + _emailTexte.trimmed() + QStringLiteral(". Il est valable 15 minutes."));
    _code = new Shared::AppTextField(QStringLiteral("Code à 6 chiffres"), QStringLiteral("123456"), Shared::Icones::motDePasse);
    _code->setObjectName(QStringLiteral("code"));
    // Typing is limited to digits, six at most, but a shorter entry remains possible. The check
    // below settles the exact length: 12345 can be typed, and valider() then stops on it.
    _code->champ()->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,6}")), _code));
    _code->champ()->setInputMethodHints(Qt::ImhDigitsOnly);
    _code->setValidator([](const QString &t) -> std::optional<QString> {
        if (t.trimmed().size() != 6)
            return QStringLiteral("Le code a 6 chiffres");
        return std::nullopt;
    });
    _ecran->ajouter(_code);
    Ui::onNextTurn(_code->champ(), [champ = _code->champ()] { champ->setFocus(); });
    _ecran->ajouterEspace(12);
    _motDePasse = new Shared::AppTextField(QStringLiteral("Nouveau mot de passe"), QString(), Shared::Icones::cadenas);
    _motDePasse->setObjectName(QStringLiteral("motDePasse"));
    _motDePasse->setValidator([](const QString &t) -> std::optional<QString> {
        if (t.size() < 6)
            return QStringLiteral("Au moins 6 caractères");
        return std::nullopt;
    });
    // boutonOeil() keeps this address and flips the flag on each click, so it has to be a member
    // and not a local variable.
    _motDePasse->setTrailing(boutonOeil(_motDePasse, &_masque));
    connect(_code, &Shared::AppTextField::submitted, this, [this] { _motDePasse->champ()->setFocus(); });
    connect(_motDePasse, &Shared::AppTextField::submitted, this, [this] { valider(); });
    _ecran->ajouter(_motDePasse);
    _ecran->ajouterEspace(16);
    _changer = new Shared::AppButton(QStringLiteral("Changer et me connecter"), [this] { valider(); });
    _changer->setObjectName(QStringLiteral("changer"));
    _changer->setFullWidth(true);
    _ecran->ajouter(_changer);
    _ecran->ajouter(_boiteErreur);
    _ecran->ajouterEspace(16);
    _ecran->ajouter(texte(QStringLiteral("Rien reçu ? Regardez dans les spams, ou demandez un nouveau code."),
                          Theme::Styles::bodySmall().avecCouleur(Theme::Couleurs::encreDouce), Qt::AlignHCenter));
    _renvoyer = new Shared::AppButton(QStringLiteral("Renvoyer un code"), [this] { Async::launch(envoyerCode()); },
                                      Shared::AppButtonVariant::texte);
    _renvoyer->setObjectName(QStringLiteral("renvoyer"));
    _renvoyer->setCompact(true);
    _ecran->ajouter(_renvoyer, Qt::AlignHCenter);
    refresh();
}

// Two separate waits are shown: _changer follows the session, while _recevoir and _renvoyer follow
// _envoi. The pointers are tested because each form creates only its own buttons.
void MotDePasseOublieScreen::refresh()
{
    const bool enCours = _watch(authStateProvider).isLoading();
    if (_changer)
        _changer->setLoading(enCours);
    if (_renvoyer)
        _renvoyer->setEnabled(!_envoi);
    if (_recevoir)
        _recevoir->setLoading(_envoi);
}

// Serves the first request and the resend. Only the first checks the e-mail field, and only its
// success rebuilds the form; on a resend the code and password already typed stay in place.
QCoro::Task<> MotDePasseOublieScreen::envoyerCode()
{
    if (_envoi)
        co_return;
    _erreur.reset();
    if (_boiteErreur)
        _boiteErreur->setMessage(std::nullopt);
    if (!_codeEnvoye && (!_email || !_email->valider()))
        co_return;
    if (auto *focus = focusWidget())
        focus->clearFocus();
    _envoi = true;
    refresh();
    const Async::StopToken stop = _lifetime.token();
    auto api = _container.read(Remote::authApiProvider);
    std::exception_ptr echec;
    try {
        co_await api->demanderCodeMotDePasse(_emailTexte.trimmed());
    } catch (...) {
        // Kept aside instead of being handled here, so that the stop test comes before any use of
        // members, on success and failure alike.
        echec = std::current_exception();
    }
    if (stop.stopRequested())
        co_return;
    _envoi = false;
    if (echec) {
        _erreur = Core::messageErreur(echec);
        if (_boiteErreur)
            _boiteErreur->setMessage(_erreur);
        refresh();
        co_return;
    }
    const bool premier = !_codeEnvoye;
    _codeEnvoye = true;
    if (premier)
        construire();
    refresh();
    Shared::AppSnackbar::success(this, QStringLiteral("Code envoyé. Regardez vos e-mails."));
}

void MotDePasseOublieScreen::valider()
{
    if (charge(_container))
        return;
    _erreur.reset();
    _boiteErreur->setMessage(std::nullopt);
    // Both checks run before the decision. Joined in one && expression, a wrong code would keep
    // the password field from showing its own error.
    const bool codeValide = _code->valider();
    const bool motDePasseValide = _motDePasse->valider();
    if (!codeValide || !motDePasseValide)
        return;
    if (auto *focus = focusWidget())
        focus->clearFocus();
    Async::launch(_container.read(authStateProvider.notifier())
                      .reinitialiserMotDePasse(_emailTexte.trimmed(), _code->text().trimmed(), _motDePasse->text()));
}

// Forgotten code ---------------------------------------------------------------------------------

CodeOublieScreen::CodeOublieScreen(State::ProviderContainer &container, const Router::RouteState &etat, QWidget *parent)
    : QWidget(parent)
    , _container(container)
    , _watch(this, container, [this] { refresh(); })
{
    setObjectName(QStringLiteral("CodeOublieScreen"));
    if (const auto *numero = etat.extraAs<QString>())
        _texteNumero = *numero;
    _focusNumero = _texteNumero.isEmpty();
    auto *page = new QVBoxLayout(this);
    page->setContentsMargins(0, 0, 0, 0);
    _ecran = new EcranAuth(container, this);
    _ecran->setRetour([this] { retour(); });
    page->addWidget(_ecran);
    construire();
    _watch.refresh();
}

// The interceptor is installed on showing, because ecranCodeOublie() creates the screen without a
// parent and so with no router above it. _retourPris keeps later show events from adding another.
void CodeOublieScreen::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    intercepterRetour(this, _retourPris, [this] {
        if (_etape == Etape::numero)
            return false;
        retour();
        return true;
    });
}

// The typed number is saved first, because construire() discards the field that holds it. erreur
// replaces the one from the step being left, and is stored before the rebuild so that the new box
// shows it at once.
void CodeOublieScreen::aller(Etape etape, std::optional<QString> erreur)
{
    if (_champNumero)
        _texteNumero = _champNumero->text();
    _etape = etape;
    _erreur = std::move(erreur);
    construire();
}

// On the SMS code step, a changed message also swaps the code field for an empty one. Clearing a
// message counts as a change; repeating the same one does not, and the digits stay.
void CodeOublieScreen::montrerErreur(std::optional<QString> erreur)
{
    const bool nouveau = erreur != _erreur;
    _erreur = std::move(erreur);
    if (_boiteErreur)
        _boiteErreur->setMessage(_erreur);
    if (_etape == Etape::code && _champCode && nouveau) {
        // This callback must match the one given to ajouterEtapeCodeSms() in construire(), since
        // the new field takes over from that one.
        auto *champ = new ChampCodeOtp([this](QString code) {
            _codeSms = code;
            aller(Etape::codePin);
        });
        auto *ancien = _champCode.data();
        // The parent's layout is the outer one of EcranAuth and the field sits in a nested one,
        // which replaceWidget() searches by default. It returns the old layout item, which the
        // caller has to delete.
        if (auto *layout = ancien->parentWidget()->layout())
            delete layout->replaceWidget(ancien, champ);
        ancien->hide();
        ancien->deleteLater();
        champ->show();
        _champCode = champ;
    }
}

// Goes back one step at a time, then out of the page. Leaving codePin is refused while the session
// is loading, as changer() may then be waiting for its answer.
void CodeOublieScreen::retour()
{
    switch (_etape) {
    case Etape::codePin:
        if (!charge(_container))
            aller(Etape::code);
        return;
    case Etape::code:
        aller(Etape::numero);
        return;
    case Etape::numero:
        quitter(this, "/login");
        return;
    }
}

// Each step must place _boiteErreur, directly or through ajouterEtapeCodeSms(): the box is created
// without a parent and gets one only in ajouter().
void CodeOublieScreen::construire()
{
    _ecran->vider();
    _boiteErreur = new ErreurAuth;
    _boiteErreur->setMessage(_erreur);
    switch (_etape) {
    case Etape::numero: {
        _ecran->setTitre(QStringLiteral("Code oublié"));
        _ecran->setSousTitre(QStringLiteral("Indiquez le numéro de votre compte : nous vous envoyons un code par SMS pour en choisir "
                                            "un nouveau."));
        _champNumero = new Shared::AppTextField(QStringLiteral("Votre numéro"), QString::fromLatin1(kExempleNumero), Shared::Icones::telephone);
        _champNumero->setObjectName(QStringLiteral("numero"));
        _champNumero->champ()->setText(_texteNumero);
        _champNumero->champ()->setInputMethodHints(Qt::ImhDialableCharactersOnly);
        _champNumero->setValidator(Core::verifierTelephoneCi);
        connect(_champNumero, &Shared::AppTextField::submitted, this, [this] { Async::launch(validerNumero()); });
        _ecran->ajouter(_champNumero);
        if (_focusNumero)
            Ui::onNextTurn(_champNumero->champ(), [champ = _champNumero->champ()] { champ->setFocus(); });
        _ecran->ajouterEspace(16);
        _recevoir = new Shared::AppButton(QStringLiteral("Recevoir le code par SMS"), [this] { Async::launch(validerNumero()); });
        _recevoir->setObjectName(QStringLiteral("recevoir"));
        _recevoir->setIcone(Shared::Icones::sms);
        _recevoir->setFullWidth(true);
        // A resend started on the code step may still be running when the user comes back here, so
        // the new button takes its state from _envoi.
        _recevoir->setLoading(_envoi);
        _ecran->ajouter(_recevoir);
        _ecran->ajouter(_boiteErreur);
        break;
    }
    case Etape::code: {
        _ecran->setTitre(QStringLiteral("Le code reçu par SMS"));
        _ecran->setSousTitre(QStringLiteral("Si ce numéro a un compte Kovalu, un code vient de partir au ") +
                             Core::formaterTelephoneCi(_numero) + QStringLiteral(". Il est valable 10 minutes."));
        _champCode = ajouterEtapeCodeSms(
            _ecran, _container, _boiteErreur,
            [this](QString code) {
                _codeSms = code;
                aller(Etape::codePin);
            },
            [this] { return envoyerCode(); }, [this] { aller(Etape::numero); });
        break;
    }
    case Etape::codePin: {
        _ecran->setTitre(QStringLiteral("Votre nouveau code"));
        _ecran->setSousTitre(QStringLiteral("Les autres téléphones connectés à votre compte seront déconnectés."));
        _pin = new SaisiePinDouble([this](QString code) { return changer(std::move(code)); }, !charge(_container));
        _ecran->ajouter(_pin);
        _ecran->ajouter(_boiteErreur);
        break;
    }
    }
}

void CodeOublieScreen::refresh()
{
    const bool enCours = _watch(authStateProvider).isLoading();
    if (_pin)
        _pin->setActif(!enCours);
}

// Moves on only if the SMS was sent. _numero holds the form telephoneCi() returns, for the later
// steps, while _texteNumero keeps what was typed, to refill the field.
QCoro::Task<> CodeOublieScreen::validerNumero()
{
    if (_envoi || !_champNumero || !_champNumero->valider())
        co_return;
    if (auto *focus = focusWidget())
        focus->clearFocus();
    _texteNumero = _champNumero->text();
    _numero = Core::telephoneCi(_texteNumero).value_or(QString());
    const auto stop = _lifetime.token();
    const bool parti = co_await envoyerCode();
    if (parti && !stop.stopRequested())
        aller(Etape::code);
}

// Returns true when the SMS was sent. envoyerCodeSms() throws once a stop is requested, so the
// lines after the wait run only while the members can still be used.
QCoro::Task<bool> CodeOublieScreen::envoyerCode()
{
    if (_erreur)
        montrerErreur(std::nullopt);
    const auto echec = co_await envoyerCodeSms(_lifetime.token(), _container, _numero,
                                               QString::fromLatin1(Remote::AuthApi::kButRecuperation), kRaisonCode, _envoi, _recevoir);
    if (echec)
        montrerErreur(*echec);
    co_return !echec;
}

// Sends the SMS code, the new PIN and the number together. The outcome is read from the session
// state afterwards, and true means that it holds no error.
QCoro::Task<bool> CodeOublieScreen::changer(QString codePin)
{
    const auto stop = _lifetime.token();
    montrerErreur(std::nullopt);
    // The container outlives the screen, which may be gone when the answer comes.
    auto &container = _container;
    auto &auth = container.read(authStateProvider.notifier());
    co_await auth.recupererCodePin(_codeSms, codePin, _numero);
    const auto &etat = container.read(authStateProvider);
    if (!etat.hasError())
        co_return true;
    // Nothing here goes through this, which may be gone until the stop test below has passed.
    const QString message = messageParcoursEnLigne(etat.error(), kRaisonCode);
    if (stop.stopRequested())
        co_return false;
    // The choice rests on the opening words of the message, so a change of that wording must be
    // made here too. A refused SMS code returns to the code step with the message; other failures,
    // such as a lost connection, stay on the PIN step.
    if (message.startsWith(QStringLiteral("Code incorrect")))
        aller(Etape::code, message);
    else
        montrerErreur(message);
    co_return false;
}

QWidget *ecranMotDePasseOublie(State::ProviderContainer &container, const Router::RouteState &etat)
{
    return new MotDePasseOublieScreen(container, etat);
}

QWidget *ecranCodeOublie(State::ProviderContainer &container, const Router::RouteState &etat)
{
    return new CodeOublieScreen(container, etat);
}

} // namespace Kovalu::Auth
