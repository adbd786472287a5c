#pragma once

// How one keyed list becomes the next, told as the row operations a list model announces, so that
// views keep their scroll position, current row and selection, and proxies redo only what changed.
//   auto changes = KeyedChanges::between(int(old.size()), [&](int i) { return old[i].id; },
//                                        int(next.size()), [&](int j) { return next[j].id; },
//                                        [&](int i, int j) { return old[i] == next[j]; });
// A row is kept when its key is in both lists (a key repeated pairs its occurrences in order); a
// kept row whose value differs is changed. The operations apply in this order: `removed` (old
// positions, from the end), `reordered` or `moved`, `inserted` (new positions, from the start),
// then `changed` (new positions). KeyedListModel applies them.
#include <QHashFunctions>

#include <functional>
#include <type_traits>
#include <unordered_map>
#include <vector>

namespace Kovalu::Ui {

namespace detail {

template <typename K>
struct DefaultKeyHash {
    std::size_t operator()(const K &key) const
    {
        if constexpr (requires { qHash(key); })
            return std::size_t(qHash(key));
        else
            return std::hash<K>{}(key);
    }
};

} // namespace detail

struct KeyedChanges {
    // Beyond this many moves one layout change tells the new order at once.
    static constexpr int kMaxMoves = 32;
    // Beyond this many separate insertions and removals a reset costs views less.
    static constexpr int kMaxRanges = 64;

    struct Range {
        int first = 0;
        int count = 0;
    };
    // One row to before `to`, positions as they stand before the move (as beginMoveRows takes them).
    struct Move {
        int from = 0;
        int to = 0;
    };

    int count = 0;                 // rows after
    bool reset = false;            // nothing but a reset to `count` rows
    std::vector<Range> removed;
    std::vector<int> reordered;    // after the removals: the new place of each row, by current place
    std::vector<Move> moved;       // after the removals, one after the other
    std::vector<Range> inserted;
    std::vector<Range> changed;

    // How the few rows that change places are told (many always make one layout change). A
    // sorting proxy (QSortFilterProxyModel) sorts all its rows again on any move, while a removal
    // and an insertion cost it one row: below one, use `replaced`.
    enum class Moves { moved, replaced };

    // `oldKey(i)` / `newKey(j)` give the rows' keys, `same(i, j)` whether old row i and new row j
    // are the same (rows the same have the same key). Keys that stay in place at both ends are
    // paired without hashing, so a change that leaves the keys where they are costs one pass;
    // `hash` hashes the keys in between (qHash or std::hash unless given).
    template <typename OldKey, typename NewKey, typename Same,
              typename Hash = detail::DefaultKeyHash<std::decay_t<std::invoke_result_t<NewKey &, int>>>>
    static KeyedChanges between(int oldCount, OldKey &&oldKey, int newCount, NewKey &&newKey, Same &&same, Hash hash = {},
                                Moves moves = Moves::moved);

private:
    // The first `front` and the last `back` rows are kept in place; `middlePlaces[k]` is the new
    // place of old row front + k, or -1 when it goes; `changedAt[j]` marks the kept rows whose value
    // changed, by new place.
    static KeyedChanges build(int newCount, int front, int back, std::vector<int> middlePlaces, std::vector<bool> changedAt,
                              Moves moves);
};

template <typename OldKey, typename NewKey, typename Same, typename Hash>
KeyedChanges KeyedChanges::between(int oldCount, OldKey &&oldKey, int newCount, NewKey &&newKey, Same &&same, Hash hash,
                                   Moves moves)
{
    using Key = std::decay_t<std::invoke_result_t<NewKey &, int>>;
    std::vector<bool> changedAt(size_t(newCount), false);
    // Kept in place: the same row (hence the same key), or the same key with another value.
    auto inPlace = [&](int i, int j) {
        if (same(i, j))
            return true;
        if (!(oldKey(i) == newKey(j)))
            return false;
        changedAt[size_t(j)] = true;
        return true;
    };
    int front = 0;
    while (front < oldCount && front < newCount && inPlace(front, front))
        ++front;
    int back = 0;
    while (back < oldCount - front && back < newCount - front && inPlace(oldCount - 1 - back, newCount - 1 - back))
        ++back;

    std::vector<int> middlePlaces(size_t(oldCount - front - back), -1);
    if (!middlePlaces.empty() && front + back < newCount) {
        // Each key to its first new place, and each new place to the next one of the same key, so
        // that repeated keys pair in order.
        std::unordered_map<Key, int, Hash> firstPlace(size_t(newCount - front - back), hash);
        std::vector<int> nextPlace(size_t(newCount - front - back), -1);
        for (int j = newCount - back - 1; j >= front; --j) {
            auto [it, added] = firstPlace.try_emplace(newKey(j), j);
            if (!added) {
                nextPlace[size_t(j - front)] = it->second;
                it->second = j;
            }
        }
        for (int i = front; i < oldCount - back; ++i) {
            const auto it = firstPlace.find(oldKey(i));
            if (it == firstPlace.end() || it->second < 0)
                continue;
            const int j = it->second;
            middlePlaces[size_t(i - front)] = j;
            changedAt[size_t(j)] = !same(i, j);
            it->second = nextPlace[size_t(j - front)];
        }
    }
    return build(newCount, front, back, std::move(middlePlaces), std::move(changedAt), moves);
}

} // namespace Kovalu::Ui
