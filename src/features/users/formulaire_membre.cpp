/*
 * Builds the sheet that creates or edits a team member, and the access sheet shown after a
 * creation. The constructor lays out every field once; `refresh` then decides from the watched
 * providers what is visible and titled how, and it leaves its verdicts in `_sectionPoste` and
 * `_sectionBoutiques`. `enregistrer` trusts those two flags and the visibility of the code field,
 * so a hidden section is not sent. Both server tasks copy what they need before they suspend,
 * since the form can be closed meanwhile, and consult the stop token before they touch it again.
 */
#include "features/users/formulaire_membre.h"

#include "core/errors/server_error.h"
#include "core/liens_externes.h"
#include "features/auth/auth.h"
#include "features/activite/activite.h"
#include "features/tiers/tiers.h"
#include "framework/async/stop_token.h"
#include "framework/async/task.h"
#include "framework/state/await_value.h"
#include "shared/app_button.h"
#include "shared/app_snackbar.h"
#include "shared/champs.h"
#include "shared/confirmation.h"
#include "shared/feuille.h"
#include "shared/icone.h"
#include "shared/service_client.h"
#include "shared/theme/typography.h"
#include "shared/theme/colors.h"
#include "shared/theme/fonts.h"
#include "shared/theme/trait.h"
#include "features/users/users_screen.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QRegularExpressionValidator>
#include <QResizeEvent>
#include <QScrollArea>
#include <QSet>
#include <QToolButton>
#include <QVBoxLayout>

namespace Kovalu::Users {

namespace {

// These strings are the values held in `_poste` and sent to the server. A seller has no value of
// their own: an empty optional in the form, an empty string in the selector.
const QString kServeur = QStringLiteral("SERVEUR");
const QString kCuisine = QStringLiteral("CUISINE");

// An empty optional equals neither constant, so it falls through to the seller's text, as does a
// value the form does not know.
QString descriptionPoste(const std::optional<QString> &poste)
{
    if (poste == kServeur)
        return QStringLiteral("Prend les commandes des tables sur son téléphone. N’encaisse pas.");
    if (poste == kCuisine)
        return QStringLiteral("Voit seulement l’écran cuisine : les bons arrivent tout seuls.");
    return QStringLiteral("Encaisse, prend les commandes et gère la boutique.");
}

// As tall as the form at the width it gets: the sheet takes that height, cut to the window.
class DefilementFormulaire : public QScrollArea {
public:
    explicit DefilementFormulaire(QWidget *parent) : QScrollArea(parent)
    {
        setWidgetResizable(true);
        setFrameShape(QFrame::NoFrame);
        setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        setStyleSheet(QStringLiteral("QScrollArea, QScrollArea > QWidget > QWidget { background: transparent; }"));
    }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int largeur) const override
    {
        const QWidget *contenu = widget();
        if (!contenu)
            return 0;
        // Wrapped labels make the height depend on the width; content without such a rule gives
        // its plain size hint.
        return contenu->hasHeightForWidth() ? contenu->heightForWidth(largeur) : contenu->sizeHint().height();
    }
    // The height belongs to the content's preferred width; the layout asks `heightForWidth` again
    // once the real width is known.
    QSize sizeHint() const override
    {
        const QSize contenu = widget() ? widget()->sizeHint() : QSize();
        return {contenu.width(), heightForWidth(contenu.width())};
    }
};

// The sheet places its card again at each resize of its layer: a resize to the same size makes it
// take the form's new height.
void replacer(Shared::Dialogue &dialogue)
{
    QResizeEvent memeTaille(dialogue.size(), dialogue.size());
    // `sendEvent` delivers before it returns, which is why the event can live on the stack. A
    // posted event would have to be on the heap.
    QCoreApplication::sendEvent(&dialogue, &memeTaille);
}

// The shops the member had when the form opened. The list wins over the single id: boutiques [A,
// B] with boutiqueId A gives [A, B], no list with boutiqueId A gives [A], and a new member gives
// an empty list.
QStringList avantDe(const std::optional<Remote::UserProfile> &membre)
{
    if (!membre)
        return {};
    if (!membre->boutiques.isEmpty())
        return membre->boutiques;
    if (membre->boutiqueId)
        return {*membre->boutiqueId};
    return {};
}

// Drops the result of the dialogue, so that both ways of closing the access sheet end the same
// way.
QCoro::Task<void> attendre(Shared::Dialogue *feuille)
{
    auto tache = Shared::executerDialogue(feuille);
    co_await std::move(tache);
}

// Returns without waiting for the sheet to close: the saving task that calls it can finish while
// the code is still on screen.
void montrerAcces(Shared::Dialogue *feuille)
{
    Async::launch(attendre(feuille));
}

} // namespace

Shared::Dialogue *creerFeuilleAcces(QWidget *contexte, std::shared_ptr<Platform::UrlLauncher> liens, const QString &code,
                                    const QString &nom, const QString &telephone)
{
    // Empty when the telephone gives no WhatsApp number; the button and its note are then both
    // left out, and the code remains the main content.
    const auto numero = Tiers::numeroWhatsApp(telephone);
    // The builder captures by copy, so the texts and the launcher do not depend on the caller's
    // variables, which belong to a task about to end.
    return Shared::creerFeuille(
        [=](Shared::Dialogue &d) {
            auto *corps = new QWidget;
            corps->setObjectName(QStringLiteral("FeuilleAcces"));
            auto *colonne = new QVBoxLayout(corps);
            colonne->setContentsMargins(20, 8, 20, 20);
            colonne->setSpacing(12);
            colonne->addWidget(new Shared::Icone(Shared::Icones::cocheCercle, 44, QColor::fromRgba(Theme::Couleurs::vert), true, corps), 0,
                               Qt::AlignHCenter);
            auto *titre = Theme::paragraphe(nom + QStringLiteral(" est ajouté"), corps, 20, Theme::Couleurs::encre, QFont::Bold);
            titre->setObjectName(QStringLiteral("titre"));
            titre->setAlignment(Qt::AlignCenter);
            colonne->addWidget(titre);
            auto *consigne = Theme::paragraphe(QStringLiteral("Donnez-lui son code de vive voix :"), corps, 14);
            consigne->setAlignment(Qt::AlignCenter);
            colonne->addWidget(consigne);
            // The digits are spaced out to be read aloud: 4821 appears as 4 8 2 1.
            QStringList chiffres;
            for (const QChar c : code)
                chiffres << QString(c);
            auto *bande = new QLabel(chiffres.join(u' '), corps);
            bande->setObjectName(QStringLiteral("code"));
            bande->setAlignment(Qt::AlignCenter);
            bande->setFont(Theme::monoFont(30, QFont::Bold));
            bande->setStyleSheet(QStringLiteral("color: %1; background: %2; border-radius: 12px; padding: 14px;")
                                     .arg(QColor::fromRgba(Theme::Couleurs::vertFonce).name(),
                                          QColor::fromRgba(Theme::Couleurs::vertPale).name()));
            colonne->addWidget(bande);
            if (numero) {
                // The message is built from the name and the telephone alone. Keep the code out of
                // it: the note under the button promises that.
                const QUrl lien = Shared::adresseWhatsApp(QString::fromLatin1(Shared::kHoteWhatsApp), *numero,
                                                          messageAccesVendeur(nom, telephone));
                auto *whatsapp = new Shared::AppButton(QStringLiteral("Envoyer ses accès sur WhatsApp"), {},
                                                       Shared::AppButtonVariant::primary, corps);
                whatsapp->setObjectName(QStringLiteral("whatsapp"));
                whatsapp->setIcone(Shared::Icones::discussion);
                whatsapp->setFullWidth(true);
                // The sheet closes before the link opens. `lien` and `liens` are copies held by
                // the action, and a null launcher simply opens nothing.
                whatsapp->setAction([&d, liens, lien] {
                    d.reject();
                    if (liens)
                        liens->open(lien);
                });
                colonne->addWidget(whatsapp);
                auto *note = Theme::paragraphe(QStringLiteral("Le message explique comment se connecter. Le code n’y est pas."), corps, 12);
                note->setAlignment(Qt::AlignCenter);
                colonne->addWidget(note);
            }
            auto *termine = new Shared::AppButton(QStringLiteral("Terminé"), [&d] { d.fermerAvec(true); },
                                                  Shared::AppButtonVariant::texte, corps);
            termine->setObjectName(QStringLiteral("termine"));
            termine->setFullWidth(true);
            colonne->addWidget(termine);
            return corps;
        },
        contexte, {.isScrollControlled = true});
}

// `_boutiquesAvant`, `_poste` and `_pinVisible` are computed from the member `_membre`, because
// the parameter has been moved from by then. This relies on `_membre` being declared before them
// in the class. The code starts readable for a new member, whose code has to be told to them, and
// masked in an edit.
FormulaireMembre::FormulaireMembre(State::ProviderContainer &container, Shared::Dialogue &dialogue,
                                   std::optional<Remote::UserProfile> membre, QWidget *parent)
    : QWidget(parent), _container(container), _dialogue(dialogue), _membre(std::move(membre)),
      _boutiquesAvant(avantDe(_membre)), _poste(_membre ? _membre->poste : std::nullopt), _pinVisible(!_membre),
      _watch(this, container, [this] { refresh(); })
{
    setObjectName(QStringLiteral("FormulaireMembre"));
    auto *racine = new QVBoxLayout(this);
    racine->setContentsMargins(0, 0, 0, 0);
    auto *defile = new DefilementFormulaire(this);
    racine->addWidget(defile);
    auto *corps = new QWidget(defile);
    auto *colonne = new QVBoxLayout(corps);
    colonne->setContentsMargins(20, 8, 20, 20);
    colonne->setSpacing(14);

    auto *tete = new QVBoxLayout;
    tete->setSpacing(4);
    _titre = Theme::paragraphe(QString(), corps, 20, Theme::Couleurs::encre, QFont::Bold);
    _titre->setObjectName(QStringLiteral("titre"));
    tete->addWidget(_titre);
    _sousTitre = Theme::paragraphe(QString(), corps, 13);
    _sousTitre->setObjectName(QStringLiteral("sousTitre"));
    tete->addWidget(_sousTitre);
    colonne->addLayout(tete);

    _nom = new Shared::AppTextField(QStringLiteral("Nom"), QStringLiteral("Ex. Fatou Bamba"), Shared::Icones::personne, corps);
    _nom->setObjectName(QStringLiteral("nom"));
    // Spaces alone do not count as a name; `enregistrer` trims the text in the same way before it
    // sends it.
    _nom->setValidator([](const QString &t) -> std::optional<QString> {
        if (t.trimmed().isEmpty())
            return QStringLiteral("Indiquez son nom");
        return std::nullopt;
    });
    colonne->addWidget(_nom);

    _telephone = new Shared::AppTextField(QStringLiteral("Numéro de téléphone"), QStringLiteral("Ex. 0701020304"),
                                          Shared::Icones::telephone, corps);
    _telephone->setObjectName(QStringLiteral("telephone"));
    _telephone->champ()->setInputMethodHints(Qt::ImhDialableCharactersOnly);
    // An edit may leave the number empty, and `enregistrer` then sends none. At creation it is
    // required: 070 is refused, 0701 passes.
    if (!edition()) {
        _telephone->setValidator([](const QString &t) -> std::optional<QString> {
            if (t.trimmed().size() < 4)
                return QStringLiteral("Indiquez son numéro");
            return std::nullopt;
        });
    }
    colonne->addWidget(_telephone);

    _pin = new Shared::AppTextField(edition() ? QStringLiteral("Nouveau code (facultatif)") : QStringLiteral("Code à 4 chiffres"),
                                    QStringLiteral("••••"), Shared::Icones::cadenas, corps);
    _pin->setObjectName(QStringLiteral("code"));
    // This one filters typing and must accept unfinished input, hence zero to four digits. The
    // exact length is checked by the validator below, when the form is submitted.
    _pin->champ()->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,4}")), _pin));
    _pin->champ()->setInputMethodHints(Qt::ImhDigitsOnly);
    _pin->setMaxLength(4);
    // `edition()` is asked at each check, not once at construction: after a creation that failed
    // halfway the form has become an edit, and an empty code then means no change.
    _pin->setValidator([this](const QString &t) -> std::optional<QString> {
        if (edition() && t.isEmpty())
            return std::nullopt;
        if (t.size() != 4)
            return QStringLiteral("Le code doit avoir 4 chiffres");
        return std::nullopt;
    });
    _oeil = new QToolButton(_pin);
    _oeil->setObjectName(QStringLiteral("oeil"));
    _oeil->setAutoRaise(true);
    _oeil->setCursor(Qt::PointingHandCursor);
    _oeil->setFont(Theme::iconFont(20));
    _oeil->setStyleSheet(QStringLiteral("QToolButton { border: none; color: %1; }").arg(QColor::fromRgba(Theme::Couleurs::encreDouce).name()));
    // Only the flag changes here; `refresh` applies it to the masking, the glyph and the tooltip
    // together.
    connect(_oeil, &QToolButton::clicked, this, [this] {
        _pinVisible = !_pinVisible;
        refresh();
    });
    _pin->setTrailing(_oeil);
    // A new member starts with a drawn code, which can be kept or typed over.
    if (!edition())
        _pin->champ()->setText(codeAuHasard());
    colonne->addWidget(_pin);

    _sectionPosteWidget = new QWidget(corps);
    _sectionPosteWidget->setObjectName(QStringLiteral("sectionPoste"));
    auto *poste = new QVBoxLayout(_sectionPosteWidget);
    poste->setContentsMargins(0, 0, 0, 0);
    poste->setSpacing(8);
    poste->addWidget(Theme::paragraphe(QStringLiteral("Son poste"), _sectionPosteWidget, 13, Theme::Couleurs::encre, QFont::DemiBold));
    // The empty string stands for the seller, so a member without a post opens with the first pill
    // selected.
    _selecteurPoste = new Shared::SelecteurPilule({{QString(), QStringLiteral("Vendeur")},
                                                   {kServeur, QStringLiteral("Serveur")},
                                                   {kCuisine, QStringLiteral("Cuisine")}},
                                                  _poste.value_or(QString()), _sectionPosteWidget);
    _selecteurPoste->setObjectName(QStringLiteral("poste"));
    // Turns the pill back into the optional: an empty value becomes no post, CUISINE stays
    // CUISINE. The description follows at once, and nothing is sent before the form is saved.
    connect(_selecteurPoste, &Shared::SelecteurPilule::change, this, [this](const QVariant &valeur) {
        _selecteurPoste->setSelection(valeur);
        const QString choisi = valeur.toString();
        _poste = choisi.isEmpty() ? std::nullopt : std::optional(choisi);
        majPoste();
    });
    poste->addWidget(_selecteurPoste);
    _descriptionPoste = Theme::paragraphe(QString(), _sectionPosteWidget, 12);
    _descriptionPoste->setObjectName(QStringLiteral("descriptionPoste"));
    poste->addWidget(_descriptionPoste);
    colonne->addWidget(_sectionPosteWidget);

    _sectionBoutiquesWidget = new QWidget(corps);
    _sectionBoutiquesWidget->setObjectName(QStringLiteral("sectionBoutiques"));
    auto *boutiques = new QVBoxLayout(_sectionBoutiquesWidget);
    boutiques->setContentsMargins(0, 0, 0, 0);
    boutiques->setSpacing(6);
    boutiques->addWidget(Theme::paragraphe(QStringLiteral("Ses boutiques"), _sectionBoutiquesWidget, 13, Theme::Couleurs::encre, QFont::DemiBold));
    _lignesBoutiques = new QVBoxLayout;
    _lignesBoutiques->setSpacing(0);
    boutiques->addLayout(_lignesBoutiques);
    _aideBoutiques = Theme::paragraphe(QString(), _sectionBoutiquesWidget, 12);
    _aideBoutiques->setObjectName(QStringLiteral("aideBoutiques"));
    boutiques->addWidget(_aideBoutiques);
    colonne->addWidget(_sectionBoutiquesWidget);

    // `_email` stays null in an edit, so each use has to test it first.
    if (!edition()) {
        _email = new Shared::AppTextField(QStringLiteral("Email (facultatif)"), QStringLiteral("Ex. fatou@exemple.ci"), Shared::Icones::courriel, corps);
        _email->setObjectName(QStringLiteral("email"));
        _email->champ()->setInputMethodHints(Qt::ImhEmailCharactersOnly);
        colonne->addWidget(_email);
    }

    _erreur = Theme::paragraphe(QString(), corps, 13, Theme::Couleurs::erreur);
    _erreur->setObjectName(QStringLiteral("erreur"));
    _erreur->hide();
    colonne->addWidget(_erreur);

    // The button starts the task and does not wait for it. Double taps are stopped by
    // `_enregistrement` in `enregistrer`.
    _valider = new Shared::AppButton(QString(), [this] { Async::launch(enregistrer()); }, Shared::AppButtonVariant::primary, corps);
    _valider->setObjectName(QStringLiteral("valider"));
    _valider->setFullWidth(true);
    colonne->addWidget(_valider);

    if (_membre) {
        _nom->champ()->setText(_membre->nom);
        _telephone->champ()->setText(_membre->telephone.value_or(QString()));
    }
    // Needs an existing member who is not an owner, and an owner at the screen. This is decided
    // once, at construction, so `_retirer` can be null everywhere else.
    if (_membre && !_membre->isOwner() && proprietaire()) {
        _retirer = new Shared::AppButton(QStringLiteral("Retirer de l'équipe"), [this] { Async::launch(supprimer()); },
                                         Shared::AppButtonVariant::texte, corps);
        _retirer->setObjectName(QStringLiteral("retirer"));
        _retirer->setIcone(Shared::Icones::retirerPersonne);
        _retirer->setAccent(QColor::fromRgba(Theme::Couleurs::erreur));
        _retirer->setFullWidth(true);
        colonne->addWidget(_retirer);
    }
    // Enter moves on to the next field.
    connect(_nom, &Shared::AppTextField::submitted, this, [this] { _telephone->champ()->setFocus(); });
    // The code field is hidden for some edits; focus then goes to the e-mail, or stays where it is
    // when there is none.
    connect(_telephone, &Shared::AppTextField::submitted, this, [this] {
        if (_pin->isVisibleTo(this))
            _pin->champ()->setFocus();
        else if (_email)
            _email->champ()->setFocus();
    });
    defile->setWidget(corps);
    // The first pass comes after every widget exists, because `refresh` writes to nearly all of
    // them without testing the pointers.
    majPoste();
    _watch.refresh();
    if (!edition())
        _nom->champ()->setFocus();
}

// Two levels are tested: the provider may have no value yet, and its value may hold no user. Both
// answer false, so the parts reserved for the owner stay hidden until an owner is known.
bool FormulaireMembre::proprietaire() const
{
    const auto &auth = _container.read(Auth::authStateProvider).valueOrNull();
    return auth && *auth && (*auth)->isOwner();
}

// Compares ids, not names or numbers. It is false at creation and as long as the profile is
// unknown.
bool FormulaireMembre::fichePersonnelle() const
{
    const auto &moi = _container.read(myProfileProvider).valueOrNull();
    return _membre && moi && *moi && (*moi)->id == _membre->id;
}

// Runs again when a watched provider changes. `proprietaire` and `fichePersonnelle` read the
// session and the profile without subscribing, so the first two watches are what keeps their
// answers current on screen. It must be repeatable: it may run while someone is typing, and so it
// leaves the contents of the text fields alone.
void FormulaireMembre::refresh()
{
    _watch(Auth::authStateProvider);
    _watch(myProfileProvider);
    const auto &boutiques = _watch(Auth::mesBoutiquesProvider);
    const auto courante = _watch(Auth::currentBoutiqueIdProvider).valueOrNull().value_or(std::nullopt);
    const auto activite = _watch(Activite::activiteActiveProvider);

    const bool patron = proprietaire();
    const bool moiMeme = fichePersonnelle();
    const bool membrePatron = _membre && _membre->isOwner();
    // The code can be set for a new member, or by an owner for somebody else. An owner on their
    // own record gets the subtitle that points to the settings instead.
    const bool avecCode = !edition() || (patron && !moiMeme);

    if (moiMeme)
        _titre->setText(QStringLiteral("Ma fiche"));
    else if (!edition())
        _titre->setText(QStringLiteral("Nouveau vendeur"));
    else
        _titre->setText(QStringLiteral("Modifier ") + _membre->nom);
    if (moiMeme)
        _sousTitre->setText(QStringLiteral("Votre code se change dans Réglages → Code secret."));
    else if (avecCode)
        _sousTitre->setText(QStringLiteral("Il se connecte avec son numéro et son code à 4 chiffres."));
    else
        _sousTitre->setText(QStringLiteral("Seul le patron peut changer son code."));

    _pin->setVisible(avecCode);
    _pin->setObscured(!_pinVisible);
    _oeil->setText(QString(QChar(_pinVisible ? Shared::Icones::cacher : Shared::Icones::voir)));
    _oeil->setToolTip(_pinVisible ? QStringLiteral("Masquer") : QStringLiteral("Afficher"));

    // Kept in a field because `enregistrer` sends the post only if this section was offered.
    // Otherwise an edit outside a restaurant could overwrite a post that nobody saw.
    _sectionPoste = patron && !moiMeme && !membrePatron && activite.metier() == Models::Activite::Metier::restaurant;
    _sectionPosteWidget->setVisible(_sectionPoste);

    const auto &liste = boutiques.valueOrNull();
    // With a single shop there is nothing to choose, and an owner's record gets no shop list.
    _sectionBoutiques = patron && !membrePatron && liste && liste->size() >= 2;
    if (_sectionBoutiques) {
        // The starting ticks are set once. If the member had [A, B] and B was unticked, a later
        // refresh finds `_ensemble` filled and leaves `_cochees` at [A]. Without this test every
        // provider change would undo the user's ticks. The member's own shops come first, then the
        // current shop, then nothing.
        if (!_ensemble) {
            if (!_boutiquesAvant.isEmpty())
                _ensemble = _boutiquesAvant;
            else if (courante)
                _ensemble = QStringList{*courante};
            else
                _ensemble = QStringList{};
            _cochees = *_ensemble;
        }
        QList<std::pair<QString, QString>> paires;
        for (const auto &b : *liste)
            paires.append(std::pair(b.id, b.nom));
        remplirBoutiques(paires);
    }
    _sectionBoutiquesWidget->setVisible(_sectionBoutiques);

    _valider->setText(edition() ? QStringLiteral("Enregistrer") : QStringLiteral("Ajouter"));
    _valider->setIcone(edition() ? Shared::Icones::coche : Shared::Icones::ajouterPersonne);
    // Showing or hiding a section changes the height of the form, so the card is placed again
    // last, after all the changes.
    replacer(_dialogue);
}

// Rebuilds the rows only if an id, a name or the order changed. The key has one line per shop, id
// and name parted by a tab. An equal key returns early, so an unrelated refresh does not destroy
// the checkbox that has the focus.
void FormulaireMembre::remplirBoutiques(const QList<std::pair<QString, QString>> &boutiques)
{
    QStringList signature;
    for (const auto &[id, nom] : boutiques)
        signature << id + u'\t' + nom;
    const QString cle = signature.join(u'\n');
    if (cle == _signatureBoutiques)
        return;
    _signatureBoutiques = cle;
    // `takeAt` only detaches the item from the layout: the row widget and the item each have to be
    // deleted.
    while (auto *item = _lignesBoutiques->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    // The pointers in this list went with the rows above; `majCases` walks it, so it must be
    // emptied before the new boxes are added.
    _cases.clear();
    bool premiere = true;
    for (const auto &[id, nom] : boutiques) {
        if (!premiere) {
            auto *trait = Theme::trait();
            _lignesBoutiques->addWidget(trait);
        }
        premiere = false;
        auto *ligne = new QWidget(_sectionBoutiquesWidget);
        auto *h = new QHBoxLayout(ligne);
        h->setContentsMargins(0, 8, 0, 8);
        h->addWidget(Theme::paragraphe(nom, ligne, 14, Theme::Couleurs::encre), 1);
        auto *caseBoutique = new QCheckBox(ligne);
        caseBoutique->setObjectName(QStringLiteral("boutique"));
        // The id travels with the box, so `majCases` can find its state without relying on the
        // row's position.
        caseBoutique->setProperty("boutiqueId", id);
        caseBoutique->setAccessibleName(nom);
        // `clicked` comes from the user only. `majCases` calls `setChecked`, which would fire
        // `toggled` and bring us back here. With [A, B], unticking A and ticking it again gives
        // [B, A].
        connect(caseBoutique, &QCheckBox::clicked, this, [this, id = id](bool coche) {
            // The set keeps ticking order: a shop ticked again goes to the end.
            _cochees.removeAll(id);
            if (coche)
                _cochees.append(id);
            majCases();
        });
        h->addWidget(caseBoutique);
        _lignesBoutiques->addWidget(ligne);
        _cases << caseBoutique;
    }
    majCases();
}

// Redraws every box from `_cochees`, which is the reference; the boxes hold no state of their own.
// With [A] ticked, A is disabled and B is free; ticking B gives [A, B] and frees A, so a move to
// another shop passes through two ticks. With nothing ticked at the start, all boxes are enabled.
void FormulaireMembre::majCases()
{
    for (auto *c : _cases) {
        const QString id = c->property("boutiqueId").toString();
        c->setChecked(_cochees.contains(id));
        // The set never becomes empty through the form.
        c->setEnabled(!(_cochees.size() == 1 && _cochees.contains(id)));
    }
    _aideBoutiques->setText(_cochees.size() < 2
                                ? QStringLiteral("Pour le muter, cochez sa nouvelle boutique puis décochez l’ancienne.")
                                : QStringLiteral("Il travaille dans %1 boutiques et choisit la sienne, comme vous.").arg(_cochees.size()));
}

void FormulaireMembre::majPoste()
{
    _descriptionPoste->setText(descriptionPoste(_poste));
}

// An empty optional clears and hides the line. The card is placed again either way, since the line
// takes or gives back height.
void FormulaireMembre::montrerErreur(const std::optional<QString> &message)
{
    _erreur->setText(message.value_or(QString()));
    _erreur->setVisible(message.has_value());
    replacer(_dialogue);
}

// Saves in one of three ways: finish a creation that was half done, create, or edit. The choice
// rests on copies taken before the first suspension, so it does not shift when `_membre` changes
// along the way. On failure the sheet stays open for a retry; on success it closes.
QCoro::Task<void> FormulaireMembre::enregistrer()
{
    // The flag is raised before the first suspension, so a second tap ends here. It also blocks
    // `supprimer` while a save is running.
    if (_enregistrement)
        co_return;
    bool valide = _nom->valider();
    // The call stands left of the `&&`, so each field is checked and shows its own error even
    // after an earlier one has failed.
    valide = _telephone->valider() && valide;
    // A hidden code field is not checked: its error could not be seen and would block the save.
    if (_pin->isVisibleTo(this))
        valide = _pin->valider() && valide;
    if (!valide)
        co_return;
    _enregistrement = true;
    montrerErreur(std::nullopt);
    _valider->setLoading(true);
    if (_retirer)
        _retirer->setEnabled(false);

    // Everything the requests need is copied from here on, because the widget may be destroyed
    // during a `co_await`. After one, the members are used only once `stop` has been consulted.
    const Async::StopToken stop = _lifetime.token();
    auto &container = _container;
    auto api = container.read(Remote::usersApiProvider);
    const QString nom = _nom->text().trimmed();
    const QString telephone = _telephone->text().trimmed();
    // Empty means that the code is not to be changed, which covers both a hidden field and one
    // left blank in an edit.
    const QString code = _pin->isVisibleTo(this) ? _pin->text() : QString();
    const std::optional<QString> email = _email && !_email->text().trimmed().isEmpty()
                                             ? std::optional(_email->text().trimmed())
                                             : std::nullopt;
    const bool sectionPoste = _sectionPoste;
    const std::optional<QString> poste = _poste;
    // A hidden section hands over an empty list, not the ticks left from an earlier display.
    const QStringList cochees = _sectionBoutiques ? _cochees : QStringList();
    const QStringList avant = _boutiquesAvant;
    const std::optional<Remote::UserProfile> membre = _membre;
    const std::optional<Remote::UserProfile> cree = _cree;
    const QString codeCree = _codeCree;

    bool boutiquesChangees = false;
    std::exception_ptr echec;
    try {
        std::optional<QString> courante;
        {
            auto attente = Auth::attendreBoutiqueCourante(container);
            courante = co_await std::move(attente);
        }
        const auto repartition = repartirBoutiques(avant, courante, cochees);
        if (cree) {
            // The member exists already: only the shop list (and whatever was changed since) is left.
            Remote::UtilisateurUpdate reste;
            // Each field is compared with what the server accepted at creation. If Fatou was
            // created with code 4821 and only the shop list failed, an unchanged form sends the
            // list alone; a code changed to 5930 goes with it.
            if (nom != cree->nom)
                reste.nom = nom;
            if (!telephone.isEmpty() && telephone != cree->telephone.value_or(QString()))
                reste.telephone = telephone;
            if (!code.isEmpty() && code != codeCree)
                reste.codePin = code;
            if (sectionPoste && poste != cree->poste)
                reste.poste = poste.value_or(QString());
            if (repartition && repartition->liste.size() >= 2)
                reste.boutiques = repartition->liste;
            auto mise = Core::guardDio(api->updateUtilisateur(cree->id, std::move(reste)));
            co_await std::move(mise);
        } else if (!membre) {
            // The creation carries one shop: the main one of the split, or the current shop when
            // there is no split.
            Remote::NouvelUtilisateur nouveau{.boutiqueId = repartition ? std::optional(repartition->principale) : courante,
                                              .codePin = code,
                                              .email = email,
                                              .nom = nom,
                                              .poste = sectionPoste ? poste : std::nullopt,
                                              .telephone = telephone};
            auto creation = Core::guardDio(api->createUtilisateur(std::move(nouveau)));
            const Remote::UserProfile profil = co_await std::move(creation);
            // Only the writes to the form depend on its being alive. The shop list below is sent
            // from local copies even if the sheet was closed in between.
            if (!stop.stopRequested()) {
                // From here on the form edits that member: a retry must not create them again.
                _cree = profil;
                _codeCree = code;
                _membre = profil;
            }
            // A single shop was already given at creation; a second request is needed from two
            // shops on.
            if (repartition && repartition->liste.size() >= 2) {
                const Remote::UtilisateurUpdate liste{.boutiques = repartition->liste};
                auto mise = Core::guardDio(api->updateUtilisateur(profil.id, liste));
                co_await std::move(mise);
            }
        } else {
            if (repartition) {
                // Compared as sets, so order does not count: [A, B] against [B, A] is no change,
                // [A] against [A, B] is one. The result also picks the closing message, which
                // announces a new sign-in.
                const QSet<QString> apres(repartition->liste.begin(), repartition->liste.end());
                boutiquesChangees = apres != QSet<QString>(avant.begin(), avant.end());
            }
            // The name goes with every edit; a telephone or a code goes only when the field is
            // filled, and the post only when it differs.
            Remote::UtilisateurUpdate modification{.nom = nom};
            if (sectionPoste && poste != membre->poste)
                modification.poste = poste.value_or(QString());
            if (!telephone.isEmpty())
                modification.telephone = telephone;
            if (!code.isEmpty())
                modification.codePin = code;
            if (boutiquesChangees)
                modification.boutiques = repartition->liste;
            auto mise = Core::guardDio(api->updateUtilisateur(membre->id, std::move(modification)));
            co_await std::move(mise);
        }
    } catch (const Async::Cancelled &) {
        // A cancellation is not a failure to show: it goes on to whoever runs the task.
        throw;
    } catch (...) {
        // Kept for later, so that the list is invalidated on failure too: the member may have been
        // created before the second request failed.
        echec = std::current_exception();
    }
    // Comes before the stop check, because the team list must be read again even when the form is
    // gone. It uses the local reference, not the member.
    container.invalidate(utilisateursProvider);
    if (stop.stopRequested())
        co_return;
    if (echec) {
        _enregistrement = false;
        _valider->setLoading(false);
        if (_retirer)
            _retirer->setEnabled(true);
        // After a half-done creation `_membre` is now set, so the title and the button turn to
        // editing. The error is shown afterwards, with the form already in its new state.
        refresh();
        montrerErreur(Core::messageErreur(echec));
        co_return;
    }
    // Read before the sheet closes: the messages and the access sheet are attached to this parent,
    // not to the form.
    QWidget *contexte = _dialogue.parentWidget();
    // Relies on the copies: `membre` is still empty after a first creation, and `cree` marks a
    // retry. Both lead to the access sheet, although `edition()` is true by now.
    const bool creation = !membre || cree;
    auto liens = container.read(Core::urlLauncherProvider);
    _dialogue.fermerAvec(true);
    if (boutiquesChangees)
        Shared::AppSnackbar::success(contexte, QStringLiteral("C’est noté. Sur son téléphone, il se reconnecte avec son code."));
    else if (!creation)
        Shared::AppSnackbar::success(contexte, QStringLiteral("Fiche mise à jour."));
    else if (contexte)
        montrerAcces(creerFeuilleAcces(contexte, liens, code.isEmpty() ? codeCree : code, nom, telephone));
}

// Asks first, then deletes. A failure leaves the sheet open, so the removal can be tried again.
QCoro::Task<void> FormulaireMembre::supprimer()
{
    if (!_membre || _enregistrement)
        co_return;
    const Async::StopToken stop = _lifetime.token();
    // Name and id are copied before the question, since the form may be gone by the time it is
    // answered.
    const QString nom = _membre->nom;
    const QString id = _membre->id;
    const Shared::OptionsConfirmation options{
        .danger = true, .message = QStringLiteral("Il ne pourra plus se connecter. Ses ventes passées restent dans l'historique.")};
    const QString titre = QStringLiteral("Retirer ") + nom + QStringLiteral(" de l'équipe ?");
    auto question = Shared::confirmer(this, QStringLiteral("Retirer de l'équipe"), titre, options);
    const bool ok = co_await std::move(question);
    // A refusal and a form closed during the question both end here, before any request.
    if (!ok || stop.stopRequested())
        co_return;
    auto &container = _container;
    auto api = container.read(Remote::usersApiProvider);
    try {
        auto appel = Core::guardDio(api->deleteUtilisateur(id));
        co_await std::move(appel);
    } catch (const Async::Cancelled &) {
        throw;
    } catch (...) {
        // The message is attached to the form itself, so it is shown only if the form still
        // exists.
        if (!stop.stopRequested())
            Shared::AppSnackbar::error(this, Core::messageErreur(std::current_exception()));
        co_return;
    }
    // As in `enregistrer`, the deletion stands whether or not the form is still open, so the list
    // is invalidated before the stop check.
    container.invalidate(utilisateursProvider);
    if (stop.stopRequested())
        co_return;
    QWidget *contexte = _dialogue.parentWidget();
    _dialogue.fermerAvec(true);
    // Uses the local name and the parent taken above, as the sheet has already been closed.
    Shared::AppSnackbar::success(contexte, nom + QStringLiteral(" ne fait plus partie de l'équipe."));
}

} // namespace Kovalu::Users

#include "moc_formulaire_membre.cpp"
