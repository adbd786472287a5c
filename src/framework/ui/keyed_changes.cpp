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

KeyedChanges KeyedChanges::build(int newCount, int front, int back, std::vector<int> middlePlaces,
                                 std::vector<bool> changedAt, Moves moves)
{
    KeyedChanges c;
    c.count = newCount;
    const int newMiddle = newCount - front - back;
    std::vector<int> places; // of the kept rows between the ends, in their present order
    std::vector<bool> kept;  // by new place from `front`
    auto removedAndInserted = [&] {
        places.clear();
        kept.assign(size_t(newMiddle), false);
        for (const int j : middlePlaces) {
            if (j >= 0) {
                places.push_back(j);
                kept[size_t(j - front)] = true;
            }
        }
        c.removed = runs(int(middlePlaces.size()), [&](int k) { return middlePlaces[size_t(k)] < 0; });
        std::reverse(c.removed.begin(), c.removed.end());
        for (Range &r : c.removed)
            r.first += front;
        c.inserted = runs(newMiddle, [&](int k) { return !kept[size_t(k)]; });
        for (Range &r : c.inserted)
            r.first += front;
    };
    removedAndInserted();
    if (int(c.removed.size() + c.inserted.size()) > kMaxRanges) {
        c.removed.clear();
        c.inserted.clear();
        c.reset = true;
        return c;
    }
    if (!std::is_sorted(places.begin(), places.end())) {
        const std::vector<bool> stays = longestIncreasing(places);
        if (std::count(stays.begin(), stays.end(), false) > kMaxMoves) {
            // After the removals the kept rows hold the first places, those between the ends
            // from `front`; each goes to its rank.
            std::vector<int> rank(size_t(newMiddle), -1);
            int next = front;
            for (int k = 0; k < newMiddle; ++k)
                if (kept[size_t(k)])
                    rank[size_t(k)] = next++;
            const int keptCount = front + int(places.size()) + back;
            c.reordered.reserve(size_t(keptCount));
            for (int p = 0; p < front; ++p)
                c.reordered.push_back(p);
            for (const int j : places)
                c.reordered.push_back(rank[size_t(j - front)]);
            for (int p = front + int(places.size()); p < keptCount; ++p)
                c.reordered.push_back(p);
        } else if (moves == Moves::replaced) {
            // The rows out of the longest run in order go, and come again at their new places.
            size_t p = 0;
            for (int &j : middlePlaces) {
                if (j >= 0 && !stays[p++]) {
                    changedAt[size_t(j)] = false;
                    j = -1;
                }
            }
            removedAndInserted();
        } else {
            c.moved = sortingMoves(places, stays, newCount);
            for (Move &m : c.moved) {
                m.from += front;
                m.to += front;
            }
        }
    }
    c.changed = runs(newCount, [&](int j) { return bool(changedAt[size_t(j)]); });
    return c;
}

} // namespace Kovalu::Ui
