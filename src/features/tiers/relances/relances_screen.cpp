/*
 * Shows the screen from which a shop reminds its debtors by WhatsApp or telephone. It watches the
 * customer list and the promised dates, and each refresh rebuilds the page for the list's current
 * state, with the debtors sorted, totalled and drawn one row each. The ids of reminded customers
 * are kept in the widget: opening a WhatsApp link adds one and redraws, while a call leaves the
 * set alone. A tap elsewhere on a row emits a signal, which the route's builder turns into opening
 * the customer's record.
 */
#include "features/tiers/relances/relances_screen.h"

#include "core/horloge.h"
#include "core/liens_externes.h"
#include "core/utils/dates_fr.h"
#include "data/local/app_database_provider.h"
#include "features/auth/auth.h"
#include "features/tiers/fiche/fiche_tier.h"
#include "features/tiers/relances/promesses.h"
#include "features/tiers/tier_avatar.h"
#include "framework/async/task.h"
#include "framework/state/await_value.h"
#include "shared/amount_text.h"
#include "shared/app_snackbar.h"
#include "shared/desktop/fenetre_bureau.h"
#include "shared/etats.h"
#include "shared/fondu.h"
#include "shared/icone.h"
#include "shared/theme/colors.h"
#include "shared/theme/typography.h"
#include "shared/service_client.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QScrollArea>
#include <QToolButton>

using namespace Qt::StringLiterals;

namespace Kovalu::Tiers {

using namespace Theme::Couleurs;

namespace {

const QString kClient = QString::fromLatin1(Models::TierModel::kClient);

QString css(QRgb c)
{
    return QColor::fromRgba(c).name();
}

// Gives nothing when the shop's details are not available; the reminder text then simply leaves
// the shop's name out.
std::optional<QString> nomBoutique(State::ProviderContainer &container)
{
    const auto info = container.read(Auth::boutiqueInfoProvider);
    if (info.hasValue() && *info.valueOrNull())
        return (*info.valueOrNull())->nom;
    return std::nullopt;
}

// The button has no text, so aide serves both as tooltip and as the name read by assistive tools.
// plein selects the filled look, which has its own colour for the disabled state.
QToolButton *bouton(char16_t icone, const QString &nom, const QString &aide, bool plein)
{
    auto *b = new QToolButton;
    b->setObjectName(nom);
    b->setToolTip(aide);
    b->setAccessibleName(aide);
    b->setFixedSize(40, 40);
    b->setCursor(Qt::PointingHandCursor);
    b->setStyleSheet(plein ? u"QToolButton { background: %1; border: none; border-radius: 20px; }"
                             "QToolButton:disabled { background: %2; }"_s.arg(css(vert), css(grisClair))
                           : u"QToolButton { background: white; border: 1px solid %1; border-radius: 20px; }"_s.arg(css(bordure)));
    // The icon is a child widget placed by hand: (40 - 20) / 2 = 10 centres it. It has to let
    // mouse events through, or it would take the clicks meant for the button.
    auto *glyphe = new Shared::Icone(icone, 20, QColor::fromRgba(plein ? blanc : encre), false, b);
    glyphe->move(10, 10);
    glyphe->setAttribute(Qt::WA_TransparentForMouseEvents);
    return b;
}

// One debtor: tapped outside its buttons, it opens the customer.
class LigneRelance : public QFrame {
public:
    LigneRelance(const Local::LocalTier &tier, bool rappele, std::function<void()> ouvrir) : _ouvrir(std::move(ouvrir))
    {
        setObjectName(u"relance_"_s + tier.id);
        setCursor(Qt::PointingHandCursor);
        // The selector names this frame alone, so the border does not spread to the labels and
        // buttons inside. A green border marks a customer already reminded.
        setStyleSheet(u"#relance_%1 { background: white; border: 1px solid %2; border-radius: 14px; }"_s.arg(
            tier.id, css(rappele ? vert : bordure)));
        auto *ligne = new QHBoxLayout(this);
        ligne->setContentsMargins(12, 10, 12, 10);
        ligne->setSpacing(12);
        auto *pile = debutLigneTier(ligne, tier.nom, 360);
        pile->addWidget(Theme::texteNomme(Shared::AmountText::format(tier.soldeDu), Theme::Styles::chiffresCourant().avecCouleur(ambreFonce),
                              u"solde"_s));
        // At most one status line is shown, and having been reminded takes precedence over having
        // no number.
        if (rappele)
            pile->addWidget(Theme::texteNomme(u"Rappelé ✓"_s, Theme::Styles::bodySmall().avecCouleur(vert), u"rappele"_s));
        else if (!tier.telephone || tier.telephone->isEmpty())
            pile->addWidget(Theme::texteNomme(u"Pas de numéro"_s, Theme::Styles::bodySmall().avecCouleur(encreDouce), u"sansNumero"_s));
        ligne->addLayout(pile, 1);
        appel = bouton(Shared::Icones::telephone, u"appeler"_s, u"Appeler"_s, false);
        appel->setEnabled(tier.telephone && !tier.telephone->isEmpty());
        ligne->addWidget(appel);
        whatsapp = bouton(Shared::Icones::discussion, u"whatsapp"_s, u"Envoyer un rappel sur WhatsApp"_s, true);
        // Stricter than the call button, which only needs some text as a number: WhatsApp needs
        // one that numeroWhatsApp can convert. A row can therefore offer the call without the
        // message.
        whatsapp->setEnabled(numeroWhatsApp(tier.telephone).has_value());
        ligne->addWidget(whatsapp);
    }

    // Public so that the screen can connect their clicks; the frame owns both buttons through its
    // layout.
    QToolButton *appel;
    QToolButton *whatsapp;

protected:
    // An enabled button accepts its own clicks, so they do not reach the row and open the customer
    // as well. Releasing outside the row cancels the tap.
    void mouseReleaseEvent(QMouseEvent *event) override
    {
        if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
            _ouvrir();
    }

private:
    std::function<void()> _ouvrir;
};

} // namespace

// The promised dates of the current shop by customer id, or an empty hash when there is no shop.
// Customers are loaded for their balances, which promessesEnCours needs to decide which credit
// sales are still unpaid.
const State::FutureProvider<QHash<QString, QDateTime>> promessesProvider{
    [](State::Ref &ref) -> QCoro::Task<QHash<QString, QDateTime>> {
        auto &container = ref.container();
        auto base = ref.watch(Local::appDatabaseProvider);
        auto attente = Auth::attendreBoutiqueCourante(container);
        const std::optional<QString> boutique = co_await std::move(attente);
        if (!boutique)
            co_return QHash<QString, QDateTime>();
        auto lectureVentes = base->getVentesACredit(*boutique);
        std::vector<Local::LocalVente> ventes = co_await std::move(lectureVentes);
        auto lectureClients = base->getTiersByBoutique(*boutique, kClient);
        const std::vector<Local::LocalTier> clients = co_await std::move(lectureClients);
        // Settled customers go in as well; promessesEnCours passes over balances of 0 or less.
        QHash<QString, double> soldes;
        for (const Local::LocalTier &t : clients)
            soldes.insert(t.id, t.soldeDu);
        co_return promessesEnCours(std::move(ventes), soldes);
    },
    {.name = u"promessesRelances"_s, .autoDispose = true}};

RelancesScreen::RelancesScreen(State::ProviderContainer &container, QWidget *parent)
    : QWidget(parent), _container(container), _watch(this, container, [this] { refresh(); })
{
    setObjectName(u"RelancesScreen"_s);
    auto *racine = new QVBoxLayout(this);
    racine->setContentsMargins(0, 0, 0, 0);
    racine->setSpacing(0);
    auto *barre = new QWidget;
    auto *ligne = new QHBoxLayout(barre);
    ligne->setContentsMargins(0, 0, 0, 0);
    ligne->setSpacing(0);
    ligne->addWidget(Shared::Desktop::boutonRetour(container, barre));
    auto *titre = Theme::texteNomme(u"Rappeler les clients"_s, Theme::Styles::headlineSmall(), u"titreRelances"_s);
    titre->setContentsMargins(16, 16, 16, 8);
    ligne->addWidget(titre, 1);
    racine->addWidget(barre);
    auto *defile = new QScrollArea;
    defile->setFrameShape(QFrame::NoFrame);
    defile->setWidgetResizable(true);
    defile->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto *cadre = new QWidget;
    auto *centre = new QHBoxLayout(cadre);
    centre->setContentsMargins(16, 8, 16, 24);
    auto *fondu = new Shared::FonduEnchaine;
    fondu->setObjectName(u"listeRelances"_s);
    // On a wide window the list stops at 960 pixels and the layout centres it in the space left.
    fondu->setMaximumWidth(960);
    _fondu = fondu;
    centre->addWidget(fondu);
    defile->setWidget(cadre);
    racine->addWidget(defile, 1);
    // Has to come after _fondu is set: refresh gives up without it, and the page would stay blank
    // until a watched provider changed.
    _watch.refresh();
}

// Runs once from the constructor and then as the callback of _watch, as well as after a reminder.
void RelancesScreen::refresh()
{
    const auto &clients = _watch(tiersProvider(kClient));
    // The value is not used here. Watching it makes the page redraw when the dates arrive or
    // change, and contenu then reads them, so the list of debtors does not wait for the dates.
    _watch(promessesProvider);
    if (!_fondu)
        return;
    // One builder for each state of the customer list: loaded, failed and loading. The retry
    // button invalidates the list provider, which this screen watches, so the outcome comes back
    // through refresh.
    Shared::quandFondu(
        _fondu.data(), clients,
        [this](const std::vector<Local::LocalTier> &liste) -> QWidget * {
            // Everything is drawn again: the rows carry what the set of reminded ones says.
            _contenu = contenu(liste);
            return _contenu.data();
        },
        [this](std::exception_ptr e) -> QWidget * {
            return new Shared::EtatErreur(u"Impossible d’afficher cette page"_s,
                                          {.onRetry = [this] { _container.invalidate(tiersProvider(kClient)); }, .echec = e});
        },
        [] { return Shared::etatChargement(); });
}

// Builds the page from scratch for the given customers. When no promised dates are available the
// hash is empty: the debtors still appear, sorted by balance alone and without promise lines.
QWidget *RelancesScreen::contenu(const std::vector<Local::LocalTier> &clients)
{
    const auto valeur = _container.read(promessesProvider);
    const QHash<QString, QDateTime> promesses = valeur.hasValue() ? *valeur.valueOrNull() : QHash<QString, QDateTime>();
    // A single instant serves both the sort and the wording of each row, so a debtor sorted as
    // late is also described as late, even around midnight.
    const QDateTime maintenant = _container.read(Core::horlogeProvider)->now();
    const std::vector<Local::LocalTier> debiteurs = debiteursARelancer(clients, promesses, maintenant);

    auto *page = new QWidget;
    page->setObjectName(u"contenuRelances"_s);
    auto *pile = new QVBoxLayout(page);
    pile->setContentsMargins(0, 0, 0, 0);
    pile->setSpacing(10);
    auto *bloc = new QFrame;
    bloc->setObjectName(u"blocRelances"_s);
    bloc->setStyleSheet(u"#blocRelances { background: %1; border-radius: 16px; }"_s.arg(css(vertNuit)));
    auto *blocs = new QVBoxLayout(bloc);
    blocs->setContentsMargins(20, 16, 20, 16);
    blocs->setSpacing(4);
    // The debtors all have a balance above 0, so the total is positive exactly when the list is
    // not empty; its colour depends on that.
    double total = 0;
    for (const Local::LocalTier &t : debiteurs)
        total += t.soldeDu;
    blocs->addWidget(Theme::texteNomme(u"On vous doit"_s, Theme::Styles::labelLarge().avecCouleur(sauge)));
    auto *montant = Theme::texteNomme(Shared::AmountText::format(total), Theme::Styles::chiffresGrand().avecCouleur(total > 0 ? ambre : blanc),
                          u"total"_s);
    blocs->addWidget(montant);
    // The second figure is the size of the set, not a count of rows, so a reminded customer who
    // has since left the list is still included.
    blocs->addWidget(Theme::texteNomme(ligneRelances(int(debiteurs.size()), int(_rappeles.size())),
                           Theme::Styles::bodySmall().avecCouleur(sauge), u"ligne"_s));
    pile->addWidget(bloc);

    if (debiteurs.empty()) {
        auto *boite = new QLabel(u"Aucun client ne vous doit d'argent."_s);
        boite->setObjectName(u"aucuneDette"_s);
        boite->setAlignment(Qt::AlignCenter);
        boite->setMinimumHeight(64);
        boite->setStyleSheet(u"background: white; border: 1px solid %1; border-radius: 14px; color: %2;"_s.arg(css(bordure), css(encreDouce)));
        pile->addWidget(boite);
    }
    for (const Local::LocalTier &t : debiteurs) {
        // The promise is a line of its own above the row it belongs to. One that falls due today
        // already takes the late wording, because enRetard counts up to midnight.
        if (promesses.contains(t.id)) {
            const QDateTime promesse = promesses.value(t.id);
            const QString jour = Core::dateFr(promesse, Core::FormatDate::JourMoisAbrege);
            const bool retard = enRetard(promesse, maintenant);
            auto *ligne = Theme::texteNomme(retard ? u"⏰ Avait promis de payer le "_s + jour : u"Promis pour le "_s + jour,
                                retard ? Theme::Styles::bodySmall().avecCouleur(erreur).avecPoids(QFont::DemiBold)
                                       : Theme::Styles::bodySmall().avecCouleur(encreDouce),
                                u"promesse_"_s + t.id);
            pile->addWidget(ligne);
        }
        // The lambdas copy the customer: t refers to an element of debiteurs, which is gone when
        // this method returns, long before a click.
        auto *rangee = new LigneRelance(t, _rappeles.contains(t.id), [this, t] { emit tierTouche(t); });
        connect(rangee->whatsapp, &QToolButton::clicked, this, [this, t] { relancer(t); });
        connect(rangee->appel, &QToolButton::clicked, this, [this, t] { appeler(t); });
        pile->addWidget(rangee);
    }
    pile->addStretch();
    return page;
}

// The customer is marked only after the launcher has accepted the link. That means WhatsApp was
// asked to open, not that the message was sent. Without a usable number there is no link and
// nothing happens.
void RelancesScreen::relancer(const Local::LocalTier &tier)
{
    const std::optional<QUrl> lien = lienRelance(tier, nomBoutique(_container));
    if (!lien)
        return;
    if (!ouvrirLienTier(*_container.read(Core::urlLauncherProvider), *lien)) {
        Shared::AppSnackbar::error(this, u"WhatsApp n'a pas pu s'ouvrir."_s);
        return;
    }
    // The id goes in before the redraw, because the new rows and the counter read the set.
    // Reminding the same customer twice counts once.
    _rappeles.insert(tier.id);
    refresh();
}

// A call does not mark the customer as reminded, so the row and the counter stay as they were.
void RelancesScreen::appeler(const Local::LocalTier &tier)
{
    if (!tier.telephone || tier.telephone->isEmpty())
        return;
    ouvrirLienTier(*_container.read(Core::urlLauncherProvider), Shared::adresseTelephone(*tier.telephone));
}

// The page is created without a parent and handed to the caller. It is also the context of the
// connection, which therefore ends with it. The container is captured by reference and must
// outlive the page.
QWidget *ecranRelances(State::ProviderContainer &container, const Router::RouteState &)
{
    auto *page = new RelancesScreen(container);
    QObject::connect(page, &RelancesScreen::tierTouche, page, [page, &container](const Local::LocalTier &tier) {
        Async::launch(ouvrirFicheTier(page, container, tier));
    });
    return page;
}

} // namespace Kovalu::Tiers

#include "moc_relances_screen.cpp"
