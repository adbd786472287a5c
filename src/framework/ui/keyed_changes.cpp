#include "framework/ui/keyed_changes.h"

#include <algorithm>

namespace Kovalu::Ui {

namespace {

// Runs of positions for which `in(position)` holds, first to last.
template <typename In>
std::vector<KeyedChanges::Range> runs(int count, In in)
{
    std::vector<KeyedChanges::Range> out;
    for (int j = 0; j < count;) {
        if (!in(j)) {
            ++j;
            continue;
        }
        const int first = j;
        while (j < count && in(j))
            ++j;
        out.push_back({first, j - first});
    }
    return out;
}

// Which entries of `values` (distinct) form a longest increasing subsequence.
std::vector<bool> longestIncreasing(const std::vector<int> &values)
{
    std::vector<int> tails;                        // index of the smallest tail of each length
    std::vector<int> before(values.size(), -1);    // predecessor in the subsequence
    for (int i = 0; i < int(values.size()); ++i) {
        const auto at = std::lower_bound(tails.begin(), tails.end(), values[size_t(i)],
                                         [&](int index, int value) { return values[size_t(index)] < value; });
        if (at != tails.begin())
            before[size_t(i)] = *(at - 1);
        if (at == tails.end())
            tails.push_back(i);
        else
            *at = i;
    }
    std::vector<bool> in(values.size(), false);
    for (int i = tails.empty() ? -1 : tails.back(); i >= 0; i = before[size_t(i)])
        in[size_t(i)] = true;
    return in;
}

// The moves that sort `places` (distinct, below `count`), leaving those that `stays` marks where
// they are: each other row, smallest place first, goes right after the largest place below its
// own among the rows already in order.
std::vector<KeyedChanges::Move> sortingMoves(std::vector<int> places, const std::vector<bool> &stays, int count)
{
    std::vector<bool> inOrder(size_t(count), false);
    std::vector<int> moving;
    for (size_t p = 0; p < places.size(); ++p) {
        if (stays[p])
            inOrder[size_t(places[p])] = true;
        else
            moving.push_back(places[p]);
    }
    std::sort(moving.begin(), moving.end());
    std::vector<KeyedChanges::Move> moves;
    for (const int place : moving) {
        int from = 0;
        int to = 0; // after the last row in order below `place`; those rows stand in increasing order
        for (int q = 0; q < int(places.size()); ++q) {
            const int other = places[size_t(q)];
            if (other == place)
                from = q;
            else if (inOrder[size_t(other)] && other < place)
                to = q + 1;
        }
        inOrder[size_t(place)] = true;
        if (to == from) // already right after it
            continue;
        moves.push_back({from, to});
        places.erase(places.begin() + from);
        places.insert(places.begin() + (to > from ? to - 1 : to), place);
    }
    return moves;
}

} // namespace

KeyedChanges KeyedChanges::fromPairing(const std::vector<int> &newPlaceOf, int newCount,
                                       const std::vector<bool> &changedAt)
{
    KeyedChanges c;
    c.count = newCount;
    const int oldCount = int(newPlaceOf.size());
    std::vector<int> places; // of the kept rows, in their present order
    std::vector<bool> kept(size_t(newCount), false);
    for (const int j : newPlaceOf) {
        if (j >= 0) {
            places.push_back(j);
            kept[size_t(j)] = true;
        }
    }
    c.removed = runs(oldCount, [&](int i) { return newPlaceOf[size_t(i)] < 0; });
    std::reverse(c.removed.begin(), c.removed.end());
    c.inserted = runs(newCount, [&](int j) { return !kept[size_t(j)]; });
    if (int(c.removed.size() + c.inserted.size()) > kMaxRanges) {
        c.removed.clear();
        c.inserted.clear();
        c.reset = true;
        return c;
    }
    if (!std::is_sorted(places.begin(), places.end())) {
        const std::vector<bool> stays = longestIncreasing(places);
        if (std::count(stays.begin(), stays.end(), false) <= kMaxMoves) {
            c.moved = sortingMoves(places, stays, newCount);
        } else {
            // After the removals the kept rows hold the first places; each goes to its rank.
            std::vector<int> rank(size_t(newCount), -1);
            int next = 0;
            for (int j = 0; j < newCount; ++j)
                if (kept[size_t(j)])
                    rank[size_t(j)] = next++;
            c.reordered.reserve(places.size());
            for (const int j : places)
                c.reordered.push_back(rank[size_t(j)]);
        }
    }
    c.changed = runs(newCount, [&](int j) { return kept[size_t(j)] && changedAt[size_t(j)]; });
    return c;
}

} // namespace Kovalu::Ui
