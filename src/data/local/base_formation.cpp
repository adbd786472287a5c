#include "data/local/base_formation.h"

#include "data/local/nettoyages.h"

namespace Kovalu::Local {

QCoro::Task<void> toutEffacer(AppDatabase &db)
{
    co_await db.executer([](Requetes &r) { Nettoyages::toutEffacer(r); });
}

QCoro::Task<void> copierCatalogueDepuis(AppDatabase &cible, AppDatabase &source)
{
    // The copy reads the source on the source's own thread, where its connection lives; the target
    // is reached from there too, which is sound only because nothing else touches it meanwhile
    // (opened on the target's thread first, so a failure to open it surfaces here).
    Requetes *destination = co_await cible.executer([](Requetes &r) { return &r; });
    co_await source.executer([destination](Requetes &r) { Nettoyages::copierCatalogueDepuis(*destination, r); });
}

} // namespace Kovalu::Local
