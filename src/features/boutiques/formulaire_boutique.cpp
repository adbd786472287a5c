/*
 * Builds the shop form, which a sheet shows for a new shop or for an existing one, and sends what
 * it holds to the server. The constructor lays out the fields and connects them; the picked or
 * removed logo and the warehouse box keep their state in members until a save. enregistrer()
 * checks the name, copies the input into a Saisie and hands it to envoyer(), a free coroutine that
 * knows nothing of the widgets and reports its progress in a shared AvancementBoutique. After that
 * wait it refreshes the shop providers first, and touches the form again only if its lifetime
 * token has not been stopped.
 */
#include "features/boutiques/formulaire_boutique.h"

#include "core/errors/server_error.h"
#include "data/remote/boutiques_api.h"
#include "data/remote/image_upload_api.h"
#include "features/auth/auth.h"
#include "features/boutiques/suppression_boutique.h"
#include "framework/async/task.h"
#include "shared/app_button.h"
#include "shared/app_snackbar.h"
#include "shared/champs.h"
#include "shared/dialogue.h"
#include "shared/icone.h"
#include "shared/images/image_picker_field.h"
#include "shared/images/media_url.h"
#include "shared/theme/typography.h"
#include "shared/theme/colors.h"
#include "shared/theme/fonts.h"
#include "shared/layout.h"
#include "shared/theme/trait.h"
#include "features/boutiques/boutiques_screen.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QResizeEvent>
#include <QScrollArea>
#include <QVBoxLayout>

namespace Kovalu::Boutiques {

// Kept by the form across attempts, so that a retry after a half-done creation does not create
// the shop again: it only sets the logo, with the address already uploaded.
struct AvancementBoutique {
    // Id of the shop once the server has returned it; empty until then, and during an edition.
    std::optional<QString> creee{};
    // Recorded together with the id, not right after the upload: if the creation itself fails, the
    // next attempt uploads the picture again.
    std::optional<QString> logoEnvoye{};
};

namespace {

// Turns an empty field into an absent value for the creation request. The edition does not go
// through here: there an emptied field is sent as an empty string, so that the change is part of
// the request.
std::optional<QString> siNonVide(const QString &texte)
{
    return texte.isEmpty() ? std::nullopt : std::optional(texte);
}

// What one save sends, read from the form before anything is awaited.
struct Saisie {
    std::optional<QString> boutiqueId{}; // edition
    QString nom{};
    QString adresse{};
    QString telephone{};
    QString typeCommerce{};
    bool entrepot = false;
    // Bytes of a newly picked logo. Empty covers both a logo left alone and a removed one;
    // logoRetire tells them apart.
    std::optional<QByteArray> logo{};
    bool logoRetire = false;
};

// Takes its arguments by value, so that the coroutine's frame owns them and the requests can go on
// after the form is destroyed. A creation with a logo takes three steps: upload, creation, then an
// update that sets the logo. If the third fails, the next call finds both fields of avancement
// filled and runs that update alone. Failures leave as exceptions, for enregistrer() to catch.
QCoro::Task<void> envoyer(std::shared_ptr<Remote::BoutiquesApi> api, std::shared_ptr<Remote::ImageUploadApi> envoi,
                          Saisie saisie, std::shared_ptr<AvancementBoutique> avancement)
{
    std::optional<QString> logoUrl;
    if (saisie.logo) {
        if (avancement->creee && avancement->logoEnvoye) {
            logoUrl = avancement->logoEnvoye;
        } else {
            const QString dossier = QString::fromLatin1(Remote::ImageUploadApi::kLogos);
            auto televersement = envoi->uploadImage(*saisie.logo, dossier);
            const QString adresse = co_await std::move(televersement);
            logoUrl = adresse;
        }
    }
    if (saisie.boutiqueId) {
        Remote::BoutiqueUpdate modification{.nom = saisie.nom,
                                            .adresse = saisie.adresse,
                                            .telephone = saisie.telephone,
                                            .typeCommerce = saisie.typeCommerce};
        // Three cases: a new logo sends its address, a removed one sends an empty string, and an
        // untouched one leaves the optional unset, which is distinct from the empty string.
        if (logoUrl)
            modification.logoUrl = logoUrl;
        else if (saisie.logoRetire)
            modification.logoUrl = QString();
        auto mise = api->updateBoutique(*saisie.boutiqueId, modification);
        co_await std::move(mise);
        co_return;
    }
    if (!avancement->creee) {
        Remote::NouvelleBoutique nouvelle{.adresse = siNonVide(saisie.adresse),
                                          .nom = saisie.nom,
                                          .telephone = siNonVide(saisie.telephone)};
        // The trade field is hidden for a warehouse but may still hold text typed before the box
        // was ticked; this branch ignores it.
        if (saisie.entrepot) {
            nouvelle.typeCommerce = QStringLiteral("Entrepôt");
            nouvelle.metier = QStringLiteral("ENTREPOT");
        } else {
            nouvelle.typeCommerce = siNonVide(saisie.typeCommerce);
        }
        auto creation = api->createBoutique(nouvelle);
        const Models::BoutiqueModel creee = co_await std::move(creation);
        // Stored before the logo request below, which may throw: the id must already be known by
        // then, or a retry would create a second shop.
        avancement->creee = creee.id;
        avancement->logoEnvoye = logoUrl;
    }
    // Reached by a first attempt and by a retry alike. The id is set in both cases, either by an
    // earlier call or just above.
    if (logoUrl) {
        const Remote::BoutiqueUpdate logo{.logoUrl = logoUrl};
        auto mise = api->updateBoutique(*avancement->creee, logo);
        co_await std::move(mise);
    }
}

// The form's scroll area, as tall as the form at the width it is given: the sheet around it then
// takes that height, cut to the window it stands over, and the form scrolls only when the window
// is too short for it.
class DefilementFormulaire : public QScrollArea {
public:
    explicit DefilementFormulaire(QWidget *parent) : QScrollArea(parent)
    {
        // Gives the content the width of the viewport, so that its texts wrap and its chips flow
        // instead of running past the edge, where no horizontal bar would reach them.
        setWidgetResizable(true);
        setFrameShape(QFrame::NoFrame);
        setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        setStyleSheet(QStringLiteral("QScrollArea, QScrollArea > QWidget > QWidget { background: transparent; }"));
    }
    bool hasHeightForWidth() const override { return true; }
    // The height depends on the width because paragraphs wrap and chips flow onto more rows when
    // the form narrows. Before setWidget() there is no content and the answer is 0.
    int heightForWidth(int largeur) const override
    {
        const QWidget *contenu = widget();
        if (!contenu)
            return 0;
        return contenu->hasHeightForWidth() ? contenu->heightForWidth(largeur) : contenu->sizeHint().height();
    }
    // QScrollArea caps its own hint at a modest size, which would make the form scroll even in a
    // tall window; this one gives the content's full height at its preferred width.
    QSize sizeHint() const override
    {
        const QSize contenu = widget() ? widget()->sizeHint() : QSize();
        return {contenu.width(), heightForWidth(contenu.width())};
    }
};

// False as well while the authentication state has no value or holds no session, so the deletion
// block stays out unless ownership is known.
bool estProprietaire(State::ProviderContainer &container)
{
    const auto &auth = container.read(Auth::authStateProvider).valueOrNull();
    return auth && *auth && (*auth)->isOwner();
}

} // namespace

FormulaireBoutique::FormulaireBoutique(State::ProviderContainer &container, Shared::Dialogue &dialogue,
                                       std::optional<Models::BoutiqueModel> boutique, QPointer<QWidget> ecran, QWidget *parent)
    : QWidget(parent), _container(container), _dialogue(dialogue), _boutique(std::move(boutique)), _ecran(std::move(ecran))
{
    setObjectName(QStringLiteral("FormulaireBoutique"));
    auto *racine = new QVBoxLayout(this);
    racine->setContentsMargins(0, 0, 0, 0);
    auto *defile = new DefilementFormulaire(this);
    racine->addWidget(defile);
    auto *corps = new QWidget(defile);
    // Being the layout of corps, it takes the widgets added to it under corps, including those
    // built with the form as parent; they therefore scroll with the rest.
    auto *colonne = new QVBoxLayout(corps);
    colonne->setContentsMargins(20, 8, 20, 20);
    colonne->setSpacing(14);

    auto *titre = new QLabel(edition() ? QStringLiteral("Ma boutique") : QStringLiteral("Nouvelle boutique"), this);
    titre->setObjectName(QStringLiteral("titre"));
    titre->setFont(Theme::textFont(20, QFont::Bold));
    colonne->addWidget(titre);

    _champLogo = new Shared::Images::ImagePickerField(
        {.adresse = _boutique ? _boutique->logoUrl : std::nullopt,
         .onChoisie = [this](QByteArray octets) { logoChoisi(std::move(octets)); },
         .onRetiree = [this] { logoRetire(); },
         .cote = 104,
         .icone = Shared::Icones::boutique,
         .origine = _container.read(Shared::Images::apiOriginProvider)},
        this);
    _champLogo->setObjectName(QStringLiteral("logo"));
    colonne->addWidget(_champLogo, 0, Qt::AlignHCenter);
    auto *legende = Theme::paragraphe(QStringLiteral("Le logo apparaît sur vos tickets."), this, 12);
    legende->setAlignment(Qt::AlignCenter);
    colonne->addWidget(legende);

    _nom = new Shared::AppTextField(QStringLiteral("Nom de la boutique"), QStringLiteral("Ex. Boutique Adjamé"), Shared::Icones::boutique, this);
    _nom->setObjectName(QStringLiteral("nom"));
    _nom->setValidator([](const QString &t) -> std::optional<QString> {
        if (t.trimmed().isEmpty())
            return QStringLiteral("Indiquez le nom de la boutique");
        return std::nullopt;
    });
    colonne->addWidget(_nom);

    // The box exists for a new shop only, so majEntrepot() and enregistrer() test the pointer
    // before using it.
    if (!edition()) {
        auto *bloc = new QWidget(this);
        auto *ligne = new QVBoxLayout(bloc);
        ligne->setContentsMargins(0, 0, 0, 0);
        ligne->setSpacing(2);
        _entrepot = new QCheckBox(QStringLiteral("C’est un entrepôt"), bloc);
        _entrepot->setObjectName(QStringLiteral("entrepot"));
        _entrepot->setFont(Theme::textFont(14, QFont::DemiBold));
        ligne->addWidget(_entrepot);
        ligne->addWidget(Theme::paragraphe(QStringLiteral("Pas de caisse : il reçoit des fournisseurs et envoie à vos boutiques."), bloc, 12));
        colonne->addWidget(bloc);
        connect(_entrepot, &QCheckBox::toggled, this, [this] { majEntrepot(); });
    }

    _blocCommerce = new QWidget(this);
    auto *commerce = new QVBoxLayout(_blocCommerce);
    commerce->setContentsMargins(0, 0, 0, 0);
    commerce->setSpacing(8);
    _typeCommerce = new Shared::AppTextField(QStringLiteral("Ce que vous vendez"), QStringLiteral("Ex. Alimentation"), Shared::Icones::panier, _blocCommerce);
    _typeCommerce->setObjectName(QStringLiteral("typeCommerce"));
    commerce->addWidget(_typeCommerce);
    auto *puces = new Shared::FlowLayout(8, 8);
    for (const QString &type : kTypesCommerce) {
        auto *puce = new QPushButton(type, _blocCommerce);
        puce->setObjectName(QStringLiteral("puce"));
        puce->setCheckable(true);
        puce->setCursor(Qt::PointingHandCursor);
        puce->setFont(Theme::textFont(13, QFont::Medium));
        puce->setStyleSheet(QStringLiteral("QPushButton { border: 1px solid %1; border-radius: 16px; padding: 6px 14px;"
                                           " background: white; color: %2; }"
                                           "QPushButton:checked { background: %3; border-color: %4; color: %4; }")
                                .arg(QColor::fromRgba(Theme::Couleurs::bordure).name(),
                                     QColor::fromRgba(Theme::Couleurs::encre).name(),
                                     QColor::fromRgba(Theme::Couleurs::vertPale).name(),
                                     QColor::fromRgba(Theme::Couleurs::vert).name()));
        // Tapping a chip, selected or not, puts its text in the field.
        connect(puce, &QPushButton::clicked, this, [this, type] {
            _typeCommerce->champ()->setText(type);
            // Needed even though the text change is connected below. Tapping the checked chip
            // "Mode" makes Qt uncheck it, while the field already holds "Mode" and so has no
            // change to signal; this call checks the chip again.
            majPuces();
        });
        puces->addWidget(puce);
        _puces << puce;
    }
    commerce->addLayout(puces);
    colonne->addWidget(_blocCommerce);
    // Covers typing by hand: a trade typed in full lights its chip, and one more letter turns it
    // off.
    connect(_typeCommerce, &Shared::AppTextField::textChanged, this, [this] { majPuces(); });

    _adresse = new Shared::AppTextField(QStringLiteral("Quartier / adresse"), QStringLiteral("Ex. Adjamé, près du marché"), Shared::Icones::lieu, this);
    _adresse->setObjectName(QStringLiteral("adresse"));
    colonne->addWidget(_adresse);
    _telephone = new Shared::AppTextField(QStringLiteral("Téléphone de la boutique"), QStringLiteral("Ex. 07 01 02 03 04"), Shared::Icones::telephone, this);
    _telephone->setObjectName(QStringLiteral("telephone"));
    // A hint for on-screen keyboards, not a check: a physical keyboard can still enter other
    // characters, and the number is sent as typed, apart from the trimming.
    _telephone->champ()->setInputMethodHints(Qt::ImhDialableCharactersOnly);
    colonne->addWidget(_telephone);

    // An absent value shows as an empty field and goes back as an empty string at the next save.
    if (_boutique) {
        _nom->champ()->setText(_boutique->nom);
        _typeCommerce->champ()->setText(_boutique->typeCommerce.value_or(QString()));
        _adresse->champ()->setText(_boutique->adresse.value_or(QString()));
        _telephone->champ()->setText(_boutique->telephone.value_or(QString()));
    }

    _erreur = Theme::paragraphe(QString(), this, 13, Theme::Couleurs::erreur);
    _erreur->setObjectName(QStringLiteral("erreur"));
    _erreur->hide();
    colonne->addWidget(_erreur);

    _valider = new Shared::AppButton(edition() ? QStringLiteral("Enregistrer") : QStringLiteral("Créer la boutique"),
                                     [this] { Async::launch(enregistrer()); }, Shared::AppButtonVariant::primary, this);
    _valider->setObjectName(QStringLiteral("valider"));
    _valider->setIcone(edition() ? Shared::Icones::coche : Shared::Icones::ajouter);
    _valider->setFullWidth(true);
    colonne->addWidget(_valider);

    // Decided once, when the form is built; _supprimer is tested elsewhere because the button may
    // not exist.
    if (edition() && estProprietaire(_container)) {
        auto *trait = Theme::trait();
        colonne->addSpacing(6);
        colonne->addWidget(trait);
        colonne->addWidget(Theme::paragraphe(QStringLiteral("Supprimer la boutique efface toutes ses données : ventes, produits, clients, "
                                                "caisses. C’est définitif."),
                                 this, 13, Theme::Couleurs::erreur));
        _supprimer = new Shared::AppButton(QStringLiteral("Supprimer ma boutique"), {}, Shared::AppButtonVariant::outlined, this);
        _supprimer->setObjectName(QStringLiteral("supprimer"));
        _supprimer->setIcone(Shared::Icones::supprimer);
        _supprimer->setAccent(QColor::fromRgba(Theme::Couleurs::erreur));
        _supprimer->setFullWidth(true);
        _supprimer->setAction([this] {
            // A list not loaded yet counts as one shop.
            const auto &liste = _container.read(Auth::mesBoutiquesProvider).valueOrNull();
            // With two shops or more this is false; with one or none it is true.
            const bool derniere = !liste || liste->size() < 2;
            const auto ouvrir = _container.read(navigationBoutiquesProvider).ouvrirPage;
            QPointer<QWidget> ecran = _ecran;
            auto &container = _container;
            const Models::BoutiqueModel boutique = *_boutique;
            // Closing the sheet can take the form with it, so all that is needed afterwards was
            // copied into locals above. Past this call no member may be read.
            _dialogue.reject();
            // ecran is a QPointer and becomes null if the shops screen has gone; no page is then
            // built.
            if (ouvrir && ecran)
                ouvrir(ecran, new SuppressionBoutiqueScreen(container, boutique, derniere));
        });
        colonne->addWidget(_supprimer);
    }
    // Sets the chips for the initial text, whether or not the prefilling above signalled a change.
    majPuces();
    // Comes last because QScrollArea expects the layout of its widget to be in place when it
    // receives it. It also takes ownership of corps.
    defile->setWidget(corps);
}

// Cancels an earlier removal: removing the old logo and then picking another counts as a
// replacement. The bytes stay in _logo until the save.
void FormulaireBoutique::logoChoisi(QByteArray octets)
{
    _logo = std::move(octets);
    _logoRetire = false;
    _champLogo->setImage(_boutique ? _boutique->logoUrl : std::nullopt, _logo);
}

// Drops any picked bytes too, so envoyer() has nothing to upload. The flag matters in edition; a
// creation simply goes without a logo.
void FormulaireBoutique::logoRetire()
{
    _logo.reset();
    _logoRetire = true;
    _champLogo->setImage(std::nullopt, std::nullopt);
}

// The comparison is exact, on the untrimmed text: "Mode" checks its chip, "mode" or "Mode " does
// not. setChecked() does not emit clicked, so the chips' handler is not called back from here.
void FormulaireBoutique::majPuces()
{
    const QString texteSaisi = _typeCommerce->text();
    for (auto *puce : _puces)
        puce->setChecked(puce->text() == texteSaisi);
}

void FormulaireBoutique::majEntrepot()
{
    // Hides the block without clearing it: unticking the box brings back the trade already typed.
    _blocCommerce->setVisible(!(_entrepot && _entrepot->isChecked()));
    // The sheet places its card again at each resize of its layer: a resize to the same size makes
    // it take the form's new height.
    QResizeEvent memeTaille(_dialogue.size(), _dialogue.size());
    // sendEvent() delivers before returning, which lets the event live on the stack; a posted one
    // would have to be allocated on the heap.
    QCoreApplication::sendEvent(&_dialogue, &memeTaille);
}

// No message empties and hides the line, which is how a new attempt clears the previous error.
void FormulaireBoutique::montrerErreur(const std::optional<QString> &message)
{
    _erreur->setText(message.value_or(QString()));
    _erreur->setVisible(message.has_value());
}

// Runs in three parts: checks and copies while the form is certainly alive, the wait, then the
// outcome. The form may be destroyed during the wait, so what follows works on locals until the
// stop token has been tested.
QCoro::Task<void> FormulaireBoutique::enregistrer()
{
    // Ignores a second tap while a save is in progress, which could otherwise create the shop
    // twice. The flag is lowered on failure; on success the sheet closes.
    if (_enregistrement)
        co_return;
    // Tested before the flag is raised, so a missing name leaves the button ready for another try.
    const bool valide = _nom->valider();
    if (!valide)
        co_return;
    _enregistrement = true;
    montrerErreur(std::nullopt);
    _valider->setLoading(true);
    // Deletion is held back during the save, since its action closes the sheet and opens another
    // page.
    if (_supprimer)
        _supprimer->setEnabled(false);

    // Texts are trimmed here: " Mode " is sent as "Mode" even though no chip was checked for it.
    // The logo is copied, not moved, because a retry needs the bytes again.
    Saisie saisie{.boutiqueId = _boutique ? std::optional(_boutique->id) : std::nullopt,
                  .nom = _nom->text().trimmed(),
                  .adresse = _adresse->text().trimmed(),
                  .telephone = _telephone->text().trimmed(),
                  .typeCommerce = _typeCommerce->text().trimmed(),
                  .entrepot = _entrepot && _entrepot->isChecked(),
                  .logo = _logo,
                  .logoRetire = _logoRetire};
    // Created at the first attempt and kept by the form, so the next one sees how far this one
    // got.
    if (!_avancement)
        _avancement = std::make_shared<AvancementBoutique>();
    auto avancement = _avancement;
    const bool edition = this->edition();
    auto &container = _container;
    auto api = container.read(Remote::boutiquesApiProvider);
    auto envoi = container.read(Remote::imageUploadApiProvider);
    // Taken before the wait, because _lifetime is a member and could not be read once the form is
    // gone.
    const Async::StopToken stop = _lifetime.token();

    std::exception_ptr echec;
    try {
        auto tache = envoyer(api, envoi, std::move(saisie), avancement);
        co_await std::move(tache);
    } catch (...) {
        // Kept rather than handled on the spot: the refresh below has to run for some failures
        // too.
        echec = std::current_exception();
    }
    // A failure can still leave a new shop behind, when the creation worked and setting the logo
    // did not; the lists must show it. A failed edition leaves creee empty and refreshes nothing.
    if (!echec || avancement->creee) {
        container.invalidate(Auth::mesBoutiquesProvider);
        container.invalidate(Auth::boutiqueInfoProvider);
    }
    // Placed after the refresh, so a form closed during the save still brings the lists up to
    // date, and before the first use of a member.
    if (stop.stopRequested())
        co_return;
    // Gives the form back with its input intact; the next tap resumes from what avancement
    // recorded.
    if (echec) {
        _enregistrement = false;
        _valider->setLoading(false);
        if (_supprimer)
            _supprimer->setEnabled(true);
        montrerErreur(messageErreurBoutique(echec));
        co_return;
    }
    // Read before the sheet closes: the message has to appear on the widget beneath it, which
    // stays. The local copy of edition serves the same purpose for the text.
    QWidget *contexte = _dialogue.parentWidget();
    _dialogue.fermerAvec(true);
    Shared::AppSnackbar::success(contexte, edition ? QStringLiteral("Boutique mise à jour.") : QStringLiteral("Boutique créée."));
}

} // namespace Kovalu::Boutiques

#include "moc_formulaire_boutique.cpp"
