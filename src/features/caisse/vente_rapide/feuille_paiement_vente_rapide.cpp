/*
 * Takes a quick sale from the payment sheet to its receipt. ouvrirFeuillePaiement shows the sheet
 * and shares with it a flag that payer raises and a completion settled through fini, so its caller
 * resumes after the receipt, or as soon as the sheet closes when no payment was started. payer
 * copies the fields into a DemandePaiement and launches encaisser, a static coroutine that may
 * outlive the sheet and therefore checks the widgets' stop tokens after its waits. Paying on
 * credit first opens ChoixClient, whose choice must be in the selected-customer provider before
 * payer runs.
 */
#include "features/caisse/vente_rapide/feuille_paiement_vente_rapide.h"

#include "core/horloge.h"
#include "core/retours_sensoriels.h"
#include "features/auth/auth.h"
#include "features/caisse/caisse.h"
#include "features/caisse/noyau/caisse_notifier.h"
#include "features/caisse/noyau/lignes_vente.h"
#include "features/caisse/paiement/paiement_dialog.h"
#include "features/caisse/paiement/pieces_paiement.h"
#include "features/caisse/recu/ticket_dialog.h"
#include "features/caisse/vente_rapide/elements_paiement.h"
#include "features/restaurant/restaurant.h"
#include "features/activite/activite.h"
#include "features/tiers/tiers.h"
#include "framework/async/completion.h"
#include "framework/async/task.h"
#include "framework/ui/lifetime_of.h"
#include "framework/ui/next_turn.h"
#include "shared/amount_text.h"
#include "shared/app_button.h"
#include "shared/app_snackbar.h"
#include "shared/champs.h"
#include "shared/feuille.h"
#include "shared/icone.h"
#include "shared/layout.h"
#include "shared/modes_paiement.h"
#include "shared/theme/colors.h"
#include "shared/theme/typography.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QScrollArea>
#include <QVBoxLayout>

#include <span>

using namespace Qt::StringLiterals;

namespace Kovalu::Caisse {

using Models::Activite::Fonction;
using Models::Activite::Metier;
namespace Couleurs = Theme::Couleurs;
namespace Modes = Models::ModesPaiement;

namespace {

constexpr int kChiffresMontant = 9;

// Nothing unless the state holds a value, which lets demande tell a setting that is off from one
// that is not known yet.
template <typename T>
std::optional<T> valeurChargee(const State::AsyncValue<T> &v)
{
    return v.hasValue() ? v.valueOrNull() : std::nullopt;
}

QList<Restaurant::ArticleVenteRapide> articlesDuPanier(const QList<PanierItem> &panier)
{
    QList<Restaurant::ArticleVenteRapide> articles;
    for (const PanierItem &l : panier)
        articles.push_back({.nom = l.nom, .quantite = l.quantite});
    return articles;
}

// The header first, then the sale: both before the sheet closes.
QCoro::Task<bool> enregistrerVenteRapide(State::ProviderContainer &container, QString mode,
                                         std::optional<QString> operateur, OptionsVente options,
                                         std::shared_ptr<EnteteRecu> entete)
{
    // Awaited before the sale is started: if reading the header throws, enregistrerVente is not
    // reached and nothing is recorded. The result goes into the shared header, which encaisser
    // reads once the sale is done.
    auto lecture = lireEnteteRecu(container);
    *entete = co_await std::move(lecture);
    auto vente = container.read(caisseProvider.notifier()).enregistrerVente(mode, operateur, options);
    const bool faite = co_await std::move(vente);
    co_return faite;
}

} // namespace

// --- FeuillePaiement ---------------------------------------------------------------------------

FeuillePaiement::FeuillePaiement(State::ProviderContainer &container, Shared::Dialogue &dialogue, QWidget *racine,
                                 std::function<void()> fini, std::shared_ptr<bool> lance, QWidget *parent)
    : QWidget(parent), _container(container), _dialogue(dialogue), _racine(racine), _fini(std::move(fini)),
      _lance(std::move(lance))
{
    setObjectName(u"FeuillePaiement"_s);
    const auto metier = _container.read(Activite::activiteActiveProvider).metier();
    // Decided once for the sheet's life. A restaurant gets the kind of order and the delivery
    // fields; elsewhere there are the quick notes, the amount given and the change. The pointers
    // of the other layout are tested before use in the rest of the class.
    _restaurant = metier && *metier == Metier::restaurant;
    const bool bureau = Shared::estBureau(racine ? racine : this);

    // The sheet takes the height of its content up to its cap and scrolls beyond it.
    auto *exterieur = new QVBoxLayout(this);
    exterieur->setContentsMargins(0, 0, 0, 0);
    _corps = new QWidget;
    _corps->setObjectName(u"corps"_s);
    auto *defile = new QScrollArea(this);
    defile->setWidgetResizable(true);
    defile->setFrameShape(QFrame::NoFrame);
    defile->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    defile->setWidget(_corps);
    defile->viewport()->setAutoFillBackground(false);
    // Has to come after setWidget, which switches the automatic background of its widget on.
    _corps->setAutoFillBackground(false);
    exterieur->addWidget(defile);
    auto *colonne = new QVBoxLayout(_corps);
    colonne->setContentsMargins(20, bureau ? 20 : 4, 20, 20);
    colonne->setSpacing(10);

    auto *aEncaisser = new QLabel(u"À encaisser"_s, this);
    Theme::appliquerStyle(aEncaisser, Theme::Styles::labelMedium().avecCouleur(Couleurs::encreLegere));
    colonne->addWidget(aEncaisser, 0, Qt::AlignHCenter);
    // The zero is a placeholder until rafraichir writes the real total.
    _montantTotal = new Shared::AmountText(0, Theme::Styles::chiffresGrand(), true, false, Qt::AlignCenter, this);
    _montantTotal->setObjectName(u"totalAEncaisser"_s);
    colonne->addWidget(_montantTotal);
    _nombre = new QLabel(this);
    _nombre->setObjectName(u"nombreArticles"_s);
    _nombre->setAlignment(Qt::AlignCenter);
    Theme::appliquerStyle(_nombre, Theme::Styles::bodyMedium().avecCouleur(Couleurs::encreLegere));
    colonne->addWidget(_nombre);
    colonne->addSpacing(4);

    if (_restaurant) {
        _selecteur = new Shared::SelecteurPilule(
            {{QString(Services::surPlace), u"Sur place"_s}, {QString(Services::emporter), u"Emporter"_s}, {QString(Services::livraison), u"Livrer"_s}},
            _type, this);
        _selecteur->setObjectName(u"typeCommande"_s);
        // The kind of order is stored before rafraichir, which compares it to decide whether the
        // delivery fields show.
        connect(_selecteur, &Shared::SelecteurPilule::change, this, [this](const QVariant &v) {
            _type = v.toString();
            _selecteur->setSelection(v);
            rafraichir();
        });
        colonne->addWidget(_selecteur);
        _livraison = new QWidget(this);
        auto *champs = new QVBoxLayout(_livraison);
        champs->setContentsMargins(0, 0, 0, 0);
        champs->setSpacing(8);
        _telephone = new Shared::AppTextField(u"Téléphone du client (facultatif)"_s, QString(), Shared::Icones::telephone, _livraison);
        _telephone->setObjectName(u"telephoneLivraison"_s);
        _telephone->setMaxLength(20);
        // Digits, plus signs and spaces; the empty text passes as well, since the number is
        // optional.
        _telephone->champ()->setValidator(new QRegularExpressionValidator(QRegularExpression(u"[0-9+ ]*"_s), _telephone));
        _telephone->champ()->setInputMethodHints(Qt::ImhDialableCharactersOnly);
        champs->addWidget(_telephone);
        _adresse = new Shared::AppTextField(u"Adresse (facultatif)"_s, QString(), Shared::Icones::lieu, _livraison);
        _adresse->setObjectName(u"adresseLivraison"_s);
        _adresse->setMaxLength(250);
        champs->addWidget(_adresse);
        // The delivery fields keep their room under the other kinds of order, so choosing delivery
        // does not change the height the sheet asks for.
        QSizePolicy garde = _livraison->sizePolicy();
        garde.setRetainSizeWhenHidden(true);
        _livraison->setSizePolicy(garde);
        colonne->addWidget(_livraison);
    } else {
        colonne->addWidget(new Internal::Titre(u"Le client donne (facultatif)"_s, this));
        _rangeeBillets = new QWidget(this);
        auto *rangee = new QHBoxLayout(_rangeeBillets);
        rangee->setContentsMargins(0, 0, 0, 0);
        rangee->setSpacing(8);
        colonne->addWidget(_rangeeBillets);
        auto *montant = new Shared::MontantField(u"Autre montant"_s, this);
        montant->setObjectName(u"montant-recu"_s);
        montant->setMaxLength(kChiffresMontant);
        montant->setAutofocus(bureau);
        _montant = montant;
        connect(montant, &Shared::MontantField::change, this, [this] { rafraichirMontant(); });
        // Enter does not go through the cash button, so the conditions that disable the button are
        // tested again here.
        connect(montant, &QLineEdit::returnPressed, this, [this] {
            if (!occupe() && !manque())
                payer(Modes::especes);
        });
        colonne->addWidget(montant);
        // Its place kept while hidden: the sheet is sized once, to its fullest content.
        _monnaie = new Internal::Monnaie(false, 0, this);
        QSizePolicy garde = _monnaie->sizePolicy();
        garde.setRetainSizeWhenHidden(true);
        _monnaie->setSizePolicy(garde);
        _monnaie->hide();
        colonne->addWidget(_monnaie);
    }

    colonne->addSpacing(4);
    colonne->addWidget(new Internal::Titre(u"Moyen de paiement"_s, this));
    _especes = new Shared::AppButton(u"Espèces"_s, [this] { payer(Modes::especes); }, Shared::AppButtonVariant::primary, this);
    _especes->setObjectName(u"payerEspeces"_s);
    _especes->setIcone(Shared::Icones::especes);
    _especes->setFullWidth(true);
    colonne->addWidget(_especes);
    // Put off to the next turn because the sheet is still being built and not shown yet. With the
    // focus there, the keyboard can take the cash payment straight away.
    if (_restaurant && bureau)
        Ui::onNextTurn(_especes, [b = _especes] { b->setFocus(Qt::OtherFocusReason); });

    auto *rangeeOperateurs = new QHBoxLayout;
    rangeeOperateurs->setSpacing(8);
    for (const Shared::OperateurMobileMoney &op : Shared::operateursMobileMoney()) {
        const QString code = op.code;
        // Only the first word of the label goes on the narrow card: "Alpha Money" gives "Alpha".
        // The action captures a copy of the code, since op is only a loop reference.
        auto *tuile = new Internal::Operateur(code, op.libelle.section(u' ', 0, 0),
                                              [this, code] { payer(Modes::mobileMoney, code); }, this);
        _operateurs << tuile;
        rangeeOperateurs->addWidget(tuile, 1);
    }
    colonne->addLayout(rangeeOperateurs);

    // Credit needs the activity's credit function and is not offered in a restaurant.
    if (!_restaurant && _container.read(Activite::activiteActiveProvider).a(Fonction::credits)) {
        _credit = new Shared::AppButton(u"À crédit"_s, [this] { aCredit(); }, Shared::AppButtonVariant::outlined, this);
        _credit->setObjectName(u"payerCredit"_s);
        // An Enter in the amount field pays in cash, never on credit.
        _credit->setAutoDefault(false);
        _credit->setFullWidth(true);
        colonne->addWidget(_credit);
    }
    // Kept last: rafraichir uses the total, the count and the cash button without testing them, so
    // they must all exist before it first runs.
    _watch.refresh();
}

// Null outside a restaurant, where the delivery fields are not created.
QLineEdit *FeuillePaiement::champTelephone() const
{
    return _telephone ? _telephone->champ() : nullptr;
}

QLineEdit *FeuillePaiement::champAdresse() const
{
    return _adresse ? _adresse->champ() : nullptr;
}

// Measured on the inner layout, since the scroll area's own hint does not follow the full height
// of its content. Content of 300 × 520 asks for 360 × 520.
QSize FeuillePaiement::sizeHint() const
{
    const QSize contenu = _corps->layout()->totalSizeHint();
    return {std::max(contenu.width(), 360), contenu.height()};
}

// The width is ignored: the height asked for is the same at every width.
int FeuillePaiement::heightForWidth(int) const
{
    return sizeHint().height();
}

// Null while the change row is hidden. isVisibleTo looks at the row's own state in the sheet, so
// the answer also holds while the sheet itself is not on screen.
Internal::Monnaie *FeuillePaiement::monnaie() const
{
    return _monnaie && _monnaie->isVisibleTo(this) ? _monnaie : nullptr;
}

// Reckons the basket as a cash sale whatever is paid with in the end, as both the total shown and
// the change come from it. In a restaurant the amount given is passed as empty text.
MontantsVente FeuillePaiement::montantsEspeces() const
{
    const QList<PanierItem> &panier = _container.read(panierProvider);
    return montantsVenteRapide(std::span<const PanierItem>(panier.cbegin(), panier.cend()),
                               _container.read(remiseGlobaleProvider), Modes::especes, _restaurant,
                               _montant ? _montant->text() : QString());
}

// Tells whether the amount typed falls short of the total; false in a restaurant, where no amount
// is asked for.
bool FeuillePaiement::manque() const
{
    return !_restaurant && _montant && rendu(montantsEspeces().paiement).manque;
}

// Brings the whole sheet in line with the basket, the discount and the payment in progress. It
// runs again when one of the followed providers changes, when the kind of order changes, and
// around the recording to lock and release the buttons.
void FeuillePaiement::rafraichir()
{
    const QList<PanierItem> &panier = _watch(panierProvider);
    _watch(remiseGlobaleProvider);
    // Followed so that they are loaded by the time the seller pays: the receipt's shop and, in a
    // restaurant, whether this device prints the kitchen ticket.
    _watch(Auth::boutiqueInfoProvider);
    if (_restaurant)
        _watch(Restaurant::imprimeBonsCuisineProvider);
    // Stored before rafraichirMontant is called below, as the quick notes are worked out from it,
    // and later copied into the payment request.
    _total = montantsEspeces().paiement.total;
    _articles = 0;
    for (const PanierItem &l : panier)
        _articles += l.quantite;
    _montantTotal->setMontant(_total);
    _nombre->setText(texteNombreArticles(_articles));
    if (_livraison)
        _livraison->setVisible(_type == Services::livraison);
    // The cash button has two rules: with an amount field it also depends on what is missing,
    // which rafraichirMontant checks; without one only a running payment blocks it.
    if (_montant)
        rafraichirMontant();
    else
        _especes->setEnabled(!occupe());
    // Mobile money ignores the amount typed: a sum too small for cash leaves these cards usable.
    for (Internal::Operateur *tuile : std::as_const(_operateurs))
        tuile->setEnabled(!occupe());
    if (_credit)
        _credit->setEnabled(!occupe());
}

// Redoes what depends on the amount given: the notes, the change row and the cash button. Called
// alone on typing, it leaves the total and the other buttons untouched.
void FeuillePaiement::rafraichirMontant()
{
    const double donne = montantDonne(_montant->text());
    // Later: the tapped note is still in its click handler.
    for (Internal::Billet *ancien : std::as_const(_billets)) {
        // Hidden at once so that the layout gives its place to the new notes, although the object
        // lives until the event loop comes round.
        ancien->hide();
        ancien->deleteLater();
    }
    _billets.clear();
    const QList<double> montants = montantsRapides(_total);
    for (qsizetype i = 0; i < montants.size(); ++i) {
        const double m = montants.at(i);
        // The note equal to the amount given is marked. recu writes whole units in the field, so
        // tapping 5000 gives 5000 back and that note turns dark.
        auto *billet = new Internal::Billet(libelleBillet(m, i == 0), donne == m, [this, m] { recu(m); }, _rangeeBillets);
        billet->setObjectName(u"billet"_s);
        _rangeeBillets->layout()->addWidget(billet);
        _billets << billet;
    }
    const Rendu r = rendu(montantsEspeces().paiement);
    _monnaie->afficher(r.manque, r.montant);
    // With nothing typed there is neither change nor shortfall to announce, so the row stays
    // hidden and only keeps its place.
    _monnaie->setVisible(donne > 0);
    _especes->setEnabled(!occupe() && !manque());
}

// Only fills the field. Its change signal leads to rafraichirMontant, which replaces the very note
// being tapped.
void FeuillePaiement::recu(double montant)
{
    _container.read(Core::audioPlayerProvider)->clicSelection();
    // Turned into an integer first: QString::number on a double would write 1000000 as "1e+06".
    _montant->setText(QString::number(qint64(std::llround(montant))));
}

// Copies everything the payment needs out of the widgets, so that encaisser has no field to read
// once it has waited. Fields the layout lacks become empty texts.
DemandePaiement FeuillePaiement::demande(const QString &mode, std::optional<QString> operateur) const
{
    const QList<PanierItem> &panier = _container.read(panierProvider);
    DemandePaiement d;
    d.mode = mode;
    d.operateur = std::move(operateur);
    d.restaurant = _restaurant;
    d.type = _type;
    d.telephone = _telephone ? _telephone->text() : QString();
    d.adresse = _adresse ? _adresse->text() : QString();
    d.montantSaisi = _montant ? _montant->text() : QString();
    d.total = _total;
    d.articles = articlesDuPanier(panier);
    // Stays empty while the setting is not loaded, which is not the same as false.
    d.bonsCuisine = valeurChargee(_container.read(Restaurant::imprimeBonsCuisineProvider));
    return d;
}

void FeuillePaiement::payer(const QString &mode, std::optional<QString> operateur)
{
    // A second press during a payment is dropped here, even if it comes from a path other than a
    // button.
    if (occupe())
        return;
    *_lance = true;
    // The flag is raised before the launch, because the sheet may be closed by the time its opener
    // reads it. The guard, the request and fini are passed by value: the coroutine owns its copies
    // and can finish after the sheet is gone.
    Async::launch(encaisser(this, _container, _racine, &_dialogue, _garde, demande(mode, std::move(operateur)), _fini));
}

// The order matters: copy the state, record, close the sheet, then show and print the receipt.
// Each return and each rethrow calls fini first; a new way out has to do the same, or
// ouvrirFeuillePaiement keeps waiting.
QCoro::Task<void> FeuillePaiement::encaisser(FeuillePaiement *moi, State::ProviderContainer &container, QWidget *racine,
                                             Shared::Dialogue *dialogue, GardePaiement garde, DemandePaiement demande,
                                             std::function<void()> fini)
{
    // The tokens are taken before the first wait, while the pointers are known to be good. After a
    // wait, each pointer may be used only if its own token has not been stopped.
    const Ui::LifetimeOf vieFeuille(moi);
    const Async::StopToken feuillePartie = vieFeuille.token();
    const Ui::LifetimeOf vieDialogue(dialogue);
    const Async::StopToken dialoguePartie = vieDialogue.token();
    const Ui::LifetimeOf vieRacine(racine);
    const Async::StopToken racinePartie = vieRacine.token();

    // Everything the sale, its tickets and its receipt need, taken before recording.
    const QList<PanierItem> panier = container.read(panierProvider);
    const std::optional<Local::LocalTier> client = container.read(clientSelectionneProvider);
    const PaiementPrepare prepare = preparerPaiement(demande);
    auto horloge = container.read(Core::horlogeProvider);
    auto imprimantes = container.read(Shared::Impression::thermalPrintServiceProvider);
    auto entete = std::make_shared<EnteteRecu>();
    // Two levels of absence: the outer one when the state has no value, the inner one when there
    // is no shop. Both lead to the same call with nullopt.
    const std::optional<std::optional<Models::BoutiqueModel>> boutique = container.read(Auth::boutiqueInfoProvider).valueOrNull();
    const QString nomBoutique = nomBoutiqueTickets(boutique ? *boutique : std::nullopt);
    const QString mode = demande.mode;
    const std::optional<QString> operateur = demande.operateur;
    const OptionsVente options = prepare.options;
    // Holds copies of the sale's details and a share of the header, so it does not depend on this
    // scope; only the container is held by reference and must outlive the sale.
    std::function<QCoro::Task<bool>()> enregistrer = [&container, mode, operateur, options, entete] {
        return enregistrerVenteRapide(container, mode, operateur, options, entete);
    };

    bool faite = false;
    std::optional<QString> echec;
    try {
        // Started before rafraichir and awaited after it, so that occupe() is already true when
        // the buttons are refreshed. moi needs no token here, as nothing has been awaited yet.
        auto paiement = garde.payer(std::move(enregistrer));
        moi->rafraichir(); // every payment button turns disabled
        faite = co_await std::move(paiement);
    } catch (const Async::Cancelled &) {
        // A cancelled payment closes the sheet as not paid, releases the opener, and passes the
        // cancellation on.
        if (!dialoguePartie.stopRequested())
            dialogue->fermerAvec(false);
        fini();
        throw;
    } catch (...) {
        // Only the message is kept at this point: it is shown further down, on the window, once
        // the sheet has closed.
        echec = messageEchecVente(std::current_exception());
    }
    // The payment is over, so the buttons are brought up to date if the sheet still exists.
    if (!feuillePartie.stopRequested())
        moi->rafraichir();
    // Closed in success and in failure alike; the result tells them apart.
    if (!dialoguePartie.stopRequested())
        dialogue->fermerAvec(faite);
    if (echec) {
        if (!racinePartie.stopRequested())
            Shared::AppSnackbar::error(racine, *echec);
        fini();
        co_return;
    }
    auto &caisse = container.read(caisseProvider.notifier());
    // Without a recorded sale, or without its amounts, there is no receipt to build.
    if (!faite || !caisse.derniersMontants()) {
        fini();
        co_return;
    }

    try {
        container.read(Core::audioPlayerProvider)->impactFort();
        // The receipt, on screen and on paper, is the sale as the recording stored it.
        const MontantsVente montants = *caisse.derniersMontants();
        const QDateTime maintenant = horloge->now();
        const VenteResume recu = recuVenteRapide(panier, montants, *entete, demande, prepare, client,
                                                 caisse.derniereVenteId(), caisse.dernierNumeroCommande(), maintenant,
                                                 nomBoutique);
        // Launched and not awaited: the confirmation on screen does not wait for the paper. It
        // comes before the window test, so the ticket is printed even if the window has gone.
        Async::launch(imprimerVenteRapide(imprimantes, {.recu = recu, .articles = prepare.articles, .bonCuisine = prepare.bonCuisine},
                                          maintenant.toLocalTime()));

        if (!racinePartie.stopRequested()) {
            const bool credit = montants.paiement.mode == Modes::credit;
            // The message is built from the recorded amounts and not from the request, so the
            // total and the change are those of the stored sale.
            const QString message = messageVenteEncaissee(recu.numeroCommande, credit, recu.clientNom,
                                                          montants.paiement.total, montants.paiement.monnaie);
            co_await montrerVenteEncaissee(racine, message, *horloge);
        }
        // Tested again after each wait: the window may close during the confirmation or while the
        // printer is being looked up.
        if (!racinePartie.stopRequested()) {
            auto question = imprimantes->savedPrinter();
            const std::optional<Shared::Impression::SavedPrinter> imprimante = co_await std::move(question);
            // Taken from the presence of a saved printer, since the printing launched above has
            // not been waited for.
            const bool dejaImprime = imprimante.has_value();
            if (!racinePartie.stopRequested()) {
                auto dialogueRecu = TicketDialog::afficher(racine, container, recu, dejaImprime);
                co_await std::move(dialogueRecu);
            }
        }
    } catch (const Async::Cancelled &) {
        fini();
        throw;
    } catch (...) {
        // The sale is recorded: what only shows it ends here, without a message.
    }
    // Reached once the receipt is closed, or straight after the printing is launched when the
    // window is gone.
    fini();
}

// The busy test avoids opening the customer list for nothing; payer makes it again, as choosing
// takes time.
void FeuillePaiement::aCredit()
{
    if (occupe())
        return;
    Async::launch(choisirEtPayer(this, _container, _racine));
}

QCoro::Task<void> FeuillePaiement::choisirEtPayer(FeuillePaiement *moi, State::ProviderContainer &container, QWidget *racine)
{
    const Ui::LifetimeOf vie(moi);
    const Async::StopToken partie = vie.token();
    auto choix = choisirClientCredit(container, racine ? racine : moi);
    const std::optional<Local::LocalTier> client = co_await std::move(choix);
    // The order of the tests counts: the token comes before moi is used, since the sheet may have
    // been destroyed during the choice. A sheet that is merely hidden, or a list closed without a
    // choice, also ends here without a payment.
    if (!client || partie.stopRequested() || !moi->isVisible())
        co_return;
    // Set before payer, because encaisser reads the selected customer from this provider as soon
    // as it starts.
    container.read(clientSelectionneProvider.notifier()).set(client);
    moi->payer(Modes::credit);
}

// --- ChoixClient -------------------------------------------------------------------------------

ChoixClient::ChoixClient(State::ProviderContainer &container, Shared::Dialogue &dialogue,
                         std::shared_ptr<std::optional<Local::LocalTier>> choisi, QWidget *parent)
    : QWidget(parent), _container(container), _dialogue(dialogue), _choisi(std::move(choisi))
{
    setObjectName(u"ChoixClient"_s);
    auto *colonne = new QVBoxLayout(this);
    colonne->setContentsMargins(16, 4, 16, 16);
    colonne->setSpacing(10);
    auto *titre = new QLabel(u"À crédit : quel client ?"_s, this);
    Theme::appliquerStyle(titre, Theme::Styles::titleLarge().avecPoids(QFont::Bold));
    colonne->addWidget(titre);
    _recherche = new Shared::ChampRecherche(u"Nom ou téléphone"_s, this);
    _recherche->setObjectName(u"rechercheClient"_s);
    connect(_recherche, &QLineEdit::textChanged, this, [this] { rafraichir(); });
    // Waits for the next turn, as the field is not on screen while the constructor runs.
    Ui::onNextTurn(_recherche, [r = _recherche] { r->setFocus(Qt::OtherFocusReason); });
    colonne->addWidget(_recherche);

    auto *defilement = new QScrollArea(this);
    defilement->setWidgetResizable(true);
    defilement->setFrameShape(QFrame::NoFrame);
    auto *contenu = new QWidget(defilement);
    contenu->setObjectName(u"listeClients"_s);
    // The selector names this widget alone, so the white background does not spread to the rows
    // inside it.
    contenu->setStyleSheet(u"#listeClients { background: white; }"_s);
    _lignes = new QVBoxLayout(contenu);
    _lignes->setContentsMargins(0, 0, 0, 0);
    _lignes->setSpacing(4);
    _vide = new QLabel(contenu);
    _vide->setObjectName(u"aucunClient"_s);
    _vide->setAlignment(Qt::AlignCenter);
    _vide->setWordWrap(true);
    Theme::appliquerStyle(_vide, Theme::Styles::bodyMedium().avecCouleur(Couleurs::encreLegere));
    // The message first and the stretch last are the two fixed items of this layout; rafraichir
    // places the customers between them and counts on both being there.
    _lignes->addWidget(_vide);
    _lignes->addStretch(1);
    defilement->setWidget(contenu);
    colonne->addWidget(defilement, 1);
    _watch.refresh();
}

QStringList ChoixClient::noms() const
{
    QStringList n;
    for (const Local::LocalTier &c : _affiches)
        n << c.nom;
    return n;
}

// Empty when the message is hidden, even if the label still holds an older text.
QString ChoixClient::messageVide() const
{
    return _vide->isVisibleTo(this) ? _vide->text() : QString();
}

// index is a position in the customers currently shown, not in the full list. One that is out of
// range is ignored and leaves the sheet open.
void ChoixClient::choisir(int index)
{
    if (index < 0 || size_t(index) >= _affiches.size())
        return;
    *_choisi = _affiches.at(size_t(index));
    // Closed after the choice is stored, since choisirClientCredit reads it as soon as the sheet
    // ends. The value passed here is not what it reads.
    _dialogue.fermerAvec(index);
}

// Rebuilds the rows from the customers and the search text, on every keystroke and whenever the
// followed list changes.
void ChoixClient::rafraichir()
{
    const auto &clients = _watch(Tiers::clientsProvider);
    // Empties everything between the two fixed items. With three customers the count is 5, and
    // position 1 is taken three times until 2 remain.
    while (_lignes->count() > 2) {
        QLayoutItem *item = _lignes->takeAt(1);
        // The widget is deleted on its own, because deleting the layout item does not delete it.
        delete item->widget();
        delete item;
    }
    _affiches.clear();
    // No list yet: a failed read is announced, while a plain wait shows neither message nor row.
    if (!clients.hasValue()) {
        _vide->setText(clients.hasError() ? u"Les clients n’ont pas pu être lus. Réessayez."_s : QString());
        _vide->setVisible(clients.hasError());
        return;
    }
    const std::vector<Local::LocalTier> &tous = *clients.valueOrNull();
    _affiches = clientsTrouves(tous, _recherche->text());
    // The wording depends on whether there are no customers at all or only none matching the
    // search.
    _vide->setText(messageAucunClient(tous.empty()));
    _vide->setVisible(_affiches.empty());
    for (size_t i = 0; i < _affiches.size(); ++i) {
        const Local::LocalTier &c = _affiches.at(i);
        // The action keeps the position, not a reference to the customer: _affiches is replaced on
        // each refresh, together with the rows that point into it.
        const int index = int(i);
        auto *ligne = new LigneClient({.titre = c.nom, .sousTitre = detailClient(c).value_or(QString()),
                                       .action = [this, index] { choisir(index); }});
        // Inserted just before the stretch: the first row goes to 1, the next to 2, which keeps
        // the order of the search result.
        _lignes->insertWidget(_lignes->count() - 1, ligne);
    }
}

QCoro::Task<std::optional<Local::LocalTier>> choisirClientCredit(State::ProviderContainer &container, QWidget *contexte)
{
    // Shared with the sheet so that it outlives it. It stays empty when the sheet is closed
    // without a choice, and the caller then receives nullopt.
    auto choisi = std::make_shared<std::optional<Local::LocalTier>>();
    const int hauteur = contexte && contexte->window() ? int(contexte->window()->height() * 0.7) : 480;
    Shared::ConstructeurContenu contenu = [&container, choisi, hauteur](Shared::Dialogue &d) -> QWidget * {
        d.setHauteurMaxRelative(0.7);
        auto *choix = new ChoixClient(container, d, choisi);
        // In a window 1000 high, hauteur is 700 and the list asks for at least 660. Without a
        // window 480 gives 440, and under a height of about 400 the floor of 240 takes over.
        choix->setMinimumHeight(std::max(240, hauteur - 40));
        return choix;
    };
    Shared::OptionsFeuille options;
    options.isScrollControlled = true;
    options.showDragHandle = true;
    auto feuille = Shared::afficherFeuille(std::move(contenu), contexte, options);
    co_await std::move(feuille);
    co_return std::optional<Local::LocalTier>(*choisi);
}

QCoro::Task<void> ouvrirFeuillePaiement(State::ProviderContainer &container, QWidget *contexte)
{
    // Guards the window until the sheet is built: if it is destroyed before that, the sheet
    // receives a null root instead of a dangling pointer.
    QPointer<QWidget> racine(contexte ? contexte->window() : nullptr);
    QWidget *ou = racine ? racine.data() : contexte;
    Async::Completion<> suite;
    auto lance = std::make_shared<bool>(false);
    const bool bureau = Shared::estBureau(ou);
    Shared::ConstructeurContenu contenu = [&container, racine, suite, lance, bureau](Shared::Dialogue &d) -> QWidget * {
        if (bureau) {
            // A window sized to its content, narrower than the checkout's own payment.
            d.setLargeurs(0, 440);
            d.setMargesFenetre(24, 24);
        }
        d.setHauteurMaxRelative(0.9);
        // The sheet receives its own copy of the completion, tied to the one awaited below. The
        // lambda is mutable because setValue changes the captured copy.
        return new FeuillePaiement(container, d, racine, [suite]() mutable { suite.setValue(); }, lance);
    };
    if (bureau) {
        auto fenetre = Shared::afficherDialogue(ou, std::move(contenu));
        co_await std::move(fenetre);
    } else {
        Shared::OptionsFeuille options;
        options.isScrollControlled = true;
        options.showDragHandle = true;
        auto feuille = Shared::afficherFeuille(std::move(contenu), ou, options);
        co_await std::move(feuille);
    }
    // The sheet closes before the receipt is shown, so a launched payment is waited for
    // separately. Without a launch nobody would settle the completion and this wait would not end,
    // hence the flag.
    if (*lance)
        co_await suite;
}

} // namespace Kovalu::Caisse

#include "moc_feuille_paiement_vente_rapide.cpp"
