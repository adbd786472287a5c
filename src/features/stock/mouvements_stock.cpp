/*
 * Records manual stock changes in the local database and exposes the journal data read back from
 * it. Both writes first resolve the author and shop, then read the product again and apply the
 * movement inside one transaction, and only after that launch a push that nobody awaits. The delta
 * given to the database is signed, while the quantity stored in the movement row stays positive.
 * On the read side, movements are streamed from the local database, the recent count is derived
 * from that stream, and daily sales come from the server with the local database as fallback.
 */
#include "features/stock/mouvements_stock.h"

#include "core/errors/app_exception.h"
#include "core/horloge.h"
#include "core/utils/arrondi.h"
#include "core/utils/jeton.h"
#include "core/uuid.h"
#include "data/local/app_database_provider.h"
#include "data/local/catalogue_operations.h"
#include "data/local/tables.h"
#include "data/remote/mouvements_stock_api.h"
#include "features/auth/auth.h"
#include "features/sync/sync.h"
#include "framework/async/task.h"
#include "framework/state/await_value.h"

#include <QDebug>
#include <QSet>

namespace Kovalu::Stock {

namespace {

const QString kSessionIntrouvable = QStringLiteral("Session ou boutique introuvable");
const QString kSuiviParImei =
    QStringLiteral("Ce produit est suivi par IMEI : ajoutez ou retirez ses numéros pour changer le stock.");
constexpr qint64 kSecondesVentesLocales = 5'184'000; // 60 days
constexpr qint64 kSecondesRecentes = 86'400;

// Who signs a movement and for which shop; `id` stays empty when the token yields no subject, and
// the movement is still written under `nom`.
struct Auteur {
    QString boutiqueId;
    std::optional<QString> id;
    QString nom;
};

// The signed-in user and the current shop, or the refusal of both writes.
QCoro::Task<Auteur> auteurRequis(State::ProviderContainer &container)
{
    // A session that holds no value yet counts as nobody signed in, so the write is refused
    // instead of waiting for it.
    const auto session = container.read(Auth::authStateProvider);
    const std::optional<Models::SessionUser> utilisateur =
        session.hasValue() ? *session.valueOrNull() : std::optional<Models::SessionUser>();
    std::optional<QString> boutique;
    try {
        auto attente = Auth::attendreBoutiqueCourante(container);
        boutique = co_await std::move(attente);
    } catch (const std::exception &) {
        // A failed wait is treated like having no shop, so the caller gets the same message in
        // both cases.
        boutique.reset();
    }
    if (!utilisateur || !boutique)
        throw Core::UnknownException(kSessionIntrouvable);
    co_return Auteur{.boutiqueId = *boutique, .id = extraireUserIdDuJwt(utilisateur->token), .nom = utilisateur->nom};
}

// The push after a local write: nobody waits for it, and a refusal becomes an incident.
QCoro::Task<void> pousser(std::shared_ptr<Sync::SyncService> sync)
{
    // The task is launched without anyone awaiting it, so an exception must end here; the local
    // rows are already committed.
    try {
        auto push = sync->pushPending();
        co_await std::move(push);
    } catch (const std::exception &erreur) {
        qDebug().noquote() << "Sync [mouvements] reportée :" << erreur.what();
    }
}

// Name and unit come from `frais`, the row read in the transaction. If that row is gone, the name
// falls back to the caller's copy and the unit is left empty. The row starts unsynced because the
// push comes later.
Local::LocalMouvementsStockCompanion ligneMouvement(const QString &id, const Auteur &auteur, const Local::LocalProduit &produit,
                                                    const std::optional<Local::LocalProduit> &frais, const QString &type,
                                                    qint64 quantite, const QString &motif, const QDateTime &date)
{
    auto ligne = Local::LocalMouvementsStockCompanion::insert(id, auteur.boutiqueId, produit.id, type, quantite, motif,
                                                              auteur.nom);
    ligne.produitNom = frais ? frais->nom : produit.nom;
    ligne.auteurId = auteur.id;
    ligne.dateMouvement = date;
    ligne.synced = false;
    ligne.unite = frais ? frais->unite : std::nullopt;
    return ligne;
}

} // namespace

qint64 recalculerStock(qint64 quantite, qint64 stock, const QString &type)
{
    // The sign is carried by the type alone, so zero and negative quantities are refused before
    // any arithmetic.
    if (quantite < 1)
        throw Core::UnknownException(QStringLiteral("La quantité doit être supérieure à zéro"));
    if (type == QLatin1String(kEntree))
        return stock + quantite;
    if (type == QLatin1String(kSortie))
        return stock - quantite;
    throw Core::UnknownException(QStringLiteral("Type de mouvement inconnu"));
}

GenreMouvement genreMouvement(const Local::LocalMouvementsStockData &mouvement)
{
    // The type decides first: an exit whose motif begins with "retour" is still an exit.
    if (mouvement.typeMouvement != QLatin1String(kEntree))
        return GenreMouvement::sortie;
    // Only leading blanks are dropped and the case is folded, so "  Retour client" is a return
    // while "Client retour" stays a plain entry.
    QString motif = mouvement.motif;
    while (!motif.isEmpty() && motif.front().isSpace())
        motif.remove(0, 1);
    motif = motif.toLower();
    if (motif.startsWith(u"retour") || motif.startsWith(u"échange"))
        return GenreMouvement::retour;
    return GenreMouvement::entree;
}

std::optional<QString> extraireUserIdDuJwt(const QString &jeton)
{
    return Core::sujetTexteDuJeton(jeton);
}

QCoro::Task<void> MouvementsStockNotifier::enregistrerMouvement(Local::LocalProduit produit, QString type, qint64 quantite,
                                                               QString motif, std::optional<double> prixAchat)
{
    // Refused before anything is awaited or written: the stock of such a product moves with its
    // serial numbers, one unit each.
    if (produit.gereParSerie)
        throw Core::UnknownException(kSuiviParImei);
    auto &container = ref().container();
    auto attente = auteurRequis(container);
    const Auteur auteur = co_await std::move(attente);
    // Starting from a stock of 0 turns the result into the signed change: 24 with "SORTIE" gives
    // -24. The same call rejects a bad quantity or type before the transaction opens.
    const qint64 delta = recalculerStock(quantite, 0, type);
    // On an exit, or with a price of zero or less, the price is dropped silently and the movement
    // is recorded without it.
    const std::optional<double> prix =
        type == QLatin1String(kEntree) && prixAchat && *prixAchat > 0 ? prixAchat : std::nullopt;
    // The typed motif is cleaned before the real suffix is added; in the reverse order the genuine
    // price would go through the cleaning too.
    const QString motifSaisi = Sync::motifSansPrixAchat(motif);
    const QString motifFinal = prix ? Sync::motifAvecPrixAchat(motifSaisi, *prix) : motifSaisi;
    const QString id = container.read(Core::uuidSourceProvider)->next();
    const QDateTime maintenant = container.read(Core::horlogeProvider)->now();
    auto base = container.read(Local::appDatabaseProvider);

    // The lambda captures by value, so it holds its own copies of the product, author and texts
    // when the transaction runs.
    auto ecriture = base->transaction([=](Local::Requetes &r) {
        // The caller's copy may be older than the database, so stock and cost are taken from this
        // fresh row.
        const std::optional<Local::LocalProduit> frais = Local::OperationsCatalogue::getProduit(r, produit.id);
        // Otherwise the average cost is left alone, and a valid price still travels in the motif.
        if (prix && frais && frais->synced) {
            // The stock before this entry, read inside the transaction.
            const double moyen = frais->stockActuel > 0
                ? (double(frais->stockActuel) * frais->prixAchatMoyen + double(quantite) * *prix)
                      / double(frais->stockActuel + quantite)
                : *prix;
            Local::LocalProduitsCompanion cout;
            cout.prixAchatMoyen = Core::arrondir(moyen, 2);
            r.mettreAJourLigne(Local::Tables::localProduits(), cout.colonnes(), produit.id);
        }
        // This must follow the cost calculation, which needs the stock as it was before the entry.
        r.appliquerMouvementStock(ligneMouvement(id, auteur, produit, frais, type, quantite, motifFinal, maintenant),
                                  produit.id, delta);
    });
    co_await std::move(ecriture);
    // Reached only once the transaction has succeeded, so the push finds the new movement in the
    // database.
    Async::launch(pousser(container.read(Sync::syncServiceProvider)));
}

QCoro::Task<int> MouvementsStockNotifier::fixerStock(std::vector<Local::LocalProduit> produits, qint64 niveau)
{
    auto &container = ref().container();
    auto attente = auteurRequis(container);
    const Auteur auteur = co_await std::move(attente);
    const QDateTime maintenant = container.read(Core::horlogeProvider)->now();
    const auto uuids = container.read(Core::uuidSourceProvider);
    // One motif and one date are shared by all the movements of the call, while each row gets its
    // own identifier.
    const QString motif = QStringLiteral("Modification générale : stock mis à ") + QString::number(niveau);
    auto base = container.read(Local::appDatabaseProvider);

    auto ecriture = base->transaction([=](Local::Requetes &r) {
        int ecrits = 0;
        for (const Local::LocalProduit &produit : produits) {
            if (!produit.suiviStock || produit.gereParSerie)
                continue;
            const std::optional<Local::LocalProduit> frais = Local::OperationsCatalogue::getProduit(r, produit.id);
            // A product that is no longer in the local database is skipped without failing the
            // rest of the batch.
            if (!frais)
                continue;
            // Measured against the stock reread here, not the one in the list: level 10 with 14 in
            // stock gives -4, written as a "SORTIE" of 4. A product already at the level gets no
            // row, since a movement of 0 would mean nothing in the journal.
            const qint64 delta = niveau - frais->stockActuel;
            if (delta == 0)
                continue;
            const QString type = QLatin1String(delta > 0 ? kEntree : kSortie);
            r.appliquerMouvementStock(
                ligneMouvement(uuids->next(), auteur, produit, frais, type, std::abs(delta), motif, maintenant),
                produit.id, delta);
            ++ecrits;
        }
        return ecrits;
    });
    const int ecrits = co_await std::move(ecriture);
    // With nothing written there is nothing new to send, so no push is asked for.
    if (ecrits > 0)
        Async::launch(pousser(container.read(Sync::syncServiceProvider)));
    co_return ecrits;
}

const State::StreamProvider<std::vector<Local::LocalMouvementsStockData>> mouvementsStockProvider{
    [](State::Ref &ref) {
        auto base = ref.watch(Local::appDatabaseProvider);
        return Auth::fluxDeLaBoutique<std::vector<Local::LocalMouvementsStockData>>(
            ref, [&](const QString &boutique) { return base->watchMouvementsByBoutique(boutique); });
    },
    {.name = QStringLiteral("mouvementsStock")}};

const State::FutureProvider<VentesParJour> ventesParJourProvider{
    [](State::Ref &ref) -> QCoro::Task<VentesParJour> {
        // Everything needed from `ref` is fetched before the first co_await, so the resumed
        // coroutine works on its own handles only.
        auto &container = ref.container();
        auto base = ref.read(Local::appDatabaseProvider);
        auto api = ref.read(Remote::mouvementsStockApiProvider);
        const auto horloge = ref.read(Core::horlogeProvider);
        std::optional<QString> boutique;
        try {
            auto attente = Auth::attendreBoutiqueCourante(container);
            boutique = co_await std::move(attente);
        } catch (const std::exception &) {
            boutique.reset();
        }
        if (!boutique)
            co_return VentesParJour();
        // The optional tells a failed call from an empty answer: a shop without sales gets the
        // server's empty map, not the local figures.
        std::optional<VentesParJour> serveur;
        try {
            auto appel = api->ventesParJour(*boutique);
            const QList<Remote::VentesJourDistant> jours = co_await std::move(appel);
            serveur.emplace();
            for (const Remote::VentesJourDistant &jour : jours)
                serveur->insert(jour.jour, {.articles = jour.articles, .ventes = jour.ventes});
        } catch (const std::exception &erreur) {
            qDebug().noquote() << "Ventes par jour : chiffres locaux :" << erreur.what();
            // Discards whatever was filled before the failure, so server and local figures are
            // never mixed in one result.
            serveur.reset();
        }
        if (serveur)
            co_return *serveur;
        const QDateTime depuis = horloge->now().addSecs(-kSecondesVentesLocales);
        auto locales = base->ventesParJour(*boutique, depuis);
        co_return co_await std::move(locales);
    },
    {.name = QStringLiteral("ventesParJour"), .autoDispose = true}};

const State::Provider<int> mouvementsRecentsCountProvider{
    [](State::Ref &ref) {
        const auto mouvements = ref.watch(mouvementsStockProvider);
        if (!mouvements.hasValue())
            return 0;
        // The limit is computed when the provider runs, so a movement growing older does not lower
        // the count until the next recomputation.
        const QDateTime depuis = ref.read(Core::horlogeProvider)->now().addSecs(-kSecondesRecentes);
        int nombre = 0;
        for (const Local::LocalMouvementsStockData &m : *mouvements.valueOrNull()) {
            // Strict comparison: a movement exactly 24 hours old is not counted.
            if (m.dateMouvement > depuis)
                ++nombre;
        }
        return nombre;
    },
    {.name = QStringLiteral("mouvementsRecentsCount")}};

} // namespace Kovalu::Stock

namespace Kovalu::Stock {

const State::NotifierProvider<MouvementsStockNotifier> mouvementsCrudProvider{
    {.name = QStringLiteral("mouvementsCrud")}};

} // namespace Kovalu::Stock
