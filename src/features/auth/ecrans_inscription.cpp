/*
 * Builds the two sign-up screens, one by telephone and one by e-mail or Google, with the small
 * widgets they share. The telephone screen is one widget that moves through steps: its members
 * hold the answers, aller() changes the step, and construire() empties the page and builds it
 * again from those members. The SMS step appears only if the server options ask for verification,
 * and the account is requested at the PIN step. The e-mail screen is built once and keeps its
 * answers in its fields. Both hand the registration to the notifier of authStateProvider and read
 * progress and errors back from that provider.
 */
#include "core/errors/server_error.h"
#include "core/horloge.h"
#include "core/utils/telephone.h"
#include "data/remote/auth_api.h"
#include "features/auth/auth.h"
#include "features/auth/ecrans_auth.h"
#include "features/auth/kit_auth.h"
#include "features/auth/saisie_codes.h"
#include "framework/async/timeout.h"
#include "framework/router/router.h"
#include "shared/app_button.h"
#include "shared/champs.h"
#include "shared/icone.h"
#include "shared/layout.h"
#include "shared/theme/colors.h"
#include "shared/theme/typography.h"

#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace Kovalu::Auth {

namespace {

// Used both when an SMS code is requested and when a failed creation is turned into a message, so
// the wording has to suit both moments.
const QString kRaisonInscription = QStringLiteral("Pour créer votre boutique, il faut internet.");

// Returned without a parent; the page it is added to takes it over. The bar runs from 0 to total,
// so step 2 of 4 is half full and the last step is full. Keep total above zero: a QProgressBar
// with the range 0 to 0 shows a busy animation instead.
QWidget *progression(int etape, int total)
{
    auto *bloc = new QWidget;
    bloc->setObjectName(QStringLiteral("progression"));
    auto *colonne = new QVBoxLayout(bloc);
    colonne->setContentsMargins(0, 0, 0, 16);
    colonne->setSpacing(6);
    auto *ligne = texte(QStringLiteral("Étape %1 sur %2").arg(etape).arg(total),
                        Theme::Styles::labelMedium().avecCouleur(Theme::Couleurs::encreDouce));
    ligne->setObjectName(QStringLiteral("etape"));
    colonne->addWidget(ligne);
    auto *barre = new QProgressBar;
    barre->setRange(0, total);
    barre->setValue(etape);
    barre->setTextVisible(false);
    barre->setFixedHeight(4);
    barre->setStyleSheet(QStringLiteral("QProgressBar { background: %1; border: none; border-radius: 2px; }"
                                        "QProgressBar::chunk { background: %2; border-radius: 2px; }")
                             .arg(Theme::couleur(Theme::Couleurs::bordure).name(), Theme::couleur(Theme::Couleurs::vert).name()));
    colonne->addWidget(barre);
    return bloc;
}

// A chip that can be selected and unselected.
QPushButton *puce(const QString &libelle, bool choisie)
{
    auto *bouton = new QPushButton(libelle);
    // Checkable buttons emit toggled both for clicks and for setChecked(), which is why the groups
    // that use these chips block signals when they uncheck the others.
    bouton->setCheckable(true);
    bouton->setChecked(choisie);
    bouton->setCursor(Qt::PointingHandCursor);
    bouton->setFont(Theme::Styles::labelLarge().font());
    // The fourth colour is used twice on purpose: a checked chip has its text and its border in
    // the same green.
    bouton->setStyleSheet(QStringLiteral("QPushButton { background: white; color: %1; border: 1px solid %2; border-radius: 16px;"
                                         " padding: 6px 14px; }"
                                         "QPushButton:checked { background: %3; color: %4; border-color: %4; }")
                              .arg(Theme::couleur(Theme::Couleurs::encre).name(), Theme::couleur(Theme::Couleurs::bordure).name(),
                                   Theme::couleur(Theme::Couleurs::vertPale).name(), Theme::couleur(Theme::Couleurs::vert).name()));
    return bouton;
}

QWidget *boutonParrainage(std::function<void()> reveler)
{
    auto *bouton = new Shared::AppButton(QStringLiteral("J’ai un code de parrainage"), std::move(reveler), Shared::AppButtonVariant::texte);
    bouton->setObjectName(QStringLiteral("revelerParrainage"));
    bouton->setIcone(Shared::Icones::cadeau);
    bouton->setCompact(true);
    return bouton;
}

Shared::AppTextField *champParrainage(const QString &indice, const QString &valeur, std::function<void(QString)> change)
{
    auto *champ = new Shared::AppTextField(QStringLiteral("Code de parrainage"), indice, Shared::Icones::cadeau);
    champ->setObjectName(QStringLiteral("parrainage"));
    // Filled before the connection below, so restoring a saved code does not call change.
    champ->champ()->setText(valeur);
    champ->champ()->setInputMethodHints(Qt::ImhUppercaseOnly);
    QObject::connect(champ, &Shared::AppTextField::textChanged, champ, [champ, change = std::move(change)](const QString &t) {
        // Capitals as they are typed, like a keyboard set to capitals.
        const QString majuscules = t.toUpper();
        // setText() raises textChanged again, this time with capitals, and that inner pass calls
        // change. The outer pass must then return, or change would also get the lowercase text.
        // Typing "ab1" thus reports "AB1" and nothing else.
        if (majuscules != t) {
            // setText() moves the cursor to the end. Putting it back lets someone correct a letter
            // in the middle of the code without losing their place.
            const int position = champ->champ()->cursorPosition();
            champ->champ()->setText(majuscules);
            champ->champ()->setCursorPosition(position);
            return;
        }
        change(t);
    });
    return champ;
}

// A field validator: nullopt means valid, a string is the error to show. Text made only of spaces
// counts as empty, which matches the trimming done before the names are sent.
std::optional<QString> nonVide(const QString &texte, const QString &message)
{
    if (texte.trimmed().isEmpty())
        return message;
    return std::nullopt;
}

// The server's telephone options, both off when it cannot tell within 8 s.
QCoro::Task<Remote::OptionsTelephone> lireOptions(State::ProviderContainer &container)
{
    auto api = container.read(Remote::authApiProvider);
    auto horloge = container.read(Core::horlogeProvider);
    try {
        // The coroutine keeps its own api and horloge across this wait, but holds the container by
        // reference, so the container has to live until the answer or the timeout.
        auto options = co_await Async::withTimeout(api->optionsTelephone(), std::chrono::seconds(8), *horloge);
        co_return options;
    } catch (const Async::Cancelled &) {
        // A cancellation is passed on. If the handler below caught it, the caller would go on as
        // though the server had answered.
        throw;
    } catch (...) {
        // A timeout, a network failure or a server error all end here, so sign-up goes on with the
        // default options instead of stopping at the number step.
        co_return Remote::OptionsTelephone{};
    }
}

} // namespace

// These labels are also the values: the telephone screen stores the text of the chosen chip and
// sends it as the trade. Changing a label here therefore changes what is sent.
QStringList metiersInscription()
{
    return {QStringLiteral("Alimentation"), QStringLiteral("Cosmétique"), QStringLiteral("Quincaillerie"),
            QStringLiteral("Téléphonie"),   QStringLiteral("Mode"),       QStringLiteral("Pharmacie")};
}

// The first part of each pair is the code that is stored and sent, the second is the label on the
// chip. Labels can change freely, but "ambassadeur" is compared as text in both screens to reveal
// the referral field.
QList<SourceConnue> sourcesConnues()
{
    return {{QStringLiteral("ambassadeur"), QStringLiteral("Un ambassadeur")},
            {QStringLiteral("bouche_a_oreille"), QStringLiteral("Un ami, un commerçant")},
            {QStringLiteral("whatsapp"), QStringLiteral("WhatsApp")},
            {QStringLiteral("facebook"), QStringLiteral("Facebook")},
            {QStringLiteral("tiktok"), QStringLiteral("TikTok")},
            {QStringLiteral("instagram"), QStringLiteral("Instagram")},
            {QStringLiteral("google"), QStringLiteral("Google")},
            {QStringLiteral("affiche"), QStringLiteral("Une affiche, un flyer")},
            {QStringLiteral("autre"), QStringLiteral("Autre")}};
}

ChoixConnuPar::ChoixConnuPar(std::optional<QString> choisi, std::function<void(std::optional<QString>)> quand, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("ChoixConnuPar"));
    auto *colonne = new QVBoxLayout(this);
    colonne->setContentsMargins(0, 16, 0, 8);
    colonne->setSpacing(4);
    colonne->addWidget(texte(QStringLiteral("Comment avez-vous connu Kovalu ?"), Theme::Styles::titleSmall().avecPoids(700)));
    colonne->addWidget(texte(QStringLiteral("Facultatif. Ça nous aide à faire connaître Kovalu."),
                             Theme::Styles::bodySmall().avecCouleur(Theme::Couleurs::encreDouce)));
    colonne->addSpacing(8);
    auto *puces = new Shared::FlowLayout(8, 8);
    QList<QPushButton *> toutes;
    for (const auto &source : sourcesConnues()) {
        // An empty choisi equals no code, so no chip starts checked. A code given here comes back
        // checked when the telephone screen rebuilds its page.
        auto *bouton = puce(source.libelle, choisi == source.code);
        bouton->setObjectName(QStringLiteral("source-") + source.code);
        // The flow layout joins the column only after the loops, so the parent is set by hand
        // here.
        bouton->setParent(this);
        puces->addWidget(bouton);
        toutes << bouton;
    }
    for (auto *bouton : toutes) {
        // Takes the code back out of the object name by skipping the 7 characters of "source-":
        // "source-whatsapp" gives "whatsapp". The number has to follow any change of that prefix.
        const QString code = bouton->objectName().mid(7);
        connect(bouton, &QPushButton::toggled, this, [toutes, bouton, code, quand](bool coche) {
            if (coche) {
                // One choice at most, but none is allowed too, as the question is optional. An
                // exclusive QButtonGroup would not let the user uncheck the current chip.
                for (auto *autre : toutes)
                    if (autre != bouton) {
                        // Without the blocker, each chip unchecked here would emit toggled(false)
                        // and report nullopt. Going from WhatsApp to Facebook would then report no
                        // choice first and "facebook" after it; now only "facebook" is reported.
                        const QSignalBlocker bloque(autre);
                        autre->setChecked(false);
                    }
                quand(code);
            } else {
                quand(std::nullopt);
            }
        });
    }
    colonne->addLayout(puces);
}

// Registration by telephone ----------------------------------------------------------------------

RegisterScreen::RegisterScreen(State::ProviderContainer &container, QWidget *parent)
    : QWidget(parent)
    , _container(container)
    , _watch(this, container, [this] { refresh(); })
{
    setObjectName(QStringLiteral("RegisterScreen"));
    auto *page = new QVBoxLayout(this);
    page->setContentsMargins(0, 0, 0, 0);
    _ecran = new EcranAuth(container, this);
    _ecran->setRetour([this] { retour(); });
    page->addWidget(_ecran);
    construire();
    _watch.refresh();
}

void RegisterScreen::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Connects the system's back action to the steps. The handler returns false on the number
    // step, where it has nothing to undo, and true once retour() has dealt with the request.
    intercepterRetour(this, _retourPris, [this] {
        if (_etape == Etape::numero)
            return false;
        retour();
        return true;
    });
}

void RegisterScreen::montrerErreur(std::optional<QString> erreur)
{
    // Compared before _erreur is overwritten. Going from an error to no error also counts as a
    // change, while the same message twice in a row does not.
    const bool nouveau = erreur != _erreur;
    _erreur = std::move(erreur);
    if (_boiteErreur)
        _boiteErreur->setMessage(_erreur);
    // On the SMS step a change of error swaps the code field for an empty one, so the next code is
    // typed from scratch. Only the field is replaced; the rest of the step stays as it is.
    if (_etape == Etape::code && _champCode && nouveau) {
        auto *champ = new ChampCodeOtp([this](QString code) {
            _codeSms = code;
            aller(Etape::boutique);
        });
        auto *ancien = _champCode.data();
        // replaceWidget() hands back the layout item of the old widget, and the caller owns it,
        // hence the delete. The old field itself is not deleted by this.
        if (auto *layout = ancien->parentWidget()->layout())
            delete layout->replaceWidget(ancien, champ);
        ancien->hide();
        // Deletion waits for the event loop, since this can run while a signal of the old field is
        // still being handled. It is hidden first so that both fields do not show together.
        ancien->deleteLater();
        champ->show();
        _champCode = champ;
    }
}

void RegisterScreen::aller(Etape etape, std::optional<QString> erreur)
{
    // Saved before construire() empties the page. The names and the referral code are copied at
    // each keystroke, but the number is read from its field only here and in validerNumero().
    if (_champNumero)
        _texteNumero = _champNumero->text();
    _etape = etape;
    // The message is replaced at each change of step. A caller that rebuilds the same step and
    // wants to keep the current message has to pass _erreur itself.
    _erreur = std::move(erreur);
    construire();
}

void RegisterScreen::retour()
{
    switch (_etape) {
    case Etape::codePin:
        // While the account is being created, going back is ignored, so the answer still finds the
        // PIN step it belongs to.
        if (!charge(_container))
            aller(Etape::boutique);
        return;
    case Etape::boutique:
        // Goes back over the same path as the way in: the SMS step is skipped if it was never part
        // of this sign-up.
        aller(_verification ? Etape::code : Etape::numero);
        return;
    case Etape::code:
        aller(Etape::numero);
        return;
    case Etape::numero:
        quitter(this, "/bienvenue");
        return;
    }
}

void RegisterScreen::construire()
{
    _ecran->vider();
    // With verification the steps are number, SMS, shop and PIN; without it the SMS step drops
    // out. The shop step is therefore 3 of 4 or 2 of 3, and the PIN step is last in both cases.
    const int total = _verification ? 4 : 3;
    // Created once for all steps, but each case places it at its own spot. _boiteErreur lets
    // montrerErreur() change the text later without a rebuild.
    auto *erreur = new ErreurAuth;
    erreur->setMessage(_erreur);
    _boiteErreur = erreur;
    switch (_etape) {
    case Etape::numero: {
        _ecran->setTitre(QStringLiteral("Créer ma boutique"));
        _ecran->setSousTitre(QStringLiteral("Commencez par votre numéro de téléphone."));
        _ecran->ajouter(new ChoixNumeroEmail(false, [this](bool email) {
            if (email)
                if (auto *routeur = Router::Router::of(this))
                    routeur->replace(QStringLiteral("/register/email"));
        }));
        _ecran->ajouter(progression(1, total));
        _champNumero = new Shared::AppTextField(QStringLiteral("Votre numéro de téléphone"), QString::fromLatin1(kExempleNumero),
                                                Shared::Icones::telephone);
        _champNumero->setObjectName(QStringLiteral("numero"));
        _champNumero->champ()->setText(_texteNumero);
        _champNumero->champ()->setInputMethodHints(Qt::ImhDialableCharactersOnly);
        _champNumero->setValidator(Core::verifierTelephoneCi);
        // Enter and the button start the same coroutine, and its _envoi guard covers both. Setting
        // the button to loading would not stop the Enter key.
        connect(_champNumero, &Shared::AppTextField::submitted, this, [this] { Async::launch(validerNumero()); });
        _ecran->ajouter(_champNumero);
        _ecran->ajouterEspace(8);
        _ecran->ajouter(texte(QStringLiteral("Avec votre code à 4 chiffres, ce numéro vous servira à vous connecter."),
                              Theme::Styles::bodySmall().avecCouleur(Theme::Couleurs::encreDouce)));
        _ecran->ajouterEspace(16);
        _continuer = new Shared::AppButton(QStringLiteral("Continuer"), [this] { Async::launch(validerNumero()); });
        _continuer->setObjectName(QStringLiteral("continuer"));
        _continuer->setFullWidth(true);
        _continuer->setLoading(_envoi);
        _ecran->ajouter(_continuer);
        _ecran->ajouter(erreur);
        _ecran->setLien(new LienAuth(QStringLiteral("Déjà un compte ? "), QStringLiteral("Se connecter"), [this] {
            if (auto *routeur = Router::Router::of(this))
                routeur->replace(QStringLiteral("/login"));
        }));
        break;
    }
    case Etape::code: {
        _ecran->setTitre(QStringLiteral("Le code reçu par SMS"));
        _ecran->setSousTitre(QStringLiteral("Envoyé au ") + Core::formaterTelephoneCi(_numero) +
                             QStringLiteral(". Il est valable 10 minutes."));
        _ecran->ajouter(progression(2, total));
        // The code is only stored here. It is sent with the whole registration from creer(), so a
        // wrong code is discovered at the PIN step, which then comes back to this one.
        _champCode = ajouterEtapeCodeSms(
            _ecran, _container, erreur,
            [this](QString code) {
                _codeSms = code;
                aller(Etape::boutique);
            },
            [this] { return envoyerCode(); }, [this] { aller(Etape::numero); });
        break;
    }
    case Etape::boutique: {
        _ecran->setTitre(QStringLiteral("Votre boutique"));
        _ecran->setSousTitre(QStringLiteral("Ces noms apparaîtront sur vos tickets. Vous pourrez les changer."));
        _ecran->ajouter(progression(_verification ? 3 : 2, total));
        _champNom = new Shared::AppTextField(QStringLiteral("Votre nom"), QStringLiteral("Awa Koné"), Shared::Icones::personne);
        _champNom->setObjectName(QStringLiteral("nom"));
        _champNom->champ()->setText(_nom);
        _champNom->setValidator([](const QString &t) { return nonVide(t, QStringLiteral("Indiquez votre nom")); });
        // Copied at each change so that a rebuild, such as the one that reveals the referral
        // field, gives the text back.
        connect(_champNom, &Shared::AppTextField::textChanged, this, [this](const QString &t) { _nom = t; });
        _ecran->ajouter(_champNom);
        _ecran->ajouterEspace(12);
        _champBoutique = new Shared::AppTextField(QStringLiteral("Nom de la boutique"), QStringLiteral("Boutique Awa"), Shared::Icones::magasin);
        _champBoutique->setObjectName(QStringLiteral("nomBoutique"));
        _champBoutique->champ()->setText(_nomBoutique);
        _champBoutique->setValidator([](const QString &t) { return nonVide(t, QStringLiteral("Indiquez le nom de la boutique")); });
        connect(_champBoutique, &Shared::AppTextField::textChanged, this, [this](const QString &t) { _nomBoutique = t; });
        connect(_champNom, &Shared::AppTextField::submitted, this, [this] { _champBoutique->champ()->setFocus(); });
        connect(_champBoutique, &Shared::AppTextField::submitted, this, [this] { validerBoutique(); });
        _ecran->ajouter(_champBoutique);
        _ecran->ajouterEspace(16);
        _ecran->ajouter(texte(QStringLiteral("Vous vendez surtout…"), Theme::Styles::titleSmall().avecPoids(700)));
        _ecran->ajouterEspace(8);
        auto *metiers = new QWidget;
        metiers->setObjectName(QStringLiteral("metiers"));
        auto *puces = new Shared::FlowLayout(8, 8, metiers);
        QList<QPushButton *> toutes;
        for (const auto &metier : metiersInscription()) {
            auto *bouton = puce(metier, _metier == metier);
            bouton->setObjectName(QStringLiteral("metier-") + metier);
            bouton->setParent(metiers);
            puces->addWidget(bouton);
            toutes << bouton;
        }
        for (auto *bouton : toutes)
            connect(bouton, &QPushButton::toggled, this, [this, toutes, bouton](bool coche) {
                // Same rule as in ChoixConnuPar: checking one trade silently unchecks the others,
                // and unchecking the current one leaves the trade empty, which validerBoutique()
                // accepts.
                if (coche) {
                    for (auto *autre : toutes)
                        if (autre != bouton) {
                            const QSignalBlocker bloque(autre);
                            autre->setChecked(false);
                        }
                    _metier = bouton->text();
                } else {
                    _metier.clear();
                }
            });
        _ecran->ajouter(metiers);
        _ecran->ajouter(new ChoixConnuPar(_source, [this](std::optional<QString> source) { choisirSource(std::move(source)); }));
        if (_parrainageVisible)
            _ecran->ajouter(champParrainage(QStringLiteral("Ex. ABC123"), _parrainage, [this](QString t) { _parrainage = t; }));
        else
            _ecran->ajouter(boutonParrainage([this] {
                                _parrainageVisible = true;
                                // Rebuilds the same step to put the field where the button was.
                                // The error is passed along, otherwise aller() would clear it.
                                aller(Etape::boutique, _erreur);
                            }),
                            Qt::AlignLeft);
        _ecran->ajouterEspace(16);
        auto *continuer = new Shared::AppButton(QStringLiteral("Continuer"), [this] { validerBoutique(); });
        continuer->setObjectName(QStringLiteral("continuer"));
        continuer->setFullWidth(true);
        _ecran->ajouter(continuer);
        _ecran->ajouter(erreur);
        break;
    }
    case Etape::codePin: {
        _ecran->setTitre(QStringLiteral("Votre code secret"));
        _ecran->setSousTitre(QStringLiteral("Avec votre numéro, il vous ouvre Kovalu sur n’importe quel téléphone. Gardez-le pour vous."));
        _ecran->ajouter(progression(total, total));
        // The entry widget awaits creer() and gets true or false back. It starts inactive if a
        // session request is already running; refresh() keeps it up to date afterwards.
        _pin = new SaisiePinDouble([this](QString code) { return creer(std::move(code)); }, !charge(_container));
        _ecran->ajouter(_pin);
        _creation = texte(QStringLiteral("Création de votre boutique…"), Theme::Styles::bodyMedium().avecCouleur(Theme::Couleurs::encreDouce),
                          Qt::AlignHCenter);
        _creation->setObjectName(QStringLiteral("creation"));
        _creation->setVisible(charge(_container));
        _ecran->ajouter(_creation);
        _ecran->ajouter(erreur);
        // This button depends on the wording of the message, as does the test in creer(); the two
        // have to change together. It is created only during a build, so a message set through
        // montrerErreur() would not bring it up.
        if (_erreur && _erreur->contains(QStringLiteral("déjà un compte"))) {
            auto *connexion = new Shared::AppButton(QStringLiteral("Me connecter avec ce numéro"), [this] {
                if (auto *routeur = Router::Router::of(this))
                    routeur->replace(QStringLiteral("/login"));
            }, Shared::AppButtonVariant::texte);
            connexion->setObjectName(QStringLiteral("meConnecter"));
            _ecran->ajouter(connexion, Qt::AlignHCenter);
        }
        break;
    }
    }
}

void RegisterScreen::choisirSource(std::optional<QString> source)
{
    _source = std::move(source);
    // The source is stored first so that the rebuilt chips show it. Once the field is visible
    // there is nothing to rebuild, and it stays visible if another source is chosen later. The
    // rebuild runs inside the toggled signal of a chip that vider() removes.
    if (_source == QStringLiteral("ambassadeur") && !_parrainageVisible) {
        _parrainageVisible = true;
        aller(Etape::boutique, _erreur);
    }
}

void RegisterScreen::refresh()
{
    const bool enCours = _watch(authStateProvider).isLoading();
    // These two exist only once the PIN step has been built, while the session state can change at
    // any step, hence the checks.
    if (_pin)
        _pin->setActif(!enCours);
    if (_creation)
        _creation->setVisible(enCours);
}

QCoro::Task<> RegisterScreen::validerNumero()
{
    // _envoi stops a second request while one is pending. valider() comes last in the test because
    // it also shows the field's error.
    if (_envoi || !_champNumero || !_champNumero->valider())
        co_return;
    if (auto *focus = focusWidget())
        focus->clearFocus();
    _texteNumero = _champNumero->text();
    _numero = Core::telephoneCi(_texteNumero).value_or(QString());
    _envoi = true;
    if (_continuer)
        _continuer->setLoading(true);
    // Taken before the wait and kept in the coroutine, so that it can be tested after the screen
    // is gone. No member may be touched after the wait until it has been checked.
    const auto stop = _lifetime.token();
    const auto options = co_await lireOptions(_container);
    if (stop.stopRequested())
        co_return;
    // Cleared before envoyerCode(), which hands the same flag and the same button to
    // envoyerCodeSms().
    _envoi = false;
    if (_continuer)
        _continuer->setLoading(false);
    // Set before any change of step, because construire() uses it to count the steps and retour()
    // uses it to choose the way back.
    _verification = options.verification;
    if (_verification) {
        const bool parti = co_await envoyerCode();
        // The screen moves on only if the code was sent. After a failure it stays on the number
        // step, with the message shown by envoyerCode().
        if (parti && !stop.stopRequested())
            aller(Etape::code);
    } else {
        aller(Etape::boutique);
    }
}

// Serves the first sending, from the number step, and the resending, from the SMS step. It returns
// true only if no failure was reported, and shows the failure itself.
QCoro::Task<bool> RegisterScreen::envoyerCode()
{
    if (_erreur)
        montrerErreur(std::nullopt);
    const auto echec = co_await envoyerCodeSms(_lifetime.token(), _container, _numero,
                                               QString::fromLatin1(Remote::AuthApi::kButInscription), kRaisonInscription, _envoi,
                                               _continuer);
    if (echec)
        montrerErreur(*echec);
    co_return !echec;
}

void RegisterScreen::validerBoutique()
{
    // Both results are computed before the test, so that two empty fields show their errors
    // together. Joined in one condition, the second would stay unchecked until the first was
    // right.
    const bool nomValide = _champNom && _champNom->valider();
    const bool boutiqueValide = _champBoutique && _champBoutique->valider();
    if (!nomValide || !boutiqueValide)
        return;
    if (auto *focus = focusWidget())
        focus->clearFocus();
    aller(Etape::codePin);
}

QCoro::Task<bool> RegisterScreen::creer(QString codePin)
{
    const auto stop = _lifetime.token();
    montrerErreur(std::nullopt);
    InscriptionTelephone inscription;
    inscription.telephone = _numero;
    // Without verification, codeOtp is left unset, even if an earlier pass through the SMS step
    // had stored a code.
    if (_verification)
        inscription.codeOtp = _codeSms;
    inscription.nom = _nom.trimmed();
    inscription.nomBoutique = _nomBoutique.trimmed();
    inscription.metier = _metier.trimmed();
    inscription.codePin = codePin;
    inscription.codeParrainage = _parrainage;
    inscription.connuPar = _source;
    // The container outlives the screen, which may be gone when the answer comes.
    auto &container = _container;
    auto &auth = container.read(authStateProvider.notifier());
    co_await auth.registerTelephone(std::move(inscription));
    const auto &etat = container.read(authStateProvider);
    if (!etat.hasError())
        co_return true;
    const QString message = messageParcoursEnLigne(etat.error(), kRaisonInscription);
    // Past this point the members are used, so a screen closed in the meantime stops here.
    // Everything before it, back to the wait, uses only locals.
    if (stop.stopRequested())
        co_return false;
    // Goes back to the SMS step with the message. The names, the trade and the source are kept in
    // members, so the shop step comes back filled in after the new code.
    if (_verification && message.startsWith(QStringLiteral("Code incorrect")))
        aller(Etape::code, message);
    else if (message.contains(QStringLiteral("déjà un compte")))
        aller(_etape, message); // with the button that leads to the sign-in
    else
        montrerErreur(message);
    co_return false;
}

// Registration by e-mail -------------------------------------------------------------------------

RegisterEmailScreen::RegisterEmailScreen(State::ProviderContainer &container, QWidget *parent)
    : QWidget(parent)
    , _container(container)
    , _watch(this, container, [this] { refresh(); })
{
    setObjectName(QStringLiteral("RegisterEmailScreen"));
    auto *page = new QVBoxLayout(this);
    page->setContentsMargins(0, 0, 0, 0);
    _ecran = new EcranAuth(container, this);
    page->addWidget(_ecran);
    _ecran->setTitre(QStringLiteral("Créer ma boutique"));
    _ecran->setSousTitre(QStringLiteral("Votre compte se crée avec Google, ou avec votre e-mail."));
    _ecran->ajouter(new ChoixNumeroEmail(true, [this](bool email) {
        if (!email)
            if (auto *routeur = Router::Router::of(this))
                routeur->replace(QStringLiteral("/register"));
    }));
    // The action is empty for now; refresh() sets it, and removes it while a session request is
    // running.
    _google = new BoutonGoogle(QStringLiteral("Créer avec Google"), {});
    _ecran->ajouter(_google);
    _ecran->ajouter(new SeparateurOu(QStringLiteral("ou avec votre e-mail")));

    _nom = new Shared::AppTextField(QStringLiteral("Votre nom"), QStringLiteral("Awa Koné"), Shared::Icones::personne);
    _nom->setObjectName(QStringLiteral("nom"));
    _nom->setValidator([](const QString &t) { return nonVide(t, QStringLiteral("Indiquez votre nom")); });
    _telephone = new Shared::AppTextField(QStringLiteral("Téléphone (facultatif)"), QStringLiteral("0701020304"), Shared::Icones::telephone);
    _telephone->setObjectName(QStringLiteral("telephone"));
    _email = new Shared::AppTextField(QStringLiteral("E-mail"), QStringLiteral("awa@exemple.ci"), Shared::Icones::courrier);
    _email->setObjectName(QStringLiteral("email"));
    _email->setValidator(verifierEmail);
    _motDePasse = new Shared::AppTextField(QStringLiteral("Choisissez un mot de passe"), QString(), Shared::Icones::cadenas);
    _motDePasse->setObjectName(QStringLiteral("motDePasse"));
    _motDePasse->setValidator([](const QString &t) -> std::optional<QString> {
        if (t.isEmpty())
            return QStringLiteral("Choisissez un mot de passe");
        // Five characters are refused and six accepted. Spaces count, since the password is sent
        // exactly as typed, unlike the other fields, which are trimmed.
        if (t.size() < 6)
            return QStringLiteral("Au moins 6 caractères");
        return std::nullopt;
    });
    _motDePasse->setTrailing(boutonOeil(_motDePasse, &_masque));
    for (auto *champ : {_nom, _telephone, _email, _motDePasse}) {
        _ecran->ajouter(champ);
        _ecran->ajouterEspace(12);
    }
    connect(_nom, &Shared::AppTextField::submitted, this, [this] { _telephone->champ()->setFocus(); });
    connect(_telephone, &Shared::AppTextField::submitted, this, [this] { _email->champ()->setFocus(); });
    connect(_email, &Shared::AppTextField::submitted, this, [this] { _motDePasse->champ()->setFocus(); });
    connect(_motDePasse, &Shared::AppTextField::submitted, this, [this] { creer(); });
    _ecran->ajouter(texte(QStringLiteral("Au moins 6 caractères."), Theme::Styles::bodySmall().avecCouleur(Theme::Couleurs::encreDouce)));
    _ecran->ajouter(new ChoixConnuPar(std::nullopt, [this](std::optional<QString> source) {
        _source = std::move(source);
        // Shows the hidden field in place. This screen is never rebuilt, so nothing typed has to
        // be saved first.
        if (_source == QStringLiteral("ambassadeur"))
            montrerParrainage();
    }));
    // No change handler is needed: code() reads the field when the form or the Google button is
    // used. The field exists from the start and is only hidden.
    _parrainage = champParrainage(QStringLiteral("Ex. : ABC123"), QString(), [](QString) {});
    _parrainage->hide();
    _ecran->ajouter(_parrainage);
    _revelerParrainage = boutonParrainage([this] { montrerParrainage(); });
    _ecran->ajouter(_revelerParrainage, Qt::AlignLeft);
    _ecran->ajouterEspace(16);
    _creer = new Shared::AppButton(QStringLiteral("Créer ma boutique"), [this] { creer(); });
    _creer->setObjectName(QStringLiteral("creer"));
    _creer->setFullWidth(true);
    _ecran->ajouter(_creer);
    _erreur = new ErreurAuth;
    _ecran->ajouter(_erreur);
    _ecran->setLien(new LienAuth(QStringLiteral("Déjà un compte ? "), QStringLiteral("Se connecter"), [this] {
        if (auto *routeur = Router::Router::of(this))
            routeur->replace(QStringLiteral("/login"));
    }));

    // Reports failures of both the form and the Google sign-in, as both go through the same state.
    // A state without an error leaves the box alone; the old message is cleared when a new attempt
    // starts.
    _ecoute = container.listen(authStateProvider, [this](const EtatSession &etat) {
        if (etat.hasError())
            _erreur->setMessage(messageSession(etat, QStringLiteral("La création n'a pas abouti. Réessayez.")));
    });
    // Has to stay last: refresh() uses _creer and _google without a null check.
    _watch.refresh();
}

void RegisterEmailScreen::montrerParrainage()
{
    _parrainage->show();
    _revelerParrainage->hide();
}

// Returns nullopt for an empty or blank field, so that a missing referral code is never sent as an
// empty string.
std::optional<QString> RegisterEmailScreen::code() const
{
    const QString texte = _parrainage->text().trimmed();
    if (texte.isEmpty())
        return std::nullopt;
    return texte;
}

void RegisterEmailScreen::refresh()
{
    const bool enCours = _watch(authStateProvider).isLoading();
    _creer->setLoading(enCours);
    if (enCours)
        _google->setAction({});
    else
        _google->setAction([this] {
            _erreur->setMessage(std::nullopt);
            Async::launch(_container.read(authStateProvider.notifier()).loginWithGoogle(code()));
        });
}

void RegisterEmailScreen::creer()
{
    // Enter in the password field gets here without passing through the button, so its loading
    // state is not enough to prevent a second request.
    if (charge(_container))
        return;
    _erreur->setMessage(std::nullopt);
    bool valide = true;
    for (auto *champ : {_nom, _email, _motDePasse})
        valide = champ->valider() && valide;
    if (!valide)
        return;
    if (auto *focus = focusWidget())
        focus->clearFocus();
    InscriptionEmail inscription;
    inscription.nom = _nom->text().trimmed();
    inscription.email = _email->text().trimmed();
    inscription.motDePasse = _motDePasse->text();
    const QString telephone = _telephone->text().trimmed();
    if (!telephone.isEmpty())
        inscription.telephone = telephone;
    inscription.codeParrainage = code();
    inscription.connuPar = _source;
    // Nothing waits for the result here. Loading comes back through refresh(), and a failure
    // through the listener set in the constructor.
    Async::launch(_container.read(authStateProvider.notifier()).register_(std::move(inscription)));
}

// Route builders: they return a screen without a parent, so the caller has to take ownership. The
// route state is not used by either one.
QWidget *ecranInscription(State::ProviderContainer &container, const Router::RouteState &)
{
    return new RegisterScreen(container);
}

QWidget *ecranInscriptionEmail(State::ProviderContainer &container, const Router::RouteState &)
{
    return new RegisterEmailScreen(container);
}

} // namespace Kovalu::Auth
