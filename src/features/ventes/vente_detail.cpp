/*
 * Builds and drives the sheet that shows one past sale again, with receipt, invoice and return
 * notes derived from the stored record. The free functions turn that record into a badge, a list
 * of returns, a note number and a receipt summary. The widget lays them out once from its own copy
 * of the sale, then loads receipt settings and the client's telephone in the background for later
 * reprints. Actions run as coroutines that may close the sheet, so they copy what they need before
 * closing it. An accepted return refreshes the caller's list, closes the sheet, shows its note and
 * may credit the checkout.
 */
#include "features/ventes/vente_detail.h"
#include "core/liens_externes.h"
#include "core/utils/dates_fr.h"
#include "data/models/modes_paiement.h"
#include "features/ventes/libelles_ventes.h"

#include "core/impression_pdf.h"
#include "core/partage.h"
#include "core/utils/texte.h"
#include "data/local/app_database_provider.h"
#include "features/auth/auth.h"
#include "features/caisse/caisse.h"
#include "features/registre/registre.h"
#include "features/sync/sync.h"
#include "features/ventes/historique_donnees.h"
#include "features/ventes/retour_vente.h"
#include "framework/async/task.h"
#include "shared/amount_text.h"
#include "shared/app_button.h"
#include "shared/dialogue.h"
#include "shared/documents/facture_donnees.h"
#include "shared/documents/formats_pdf.h"
#include "shared/documents/montants_imprimes.h"
#include "shared/documents/montrer_facture.h"
#include "shared/feuille.h"
#include "shared/images/media_url.h"
#include "shared/modes_paiement.h"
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

constexpr QRgb kRougeDetail = Theme::Couleurs::erreur;
constexpr QRgb kAmbre = Theme::Couleurs::ambreFonce;
constexpr QRgb kBleu = 0xFF1565C0;
constexpr QRgb kGris = Theme::Couleurs::encreDouce;

// Money given back, in red under the sale: "−1 500 F" with the minus sign U+2212.
QString montantRendu(double montant)
{
    return Shared::AmountText::avecSigne(-montant, u"\u2212", false, Shared::AmountText::Forme::Simple);
}

using Internal::nomLigne;

QString dateLongue(const QDateTime &d)
{
    return Core::majusculeInitiale(Core::dateFr(d, Core::FormatDate::JourSemaineHeure));
}

bool estRetournee(const Models::VenteHistorique &v)
{
    return v.statut == QLatin1String(Models::VenteHistorique::kRetournee);
}

bool estEnAttente(const Models::VenteHistorique &v)
{
    return v.statut == QLatin1String(Models::VenteHistorique::kEnAttente);
}

// A sale the register still counts as local although its status no longer says it is waiting. The
// badge then asks to check its state online, and the sheet explains why no return is offered yet.
bool estLocaleEnvoyee(const Models::VenteHistorique &v)
{
    return !estEnAttente(v) && Registre::estVenteLocale(v);
}

} // namespace

// The tests run from the strongest state to the weakest and the first match wins, so their order
// matters. A credit sale with 500 already given back shows "Retour partiel", not its payment mode;
// the mode is reached only by a sale with no refund that is neither waiting nor local.
BadgeVente badgeVente(const Models::VenteHistorique &vente)
{
    if (estRetournee(vente))
        return {u"Retournée"_s, kRougeDetail};
    if (vente.montantRembourse > 0)
        return {u"Retour partiel"_s, kRougeDetail};
    if (estEnAttente(vente))
        return {u"À envoyer"_s, kAmbre};
    if (estLocaleEnvoyee(vente))
        return {u"Envoyée · état à vérifier en ligne"_s, kGris};
    if (vente.modePaiement == Models::ModesPaiement::credit)
        return {Shared::libelleModePaiement(vente.modePaiement), kAmbre};
    const QRgb couleur = vente.modePaiement == Models::ModesPaiement::mobileMoney ? kBleu : Theme::Couleurs::vert;
    return {u"Payée · "_s + Shared::libelleModePaiement(vente.modePaiement), couleur};
}

// One line with something left is enough: 3 sold and 1 returned leaves 2, so the sale qualifies,
// while 3 sold and 3 returned does not. A sale without lines never qualifies, since any_of is
// false on an empty range.
bool venteRetournable(const Models::VenteHistorique &vente)
{
    if (estRetournee(vente) || estEnAttente(vente) || Registre::estVenteLocale(vente))
        return false;
    return std::any_of(vente.lignes.begin(), vente.lignes.end(),
                       [](const auto &l) { return l.quantite - l.quantiteRetournee > 0; });
}

QList<Models::RetourHistorique> retoursAffiches(const Models::VenteHistorique &vente)
{
    if (!vente.retours.isEmpty())
        return vente.retours;
    // Past this point the record lists no returns. An ordinary sale then has none to show, but one
    // marked as returned gets a single stand-alone entry built from the sale itself, so a returned
    // sale never yields an empty list.
    if (!estRetournee(vente))
        return {};
    Models::RetourHistorique ancien;
    ancien.id = u"ancien"_s;
    // The sale date replaces a missing return date, so the entry can still be dated on its button
    // and its note.
    ancien.dateRetour = vente.dateRetour.value_or(vente.dateVente);
    ancien.montant = vente.montantTotal;
    for (const Models::LigneVenteHistorique &l : vente.lignes)
        ancien.lignes.append({.produitNom = nomLigne(l.produitNom), .quantite = l.quantite, .prixUnitaire = l.prixVenduReel});
    return {ancien};
}

QString numeroVenteNote(const Models::VenteHistorique &vente)
{
    return vente.numero ? Shared::Documents::numeroFacture(*vente.numero) : vente.id.left(8).toUpper();
}

bool venteACredit(const Models::VenteHistorique &vente)
{
    // The stored mode is upper-cased and searched for the credit constant, so a longer mode text
    // that contains it counts too. This is wider than the equality test in badgeVente.
    return vente.modePaiement.toUpper().contains(Models::ModesPaiement::credit);
}

// Rebuilds a checkout summary from the record, so that a reprint and an invoice go through the
// same code as a fresh sale. Settings and shop may both be absent; enteteRecu receives them as
// they are.
Caisse::VenteResume resumeVente(const Models::VenteHistorique &vente,
                                const std::optional<Models::ReceiptConfig> &reglages,
                                const std::optional<Models::BoutiqueModel> &boutique, const QString &origine,
                                const std::optional<QString> &clientTelephone)
{
    Caisse::VenteResume r;
    for (const Models::LigneVenteHistorique &l : vente.lignes) {
        Caisse::PanierItem item;
        item.produitId = l.produitId;
        item.nom = nomLigne(l.produitNom);
        // The price really charged is used, so a reduction granted at the sale is already inside
        // it. That is why the discount below is 0 and the subtotal later equals the total: 2
        // articles sold at 900 instead of 1 000 give 1 800, with no discount shown apart.
        item.prixUnitaire = l.prixVenduReel;
        // Set to 0, so no margin can be worked out from this summary.
        item.prixAchat = 0;
        item.quantite = l.quantite;
        item.remise = 0;
        item.facteur = 1;
        r.lignes.append(item);
    }
    r.sousTotal = vente.montantTotal;
    r.total = vente.montantTotal;
    r.modePaiement = vente.modePaiement;
    r.date = vente.dateVente;
    // The seller is the one who made the sale, not whoever reprints it.
    const Caisse::EnteteRecu e = Caisse::enteteRecu(reglages, boutique, origine, std::nullopt);
    r.nomBoutique = e.nomBoutique;
    r.adresse = e.adresse;
    r.telephone = e.telephone;
    r.entete = e.entete;
    r.piedMessage = e.piedMessage;
    r.afficherLogo = e.afficherLogo;
    r.logoUrl = e.logoUrl;
    r.clientNom = vente.clientNom;
    r.clientTelephone = clientTelephone;
    if (vente.numero)
        r.numero = *vente.numero;
    // The deposit is carried over only for a credit sale; for other modes it is forced to 0
    // whatever the record holds.
    r.acompte = venteACredit(vente) ? vente.montantAcompte : 0;
    // Without settings the seller is shown; only settings that are present and turn it off hide
    // the name.
    const bool afficherVendeur = !reglages || reglages->afficherVendeur;
    r.vendeur = afficherVendeur ? vente.caissierNom : std::nullopt;
    return r;
}

VenteDetailSheet::VenteDetailSheet(Shared::Dialogue &dialogue, State::ProviderContainer &container,
                                   Models::VenteHistorique vente, std::function<void()> apresRetour, QWidget *parent)
    : QWidget(parent), _dialogue(dialogue), _container(container), _vente(std::move(vente)),
      _apresRetour(std::move(apresRetour))
{
    setObjectName(u"venteDetailSheet"_s);
    // The widgets are built from the sale alone and use neither value that charger() loads, so
    // nothing needs rebuilding when the loading ends.
    construire();
    Async::launch(charger());
}

// Loads the two values that only resume() reads. A receipt asked for before this has finished is
// built without them: default settings and no client telephone.
QCoro::Task<void> VenteDetailSheet::charger()
{
    // The token and the database handle are taken before the first wait, while the widget surely
    // exists. After each wait the token is tested before a member is touched, because the sheet
    // may have been closed meanwhile.
    const Async::StopToken stop = _lifetime.token();
    auto db = _container.read(Local::appDatabaseProvider);
    // None: the receipt defaults then.
    auto config = Sync::reglagesRecu(_container);
    std::optional<Models::ReceiptConfig> reglages = co_await std::move(config);
    if (!stop.stopRequested())
        _reglages = std::move(reglages);
    // The stop test must stay first: the short circuit keeps _vente from being read once the
    // widget is gone. A sale without a client ends here too, having no telephone to look up.
    if (stop.stopRequested() || !_vente.tierId)
        co_return;
    try {
        auto lecture = db->getTier(*_vente.tierId);
        const std::optional<Local::LocalTier> tier = co_await std::move(lecture);
        if (!stop.stopRequested() && tier && tier->telephone && !tier->telephone->isEmpty())
            _telephone = tier->telephone;
    } catch (const Async::Cancelled &) {
        // Cancellation is passed on before the catch-all below, which would otherwise swallow it
        // and let the task end as if it had completed.
        throw;
    } catch (...) {
        // Only the receipt's telephone line depends on it.
    }
}

// Reads the shop and the image origin at the time of the call, so each reprint or invoice uses
// their current values. While the shop information has no value, the summary is built without a
// shop.
Caisse::VenteResume VenteDetailSheet::resume() const
{
    std::optional<Models::BoutiqueModel> boutique;
    const auto info = _container.read(Auth::boutiqueInfoProvider);
    if (info.hasValue())
        boutique = *info.valueOrNull();
    return resumeVente(_vente, _reglages, boutique, _container.read(Shared::Images::apiOriginProvider), _telephone);
}

void VenteDetailSheet::construire()
{
    auto *col = new QVBoxLayout(this);
    col->setContentsMargins(20, 8, 20, 16);
    col->setSpacing(10);
    const bool retournee = estRetournee(_vente);

    const BadgeVente badge = badgeVente(_vente);
    auto *etiquette = Theme::texteNommeLong(badge.texte, Theme::Styles::labelMedium().avecCouleur(badge.couleur), u"badgeVente"_s);
    QColor fond = QColor::fromRgba(badge.couleur);
    fond.setAlphaF(0.1);
    // HexArgb keeps the alpha in the colour name; the default name drops it and the pale tint
    // would become the full badge colour, the same as its text.
    etiquette->setStyleSheet(u"QLabel { background: %1; border-radius: 8px; padding: 3px 8px; }"_s.arg(
        fond.name(QColor::HexArgb)));
    // Maximum makes the text width the upper limit, so the tinted background hugs the badge
    // instead of stretching across the column.
    etiquette->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
    col->addWidget(etiquette);

    auto *montant = Theme::texteNommeLong(Shared::AmountText::format(_vente.montantTotal),
                          Theme::Styles::chiffresGrand().avecCouleur(retournee ? Theme::Couleurs::encreEteinte
                                                                              : Theme::Couleurs::encre),
                          u"montantVente"_s);
    // Only a sale returned whole has its amount struck out. After a partial return it stays plain,
    // and the refund appears as its own row under the total.
    if (retournee) {
        QFont f = montant->font();
        f.setStrikeOut(true);
        montant->setFont(f);
    }
    col->addWidget(montant);

    QStringList infos;
    if (_vente.numeroCommande)
        infos << u"Commande "_s + QString::number(*_vente.numeroCommande);
    infos << dateLongue(_vente.dateVente);
    if (_vente.numero)
        infos << u"N° "_s + Shared::Documents::numeroFacture(*_vente.numero);
    col->addWidget(Theme::texteNommeLong(infos.join(u" · "_s), Theme::Styles::bodyMedium().avecCouleur(kGris), u"infosVente"_s));
    if (_vente.service == u"LIVRAISON" && _vente.livraison && !_vente.livraison->isEmpty())
        col->addWidget(Theme::texteNommeLong(u"Livraison : "_s + *_vente.livraison, Theme::Styles::bodyMedium()));

    // Makes a small label with its value in bold below. The widget has no parent on return, so the
    // caller must put it in a layout, which then gives it one.
    auto info = [](const QString &libelle, const QString &valeur, QRgb couleur = Theme::Couleurs::encre) {
        auto *w = new QWidget;
        auto *v = new QVBoxLayout(w);
        v->setContentsMargins(0, 0, 0, 0);
        v->setSpacing(0);
        v->addWidget(Theme::texteNommeLong(libelle, Theme::Styles::labelSmall().avecCouleur(kGris)));
        auto *val = new QLabel(valeur);
        Theme::TextStyle s = Theme::Styles::bodyMedium().avecCouleur(couleur);
        s.poids = 700;
        Theme::appliquerStyle(val, s);
        v->addWidget(val);
        return w;
    };
    auto *personnes = new QHBoxLayout;
    personnes->addWidget(info(u"Client"_s, _vente.clientNom.value_or(u"Client sans nom"_s)), 1);
    if (_vente.caissierNom)
        personnes->addWidget(info(u"Vendu par"_s, *_vente.caissierNom), 1);
    col->addLayout(personnes);
    if (retournee && _vente.dateRetour)
        col->addWidget(info(u"Retour"_s, dateLongue(*_vente.dateRetour), kRougeDetail));

    col->addWidget(Theme::texteNommeLong(u"Articles ("_s + QString::number(_vente.lignes.size()) + u")"_s, Theme::Styles::titleSmall()));
    const Theme::TextStyle ticket = Shared::styleTicket();
    // Puts a widget on the left, which takes the free width, and a right-aligned text beside it.
    // The row takes ownership of the left widget and itself has no parent yet.
    auto deux = [](QWidget *gauche, const QString &droite, const Theme::TextStyle &s) -> QWidget * {
        auto *w = new QWidget;
        auto *h = new QHBoxLayout(w);
        h->setContentsMargins(0, 0, 0, 0);
        h->addWidget(gauche, 1);
        auto *r = Theme::texteNommeLong(droite, s);
        r->setAlignment(Qt::AlignRight | Qt::AlignTop);
        h->addWidget(r);
        return w;
    };
    QList<QWidget *> lignes;
    // The lines in whole francs as its reprinted receipt rounds them (resumeVente), so that they add up
    // to the total.
    std::vector<double> montants;
    for (const Models::LigneVenteHistorique &l : _vente.lignes)
        montants.push_back(l.prixVenduReel * l.quantite);
    const std::vector<double> imprimes = Shared::Documents::montantsDeVente(montants, 0, 0, _vente.montantTotal).lignes;
    // Position in the rounded amounts, which were computed from the same lines in the same order:
    // index 0 is the first line's amount. Skipping a line in one loop only would shift the
    // amounts, and at() throws if there are fewer amounts than lines.
    std::size_t rang = 0;
    for (const Models::LigneVenteHistorique &l : _vente.lignes) {
        auto *g = new QWidget;
        auto *v = new QVBoxLayout(g);
        v->setContentsMargins(0, 0, 0, 0);
        v->setSpacing(0);
        v->addWidget(Theme::texteNommeLong(nomLigne(l.produitNom), ticket));
        QString detail = QString::number(l.quantite) + u" x "_s + Shared::AmountText::texteSimple(l.prixVenduReel);
        // Nothing is added for 0; 1 gives "1 rendu" and 3 gives "3 rendus".
        if (l.quantiteRetournee >= 1)
            detail += u"  · "_s + QString::number(l.quantiteRetournee) + u" rendu"_s
                      + (l.quantiteRetournee >= 2 ? u"s"_s : QString());
        if (l.venteAPerte)
            detail += u"  · vendu à perte"_s;
        v->addWidget(Theme::texteNommeLong(detail, ticket.avecCouleur(l.venteAPerte ? kRougeDetail : kGris), u"detailLigne_"_s + l.id));
        lignes << deux(g, Shared::AmountText::texteSimple(imprimes.at(rang++)), ticket);
    }
    lignes << new Shared::TiretsTicket;
    lignes << deux(Theme::texteNommeLong(u"Total"_s, ticket), Shared::AmountText::texteSimple(_vente.montantTotal), ticket);
    if (_vente.montantRembourse > 0) {
        auto *rendu = deux(Theme::texteNommeLong(u"Rendu au client"_s, ticket.avecCouleur(kRougeDetail)),
                           montantRendu(_vente.montantRembourse), ticket.avecCouleur(kRougeDetail));
        rendu->setObjectName(u"renduAuClient"_s);
        lignes << rendu;
    }
    col->addWidget(new Shared::TicketPapier(lignes));

    const QList<Models::RetourHistorique> retours = retoursAffiches(_vente);
    if (!retours.isEmpty()) {
        col->addWidget(Theme::texteNommeLong(u"Retours et échanges"_s, Theme::Styles::titleSmall()));
        for (const Models::RetourHistorique &r : retours) {
            // Counts articles, not lines: a return of 2 of one product and 3 of another shows 5.
            int n = 0;
            for (const auto &l : r.lignes)
                n += l.quantite;
            auto *b = new QPushButton;
            b->setObjectName(u"retour_"_s + r.id);
            b->setFlat(true);
            b->setCursor(Qt::PointingHandCursor);
            // The button has no text of its own and its size hint ignores the layout placed inside
            // it, so the height for the two rows of text has to be set by hand.
            b->setMinimumHeight(48);
            auto *h = new QHBoxLayout(b);
            auto *v = new QVBoxLayout;
            v->addWidget(Theme::texteNommeLong((r.echange ? u"Échange"_s : u"Retour"_s) + u" · "_s + QString::number(n) + u" article(s)"_s,
                               Theme::Styles::bodyMedium()));
            v->addWidget(Theme::texteNommeLong(Core::dateFr(r.dateRetour, Core::FormatDate::AbregeeHeure),
                               Theme::Styles::bodySmall().avecCouleur(kGris)));
            h->addLayout(v, 1);
            h->addWidget(Theme::texteNommeLong(montantRendu(r.montant), Theme::Styles::bodyMedium().avecCouleur(kRougeDetail)));
            // The return is captured by value: the list and the loop variable are gone once
            // construire() ends, long before a click.
            connect(b, &QPushButton::clicked, this, [this, r] { Async::launch(voirBon(r)); });
            col->addWidget(b);
        }
    }

    auto *barre = new QVBoxLayout;
    Shared::AppButton *principal = nullptr;
    // A whole return makes its note the main action, using the last entry of the list; otherwise
    // the main action is the receipt. The emptiness test guards last(), which is invalid on an
    // empty list.
    if (retournee && !retours.isEmpty()) {
        principal = new Shared::AppButton(u"Voir le bon de retour"_s,
                                          [this, r = retours.last()] { Async::launch(voirBon(r)); });
    } else {
        principal = new Shared::AppButton(u"Revoir le ticket"_s, [this] { Async::launch(reimprimer()); });
    }
    principal->setObjectName(u"actionPrincipale"_s);
    principal->setFullWidth(true);
    barre->addWidget(principal);
    if (!retournee && _vente.numero) {
        auto *f = new Shared::AppButton(u"Facture N° "_s + Shared::Documents::numeroFacture(*_vente.numero),
                                        [this] { Async::launch(facture()); }, Shared::AppButtonVariant::outlined);
        f->setObjectName(u"factureVente"_s);
        f->setFullWidth(true);
        barre->addWidget(f);
    }
    if (venteRetournable(_vente)) {
        auto *r = new Shared::AppButton(u"Le client rapporte / échange"_s, [this] { Async::launch(retour()); },
                                        Shared::AppButtonVariant::outlined);
        r->setObjectName(u"retourVente"_s);
        r->setFullWidth(true);
        barre->addWidget(r);
    }
    // This case excludes a waiting sale, so at most one of the two notes below is added and the
    // name "noteVente" stays unique in the sheet.
    if (estLocaleEnvoyee(_vente))
        barre->addWidget(Theme::texteNommeLong(u"Retour ou échange disponible une fois en ligne."_s,
                               Theme::Styles::bodySmall().avecCouleur(kGris), u"noteVente"_s));
    if (estEnAttente(_vente))
        barre->addWidget(Theme::texteNommeLong(u"Cette vente partira au serveur dès que la connexion reviendra."_s,
                               Theme::Styles::bodySmall().avecCouleur(kGris), u"noteVente"_s));
    col->addLayout(barre);
}

// Replaces the sheet by the receipt dialog. The summary, the parent and the container are held in
// locals before closing, because the sheet may be destroyed by it and no member may be used after
// that. If the parent has gone as well, there is nowhere to show the receipt and the task stops.
QCoro::Task<void> VenteDetailSheet::reimprimer()
{
    const Caisse::VenteResume r = resume();
    QPointer<QWidget> racine = _dialogue.parentWidget();
    State::ProviderContainer &container = _container;
    _dialogue.fermerAvec(false);
    if (!racine)
        co_return;
    co_await Caisse::afficherTicket(racine, container, r);
}

QCoro::Task<void> VenteDetailSheet::facture()
{
    // The invoice button exists only for a numbered sale, but this method is public and
    // dereferences the number, so it checks again.
    if (!_vente.numero)
        co_return;
    Shared::Documents::FactureDonnees donnees = Caisse::factureDeVente(resume(), *_vente.numero);
    Shared::Documents::ServicesDocument services{_container.read(Core::shareProvider),
                                                 _container.read(Core::pdfPrinterProvider),
                                                 Sync::marqueBoutique(&_container)};
    services.liens = _container.read(Core::urlLauncherProvider);
    auto feuille = Shared::Documents::montrerFacture(this, std::move(donnees), std::move(services));
    co_await std::move(feuille);
}

// Opens the note over the sheet, which stays open. It serves recorded returns as well as the
// "ancien" entry, whose lines and amount come from the sale.
QCoro::Task<void> VenteDetailSheet::voirBon(Models::RetourHistorique retour)
{
    BonRetour bon{.boutique = Sync::enteteBoutique(_container), .retour = std::move(retour),
                  .numeroVente = numeroVenteNote(_vente), .clientNom = _vente.clientNom, .aCredit = venteACredit(_vente)};
    co_await afficherBonRetour(this, _container, std::move(bon));
}

void crediterEchange(State::ProviderContainer &container, const Models::VenteHistorique &vente,
                     const Models::RetourHistorique &retour)
{
    // A refund in money, or an exchange on a sale not paid in cash, leaves the checkout untouched
    // and does not navigate.
    if (!retour.echange || vente.modePaiement != Models::ModesPaiement::especes)
        return;
    // The credit already waiting is read first and handed to cumulerAvoir with the new amount, so
    // a second exchange before the next sale takes the first into account instead of simply
    // overwriting it.
    const std::optional<Caisse::AvoirEchange> courant = container.read(Caisse::avoirEchangeProvider);
    const Caisse::AvoirEchange cumul = Caisse::cumulerAvoir(courant, numeroVenteNote(vente), retour.montant);
    container.read(Caisse::avoirEchangeProvider.notifier()).set(cumul);
    if (const auto aller = container.read(Caisse::navigationCaisseProvider))
        aller(u"/caisse"_s);
}

// Runs a return from the return sheet to the checkout credit. The sale and the container reference
// are copied into locals because the later steps run after this sheet has been closed.
QCoro::Task<void> VenteDetailSheet::retour()
{
    const Async::StopToken stop = _lifetime.token();
    State::ProviderContainer &container = _container;
    const Models::VenteHistorique vente = _vente;
    auto ouverture = ouvrirRetour(this, container, vente);
    const std::optional<Models::RetourHistorique> accepte = co_await std::move(ouverture);
    // Past this test the sheet still exists, so the callback, the dialog and the parent can be
    // used until the dialog is closed.
    if (!accepte || stop.stopRequested())
        co_return;
    if (_apresRetour)
        _apresRetour();
    BonRetour bon{.boutique = Sync::enteteBoutique(container), .retour = *accepte,
                  .numeroVente = numeroVenteNote(vente), .clientNom = vente.clientNom, .aCredit = venteACredit(vente)};
    QPointer<QWidget> racine = _dialogue.parentWidget();
    _dialogue.fermerAvec(true);
    // Without a parent the note is skipped, but the credit below is still given.
    if (racine) {
        auto note = afficherBonRetour(racine, container, std::move(bon));
        co_await std::move(note);
    }
    // Comes last because it may navigate to the checkout, which must wait until the user has
    // closed the note.
    crediterEchange(container, vente, *accepte);
}

QCoro::Task<void> ouvrirDetailVente(QWidget *contexte, State::ProviderContainer &container,
                                    Models::VenteHistorique vente, std::function<void()> apresRetour)
{
    // The sale and the callback are copied into the builder, while the container is held by
    // reference and must outlive the sheet.
    Shared::ConstructeurContenu contenu = [&container, vente, apresRetour](Shared::Dialogue &d) -> QWidget * {
        auto *defile = new QScrollArea;
        defile->setObjectName(u"defilementDetailVente"_s);
        defile->setWidgetResizable(true);
        defile->setFrameShape(QFrame::NoFrame);
        // The scroll area becomes the owner of the sheet, which is why no parent is passed here.
        defile->setWidget(new VenteDetailSheet(d, container, vente, apresRetour));
        defile->setMinimumHeight(420);
        return defile;
    };
    Shared::OptionsFeuille options;
    options.isScrollControlled = true;
    options.hauteurs = kHauteursDetailVente;
    auto feuille = Shared::afficherFeuille(std::move(contenu), contexte, options);
    co_await std::move(feuille);
}

} // namespace Kovalu::Ventes

#include "moc_vente_detail.cpp"
