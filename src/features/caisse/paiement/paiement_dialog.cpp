/*
 * Runs the checkout of the cart: it works out what is due and what is missing from the seller's
 * choices, records the sale, then shows the acknowledgement and the receipt, or makes a quote
 * instead. `construire` creates the widgets once; after that each edit and each watched provider
 * leads to `rafraichir`, which gathers the inputs with `entrees`, has `calculerPaiement` compute
 * them and shows or hides the blocks. The ways of paying, the operator and the promised date live
 * in the dialog, while the cart, discount, customer and exchange credit live in the container.
 * `encaisser`, `devis` and `choisirDateDans` are coroutines that can outlive the dialog, so they
 * consult stop tokens after waiting and before using a widget.
 */
#include "features/caisse/paiement/paiement_dialog.h"

#include "core/liens_externes.h"
#include "core/errors/server_error.h"
#include "core/horloge.h"
#include "core/impression_pdf.h"
#include "core/partage.h"
#include "core/utils/dates_fr.h"
#include "data/local/app_database_provider.h"
#include "data/models/modes_paiement.h"
#include "features/auth/auth.h"
#include "features/caisse/caisse.h"
#include "features/caisse/noyau/avoir_echange.h"
#include "features/caisse/noyau/caisse_notifier.h"
#include "features/caisse/noyau/imei_manquant_exception.h"
#include "features/caisse/noyau/lignes_vente.h"
#include "features/caisse/noyau/vente_en_cours.h"
#include "features/caisse/paiement/client_picker_dialog.h"
#include "features/caisse/paiement/pieces_paiement.h"
#include "features/caisse/recu/ticket_dialog.h"
#include "features/activite/activite.h"
#include "features/sync/sync.h"
#include "framework/async/task.h"
#include "framework/ui/lifetime_of.h"
#include "shared/amount_text.h"
#include "shared/animations.h"
#include "shared/app_button.h"
#include "shared/app_snackbar.h"
#include "shared/champs.h"
#include "shared/documents/montrer_facture.h"
#include "shared/feuille.h"
#include "shared/icone.h"
#include "shared/images/media_url.h"
#include "shared/layout.h"
#include "shared/modes_paiement.h"
#include "shared/theme/colors.h"
#include "shared/theme/fonts.h"
#include "shared/theme/trait.h"
#include "shared/theme/typography.h"

#include <QCalendarWidget>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QResizeEvent>
#include <QCoreApplication>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

using namespace Qt::StringLiterals;
using Kovalu::Models::Activite::Fonction;
using Kovalu::Models::Activite::Metier;

namespace Kovalu::Caisse {

namespace {

namespace Modes = Models::ModesPaiement;

// Blank and unreadable texts both give 0 here. Use `saisi` where a blank field has to be told
// apart from a typed 0.
double lire(const QString &texte)
{
    return lireNombre(texte).value_or(0.0);
}

// An amount typed, or none when the field is blank; an unreadable text counts as 0.
std::optional<double> saisi(const QString &texte)
{
    if (texte.trimmed().isEmpty())
        return std::nullopt;
    return lire(texte);
}

// Rounds to the nearest whole unit and writes plain digits, the form put into the amount fields
// and their placeholders: 1499.6 gives "1500".
QString entier(double montant)
{
    return QString::number(static_cast<qint64>(std::llround(montant)));
}

QColor c(QRgb argb)
{
    return Theme::couleur(argb);
}

QLabel *libelle(const QString &texte, const Theme::TextStyle &style, QWidget *parent)
{
    auto *l = new QLabel(texte, parent);
    Theme::appliquerStyle(l, style);
    l->setWordWrap(true);
    return l;
}

// The style is tied to the object name so that it colours the box and not the labels inside it.
// Renaming a box made here would lose its background.
QWidget *boite(QRgb fond, QWidget *parent)
{
    auto *b = new QWidget(parent);
    b->setAttribute(Qt::WA_StyledBackground);
    b->setObjectName(u"boite"_s);
    b->setStyleSheet(u"#boite { background: %1; border-radius: 12px; }"_s.arg(c(fond).name(QColor::HexArgb)));
    return b;
}

// A chip that stays pressed. The optional coloured stripe (%4) is written after the general
// border, so that it replaces the left side of it; the radius of 18 is half the minimum height of
// 36, which makes the ends round.
QPushButton *puce(const QString &texte, QWidget *parent, std::optional<QColor> point = std::nullopt)
{
    auto *p = new QPushButton(texte, parent);
    p->setCheckable(true);
    p->setCursor(Qt::PointingHandCursor);
    p->setMinimumHeight(36);
    const QString pointCss = point ? u"border-left: 6px solid %1;"_s.arg(point->name()) : QString();
    p->setStyleSheet(u"QPushButton { background: white; color: %1; border: 1px solid %2; border-radius: 18px; padding: 0 12px; %4 }"
                     " QPushButton:checked { background: %3; border-color: %5; color: %5; }"_s
                         .arg(c(Theme::Couleurs::encre).name(), c(Theme::Couleurs::bordure).name(),
                              c(Theme::Couleurs::vertPale).name(), pointCss, c(Theme::Couleurs::vert).name()));
    return p;
}

std::optional<Local::LocalTier> clientChoisi(State::ProviderContainer &container)
{
    return container.read(clientSelectionneProvider);
}

std::optional<Models::BoutiqueModel> boutiqueChargee(const State::AsyncValue<std::optional<Models::BoutiqueModel>> &v)
{
    return v.hasValue() ? *v.valueOrNull() : std::nullopt;
}

// The reward open to the chosen customer, when the shop runs a loyalty programme.
std::optional<Tiers::RecompenseFidelite> recompenseDe(State::ProviderContainer &container, double total)
{
    // Used when the sale is confirmed, with the same conditions as in `rafraichir`: the shop must
    // have the loyalty function on, and the offer depends on the shop, the customer and the total
    // after discount.
    const auto activite = container.read(Activite::activiteActiveProvider);
    if (!activite.a(Fonction::fidelite))
        return std::nullopt;
    return Tiers::recompenseDisponible(boutiqueChargee(container.read(Auth::boutiqueInfoProvider)),
                                       clientChoisi(container), total);
}

// The way of paying the dialog's choices make, with what was typed read as amounts.
Reglement reglementSaisi(const EntreesPaiement &e)
{
    // Credit wins over the rest; cash with telephone gives the mixed mode, telephone alone mobile
    // money, and everything else, even an empty set, cash.
    const bool credit = e.modes.contains(Modes::credit);
    const bool especes = e.modes.contains(Modes::especes);
    const bool telephone = e.modes.contains(Modes::mobileMoney);
    Reglement r;
    r.mode = credit ? Modes::credit : especes && telephone ? Modes::mixte : telephone ? Modes::mobileMoney : Modes::especes;
    // The two payment fields keep "nothing typed" distinct from a typed 0, whereas a blank deposit
    // simply counts as 0.
    r.especes = saisi(e.especes);
    r.telephone = saisi(e.telephone);
    r.acompte = lire(e.acompte);
    r.modeAcompte = e.modeAcompte;
    r.especesAcompte = e.especesAcompte;
    return r;
}

} // namespace

// Works from its argument alone, without reading the dialog or the container, so equal inputs give
// equal results. The money comes from `montantsVente`; what is added here are the checks that
// decide whether the sale may be confirmed.
CalculPaiement calculerPaiement(const EntreesPaiement &e)
{
    const MontantsVente vente = montantsVente(e.panier, e.remise, e.recompense, e.avoir, reglementSaisi(e));
    CalculPaiement r;
    // Copies the shared amounts into the base part of the result. The fields assigned below belong
    // to the dialog's view of them.
    static_cast<MontantsPaiement &>(r) = vente.paiement;
    const bool credit = r.mode == Modes::credit;
    r.mixte = r.mode == Modes::mixte;
    // The deposit field keeps its text when the seller leaves credit, so it counts only while
    // credit is the mode.
    r.acompteTape = credit ? lire(e.acompte) : 0.0;
    // Half a unit of tolerance absorbs rounding: 0.4 missing does not block the sale, 1 does. The
    // deposit has the same margin: with 1000 due, 1000.5 is accepted and 1001 is refused.
    r.manquant = r.manque > 0.5;
    r.acompteTropGrand = r.acompteTape > r.du + 0.5;
    r.creditSansClient = credit && !e.client;
    r.confirmable = !e.enregistrement && !r.creditSansClient && !r.manquant && !r.acompteTropGrand;
    return r;
}

// The amount taken comes first, whatever the mode: a credit sale with a deposit of 2000 announces
// the 2000 received. The mode matters only when nothing was taken.
QString texteVenteEncaissee(const QString &mode, double montantPris)
{
    if (montantPris > 0)
        return Shared::AmountText::format(montantPris) + u" encaissés"_s;
    return mode == Modes::credit ? u"Vente à crédit notée"_s : u"Vente enregistrée"_s;
}

// Rethrows the stored exception to choose by its type, so the pointer must hold one. The two known
// exceptions speak for themselves; the others get one general sentence without their technical
// details.
QString messageEchecPaiement(std::exception_ptr erreur)
{
    try {
        std::rethrow_exception(erreur);
    } catch (const SessionRequiseException &e) {
        return e.message(); // its own words are the checkout's
    } catch (const ImeiManquantException &e) {
        return e.message();
    } catch (...) {
    }
    return u"La vente n'a pas pu être enregistrée. Vérifiez le panier et réessayez."_s;
}

// The widgets must exist before the first refresh, which fills them and decides which blocks are
// visible.
PaiementDialog::PaiementDialog(State::ProviderContainer &container, Shared::Dialogue &dialogue, QWidget *racine,
                               bool feuille, QWidget *parent)
    : QWidget(parent), _container(container), _dialogue(dialogue), _racine(racine), _feuille(feuille)
{
    setObjectName(u"paiementDialog"_s);
    construire();
    _watch.refresh();
}

// Creates every block once, including those that do not apply yet. Nothing here decides
// visibility: `rafraichir` does, so a new block needs its rule there too. The object names of the
// chips are part of the logic, because `rafraichir` reads their codes back from them.
void PaiementDialog::construire()
{
    auto *exterieur = new QVBoxLayout(this);
    exterieur->setContentsMargins(0, 0, 0, 0);
    auto *corps = new QWidget;
    _corps = corps;
    corps->setObjectName(u"corps"_s);
    corps->setStyleSheet(u"#corps { background: white; }"_s);
    // Both the dialog and the sheet take the height of their content up to their cap, and scroll
    // beyond it: squeezed, the wrapped promise chips would overlap.
    auto *defile = new QScrollArea(this);
    defile->setObjectName(u"defilement"_s);
    defile->setWidgetResizable(true);
    defile->setFrameShape(QFrame::NoFrame);
    defile->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    defile->setWidget(corps);
    exterieur->addWidget(defile);
    auto *col = new QVBoxLayout(corps);
    col->setContentsMargins(24, 20, 24, 24);
    col->setSpacing(12);

    // The title, and the cross that closes without selling.
    auto *tete = new QHBoxLayout;
    tete->addWidget(libelle(u"Encaisser"_s, Theme::Styles::titleLarge(), corps), 1);
    auto *fermer = new QToolButton(corps);
    fermer->setObjectName(u"fermer"_s);
    fermer->setText(QString(QChar(Shared::Icones::fermer)));
    fermer->setFont(Theme::iconFont(22));
    fermer->setToolTip(u"Fermer"_s);
    fermer->setAutoRaise(true);
    connect(fermer, &QToolButton::clicked, this, [this] { _dialogue.reject(); });
    tete->addWidget(fermer);
    col->addLayout(tete);

    // What the customer pays, and how the exchange credit lowered it.
    _libelleAPayer = libelle(u"À payer"_s, Theme::Styles::bodyMedium().avecCouleur(Theme::Couleurs::encreDouce), corps);
    _libelleAPayer->setObjectName(u"libelleAPayer"_s);
    col->addWidget(_libelleAPayer);
    _du = new Shared::MontantAnime(0, Theme::Styles::chiffresGrand(), true, false, corps);
    _du->setObjectName(u"du"_s);
    col->addWidget(_du);
    _ligneAvoir = libelle(QString(), Theme::Styles::bodySmall(), corps);
    _ligneAvoir->setObjectName(u"ligneAvoir"_s);
    col->addWidget(_ligneAvoir);

    // The customer the sale is for, when one is chosen.
    _ligneClient = new QWidget(corps);
    auto *rc = new QHBoxLayout(_ligneClient);
    rc->setContentsMargins(0, 0, 0, 0);
    rc->addWidget(new Shared::Icone(Shared::Icones::personne, 20, c(Theme::Couleurs::encreDouce), false, _ligneClient));
    _nomClient = libelle(QString(), Theme::Styles::bodyMedium().avecPoids(600), _ligneClient);
    _nomClient->setObjectName(u"nomClient"_s);
    _nomClient->setWordWrap(false);
    rc->addWidget(_nomClient, 1);
    col->addWidget(_ligneClient);

    // The loyalty gift open to that customer, off until the seller turns it on.
    _blocCadeau = new QWidget(corps);
    auto *rg = new QHBoxLayout(_blocCadeau);
    rg->setContentsMargins(0, 0, 0, 0);
    auto *tg = new QVBoxLayout;
    tg->addWidget(libelle(u"Cadeau fidélité"_s, Theme::Styles::bodyMedium().avecPoids(600), _blocCadeau));
    _cadeauLibelle = libelle(QString(), Theme::Styles::bodySmall(), _blocCadeau);
    _cadeauLibelle->setObjectName(u"cadeauLibelle"_s);
    tg->addWidget(_cadeauLibelle);
    rg->addLayout(tg, 1);
    _cadeauInterrupteur = new QCheckBox(_blocCadeau);
    _cadeauInterrupteur->setObjectName(u"cadeau"_s);
    // Records the seller's wish only. The reward counts when `_recompense` offers one as well,
    // which `entrees` checks.
    connect(_cadeauInterrupteur, &QCheckBox::toggled, this, [this](bool on) {
        _cadeau = on;
        rafraichir();
    });
    rg->addWidget(_cadeauInterrupteur);
    col->addWidget(_blocCadeau);

    // The ways of paying: cash and telephone together make a mixed payment; credit stands alone.
    col->addWidget(libelle(u"Comment le client paie ?"_s, Theme::Styles::titleSmall(), corps));
    _payeEnDeux = libelle(u"Payé en deux : espèces + téléphone"_s, Theme::Styles::bodySmall(), corps);
    _payeEnDeux->setObjectName(u"payeEnDeux"_s);
    col->addWidget(_payeEnDeux);
    auto *rangModes = new QHBoxLayout;
    rangModes->setSpacing(8);
    _modeEspeces = new ModeBtn(u"Espèces"_s, Shared::Icones::especes, true, [this] { toggleMode(Modes::especes); }, corps);
    _modeEspeces->setObjectName(u"mode_"_s + Modes::especes);
    _modeTelephone = new ModeBtn(Shared::libelleModePaiement(Modes::mobileMoney), Shared::Icones::portable, false, [this] { toggleMode(Modes::mobileMoney); }, corps);
    _modeTelephone->setObjectName(u"mode_"_s + Modes::mobileMoney);
    _modeCredit = new ModeBtn(u"À crédit"_s, Shared::Icones::horloge, false, [this] { toggleMode(Modes::credit); }, corps);
    _modeCredit->setObjectName(u"mode_"_s + Modes::credit);
    rangModes->addWidget(_modeEspeces, 1);
    rangModes->addWidget(_modeTelephone, 1);
    rangModes->addWidget(_modeCredit, 1);
    col->addLayout(rangModes);

    // The mobile money operator of a payment by telephone.
    _operateurs = new QWidget(corps);
    auto *ro = new Shared::FlowLayout(8, 8, _operateurs);
    for (const Shared::OperateurMobileMoney &op : Shared::operateursMobileMoney()) {
        auto *p = puce(op.libelle, _operateurs, op.couleur);
        p->setObjectName(u"operateur_"_s + op.code);
        const QString code = op.code;
        // A second press on the chosen operator unticks it and leaves none. The chips are not
        // exclusive by themselves; the refresh unticks the others by comparing names with
        // `_operateur`.
        connect(p, &QPushButton::clicked, this, [this, code](bool coche) {
            _operateur = coche ? std::optional(code) : std::nullopt;
            rafraichir();
        });
        ro->addWidget(p);
        _puces.append(p);
    }
    col->addWidget(_operateurs);

    // Credit needs a customer: the way to choose one.
    _blocSansClient = new QWidget(corps);
    auto *rs = new QVBoxLayout(_blocSansClient);
    rs->setContentsMargins(0, 0, 0, 0);
    auto *qui = libelle(u"Qui va payer plus tard ?"_s, Theme::Styles::bodyMedium().avecPoids(600).avecCouleur(Theme::Couleurs::erreur),
                        _blocSansClient);
    qui->setObjectName(u"quiPaiera"_s);
    rs->addWidget(qui);
    auto *choisir = new Shared::AppButton(
        u"Choisir le client"_s,
        [this] { Async::launch(ClientPickerDialog::afficher(_racine ? _racine.data() : this, _container)); },
        Shared::AppButtonVariant::outlined, _blocSansClient);
    choisir->setObjectName(u"choisirClient"_s);
    choisir->setFullWidth(true);
    rs->addWidget(choisir);
    col->addWidget(_blocSansClient);

    // Credit to a customer: the deposit and how it was paid, what is left owed, the promised date.
    _blocCredit = new QWidget(corps);
    auto *rcr = new QVBoxLayout(_blocCredit);
    rcr->setContentsMargins(0, 0, 0, 0);
    rcr->setSpacing(8);
    rcr->addWidget(libelle(u"Il donne quelque chose maintenant ?"_s, Theme::Styles::bodyMedium(), _blocCredit));
    _champAcompte = new Shared::MontantField(u"0"_s, _blocCredit);
    _champAcompte->setObjectName(u"acompte"_s);
    connect(_champAcompte, &QLineEdit::textChanged, this, [this] { rafraichir(); });
    rcr->addWidget(_champAcompte);
    _modesAcompte = new QWidget(_blocCredit);
    auto *rma = new Shared::FlowLayout(8, 8, _modesAcompte);
    for (const auto &[code, texte] : std::vector<std::pair<QString, QString>>{
             {Modes::especes, u"En espèces"_s}, {Modes::mobileMoney, Shared::libelleModePaiement(Modes::mobileMoney)}, {Modes::mixte, Shared::libelleModePaiement(Modes::mixte)}}) {
        auto *p = puce(texte, _modesAcompte);
        p->setObjectName(u"acompte_"_s + code);
        // Unlike the operator, the way the deposit was paid cannot be cleared: pressing the ticked
        // chip unticks it for a moment and the refresh ticks it again.
        connect(p, &QPushButton::clicked, this, [this, code] {
            _modeAcompte = code;
            rafraichir();
        });
        rma->addWidget(p);
        _pucesAcompte.append(p);
    }
    rcr->addWidget(_modesAcompte);
    _boiteReste = boite(Theme::Couleurs::grisClair, _blocCredit);
    auto *rbr = new QVBoxLayout(_boiteReste);
    _acompteTrop = libelle(u"Le montant versé dépasse ce qui est à payer."_s,
                           Theme::Styles::bodyMedium().avecCouleur(Theme::Couleurs::erreur), _boiteReste);
    _acompteTrop->setObjectName(u"acompteTrop"_s);
    rbr->addWidget(_acompteTrop);
    _devra = libelle(QString(), Theme::Styles::bodyMedium(), _boiteReste);
    _devra->setObjectName(u"devra"_s);
    rbr->addWidget(_devra);
    _resteCredit = new Shared::AmountText(0, Theme::Styles::chiffresMoyen(), true, false, Qt::AlignLeft | Qt::AlignVCenter, _boiteReste);
    _resteCredit->setObjectName(u"resteCredit"_s);
    rbr->addWidget(_resteCredit);
    rcr->addWidget(_boiteReste);
    rcr->addWidget(libelle(u"Il paiera quand ?"_s, Theme::Styles::bodyMedium(), _blocCredit));
    auto *promesses = new QWidget(_blocCredit);
    auto *rp = new Shared::FlowLayout(8, 8, promesses);
    for (const auto &[texte, jours] : std::vector<std::pair<QString, int>>{
             {u"Dans 3 jours"_s, 3}, {u"Dans 1 semaine"_s, 7}, {u"Dans 1 mois"_s, 30}}) {
        auto *p = puce(texte, promesses);
        p->setObjectName(u"promesse_%1"_s.arg(jours));
        const int n = jours;
        // The promise is kept as a local midnight so that `rafraichir` can compare it for
        // equality. On 10 March, "Dans 1 semaine" stores 17 March at 0:00; pressing the ticked
        // chip again removes the promise.
        connect(p, &QPushButton::clicked, this, [this, n](bool coche) {
            const QDate aujourdhui = _container.read(Core::horlogeProvider)->now().toLocalTime().date();
            _datePromesse = coche ? std::optional(QDateTime(aujourdhui.addDays(n), QTime(0, 0))) : std::nullopt;
            rafraichir();
        });
        rp->addWidget(p);
        _pucesPromesse.append(p);
    }
    _puceChoisir = puce(u"Choisir"_s, promesses);
    _puceChoisir->setObjectName(u"promesseChoisir"_s);
    // This chip opens the calendar instead of holding a state, so it never stays pressed. It shows
    // the promised date as its text, and it stays out of `_pucesPromesse`, whose indexes match the
    // three delays.
    _puceChoisir->setCheckable(false);
    connect(_puceChoisir, &QPushButton::clicked, this, [this] { choisirDate(); });
    rp->addWidget(_puceChoisir);
    rcr->addWidget(promesses);
    col->addWidget(_blocCredit);

    // The cash handed over, with the notes the customer is likely to give.
    _blocEspeces = new QWidget(corps);
    auto *re = new QVBoxLayout(_blocEspeces);
    re->setContentsMargins(0, 0, 0, 0);
    re->setSpacing(8);
    _libelleEspeces = libelle(QString(), Theme::Styles::bodyMedium(), _blocEspeces);
    re->addWidget(_libelleEspeces);
    auto *champEspeces = new Shared::MontantField(u"0"_s, _blocEspeces);
    _champEspeces = champEspeces;
    _champEspeces->setObjectName(u"especes"_s);
    connect(_champEspeces, &QLineEdit::textChanged, this, [this] { rafraichir(); });
    // The Return key does not pass through the button, so the button being disabled would not stop
    // it. The payment is computed afresh before confirming.
    connect(_champEspeces, &QLineEdit::returnPressed, this, [this] {
        if (calcul().confirmable)
            confirmer();
    });
    re->addWidget(_champEspeces);
    // Choosing a note writes into the cash field, whose change signal then refreshes the dialog
    // like typing would.
    _billets = new BilletsRapides(0, [this](double montant) { _champEspeces->setText(entier(montant)); }, _blocEspeces);
    re->addWidget(_billets);
    col->addWidget(_blocEspeces);

    // The amount sent by telephone.
    _blocTelephone = new QWidget(corps);
    auto *rt = new QVBoxLayout(_blocTelephone);
    rt->setContentsMargins(0, 0, 0, 0);
    rt->setSpacing(8);
    _libelleTelephone = libelle(QString(), Theme::Styles::bodyMedium(), _blocTelephone);
    rt->addWidget(_libelleTelephone);
    _champTelephone = new Shared::MontantField(u"0"_s, _blocTelephone);
    _champTelephone->setObjectName(u"telephone"_s);
    connect(_champTelephone, &QLineEdit::textChanged, this, [this] { rafraichir(); });
    connect(_champTelephone, &QLineEdit::returnPressed, this, [this] {
        if (calcul().confirmable)
            confirmer();
    });
    rt->addWidget(_champTelephone);
    col->addWidget(_blocTelephone);

    // A mixed payment: each share and what came in altogether.
    _resumeMixte = boite(Theme::Couleurs::grisClair, corps);
    auto *rm = new QVBoxLayout(_resumeMixte);
    _resumeEspeces = libelle(QString(), Theme::Styles::bodyMedium(), _resumeMixte);
    _resumeEspeces->setObjectName(u"resumeEspeces"_s);
    _resumeTelephone = libelle(QString(), Theme::Styles::bodyMedium(), _resumeMixte);
    _resumeTelephone->setObjectName(u"resumeTelephone"_s);
    _resumeTotal = libelle(QString(), Theme::Styles::bodyMedium().avecPoids(700), _resumeMixte);
    _resumeTotal->setObjectName(u"resumeTotal"_s);
    rm->addWidget(_resumeEspeces);
    rm->addWidget(_resumeTelephone);
    auto *trait = Theme::trait(0, Theme::Couleurs::bordure);
    rm->addWidget(trait);
    rm->addWidget(_resumeTotal);
    col->addWidget(_resumeMixte);

    // Not enough handed over: how much is missing, and the offer to put the rest on credit.
    _boiteManque = boite(Theme::Couleurs::erreurPale, corps);
    auto *rmq = new QVBoxLayout(_boiteManque);
    _manque = libelle(QString(), Theme::Styles::bodyMedium().avecPoids(600).avecCouleur(Theme::Couleurs::erreur), _boiteManque);
    _manque->setObjectName(u"manque"_s);
    rmq->addWidget(_manque);
    _resteACredit = new QPushButton(u"Le reste à crédit"_s, _boiteManque);
    _resteACredit->setObjectName(u"resteACredit"_s);
    _resteACredit->setFlat(true);
    _resteACredit->setCursor(Qt::PointingHandCursor);
    // The amount is computed at the moment of the press, so what has been typed so far becomes the
    // deposit.
    connect(_resteACredit, &QPushButton::clicked, this, [this] { payerLeRestePlusTard(calcul().paye); });
    rmq->addWidget(_resteACredit, 0, Qt::AlignLeft);
    col->addWidget(_boiteManque);

    // The change to give back.
    _boiteMonnaie = boite(Theme::Couleurs::vertPale, corps);
    auto *rmo = new QVBoxLayout(_boiteMonnaie);
    rmo->addWidget(libelle(u"À rendre au client"_s, Theme::Styles::bodyMedium().avecCouleur(Theme::Couleurs::vert), _boiteMonnaie));
    _monnaie = new Shared::AmountText(0, Theme::Styles::chiffresMoyen().avecCouleur(Theme::Couleurs::vert), true, false,
                                      Qt::AlignLeft | Qt::AlignVCenter, _boiteMonnaie);
    _monnaie->setObjectName(u"monnaie"_s);
    rmo->addWidget(_monnaie);
    col->addWidget(_boiteMonnaie);

    // Confirm the sale, or make a quote of the cart instead.
    _confirmer = new Shared::AppButton(QString(), [this] { confirmer(); }, Shared::AppButtonVariant::primary, corps);
    _confirmer->setObjectName(u"confirmer"_s);
    _confirmer->setFullWidth(true);
    col->addWidget(_confirmer);
    _faireDevis = new QPushButton(u"Faire un devis (sans vendre)"_s, corps);
    _faireDevis->setObjectName(u"faireDevis"_s);
    _faireDevis->setFlat(true);
    connect(_faireDevis, &QPushButton::clicked, this, [this] { faireDevis(); });
    col->addWidget(_faireDevis, 0, Qt::AlignHCenter);
    col->addStretch();

    // Only the dialog shown on a desktop takes the focus in the cash field at once; the sheet
    // leaves it alone.
    if (!_feuille && Shared::estBureau(_racine ? _racine.data() : this))
        champEspeces->setAutofocus(true);
}

// Gathers the inputs from the fields, the dialog's state and the container. It reads the providers
// without watching them, because it also serves key and button handlers; `rafraichir` does the
// watching.
EntreesPaiement PaiementDialog::entrees() const
{
    EntreesPaiement e;
    e.modes = _modes;
    e.especes = _champEspeces->text();
    e.telephone = _champTelephone->text();
    e.acompte = _champAcompte->text();
    e.modeAcompte = _modeAcompte;
    e.especesAcompte = _partEspecesAcompte;
    e.panier = _container.read(panierProvider);
    e.remise = _container.read(remiseGlobaleProvider);
    // Relies on `_recompense` being up to date, which `rafraichir` sees to. A switch left on
    // counts for nothing once the reward is no longer offered, for example after the customer has
    // changed.
    e.recompense = _cadeau && _recompense ? _recompense->montant : 0.0;
    const std::optional<AvoirEchange> avoir = _container.read(avoirEchangeProvider);
    e.avoir = avoir ? avoir->montant : 0.0;
    e.client = clientChoisi(_container).has_value();
    // `_enCours` covers this dialog's own recording from the moment it is confirmed, and the
    // provider any recording the till reports. Either one makes the payment impossible to confirm.
    e.enregistrement = _container.read(caisseLoadingProvider) || _enCours;
    return e;
}

CalculPaiement PaiementDialog::calcul() const
{
    return calculerPaiement(entrees());
}

// The single place where the state becomes visible. It can run at any time and in any state, so
// each block gets its visibility and its text on every pass, including the ones that end up
// hidden.
void PaiementDialog::rafraichir()
{
    const QList<PanierItem> panier = _watch(panierProvider);
    const double remise = _watch(remiseGlobaleProvider);
    const std::optional<Local::LocalTier> client = _watch(clientSelectionneProvider);
    const bool enregistrement = _watch(caisseLoadingProvider) || _enCours;
    const std::optional<AvoirEchange> avoir = _watch(avoirEchangeProvider);
    const std::optional<DevisEnCaisse> devis = _watch(devisEnCaisseProvider);
    const auto activite = _watch(Activite::activiteActiveProvider);
    const auto boutique = _watch(Auth::boutiqueInfoProvider);

    // The total after the global discount but before the reward and the exchange credit, since the
    // reward is itself looked up from it.
    const double total = static_cast<double>(totalApresRemise(sousTotalPanier(panier), remise));
    _recompense = activite.a(Fonction::fidelite) ? Tiers::recompenseDisponible(boutiqueChargee(boutique), client, total)
                                                 : std::nullopt;
    // Has to come after `_recompense` is renewed: `entrees` reads that field, and the amount due
    // would otherwise use the previous offer.
    const CalculPaiement r = calcul();
    const double montantAvoir = avoir ? avoir->montant : 0.0;
    const bool credit = _modes.contains(Modes::credit);
    const bool especes = _modes.contains(Modes::especes);
    const bool telephone = _modes.contains(Modes::mobileMoney);

    _libelleAPayer->setText(montantAvoir > 0 ? u"Le client paie"_s : u"À payer"_s);
    if (_premierAffichage)
        _du->setMontant(r.du); // no count-up when the dialog opens
    _du->setValeur(r.du);
    _ligneAvoir->setVisible(montantAvoir > 0);
    _ligneAvoir->setText(u"Total "_s + Shared::AmountText::format(total) + u" \u2212 déjà rendu au client "_s
                         + Shared::AmountText::format(montantAvoir));
    _ligneClient->setVisible(client.has_value());
    _nomClient->setText(client ? client->nom : QString());
    _blocCadeau->setVisible(_recompense.has_value());
    _cadeauLibelle->setText(_recompense ? _recompense->libelle : QString());
    {
        // Ticking the box by code would emit `toggled`, whose handler calls `rafraichir` again
        // from inside itself.
        const QSignalBlocker bloque(_cadeauInterrupteur);
        _cadeauInterrupteur->setChecked(_cadeau);
    }
    _payeEnDeux->setVisible(r.mixte);
    _modeEspeces->setSelectionne(especes);
    _modeTelephone->setSelectionne(telephone);
    _modeCredit->setSelectionne(credit);
    _modeCredit->setVisible(activite.a(Fonction::credits));

    _operateurs->setVisible(telephone);
    for (QPushButton *p : _puces)
        p->setChecked(_operateur && p->objectName() == u"operateur_"_s + *_operateur);

    _blocSansClient->setVisible(credit && !client);
    _blocCredit->setVisible(credit && client);
    _modesAcompte->setVisible(r.acompteTape > 0);
    for (QPushButton *p : _pucesAcompte) {
        // Drops the 8 characters of "acompte_" to get the code back: "acompte_ESPECES" gives
        // "ESPECES". A change of that prefix in `construire` has to be matched here.
        const QString code = p->objectName().mid(8);
        p->setChecked(code == _modeAcompte);
        // The mixed chip shows only while the deposit is mixed, a state that
        // `payerLeRestePlusTard` sets from a payment in two parts. Once another way is picked, the
        // chip disappears.
        if (code == Modes::mixte)
            p->setVisible(_modeAcompte == Modes::mixte);
    }
    _acompteTrop->setVisible(r.acompteTropGrand);
    _devra->setVisible(!r.acompteTropGrand);
    _resteCredit->setVisible(!r.acompteTropGrand);
    _devra->setText((client ? client->nom : QString()) + u" devra"_s);
    _resteCredit->setMontant(r.resteACredit);
    const QDate aujourdhui = _container.read(Core::horlogeProvider)->now().toLocalTime().date();
    for (int i = 0; i < _pucesPromesse.size(); ++i) {
        // The delays must stay in the order in which `construire` made the chips. Comparing dates
        // rather than remembering the chip means that a day picked in the calendar lights the
        // matching one, and that a new day moves the match.
        const int jours = std::array{3, 7, 30}[i];
        _pucesPromesse[i]->setChecked(_datePromesse && *_datePromesse == QDateTime(aujourdhui.addDays(jours), QTime(0, 0)));
    }
    _puceChoisir->setText(_datePromesse ? Core::dateFr(_datePromesse->date(), Core::FormatDate::JourMoisAbrege) : u"Choisir"_s);

    // Credit hides the cash and telephone entries without clearing them, so their texts are back
    // when the seller returns to those modes.
    _blocEspeces->setVisible(especes && !credit);
    _libelleEspeces->setText(r.mixte ? u"En espèces"_s : u"Le client donne"_s);
    // The amount due appears as a hint only. The field itself stays empty, and an empty field
    // reaches the calculation as none, not as this number.
    _champEspeces->setPlaceholderText(r.mixte ? u"0"_s : entier(r.du));
    _billets->setVisible(especes && !telephone && !credit);
    _billets->setMontant(r.du);
    _blocTelephone->setVisible(telephone && !credit);
    _libelleTelephone->setText(r.mixte ? Shared::libelleModePaiement(Modes::mobileMoney) : u"Le client donne"_s);
    _champTelephone->setPlaceholderText(r.mixte ? u"0"_s : entier(r.du));

    _resumeMixte->setVisible(r.mixte && (r.especes > 0 || r.telephone > 0));
    _resumeEspeces->setVisible(r.especes > 0);
    _resumeEspeces->setText(u"Espèces  "_s + Shared::AmountText::format(r.especes));
    _resumeTelephone->setVisible(r.telephone > 0);
    _resumeTelephone->setText(Shared::libelleModePaiement(Modes::mobileMoney) + u"  "_s + Shared::AmountText::format(r.telephone));
    _resumeTotal->setText(u"Total reçu  "_s + Shared::AmountText::format(r.paye));

    _boiteManque->setVisible(r.manquant);
    _manque->setText(u"Il manque "_s + Shared::AmountText::format(r.manque));
    // Putting the rest on credit is not offered with an exchange credit, in line with
    // `toggleMode`, which refuses credit in that case; the shop must also have the credit function
    // on.
    _resteACredit->setVisible(montantAvoir <= 0 && activite.a(Fonction::credits));
    _boiteMonnaie->setVisible(r.monnaie > 0);
    _monnaie->setMontant(r.monnaie);

    // The kit's button is enabled exactly while it has an action and is not loading.
    _confirmer->setAction(r.confirmable ? std::function<void()>([this] { confirmer(); }) : std::function<void()>());
    _confirmer->setLoading(enregistrement);
    _confirmer->setText(enregistrement ? u"Enregistrement…"_s
                        : credit       ? u"Noter à crédit"_s
                                       : u"Encaisser "_s + Shared::AmountText::format(r.du, true));
    // A cart that already comes from a quote gets no second one, nor does an exchange. While a
    // sale is being recorded the button stays in place but is disabled.
    _faireDevis->setVisible(!devis && montantAvoir <= 0 && activite.a(Fonction::devis));
    _faireDevis->setEnabled(!enregistrement);

    // Blocks came or went: the card takes the new height. Compared with the height it has too: the
    // first pass runs before the sheet knows its width.
    const int hauteur = sizeHint().height();
    // Two comparisons are needed: the first notices that the content changed, the second that the
    // widget was not given the height it asks for. When both agree, the costly new placement is
    // skipped.
    if (hauteur != _hauteurVue || hauteur != height()) {
        _hauteurVue = hauteur;
        updateGeometry();
        if (!_premierAffichage) {
            // Each wrapper up to the card: its layout and the size its own parent cached for it.
            for (QWidget *w = parentWidget(); w && w != &_dialogue; w = w->parentWidget()) {
                w->updateGeometry();
                if (w->layout())
                    w->layout()->invalidate();
            }
            // An event with equal old and new sizes makes the dialog place its card again although
            // its own size did not change. `sendEvent` delivers it immediately, so the new height
            // is in force before this method ends.
            QResizeEvent placement(_dialogue.size(), _dialogue.size());
            QCoreApplication::sendEvent(&_dialogue, &placement);
        }
    }
    // Cleared last, since both the amount due and the placement above need to know that this was
    // the first pass.
    _premierAffichage = false;
}

// Height depends on width because labels and chips wrap. In the dialog the width is held between
// 280 and 480: a width of 100 is measured as 280, one of 600 as 480. The sheet is measured at the
// dialog's width, with 280 as the floor.
QSize PaiementDialog::sizeHint() const
{
    // A sheet spans the window; before its first placement width() is not yet that.
    const int largeur = _feuille ? std::max(_dialogue.width(), 280) : std::clamp(width(), 280, 480);
    QLayout *disposition = _corps->layout();
    // Without a wrapping label on show the layout has no height-for-width (-1).
    const int hauteur = disposition->hasHeightForWidth() ? disposition->totalHeightForWidth(largeur)
                                                         : disposition->totalSizeHint().height();
    return {_feuille ? largeur : 480, hauteur};
}

// Keeps at least one mode chosen and credit always alone. From cash, pressing telephone gives
// both; pressing cash then leaves telephone; pressing telephone again changes nothing, as it is
// the last one. Credit replaces everything, and another mode replaces credit.
void PaiementDialog::toggleMode(const QString &mode)
{
    const std::optional<AvoirEchange> avoir = _container.read(avoirEchangeProvider);
    // With an exchange credit in play only cash can be pressed; the other modes leave the choice
    // as it was and explain why.
    if (mode != Modes::especes && avoir && avoir->montant > 0) {
        Shared::AppSnackbar::error(_racine ? _racine.data() : this, u"Échange : encaissez en espèces pour que la caisse reste juste."_s);
        return;
    }
    if (mode == Modes::credit)
        _modes = {Modes::credit};
    else if (_modes.contains(Modes::credit))
        _modes = {mode};
    else if (!_modes.contains(mode))
        _modes.insert(mode);
    else if (_modes.size() > 1)
        _modes.remove(mode);
    rafraichir();
}

// Turns an insufficient payment into a credit sale with a deposit. With 10000 due, 3000 in cash
// and 2000 by telephone, `paye` is 5000: the deposit becomes 5000, paid in the mixed way, with
// 3000 as its cash part. The current modes are read first because they are replaced by credit at
// the end.
void PaiementDialog::payerLeRestePlusTard(double paye)
{
    const bool especes = _modes.contains(Modes::especes);
    const bool telephone = _modes.contains(Modes::mobileMoney);
    _modeAcompte = especes && telephone ? Modes::mixte : !telephone ? Modes::especes : Modes::mobileMoney;
    _partEspecesAcompte = _modeAcompte == Modes::mixte ? lire(_champEspeces->text()) : 0.0;
    {
        // The field's change signal would refresh the dialog while `_modes` still holds the old
        // choice. It is held back, and the one refresh at the end sees the complete new state.
        const QSignalBlocker bloque(_champAcompte);
        _champAcompte->setText(paye > 0 ? entier(paye) : QString());
    }
    _modes = {Modes::credit};
    rafraichir();
}

// Checks again because the Return key and the button both lead here. Setting `_enCours` before
// launching makes `calcul` refuse a second confirmation at once, so one sale cannot be started
// twice.
void PaiementDialog::confirmer()
{
    if (!calcul().confirmable)
        return;
    _enCours = true;
    rafraichir();
    Async::launch(encaisser(this, _lifetime.token(), _container, _racine, &_dialogue));
}

// Records the sale and then leads the seller through the result. Everything needed from the dialog
// is read before the first wait; two further tokens follow the modal box and the window, which can
// disappear independently of the dialog's own content.
QCoro::Task<void> PaiementDialog::encaisser(PaiementDialog *moi, Async::StopToken stop, State::ProviderContainer &container,
                                            QWidget *racine, Shared::Dialogue *dialogue)
{
    const Ui::LifetimeOf vieFenetre(dialogue);
    const Async::StopToken fenetrePartie = vieFenetre.token();
    const Ui::LifetimeOf vieRacine(racine);
    const Async::StopToken racinePartie = vieRacine.token();
    // The way of paying as the seller left it, and the reward turned on; the recording works out
    // the money from these, and the receipt takes it from the recording.
    const QList<PanierItem> lignes = container.read(panierProvider);
    const double total = totalPanier(lignes, container.read(remiseGlobaleProvider));
    const Reglement reglement = reglementSaisi(moi->entrees());
    const std::optional<Local::LocalTier> client = clientChoisi(container);
    // Looked up anew from the container instead of taken from the display, and only if the seller
    // turned the reward on.
    const std::optional<Tiers::RecompenseFidelite> recompense = moi->_cadeau ? recompenseDe(container, total) : std::nullopt;
    // Filled with what is known before recording: the lines, the time and the customer. Being
    // copies, they do not depend on what becomes of the cart or the selection during the wait; the
    // amounts and the header are added later.
    VenteResume resume{.lignes = lignes,
                       .date = container.read(Core::horlogeProvider)->now(),
                       .clientNom = client ? std::optional(client->nom) : std::nullopt,
                       .clientTelephone = client ? client->telephone : std::nullopt};

    // Back to the room afterwards: a restaurant order in a restaurant shop.
    const auto metier = container.read(Activite::activiteActiveProvider).metier();
    // Decided before recording, so that whatever the recording does to the order in progress
    // cannot change where the seller is taken afterwards.
    const bool versSalle = container.read(commandeEnCaisseProvider).has_value() && metier && *metier == Metier::restaurant;

    OptionsVente options;
    options.recompense = recompense;
    options.acompte = reglement.acompte;
    options.modeAcompte = reglement.modeAcompte;
    options.especesAcompte = reglement.especesAcompte;
    options.especes = reglement.especes;
    options.telephone = reglement.telephone;
    options.datePromesse = moi->_datePromesse;
    // The operator stays remembered when telephone is switched off, so it is passed only while
    // that mode is chosen. A credit sale has credit as its single mode and therefore passes none,
    // even for a deposit made by telephone.
    const std::optional<QString> operateur = moi->_modes.contains(Modes::mobileMoney) ? moi->_operateur : std::nullopt;
    auto &caisse = container.read(caisseProvider.notifier());
    bool faite = false;
    std::optional<QString> echec;
    try {
        auto enregistrement = caisse.enregistrerVente(reglement.mode, operateur, options);
        faite = co_await std::move(enregistrement);
    } catch (const std::exception &) {
        // Kept as text because the dialog has to close before the message appears on the window
        // beneath.
        echec = messageEchecPaiement(std::current_exception());
    }
    // Close, then acknowledge: the failure's message, or the green page and the receipt.
    if (stop.stopRequested())
        co_return;
    // The last use of `moi` comes here, before the box closes. Closing may destroy the dialog, so
    // the rest works with the window, the container and local copies only.
    moi->_enCours = false;
    // A failed sale closes the box too, with false as its result; the error is then shown on the
    // window.
    if (!fenetrePartie.stopRequested())
        dialogue->fermerAvec(faite);
    if (echec) {
        if (!racinePartie.stopRequested())
            Shared::AppSnackbar::error(racine, *echec);
        co_return;
    }
    // A recording that ends without an exception may still not have made a sale, and then there is
    // nothing to acknowledge.
    if (!faite || !caisse.derniersMontants())
        co_return;
    // The id and the amounts are copied at once, ahead of the waits below, because the till only
    // remembers its latest sale.
    const std::optional<QString> venteId = caisse.derniereVenteId();
    const MontantsVente montants = *caisse.derniersMontants();
    resume.poserMontants(montants);

    auto lectureEntete = lireEnteteRecu(container);
    const EnteteRecu entete = co_await std::move(lectureEntete);
    resume.poserEntete(entete);
    if (racinePartie.stopRequested())
        co_return;
    auto horloge = container.read(Core::horlogeProvider);
    // Uses the mode and the amount taken that were recorded, not those last shown in the dialog,
    // so the message agrees with the receipt.
    const QString texte = texteVenteEncaissee(montants.paiement.mode, montants.paiement.pris);
    co_await montrerVenteEncaissee(racine, texte, *horloge);
    if (racinePartie.stopRequested())
        co_return;
    // With the local id the receipt can show a reference even when the sale has no invoice number
    // yet.
    const VenteResume avecId = resume.copyWith(venteId);
    co_await TicketDialog::afficher(racine, container, avecId);
    // Reached once the receipt has been dealt with. The navigation function may be unset, in which
    // case the seller stays where they are.
    if (versSalle) {
        const auto aller = container.read(navigationCaisseProvider);
        if (aller)
            aller(u"/salle"_s);
    }
}

// Ignores the press while a sale is being recorded, by this dialog or elsewhere in the till, so
// that a cart is not sold and quoted at the same time.
void PaiementDialog::faireDevis()
{
    if (_enCours || _container.read(caisseLoadingProvider))
        return;
    Async::launch(devis(this, _lifetime.token(), _container, _racine, &_dialogue));
}

// Creates the quote through the hooks taken from the container, then shows its document. The
// payment box stays open during the creation, so if no quote comes back the seller is still at the
// checkout with every choice in place.
QCoro::Task<void> PaiementDialog::devis(PaiementDialog *moi, Async::StopToken stop, State::ProviderContainer &container,
                                        QWidget *racine, Shared::Dialogue *dialogue)
{
    const Ui::LifetimeOf vieFenetre(dialogue);
    const Async::StopToken fenetrePartie = vieFenetre.token();
    const Ui::LifetimeOf vieRacine(racine);
    const Async::StopToken racinePartie = vieRacine.token();
    QWidget *contexte = racine ? racine : moi;
    const CrochetsDevis crochets = container.read(crochetsDevisProvider);
    const std::optional<Remote::Devis> cree = co_await crochets.creerDevis(contexte, container);
    if (!cree || stop.stopRequested())
        co_return;
    // The document's data is prepared while the box is still open. The box then closes with false,
    // since a quote sells nothing.
    Shared::Documents::FactureDonnees donnees = crochets.donneesDevis(container, *cree);
    if (!fenetrePartie.stopRequested())
        dialogue->fermerAvec(false);
    if (racinePartie.stopRequested())
        co_return;
    Shared::Documents::ServicesDocument services{container.read(Core::shareProvider),
                                                 container.read(Core::pdfPrinterProvider),
                                                 Sync::marqueBoutique(&container)};
    services.liens = container.read(Core::urlLauncherProvider);
    auto feuille = Shared::Documents::montrerDevis(racine, std::move(donnees), std::move(services));
    co_await std::move(feuille);
}

void PaiementDialog::choisirDate()
{
    Async::launch(choisirDateDans(this, _lifetime.token()));
}

// Opens a calendar for the promised date. It starts on the promise already made, or a week from
// today, and accepts days from today up to 365 days ahead.
QCoro::Task<void> PaiementDialog::choisirDateDans(PaiementDialog *moi, Async::StopToken stop)
{
    const QDateTime maintenant = moi->_container.read(Core::horlogeProvider)->now().toLocalTime();
    const QDate initiale = moi->_datePromesse ? moi->_datePromesse->date() : maintenant.date().addDays(7);
    const QDate debut = maintenant.date();
    Shared::ConstructeurContenu contenu = [initiale, debut](Shared::Dialogue &d) -> QWidget * {
        auto *calendrier = new QCalendarWidget;
        calendrier->setObjectName(u"calendrierPromesse"_s);
        calendrier->setLocale(QLocale(QLocale::French));
        calendrier->setMinimumDate(debut);
        calendrier->setMaximumDate(debut.addDays(365));
        calendrier->setSelectedDate(initiale);
        Shared::Dialogue *dialogue = &d;
        // Both signals close the box with the day: `clicked` answers the mouse, `activated` the
        // Enter key or a double click.
        QObject::connect(calendrier, &QCalendarWidget::activated, calendrier,
                         [dialogue](QDate jour) { dialogue->fermerAvec(jour); });
        QObject::connect(calendrier, &QCalendarWidget::clicked, calendrier,
                         [dialogue](QDate jour) { dialogue->fermerAvec(jour); });
        return calendrier;
    };
    QWidget *contexte = moi->_racine ? moi->_racine.data() : moi;
    const std::optional<QVariant> choix = co_await Shared::afficherDialogue(contexte, std::move(contenu));
    // Leaving the calendar without a day keeps the earlier promise. The token is checked as well,
    // because the dialog may have gone while the calendar was open.
    if (!choix || stop.stopRequested())
        co_return;
    // Set to midnight like the dates of the chips, so a day exactly a week away ticks "Dans 1
    // semaine" after the refresh.
    moi->_datePromesse = QDateTime(choix->toDate(), QTime(0, 0));
    moi->rafraichir();
}

// Gathers what `enteteRecu` combines: the receipt settings, the shop, the server origin and the
// signed-in user. A shop or user not loaded yet is passed as none, so the header can still be
// built.
QCoro::Task<EnteteRecu> lireEnteteRecu(State::ProviderContainer &container)
{
    // None: the profile and the defaults then.
    auto lecture = Sync::reglagesRecu(container);
    const std::optional<Models::ReceiptConfig> reglages = co_await std::move(lecture);
    const auto auth = container.read(Auth::authStateProvider);
    const std::optional<Models::SessionUser> utilisateur = auth.hasValue() ? *auth.valueOrNull() : std::nullopt;
    co_return enteteRecu(reglages, boutiqueChargee(container.read(Auth::boutiqueInfoProvider)),
                         container.read(Shared::Images::apiOriginProvider), utilisateur);
}

// Shows the checkout as a box of up to 480 wide on a desktop and as a sheet elsewhere, and returns
// once it is closed. The window is held by a `QPointer`, which turns null if the window is
// destroyed, and it is the window that later carries the messages and the receipt, since the
// dialog itself is closed by then.
QCoro::Task<void> ouvrirPaiement(QWidget *contexte, State::ProviderContainer &container)
{
    QPointer<QWidget> racine(contexte ? contexte->window() : nullptr);
    if (Shared::estBureau(contexte)) {
        Shared::ConstructeurContenu contenu = [&container, racine](Shared::Dialogue &d) -> QWidget * {
            d.setLargeurs(0, 480);
            d.setMargesFenetre(24, 24);
            d.setHauteurMaxRelative(0.9);
            return new PaiementDialog(container, d, racine, false);
        };
        co_await Shared::afficherDialogue(contexte, std::move(contenu));
        co_return;
    }
    Shared::ConstructeurContenu contenu = [&container, racine](Shared::Dialogue &d) -> QWidget * {
        d.setHauteurMaxRelative(0.9);
        return new PaiementDialog(container, d, racine, true);
    };
    Shared::OptionsFeuille options;
    options.showDragHandle = true;
    options.isScrollControlled = true; // the sheet takes the height of its content
    co_await Shared::afficherFeuille(std::move(contenu), contexte, options);
}

} // namespace Kovalu::Caisse

#include "moc_paiement_dialog.cpp"
