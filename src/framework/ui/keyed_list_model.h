#pragma once

// A list model over rows that a key identifies (a product by its id): each new list is applied as
// the removals, moves, insertions and data changes that turn the shown rows into it, never as a
// reset while the keys stay, so views keep their scroll position, current row and selection and a
// proxy filters and sorts again only the rows that changed.
//   class ProduitsModel : public Ui::KeyedListModel<Produit> {
//       QVariant data(const QModelIndex &i, int role) const override { ... row(i.row()) ... }
//   };
//   model.setRows(std::move(produits), [](const Produit &p) { return p.id; });   // Produit has ==
// A subclass that builds its rows from other records (rows for display from database records)
// diffs the records itself with KeyedChanges::between and gives the rows to make to apply().
#include "framework/ui/keyed_changes.h"

#include <QAbstractListModel>

#include <iterator>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

namespace Kovalu::Ui {

// How the rows are held: each apart (the default), so that a row inserted, removed or moved among
// many shifts pointers only; or side by side, for rows of a few words (positions, a key) of which
// tens of thousands change at once, where an allocation a row would cost more than the moves.
enum class RowStorage { apart, sideBySide };

template <typename Row, RowStorage storage = RowStorage::apart>
class KeyedListModel : public QAbstractListModel {
public:
    using QAbstractListModel::QAbstractListModel;

    int rowCount(const QModelIndex &parent = {}) const override { return parent.isValid() ? 0 : size(); }
    // The rows fed (a subclass may show more, after them).
    int size() const { return int(_rows.size()); }
    const Row &row(int i) const { return deref(_rows[size_t(i)]); }

    // Shows `next`, rows paired by `keyOf` and compared with ==.
    template <typename KeyOf>
    void setRows(std::vector<Row> next, KeyOf keyOf)
    {
        const auto changes = KeyedChanges::between(
            size(), [&](int i) -> decltype(auto) { return keyOf(row(i)); }, int(next.size()),
            [&](int j) -> decltype(auto) { return keyOf(next[size_t(j)]); },
            [&](int i, int j) { return row(i) == next[size_t(j)]; });
        apply(changes, [&](int j) { return std::move(next[size_t(j)]); });
    }

protected:
    // Applies `changes` to the rows with their signals; `make(j)` gives the row at new position j,
    // asked for each inserted and changed row (every row for a reset) before any signal, so a
    // failing `make` leaves the model as it was.
    template <typename Make>
    void apply(const KeyedChanges &changes, Make &&make);
    // For what views do not read from the rows, or a change the subclass announces itself.
    Row &storedRow(int i) { return deref(_rows[size_t(i)]); }

private:
    using Slot = std::conditional_t<storage == RowStorage::apart, std::unique_ptr<Row>, Row>;
    static Row &deref(Slot &slot)
    {
        if constexpr (storage == RowStorage::apart)
            return *slot;
        else
            return slot;
    }
    static const Row &deref(const Slot &slot) { return deref(const_cast<Slot &>(slot)); }
    static Slot hold(Row row)
    {
        if constexpr (storage == RowStorage::apart)
            return std::make_unique<Row>(std::move(row));
        else
            return row;
    }

    std::vector<Slot> _rows;
};

template <typename Row, RowStorage storage>
template <typename Make>
void KeyedListModel<Row, storage>::apply(const KeyedChanges &changes, Make &&make)
{
    // Made in the order they are used below: every row for a reset, else the inserted rows, then
    // the changed ones.
    std::vector<Slot> made;
    auto makeRange = [&](int first, int count) {
        for (int j = first; j < first + count; ++j)
            made.push_back(hold(make(j)));
    };
    if (changes.reset) {
        made.reserve(size_t(changes.count));
        makeRange(0, changes.count);
        beginResetModel();
        _rows = std::move(made);
        endResetModel();
        return;
    }
    for (const auto *ranges : {&changes.inserted, &changes.changed})
        for (const KeyedChanges::Range &r : *ranges)
            makeRange(r.first, r.count);
    auto nextMade = made.begin();

    for (const KeyedChanges::Range &r : changes.removed) {
        beginRemoveRows({}, r.first, r.first + r.count - 1);
        _rows.erase(_rows.begin() + r.first, _rows.begin() + r.first + r.count);
        endRemoveRows();
    }
    if (!changes.reordered.empty()) {
        emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
        std::vector<Slot> sorted(changes.reordered.size());
        for (size_t p = 0; p < changes.reordered.size(); ++p)
            sorted[size_t(changes.reordered[p])] = std::move(_rows[p]);
        std::move(sorted.begin(), sorted.end(), _rows.begin());
        const QModelIndexList before = persistentIndexList();
        QModelIndexList after;
        after.reserve(before.size());
        for (const QModelIndex &index : before) {
            const int place = index.row() < int(changes.reordered.size()) ? changes.reordered[size_t(index.row())]
                                                                            : index.row();
            after.append(this->index(place, index.column()));
        }
        changePersistentIndexList(before, after);
        emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
    }
    for (const KeyedChanges::Move &m : changes.moved) {
        beginMoveRows({}, m.from, m.from, {}, m.to);
        const auto from = _rows.begin() + m.from;
        if (m.to > m.from)
            std::rotate(from, from + 1, _rows.begin() + m.to);
        else
            std::rotate(_rows.begin() + m.to, from, from + 1);
        endMoveRows();
    }
    for (const KeyedChanges::Range &r : changes.inserted) {
        beginInsertRows({}, r.first, r.first + r.count - 1);
        _rows.insert(_rows.begin() + r.first, std::make_move_iterator(nextMade), std::make_move_iterator(nextMade + r.count));
        nextMade += r.count;
        endInsertRows();
    }
    for (const KeyedChanges::Range &r : changes.changed) {
        std::move(nextMade, nextMade + r.count, _rows.begin() + r.first);
        nextMade += r.count;
        emit dataChanged(index(r.first), index(r.first + r.count - 1));
    }
}

} // namespace Kovalu::Ui
