/*
 * Each coroutine passes one synchronous reader or analysis to a background task and hands back its
 * result. Parameters are taken by value so that they live in the coroutine frame, which stays in
 * place while the coroutine is suspended at the co_await.
 */
#include "features/importation/analyses_en_fond.h"

#include "features/importation/texte_colle.h"

namespace Kovalu::Importation {

Async::Task<Table> lireTableurEnFond(QString nomFichier, QByteArray octets)
{
    // Capturing by reference spares a second copy of the bytes. It relies on the by-value
    // parameters: if they became references, the task could read caller objects that are already
    // gone.
    auto tache = Async::runInBackground([&nomFichier, &octets] { return lireTableur(nomFichier, octets); });
    co_return co_await std::move(tache);
}

Async::Task<Table> lireTexteColleEnFond(QString texte, bool produits)
{
    auto tache = Async::runInBackground([&texte, produits] { return lireTexteColle(texte, produits); });
    co_return co_await std::move(tache);
}

Async::Task<AnalyseImport<ProduitImporte>> analyserProduitsEnFond(Table table, QSet<QString> codesExistants,
                                                                  std::optional<Forcees> forcees, QStringList nomsExistants)
{
    auto tache = Async::runInBackground(
        [&table, &codesExistants, &forcees, &nomsExistants] { return analyserProduits(table, codesExistants, forcees, nomsExistants); });
    co_return co_await std::move(tache);
}

Async::Task<AnalyseImport<TierImporte>> analyserTiersEnFond(Table table, std::optional<Forcees> forcees, QSet<QString> clesExistantes,
                                                            QSet<QString> telephonesExistants, QString typeParDefaut)
{
    auto tache = Async::runInBackground([&table, &forcees, &clesExistantes, &telephonesExistants, &typeParDefaut] {
        return analyserTiers(table, forcees, clesExistantes, telephonesExistants, typeParDefaut);
    });
    co_return co_await std::move(tache);
}

} // namespace Kovalu::Importation
