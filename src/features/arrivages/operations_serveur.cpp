/*
 * Hands out one key per pending stock operation and turns the server's answer into local stock
 * changes. A caller draws the key with cle(), sends its request, then calls terminee(); the set of
 * keys is shared through a provider whose listeners on the session and the current shop empty it.
 * The order before and after a reception goes through stockRecu(), whose result
 * appliquerStockConfirme() adds to the local database. receptionDifferente() compares the same two
 * orders with what was sent, and messageOperationAnterieure() words the difference.
 */
#include "features/arrivages/operations_serveur.h"

#include "data/local/catalogue_operations.h"
#include "features/auth/auth.h"

#include <algorithm>

namespace Kovalu::Arrivages {

namespace {

using namespace Qt::StringLiterals;

// Who works now, as far as keys go: the signed-in user's token, or nobody. Unknown while the
// session is being read or a sign-in runs.
std::optional<std::optional<QString>> utilisateurConnu(const State::AsyncValue<std::optional<Models::SessionUser>> &auth)
{
    // The outer optional says whether the answer is known, the inner one who it is: nullopt here
    // means "wait", while an empty inner value below means "nobody".
    if (auth.isLoading())
        return std::nullopt;
    // An error counts as nobody signed in, so it makes Veille drop the keys of the user known
    // before.
    if (auth.hasError() || !auth.hasValue() || !*auth.valueOrNull())
        return std::optional<QString>();
    return std::optional<QString>((*auth.valueOrNull())->token);
}

std::optional<std::optional<QString>> boutiqueConnue(const State::AsyncValue<std::optional<QString>> &boutique)
{
    if (boutique.isLoading())
        return std::nullopt;
    if (boutique.hasError() || !boutique.hasValue())
        return std::optional<QString>();
    return *boutique.valueOrNull();
}

// Remembers the last known user and shop, and forgets the keys when one of them changes.
struct Veille {
    // Weak, because the listeners below hold the Veille: they must not keep the keys alive after
    // the provider lets go of them.
    std::weak_ptr<ClesOperations> cles;
    std::optional<std::optional<QString>> utilisateur;
    std::optional<std::optional<QString>> boutique;

    void voir(std::optional<std::optional<QString>> &dernier, const std::optional<std::optional<QString>> &nouveau)
    {
        // An unknown state leaves the last known value in place, so user A, loading, then A again
        // keeps the keys, while A, loading, then B forgets them.
        if (!nouveau)
            return;
        // The first known value has nothing to be compared with, so it is only remembered.
        if (dernier && *dernier != *nouveau)
            if (auto c = cles.lock())
                c->oublierTout();
        dernier = nouveau;
    }
};

} // namespace

QString operationReception(const QString &commandeId)
{
    return u"reception:"_s + commandeId;
}

QString operationTransfert(const QString &boutiqueId)
{
    return u"transfert:"_s + boutiqueId;
}

ClesOperations::ClesOperations(std::shared_ptr<Core::UuidSource> uuids) : _uuids(std::move(uuids)) {}

QString ClesOperations::cle(const QString &operation)
{
    // The source is asked for a key only when the operation has none: a retry finds the first one
    // again.
    auto it = _cles.find(operation);
    if (it == _cles.end())
        it = _cles.insert(operation, _uuids->next());
    return *it;
}

std::optional<QString> ClesOperations::terminee(const QString &operation)
{
    const auto it = _cles.constFind(operation);
    if (it == _cles.cend())
        return std::nullopt;
    // Copied before the erase, which invalidates the iterator.
    const QString cle = *it;
    _cles.erase(it);
    return cle;
}

void ClesOperations::oublierTout()
{
    _cles.clear();
}

const State::Provider<std::shared_ptr<ClesOperations>> clesOperationsProvider{
    [](State::Ref &ref) {
        auto cles = std::make_shared<ClesOperations>(ref.read(Core::uuidSourceProvider));
        auto veille = std::make_shared<Veille>();
        veille->cles = cles;
        // Both starting values are read before listening, so that the first change reported is
        // compared with the state in which the keys were created.
        veille->utilisateur = utilisateurConnu(ref.read(Auth::authStateProvider));
        veille->boutique = boutiqueConnue(ref.read(Auth::currentBoutiqueIdProvider));
        ref.listen(Auth::authStateProvider,
                   [veille](const State::AsyncValue<std::optional<Models::SessionUser>> &apres) {
                       veille->voir(veille->utilisateur, utilisateurConnu(apres));
                   });
        ref.listen(Auth::currentBoutiqueIdProvider, [veille](const State::AsyncValue<std::optional<QString>> &apres) {
            veille->voir(veille->boutique, boutiqueConnue(apres));
        });
        return cles;
    },
    {.name = QStringLiteral("clesOperations")}};

void appliquerStockConfirme(Local::Requetes &r, const ChangementsStock &changements)
{
    for (const auto &[produitId, changement] : changements) {
        const auto produit = Local::OperationsCatalogue::getProduit(r, produitId);
        if (!produit || produit->gereParSerie || !produit->suiviStock || changement == 0)
            continue;
        r.ajusterStockProduit(produitId, changement);
    }
}

QCoro::Task<void> appliquerStockConfirme(Local::AppDatabase &db, ChangementsStock changements)
{
    if (changements.isEmpty())
        co_return;
    // The lambda takes its own copy of the changes. The database is held by reference, so it must
    // outlive this task.
    auto ecriture = db.transaction([changements](Local::Requetes &r) { appliquerStockConfirme(r, changements); });
    co_await std::move(ecriture);
}

ChangementsStock stockRecu(const Remote::CommandeFournisseur &avant, const Remote::CommandeFournisseur &apres)
{
    // Earlier received quantities by line id, because the two orders are matched by id and not by
    // position.
    QHash<QString, int> recuesAvant;
    for (const Remote::LigneCommande &l : avant.lignes)
        recuesAvant.insert(l.id, l.quantiteRecue);
    ChangementsStock resultat;
    for (const Remote::LigneCommande &l : apres.lignes) {
        if (!l.produitId)
            continue;
        // Only the increase counts: 3 received before and 5 after, with a factor of 25, gives (5 -
        // 3) × 25 = 50 base units. Widened to 64 bits before the subtraction and the product, so
        // that neither overflows an int.
        const qint64 difference = qint64(l.quantiteRecue) - recuesAvant.value(l.id, 0);
        if (difference == 0)
            continue;
        const qint64 ajout = difference * l.facteur;
        // A linear search in a list rather than a hash, which keeps the products in the order they
        // were found.
        auto it = std::find_if(resultat.begin(), resultat.end(), [&](const auto &e) { return e.first == *l.produitId; });
        if (it == resultat.end())
            resultat.append({*l.produitId, ajout});
        else
            it->second += ajout;
    }
    return resultat;
}

QStringList receptionDifferente(const Remote::CommandeFournisseur &avant, const Remote::CommandeFournisseur &apres,
                                const QList<Remote::ArticleRecu> &envoyees)
{
    QHash<QString, int> recuesAvant;
    for (const Remote::LigneCommande &l : avant.lignes)
        recuesAvant.insert(l.id, l.quantiteRecue);
    QHash<QString, int> envoye;
    for (const Remote::ArticleRecu &a : envoyees)
        envoye.insert(a.ligneId, a.quantite);
    bool differe = false;
    QStringList enregistre;
    for (const Remote::LigneCommande &l : apres.lignes) {
        const int recu = l.quantiteRecue - recuesAvant.value(l.id, 0);
        // A line that was not sent counts as 0 sent, so an increase the user did not ask for is a
        // difference too.
        if (recu != envoye.value(l.id, 0))
            differe = true;
        // Lists the lines that moved, matching or not: once one line differs, the user sees the
        // whole of what was recorded.
        if (recu != 0)
            enregistre.append(QString::number(recu) + u" × "_s + l.libelle());
    }
    if (!differe)
        return {};
    // Sent 2 and recorded 0 is a difference with nothing to list; without this entry the empty
    // result would mean "taken as sent".
    if (enregistre.isEmpty())
        enregistre.append(u"rien de plus"_s);
    return enregistre;
}

QString messageOperationAnterieure(const QString &operation, const QStringList &enregistre)
{
    return u"Le serveur avait déjà enregistré "_s + operation + u" : "_s + enregistre.join(u", "_s)
           + u". Le stock suit ce qu’il a enregistré."_s;
}

} // namespace Kovalu::Arrivages
