/*
 * Asks for a delivery's contact details in a bottom sheet and starts a phone call to the customer.
 * demanderLivraison opens the form, which checks its fields and closes the dialogue with a map;
 * the coroutine then turns that map back into DetailsLivraison for its caller. Nothing is saved
 * here, so the caller decides what to do with the details. appelerClient is independent of the
 * form and reports a failed call on the screen that asked for it.
 */
#include "features/restaurant/widgets/fiche_livraison.h"

#include "core/liens_externes.h"
#include "features/restaurant/actions.h"
#include "features/restaurant/restaurant.h"
#include "framework/ui/next_turn.h"
#include "shared/app_button.h"
#include "shared/app_snackbar.h"
#include "shared/champs.h"
#include "shared/feuille.h"
#include "shared/icone.h"
#include "shared/service_client.h"
#include "shared/theme/colors.h"
#include "shared/theme/typography.h"

#include <QLabel>
#include <QPointer>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace Kovalu::Restaurant {

namespace Couleurs = Theme::Couleurs;
namespace Styles = Theme::Styles;

namespace {

// A number this short cannot reach anyone: the rider would have no one to call.
constexpr int kChiffresMin = 8;

// The same form serves a new delivery and a change to an existing one: the presence of `initial`
// picks the title, the button's text and whether the name takes the focus. It keeps a reference to
// the dialogue that shows it, so it must not outlive that dialogue.
class FicheLivraison : public QWidget {
public:
    FicheLivraison(Shared::Dialogue &dialogue, const std::optional<DetailsLivraison> &initial) : _dialogue(dialogue)
    {
        setObjectName(u"ficheLivraison"_s);
        // Without initial details the fields are filled from a default value, which saves a
        // separate path for a new delivery.
        const DetailsLivraison depart = initial.value_or(DetailsLivraison{});
        auto *v = new QVBoxLayout(this);
        v->setContentsMargins(20, 8, 20, 20);
        v->setSpacing(14);
        auto *titre = Theme::texteSimple(initial ? u"Modifier la livraison"_s : u"Livraison"_s, Styles::headlineSmall(), this);
        titre->setObjectName(u"titreLivraison"_s);
        v->addWidget(titre);

        _nom = new Shared::AppTextField(u"Nom du client (facultatif)"_s, {}, Shared::Icones::personne, this);
        _nom->setObjectName(u"nomClient"_s);
        _nom->setMaxLength(ActionsRestaurant::kNomMax);
        _nom->champ()->setText(depart.nom);
        v->addWidget(_nom);

        _tel = new Shared::AppTextField(u"Téléphone"_s, u"Ex. 00 00 00 00 00"_s, Shared::Icones::telephone, this);
        _tel->setObjectName(u"telephoneClient"_s);
        _tel->setMaxLength(ActionsRestaurant::kTelephoneMax);
        // Limits the characters that can be typed, not the length: a lone "+" or an empty field
        // passes, so valider still has to count digits.
        _tel->champ()->setValidator(new QRegularExpressionValidator(QRegularExpression(u"[0-9+ ]*"_s), _tel));
        _tel->champ()->setInputMethodHints(Qt::ImhDialableCharactersOnly);
        _tel->champ()->setText(depart.telephone);
        v->addWidget(_tel);

        _adresse = new Shared::AppTextField(u"Adresse"_s, u"Quartier, repère (ex. Riviera 2, derrière la pharmacie)"_s,
                                            Shared::Icones::lieu, this);
        _adresse->setObjectName(u"adresseLivraison"_s);
        _adresse->setMaxLength(ActionsRestaurant::kAdresseMax);
        _adresse->champ()->setText(depart.adresse);
        v->addWidget(_adresse);

        _erreur = Theme::texteSimple({}, Styles::bodyMedium().avecCouleur(Couleurs::erreur), this);
        _erreur->setObjectName(u"erreurLivraison"_s);
        _erreur->setWordWrap(true);
        _erreur->hide();
        v->addWidget(_erreur);

        auto *note = Theme::texteSimple(u"Les frais de livraison s’ajoutent comme un article du menu."_s,
                                        Styles::bodySmall().avecCouleur(Couleurs::encreLegere), this);
        note->setWordWrap(true);
        v->addWidget(note);

        _valider = new Shared::AppButton(initial ? u"Enregistrer"_s : u"Ouvrir la commande"_s, [this] { valider(); },
                                         Shared::AppButtonVariant::primary, this);
        _valider->setObjectName(u"validerLivraison"_s);
        _valider->setFullWidth(true);
        v->addWidget(_valider);

        // Enter walks through the form from name to phone to address, then submits it just as the
        // button does.
        connect(_nom, &Shared::AppTextField::submitted, this, [this] { _tel->champ()->setFocus(); });
        connect(_tel, &Shared::AppTextField::submitted, this, [this] { _adresse->champ()->setFocus(); });
        connect(_adresse, &Shared::AppTextField::submitted, this, [this] { valider(); });
        // The focus waits for the next turn because the sheet is still being built around the form
        // here. When editing, no field is focused.
        if (!initial)
            Ui::onNextTurn(_nom->champ(), [champ = _nom->champ()] { champ->setFocus(); });
    }

private:
    void valider()
    {
        const QString telephone = _tel->text().trimmed();
        const QString adresse = _adresse->text().trimmed();
        // Only digits count, so spaces and "+" do not help: "00 00 00 00" has 8 and passes, "+00
        // 00 00 0" has 7 and is refused.
        const auto chiffres = std::count_if(telephone.begin(), telephone.end(), [](QChar c) { return c.isDigit(); });
        // Checks run in the order of the fields and stop at the first failure, so one message
        // shows at a time. The name is optional and is not checked.
        if (chiffres < kChiffresMin)
            return montrerErreur(u"Mettez le numéro du client."_s);
        if (adresse.isEmpty())
            return montrerErreur(u"Mettez l’adresse de livraison."_s);
        // These keys must match those read in demanderLivraison; a mismatch would raise no error
        // and just produce an empty text.
        _dialogue.fermerAvec(QVariantMap{
            {u"adresse"_s, adresse}, {u"nom"_s, _nom->text().trimmed()}, {u"telephone"_s, telephone}});
    }

    void montrerErreur(const QString &message)
    {
        _erreur->setText(message);
        _erreur->show();
        // The sheet is resized one turn later, once the layout has taken the newly shown message
        // into account.
        Ui::onNextTurn(this, [this] { _dialogue.ajuster(); });
    }

    Shared::Dialogue &_dialogue;
    Shared::AppTextField *_nom;
    Shared::AppTextField *_tel;
    Shared::AppTextField *_adresse;
    QLabel *_erreur;
    Shared::AppButton *_valider;
};

} // namespace

QCoro::Task<std::optional<DetailsLivraison>> demanderLivraison(QWidget *contexte, std::optional<DetailsLivraison> initial)
{
    Shared::OptionsFeuille options;
    options.isScrollControlled = true;
    options.showDragHandle = true;
    // The form is built from `initial` by reference, which holds because the parameter lives in
    // this coroutine's frame until the sheet closes.
    auto feuille = Shared::afficherFeuille(
        [&initial](Shared::Dialogue &d) { return new FicheLivraison(d, initial); }, contexte, options);
    const std::optional<QVariant> resultat = co_await std::move(feuille);
    // Closed without validating: the empty result lets the caller tell a cancelled form from
    // submitted details.
    if (!resultat)
        co_return std::nullopt;
    const QVariantMap details = resultat->toMap();
    // Designated initializers have to follow the order in which the struct declares its fields.
    DetailsLivraison lus{.adresse = details.value(u"adresse"_s).toString(),
                         .nom = details.value(u"nom"_s).toString(),
                         .telephone = details.value(u"telephone"_s).toString()};
    co_return lus;
}

QCoro::Task<void> appelerClient(State::ProviderContainer &container, QWidget *contexte, QString telephone)
{
    // Becomes null if the screen is destroyed, in which case a failure is dropped instead of being
    // shown on a dead widget.
    QPointer<QWidget> ecran = contexte;
    bool appele = false;
    try {
        const QUrl adresse = Shared::adresseTelephone(telephone);
        auto launcher = container.read(Core::urlLauncherProvider);
        // An invalid address, a missing launcher and a refused opening all count as the same
        // failure; the tests go left to right, so open is called only with a valid address.
        appele = adresse.isValid() && launcher && launcher->open(adresse);
    } catch (...) {
        // Exceptions end here as well, so the caller sees a failed call only through the message.
        appele = false;
    }
    if (!appele && ecran)
        Shared::AppSnackbar::error(ecran, u"Impossible d’appeler "_s + telephone + u" ici."_s);
    co_return;
}

} // namespace Kovalu::Restaurant
