/*
 * Shows the result of a stock count and sends it, either for the owner to validate or, when the
 * owner is the user, to correct the stock. refresh runs when a watched provider changes: it
 * switches between a waiting page and the result page, rebuilds the summary and ends with
 * majBoutons. envoyer asks for confirmation if products remain uncounted, sends the count with the
 * remark, then leaves for the list of inventories or stays for another try. _proprietaire and
 * _envoi link these parts, as majBoutons turns them into the button's text, icon and loading
 * state.
 */
#include "features/stock/screens/inventaire_bilan_screen.h"

#include "core/errors/server_error.h"
#include "features/auth/auth.h"
#include "features/stock/inventaire.h"
#include "features/stock/screens/inventaire_elements.h"
#include "framework/async/task.h"
#include "framework/router/router.h"
#include "shared/animations.h"
#include "shared/app_button.h"
#include "shared/app_snackbar.h"
#include "shared/champs.h"
#include "shared/confirmation.h"
#include "shared/icone.h"
#include "shared/layout.h"
#include "shared/theme/colors.h"
#include "shared/theme/typography.h"
#include "shared/ticket.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QStackedLayout>
#include <QVBoxLayout>

namespace Kovalu::Stock {

namespace {

using namespace Qt::StringLiterals;
namespace Couleurs = Theme::Couleurs;
namespace Styles = Theme::Styles;

const QString kRouteInventaires = u"/stock/inventaires"_s;
const QString kRouteComptage = u"/stock/inventaires/comptage"_s;

QString titreRestants(int n)
{
    const QString s = n >= 2 ? u"s"_s : QString();
    // The second arg call fills both %2 places, so noun and participle agree together: 1 gives "1
    // produit pas compté" and 3 gives "3 produits pas comptés".
    return u"%1 produit%2 pas compté%2"_s.arg(n).arg(s);
}

} // namespace

// The fixed widgets are created without a parent and are adopted once their layouts are installed.
// The send button starts with an empty label because majBoutons chooses the text when the user's
// role is known.
BilanComptageScreen::BilanComptageScreen(State::ProviderContainer &container, QWidget *parent)
    : QWidget(parent), _container(container), _watch(this, container, [this] { refresh(); }),
      _chargement(new Shared::ChargementDiscret(28)), _page(new QWidget), _haut(new QVBoxLayout),
      _remarque(new Shared::AppTextField(u"Remarque (facultatif)"_s, u"Ex. : 2 bouteilles cassées dans la réserve"_s, Shared::Icones::remarque)),
      _envoyer(new Shared::AppButton(QString())), _continuer(new Shared::AppButton(u"Continuer à compter"_s, {}, Shared::AppButtonVariant::texte))
{
    setObjectName(u"BilanComptageScreen"_s);
    setAutoFillBackground(true);
    QPalette fond = palette();
    fond.setColor(QPalette::Window, Theme::couleur(Couleurs::fondPage));
    setPalette(fond);

    // The order of insertion matters: refresh selects index 0 for the waiting page and index 1 for
    // the result.
    auto *pile = new QStackedLayout(this);
    auto *attente = new QWidget;
    auto *centre = new QVBoxLayout(attente);
    centre->addWidget(_chargement, 0, Qt::AlignCenter);
    pile->addWidget(attente);

    auto *v = new QVBoxLayout(_page);
    v->setContentsMargins(0, 0, 0, 24);
    v->setSpacing(12);
    v->addWidget(barreTitre(container, u"Résultat du comptage"_s, {}));
    auto *corps = new QVBoxLayout;
    corps->setContentsMargins(16, 0, 16, 0);
    corps->setSpacing(12);
    _haut->setContentsMargins(0, 0, 0, 0);
    corps->addLayout(_haut);
    _remarque->setObjectName(u"remarque"_s);
    _remarque->setMaxLength(300);
    corps->addWidget(_remarque);
    _envoyer->setObjectName(u"envoyerComptage"_s);
    _envoyer->setFullWidth(true);
    _envoyer->setAction([this] { Async::launch(envoyer()); });
    corps->addWidget(_envoyer);
    _continuer->setObjectName(u"continuerComptage"_s);
    // Goes back when there is a page to go back to. If this screen is the first in the history, it
    // opens the counting page by its route, so the button still leads to the count.
    _continuer->setAction([this] {
        if (auto *routeur = Router::Router::of(this)) {
            if (routeur->canPop())
                routeur->pop();
            else
                routeur->go(kRouteComptage);
        }
    });
    corps->addWidget(_continuer, 0, Qt::AlignHCenter);
    v->addLayout(corps);
    v->addStretch();

    auto *defile = new QScrollArea;
    defile->setWidgetResizable(true);
    defile->setFrameShape(QFrame::NoFrame);
    defile->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    defile->viewport()->setAutoFillBackground(false);
    defile->setWidget(_page);
    pile->addWidget(new Shared::LargeurLecture(defile, Shared::kLargeurLecture, this));
    // The first refresh has to wait until here, since it uses the stacked layout and both of its
    // pages.
    _watch.refresh();
}

// Rebuilds the summary inside _haut and leaves the rest of the page alone. The remark field lies
// outside it, so text being typed survives an update.
void BilanComptageScreen::refresh()
{
    const auto &bilan = _watch(bilanComptageProvider);
    // The value is ignored; watching it makes a change of session run refresh again, so that the
    // owner check below is made for the current user.
    _watch(Auth::authStateProvider);
    auto *pile = static_cast<QStackedLayout *>(layout());
    if (!bilan) {
        pile->setCurrentIndex(0);
        return;
    }
    pile->setCurrentIndex(1);
    _proprietaire = _container.read(inventaireActionsProvider)->estProprietaire();

    // Deleting the old summary also takes it out of _haut, so the new one added at the end
    // replaces it instead of piling up underneath.
    delete _resume;
    auto *resume = new QWidget;
    _resume = resume;
    auto *v = new QVBoxLayout(resume);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(12);
    auto *tuiles = new QHBoxLayout;
    tuiles->setSpacing(12);
    auto *comptes = new Shared::StatTile(u"Comptés"_s, {.valeur = u"%1 / %2"_s.arg(bilan->nbComptes).arg(bilan->nbACompter)});
    comptes->setObjectName(u"tuileComptes"_s);
    comptes->setProperty("valeur", u"%1 / %2"_s.arg(bilan->nbComptes).arg(bilan->nbACompter));
    tuiles->addWidget(comptes, 1);
    const int nbEcarts = int(bilan->ecarts.size());
    // The number of differences is shown to the owner alone; another user sees how many products
    // were counted and a note that the owner will see the rest.
    if (_proprietaire) {
        Shared::StatTile::Options o{.valeur = QString::number(nbEcarts)};
        if (nbEcarts > 0)
            o.couleurValeur = Couleurs::erreur;
        auto *differences = new Shared::StatTile(u"Différences"_s, o);
        differences->setObjectName(u"tuileDifferences"_s);
        differences->setProperty("valeur", QString::number(nbEcarts));
        tuiles->addWidget(differences, 1);
    }
    v->addLayout(tuiles);
    if (!_proprietaire) {
        v->addWidget(noteInventaire(Shared::Icones::personne, u"Le patron verra les différences et validera la correction des quantités."_s));
    } else if (nbEcarts == 0) {
        v->addWidget(noteInventaire(Shared::Icones::cocheCercle, u"Tout correspond : ce qui a été compté est égal au stock."_s));
    } else {
        auto *montants = new QHBoxLayout;
        montants->setSpacing(12);
        // Each amount gets a tile only when it is above zero. With 1500 missing and nothing in
        // surplus, the one tile takes the whole row.
        if (bilan->valeurManquante() > 0) {
            auto *t = new Shared::StatTile(u"Valeur manquante"_s, {.montant = bilan->valeurManquante(), .couleurValeur = Couleurs::erreur});
            t->setObjectName(u"tuileManquante"_s);
            montants->addWidget(t, 1);
        }
        if (bilan->valeurSurplus() > 0) {
            auto *t = new Shared::StatTile(u"En trop"_s, {.montant = bilan->valeurSurplus(), .couleurValeur = Couleurs::vert});
            t->setObjectName(u"tuileSurplus"_s);
            montants->addWidget(t, 1);
        }
        // Differences can exist while both amounts are zero, and then the row stays empty. A
        // layout that was never added has no parent to free it, so it is deleted by hand.
        if (montants->count() > 0)
            v->addLayout(montants);
        else
            delete montants;
        QList<RangeeEcart> rangees;
        for (const EcartProduit &e : bilan->ecarts)
            rangees.append({e.produit.nom, e.stockTheorique, e.quantiteComptee, e.valeur});
        v->addWidget(new CarteEcarts(rangees));
    }
    _haut->addWidget(resume);
    majBoutons();
}

// Depends only on the two flags, so a refresh that arrives during a send keeps the loading state.
// The way back to counting is disabled until the send has ended.
void BilanComptageScreen::majBoutons()
{
    _envoyer->setText(_proprietaire ? u"Valider et corriger le stock"_s : u"Envoyer au patron"_s);
    _envoyer->setIcone(_proprietaire ? Shared::Icones::coche : Shared::Icones::envoyer);
    _envoyer->setLoading(_envoi);
    _continuer->setEnabled(!_envoi);
}

QCoro::Task<void> BilanComptageScreen::envoyer()
{
    const std::optional<BilanComptage> bilan = _container.read(bilanComptageProvider);
    // Without a result there is nothing to send, and a send under way must not be doubled.
    if (!bilan || _envoi)
        co_return;
    const Async::StopToken stop = _lifetime.token();
    const int restants = bilan->nbRestants();
    // The question is asked only when products remain uncounted, with their number in the title. A
    // complete count is sent straight away.
    if (restants >= 1) {
        Shared::OptionsConfirmation options;
        options.message = u"Leur stock ne changera pas. Envoyer quand même ?"_s;
        auto question = Shared::confirmer(this, u"Envoyer"_s, titreRestants(restants), options);
        const bool oui = co_await std::move(question);
        // Nothing has been changed at this point, so a refusal or a closed screen can return
        // without restoring any state.
        if (!oui || stop.stopRequested())
            co_return;
    }
    _envoi = true;
    majBoutons();
    auto actions = _container.read(inventaireActionsProvider);
    // The remark is read before the wait, so the text sent is the one present when the send began.
    const QString remarque = _remarque->text();
    std::optional<Remote::Inventaire> envoye;
    QString erreur;
    try {
        auto envoi = actions->envoyer(remarque);
        envoye = co_await std::move(envoi);
    } catch (const EtatComptageException &) {
        erreur = u"Aucun produit compté."_s;
    } catch (const Async::Cancelled &) {
        // Cancellation is passed on before the general handler can report it as a failed send.
        throw;
    } catch (...) {
        erreur = Core::messageErreur(std::current_exception()) + u" Le comptage reste enregistré sur le téléphone."_s;
    }
    // From here on members and widgets are used again, which is possible only if the screen still
    // exists.
    if (stop.stopRequested())
        co_return;
    // envoye is still empty when one of the handlers above has set erreur. Clearing _envoi enables
    // the buttons again, and the remark is still in its field for another try.
    if (!envoye) {
        _envoi = false;
        majBoutons();
        Shared::AppSnackbar::error(this, erreur);
        co_return;
    }
    // The success message is attached to the window because the route change below leaves this
    // screen, and a message attached to the screen could disappear with it. The error above uses
    // the screen itself, as the user stays there.
    QWidget *fenetre = window();
    // The wording follows the status that came back and not _proprietaire, so it says the
    // quantities are corrected only when the count is reported as VALIDE.
    Shared::AppSnackbar::success(fenetre, envoye->statut == QLatin1String("VALIDE")
                                              ? u"Comptage validé : les quantités sont corrigées."_s
                                              : u"Comptage envoyé au patron pour validation."_s);
    if (auto *routeur = Router::Router::of(this))
        routeur->go(kRouteInventaires);
}

} // namespace Kovalu::Stock

#include "moc_inventaire_bilan_screen.cpp"
