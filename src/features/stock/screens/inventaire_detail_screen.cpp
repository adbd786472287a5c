/*
 * Shows one inventory as the server returns it and lets the owner accept or refuse it. refresh()
 * watches the inventory and the session, keeps the current value in _inventaire and gives a
 * cross-fade one builder per case: content, error, loading. The content is built anew from
 * _inventaire, _occupe and _toutVoir, so a change is made by setting a field and refreshing, not
 * by editing a widget. valider() and refuser() ask their question, then pass the server call to
 * action(), which disables the buttons meanwhile and reports the outcome.
 */
#include "features/stock/screens/inventaire_detail_screen.h"

#include "core/errors/server_error.h"
#include "core/utils/dates_fr.h"
#include "features/auth/auth.h"
#include "features/stock/inventaire.h"
#include "features/sync/sync.h"
#include "features/stock/screens/inventaire_elements.h"
#include "features/stock/screens/inventaire_telechargements.h"
#include "framework/async/task.h"
#include "shared/animations.h"
#include "shared/app_button.h"
#include "shared/app_snackbar.h"
#include "shared/confirmation.h"
#include "shared/etats.h"
#include "shared/fondu.h"
#include "shared/icone.h"
#include "shared/layout.h"
#include "shared/theme/colors.h"
#include "shared/theme/typography.h"
#include "shared/ticket.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <numeric>

namespace Kovalu::Stock {

namespace {

using namespace Qt::StringLiterals;
namespace Couleurs = Theme::Couleurs;
namespace Styles = Theme::Styles;

// The order is kept, so callers sort the lines before converting them.
QList<RangeeEcart> rangees(const QList<Remote::LigneInventaire> &lignes)
{
    QList<RangeeEcart> liste;
    for (const Remote::LigneInventaire &l : lignes)
        liste.append({l.produitNom, l.stockTheorique, l.quantiteComptee, l.valeurEcart});
    return liste;
}

// A stable sort through positions: lines are only copied once, in their new order.
template <typename Avant>
QList<Remote::LigneInventaire> trie(const QList<Remote::LigneInventaire> &lignes, Avant avant)
{
    std::vector<qsizetype> ordre(size_t(lignes.size()));
    // For names C, A, B the positions 0, 1, 2 are sorted into 1, 2, 0, and the last loop copies
    // the lines in that order.
    std::iota(ordre.begin(), ordre.end(), 0);
    // Lines that avant finds equal stay in the order received. avant must return false for equal
    // lines, as std::stable_sort requires.
    std::stable_sort(ordre.begin(), ordre.end(), [&](qsizetype a, qsizetype b) { return avant(lignes[a], lignes[b]); });
    QList<Remote::LigneInventaire> triees;
    triees.reserve(lignes.size());
    for (const qsizetype i : ordre)
        triees.append(lignes[i]);
    return triees;
}

QLabel *titreSection(const QString &texte)
{
    auto *l = Theme::texteSimple(texte, Styles::titleSmall().avecCouleur(Couleurs::encreDouce));
    l->setObjectName(u"titreSection"_s);
    l->setContentsMargins(4, 8, 0, 0);
    return l;
}

} // namespace

InventaireDetailScreen::InventaireDetailScreen(State::ProviderContainer &container, const Router::RouteState &route, QWidget *parent)
    : InventaireDetailScreen(container, route.param(u"id"_s), parent)
{
}

// _watch is declared before _fondu and _telecharger, so it is built while both pointers are still
// unset. Its callback must not run before the body, and the first refresh is asked for on the last
// line.
InventaireDetailScreen::InventaireDetailScreen(State::ProviderContainer &container, QString inventaireId, QWidget *parent)
    : QWidget(parent), _container(container), _id(std::move(inventaireId)), _watch(this, container, [this] { refresh(); }),
      _fondu(new Shared::FonduEnchaine),
      _telecharger(actionTitre(Shared::Icones::telecharger, u"Télécharger le comptage"_s, Theme::couleur(Couleurs::encre), u"telechargerComptage"_s))
{
    setObjectName(u"InventaireDetailScreen"_s);
    setAutoFillBackground(true);
    QPalette fond = palette();
    fond.setColor(QPalette::Window, Theme::couleur(Couleurs::fondPage));
    setPalette(fond);
    auto *colonne = new QVBoxLayout(this);
    colonne->setContentsMargins(0, 0, 0, 0);
    colonne->setSpacing(0);
    _telecharger->hide();
    // The inventory is passed by value, so a refresh that replaces _inventaire during the download
    // leaves the document's figures alone.
    connect(_telecharger, &QToolButton::clicked, this, [this] {
        if (_inventaire)
            Async::launch(ouvrirTelechargementInventaire(this, _container, *_inventaire, etatInventaire(_inventaire->statut).libelle));
    });
    auto *page = new QWidget;
    auto *v = new QVBoxLayout(page);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(0);
    v->addWidget(barreTitre(container, u"Comptage du stock"_s, {_telecharger}));
    v->addWidget(_fondu, 1);
    colonne->addWidget(new Shared::LargeurLecture(page, Shared::kLargeurLecture, this), 1);
    // The server's inventory is read again each time the screen is built.
    _container.invalidate(inventaireDetailProvider(_id));
    // Nothing drawn here depends on these two values, so the callbacks are empty; what counts is
    // that the subscriptions live as long as _entete.
    _entete.push_back(_container.listen(Auth::boutiqueInfoProvider, [](const auto &) {}));
    _entete.push_back(_container.listen(Sync::receiptConfigProvider, [](const auto &) {}));
    _watch.refresh();
}

void InventaireDetailScreen::refresh()
{
    const auto &detail = _watch(inventaireDetailProvider(_id));
    // The value is not used: watching it makes a change of session rebuild the content, where the
    // owner's buttons are decided by a plain read.
    _watch(Auth::authStateProvider);
    // This copy serves the buttons and coroutines after the call. It is empty when the provider
    // has no value, and a download or a decision then does nothing.
    _inventaire = detail.valueOrNull();
    _telecharger->setVisible(_inventaire.has_value());
    Shared::quandFondu(
        _fondu, detail, [this](const Remote::Inventaire &i) { return contenu(i); },
        [this](std::exception_ptr e) -> QWidget * {
            // Retrying invalidates the provider this screen watches, so the new state comes back
            // through refresh().
            return new Shared::EtatErreur(u"Ce comptage ne s’affiche pas"_s,
                                          {.onRetry = [this] { _container.invalidate(inventaireDetailProvider(_id)); }, .echec = e});
        },
        [] { return new Shared::ChargementDiscret(28); });
}

// The flag flips at once but the widgets change on a later turn, so code that looks at the page
// right after this call still finds the former one.
void InventaireDetailScreen::basculerDetail()
{
    _toutVoir = !_toutVoir;
    _rafraichir.request();
}

// Returns the page without a parent, for the cross-fade to place. Keep no pointer to its widgets
// in the class, since a later refresh builds others.
QWidget *InventaireDetailScreen::contenu(const Remote::Inventaire &inv)
{
    const EtatInventaire etat = etatInventaire(inv.statut);
    auto *page = new QWidget;
    auto *v = new QVBoxLayout(page);
    v->setContentsMargins(16, 4, 16, 24);
    v->setSpacing(12);

    auto *pastille = new Shared::EtatPastille(etat.libelle, etat.clair, etat.fort);
    pastille->setObjectName(u"pastilleInventaire"_s);
    pastille->setProperty("libelle", etat.libelle);
    v->addWidget(pastille, 0, Qt::AlignLeft);
    auto *date = Theme::texteSimple(Core::dateFr(inv.dateComptage, Core::FormatDate::JourSemaineAnneeHeure),
                                    Styles::titleMedium());
    date->setObjectName(u"dateInventaire"_s);
    v->addWidget(date);
    QString auteur = u"Compté par "_s + inv.auteurNom;
    // valideParNom names whoever decided, for a refusal too: REJETE gives "refusé par", any other
    // status "validé par". Without a name only the author is shown.
    if (inv.valideParNom)
        auteur += u" · "_s + (inv.statut == QLatin1String("REJETE") ? u"refusé"_s : u"validé"_s) + u" par "_s + *inv.valideParNom;
    auto *par = Theme::texteSimple(auteur, Styles::bodyMedium().avecCouleur(Couleurs::encreDouce));
    par->setObjectName(u"auteurInventaire"_s);
    par->setWordWrap(true);
    v->addWidget(par);
    if (inv.note && !inv.note->isEmpty())
        v->addWidget(noteInventaire(Shared::Icones::remarque, *inv.note));

    auto *tuiles = new QHBoxLayout;
    tuiles->setSpacing(12);
    tuiles->addWidget(new Shared::StatTile(u"Produits comptés"_s, {.valeur = QString::number(inv.nbProduits)}), 1);
    Shared::StatTile::Options manque{.montant = inv.valeurManquante};
    if (inv.valeurManquante > 0)
        manque.couleurValeur = Couleurs::erreur;
    auto *tuileManque = new Shared::StatTile(u"Valeur manquante"_s, manque);
    tuileManque->setObjectName(u"tuileManquante"_s);
    tuiles->addWidget(tuileManque, 1);
    v->addLayout(tuiles);

    QList<Remote::LigneInventaire> ecarts;
    for (const Remote::LigneInventaire &l : inv.lignes)
        if (l.ecart != 0)
            ecarts.append(l);
    // Shortages come first, then surpluses, each group by falling value. Gaps of -1 (worth -500),
    // +4 (worth 3000) and -2 (worth -1200) come out as -1200, -500, 3000: the surplus is last
    // though it is worth the most.
    ecarts = trie(ecarts, [](const Remote::LigneInventaire &a, const Remote::LigneInventaire &b) {
        if ((a.ecart < 0) != (b.ecart < 0))
            return a.ecart < 0;
        return std::abs(a.valeurEcart) > std::abs(b.valeurEcart);
    });
    if (ecarts.isEmpty()) {
        v->addWidget(noteInventaire(Shared::Icones::cocheCercle, u"Tout correspond : le comptage est égal au stock."_s));
    } else {
        v->addWidget(titreSection(u"Différences"_s));
        auto *carte = new CarteEcarts(rangees(ecarts));
        carte->setObjectName(u"carteDifferences"_s);
        v->addWidget(carte);
    }

    if (!inv.lignes.isEmpty()) {
        auto *bascule = new Shared::AppButton(_toutVoir ? u"Masquer le détail"_s
                                                        : u"Voir les %1 produits comptés"_s.arg(inv.lignes.size()),
                                              [this] { basculerDetail(); }, Shared::AppButtonVariant::texte);
        bascule->setObjectName(u"basculerDetail"_s);
        v->addWidget(bascule, 0, Qt::AlignHCenter);
        if (_toutVoir) {
            // Both sides are lowercased because QString compares character codes: otherwise "Riz"
            // would come before "huile". Lines without a gap are listed too.
            const QList<Remote::LigneInventaire> toutes = trie(inv.lignes, [](const auto &a, const auto &b) {
                return a.produitNom.toLower() < b.produitNom.toLower();
            });
            auto *carte = new CarteEcarts(rangees(toutes));
            carte->setObjectName(u"carteLignes"_s);
            v->addWidget(carte);
        }
    }

    // Both conditions are needed: the inventory still awaits a decision and the user is the owner.
    if (inv.aValider() && _container.read(inventaireActionsProvider)->estProprietaire()) {
        // The local named valider hides the method, hence this->valider(); the same goes for
        // refuser below.
        auto *valider = new Shared::AppButton(u"Valider et corriger le stock"_s, [this] { Async::launch(this->valider()); });
        valider->setObjectName(u"validerInventaire"_s);
        valider->setFullWidth(true);
        // action() sets _occupe and refreshes, so both buttons are rebuilt disabled while the
        // server works.
        valider->setEnabled(!_occupe);
        v->addWidget(valider);
        auto *refuser = new Shared::AppButton(u"Refuser (faire recompter)"_s, [this] { Async::launch(this->refuser()); },
                                              Shared::AppButtonVariant::outlined);
        refuser->setObjectName(u"refuserInventaire"_s);
        refuser->setAccent(Theme::couleur(Couleurs::erreur));
        refuser->setFullWidth(true);
        refuser->setEnabled(!_occupe);
        v->addWidget(refuser);
    }
    v->addStretch();

    auto *defile = new QScrollArea;
    defile->setWidgetResizable(true);
    defile->setFrameShape(QFrame::NoFrame);
    defile->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    defile->viewport()->setAutoFillBackground(false);
    page->setAutoFillBackground(false);
    defile->setWidget(page);
    return defile;
}

QCoro::Task<void> InventaireDetailScreen::valider()
{
    if (!_inventaire || _occupe)
        co_return;
    // Taken before the first wait, while the screen surely exists; after the wait it is tested
    // before any member is read.
    const Async::StopToken stop = _lifetime.token();
    Shared::OptionsConfirmation options;
    options.message = _inventaire->nbEcarts > 0
                          ? u"La quantité des %1 produits avec une différence sera remplacée par les quantités comptées."_s.arg(
                                _inventaire->nbEcarts)
                          : u"Tout correspond : les quantités restent les mêmes."_s;
    auto question = Shared::confirmer(this, u"Valider"_s, u"Corriger le stock ?"_s, options);
    const bool oui = co_await std::move(question);
    if (!oui || stop.stopRequested())
        co_return;
    auto actions = _container.read(inventaireActionsProvider);
    const QString id = _inventaire->id;
    std::function<QCoro::Task<Remote::Inventaire>()> operation = [actions, id] { return actions->valider(id); };
    auto execution = action(std::move(operation), u"Comptage validé : les quantités sont corrigées."_s);
    co_await std::move(execution);
}

// Follows the path of valider(), with a text to fill in instead of a yes or no.
QCoro::Task<void> InventaireDetailScreen::refuser()
{
    if (!_inventaire || _occupe)
        co_return;
    const Async::StopToken stop = _lifetime.token();
    Shared::OptionsSaisie options;
    options.autofocus = false;
    options.destructif = true;
    options.label = u"Pourquoi ? (facultatif)"_s;
    options.hint = u"Ex. : recompter la réserve"_s;
    options.validerLabel = u"Refuser"_s;
    auto question = Shared::demanderTexte(this, u"Refuser ce comptage ?"_s, options);
    const std::optional<QString> motif = co_await std::move(question);
    // Only the absence of a value means cancelled. An empty text still refuses the inventory, with
    // no reason given.
    if (!motif || stop.stopRequested())
        co_return;
    auto actions = _container.read(inventaireActionsProvider);
    const QString id = _inventaire->id;
    std::function<QCoro::Task<Remote::Inventaire>()> operation = [actions, id, texte = *motif] { return actions->rejeter(id, texte); };
    auto execution = action(std::move(operation), u"Comptage refusé. Le stock ne change pas."_s);
    co_await std::move(execution);
}

// The parameters are taken by value because they must live in the coroutine's frame until the
// server call ends.
QCoro::Task<void> InventaireDetailScreen::action(std::function<QCoro::Task<Remote::Inventaire>()> operation, QString succes)
{
    const Async::StopToken stop = _lifetime.token();
    _occupe = true;
    refresh();
    // Kept rather than reported in the catch, so that success and failure both pass the stop test
    // before the screen is used.
    std::exception_ptr echec;
    try {
        auto tache = operation();
        co_await std::move(tache);
    } catch (...) {
        echec = std::current_exception();
    }
    // The screen may be gone after the wait: leave before _occupe, refresh() or a message touches
    // it.
    if (stop.stopRequested())
        co_return;
    if (echec)
        Shared::AppSnackbar::error(this, Core::messageErreur(echec));
    else
        Shared::AppSnackbar::success(this, succes);
    // Cleared before the refresh because contenu() reads it; in the reverse order the buttons
    // would be rebuilt disabled. A failure also comes this way, so the owner can try again.
    _occupe = false;
    refresh();
}

} // namespace Kovalu::Stock

#include "moc_inventaire_detail_screen.cpp"
