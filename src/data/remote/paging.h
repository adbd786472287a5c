#pragma once

// Fetches a paged list page after page, the next offset being the number of records received so
// far, until a page comes back short. Two guards keep a misbehaving server from making the
// client loop for ever or grow without bound: a page that brings a record already received
// (the server repeats a page or ignores the offset) ends the list there, and no more than
// `maxPages` pages are asked for.
//   auto tous = co_await toutesLesPages<TierModel>([=](int offset) { return api.listTiers(id, offset); }, 200, 500);
#include <QCoroTask>
#include <QList>
#include <QSet>
#include <QString>

namespace Kovalu::Remote {

template <typename T, typename Fetch>
QCoro::Task<QList<T>> toutesLesPages(Fetch fetch, int taillePage, int maxPages)
{
    QList<T> resultat;
    QSet<QString> vus;
    for (int page = 0; page < maxPages; ++page) {
        auto tache = fetch(static_cast<int>(resultat.size()));
        QList<T> lot = co_await std::move(tache);
        bool repete = false;
        for (qsizetype i = 0; i < lot.size(); ++i) {
            if (vus.contains(lot[i].id)) {
                repete = true;
                continue;
            }
            vus.insert(lot[i].id);
            resultat.append(lot[i]);
        }
        if (repete || lot.size() < taillePage) {
            break;
        }
    }
    co_return resultat;
}

} // namespace Kovalu::Remote
