/*
 * Shows one supplier order and runs what can be done with it: sending the purchase order,
 * receiving a delivery, cancelling or closing it. The page is built whole from the order that
 * commandeDetailProvider gives, and after a change on the server the providers are invalidated
 * instead of the widgets being edited. The reception sheet keeps its entries in a ReceptionSaisie
 * and redraws from it; what the server did comes back to the page through a shared optional,
 * filled only on success. Coroutines that use the widget after a wait take a stop token first and
 * check it on resuming.
 */
#include "features/arrivages/commande_detail_screen.h"

#include "core/liens_externes.h"
#include "core/calendrier.h"
#include "core/errors/server_error.h"
#include "core/horloge.h"
#include "core/impression_pdf.h"
#include "core/partage.h"
#include "core/utils/dates_fr.h"
#include "data/models/modes_paiement.h"
#include "features/arrivages/elements.h"
#include "features/sync/sync.h"
#include "framework/async/task.h"
#include "framework/ui/next_turn.h"
#include "shared/amount_text.h"
#include "shared/animations.h"
#include "shared/app_button.h"
#include "shared/app_snackbar.h"
#include "shared/confirmation.h"
#include "shared/dialogue.h"
#include "shared/documents/montrer_facture.h"
#include "shared/etats.h"
#include "shared/feuille.h"
#include "shared/fondu.h"
#include "shared/layout.h"
#include "shared/theme/colors.h"
#include "shared/theme/trait.h"
#include "shared/ticket.h"
#include "shared/desktop/fenetre_bureau.h"
#include "features/arrivages/commandes.h"

#include <QHBoxLayout>
#include <QLocale>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace Kovalu::Arrivages {

namespace {

using namespace Qt::StringLiterals;
namespace Couleurs = Theme::Couleurs;

// The plural starts at two: 1 gives "1 attendu" and 2 gives "2 attendus".
QString attendus(int reste)
{
    return QString::number(reste) + (reste >= 2 ? u" attendus"_s : u" attendu"_s);
}

} // namespace

// Takes the quantities ordered, not those still missing, so the slip reads the same after a
// partial delivery. An order without a reference gets an empty one.
Shared::Documents::BonCommandeDonnees bonDeCommande(State::ProviderContainer &container, const Remote::CommandeFournisseur &commande)
{
    Shared::Documents::BonCommandeDonnees bon{.reference = commande.reference().value_or(QString()),
                                              .date = commande.dateCommande,
                                              .boutique = Sync::enteteBoutique(container),
                                              .fournisseurNom = commande.fournisseurNom,
                                              .fournisseurTelephone = commande.fournisseurTelephone,
                                              .livraisonPrevue = commande.dateLivraisonPrevue,
                                              .note = commande.note};
    for (const Remote::LigneCommande &l : commande.lignes)
        bon.lignes.append({.libelle = l.libelle(), .quantite = l.quantiteCommandee, .prixUnitaire = l.prixAchatUnitaire});
    return bon;
}

// The entry starts with everything still expected counted as received, so a complete delivery
// needs only a payment mode. `_saisie` is built from `_commande`, since the parameter has already
// been moved from by then; `_commande` must therefore stay declared before `_saisie` in the class,
// because members are initialised in declaration order.
FeuilleReception::FeuilleReception(State::ProviderContainer &container, Shared::Dialogue &dialogue,
                                   Remote::CommandeFournisseur commande,
                                   std::shared_ptr<std::optional<CommandesService::Reception>> resultat, QWidget *parent)
    : QWidget(parent), _container(container), _dialogue(dialogue), _commande(std::move(commande)), _resultat(std::move(resultat)),
      _saisie(ReceptionSaisie::depuis(_commande, container.read(Core::horlogeProvider)->now()))
{
    setObjectName(u"FeuilleReception"_s);
    auto *colonne = new QVBoxLayout(this);
    colonne->setContentsMargins(20, 8, 20, 20);
    colonne->setSpacing(8);
    colonne->addWidget(texte(u"Réception de la livraison"_s, Couleurs::encre, 18, true));
    colonne->addWidget(texte(u"Comptez ce que le livreur dépose."_s, Couleurs::encreDouce, 13));
    auto *defilement = new QScrollArea;
    defilement->setWidgetResizable(true);
    defilement->setFrameShape(QFrame::NoFrame);
    // Lines already received in full get no row, so they do not count for the height: 3 lines left
    // give 174 pixels, 8 give 290.
    const auto aRecevoir = std::count_if(_commande.lignes.begin(), _commande.lignes.end(),
                                         [](const Remote::LigneCommande &l) { return ReceptionSaisie::reste(l) > 0; });
    // Up to five rows without scrolling; a long delivery scrolls.
    defilement->setMinimumHeight(int(std::clamp<qsizetype>(aRecevoir, 1, 5)) * 58);
    auto *page = new QWidget;
    page->setObjectName(u"pageReception"_s);
    // The rule selects the page by its object name so that the background does not cascade to the
    // labels and buttons inside.
    page->setStyleSheet(u"QWidget#pageReception { background: white; }"_s);
    defilement->viewport()->setStyleSheet(u"background: white;"_s);
    _lignes = new QVBoxLayout(page);
    _lignes->setContentsMargins(0, 0, 0, 0);
    defilement->setWidget(page);
    colonne->addWidget(defilement, 1);
    colonne->addWidget(texte(u"Paiement"_s, Couleurs::encreDouce, 13, true));
    _modes = new QWidget;
    auto *modes = new QHBoxLayout(_modes);
    modes->setContentsMargins(0, 0, 0, 0);
    modes->setSpacing(8);
    for (const auto &[code, libelle] : {std::pair{QString(Models::ModesPaiement::credit), u"À crédit"_s},
                                        std::pair{QString(Models::ModesPaiement::especes), u"Espèces"_s},
                                        std::pair{QString(Models::ModesPaiement::mobileMoney), u"Mobile"_s}}) {
        auto *b = new QPushButton(libelle);
        b->setObjectName(u"mode"_s);
        // remplir() finds the chosen button again through this property, so it must hold the same
        // code that choisirMode() stores.
        b->setProperty("code", code);
        b->setCheckable(true);
        b->setCursor(Qt::PointingHandCursor);
        b->setStyleSheet(u"QPushButton { background: white; color: %1; border: 1px solid %2; border-radius: 16px; padding: 6px 14px; }"
                         u" QPushButton:checked { background: %3; color: %4; border-color: %4; font-weight: 600; }"_s.arg(
                             Theme::couleur(Couleurs::encre).name(), Theme::couleur(Couleurs::bordure).name(),
                             Theme::couleur(Couleurs::vertPale).name(), Theme::couleur(Couleurs::vert).name()));
        // The handler needs its own copy of the code: the list being looped over is a temporary
        // that ends with the loop.
        connect(b, &QPushButton::clicked, this, [this, code = code] { choisirMode(code); });
        modes->addWidget(b);
    }
    modes->addStretch();
    colonne->addWidget(_modes);
    _indice = texte(u"Choisissez comment vous payez cette livraison."_s, Couleurs::encreDouce, 13);
    _indice->setObjectName(u"indicePaiement"_s);
    colonne->addWidget(_indice);
    // This button and the next are created without text; remplir() words them from the entry.
    _echeance = new Shared::AppButton(QString(), [this] { Async::launch(choisirEcheance()); }, Shared::AppButtonVariant::outlined);
    _echeance->setObjectName(u"echeance"_s);
    _echeance->setCompact(true);
    colonne->addWidget(_echeance, 0, Qt::AlignLeft);
    _valider = new Shared::AppButton(QString(), [this] { Async::launch(valider()); });
    _valider->setObjectName(u"valider"_s);
    _valider->setFullWidth(true);
    colonne->addWidget(_valider);
    // Has to come last: it uses the rows' layout, the mode buttons, the hint and both action
    // buttons, whose pointers hold no value until they are set above.
    remplir();
}

// Redraws the sheet from `_saisie`. The rows are deleted and built anew, while the payment
// buttons, the hint, the due date and the validation stay and are only updated. Since the "+" and
// "−" buttons are deleted on the spot, their own click handlers must not call this directly;
// changer() defers it. valider() may call it at once, because its button is not among the rows.
void FeuilleReception::remplir()
{
    if (_liste)
        delete _liste;
    auto *liste = new QWidget;
    liste->setObjectName(u"lignesReception"_s);
    auto *v = new QVBoxLayout(liste);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(0);
    QPointer<FeuilleReception> moi(this);
    bool premiere = true;
    for (const Remote::LigneCommande &l : _commande.lignes) {
        const int reste = ReceptionSaisie::reste(l);
        if (reste <= 0)
            continue;
        // The divider goes above every row but the first one shown. A flag is needed rather than
        // the line's position, since the first lines of the order may have been skipped.
        if (!premiere)
            v->addWidget(Theme::trait());
        premiere = false;
        const int n = _saisie.recue(l.id);
        auto *rangee = new QWidget;
        rangee->setObjectName(u"ligneReception"_s);
        rangee->setProperty("ligneId", l.id);
        auto *h = new QHBoxLayout(rangee);
        h->setContentsMargins(0, 8, 0, 8);
        auto *gauche = new QVBoxLayout;
        gauche->setSpacing(2);
        auto *nom = texte(l.libelle(), Couleurs::encre, 14, true);
        nom->setWordWrap(true);
        gauche->addWidget(nom);
        auto *attendu = texte(attendus(reste), Couleurs::encreDouce, 13);
        attendu->setObjectName(u"attendu"_s);
        gauche->addWidget(attendu);
        h->addLayout(gauche, 1);
        auto *moins = boutonPas(u"−"_s, u"Un de moins"_s, "moins");
        // The buttons stop at the limits that ReceptionSaisie::changer() clamps to: with 4
        // expected, "+" is off at 4 and "−" is off at 0. Both are also off during a send, so that
        // the counts on screen stay those that were sent.
        moins->setEnabled(n >= 1 && !_occupe);
        connect(moins, &QToolButton::clicked, this, [moi, id = l.id] {
            if (moi)
                moi->changer(id, -1);
        });
        auto *compte = texte(QString::number(n), Couleurs::encre, 16, true);
        compte->setObjectName(u"compte"_s);
        compte->setMinimumWidth(40);
        compte->setAlignment(Qt::AlignCenter);
        auto *plus = boutonPas(u"+"_s, u"Un de plus"_s, "plus");
        plus->setEnabled(n < reste && !_occupe);
        connect(plus, &QToolButton::clicked, this, [moi, id = l.id] {
            if (moi)
                moi->changer(id, +1);
        });
        h->addWidget(moins);
        h->addWidget(compte);
        h->addWidget(plus);
        v->addWidget(rangee);
    }
    v->addStretch();
    _lignes->addWidget(liste);
    _liste = liste;

    // A click has already toggled its button by itself, so the state is set again from the entry,
    // which also unchecks the other modes. setChecked() does not emit clicked(), so this does not
    // lead back to choisirMode().
    for (auto *b : _modes->findChildren<QPushButton *>(u"mode"_s))
        b->setChecked(_saisie.modePaiement == b->property("code").toString());
    _indice->setVisible(!_saisie.modePaiement);
    // An unset mode is unequal to every code, so the due date stays hidden until credit is chosen.
    const bool credit = _saisie.modePaiement == Models::ModesPaiement::credit;
    _echeance->setVisible(credit);
    _echeance->setText(u"À payer avant le "_s + Core::dateFr(_saisie.echeance, Core::FormatDate::Longue));
    // Without a date picker in the container the date is still shown but cannot be changed.
    _echeance->setEnabled(bool(_container.read(Core::datePickerProvider)) && !_occupe);
    const bool quantites = _saisie.aDesQuantites();
    _valider->setText(quantites ? u"Mettre en stock · "_s + Shared::AmountText::format(_saisie.montant(_commande))
                                : u"Indiquez les quantités reçues"_s);
    _valider->setLoading(_occupe);
    // The same three conditions are checked again in valider(): at least one quantity, a payment
    // mode, and no send under way.
    _valider->setEnabled(quantites && _saisie.modePaiement && !_occupe);
}

void FeuilleReception::changer(const QString &ligneId, int pas)
{
    _saisie.changer(_commande, ligneId, pas);
    // The redraw waits for the next turn because it deletes the very button whose click is being
    // handled. The entry itself is already up to date, so a read of saisie() right after this call
    // sees the new count.
    _planifier.request();
}

// Choosing the mode already chosen clears it: tapping "Espèces" twice leaves no mode, which brings
// the hint back and disables the validation.
void FeuilleReception::choisirMode(const QString &mode)
{
    if (_saisie.modePaiement == mode)
        _saisie.modePaiement.reset();
    else
        _saisie.modePaiement = mode;
    _planifier.request();
}

QCoro::Task<void> FeuilleReception::choisirEcheance()
{
    auto picker = _container.read(Core::datePickerProvider);
    if (!picker)
        co_return;
    // The day is taken in local time because the UTC date can be one off around midnight: 23:30
    // UTC is already the next day at UTC+1. It is the earliest date offered, and the last is 365
    // days later.
    const QDate aujourdhui = _container.read(Core::horlogeProvider)->now().toLocalTime().date();
    const Platform::DatePickerOptions options{.initial = _saisie.echeance, .first = aujourdhui, .last = aujourdhui.addDays(365)};
    const Async::StopToken stop = _lifetime.token();
    auto choix = picker->pickDate(this, options);
    const std::optional<QDate> jour = co_await std::move(choix);
    // The sheet may have been destroyed while the picker was open, so no member is touched before
    // this check. Leaving the picker without a date keeps the previous due date.
    if (stop.stopRequested() || !jour)
        co_return;
    _saisie.echeance = *jour;
    _planifier.request();
}

// Sends the reception and closes the sheet once the server has accepted it. On failure the sheet
// stays open with its counts, mode and due date, ready for another try.
QCoro::Task<void> FeuilleReception::valider()
{
    // The button is disabled in these cases, but the method is public and can be called without
    // it.
    if (_occupe || !_saisie.aDesQuantites() || !_saisie.modePaiement)
        co_return;
    // Set before the first wait, so that a second call during the send stops at the check above.
    // The direct redraw shows the lock at once.
    _occupe = true;
    remplir();
    const Async::StopToken stop = _lifetime.token();
    // A copy of the shared pointer keeps the result alive for the write after the wait, even if
    // the widget and its `_resultat` are gone by then.
    auto resultat = _resultat;
    try {
        auto envoi = _container.read(commandesServiceProvider)->receptionner(_commande, _saisie);
        CommandesService::Reception reception = co_await std::move(envoi);
        *resultat = std::move(reception);
        // The result has to be stored before this point: closing the sheet ends the wait in
        // CommandeDetailScreen::receptionner(), which then reads it.
        if (!stop.stopRequested())
            _dialogue.fermerAvec(true);
    } catch (const Async::Cancelled &) {
        // A cancellation is passed on as it is, so that it is not shown to the user as an error.
        throw;
    } catch (...) {
        const QString message = Core::messageErreur(std::current_exception());
        if (stop.stopRequested())
            co_return;
        // Only a failure unlocks the sheet; after a success it is closing and stays locked, so the
        // same delivery cannot be sent a second time from it.
        _occupe = false;
        remplir();
        Shared::AppSnackbar::error(this, message);
    }
}

CommandeDetailScreen::CommandeDetailScreen(State::ProviderContainer &container, const Router::RouteState &route, QWidget *parent)
    : QWidget(parent), _container(container), _id(route.param(u"id"_s)), _watch(this, container, [this] { refresh(); })
{
    setObjectName(u"CommandeDetailScreen"_s);
    // A plain QWidget subclass paints a style sheet background only with this attribute. In the
    // selector below, Qt expects the "::" of the class's namespaces to be written "--", so
    // renaming the class or a namespace means changing that string too.
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(u"Kovalu--Arrivages--CommandeDetailScreen { background: %1; }"_s.arg(Theme::couleur(Couleurs::fondPage).name()));
    auto *colonne = new QVBoxLayout(this);
    colonne->setContentsMargins(0, 0, 0, 0);
    colonne->setSpacing(0);
    auto *titre = texte(u"Commande"_s, Couleurs::encre, 22, true);
    titre->setContentsMargins(20, 16, 20, 8);
    colonne->addWidget(Shared::Desktop::titreAvecRetour(container, titre));
    _fondu = new Shared::FonduEnchaine(this);
    colonne->addWidget(new Shared::LargeurLecture(_fondu, Shared::kLargeurLecture, this), 1);
    // The first fill comes after `_fondu` is set, because the callback given to `_watch` puts the
    // content into it.
    _watch.refresh();
    if (const auto *donnee = route.extraAs<Remote::CommandeFournisseur>()) {
        // Opening the sheet waits for the next turn, so that the constructor has finished first.
        // The order is copied into the handler because the route state is only borrowed here and
        // may be gone by then.
        Ui::onNextTurn(this, [this, commande = *donnee] { Async::launch(envoyerBon(commande)); });
    }
}

// The detail and the list each hold their own copy of the order, so both are dropped; with the
// detail alone, the list could go on showing the old state.
void CommandeDetailScreen::rafraichir()
{
    _container.invalidate(commandeDetailProvider(_id));
    _container.invalidate(commandesProvider);
}

// Reading the provider through `_watch` ties the page to it, so an invalidation brings control
// back here. The three builders given to quandFondu() cover an order to show, a failure and
// loading; the retry button drops only this order's provider.
void CommandeDetailScreen::refresh()
{
    const auto &commande = _watch(commandeDetailProvider(_id));
    Shared::quandFondu(
        _fondu, commande, [this](const Remote::CommandeFournisseur &c) { return contenu(c); },
        [this](std::exception_ptr e) -> QWidget * {
            return new Shared::EtatErreur(u"Cette commande ne s’affiche pas"_s,
                                          {.onRetry = [this] { _container.invalidate(commandeDetailProvider(_id)); }, .echec = e});
        },
        [] { return new Shared::ChargementDiscret(28); });
}

// Builds the whole page for one order and returns it without a parent, for quandFondu() to place.
// The handlers it connects hold a QPointer to the screen and do nothing once it is gone.
QWidget *CommandeDetailScreen::contenu(const Remote::CommandeFournisseur &c)
{
    // annuler() and receptionner() work from this copy, so they act on the order the user is
    // looking at, and do nothing before a first one was shown.
    _affichee = c;
    const QDateTime maintenant = _container.read(Core::horlogeProvider)->now();
    const QLocale francais(QLocale::French);
    auto *defilement = new QScrollArea;
    defilement->setWidgetResizable(true);
    defilement->setFrameShape(QFrame::NoFrame);
    auto *page = new QWidget;
    page->setObjectName(u"pageCommande"_s);
    page->setStyleSheet(u"QWidget#pageCommande { background: %1; }"_s.arg(Theme::couleur(Couleurs::fondPage).name()));
    auto *colonne = new QVBoxLayout(page);
    colonne->setContentsMargins(16, 4, 16, 24);
    colonne->setSpacing(10);
    colonne->addWidget(pastilleStatut(c, maintenant), 0, Qt::AlignLeft);
    auto *nom = texte(c.fournisseurNom, Couleurs::encre, 20, true);
    nom->setObjectName(u"fournisseur"_s);
    colonne->addWidget(nom);
    QStringList infos{c.reference().value_or(QString()), u"commandée le "_s + Core::dateFr(c.dateCommande, Core::FormatDate::Abregee)};
    if (!c.auteurNom.isEmpty())
        infos.append(u"par "_s + c.auteurNom);
    auto *ligneInfos = texte(infos.join(u" · "_s), Couleurs::encreDouce, 13);
    ligneInfos->setObjectName(u"infos"_s);
    colonne->addWidget(ligneInfos);
    auto *chiffres = new QHBoxLayout;
    chiffres->setSpacing(10);
    chiffres->addWidget(new Shared::StatTile(u"Montant commandé"_s, {.montant = c.montantTotal}), 1);
    chiffres->addWidget(new Shared::StatTile(u"Déjà reçu"_s, {.montant = c.montantRecu}), 1);
    colonne->addLayout(chiffres);
    if (c.dateLivraisonPrevue) {
        // Lateness shows three ways: the error colour, bold type, and the "alerte" property, which
        // lets other code read the state without looking at colours.
        const bool retard = c.enRetard(maintenant);
        auto *l = texte(u"Livraison prévue le "_s + Core::dateFr(*c.dateLivraisonPrevue, Core::FormatDate::Abregee), retard ? Couleurs::erreur : Couleurs::encreDouce,
                        13, retard);
        l->setObjectName(u"livraison"_s);
        l->setProperty("alerte", retard);
        colonne->addWidget(l);
    }
    if (c.dateEcheance) {
        // A past due date is an alert only while the order is open; on a closed one it stays grey.
        const bool depassee = c.ouverte() && *c.dateEcheance < maintenant;
        auto *l = texte(u"À payer avant le "_s + Core::dateFr(*c.dateEcheance, Core::FormatDate::Abregee), depassee ? Couleurs::erreur : Couleurs::encreDouce, 13,
                        depassee);
        l->setObjectName(u"echeance"_s);
        l->setProperty("alerte", depassee);
        colonne->addWidget(l);
    }
    colonne->addWidget(texte(u"Articles"_s, Couleurs::encreDouce, 13, true));
    auto *articles = new Carte;
    auto *lignes = new QVBoxLayout(articles);
    lignes->setContentsMargins(14, 4, 14, 4);
    lignes->setSpacing(0);
    for (qsizetype i = 0; i < c.lignes.size(); ++i) {
        const Remote::LigneCommande &l = c.lignes[i];
        if (i > 0)
            lignes->addWidget(Theme::trait());
        auto *rangee = new QWidget;
        rangee->setObjectName(u"article"_s);
        auto *h = new QHBoxLayout(rangee);
        h->setContentsMargins(0, 8, 0, 8);
        auto *g = new QVBoxLayout;
        g->setSpacing(2);
        g->addWidget(texte(l.libelle(), Couleurs::encre, 14, true));
        g->addWidget(texte(QString::number(l.quantiteCommandee) + u" × "_s + Shared::AmountText::format(l.prixAchatUnitaire, true),
                           Couleurs::encreDouce, 13));
        h->addLayout(g, 1);
        // Green means that the line is complete: "6 / 6" is green, "4 / 6" is pale.
        const bool complet = l.quantiteRecue == l.quantiteCommandee;
        auto *recu = texte(QString::number(l.quantiteRecue) + u" / "_s + QString::number(l.quantiteCommandee),
                           complet ? Couleurs::vert : Couleurs::encreLegere, 14, true);
        recu->setObjectName(u"recu"_s);
        h->addWidget(recu);
        lignes->addWidget(rangee);
    }
    colonne->addWidget(articles);
    QPointer<CommandeDetailScreen> moi(this);
    // The order is captured by value, because the reference is only good during this call while
    // the button lives as long as the page.
    auto *bon = new Shared::AppButton(u"Envoyer le bon au fournisseur"_s, [moi, c] {
        if (moi)
            Async::launch(moi->envoyerBon(c));
    }, Shared::AppButtonVariant::outlined);
    bon->setObjectName(u"envoyerBon"_s);
    colonne->addWidget(bon);
    // An order that is no longer open keeps only the purchase order button.
    if (c.ouverte()) {
        auto *recevoir = new Shared::AppButton(u"Réceptionner la livraison"_s, [moi] {
            if (moi)
                Async::launch(moi->receptionner());
        });
        recevoir->setObjectName(u"receptionner"_s);
        recevoir->setEnabled(!_occupe);
        colonne->addWidget(recevoir);
        // Both wordings lead to the same annuler(). Once part of the goods has come in, nothing
        // received is undone, so the action is presented as closing the order instead of
        // cancelling it.
        const bool partielle = c.statut == QLatin1String(Remote::CommandeFournisseur::kPartielle);
        auto *fin = new Shared::AppButton(partielle ? u"Terminer la commande"_s : u"Annuler la commande"_s, [moi] {
            if (moi)
                Async::launch(moi->annuler());
        }, Shared::AppButtonVariant::texte);
        fin->setObjectName(u"annuler"_s);
        fin->setAccent(Theme::couleur(Couleurs::erreur));
        fin->setEnabled(!_occupe);
        colonne->addWidget(fin);
    }
    colonne->addStretch();
    defilement->setWidget(page);
    return defilement;
}

// The order is taken by value because the coroutine is suspended while the sheet is open, when a
// caller's reference could already be dead. Nothing of the screen is used after the wait, so no
// stop token is needed.
QCoro::Task<void> CommandeDetailScreen::envoyerBon(Remote::CommandeFournisseur commande)
{
    Shared::Documents::ServicesDocument services{_container.read(Core::shareProvider), _container.read(Core::pdfPrinterProvider),
                                                 Sync::marqueBoutique(&_container)};
    services.liens = _container.read(Core::urlLauncherProvider);
    auto feuille = Shared::Documents::montrerBonCommande(this, bonDeCommande(_container, commande), std::move(services));
    co_await std::move(feuille);
}

// Asks for confirmation, then cancels the order on the server, or closes it if part of it was
// received. The buttons are locked only after a yes, so answering no leaves the page as it was.
QCoro::Task<void> CommandeDetailScreen::annuler()
{
    if (!_affichee || _occupe)
        co_return;
    // All the wording is settled before the wait, since a refresh during the question can replace
    // `_affichee`.
    const bool partielle = _affichee->statut == QLatin1String(Remote::CommandeFournisseur::kPartielle);
    Shared::OptionsConfirmation options{.danger = true};
    options.message = partielle ? u"Le reste ne sera plus attendu. Ce qui a été reçu reste en stock."_s
                                : u"Le fournisseur ne livrera pas cette commande."_s;
    options.retour = partielle ? u"Annuler"_s : u"Garder la commande"_s;
    const QString confirmation = partielle ? u"Terminer la commande"_s : u"Annuler la commande"_s;
    const QString titre = partielle ? u"Terminer la commande ?"_s : u"Annuler la commande ?"_s;
    const Async::StopToken stop = _lifetime.token();
    auto question = Shared::confirmer(this, confirmation, titre, options);
    const bool oui = co_await std::move(question);
    if (stop.stopRequested() || !oui)
        co_return;
    _occupe = true;
    // Rebuilds the page so that contenu() draws the reception and cancel buttons disabled during
    // the call.
    _watch.refresh();
    // The message is carried out of the handler so that success and failure share the unlocking
    // below. It is shown last, when the page can be used again.
    std::optional<QString> echec;
    try {
        auto appel = _container.read(commandesServiceProvider)->annuler(_id);
        co_await std::move(appel);
        if (!stop.stopRequested())
            rafraichir();
    } catch (const Async::Cancelled &) {
        throw;
    } catch (...) {
        echec = Core::messageErreur(std::current_exception());
    }
    // `_occupe` and `_watch` belong to the screen, so they may be used only if it still exists.
    if (stop.stopRequested())
        co_return;
    _occupe = false;
    _watch.refresh();
    if (echec)
        Shared::AppSnackbar::error(this, *echec);
}

// Opens the reception sheet on the order shown, then refreshes the page, the list and the
// catalogue if a delivery was recorded, and tells the user the outcome.
QCoro::Task<void> CommandeDetailScreen::receptionner()
{
    if (!_affichee)
        co_return;
    // A copy, because `_affichee` can change while the sheet is open and the counts entered belong
    // to this version.
    const Remote::CommandeFournisseur commande = *_affichee;
    // Stays empty unless the server took the reception, so it is what tells a completed sheet from
    // a dismissed one; the sheet's own return value is not looked at.
    auto resultat = std::make_shared<std::optional<CommandesService::Reception>>();
    auto &container = _container;
    // The builder captures the container, the order and the result but not the screen, so it does
    // not depend on the screen's lifetime.
    Shared::ConstructeurContenu constructeur = [&container, commande, resultat](Shared::Dialogue &d) -> QWidget * {
        return new FeuilleReception(container, d, commande, resultat);
    };
    const Async::StopToken stop = _lifetime.token();
    auto feuille = Shared::afficherFeuille(std::move(constructeur), this, {.isScrollControlled = true});
    co_await std::move(feuille);
    if (stop.stopRequested() || !*resultat)
        co_return;
    const CommandesService::Reception reception = **resultat;
    // The order is fetched again first, so the page need not wait for the longer catalogue sync
    // that follows.
    rafraichir();
    auto suite = _container.read(commandesServiceProvider)->rafraichirApresReception();
    co_await std::move(suite);
    if (stop.stopRequested())
        co_return;
    // A warning takes the place of the success message: the reception the server reports does not
    // match the counts just entered. Otherwise the wording depends on whether the order is now
    // complete or still waits for goods.
    if (reception.avertissement)
        Shared::AppSnackbar::warning(this, *reception.avertissement);
    else
        Shared::AppSnackbar::success(this, reception.commande.statut == u"RECUE"_s ? u"Commande reçue : stock mis à jour."_s
                                                                                 : u"Livraison enregistrée : stock mis à jour."_s);
}

} // namespace Kovalu::Arrivages

#include "moc_commande_detail_screen.cpp"
