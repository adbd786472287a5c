/*
 * Shows the record of one customer or supplier: balance, payments, recent purchases, history and
 * the actions its state allows. refresh() watches the providers and rebuilds the whole page from
 * them, while the tab contents and the button handlers read the same providers when they run.
 * Handlers take the current row through tier() rather than the copy received at opening. Payment
 * and deletion run as static coroutines that receive the screen's stop token and test it after a
 * wait before using the screen again. Closing always goes through fermer(), which defers the
 * destruction.
 */
#include "features/tiers/fiche/fiche_tier.h"

#include "core/errors/server_error.h"
#include "core/liens_externes.h"
#include "core/utils/dates_fr.h"
#include "data/local/app_database_provider.h"
#include "data/models/modes_paiement.h"
#include "data/models/tier_model.h"
#include "data/remote/tiers_api.h"
#include "data/remote/ventes_api.h"
#include "features/activite/activite.h"
#include "features/auth/auth.h"
#include "features/registre/registre.h"
#include "features/tiers/formulaire/formulaire_tier.h"
#include "features/tiers/paiements/paiement_tier.h"
#include "features/tiers/paiements/recu_paiement.h"
#include "features/tiers/tier_avatar.h"
#include "features/tiers/tiers.h"
#include "framework/async/task.h"
#include "shared/amount_text.h"
#include "shared/app_button.h"
#include "shared/app_snackbar.h"
#include "shared/confirmation.h"
#include "shared/desktop/fenetre_bureau.h"
#include "shared/desktop/panneau_controle.h"
#include "shared/desktop/roue_outils.h"
#include "shared/etats.h"
#include "shared/forms/feuille_formulaire.h"
#include "shared/forms/fiche_bureau.h"
#include "shared/forms/historique.h"
#include "shared/forms/onglets_feuille.h"
#include "shared/icone.h"
#include "shared/layout.h"
#include "shared/navigation.h"
#include "shared/theme/colors.h"
#include "shared/theme/typography.h"
#include "shared/service_client.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>


#include <algorithm>

using namespace Qt::StringLiterals;

namespace Kovalu::Tiers {

namespace Forms = Shared::Forms;
namespace Desktop = Shared::Desktop;
using namespace Theme::Couleurs;

namespace {

constexpr int kMaxAchats = 5;
// More sales are requested than are kept because the search goes by name while the filter goes by
// id: sales of other customers with a matching name can take up places in the page.
constexpr int kRechercheAchats = 50;

const QString kClient = QString::fromLatin1(Models::TierModel::kClient);

QString dateHistorique(const QDateTime &instant)
{
    return Core::dateFr(instant.toLocalTime(), Core::FormatDate::AbregeeHeure);
}

QLabel *note(const QString &texte)
{
    auto *l = new QLabel(texte);
    l->setObjectName(u"noteFiche"_s);
    l->setAlignment(Qt::AlignCenter);
    l->setWordWrap(true);
    Theme::appliquerStyle(l, Theme::Styles::bodyMedium().avecCouleur(encreDouce));
    l->setContentsMargins(0, 16, 0, 16);
    return l;
}

QFrame *separateur()
{
    auto *f = new QFrame;
    f->setFrameShape(QFrame::HLine);
    f->setStyleSheet(u"color: #E6E0D8;"_s);
    return f;
}

std::optional<QString> nomBoutique(State::ProviderContainer &container)
{
    const auto info = container.read(Auth::boutiqueInfoProvider);
    // Two levels are tested: the provider may have no value yet, and the value it has may be an
    // empty optional when there is no shop.
    if (info.hasValue() && *info.valueOrNull())
        return (*info.valueOrNull())->nom;
    return std::nullopt;
}

std::optional<Models::BoutiqueModel> boutiqueCourante(State::ProviderContainer &container)
{
    const auto info = container.read(Auth::boutiqueInfoProvider);
    if (info.hasValue())
        return *info.valueOrNull();
    return std::nullopt;
}

} // namespace

// The key is the customer's name, used for the server search, then the id, used to filter the
// answer. Both belong to the key, so a renamed customer gets a new search. With autoDispose the
// result is not kept once nothing uses it.
const State::Family<State::FutureProvider<std::vector<Models::VenteHistorique>>, std::pair<QString, QString>>
    achatsClientProvider{
        [](State::Ref &ref, std::pair<QString, QString> cle) -> QCoro::Task<std::vector<Models::VenteHistorique>> {
            auto &container = ref.container();
            auto api = ref.read(Remote::ventesApiProvider);
            auto attente = Auth::attendreBoutiqueCourante(container);
            const std::optional<QString> boutique = co_await std::move(attente);
            // Having no current shop counts as having no purchases, not as an error, so the tab
            // shows its empty note rather than the retry panel.
            if (!boutique)
                co_return std::vector<Models::VenteHistorique>();
            auto appel = api->listVentes(*boutique, kRechercheAchats, {.search = cle.first});
            const Models::VenteListResponse page = co_await std::move(appel);
            std::vector<Models::VenteHistorique> ventes;
            for (const Models::VenteHistorique &v : page.ventes) {
                // Only an exact id match counts, which separates two customers of the same name.
                // The loop keeps the order of the response and stops at the fifth match, so these
                // are the first five matches the server listed.
                if (v.tierId == cle.second)
                    ventes.push_back(v);
                if (int(ventes.size()) == kMaxAchats)
                    break;
            }
            co_return ventes;
        },
        {.name = u"achatsClient"_s, .autoDispose = true}};

FicheTierScreen::FicheTierScreen(State::ProviderContainer &container, Local::LocalTier tier, QWidget *parent)
    : QWidget(parent), _container(container), _ouvert(std::move(tier)), _watch(this, container, [this] { refresh(); })
{
    setObjectName(u"FicheTierScreen"_s);
    auto *racine = new QVBoxLayout(this);
    racine->setContentsMargins(0, 0, 0, 0);
    racine->setSpacing(0);
    // This comes last because refresh() ends by adding the page to layout(), which has to exist by
    // then.
    _watch.refresh();
}

// Looks the row up by id in the loaded list, so that a balance or name changed since opening is
// seen. While the list has no value, or once the row has left it, the copy received at opening
// serves instead. The result is a copy, so callers may keep it while the list changes.
Local::LocalTier FicheTierScreen::tier() const
{
    const auto &liste = _container.read(tiersProvider(_ouvert.typeTiers));
    if (liste.hasValue()) {
        for (const Local::LocalTier &t : *liste.valueOrNull()) {
            if (t.id == _ouvert.id)
                return t;
        }
    }
    return _ouvert;
}

bool FicheTierScreen::client() const
{
    return _ouvert.typeTiers == kClient;
}

bool FicheTierScreen::doit() const
{
    // A balance of zero or below counts as settled.
    return tier().soldeDu > 0;
}

// Reads everything first, then discards the old page and builds a new one. The _watch calls are
// what bring the screen back here when data changes, so a provider that is only read by a tab or a
// handler must also be watched here if its changes are to show.
void FicheTierScreen::refresh()
{
    _watch(tiersProvider(_ouvert.typeTiers));
    const Models::Activite::ActiviteBoutique &activite = _watch(Activite::activiteActiveProvider);
    const bool credits = activite.a(Models::Activite::Fonction::credits);
    const bool arrivages = activite.a(Models::Activite::Fonction::arrivages);
    _watch(Auth::boutiqueInfoProvider);
    const auto &paiements = _watch(paiementsTierProvider(_ouvert.id));
    const Local::LocalTier t = tier();
    const bool estClient = client();
    const bool owing = t.soldeDu > 0;
    const std::optional<QString> whatsapp = numeroWhatsApp(t.telephone);

    std::vector<Models::VenteHistorique> achats;
    bool achatsCharges = false;
    if (estClient) {
        // The key uses the current name from tier(), and contenuAchats() builds the same key, so
        // both see the same entry.
        const auto &valeur = _watch(achatsClientProvider({t.nom, t.id}));
        // While a reload is under way the previous purchases are not used: the counter shows 0 and
        // the history leaves out the credit sales until the answer arrives.
        if (valeur.hasValue() && !valeur.isLoading()) {
            achats = *valeur.valueOrNull();
            achatsCharges = true;
        }
    }
    std::vector<PaiementListe> listePaiements;
    if (paiements.hasValue())
        listePaiements = *paiements.valueOrNull();

    // The active tab is noted before the page is deleted, because the tabs are part of that page.
    // Without this, each data change would send the user back to the tab recorded earlier.
    if (_onglets)
        _onglet = _onglets->actif();
    if (_page)
        delete _page.data();

    auto *page = new QWidget;
    _page = page;
    auto *colonne = new QVBoxLayout(page);
    colonne->setContentsMargins(0, 0, 0, 0);
    colonne->setSpacing(0);
    colonne->addWidget(new Desktop::BarreApp({.titre = credits ? u"Crédits"_s : u"Clients"_s, .navigation = &_container}));

    // Each entry carries its Outil value as an int inside the QVariant, and the callback casts it
    // back. Deletion is greyed out while money is owed, but this state dates from the last
    // refresh, so choisirOutil() checks the balance again.
    auto *outils = new Desktop::RoueOutils(
        {Desktop::entreeOutil(QVariant::fromValue(int(Outil::modifier)), Shared::Icones::modifier, u"Modifier"_s,
                              u"Nom et téléphone"_s),
         Desktop::entreeOutil(QVariant::fromValue(int(Outil::supprimer)), Shared::Icones::supprimer,
                              estClient ? u"Supprimer ce client"_s : u"Supprimer ce fournisseur"_s,
                              owing ? u"Possible une fois le compte soldé"_s : u"Retirer la fiche de la liste"_s,
                              {.actif = !owing})},
        [this](const QVariant &v) { choisirOutil(Outil(v.toInt())); });
    outils->setObjectName(u"outilsFiche"_s);
    colonne->addWidget(new Desktop::PanneauControle(
        {.fil = {{estClient ? u"Clients"_s : u"Fournisseurs"_s, [this] { fermer(); }}, {t.nom}}, .onAction = {},
         .outils = outils}));

    // The buttons depend on the type, the balance, the shop's functions and the phone number. A
    // customer who owes 5 000 and has a usable number gets payment, WhatsApp and call; a settled
    // supplier with a number gets the order button, if arrivages is enabled, and call.
    QList<QWidget *> actions;
    if (owing) {
        auto *payer = new Shared::AppButton(estClient ? u"Il paie maintenant"_s : u"Enregistrer un paiement"_s,
                                            [this] { encaisser(); });
        payer->setObjectName(u"encaisser"_s);
        actions << payer;
    }
    if (!estClient && arrivages) {
        auto *commande = new Shared::AppButton(u"Passer une commande"_s, [this] { commander(); }, Shared::AppButtonVariant::outlined);
        commande->setObjectName(u"commander"_s);
        actions << commande;
    }
    if (estClient && owing && whatsapp) {
        auto *wa = new Shared::AppButton(u"WhatsApp"_s, [this] { rappelWhatsApp(); }, Shared::AppButtonVariant::outlined);
        wa->setObjectName(u"whatsapp"_s);
        actions << wa;
    }
    if (whatsapp) {
        auto *appel = new Shared::AppButton(u"Appeler"_s, [this] { appeler(); }, Shared::AppButtonVariant::outlined);
        appel->setObjectName(u"appeler"_s);
        actions << appel;
    }
    auto *statut = new Forms::BarreStatut({estClient ? u"Doit"_s : u"À payer"_s, u"Soldé"_s}, owing ? 0 : 1);
    statut->setObjectName(u"statutFiche"_s);
    auto *barre = new Forms::BarreActions(actions, statut);

    // The tabs are created further down, so the handlers read _onglets at the moment of the tap
    // instead of capturing it here. The purchase counter cannot exceed kMaxAchats, since the
    // provider keeps no more.
    QList<Forms::BoutonIntelligent *> boutons;
    if (estClient)
        boutons << new Forms::BoutonIntelligent({.icone = Shared::Icones::sacAchats,
                                                 .valeur = QString::number(achats.size()),
                                                 .libelle = u"Achats"_s,
                                                 .onTap = [this] { if (_onglets) _onglets->ouvrir(0); }});
    // This index must match the order in which the tabs are added below: purchases come first for
    // a customer, while payments are the only tab of a supplier.
    const int ongletPaiements = estClient ? 1 : 0;
    boutons << new Forms::BoutonIntelligent({.icone = Shared::Icones::especes,
                                             .valeur = QString::number(listePaiements.size()),
                                             .libelle = u"Paiements"_s,
                                             .onTap = [this, ongletPaiements] {
                                                 if (_onglets)
                                                     _onglets->ouvrir(ongletPaiements);
                                             }});
    // A supplier has a single button, which is then both front and back; the condition keeps it
    // from briefly taking the purchases name.
    boutons.front()->setObjectName(estClient ? u"compteurAchats"_s : u"compteurPaiements"_s);
    boutons.back()->setObjectName(u"compteurPaiements"_s);

    auto *telephone = new QLabel(t.telephone && !t.telephone->isEmpty() ? *t.telephone : u"Pas de numéro"_s);
    telephone->setObjectName(u"telephoneFiche"_s);
    auto *solde = new QLabel(owing ? Shared::AmountText::format(t.soldeDu) : u"Rien à payer ✓"_s);
    solde->setObjectName(u"soldeFiche"_s);
    QList<QWidget *> champs{new Forms::ChampLecture(u"Téléphone"_s, telephone),
                            new Forms::ChampLecture(estClient ? u"Il doit"_s : u"Vous lui devez"_s, solde)};
    // The field appears only when etatFidelite returns a text for this shop and this person.
    if (const std::optional<QString> fidelite = etatFidelite(boutiqueCourante(_container), t)) {
        auto *valeur = new QLabel(*fidelite);
        valeur->setObjectName(u"fideliteFiche"_s);
        champs << new Forms::ChampLecture(u"Fidélité"_s, valeur);
    }

    // The contents are given as functions that read the providers when called. Changing this order
    // means changing ongletPaiements and the index 0 used by the purchases button.
    QList<Forms::Onglet> onglets;
    if (estClient)
        onglets << Forms::Onglet{u"Achats"_s, [this] { return contenuAchats(); }};
    onglets << Forms::Onglet{u"Paiements"_s, [this] { return contenuPaiements(); }};
    // Reopens the tab noted before the old page was deleted.
    auto *tabs = new Forms::OngletsFeuille(onglets, _onglet);
    tabs->setObjectName(u"ongletsFiche"_s);
    _onglets = tabs;

    auto *feuille = new Forms::FeuilleFormulaire({.titre = t.nom,
                                                  .surtitre = estClient ? u"Client"_s : u"Fournisseur"_s,
                                                  .avatar = new TierAvatar(t.nom, 56),
                                                  .boutons = boutons,
                                                  .champs = champs,
                                                  .onglets = tabs});

    // The history: payments and the credit sales among the loaded purchases, newest first.
    std::vector<std::pair<QDateTime, Forms::EntreeHistorique>> entrees;
    for (const PaiementListe &p : listePaiements) {
        // The detail is the balance left after this payment, not today's: a payment that left 2
        // 000 still says so after the account is settled. A payment still waiting to be sent gets
        // an extra mention.
        QString detail = p.paiement.soldeApres > 0 ? u"Reste "_s + Shared::AmountText::format(p.paiement.soldeApres)
                                                   : u"Compte soldé"_s;
        if (p.enAttente)
            detail += u" · gardé dans le téléphone"_s;
        // The handler captures its own copy, because listePaiements is local to refresh() and is
        // gone by the time of a tap.
        const Models::PaiementTier paiement = p.paiement;
        entrees.push_back({p.paiement.datePaiement,
                           {.auteur = p.paiement.auteurNom,
                            .date = dateHistorique(p.paiement.datePaiement),
                            .texte = (estClient ? u"A payé "_s : u"Payé "_s) + Shared::AmountText::format(p.paiement.montant),
                            .detail = detail,
                            .icone = Shared::Icones::especes,
                            .couleur = QColor::fromRgba(vert),
                            .onTap = [this, paiement] { montrerRecu(paiement); }}});
    }
    if (achatsCharges) {
        for (const Models::VenteHistorique &v : achats) {
            // Sales paid on the spot stay in the purchases tab and are left out here, as the
            // history follows what moves the debt.
            if (v.modePaiement != Models::ModesPaiement::credit)
                continue;
            entrees.push_back({v.dateVente,
                               {.auteur = v.caissierNom.value_or(QString()),
                                .date = dateHistorique(v.dateVente),
                                .texte = u"Vente à crédit · "_s + Shared::AmountText::format(v.montantTotal),
                                .icone = Shared::Icones::cahier,
                                .couleur = QColor::fromRgba(ambreFonce)}});
        }
    }
    // The stable sort keeps insertion order for equal dates, so a payment is listed before a
    // credit sale of the same instant.
    std::stable_sort(entrees.begin(), entrees.end(), [](const auto &a, const auto &b) { return a.first > b.first; });
    QList<Forms::EntreeHistorique> historique;
    for (auto &e : entrees)
        historique << std::move(e.second);
    auto *histo = new Forms::Historique(u"Historique"_s, historique, u"Aucun paiement ni vente à crédit pour l’instant."_s);
    histo->setObjectName(u"historiqueFiche"_s);

    // The same three blocks serve both layouts: FicheBureau arranges them on a desktop window, and
    // elsewhere they are stacked in a scroll area, actions first and history last.
    if (Shared::estBureau(window())) {
        colonne->addWidget(new Forms::FicheBureau(barre, feuille, histo), 1);
    } else {
        auto *defilement = new QScrollArea;
        defilement->setWidgetResizable(true);
        defilement->setFrameShape(QFrame::NoFrame);
        auto *interieur = new QWidget;
        auto *pile = new QVBoxLayout(interieur);
        pile->setContentsMargins(12, 12, 12, 24);
        pile->setSpacing(12);
        pile->addWidget(barre);
        pile->addWidget(feuille);
        pile->addWidget(histo);
        pile->addStretch();
        defilement->setWidget(interieur);
        colonne->addWidget(defilement, 1);
    }
    layout()->addWidget(page);
}

// Uses read and not watch, since refresh() already watches this key and rebuilds the tabs when it
// changes.
QWidget *FicheTierScreen::contenuAchats()
{
    const Local::LocalTier t = tier();
    const auto &valeur = _container.read(achatsClientProvider({t.nom, t.id}));
    // A reload counts as loading even if an older value is present. Past this test and the error
    // test below, a value is certain to exist, which is what allows the dereference that follows.
    if (valeur.isLoading() || (!valeur.hasValue() && !valeur.hasError()))
        return Shared::etatChargement();
    if (valeur.hasError()) {
        // The key is captured so that a retry invalidates the very entry that failed, even if the
        // customer's name changes in the meantime.
        const std::pair<QString, QString> cle{t.nom, t.id};
        auto *erreur = new Shared::EtatErreur(u"Achats indisponibles"_s,
                                              {.message = u"Ses achats s'affichent avec la connexion internet."_s,
                                               .onRetry = [this, cle] { _container.invalidate(achatsClientProvider(cle)); }});
        erreur->setObjectName(u"achatsIndisponibles"_s);
        return erreur;
    }
    const std::vector<Models::VenteHistorique> &achats = *valeur.valueOrNull();
    if (achats.empty())
        return note(u"Aucun achat enregistré à son nom."_s);
    auto *w = new QWidget;
    auto *liste = new QVBoxLayout(w);
    liste->setContentsMargins(0, 0, 0, 0);
    for (std::size_t i = 0; i < achats.size(); ++i) {
        if (i > 0)
            liste->addWidget(separateur());
        QWidget *ligne = Registre::tuileVente(achats[i], true, w);
        ligne->setObjectName(u"achat"_s);
        liste->addWidget(ligne);
    }
    return w;
}

QWidget *FicheTierScreen::contenuPaiements()
{
    const auto &valeur = _container.read(paiementsTierProvider(_ouvert.id));
    if (!valeur.hasValue() || valeur.valueOrNull()->empty())
        return note(u"Aucun paiement enregistré."_s);
    auto *w = new QWidget;
    auto *liste = new QVBoxLayout(w);
    liste->setContentsMargins(0, 0, 0, 0);
    bool premier = true;
    for (const PaiementListe &p : *valeur.valueOrNull()) {
        if (!premier)
            liste->addWidget(separateur());
        premier = false;
        // Copied for the handler, since the list belongs to the provider and may be replaced
        // before the tap.
        const Models::PaiementTier paiement = p.paiement;
        liste->addWidget(new LignePaiement(paiement, [this, paiement] { montrerRecu(paiement); }, p.enAttente));
    }
    return w;
}

void FicheTierScreen::montrerRecu(const Models::PaiementTier &paiement)
{
    // The receipt is built from the current row given by tier() and the chosen payment.
    Async::launch(montrerRecuPaiement(this, _container, recuDe(_container, tier(), paiement)));
}

void FicheTierScreen::choisirOutil(Outil outil)
{
    switch (outil) {
    case Outil::modifier: {
        const Local::LocalTier t = tier();
        Async::launch(FormulaireTier::ouvrir(this, _container, t.typeTiers, t));
        return;
    }
    case Outil::supprimer:
        // Tested again at the time of the choice: a credit sale may have raised the balance since
        // the menu was built.
        if (!doit())
            supprimer();
        return;
    }
}

void FicheTierScreen::encaisser()
{
    Async::launch(encaisserTache(this, _lifetime.token(), _container, tier()));
}

// Static, with everything it needs passed in: tier is a copy held by the coroutine, while moi may
// be destroyed as the payment sheet is open. That is why the stop token is tested after the wait
// and before moi is used for the receipt. A sheet closed without a payment returns no receipt, and
// nothing more happens.
QCoro::Task<void> FicheTierScreen::encaisserTache(FicheTierScreen *moi, Async::StopToken stop,
                                                  State::ProviderContainer &container, Local::LocalTier tier)
{
    auto feuille = PaiementSheet::ouvrir(moi, container, tier);
    const std::optional<PaiementSheet::Recu> recu = co_await std::move(feuille);
    if (!recu || stop.stopRequested())
        co_return;
    auto montrer = montrerRecuPaiement(moi, container, *recu);
    co_await std::move(montrer);
}

void FicheTierScreen::rappelWhatsApp()
{
    const std::optional<QUrl> lien = lienRelance(tier(), nomBoutique(_container));
    // Without a link there is nothing to open, and the method ends silently; only a link that
    // fails to open produces a message.
    if (!lien)
        return;
    if (!ouvrirLienTier(*_container.read(Core::urlLauncherProvider), *lien))
        Shared::AppSnackbar::error(this, u"WhatsApp n'a pas pu s'ouvrir."_s);
}

void FicheTierScreen::appeler()
{
    const Local::LocalTier t = tier();
    // The same test decides whether the call button is shown; it is repeated because the number
    // may have changed since then.
    if (!numeroWhatsApp(t.telephone))
        return;
    ouvrirLienTier(*_container.read(Core::urlLauncherProvider), Shared::adresseTelephone(*t.telephone));
}

void FicheTierScreen::commander()
{
    // The route, the navigation function and the context are all gathered before fermer(), which
    // schedules the destruction of this screen. The parent is preferred as context because it
    // stays after the closing, and the QPointer becomes null if the closing takes it away too.
    const QString route = u"/stock/commandes/nouvelle?fournisseur="_s + tier().id;
    const auto aller = _container.read(Shared::navigationProvider).allerA;
    QPointer<QWidget> contexte = parentWidget() ? parentWidget() : this;
    fermer();
    if (aller && contexte)
        aller(contexte, route);
}

void FicheTierScreen::supprimer()
{
    if (_occupe)
        return;
    Async::launch(supprimerTache(this, _lifetime.token(), _container, tier()));
}

// Asks for confirmation, refuses if unsent operations depend on the record, then deletes on the
// server and finally in the local database. Once the user has confirmed, closing the screen does
// not by itself interrupt the deletions: the token then only guards access to moi.
QCoro::Task<void> FicheTierScreen::supprimerTache(FicheTierScreen *moi, Async::StopToken stop,
                                                  State::ProviderContainer &container, Local::LocalTier tier)
{
    const bool estClient = tier.typeTiers == kClient;
    auto question = Shared::confirmer(moi, estClient ? u"Supprimer le client"_s : u"Supprimer le fournisseur"_s,
                                      u"Supprimer "_s + tier.nom + u" ?"_s,
                                      {.danger = true, .message = u"Sa fiche sera retirée de la liste."_s});
    const bool oui = co_await std::move(question);
    if (!oui || stop.stopRequested())
        co_return;
    // Set once the user has agreed. The refusal and the failure paths clear it so that another
    // attempt is possible; success leaves it set, as the screen closes.
    moi->_occupe = true;
    auto base = container.read(Local::appDatabaseProvider);
    QString erreur;
    bool supprime = false;
    try {
        // This check comes before any deletion: an unsent credit sale or payment still names this
        // record, so removing it now would leave that operation pointing to nothing.
        auto verification = base->tierADetteEnAttente(tier.id);
        const bool enAttente = co_await std::move(verification);
        if (enAttente) {
            if (!stop.stopRequested()) {
                moi->_occupe = false;
                Shared::AppSnackbar::error(moi, tier.nom
                    + u" a une vente à crédit ou un paiement pas encore envoyé : synchronisez avant de le supprimer."_s);
            }
            co_return;
        }
        // A record never sent exists only in the local database and needs no server call. For the
        // others the server goes first: if that call throws, the local row is still there and the
        // user can try again.
        if (tier.synced) {
            auto api = container.read(Remote::tiersApiProvider);
            auto suppression = api->deleteTier(tier.id);
            co_await std::move(suppression);
        }
        auto locale = base->supprimerTier(tier.id);
        co_await std::move(locale);
        supprime = true;
    } catch (const Async::Cancelled &) {
        // Cancellation is passed on and not turned into an error message for the user.
        throw;
    } catch (...) {
        // The exception has to be read inside the handler, as it is no longer current after it.
        erreur = Core::messageErreur(std::current_exception());
    }
    if (!supprime) {
        if (!stop.stopRequested()) {
            moi->_occupe = false;
            Shared::AppSnackbar::error(moi, erreur);
        }
        co_return;
    }
    // The list is invalidated before the token is tested, so it drops the deleted record even when
    // this screen is already gone.
    container.invalidate(tiersProvider(tier.typeTiers));
    if (stop.stopRequested())
        co_return;
    // The success message needs a widget that remains after the closing, so the parent is picked
    // before fermer() is called.
    QPointer<QWidget> contexte = moi->parentWidget() ? moi->parentWidget() : moi->window();
    moi->fermer();
    if (contexte)
        Shared::AppSnackbar::success(contexte, tier.nom + u" supprimé."_s);
}

// Listeners of fermee run while the object is still whole. Deletion is deferred to the event loop
// because the callers are often handlers of this screen's own buttons, which must be able to
// return first.
void FicheTierScreen::fermer()
{
    emit fermee();
    hide();
    deleteLater();
}

QCoro::Task<void> ouvrirFicheTier(QWidget *contexte, State::ProviderContainer &container, Local::LocalTier tier)
{
    co_await Shared::ouvrirEtAttendre(container, contexte, new FicheTierScreen(container, std::move(tier)));
}

} // namespace Kovalu::Tiers

#include "moc_fiche_tier.cpp"
