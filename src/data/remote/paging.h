#pragma once

// Fetches a paged list page after page, the offset advancing by the page size, until a page comes
// back short. Each record is kept once, by its id: a record created on the server while the
// device pages shifts the later pages by one, so a page may start with a record already received.
// Two guards keep a misbehaving server from making the client loop for ever or grow without
// bound: a page that brings no new record at all (the server ignores the offset) ends the list,
// and no more than `maxPages` pages are asked for. A list ended by either guard is incomplete:
// whatever it lacks may still be on the server, so a merge must not delete on its account.
//   auto tous = co_await toutesLesPages<TierModel>([=](int offset) { return api.listTiers(id, offset); }, 200, 500);
//   co_await db.appliquerTiersServeur(id, lignes(tous.elements), type, tous.complete);
#include <QCoroTask>
#include <QList>
#include <QSet>
#include <QString>

namespace Kovalu::Remote {

template <typename T>
struct ListePaginee {
    QList<T> elements;
    // False when the pages stopped on a guard rather than on a short page.
    bool complete = true;
};

template <typename T, typename Fetch>
QCoro::Task<ListePaginee<T>> toutesLesPages(Fetch fetch, int taillePage, int maxPages)
{
    ListePaginee<T> liste;
    QSet<QString> vus;
    for (int page = 0; page < maxPages; ++page) {
        auto tache = fetch(page * taillePage);
        const QList<T> lot = co_await std::move(tache);
        if (lot.isEmpty())
            co_return liste;
        bool nouveau = false;
        for (const T &element : lot) {
            if (vus.contains(element.id))
                continue;
            vus.insert(element.id);
            liste.elements.append(element);
            nouveau = true;
        }
        if (!nouveau)
            break;
        if (lot.size() < taillePage)
            co_return liste;
    }
    liste.complete = false;
    co_return liste;
}

} // namespace Kovalu::Remote
