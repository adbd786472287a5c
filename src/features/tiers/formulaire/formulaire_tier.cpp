/*
 * Creates a customer or supplier, or edits an existing one, in a sheet with a name and an optional
 * phone. The constructor adapts the texts to the type and to whether a record was given;
 * enregistrer checks the name and launches sauver, which picks one of three ways to store it. A
 * failure unlocks the form and shows its message inside the sheet, while a success closes the
 * sheet and confirms on the widget behind it. As the saving may outlive the form, sauver works on
 * its own copies and checks the stop token before using the form.
 */
#include "features/tiers/formulaire/formulaire_tier.h"

#include "core/errors/app_exception.h"
#include "core/errors/server_error.h"
#include "features/auth/auth.h"
#include "features/tiers/telephone_tier.h"
#include "features/tiers/tiers.h"
#include "framework/async/task.h"
#include "shared/app_button.h"
#include "shared/app_snackbar.h"
#include "shared/champs.h"
#include "shared/feuille.h"
#include "shared/icone.h"
#include "shared/theme/colors.h"
#include "shared/theme/typography.h"

#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace Kovalu::Tiers {

namespace {

bool estClient(const QString &type)
{
    return type == QLatin1StringView(Models::TierModel::kClient);
}

// Any type other than the client one reads as a supplier, in the title, the button and the missing
// name message.
QString libelle(const QString &type)
{
    return estClient(type) ? u"client"_s : u"fournisseur"_s;
}

} // namespace

FormulaireTier::FormulaireTier(State::ProviderContainer &container, Shared::Dialogue &dialogue, QString type,
                               std::optional<Local::LocalTier> tier, QWidget *parent)
    : QWidget(parent), _container(container), _dialogue(dialogue), _type(std::move(type)), _tier(std::move(tier))
{
    setObjectName(u"FormulaireTier"_s);
    auto *colonne = new QVBoxLayout(this);
    colonne->setContentsMargins(20, 8, 20, 20);
    colonne->setSpacing(12);
    auto *titre = new QLabel(_tier ? u"Modifier la fiche"_s : u"Nouveau "_s + libelle(_type));
    titre->setObjectName(u"titre"_s);
    Theme::appliquerStyle(titre, Theme::Styles::titleLarge());
    colonne->addWidget(titre);

    _nom = new Shared::AppTextField(u"Nom"_s, estClient(_type) ? u"Ex. Tantie Awa"_s : u"Ex. Ets Koffi Et Frères"_s,
                                    Shared::Icones::personne, this);
    _nom->setObjectName(u"nom"_s);
    colonne->addWidget(_nom);
    _telephone = new Shared::AppTextField(u"Téléphone (facultatif)"_s, u"07 01 02 03 04"_s, Shared::Icones::telephone, this);
    _telephone->setObjectName(u"telephone"_s);
    _telephone->champ()->setInputMethodHints(Qt::ImhDialableCharactersOnly);
    colonne->addWidget(_telephone);
    if (_tier) {
        _nom->champ()->setText(_tier->nom);
        _telephone->champ()->setText(_tier->telephone.value_or(QString()));
    }
    // Enter moves from the name to the phone, then saves from there, so the form can be filled
    // without the mouse.
    connect(_nom, &Shared::AppTextField::submitted, this, [this] { _telephone->champ()->setFocus(); });
    connect(_telephone, &Shared::AppTextField::submitted, this, [this] { enregistrer(); });

    _erreur = new QLabel;
    _erreur->setObjectName(u"erreur"_s);
    _erreur->setWordWrap(true);
    Theme::appliquerStyle(_erreur, Theme::Styles::bodySmall().avecCouleur(Theme::Couleurs::erreur));
    _erreur->hide();
    colonne->addWidget(_erreur);

    _bouton = new Shared::AppButton(_tier ? u"Enregistrer"_s : u"Ajouter le "_s + libelle(_type), [this] { enregistrer(); },
                                    Shared::AppButtonVariant::primary, this);
    _bouton->setObjectName(u"enregistrer"_s);
    _bouton->setFullWidth(true);
    colonne->addWidget(_bouton);
    if (!_tier)
        _nom->champ()->setFocus();
}

QString FormulaireTier::erreur() const
{
    // Tests isHidden rather than isVisible: a label shown inside a form that is not on screen yet
    // is not visible, but its message already counts.
    return _erreur->isHidden() ? QString() : _erreur->text();
}

void FormulaireTier::montrerErreur(const QString &message)
{
    _erreur->setText(message);
    // An empty message hides the label, which is how enregistrer clears the previous error. The
    // queued call below is tied to the form and is dropped if the form is destroyed first.
    _erreur->setVisible(!message.isEmpty());
    // The card grows or shrinks with the message, on the next turn once the layout knows its height.
    QMetaObject::invokeMethod(this, [this] { _dialogue.ajuster(); }, Qt::QueuedConnection);
}

void FormulaireTier::enregistrer()
{
    // The button and the Enter key both lead here, so this stops a second save while one is
    // running.
    if (_occupe)
        return;
    const QString nom = _nom->text().trimmed();
    if (nom.isEmpty()) {
        montrerErreur(u"Indiquez le nom du "_s + libelle(_type) + u'.');
        return;
    }
    const QString telephone = _telephone->text().trimmed();
    _occupe = true;
    _bouton->setLoading(true);
    montrerErreur(QString());
    // A blank phone is passed as no phone rather than as an empty text.
    Async::launch(sauver(this, _lifetime.token(), _container, _type, _tier, nom,
                         telephone.isEmpty() ? std::nullopt : std::optional<QString>(telephone)));
}

// The record decides the path: one not yet synced is changed locally, no record means a creation
// for the current shop, and a synced one is updated through the server. The arguments are copies
// that stay valid if the sheet closes during the wait; the container is a reference and must
// outlive the task.
QCoro::Task<void> FormulaireTier::sauver(FormulaireTier *moi, Async::StopToken stop, State::ProviderContainer &container,
                                         QString type, std::optional<Local::LocalTier> tier, QString nom,
                                         std::optional<QString> telephone)
{
    QString erreur;
    std::optional<QString> cree;
    try {
        auto service = container.read(tiersServiceProvider);
        if (tier && !tier->synced) {
            auto modification = service->modifierLocal(*tier, nom, telephone);
            co_await std::move(modification);
        } else if (!tier) {
            auto attente = Auth::attendreBoutiqueCourante(container);
            const std::optional<QString> boutique = co_await std::move(attente);
            if (!boutique)
                throw Core::UnknownException(u"Aucune boutique."_s);
            auto creation = service->creer(*boutique, nom, telephone, type);
            const Local::LocalTier nouveau = co_await std::move(creation);
            // The confirmation uses the name returned by the service. An empty `cree` later means
            // an edit, which has its own message.
            cree = nouveau.nom;
        } else {
            // Stored numbers are normalised, on the server as on the device: an invalid one stops here.
            const Models::TierUpdateRequest requete{.nom = nom, .telephone = telephoneVerifie(telephone)};
            auto api = container.read(Remote::tiersApiProvider);
            try {
                auto appel = Core::guardDio(api->updateTier(tier->id, requete));
                co_await std::move(appel);
            } catch (const Core::NetworkException &) {
                // A synced record is not edited offline, so a lost connection and a timeout both
                // become the offline message. Other errors go on to the outer handler with their
                // own text.
                throw Core::UnknownException(QString::fromUtf8(kHorsLigne));
            } catch (const Core::TimeoutException &) {
                throw Core::UnknownException(QString::fromUtf8(kHorsLigne));
            }
        }
        // Reached only when the save succeeded, and before the stop check, so the list of this
        // type is refreshed even if the sheet is already closed.
        container.invalidate(tiersProvider(type));
    } catch (const Async::Cancelled &) {
        // A cancellation is not a failure to show, so it is passed on instead of becoming a
        // message.
        throw;
    } catch (...) {
        erreur = Core::messageErreur(std::current_exception());
    }
    if (stop.stopRequested())
        co_return;
    if (!erreur.isEmpty()) {
        moi->_occupe = false;
        moi->_bouton->setLoading(false);
        moi->montrerErreur(erreur);
        co_return;
    }
    // Taken before closing, since the form and its dialogue may be gone afterwards. The QPointer
    // turns null if the parent is destroyed too, and the confirmation is then skipped.
    QPointer<QWidget> contexte = moi->_dialogue.parentWidget();
    moi->_dialogue.fermerAvec(true);
    if (contexte)
        Shared::AppSnackbar::success(contexte, cree ? *cree + u" ajouté."_s : u"Fiche mise à jour."_s);
}

QCoro::Task<void> FormulaireTier::ouvrir(QWidget *contexte, State::ProviderContainer &container, QString type,
                                         std::optional<Local::LocalTier> tier)
{
    // The builder owns copies of the type and the record, but only refers to the container, which
    // must stay alive while the sheet is open.
    Shared::ConstructeurContenu contenu = [&container, type, tier](Shared::Dialogue &d) -> QWidget * {
        return new FormulaireTier(container, d, type, tier);
    };
    co_await Shared::afficherFeuille(std::move(contenu), contexte);
}

} // namespace Kovalu::Tiers

#include "moc_formulaire_tier.cpp"
