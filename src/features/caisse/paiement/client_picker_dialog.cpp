/*
 * Lets the seller pick the customer of the sale in progress from a modal box with two pages, a
 * searchable list and a short creation form. The constructor builds both pages once,
 * `passerEnCreation` switches between them, and `rafraichir` redraws the rows from the providers
 * and `_requete`. A choice is written to `clientSelectionneProvider` before the box closes, so
 * whoever awaited `afficher` finds it there, while the cross closes without touching it. A
 * creation runs from `creerClient` into the coroutine `creer`, which may outlive the widget and so
 * checks its stop token before using it.
 */
#include "features/caisse/paiement/client_picker_dialog.h"

#include "core/errors/server_error.h"
#include "core/utils/texte.h"
#include "features/auth/auth.h"
#include "features/caisse/caisse.h"
#include "features/caisse/paiement/pieces_paiement.h"
#include "features/caisse/noyau/vente_en_cours.h"
#include "features/tiers/tiers.h"
#include "framework/async/task.h"
#include "shared/animations.h"
#include "shared/app_button.h"
#include "shared/app_snackbar.h"
#include "shared/champs.h"
#include "shared/etats.h"
#include "shared/icone.h"
#include "shared/theme/colors.h"
#include "shared/theme/fonts.h"
#include "shared/theme/typography.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace Kovalu::Caisse {

namespace {

// The icon is a character of the icon font, so the text and the font must be set together: in
// another font the character would not show the icon.
QToolButton *boutonIcone(char16_t icone, const QString &infobulle, QWidget *parent)
{
    auto *b = new QToolButton(parent);
    b->setText(QString(QChar(icone)));
    b->setFont(Theme::iconFont(22));
    b->setToolTip(infobulle);
    b->setAutoRaise(true);
    b->setCursor(Qt::PointingHandCursor);
    return b;
}

} // namespace

// The two tests differ in strictness: names are compared folded on both sides, telephones as plain
// text. A query of "0612" finds the stored number "0612345", but "06 12" does not, because the
// space is compared too. An empty query lets everyone through, including customers without a
// telephone.
bool ClientPickerDialog::passeLeFiltre(const Local::LocalTier &client, const QString &requete)
{
    if (requete.isEmpty())
        return true;
    if (Core::normaliserTexte(client.nom).contains(Core::normaliserTexte(requete)))
        return true;
    return client.telephone.value_or(QString()).contains(requete);
}

// Builds both pages before the closing call to `passerEnCreation(false)`. That call ends in
// `rafraichir`, which uses the search field, the add button and the row layout, so it has to stay
// last.
ClientPickerDialog::ClientPickerDialog(State::ProviderContainer &container, Shared::Dialogue &dialogue, QWidget *parent)
    : QWidget(parent), _container(container), _dialogue(dialogue)
{
    setObjectName(u"clientPicker"_s);
    auto *colonne = new QVBoxLayout(this);
    colonne->setContentsMargins(16, 16, 16, 16);
    colonne->setSpacing(12);

    auto *tete = new QHBoxLayout;
    _retour = boutonIcone(Shared::Icones::retour, u"Retour"_s, this);
    _retour->setObjectName(u"retour"_s);
    // Going back only changes page: what was typed in the form stays there, and the list returns
    // with the search it had.
    connect(_retour, &QToolButton::clicked, this, [this] { passerEnCreation(false); });
    tete->addWidget(_retour);
    _titre = new QLabel(this);
    _titre->setObjectName(u"titre"_s);
    Theme::appliquerStyle(_titre, Theme::Styles::titleMedium());
    tete->addWidget(_titre, 1);
    auto *fermer = boutonIcone(Shared::Icones::fermer, u"Fermer"_s, this);
    fermer->setObjectName(u"fermer"_s);
    connect(fermer, &QToolButton::clicked, this, [this] { _dialogue.reject(); });
    tete->addWidget(fermer);
    colonne->addLayout(tete);

    _pages = new QStackedWidget(this);
    colonne->addWidget(_pages, 1);

    // List mode.
    auto *pageListe = new QWidget;
    auto *listeColonne = new QVBoxLayout(pageListe);
    listeColonne->setContentsMargins(0, 0, 0, 0);
    listeColonne->setSpacing(8);
    _recherche = new Shared::ChampRecherche(u"Nom ou téléphone"_s, pageListe);
    _recherche->setObjectName(u"recherche"_s);
    // Every change of the text rebuilds the list, whether typed or set by code. The query is kept
    // in lower case here, so the text as the seller wrote it has to be read from the field itself.
    connect(_recherche, &QLineEdit::textChanged, this, [this](const QString &texte) {
        _requete = texte.toLower();
        rafraichir();
    });
    listeColonne->addWidget(_recherche);
    _liste = new QWidget;
    // `rafraichir` empties and refills this layout; the widget under it and the scroll area stay
    // the same for the life of the dialog.
    _lignes = new QVBoxLayout(_liste);
    _lignes->setContentsMargins(0, 0, 0, 0);
    _lignes->setSpacing(2);
    auto *defile = new QScrollArea(pageListe);
    defile->setWidgetResizable(true);
    defile->setFrameShape(QFrame::NoFrame);
    defile->setWidget(_liste);
    defile->setMinimumHeight(280);
    defile->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    listeColonne->addWidget(defile, 1);
    _pages->addWidget(pageListe);

    // Creating mode.
    auto *pageCreation = new QWidget;
    auto *creationColonne = new QVBoxLayout(pageCreation);
    creationColonne->setContentsMargins(0, 0, 0, 0);
    creationColonne->setSpacing(12);
    _nom = new Shared::AppTextField(u"Nom du client"_s, u"Ex. Maman Bakélo"_s, Shared::Icones::personne, pageCreation);
    _nom->setObjectName(u"nom"_s);
    creationColonne->addWidget(_nom);
    _telephone = new Shared::AppTextField(u"Téléphone (facultatif)"_s, QString(), Shared::Icones::telephone, pageCreation);
    _telephone->setObjectName(u"telephone"_s);
    _telephone->champ()->setInputMethodHints(Qt::ImhDialableCharactersOnly);
    creationColonne->addWidget(_telephone);
    _ajouter = new Shared::AppButton(u"Ajouter et choisir"_s, [this] { creerClient(); }, Shared::AppButtonVariant::primary,
                                     pageCreation);
    _ajouter->setObjectName(u"ajouter"_s);
    _ajouter->setFullWidth(true);
    creationColonne->addWidget(_ajouter);
    creationColonne->addStretch();
    _pages->addWidget(pageCreation);

    passerEnCreation(false);
}

// The page numbers follow the order of the `addWidget` calls in the constructor: 0 is the list, 1
// the form. `_creation` is set first because `rafraichir`, called at the end, decides from it
// whether to rebuild the rows.
void ClientPickerDialog::passerEnCreation(bool creation)
{
    _creation = creation;
    _pages->setCurrentIndex(creation ? 1 : 0);
    _retour->setVisible(creation);
    _titre->setText(creation ? u"Nouveau client"_s : u"Pour quel client ?"_s);
    if (creation)
        _nom->champ()->setFocus();
    rafraichir();
}

// Brings the widgets in line with the state after a keystroke, a page change, a provider change or
// the start or failure of a creation. Rows are not updated in place: they are all thrown away and
// built again, so nothing should keep a pointer to one.
void ClientPickerDialog::rafraichir()
{
    _recherche->boutonEffacer()->setVisible(!_requete.isEmpty());
    _ajouter->setLoading(_enregistrement);
    _ajouter->setEnabled(!_enregistrement);
    if (_creation) {
        _watch(Tiers::clientsProvider); // keep following the list
        return;
    }
    const auto clients = _watch(Tiers::clientsProvider);
    const std::optional<Local::LocalTier> choisi = _watch(clientSelectionneProvider);

    // `takeAt` hands over the layout item but not its widget, so the item is deleted at once and
    // the widget later. Until then the old row is still a child of `_liste`: it is hidden so as
    // not to show among the new ones, and marked with "supprime" because a new row may carry the
    // same object name.
    while (QLayoutItem *item = _lignes->takeAt(0)) {
        if (QWidget *w = item->widget()) {
            w->hide();
            w->setProperty("supprime", true);
            w->deleteLater(); // a row may be the one whose tap is being handled
        }
        delete item;
    }
    // The spinner is for a first load only. While a reload runs and an earlier list is known, that
    // list stays on show; the error below follows the same rule.
    if (clients.isLoading() && !clients.hasValue()) {
        _lignes->addWidget(new Shared::ChargementDiscret(28, _liste), 0, Qt::AlignCenter);
        _lignes->addStretch();
        return;
    }
    if (clients.hasError() && !clients.hasValue()) {
        Shared::EtatErreur::Options options;
        options.echec = clients.error();
        options.onRetry = [this] { _container.invalidate(Tiers::clientsProvider); };
        auto *erreur = new Shared::EtatErreur(u"La liste des clients n'a pas pu s'afficher"_s, options, _liste);
        erreur->setObjectName(u"erreurClients"_s);
        _lignes->addWidget(erreur);
        return;
    }
    // The two early returns above have dealt with loading and failure without a value, so there is
    // a list to read here, possibly an empty one.
    const std::vector<Local::LocalTier> &liste = *clients.valueOrNull();

    auto *sansNom = new LigneClient({.tete = new Shared::Icone(Shared::Icones::personneBis, 24, Theme::couleur(Theme::Couleurs::encreDouce)),
                                     .titre = u"Client sans nom"_s,
                                     .sousTitre = u"Vente sans nom"_s,
                                     .action =
                                         [this] {
                                             // The choice is stored before the box closes, because
                                             // closing resumes the caller that is waiting for it.
                                             // Storing none is how a sale without a customer is
                                             // expressed.
                                             _container.read(clientSelectionneProvider.notifier()).set(std::nullopt);
                                             _dialogue.fermerAvec(true);
                                         },
                                     .selectionne = !choisi},
                                    _liste);
    sansNom->setObjectName(u"sansNom"_s);
    _lignes->addWidget(sansNom);

    // Counts the customers shown, not the "Client sans nom" row, which is present whatever the
    // search. Zero is what turns the last row into an offer to add the typed name.
    int trouves = 0;
    for (const Local::LocalTier &client : liste) {
        if (!passeLeFiltre(client, _requete))
            continue;
        ++trouves;
        // The action runs later, when the provider may have replaced the list that `client` refers
        // to, so it captures its own copy.
        const Local::LocalTier copie = client;
        auto *ligne = new LigneClient({.tete = Tiers::avatarTier(client.nom, 40),
                                       .titre = client.nom,
                                       .sousTitre = client.telephone && !client.telephone->isEmpty() ? *client.telephone
                                                                                                      : u"Pas de numéro"_s,
                                       .action =
                                           [this, copie] {
                                               _container.read(clientSelectionneProvider.notifier()).set(copie);
                                               _dialogue.fermerAvec(true);
                                           },
                                       .dette = client.soldeDu,
                                       .selectionne = choisi && choisi->id == client.id},
                                      _liste);
        ligne->setObjectName(u"client_"_s + client.id);
        _lignes->addWidget(ligne);
    }

    // The name offered comes from the field, not from `_requete`, to keep its capitals. Typing
    // "Maman Bakélo " with nobody matching gives the row "Ajouter « Maman Bakélo »", while
    // `_requete` holds "maman bakélo ".
    const QString tape = _recherche->text().trimmed();
    const bool ajouterTape = !_requete.isEmpty() && trouves == 0;
    auto *creation = new LigneClient(
        {.tete = new Shared::Icone(Shared::Icones::ajouterPersonne, 24, Theme::couleur(Theme::Couleurs::vert)),
         .titre = ajouterTape ? u"Ajouter « "_s + tape + u" »"_s : u"Nouveau client"_s,
         .sousTitre = u"Créer sa fiche maintenant"_s,
         .action =
             [this, ajouterTape, tape] {
                 // Only a search that found nobody fills in the name. Otherwise the form opens
                 // with whatever it already held.
                 if (ajouterTape)
                     _nom->champ()->setText(tape);
                 // With `_creation` on, `rafraichir` returns before it clears the rows, so the row
                 // whose tap is being handled survives this call.
                 passerEnCreation(true);
             },
         .creation = true},
        _liste);
    creation->setObjectName(u"creation"_s);
    _lignes->addWidget(creation);
    _lignes->addStretch();
}

// Checks the form and starts the creation. A creation already running, a shop not known yet or a
// blank name ends it silently; a blank telephone is passed on as none rather than as an empty
// text.
void ClientPickerDialog::creerClient()
{
    if (_enregistrement)
        return;
    const auto courante = _container.read(Auth::currentBoutiqueIdProvider);
    const std::optional<QString> boutiqueId = courante.hasValue() ? *courante.valueOrNull() : std::nullopt;
    if (!boutiqueId)
        return;
    const QString nom = _nom->text().trimmed();
    if (nom.isEmpty())
        return;
    const QString telephone = _telephone->text().trimmed();
    // Raised before the redraw, so the button is disabled and shows its loading state before the
    // task starts, and a second tap meets the guard above.
    _enregistrement = true;
    rafraichir();
    Async::launch(creer(this, _lifetime.token(), _container, *boutiqueId, nom,
                        telephone.isEmpty() ? std::nullopt : std::optional(telephone)));
}

// The texts are taken by value because the coroutine goes on after `creerClient` has returned. The
// container is only referenced, so it has to outlive the task; `moi` may not, hence the token.
QCoro::Task<void> ClientPickerDialog::creer(ClientPickerDialog *moi, Async::StopToken stop, State::ProviderContainer &container,
                                            QString boutiqueId, QString nom, std::optional<QString> telephone)
{
    auto service = container.read(Tiers::tiersServiceProvider);
    std::optional<Local::LocalTier> cree;
    QString erreur;
    try {
        auto creation = service->creer(boutiqueId, nom, telephone, QString::fromLatin1(Models::TierModel::kClient));
        cree = co_await std::move(creation);
    } catch (const Async::Cancelled &) {
        // A cancelled task is not a failure to report, so it is passed on instead of becoming an
        // error message.
        throw;
    } catch (...) {
        // Kept as text and shown further down, once it is known that the widget still exists.
        erreur = Core::messageErreur(std::current_exception());
    }
    // Done before the stop check on purpose of order: the customer exists even if the dialog is
    // gone, and these two calls need the container only. The list is reloaded and the new customer
    // becomes the one of the sale.
    if (cree) {
        container.invalidate(Tiers::tiersProvider(QString::fromLatin1(Models::TierModel::kClient)));
        container.read(clientSelectionneProvider.notifier()).set(cree);
    }
    if (stop.stopRequested())
        co_return;
    // From here on the widget is used. On success the box closes; on failure the cleared flag and
    // the redraw make the button usable again, with the typed name and telephone still in place.
    moi->_enregistrement = false;
    if (cree) {
        moi->_dialogue.fermerAvec(true);
        co_return;
    }
    Shared::AppSnackbar::error(moi, erreur);
    moi->rafraichir();
}

QCoro::Task<void> ClientPickerDialog::afficher(QWidget *contexte, State::ProviderContainer &container)
{
    // The container is captured by reference, which holds because this coroutine keeps waiting
    // until the box is closed. The result of the box is ignored: the provider carries the choice.
    Shared::ConstructeurContenu contenu = [&container](Shared::Dialogue &d) -> QWidget * {
        d.setLargeurs(440, 440); // as wide as the window allows, up to 440
        d.setMargesFenetre(16, 24);
        d.setHauteurMaxRelative(0.85);
        return new ClientPickerDialog(container, d);
    };
    co_await Shared::afficherDialogue(contexte, std::move(contenu));
}

} // namespace Kovalu::Caisse

#include "moc_client_picker_dialog.cpp"
