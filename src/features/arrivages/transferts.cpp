/*
 * Keeps the transfer rules the screens rely on: wording and colours of a slip, the quantities a
 * shop may send, and the server calls with what they do to local data. A sending starts in
 * `FormulaireTransfert`, whose counts are in the chosen packaging level, then goes through
 * `TransfertsService::envoyer`, which compares the answer with what was asked in base units and
 * applies it to the local stock. Sending, receiving and cancelling end in `apresConfirmation`,
 * which syncs and then invalidates the transfer list. The two list providers watch the current
 * shop, and `scannerUnBon` leads from a scanned code to the right screen.
 */
#include "features/arrivages/transferts.h"

#include "core/errors/app_exception.h"
#include "core/errors/server_error.h"
#include "core/utils/accords.h"
#include "core/utils/dates_fr.h"
#include "data/local/app_database_provider.h"
#include "features/auth/auth.h"
#include "features/sync/sync.h"
#include "framework/router/router.h"
#include "framework/state/await_value.h"
#include "framework/ui/lifetime_of.h"
#include "shared/app_snackbar.h"
#include "shared/scanner/barcode_scanner_screen.h"
#include "features/arrivages/operations_serveur.h"

#include <QDebug>
#include <QTimeZone>

#include <algorithm>
#include <limits>

namespace Kovalu::Arrivages {

namespace {

using namespace Qt::StringLiterals;

const QString kErreurGenerale = u"Une erreur est survenue. Réessayez."_s;

// First article matching the line, by product id when the line has one, else by exact name; null
// when none does. The pointer refers into `envoyes`, so the list must outlive it and stay
// unchanged.
const ArticleEnvoye *envoyeDe(const QList<ArticleEnvoye> &envoyes, const Remote::LigneTransfert &ligne)
{
    for (const ArticleEnvoye &a : envoyes)
        if (ligne.produitId ? a.produitId == *ligne.produitId : a.nom == ligne.produitNom)
            return &a;
    return nullptr;
}

// Base units of one recorded line: the answer's factor, else that of the level it was sent in.
qint64 unitesDeLigne(const Remote::LigneTransfert &ligne, const ArticleEnvoye *envoye)
{
    const int facteur = ligne.facteur.value_or(envoye ? envoye->facteur : 1);
    // Widened before multiplying, so large quantities do not overflow an int. A factor of 0 or
    // less counts as 1: 3 with factor 12 gives 36, 3 with factor 0 gives 3.
    return qint64(ligne.quantite) * std::max(facteur, 1);
}

// Keeps one entry per product, in order of first appearance: two lines of -12 and -5 for the same
// product end as a single -17. The comparisons below count on that uniqueness.
void ajouter(ChangementsStock &changements, const QString &produitId, qint64 delta)
{
    auto it = std::find_if(changements.begin(), changements.end(), [&](const auto &e) { return e.first == produitId; });
    if (it == changements.end())
        changements.append({produitId, delta});
    else
        it->second += delta;
}

} // namespace

const State::FutureProvider<QList<Remote::Transfert>> transfertsProvider{
    [](State::Ref &ref) -> QCoro::Task<QList<Remote::Transfert>> {
        auto &container = ref.container();
        // Watched, not read, so that a change of shop runs the request again. `ref` is used only
        // before the first suspension; what follows works on locals.
        ref.watch(Auth::currentBoutiqueIdProvider);
        auto api = ref.read(Remote::transfertsApiProvider);
        auto attente = Auth::attendreBoutiqueCourante(container);
        const std::optional<QString> boutique = co_await std::move(attente);
        // Having no current shop gives an empty list, not an error.
        if (!boutique)
            co_return QList<Remote::Transfert>();
        auto liste = api->lister(*boutique);
        co_return co_await std::move(liste);
    },
    {.name = QStringLiteral("transferts"), .autoDispose = true}};

const State::FutureProvider<QList<Models::BoutiqueModel>> autresBoutiquesProvider{
    [](State::Ref &ref) -> QCoro::Task<QList<Models::BoutiqueModel>> {
        auto &container = ref.container();
        ref.watch(Auth::currentBoutiqueIdProvider);
        auto api = ref.read(Remote::transfertsApiProvider);
        auto attente = Auth::attendreBoutiqueCourante(container);
        const std::optional<QString> boutique = co_await std::move(attente);
        if (!boutique)
            co_return QList<Models::BoutiqueModel>();
        auto appel = api->destinations(*boutique);
        const QList<Remote::DestinationTransfert> destinations = co_await std::move(appel);
        QList<Models::BoutiqueModel> boutiques;
        for (const Remote::DestinationTransfert &d : destinations) {
            Models::BoutiqueModel b;
            b.id = d.id;
            b.nom = d.nom;
            if (d.entrepot)
                b.metier = u"ENTREPOT"_s;
            // The same fixed date for each destination: it says nothing about the shop, so it is
            // not one to show or sort by.
            b.dateCreation = QDateTime(QDate(2000, 1, 1), QTime(0, 0), QTimeZone::utc());
            boutiques.append(b);
        }
        co_return boutiques;
    },
    {.name = QStringLiteral("autresBoutiques"), .autoDispose = true}};

bool ligneCourte(const Remote::LigneTransfert &ligne)
{
    // A line without a received quantity has not been counted yet and is not short. With 10 sent,
    // 8 received is short; 10 received is not.
    return ligne.quantiteRecue && *ligne.quantiteRecue < ligne.quantite;
}

StatutBon statutDuBon(const Remote::Transfert &transfert)
{
    if (transfert.statut == u"EN_ROUTE"_s)
        return {u"En route"_s, u"EN ROUTE"_s, QColor(0xB86E00)};
    if (transfert.statut == u"ECART"_s) {
        const auto courtes = std::count_if(transfert.lignes.begin(), transfert.lignes.end(), ligneCourte);
        // The singular also covers a count of 0, when the state reports a gap but no line is
        // short.
        return {u"Reçu, il manque "_s + (courtes <= 1 ? u"un article"_s : u"des articles"_s), u"REÇU · MANQUANT"_s,
                QColor(0xC62828)};
    }
    if (transfert.statut == u"ANNULE"_s)
        return {u"Annulé"_s, u"ANNULÉ"_s, QColor(0x776B61)};
    // Reached by any state not tested above, so a new server state would read as received until it
    // gets its own case.
    return {u"Reçu"_s, u"REÇU"_s, QColor(0x1B6B2F)};
}

QString quantiteDeLigne(const Remote::LigneTransfert &ligne, qint64 n)
{
    if (!ligne.conditionnementNom)
        return QString::number(n);
    return Core::quantiteLisible(n, *ligne.conditionnementNom);
}

QString texteLigne(const Remote::LigneTransfert &ligne)
{
    return quantiteDeLigne(ligne, ligne.quantite) + u" × "_s + ligne.produitNom;
}

// Adds the quantities as written on the lines, without their factors: 2 cartons and 3 single
// pieces make 5.
qint64 articlesDuBon(const Remote::Transfert &transfert)
{
    qint64 somme = 0;
    for (const Remote::LigneTransfert &l : transfert.lignes)
        somme += l.quantite;
    return somme;
}

QString dateBon(const QDateTime &instant)
{
    return Core::dateFr(instant, Core::FormatDate::AbregeeHeure);
}

QString dateCourteBon(const QDateTime &instant)
{
    return Core::dateFr(instant, Core::FormatDate::JourMoisAbregeHeure);
}

QString codeDuBon(const QString &scanne)
{
    const QString prefixe = QString::fromLatin1(kPrefixeQrBon);
    // Text without the prefix is taken as the code itself, so a bare code works too. Undoes
    // `texteQrBon`.
    return scanne.startsWith(prefixe) ? scanne.mid(prefixe.size()) : scanne;
}

QString texteQrBon(const QString &code)
{
    return QString::fromLatin1(kPrefixeQrBon) + code;
}

std::vector<Local::LocalProduit> FormulaireTransfert::produitsProposes(const Local::ListeProduits &produits, const QString &recherche)
{
    const QString cherche = recherche.trimmed().toLower();
    std::vector<Local::LocalProduit> proposes;
    std::copy_if(produits.begin(), produits.end(), std::back_inserter(proposes), [&](const Local::LocalProduit &p) {
        // Products tracked by serial number are left out, as are those with less than one unit in
        // stock. An empty search keeps all the others.
        return !p.gereParSerie && p.stockActuel >= 1 && (cherche.isEmpty() || p.nom.toLower().contains(cherche));
    });
    std::stable_sort(proposes.begin(), proposes.end(), [](const Local::LocalProduit &a, const Local::LocalProduit &b) {
        return a.nom.toLower() < b.nom.toLower();
    });
    return proposes;
}

// The level chosen by hand wins while it still exists among `niveaux`. Otherwise the list is
// walked from its end for the first level the stock can fill once: with 30 in stock and factors 1,
// 12, 48, 48 gives 0 and 12 gives 2, so 12 is taken. When none can be filled, the first level is
// returned.
std::optional<Catalogue::NiveauVente> FormulaireTransfert::niveauDe(const Local::LocalProduit &produit,
                                                               const std::vector<Catalogue::NiveauVente> &niveaux) const
{
    if (niveaux.empty())
        return std::nullopt;
    if (const auto choisi = _facteurs.constFind(produit.id); choisi != _facteurs.cend()) {
        const auto it = std::find_if(niveaux.begin(), niveaux.end(), [&](const Catalogue::NiveauVente &n) { return n.facteur == *choisi; });
        if (it != niveaux.end())
            return *it;
    }
    for (auto it = niveaux.rbegin(); it != niveaux.rend(); ++it)
        if (it->facteur > 0 && produit.stockActuel / it->facteur >= 1)
            return *it;
    return niveaux.front();
}

// Whole units of the level in force that the stock can fill: 30 in stock at factor 12 gives 2, the
// remaining 6 not being sendable at that level. Without levels, the limit is the stock itself,
// never negative.
qint64 FormulaireTransfert::max(const Local::LocalProduit &produit, const std::vector<Catalogue::NiveauVente> &niveaux) const
{
    const auto niveau = niveauDe(produit, niveaux);
    if (!niveau)
        return std::max<qint64>(produit.stockActuel, 0);
    if (produit.stockActuel < 1 || niveau->facteur < 1)
        return 0;
    return produit.stockActuel / niveau->facteur;
}

void FormulaireTransfert::changer(const QString &produitId, int delta, qint64 maximum)
{
    // The sum is made in 64 bits before being bounded, so no step can overflow. A negative maximum
    // acts as 0, which removes the product.
    const qint64 nouvelle = std::clamp<qint64>(qint64(quantite(produitId)) + delta, 0, std::max<qint64>(maximum, 0));
    if (nouvelle == 0) {
        _quantites.remove(produitId);
        _ordre.removeAll(produitId);
        return;
    }
    // `_ordre` holds the same ids as `_quantites`, each once. A product brought down to 0 and
    // added again therefore goes to the end.
    if (!_quantites.contains(produitId))
        _ordre.append(produitId);
    _quantites.insert(produitId, int(std::min<qint64>(nouvelle, std::numeric_limits<int>::max())));
}

void FormulaireTransfert::changerNiveau(const Local::LocalProduit &produit, const Catalogue::NiveauVente &niveau)
{
    _facteurs.insert(produit.id, niveau.facteur);
    const qint64 maximum = produit.stockActuel < 1 || niveau.facteur < 1 ? 0 : produit.stockActuel / niveau.facteur;
    // A step of 0 only brings the count back under the new limit. With 30 in stock, 10 pieces
    // switched to a level of 12 become 2; if the level cannot be filled once, the product leaves
    // the form.
    changer(produit.id, 0, maximum);
}

QList<std::pair<QString, int>> FormulaireTransfert::quantites() const
{
    QList<std::pair<QString, int>> liste;
    // Follows `_ordre`, so articles come out in the order they were added.
    for (const QString &id : _ordre)
        liste.append({id, _quantites.value(id)});
    return liste;
}

// Counts units of each chosen level, not base units.
qint64 FormulaireTransfert::total() const
{
    qint64 somme = 0;
    for (const int q : _quantites)
        somme += q;
    return somme;
}

ChangementsStock stockEnvoye(const Remote::Transfert &reponse, const QList<ArticleEnvoye> &envoyes)
{
    // The server has already taken the goods out of its stock: when its lines do not say which
    // products they are, the local copy follows what was sent rather than keep goods that left.
    ChangementsStock changements;
    bool incomplet = reponse.lignes.isEmpty();
    for (const Remote::LigneTransfert &l : reponse.lignes) {
        const ArticleEnvoye *a = envoyeDe(envoyes, l);
        if (!l.produitId && !a) {
            incomplet = true;
            continue;
        }
        // Negative, as the goods leave this shop: 2 at factor 12 gives -24.
        ajouter(changements, l.produitId ? *l.produitId : a->produitId, -unitesDeLigne(l, a));
    }
    if (!incomplet)
        return changements;
    // Completes only products the answer did not account for, so none is taken out twice. If A (2
    // of 12) and B (5 of 1) were sent and only A is identified, A gets -24 from the answer and B
    // gets -5 from here.
    for (const ArticleEnvoye &a : envoyes) {
        const bool compte = std::any_of(changements.cbegin(), changements.cend(), [&](const auto &e) { return e.first == a.produitId; });
        if (!compte && a.quantite > 0)
            ajouter(changements, a.produitId, -qint64(a.quantite) * std::max(a.facteur, 1));
    }
    return changements;
}

// An empty result means the server recorded what was asked; otherwise it holds the recorded lines
// as text. 2 cartons of 12 and 24 pieces both make 24, so they count as equal.
QStringList envoiDifferent(const Remote::Transfert &reponse, const QList<ArticleEnvoye> &envoyes)
{
    // Compared in base units by product: the same goods written in another level are the same sending.
    ChangementsStock envoye;
    for (const ArticleEnvoye &a : envoyes)
        if (a.quantite > 0)
            ajouter(envoye, a.produitId, qint64(a.quantite) * a.facteur);
    ChangementsStock enregistre;
    QStringList lignes;
    for (const Remote::LigneTransfert &l : reponse.lignes) {
        const ArticleEnvoye *a = envoyeDe(envoyes, l);
        // A line that matches nothing sent keeps a key of its own, so its quantity shows up as a
        // difference instead of being dropped.
        const QString cle = l.produitId ? *l.produitId : a ? a->produitId : u"?"_s + l.produitNom;
        ajouter(enregistre, cle, unitesDeLigne(l, a));
        lignes.append(texteLigne(l));
    }
    const auto trier = [](ChangementsStock c) {
        // Sorting makes the order of the lines irrelevant, and entries of 0 are removed so that an
        // empty line is not a difference.
        std::sort(c.begin(), c.end());
        c.erase(std::remove_if(c.begin(), c.end(), [](const auto &e) { return e.second == 0; }), c.end());
        return c;
    };
    if (trier(envoye) == trier(enregistre))
        return {};
    // The caller reads an empty list as "no difference", so an answer without lines still needs an
    // entry.
    if (lignes.isEmpty())
        lignes.append(u"aucun article"_s);
    return lignes;
}

QCoro::Task<TransfertsService::Envoi> TransfertsService::envoyer(QString destinationId, std::optional<QString> motif,
                                                                QList<ArticleEnvoye> articles)
{
    auto attente = Auth::attendreBoutiqueCourante(_container);
    const std::optional<QString> boutique = co_await std::move(attente);
    if (!boutique)
        throw Core::UnknownException(kErreurGenerale);
    auto cles = _container.read(clesOperationsProvider);
    const QString operation = operationTransfert(*boutique);
    Remote::TransfertAEnvoyer envoi{.sourceBoutiqueId = *boutique,
                                    .destinationBoutiqueId = destinationId,
                                    .idLocalSmartphone = cles->cle(operation),
                                    .motif = motif};
    for (const ArticleEnvoye &a : articles) {
        envoi.quantites.append({a.produitId, a.quantite});
        // Indexed by product, so one packaging per product; an article without one gets no entry.
        if (a.conditionnementId)
            envoi.conditionnements.insert(a.produitId, a.conditionnementId);
    }
    auto appel = _container.read(Remote::transfertsApiProvider)->transferer(std::move(envoi));
    const Remote::Transfert reponse = co_await std::move(appel);
    // Reached only once the server has answered. If the call throws, the operation is not marked
    // finished and its key is not closed.
    cles->terminee(operation);
    Envoi resultat{.transfert = reponse};
    const QStringList different = envoiDifferent(reponse, articles);
    // A different recorded sending is a warning, not a failure: the stock below follows the
    // server's answer.
    if (!different.isEmpty())
        resultat.avertissement = messageOperationAnterieure(u"un envoi précédent de cette boutique"_s, different);
    auto base = _container.read(Local::appDatabaseProvider);
    // Written before the sync, whose failure is only logged: the goods have then already left the
    // local stock.
    auto ecriture = appliquerStockConfirme(*base, stockEnvoye(reponse, articles));
    co_await std::move(ecriture);
    auto suite = apresConfirmation();
    co_await std::move(suite);
    co_return resultat;
}

// Writes no local stock itself; updated quantities are left to the sync that follows. If the
// server call throws, neither the sync nor the refresh of the list takes place.
QCoro::Task<Remote::Transfert> TransfertsService::recevoir(QString code, QList<std::pair<QString, int>> comptes)
{
    auto appel = _container.read(Remote::transfertsApiProvider)->recevoir(code, comptes);
    const Remote::Transfert recu = co_await std::move(appel);
    auto suite = apresConfirmation();
    co_await std::move(suite);
    co_return recu;
}

QCoro::Task<Remote::Transfert> TransfertsService::annuler(QString id)
{
    auto appel = _container.read(Remote::transfertsApiProvider)->annuler(id);
    const Remote::Transfert annule = co_await std::move(appel);
    auto suite = apresConfirmation();
    co_await std::move(suite);
    co_return annule;
}

// Only reads the slip, hence no sync and no refresh of the list.
QCoro::Task<Remote::Transfert> TransfertsService::bon(QString code)
{
    auto appel = _container.read(Remote::transfertsApiProvider)->bon(code);
    co_return co_await std::move(appel);
}

QCoro::Task<void> TransfertsService::apresConfirmation()
{
    // The server has already confirmed the operation, so a failed sync must not make it look
    // failed to the caller. It is logged and the list is still invalidated.
    try {
        auto tirage = _container.read(Sync::syncServiceProvider)->syncComplete();
        co_await std::move(tirage);
    } catch (const std::exception &erreur) {
        qDebug().noquote() << "Transfert : catalogue non relu :" << erreur.what();
    }
    _container.invalidate(transfertsProvider);
}

const State::Provider<std::shared_ptr<TransfertsService>> transfertsServiceProvider{
    [](State::Ref &ref) { return std::make_shared<TransfertsService>(ref.container()); },
    {.name = QStringLiteral("transfertsService")}};

const State::Provider<LecteurBon> lecteurBonProvider{
    [](State::Ref &) { return LecteurBon(Shared::Scanner::openBarcodeScanner); }, {.name = QStringLiteral("lecteurBon")}};

QCoro::Task<void> scannerUnBon(QWidget *contexte, State::ProviderContainer &container)
{
    const Ui::LifetimeOf vieContexte(contexte);
    // `contexte` may be destroyed while the scanner is open or the server is answering. The token
    // is taken before the first suspension and tested after each one, before `contexte` is used
    // again.
    const Async::StopToken stop = vieContexte.token();
    const LecteurBon lecteur = container.read(lecteurBonProvider);
    auto lecture = lecteur(contexte, u"Scanner le bon"_s);
    const std::optional<QString> scanne = co_await std::move(lecture);
    if (stop.stopRequested() || !scanne)
        co_return;
    try {
        auto appel = container.read(transfertsServiceProvider)->bon(codeDuBon(*scanne));
        const Remote::Transfert transfert = co_await std::move(appel);
        if (stop.stopRequested())
            co_return;
        // Goods still on their way open the reception; a slip in any other state is only shown.
        // Without a router above the widget, nothing happens.
        if (auto *routeur = Router::Router::of(contexte))
            routeur->push(QString::fromLatin1(transfert.enRoute() ? kCheminReceptionBon : kCheminBon), transfert);
    } catch (const Async::Cancelled &) {
        // Caught ahead of the general handler so that a cancellation reaches the caller and is not
        // shown as an error.
        throw;
    } catch (...) {
        const QString message = Core::messageErreur(std::current_exception());
        if (!stop.stopRequested())
            Shared::AppSnackbar::error(contexte, message);
    }
}

} // namespace Kovalu::Arrivages
