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
#include <utility>
#include <vector>

namespace Kovalu::Ui {

template <typename Row>
class KeyedListModel : public QAbstractListModel {
public:
    using QAbstractListModel::QAbstractListModel;

    int rowCount(const QModelIndex &parent = {}) const override { return parent.isValid() ? 0 : int(_rows.size()); }
    const std::vector<Row> &rows() const { return _rows; }
    const Row &row(int i) const { return _rows[size_t(i)]; }

    // Shows `next`, rows paired by `keyOf` and compared with ==.
    template <typename KeyOf>
    void setRows(std::vector<Row> next, KeyOf keyOf)
    {
        const auto changes = KeyedChanges::between(
            int(_rows.size()), [&](int i) -> decltype(auto) { return keyOf(_rows[size_t(i)]); }, int(next.size()),
            [&](int j) -> decltype(auto) { return keyOf(next[size_t(j)]); },
            [&](int i, int j) { return _rows[size_t(i)] == next[size_t(j)]; });
        apply(changes, [&](int j) { return std::move(next[size_t(j)]); });
    }

protected:
    // Applies `changes` to the rows with their signals; `make(j)` gives the row at new position j,
    // asked for each inserted and changed row (every row for a reset) before any signal, so a
    // failing `make` leaves the model as it was.
    template <typename Make>
    void apply(const KeyedChanges &changes, Make &&make);

private:
    std::vector<Row> _rows;
};

template <typename Row>
template <typename Make>
void KeyedListModel<Row>::apply(const KeyedChanges &changes, Make &&make)
{
    if (changes.reset) {
        std::vector<Row> rows;
        rows.reserve(size_t(changes.count));
        for (int j = 0; j < changes.count; ++j)
            rows.push_back(make(j));
        beginResetModel();
        _rows = std::move(rows);
        endResetModel();
        return;
    }
    // Made in the order they are used below: the inserted rows, then the changed ones.
    std::vector<Row> made;
    for (const auto *ranges : {&changes.inserted, &changes.changed})
        for (const KeyedChanges::Range &r : *ranges)
            for (int j = r.first; j < r.first + r.count; ++j)
                made.push_back(make(j));
    auto nextMade = made.begin();

    for (const KeyedChanges::Range &r : changes.removed) {
        beginRemoveRows({}, r.first, r.first + r.count - 1);
        _rows.erase(_rows.begin() + r.first, _rows.begin() + r.first + r.count);
        endRemoveRows();
    }
    if (!changes.reordered.empty()) {
        emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
        std::vector<int> comesFrom(changes.reordered.size());
        for (size_t p = 0; p < changes.reordered.size(); ++p)
            comesFrom[size_t(changes.reordered[p])] = int(p);
        std::vector<Row> sorted;
        sorted.reserve(comesFrom.size());
        for (const int p : comesFrom)
            sorted.push_back(std::move(_rows[size_t(p)]));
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
