/*
 * Runs a goods return from the choice of articles to the printable note. ChoixRetour holds the
 * chosen quantities, and the sheet rebuilds its content from them after each change. Validation
 * has two stages: the server call, whose answer goes into a holder shared with ouvrirRetour, then
 * the local effects through RetourStockService. Once that holder is filled the choices are locked
 * and a retry repeats the second stage alone. The note's dialog then works from plain data built
 * by BonRetour, used for the ticket on screen and for the PDF and thermal print.
 */
#include "features/ventes/retour_vente.h"
#include "core/liens_externes.h"
#include "core/utils/dates_fr.h"
#include "data/models/modes_paiement.h"
#include "features/ventes/libelles_ventes.h"
#include "features/ventes/retour_stock.h"

#include "core/errors/server_error.h"
#include "core/impression_pdf.h"
#include "core/partage.h"
#include "core/uuid.h"
#include "data/remote/ventes_api.h"
#include "features/catalogue/catalogue.h"
#include "features/sync/sync.h"
#include "framework/async/task.h"
#include "shared/amount_text.h"
#include "shared/app_button.h"
#include "shared/app_snackbar.h"
#include "shared/dialogue.h"
#include "shared/documents/bon_retour_pdf.h"
#include "shared/feuille.h"
#include "shared/icone.h"
#include "shared/impression/thermal_print_service.h"
#include "shared/theme/colors.h"
#include "shared/theme/typography.h"
#include "shared/ticket.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace Kovalu::Ventes {

namespace {

constexpr QRgb kVertFonce = Theme::Couleurs::vertFonce;
constexpr QRgb kRouge = Theme::Couleurs::erreur;

using Internal::nomLigne;

// Adds the plural s from 2 upwards, as French does: 1 gives "1 déjà rendu", 2 gives "2 déjà
// rendus", and 0 stays singular. The s goes at the end of the whole text, so only its last word
// can vary.
QString pluriel(int n, const QString &mot)
{
    return QString::number(n) + u" "_s + mot + (n >= 2 ? u"s"_s : QString());
}

} // namespace

// Makes one entry, starting at 0, for each line that still has something to give back. With 3
// bought and 1 returned the line is kept; with 3 bought and 3 returned it gets no entry, and fixer
// then ignores its id.
ChoixRetour ChoixRetour::pour(const Models::VenteHistorique &vente)
{
    ChoixRetour c;
    for (const Models::LigneVenteHistorique &l : vente.lignes)
        if (l.quantite - l.quantiteRetournee > 0)
            c.quantites.append({l.id, 0});
    return c;
}

// Counts what is left from the sale and not from the choice. The floor at 0 also keeps the upper
// bound of the clamp in fixerQuantite from falling below its lower bound, which std::clamp does
// not allow. An unknown line has nothing left.
int ChoixRetour::reste(const Models::VenteHistorique &vente, const QString &ligneId) const
{
    for (const Models::LigneVenteHistorique &l : vente.lignes)
        if (l.id == ligneId)
            return std::max(0, l.quantite - l.quantiteRetournee);
    return 0;
}

int ChoixRetour::quantite(const QString &ligneId) const
{
    for (const auto &[id, n] : quantites)
        if (id == ligneId)
            return n;
    return 0;
}

// Stores the number as given, without checking it: the caller must have kept it between 0 and
// reste(). An id without an entry changes nothing.
void ChoixRetour::fixer(const QString &ligneId, int quantite)
{
    for (auto &[id, n] : quantites)
        if (id == ligneId)
            n = quantite;
}

// Uses the price really charged on each line. Lines without an entry count for 0 through
// quantite(), so 2 articles at 1500 and 1 at 500 give 3500 whatever else the sale holds.
double ChoixRetour::montant(const Models::VenteHistorique &vente) const
{
    double somme = 0;
    for (const Models::LigneVenteHistorique &l : vente.lignes)
        somme += quantite(l.id) * l.prixVenduReel;
    return somme;
}

// Compares with what is left, not with what was bought: for 5 bought and 2 returned earlier,
// choosing 3 is enough. With no entries at all the answer is true, since all_of holds on an empty
// range.
bool ChoixRetour::toutRendu(const Models::VenteHistorique &vente) const
{
    return std::all_of(quantites.begin(), quantites.end(),
                       [&](const auto &e) { return e.second == reste(vente, e.first); });
}

void ChoixRetour::toutChoisir(const Models::VenteHistorique &vente)
{
    for (auto &[id, n] : quantites)
        n = reste(vente, id);
}

void ChoixRetour::rienChoisir()
{
    for (auto &e : quantites)
        e.second = 0;
}

// An empty list stands for everything that is left. With 3 and 1 left on two lines, choosing 3 and
// 0 sends only the first line with 3, while choosing 3 and 1 sends an empty list. Choosing nothing
// would give an empty list too, which is why valider must refuse a zero amount before this is
// called.
QList<std::pair<QString, int>> ChoixRetour::aEnvoyer(const Models::VenteHistorique &vente) const
{
    if (toutRendu(vente))
        return {};
    QList<std::pair<QString, int>> envoi;
    for (const auto &e : quantites)
        if (e.second > 0)
            envoi.append(e);
    return envoi;
}

// Words what the seller has to do with the money, by payment mode. The exchange is settled first
// because its texts replace those of a plain return; inside each half the first matching mode
// wins.
QString texteConsequence(const Models::VenteHistorique &vente, bool echange, double montant)
{
    const QString x = Shared::AmountText::format(montant);
    const QString &mode = vente.modePaiement;
    if (echange) {
        if (mode == Models::ModesPaiement::especes)
            return u"Le client choisit d'autres articles : "_s + x + u" seront déduits de sa nouvelle vente."_s;
        if (mode == Models::ModesPaiement::credit)
            return u"La dette du client baisse de "_s + x + u". Enregistrez ensuite sa nouvelle vente normalement."_s;
        return u"Rendez "_s + x + u" au client par téléphone, puis enregistrez sa nouvelle vente normalement."_s;
    }
    if (mode == Models::ModesPaiement::especes)
        return x + u" sortent de la caisse pour le client."_s;
    // The amount is left out here because it is not split between cash and phone at this point;
    // the sentence only names the two parts.
    if (mode == Models::ModesPaiement::mixte)
        return u"La part payée en espèces sort de la caisse ; rendez le reste par téléphone."_s;
    // Must come before the general credit case, which would otherwise catch these sales too and
    // leave out the part already paid on the sale.
    if (mode == Models::ModesPaiement::credit && vente.montantAcompte > 0)
        return u"La dette du client baisse ; ce qu'il a déjà payé sur cette vente lui est rendu comme il l'a payé "
               "(espèces ou Mobile Money)."_s;
    if (mode == Models::ModesPaiement::credit)
        return u"La dette du client baisse de "_s + x + u" (ce qu'il a déjà remboursé lui est rendu en espèces)."_s;
    return u"Rendez "_s + x + u" au client par téléphone."_s;
}

// _choix is built from the member _vente, as the parameter has already been moved from; _vente
// must therefore stay declared before _choix. The return's id is drawn once here, so each attempt
// made from this sheet sends the same one, while a newly opened sheet gets another.
FeuilleRetour::FeuilleRetour(Shared::Dialogue &dialogue, State::ProviderContainer &container,
                             Models::VenteHistorique vente,
                             std::shared_ptr<std::optional<Models::RetourHistorique>> accepte, QWidget *parent)
    : QWidget(parent), _dialogue(dialogue), _container(container), _vente(std::move(vente)),
      _accepte(std::move(accepte)), _choix(ChoixRetour::pour(_vente)),
      _idRetour(container.read(Core::uuidSourceProvider)->next())
{
    setObjectName(u"feuilleRetour"_s);
    _corps = new QVBoxLayout(this);
    _corps->setContentsMargins(20, 8, 20, 20);
    refresh();
}

void FeuilleRetour::fixerQuantite(const QString &ligneId, int quantite)
{
    // Nothing may change while a request is running or once the server has accepted: the amounts
    // on screen must keep matching what was sent. setEchange and basculerTout hold to the same
    // rule.
    if (_occupe || _accepte->has_value())
        return;
    // Brings any request back into range: with 2 left, asking for 3 stores 2 and asking for -1
    // stores 0. This is the check that fixer itself does not make.
    _choix.fixer(ligneId, std::clamp(quantite, 0, _choix.reste(_vente, ligneId)));
    refresh();
}

void FeuilleRetour::setEchange(bool echange)
{
    if (_occupe || _accepte->has_value())
        return;
    _choix.echange = echange;
    refresh();
}

void FeuilleRetour::basculerTout()
{
    if (_occupe || _accepte->has_value())
        return;
    // The test is the one that names the button in refresh(), so "Aucun" clears the choice and
    // "Tout" fills it. A partial choice counts as not full and is completed by the first tap.
    if (_choix.toutRendu(_vente))
        _choix.rienChoisir();
    else
        _choix.toutChoisir(_vente);
    refresh();
}

// Serves both the main button and the local retry. The amount matters only before acceptance;
// afterwards the call must go through so that the remaining local work can be done. _occupe stops
// a second tap while the first is still running.
QCoro::Task<void> FeuilleRetour::valider()
{
    if (_occupe || (!_accepte->has_value() && _choix.montant(_vente) <= 0))
        co_return;
    co_await executer();
}

// Works on its own copies of the sale and of the shared holder, since the sheet may be gone when a
// wait ends. After each wait the stop token is checked before any member or widget is touched. The
// container is only referenced and must outlive the whole run.
QCoro::Task<void> FeuilleRetour::executer()
{
    const Async::StopToken stop = _lifetime.token();
    // Set before the rebuild, so that refresh() draws the controls disabled and the button loading
    // before the first wait.
    _occupe = true;
    refresh();
    auto accepte = _accepte;
    State::ProviderContainer &container = _container;
    const Models::VenteHistorique vente = _vente;
    try {
        // Skipped on a retry, when the answer is already held: the goods return is not sent to the
        // server a second time.
        if (!accepte->has_value()) {
            const QList<std::pair<QString, int>> envoi = _choix.aEnvoyer(vente);
            const bool echange = _choix.echange;
            const QString idRetour = _idRetour;
            auto api = container.read(Remote::ventesApiProvider);
            auto requete = api->retourMarchandise(vente.id, envoi, echange, idRetour);
            Models::RetourHistorique retour = co_await std::move(requete);
            *accepte = std::move(retour);
        }
    } catch (const Async::Cancelled &) {
        // Cancellation is let through ahead of the general handler, which would otherwise show it
        // to the user as an error.
        throw;
    } catch (...) {
        const QString message = Core::messageErreur(std::current_exception());
        if (!stop.stopRequested()) {
            // The server stage failed, so the holder is still empty: releasing _occupe unlocks the
            // choices, and the user may alter them or validate again with the same id.
            _occupe = false;
            refresh();
            Shared::AppSnackbar::error(this, message);
        }
        co_return;
    }
    // From here on the server holds the return: only its local effects may be tried again.
    try {
        auto service = container.read(retourStockProvider);
        // The holder was filled either just above or by an earlier attempt, so reading it here is
        // valid. The local service variable keeps the object alive through the wait.
        auto application = service->appliquerRetour(vente, **accepte);
        co_await std::move(application); // false: applied already in this process, nothing to redo
    } catch (const Async::Cancelled &) {
        throw;
    } catch (...) {
        const QString message = Core::messageErreur(std::current_exception());
        // Logged before the token is checked, so the failure leaves a trace even when the sheet is
        // no longer there to show it.
        qWarning().noquote() << "Retour accepté, effets locaux en échec :" << message;
        if (!stop.stopRequested()) {
            _occupe = false;
            // Makes refresh() replace the main button with the retry button. The choices stay
            // locked although _occupe is released, because the holder now has a value.
            _localAReprendre = true;
            refresh();
            Shared::AppSnackbar::error(this, QString::fromUtf8(kRetourLocalAReprendre));
        }
        co_return;
    }
    // _occupe is left set on success, so nothing can be tapped again before the sheet closes.
    if (!stop.stopRequested())
        _dialogue.fermerAvec(QVariant::fromValue(true));
}

// Rebuilds the whole content instead of updating widgets in place. Each button can therefore
// capture the values of its moment, such as the quantity n, as the next change replaces the button
// along with them. State that must survive belongs in the members, not in the widgets.
void FeuilleRetour::refresh()
{
    if (_contenu) {
        // Out of the tree now, deleted once the click that led here has returned.
        _contenu->hide();
        _contenu->setParent(nullptr);
        _contenu->deleteLater();
    }
    _contenu = new QWidget(this);
    _corps->addWidget(_contenu);
    auto *col = new QVBoxLayout(_contenu);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(12);
    const bool verrouille = _occupe || _accepte->has_value();

    auto *titre = new QHBoxLayout;
    titre->addWidget(Theme::texteNommeLong(u"Le client rapporte des articles"_s, Theme::Styles::titleLarge()), 1);
    auto *tout = new QPushButton(_choix.toutRendu(_vente) ? u"Aucun"_s : u"Tout"_s);
    tout->setObjectName(u"retourTout"_s);
    tout->setFlat(true);
    tout->setEnabled(!verrouille);
    connect(tout, &QPushButton::clicked, this, [this] { basculerTout(); });
    titre->addWidget(tout);
    col->addLayout(titre);
    col->addWidget(Theme::texteNommeLong(u"Quels articles le client rapporte-t-il ?"_s,
                         Theme::Styles::bodyMedium().avecCouleur(Theme::Couleurs::encreDouce)));

    for (const Models::LigneVenteHistorique &l : _vente.lignes) {
        // The same condition as in ChoixRetour::pour, so each row shown has an entry to change. If
        // the two differed, a row's buttons could do nothing.
        if (l.quantite - l.quantiteRetournee <= 0)
            continue;
        const int n = _choix.quantite(l.id);
        const int reste = _choix.reste(_vente, l.id);
        auto *ligne = new QWidget;
        ligne->setObjectName(u"ligneRetour_"_s + l.id);
        auto *h = new QHBoxLayout(ligne);
        h->setContentsMargins(0, 4, 0, 4);
        auto *textes = new QVBoxLayout;
        auto *nom = Theme::texteNommeLong(nomLigne(l.produitNom), Theme::Styles::titleSmall());
        // Limits a long name to two lines of text, with 2 pixels to spare.
        nom->setMaximumHeight(nom->fontMetrics().lineSpacing() * 2 + 2);
        textes->addWidget(nom);
        QString detail = Shared::AmountText::texteSimple(l.prixVenduReel) + u" · "_s + QString::number(l.quantite) + u" acheté"_s
                         + (l.quantite >= 2 ? u"s"_s : QString());
        if (l.quantiteRetournee >= 1)
            detail += u" · "_s + pluriel(l.quantiteRetournee, u"déjà rendu"_s);
        textes->addWidget(Theme::texteNommeLong(detail, Theme::Styles::bodySmall().avecCouleur(Theme::Couleurs::encreDouce),
                                u"detailRetour_"_s + l.id));
        h->addLayout(textes, 1);
        auto *moins = new QPushButton(u"−"_s);
        moins->setObjectName(u"moins_"_s + l.id);
        moins->setToolTip(u"Un de moins"_s);
        moins->setEnabled(!verrouille && n >= 1);
        connect(moins, &QPushButton::clicked, this, [this, id = l.id, n] { fixerQuantite(id, n - 1); });
        auto *compte = Theme::texteNommeLong(QString::number(n),
                             Theme::Styles::titleMedium().avecCouleur(n > 0 ? kRouge : Theme::Couleurs::encreEteinte),
                             u"compte_"_s + l.id);
        compte->setAlignment(Qt::AlignCenter);
        compte->setMinimumWidth(28);
        auto *plus = new QPushButton(u"+"_s);
        plus->setObjectName(u"plus_"_s + l.id);
        plus->setToolTip(u"Un de plus"_s);
        // The limits are shown by disabling the buttons: with 2 left, plus stops at 2 and minus
        // stops at 0. fixerQuantite clamps again for callers that do not come from these buttons.
        plus->setEnabled(!verrouille && n < reste);
        connect(plus, &QPushButton::clicked, this, [this, id = l.id, n] { fixerQuantite(id, n + 1); });
        moins->setFixedSize(36, 36);
        plus->setFixedSize(36, 36);
        h->addWidget(moins);
        h->addWidget(compte);
        h->addWidget(plus);
        col->addWidget(ligne);
    }

    auto *modes = new QHBoxLayout;
    for (const bool echange : {false, true}) {
        auto *b = new QPushButton(echange ? u"Échanger"_s : u"Rendre l'argent"_s);
        b->setObjectName(echange ? u"choixEchange"_s : u"choixRendre"_s);
        b->setCheckable(true);
        // A click flips a checkable button by itself, even the one already chosen. The rebuild
        // made by setEchange sets both again from _choix, so exactly one remains checked.
        b->setChecked(_choix.echange == echange);
        b->setEnabled(!verrouille);
        connect(b, &QPushButton::clicked, this, [this, echange] { setEchange(echange); });
        modes->addWidget(b, 1);
    }
    col->addLayout(modes);

    const double montant = _choix.montant(_vente);
    if (montant > 0) {
        // The box is a frame around the label: padding on a wrapping label cuts its last line.
        auto *boite = new QWidget;
        boite->setObjectName(u"boiteConsequence"_s);
        boite->setAttribute(Qt::WA_StyledBackground);
        boite->setStyleSheet(u"#boiteConsequence { background: #F7F7F5; border-radius: 10px; }"_s);
        auto *marge = new QVBoxLayout(boite);
        marge->setContentsMargins(12, 10, 12, 10);
        auto *consequence = Theme::texteNommeLong(texteConsequence(_vente, _choix.echange, montant), Theme::Styles::bodyMedium(),
                                  u"consequenceRetour"_s);
        // Wraps to the sheet's width instead of widening it.
        consequence->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        // Keeps room for two lines of text from the start, as the ignored width gives the layout
        // no hint of how the sentence will wrap.
        consequence->setMinimumHeight(consequence->fontMetrics().lineSpacing() * 2);
        marge->addWidget(consequence);
        col->addWidget(boite);
    }

    if (_localAReprendre) {
        auto *note = Theme::texteNommeLong(QString::fromUtf8(kRetourLocalAReprendre), Theme::Styles::bodyMedium().avecCouleur(kRouge),
                           u"retourLocalAReprendre"_s);
        col->addWidget(note);
        // Goes through valider() like the main button; since the holder is filled, only the local
        // effects run again.
        auto *reprendre = new Shared::AppButton(u"Reprendre la mise à jour locale"_s, [this] {
            Async::launch(valider());
        });
        reprendre->setObjectName(u"reprendreRetourLocal"_s);
        reprendre->setLoading(_occupe);
        reprendre->setFullWidth(true);
        reprendre->setEnabled(!_occupe);
        col->addWidget(reprendre);
        // Ends the sheet here, so the button that offers to give the money back is not drawn
        // beside the retry.
        return;
    }

    const QString libelle = montant <= 0 ? u"Choisissez les articles"_s
                                         : (_choix.echange ? u"Échanger "_s : u"Rendre "_s)
                                               + Shared::AmountText::format(montant);
    auto *valide = new Shared::AppButton(libelle, [this] { Async::launch(valider()); });
    valide->setObjectName(u"validerRetour"_s);
    valide->setAccent(QColor::fromRgba(_choix.echange ? kVertFonce : kRouge));
    valide->setLoading(_occupe);
    valide->setFullWidth(true);
    // Follows the guard in valider(): no amount, no validation. The label then asks for a choice
    // instead of showing a zero amount.
    valide->setEnabled(montant > 0 && !_occupe);
    col->addWidget(valide);
}

// Gives the accepted return, or nothing when the sheet closed before the holder was filled. The
// container is captured by reference and must live until the sheet has closed.
QCoro::Task<std::optional<Models::RetourHistorique>> ouvrirRetour(QWidget *contexte, State::ProviderContainer &container,
                                                                  Models::VenteHistorique vente)
{
    // Shared by the sheet and this coroutine, so the answer can still be read after the sheet has
    // been destroyed, whatever value it closed with.
    auto accepte = std::make_shared<std::optional<Models::RetourHistorique>>();
    Shared::ConstructeurContenu contenu = [&container, vente, accepte](Shared::Dialogue &d) -> QWidget * {
        // The content grows with the choices (the consequence text, the retry): it scrolls
        // within a sheet tall enough for it rather than being cut.
        auto *defile = new QScrollArea;
        defile->setObjectName(u"defilementRetour"_s);
        defile->setWidgetResizable(true);
        defile->setFrameShape(QFrame::NoFrame);
        defile->setWidget(new FeuilleRetour(d, container, vente, accepte));
        // Grows with the number of lines up to 520: one line gives 140 + 64 + 260 = 464, two would
        // give 528 and are held to 520. All lines of the sale count, even those already returned
        // in full.
        defile->setMinimumHeight(std::min<int>(520, 140 + 64 * int(vente.lignes.size()) + 260));
        return defile;
    };
    Shared::OptionsFeuille options;
    options.isScrollControlled = true;
    auto feuille = Shared::afficherFeuille(std::move(contenu), contexte, options);
    co_await std::move(feuille);
    // Closed after the server accepted: the return exists, its note is due whatever happened locally.
    co_return *accepte;
}

Shared::Documents::BonRetourDonnees BonRetour::donnees() const
{
    Shared::Documents::BonRetourDonnees d;
    d.boutique = boutique;
    d.date = retour.dateRetour;
    d.detteReduite = retour.montantDetteReduite;
    d.rendu = retour.montantRendu;
    d.echange = retour.echange;
    d.montant = retour.montant;
    for (const Models::RetourLigneHistorique &l : retour.lignes)
        d.lignes.append({.libelle = l.produitNom, .quantite = l.quantite, .prixUnitaire = l.prixUnitaire});
    d.aCredit = aCredit;
    d.numeroVente = numeroVente;
    d.clientNom = clientNom;
    // Left unset for an empty name, so that the ticket has no "Par" row with nothing after it.
    if (!retour.auteurNom.isEmpty())
        d.auteur = retour.auteurNom;
    return d;
}

// Prepares the texts and actions of the document sheet without opening it. A missing name and one
// made only of spaces are treated alike: the subtitle falls back to "Client" and the greeting
// becomes "Bonjour, voici votre…" with no name.
Shared::Documents::ContenuDocument contenuBonRetour(const Shared::Documents::BonRetourDonnees &donnees,
                                                    std::function<Async::Task<void>()> imprimerTicket)
{
    const QString titre = donnees.echange ? u"Bon d'échange"_s : u"Bon de retour"_s;
    const QString client = donnees.clientNom ? donnees.clientNom->trimmed() : QString();
    const QString montant = Shared::AmountText::format(donnees.montant);
    Shared::Documents::ContenuDocument c;
    c.titre = titre;
    c.sousTitre = (client.isEmpty() ? u"Client"_s : client) + u" · "_s + montant;
    c.icone = donnees.echange ? Shared::Icones::echange : Shared::Icones::retourArticle;
    // Captures its own copy of the data, because the PDF is generated on request, after this
    // function has returned.
    c.actions.generer = [donnees] { return Shared::Documents::genererBonRetourPdf(donnees); };
    c.actions.nomFichier = donnees.nomFichier();
    c.actions.sujet = titre + u" — "_s + donnees.boutique.nom;
    c.actions.message = u"Bonjour"_s + (client.isEmpty() ? QString() : u" "_s + client) + u", voici votre "_s
                        + (donnees.echange ? u"bon d'échange"_s : u"bon de retour"_s) + u" de "_s + donnees.boutique.nom
                        + u" ("_s + montant + u")."_s;
    c.actions.imprimerTicket = std::move(imprimerTicket);
    return c;
}

// Lays the note out as a paper ticket. The rows are gathered in a list first and handed to
// TicketPapier together, so the order in which they are appended is the order of the ticket.
BonRetourDialog::BonRetourDialog(Shared::Dialogue &dialogue, State::ProviderContainer &container, BonRetour bon,
                                 QWidget *parent)
    : QWidget(parent), _dialogue(dialogue), _container(container), _bon(std::move(bon))
{
    setObjectName(u"bonRetourDialog"_s);
    const Shared::Documents::BonRetourDonnees d = _bon.donnees();
    auto *col = new QVBoxLayout(this);
    col->setContentsMargins(16, 16, 16, 16);
    col->setSpacing(10);
    col->addWidget(Theme::texteNommeLong(d.echange ? u"Bon d'échange"_s : u"Bon de retour"_s, Theme::Styles::titleMedium()));

    const Theme::TextStyle style = Shared::styleTicket();
    auto centre = [&](const QString &t, const Theme::TextStyle &s) {
        auto *l = Theme::texteNommeLong(t, s);
        l->setAlignment(Qt::AlignHCenter);
        return l;
    };
    auto ligneDouble = [&](const QString &gauche, const QString &droite, const Theme::TextStyle &s) {
        auto *w = new QWidget;
        auto *h = new QHBoxLayout(w);
        h->setContentsMargins(0, 0, 0, 0);
        h->addWidget(Theme::texteNommeLong(gauche, s), 1);
        auto *r = Theme::texteNommeLong(droite, s);
        r->setAlignment(Qt::AlignRight);
        h->addWidget(r);
        return static_cast<QWidget *>(w);
    };
    QList<QWidget *> lignes;
    lignes << centre(d.boutique.nom.toUpper(), style);
    lignes << centre(d.echange ? u"BON D'ÉCHANGE"_s : u"BON DE RETOUR"_s, style.avecCouleur(kRouge));
    lignes << centre(Core::dateFr(d.date, Core::FormatDate::ChiffresHeure), style);
    lignes << centre(u"Vente N° "_s + d.numeroVente, style);
    lignes << new Shared::TiretsTicket;
    // Taken once and read by the same index as the lines, so it must hold an amount for each of
    // them; at() throws if one is lacking.
    const std::vector<double> montantsLignes = d.montantsLignes();
    for (qsizetype i = 0; i < d.lignes.size(); ++i)
        lignes << ligneDouble(d.lignes.at(i).libelle + u" x "_s + QString::number(d.lignes.at(i).quantite),
                              Shared::AmountText::texteSimple(montantsLignes.at(std::size_t(i))), style);
    lignes << new Shared::TiretsTicket;
    Theme::TextStyle gras = style.avecCouleur(kRouge);
    gras.poids = 700;
    // The totals come from the note's data as label and amount pairs, so a new kind of total needs
    // no change here.
    for (const auto &[libelle, montant] : d.montants())
        lignes << ligneDouble(libelle, Shared::AmountText::texteSimple(montant), gras);
    if (d.clientNom && !d.clientNom->isEmpty())
        lignes << ligneDouble(u"Client"_s, *d.clientNom, style);
    if (d.auteur)
        lignes << ligneDouble(u"Par"_s, *d.auteur, style);
    lignes << centre(u"Merci pour votre confiance."_s, style);
    col->addWidget(new Shared::TicketPapier(lignes));

    auto *envoyer = new Shared::AppButton(u"Envoyer ou imprimer"_s, [this] { Async::launch(partager()); });
    envoyer->setObjectName(u"envoyerBonRetour"_s);
    envoyer->setFullWidth(true);
    col->addWidget(envoyer);
    auto *fermer = new Shared::AppButton(u"Fermer"_s, [this] { _dialogue.fermerAvec(true); },
                                         Shared::AppButtonVariant::outlined);
    fermer->setObjectName(u"fermerBonRetour"_s);
    fermer->setFullWidth(true);
    col->addWidget(fermer);
}

// Opens the document sheet over this dialog, which stays open afterwards and is closed by its own
// button.
QCoro::Task<void> BonRetourDialog::partager()
{
    const Shared::Documents::BonRetourDonnees d = _bon.donnees();
    auto impression = _container.read(Shared::Impression::thermalPrintServiceProvider);
    // The service and the data are captured by value, so printing does not depend on this dialog.
    // They belong to the function object, which must itself stay alive until the task it returned
    // has finished.
    std::function<Async::Task<void>()> ticket = [impression, d]() -> Async::Task<void> {
        co_await impression->printBonRetour(d);
    };
    Shared::Documents::ServicesDocument services{_container.read(Core::shareProvider),
                                                 _container.read(Core::pdfPrinterProvider)};
    services.liens = _container.read(Core::urlLauncherProvider);
    Shared::Documents::ContenuDocument contenu = contenuBonRetour(d, std::move(ticket));
    auto feuille = Shared::Documents::montrerDocument(this, std::move(contenu), std::move(services));
    co_await std::move(feuille);
}

// Completes when the dialog closes. The note is copied into the builder, but the container is held
// by reference and has to outlive the dialog.
QCoro::Task<void> afficherBonRetour(QWidget *contexte, State::ProviderContainer &container, BonRetour bon)
{
    Shared::ConstructeurContenu contenu = [&container, bon](Shared::Dialogue &d) -> QWidget * {
        d.setLargeurs(0, 380);
        d.setHauteurMaxRelative(0.9);
        return new BonRetourDialog(d, container, bon);
    };
    Shared::OptionsDialogue options;
    options.barrierColor = QColor(Qt::transparent);
    auto dialogue = Shared::afficherDialogue(contexte, std::move(contenu), options);
    co_await std::move(dialogue);
}

} // namespace Kovalu::Ventes

#include "moc_retour_vente.cpp"
