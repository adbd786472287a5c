/*
 * Runs the two profile sheets: one edits the name and phone number, the other sets a new 4-digit
 * code. Both build on FeuilleEnvoi, which holds the error label, the button's busy state and the
 * ending: an error keeps the sheet open, a success closes it. ChampPreuve asks for the current
 * code or password when the change needs one. The coroutines take a stop token before their first
 * wait and test it afterwards, before touching a member, because the sheet may be closed
 * meanwhile. Fields that come and go change the content's height, so the sheet is then placed
 * again.
 */
#include "features/settings/profil/feuilles_profil.h"

#include "core/errors/server_error.h"
#include "core/storage/secure_storage_provider.h"
#include "core/storage/secure_storage_service.h"
#include "core/utils/pin_hasher.h"
#include "data/remote/auth_api.h"
#include "features/auth/auth.h"
#include "features/users/users.h"
#include "framework/async/task.h"
#include "framework/async/timeout.h"
#include "shared/app_button.h"
#include "shared/app_snackbar.h"
#include "shared/champs.h"
#include "shared/feuille.h"
#include "shared/icone.h"
#include "shared/theme/colors.h"
#include "shared/theme/fonts.h"
#include "shared/theme/typography.h"

#include <QCoreApplication>
#include <QLabel>
#include <QResizeEvent>
#include <QLineEdit>
#include <QProgressBar>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

namespace Kovalu::Settings {

namespace {

// Second argument of the SMS code request that enregistrer sends for a new number.
const QString kDemandeInscription = QStringLiteral("inscription");

QString libellePreuve(bool parCode)
{
    return parCode ? QStringLiteral("Votre code actuel") : QStringLiteral("Votre mot de passe actuel");
}

Shared::AppTextField *champPreuve(bool parCode, QWidget *parent)
{
    auto *champ = new Shared::AppTextField(libellePreuve(parCode), QString(), Shared::Icones::cadenas, parent);
    champ->setObjectName(parCode ? QStringLiteral("codeActuel") : QStringLiteral("motDePasseActuel"));
    champ->setObscured(true);
    if (parCode) {
        // The pattern accepts 0 to 4 digits, so a half-typed code is valid input as far as the
        // field is concerned.
        champ->champ()->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,4}")), champ));
        champ->champ()->setInputMethodHints(Qt::ImhDigitsOnly);
        champ->setMaxLength(4);
    } else {
        champ->champ()->setInputMethodHints(Qt::ImhSensitiveData | Qt::ImhNoPredictiveText);
    }
    return champ;
}

} // namespace

ChampPreuve::ChampPreuve(const QString &aide, QWidget *parent)
    : QWidget(parent), _code(champPreuve(true, this)), _motDePasse(champPreuve(false, this))
{
    setObjectName(QStringLiteral("preuve"));
    auto *colonne = new QVBoxLayout(this);
    colonne->setContentsMargins(0, 0, 0, 0);
    colonne->setSpacing(4);
    colonne->addWidget(_code);
    colonne->addWidget(_motDePasse);
    colonne->addWidget(Theme::paragraphe(aide, this, 12));
    setMode(std::nullopt);
}

// Three states: true shows the code field, false the password field, and nullopt hides the whole
// widget. The comparisons with true and false are deliberate: an empty optional equals neither, so
// both fields are hidden, whereas testing the value as a plain condition would mix up "password"
// and "no proof".
void ChampPreuve::setMode(std::optional<bool> parCode)
{
    _parCode = parCode;
    setVisible(parCode.has_value());
    _code->setVisible(parCode == true);
    _motDePasse->setVisible(parCode == false);
}

// Reads only the field of the current mode, so text left in the other one is never returned.
// Without a mode the result is empty.
QString ChampPreuve::texte() const
{
    if (!_parCode)
        return {};
    return (*_parCode ? _code : _motDePasse)->text().trimmed();
}

namespace {

// The sheet places its card again at each resize of its layer: a resize to the same size makes it
// take the content's new height once fields come and go.
void replacer(Shared::Dialogue &dialogue)
{
    // sendEvent handles the event before it returns and does not take ownership, so an event on
    // the stack is enough.
    QResizeEvent memeTaille(dialogue.size(), dialogue.size());
    QCoreApplication::sendEvent(&dialogue, &memeTaille);
}

QCoro::Task<void> afficher(QWidget *contexte, Shared::ConstructeurContenu constructeur)
{
    const Shared::OptionsFeuille options{.isScrollControlled = true};
    auto feuille = Shared::afficherFeuille(std::move(constructeur), contexte, options);
    co_await std::move(feuille);
}

} // namespace

// The builder holds the container by reference, so the container must stay alive while this task
// runs.
QCoro::Task<void> ouvrirProfil(QWidget *contexte, State::ProviderContainer &container)
{
    Shared::ConstructeurContenu constructeur = [&container](Shared::Dialogue &d) { return new FeuilleProfil(container, d); };
    auto tache = afficher(contexte, std::move(constructeur));
    co_await std::move(tache);
}

QCoro::Task<void> ouvrirCodeSecret(QWidget *contexte, State::ProviderContainer &container)
{
    Shared::ConstructeurContenu constructeur = [&container](Shared::Dialogue &d) { return new FeuilleCodeSecret(container, d); };
    auto tache = afficher(contexte, std::move(constructeur));
    co_await std::move(tache);
}

// Fields are built first, then connected, and only then does refresh run, since it touches nearly
// all of them. The sheet opens on the waiting bar; charger fills the form and reveals it.
FeuilleProfil::FeuilleProfil(State::ProviderContainer &container, Shared::Dialogue &dialogue, QWidget *parent)
    : FeuilleEnvoi(dialogue, parent), _container(container)
{
    setObjectName(QStringLiteral("FeuilleProfil"));
    auto *colonne = new QVBoxLayout(this);
    colonne->setContentsMargins(20, 8, 20, 20);
    colonne->setSpacing(14);
    auto *titre = Theme::paragraphe(QStringLiteral("Mon profil"), this, 20, Theme::Couleurs::encre, QFont::Bold);
    titre->setObjectName(QStringLiteral("titre"));
    colonne->addWidget(titre);

    auto *attente = new QProgressBar(this);
    attente->setObjectName(QStringLiteral("chargement"));
    // An empty range turns the bar into a busy indicator with no percentage.
    attente->setRange(0, 0);
    attente->setTextVisible(false);
    attente->setFixedHeight(4);
    _attente = attente;
    colonne->addWidget(_attente);

    _formulaire = new QWidget(this);
    auto *champs = new QVBoxLayout(_formulaire);
    champs->setContentsMargins(0, 0, 0, 0);
    champs->setSpacing(14);
    _nom = new Shared::AppTextField(QStringLiteral("Nom complet"), QStringLiteral("Ex. Awa Koné"), Shared::Icones::personne, _formulaire);
    _nom->setObjectName(QStringLiteral("nom"));
    champs->addWidget(_nom);
    _telephone = new Shared::AppTextField(QStringLiteral("Téléphone"), QStringLiteral("Ex. 0701020304"), Shared::Icones::telephone, _formulaire);
    _telephone->setObjectName(QStringLiteral("telephone"));
    _telephone->champ()->setInputMethodHints(Qt::ImhDialableCharactersOnly);
    champs->addWidget(_telephone);

    // The message and its retry button share this row, which refresh shows or hides as a whole
    // through the label's parent.
    auto *indisponible = new QWidget(_formulaire);
    auto *ligne = new QHBoxLayout(indisponible);
    ligne->setContentsMargins(0, 0, 0, 0);
    _profilIndisponible = Theme::paragraphe(QStringLiteral("Profil indisponible. Réessayez."), indisponible, 13, Theme::Couleurs::erreur);
    _profilIndisponible->setObjectName(QStringLiteral("profilIndisponible"));
    ligne->addWidget(_profilIndisponible, 1);
    _reessayer = new Shared::AppButton(QStringLiteral("Réessayer"), [this] { Async::launch(charger()); },
                                       Shared::AppButtonVariant::texte, indisponible);
    _reessayer->setObjectName(QStringLiteral("reessayer"));
    ligne->addWidget(_reessayer);
    champs->addWidget(indisponible);

    _preuve = new ChampPreuve(QStringLiteral("Votre numéro sert à vous connecter."), _formulaire);
    champs->addWidget(_preuve);
    _codeSms = new Shared::AppTextField(QStringLiteral("Code reçu par SMS"), QStringLiteral("6 chiffres"), Shared::Icones::sms, _formulaire);
    _codeSms->setObjectName(QStringLiteral("codeSms"));
    _codeSms->champ()->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,6}")), _codeSms));
    _codeSms->champ()->setInputMethodHints(Qt::ImhDigitsOnly);
    _codeSms->setMaxLength(6);
    champs->addWidget(_codeSms);

    champs->addWidget(creerErreur(_formulaire));
    _valider = new Shared::AppButton(QStringLiteral("Enregistrer"), [this] { Async::launch(enregistrer()); },
                                     Shared::AppButtonVariant::primary, _formulaire);
    _valider->setObjectName(QStringLiteral("enregistrer"));
    _valider->setFullWidth(true);
    champs->addWidget(_valider);
    colonne->addWidget(_formulaire);

    connect(_nom, &Shared::AppTextField::submitted, this, [this] { _telephone->champ()->setFocus(); });
    // Each edit of the number can bring up or remove the proof and the SMS field.
    connect(_telephone, &Shared::AppTextField::textChanged, this, [this] { refresh(); });
    connect(_telephone, &Shared::AppTextField::submitted, this, [this] { Async::launch(enregistrer()); });
    connect(_codeSms, &Shared::AppTextField::submitted, this, [this] { Async::launch(enregistrer()); });
    refresh();
    Async::launch(charger());
}

// Says whether the typed number would replace the profile's. An empty field is not a change: with
// 0701020304 on file, 0701020305 gives true, while a blank field or the same number with spaces
// around it gives false. When the profile has no number, whatever is typed counts as new.
bool FeuilleProfil::numeroChange() const
{
    if (!_profil)
        return false;
    const QString telephone = _telephone->text().trimmed();
    return !telephone.isEmpty() && telephone != _profil->telephone.value_or(QString());
}

void FeuilleProfil::refresh()
{
    _attente->setVisible(_chargement);
    _formulaire->setVisible(!_chargement);
    // Without the profile nothing proves a new number: the sign-in identifier stays as it is.
    _telephone->setEnabled(_profil.has_value());
    _profilIndisponible->parentWidget()->setVisible(_indisponible);
    const bool change = numeroChange();
    // A change implies a loaded profile, so _profil can be read here. The code wins over the
    // password when the account has both: setMode then receives true, and it receives false only
    // when a password is the sole proof.
    const bool preuve = change && (_profil->aUnCodePin || _profil->aUnMotDePasse);
    _preuve->setMode(preuve ? std::optional(_profil->aUnCodePin) : std::nullopt);
    // The SMS field belongs to the number the code was sent to. Editing the number hides it, and
    // typing that same number again brings it back.
    _codeSms->setVisible(change && _numeroCode == _telephone->text().trimmed());
    replacer(_dialogue);
}

FeuilleEnvoi::FeuilleEnvoi(Shared::Dialogue &dialogue, QWidget *parent) : QWidget(parent), _dialogue(dialogue) {}

// The subclass constructors must call this before montrerErreur or conclure can run, as both rely
// on _erreur.
QLabel *FeuilleEnvoi::creerErreur(QWidget *parent)
{
    _erreur = Theme::paragraphe(QString(), parent, 13, Theme::Couleurs::erreur);
    _erreur->setObjectName(QStringLiteral("erreurFeuille"));
    _erreur->hide();
    return _erreur;
}

void FeuilleEnvoi::montrerErreur(const std::optional<QString> &message)
{
    _erreur->setText(message.value_or(QString()));
    _erreur->setVisible(message.has_value());
    replacer(_dialogue);
}

// Ends a submission; a null echec means success. After a failure the form can be sent again with
// what was typed. After a success _enregistrement stays true, so the closing sheet cannot send
// twice.
void FeuilleEnvoi::conclure(std::exception_ptr echec, const QString &succes)
{
    if (echec) {
        _enregistrement = false;
        _valider->setLoading(false);
        montrerErreur(Core::messageErreur(echec));
        return;
    }
    // Taken before closing, because the message is shown on the parent once the dialogue has been
    // dismissed.
    QWidget *contexte = _dialogue.parentWidget();
    _dialogue.fermerAvec(true);
    Shared::AppSnackbar::success(contexte, succes);
}

// Loads the profile, then asks whether a new number needs an SMS code. Results stay in local
// variables until the waits are over, so a closed sheet is never written to. A failed profile load
// still ends with a usable form, where only the name can be edited.
QCoro::Task<void> FeuilleProfil::charger()
{
    const Async::StopToken stop = _lifetime.token();
    auto &container = _container;
    _chargement = true;
    refresh();
    auto users = container.read(Remote::usersApiProvider);
    std::optional<Remote::UserProfile> profil;
    try {
        auto appel = Core::guardDio(users->getMyProfile());
        profil = co_await std::move(appel);
    } catch (const Async::Cancelled &) {
        // A cancellation must go on up; the handler below would take it for a failed load.
        throw;
    } catch (...) {
        profil.reset();
    }
    if (stop.stopRequested())
        co_return;
    bool verification = false;
    if (profil) {
        auto auth = container.read(Remote::authApiProvider);
        try {
            // This answer only decides on the SMS step, so its wait is bounded; on an error or a
            // timeout the form opens without that step.
            auto options = Async::withTimeout(Core::guardDio(auth->optionsTelephone()), kDelaiOptions);
            const Remote::OptionsTelephone reponse = co_await std::move(options);
            verification = reponse.verification;
        } catch (const Async::Cancelled &) {
            throw;
        } catch (...) {
            verification = false;
        }
        if (stop.stopRequested())
            co_return;
    }
    // Set before the fields are filled, so that a refresh set off by the phone text compares it
    // with the new profile.
    _profil = profil;
    _indisponible = !profil;
    _verification = verification;
    if (profil) {
        _nom->champ()->setText(profil->nom);
        // The session's name is only a fallback for an empty field: a retry that fails again keeps
        // the name already typed.
        _telephone->champ()->setText(profil->telephone.value_or(QString()));
    } else if (_nom->text().isEmpty()) {
        const auto &session = container.read(Auth::authStateProvider).valueOrNull();
        _nom->champ()->setText(session && *session ? (*session)->nom : QString());
        _telephone->champ()->clear();
    }
    _chargement = false;
    refresh();
}

// Saves in one or two passes. If the number is new and verification is on, the first pass requests
// an SMS code, remembers the number in _numeroCode and stops; the second, with the same number and
// six digits typed, sends the update. If the number is edited in between, the next pass requests
// another code. A change of name alone goes straight to the update.
QCoro::Task<void> FeuilleProfil::enregistrer()
{
    // The button and the Enter key of two fields all lead here, so a second call during a send or
    // a load has to be dropped.
    if (_enregistrement || _chargement)
        co_return;
    const Async::StopToken stop = _lifetime.token();
    auto &container = _container;
    const QString nom = _nom->text().trimmed();
    if (nom.isEmpty()) {
        montrerErreur(QStringLiteral("Indiquez votre nom."));
        co_return;
    }
    // Only a loaded profile lets the number go: it is what proves and checks a new one.
    const QString telephone = _profil ? _telephone->text().trimmed() : QString();
    const bool change = numeroChange();
    const bool parCode = _profil && _profil->aUnCodePin;
    const std::optional<QString> preuve = change ? std::optional(_preuve->texte()) : std::nullopt;
    const bool verifier = change && _verification;
    _enregistrement = true;
    _valider->setLoading(true);
    montrerErreur(std::nullopt);

    std::exception_ptr echec;
    try {
        if (verifier && _numeroCode != telephone) {
            auto auth = container.read(Remote::authApiProvider);
            auto demande = Core::guardDio(auth->demanderCodeTelephone(telephone, kDemandeInscription));
            co_await std::move(demande);
            if (stop.stopRequested())
                co_return;
            // Recorded only after the request succeeded, so a failed one is made again at the next
            // try. It is the number read before the wait, not what the field may hold by now.
            _numeroCode = telephone;
            _codeSms->champ()->clear();
            _enregistrement = false;
            _valider->setLoading(false);
            // Comes before the focus, since it is what makes the SMS field visible.
            refresh();
            _codeSms->champ()->setFocus();
            Shared::AppSnackbar::info(this, QStringLiteral("Code envoyé par SMS au ") + telephone + QStringLiteral("."));
            co_return;
        }
        const std::optional<QString> codeSms = verifier ? std::optional(_codeSms->text().trimmed()) : std::nullopt;
        if (codeSms && codeSms->size() != 6) {
            _enregistrement = false;
            _valider->setLoading(false);
            montrerErreur(QStringLiteral("Tapez le code à 6 chiffres reçu par SMS."));
            co_return;
        }
        // The proof goes into the code or the password member, never both. When only the name
        // changes, the number on file is sent along unchanged, with no proof and no SMS code.
        const Remote::ProfileUpdate modification{
            .nom = nom,
            .telephone = telephone.isEmpty() ? std::nullopt : std::optional(telephone),
            .codePinActuel = parCode ? preuve : std::nullopt,
            .ancienMotDePasse = parCode ? std::nullopt : preuve,
            .codeOtp = codeSms,
        };
        auto users = container.read(Remote::usersApiProvider);
        auto envoi = Core::guardDio(users->updateMyProfile(modification));
        co_await std::move(envoi);
        // The session takes the new name only after the server accepted it; invalidating the
        // profile then makes its readers load it afresh.
        auto renommer = container.read(Auth::authStateProvider.notifier()).updateNom(nom);
        co_await std::move(renommer);
        container.invalidate(Users::myProfileProvider);
    } catch (const Async::Cancelled &) {
        throw;
    } catch (...) {
        echec = std::current_exception();
    }
    if (stop.stopRequested())
        co_return;
    conclure(echec, QStringLiteral("Profil mis à jour."));
}

// Unlike the other sheet, this one loads nothing itself: it watches the shared profile, and
// refresh adapts the proof field when that profile arrives or changes.
FeuilleCodeSecret::FeuilleCodeSecret(State::ProviderContainer &container, Shared::Dialogue &dialogue, QWidget *parent)
    : FeuilleEnvoi(dialogue, parent), _container(container), _watch(this, container, [this] { refresh(); })
{
    setObjectName(QStringLiteral("FeuilleCodeSecret"));
    auto *colonne = new QVBoxLayout(this);
    colonne->setContentsMargins(20, 8, 20, 20);
    colonne->setSpacing(14);
    auto *titre = Theme::paragraphe(QStringLiteral("Nouveau code secret"), this, 20, Theme::Couleurs::encre, QFont::Bold);
    titre->setObjectName(QStringLiteral("titre"));
    colonne->addWidget(titre);
    colonne->addWidget(Theme::paragraphe(QStringLiteral("4 chiffres, à saisir pour ouvrir l'app."), this, 13));

    _preuve = new ChampPreuve(QStringLiteral("Pour vérifier que c'est bien vous."), this);
    colonne->addWidget(_preuve);

    _code = new Shared::AppTextField(QStringLiteral("Nouveau code"), QStringLiteral("····"), Shared::Icones::cadenas, this);
    _code->setObjectName(QStringLiteral("code"));
    _code->champ()->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,4}")), _code));
    _code->champ()->setInputMethodHints(Qt::ImhDigitsOnly);
    _code->champ()->setEchoMode(QLineEdit::Password);
    _code->champ()->setAlignment(Qt::AlignCenter);
    // The validator alone holds it to 4 digits: the field shows no counter.
    QFont chiffres = Theme::monoFont(20, QFont::Bold);
    chiffres.setLetterSpacing(QFont::AbsoluteSpacing, 10);
    _code->champ()->setFont(chiffres);
    colonne->addWidget(_code);

    colonne->addWidget(creerErreur(this));
    _valider = new Shared::AppButton(QStringLiteral("Enregistrer le code"), [this] { Async::launch(valider()); },
                                     Shared::AppButtonVariant::primary, this);
    _valider->setObjectName(QStringLiteral("enregistrerCode"));
    _valider->setFullWidth(true);
    colonne->addWidget(_valider);

    connect(_code, &Shared::AppTextField::textChanged, this, [this] {
        // Typing clears the last error; the test avoids placing the sheet again at each key when
        // no error is shown. isVisibleTo asks whether the label itself was hidden, whatever the
        // state of the sheet.
        if (_erreur->isVisibleTo(this))
            montrerErreur(std::nullopt);
    });
    connect(_code, &Shared::AppTextField::submitted, this, [this] { Async::launch(valider()); });
    _code->champ()->setFocus();
    // Comes last because refresh works on the fields built above and may move the focus from the
    // new code to the proof.
    _watch.refresh();
}

void FeuilleCodeSecret::refresh()
{
    const auto &profil = _watch(Users::myProfileProvider).valueOrNull();
    const bool preuve = profil && *profil && ((*profil)->aUnCodePin || (*profil)->aUnMotDePasse);
    _preuve->setMode(preuve ? std::optional((*profil)->aUnCodePin) : std::nullopt);
    // The first field takes the typing: the proof when there is one, as long as nothing was typed.
    if (preuve && _code->text().isEmpty() && _preuve->texte().isEmpty())
        ((*profil)->aUnCodePin ? _preuve->champCode() : _preuve->champMotDePasse())->champ()->setFocus();
    replacer(_dialogue);
}

// Checks run from the cheapest up, and each one returns before the busy state is set, so the user
// can correct the entry and submit again. The length test is enough for the code, as the field's
// validator lets only digits in.
QCoro::Task<void> FeuilleCodeSecret::valider()
{
    if (_enregistrement)
        co_return;
    const Async::StopToken stop = _lifetime.token();
    auto &container = _container;
    const QString code = _code->text();
    if (code.size() != 4) {
        montrerErreur(QStringLiteral("Le code doit contenir 4 chiffres."));
        co_return;
    }
    const auto &lu = container.read(Users::myProfileProvider).valueOrNull();
    // Two tests: the provider may have no value yet, or a value that holds no profile. Without a
    // profile there is no telling which proof to ask for.
    if (!lu || !*lu) {
        montrerErreur(QStringLiteral("Connectez-vous à internet pour changer votre code."));
        co_return;
    }
    // Copied because lu refers to the provider's state, which may change during the waits below.
    const Remote::UserProfile profil = **lu;
    const QString preuve = _preuve->texte();
    if ((profil.aUnCodePin || profil.aUnMotDePasse) && preuve.isEmpty()) {
        montrerErreur(profil.aUnCodePin ? QStringLiteral("Tapez d'abord votre code actuel.")
                                        : QStringLiteral("Tapez d'abord votre mot de passe actuel."));
        co_return;
    }
    _enregistrement = true;
    _valider->setLoading(true);
    montrerErreur(std::nullopt);

    std::exception_ptr echec;
    try {
        // At most one proof is sent: an account with both a code and a password sends the code,
        // one with only a password sends that, and one with neither sends none.
        const std::optional<QString> codeActuel = profil.aUnCodePin ? std::optional(preuve) : std::nullopt;
        const std::optional<QString> motDePasse = !profil.aUnCodePin && profil.aUnMotDePasse ? std::optional(preuve) : std::nullopt;
        auto users = container.read(Remote::usersApiProvider);
        auto envoi = Core::guardDio(users->changePin(code, codeActuel, motDePasse));
        co_await std::move(envoi);
        // The lock takes the new code only once the server has it.
        auto store = container.read(Core::secureStorageProvider);
        // Only a hash of the code is handed to the device's storage.
        auto garde = store->savePinHash(Core::PinHasher::hash(code));
        co_await std::move(garde);
        container.invalidate(Users::myProfileProvider);
    } catch (const Async::Cancelled &) {
        throw;
    } catch (...) {
        echec = std::current_exception();
    }
    // The sheet may have been closed during the waits, and conclure uses its button, label and
    // dialogue.
    if (stop.stopRequested())
        co_return;
    conclure(echec, QStringLiteral("Code secret mis à jour."));
}

} // namespace Kovalu::Settings

#include "moc_feuilles_profil.cpp"
