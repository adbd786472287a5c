// The keyed list model: each new list reaches the rows as removals, moves, insertions and data
// changes that a model tester and a sorting proxy accept, never as a reset while the keys stay.
#include "framework/ui/keyed_list_model.h"

#include <QAbstractItemModelTester>
#include <QRandomGenerator>
#include <QSignalSpy>
#include <QSortFilterProxyModel>
#include <gtest/gtest.h>

using Kovalu::Ui::KeyedChanges;
using Kovalu::Ui::KeyedListModel;
using Kovalu::Ui::RowStorage;

namespace {

// Gives a keyed list model one list after another and checks that its rows end as given, which
// signals it emitted, and that Qt's model testers found nothing wrong. Rows are matched by key;
// the same key with another value counts as a data change. set() tells a reordering as moves,
// replace() as removals and insertions. The fixture joins the model to a sorting proxy, a signal
// log and the testers' reports. The log and the reports are emptied by take(), so a test drops the
// signals of its setup before the step it checks.
struct Item {
    QString key;
    int value = 0;
    bool operator==(const Item &) const = default;
};

// The rows held each apart, or side by side: both must behave the same.
template <RowStorage storage>
class ItemModelOf : public KeyedListModel<Item, storage> {
public:
    using KeyedListModel<Item, storage>::size;
    using KeyedListModel<Item, storage>::row;
    void set(std::vector<Item> items)
    {
        // The key function names its return type so that it gives a reference into the item; a
        // plain lambda would return a copy of the string.
        this->setRows(std::move(items), [](const Item &item) -> const QString & { return item.key; });
    }
    // The same with moves told as removals and insertions.
    void replace(std::vector<Item> items)
    {
        // The changes are worked out while the model still holds the old rows: i counts in those,
        // j in the new list. The third function compares whole items, so a row kept with another
        // value is found as changed.
        const auto changes = KeyedChanges::between(
            size(), [&](int i) -> const QString & { return row(i).key; }, int(items.size()),
            [&](int j) -> const QString & { return items[size_t(j)].key; },
            [&](int i, int j) { return row(i) == items[size_t(j)]; }, {}, KeyedChanges::Moves::replaced);
        // `items` lives until the end of this call, and each requested row is copied out of it.
        this->apply(changes, [&](int j) { return items[size_t(j)]; });
    }
    QVariant data(const QModelIndex &index, int role) const override
    {
        if (!index.isValid())
            return {};
        const Item &item = row(index.row());
        // The key is what the proxy sorts by, DisplayRole being its default sort role. A changed
        // value therefore never moves a row in the proxy.
        if (role == Qt::DisplayRole)
            return item.key;
        return role == Qt::UserRole ? QVariant(item.value) : QVariant();
    }
};

using ItemModel = ItemModelOf<RowStorage::apart>;

// "a b:2 c" -> rows a (0), b (2), c (0).
std::vector<Item> items(const QString &text)
{
    std::vector<Item> out;
    // Skipping empty parts turns "" into an empty list instead of one row with an empty key.
    for (const QString &word : text.split(u' ', Qt::SkipEmptyParts)) {
        const auto parts = word.split(u':');
        out.push_back({parts[0], parts.size() > 1 ? parts[1].toInt() : 0});
    }
    return out;
}

template <typename Model>
std::vector<Item> rowsOf(const Model &model)
{
    // Reads the stored rows directly, not through data(), so values are compared as well as keys.
    std::vector<Item> rows;
    for (int i = 0; i < model.size(); ++i)
        rows.push_back(model.row(i));
    return rows;
}

std::string text(const std::vector<Item> &rows)
{
    QStringList words;
    // A value of 0 is left out, the reverse of what items() does: "a:0" and "a" both come out as
    // "a".
    for (const Item &item : rows)
        words << (item.value ? QStringLiteral("%1:%2").arg(item.key).arg(item.value) : item.key);
    return words.join(u' ').toStdString();
}

// The model's signals in the order they came, as "insert 0-1", "remove 2-2", "move 3->0",
// "change 1-1", "layout" or "reset".
class Log {
public:
    explicit Log(QAbstractItemModel &model)
    {
        QObject::connect(&model, &QAbstractItemModel::rowsInserted, &_context,
                         [this](const QModelIndex &, int first, int last) { add("insert", first, last); });
        QObject::connect(&model, &QAbstractItemModel::rowsRemoved, &_context,
                         [this](const QModelIndex &, int first, int last) { add("remove", first, last); });
        // The end of the moved range is ignored. The target counts in the rows as they were before
        // the move, so "move 0->4" in a list of four sends the first row to the end.
        QObject::connect(&model, &QAbstractItemModel::rowsMoved, &_context,
                         [this](const QModelIndex &, int from, int, const QModelIndex &, int to) {
                             _entries << QStringLiteral("move %1->%2").arg(from).arg(to);
                         });
        QObject::connect(&model, &QAbstractItemModel::dataChanged, &_context,
                         [this](const QModelIndex &a, const QModelIndex &b) { add("change", a.row(), b.row()); });
        QObject::connect(&model, &QAbstractItemModel::layoutChanged, &_context, [this] { _entries << "layout"; });
        QObject::connect(&model, &QAbstractItemModel::modelReset, &_context, [this] { _entries << "reset"; });
    }
    // Returns the entries and empties the list, so each call covers only what came since the last
    // one.
    std::string take() { return std::exchange(_entries, {}).join(u" | ").toStdString(); }

private:
    void add(const char *what, int first, int last)
    {
        _entries << QStringLiteral("%1 %2-%3").arg(QString::fromLatin1(what)).arg(first).arg(last);
    }
    // Receiver of the connections: they end with it, and the lambdas that hold `this` are not
    // called after the log is gone.
    QObject _context;
    QStringList _entries;
};

// What QAbstractItemModelTester reports, collected instead of printed; other messages go on to
// the handler before it.
class TesterReports {
public:
    // One object at a time: a second one would store handle() as its own previous handler, and any
    // message passed on would then call itself without end.
    TesterReports() { previous() = qInstallMessageHandler(&TesterReports::handle); }
    ~TesterReports() { qInstallMessageHandler(previous()); }
    static std::string take() { return std::exchange(reports(), {}).join(u" | ").toStdString(); }

private:
    // Static because Qt takes a plain function as message handler, which carries no object.
    static QStringList &reports()
    {
        static QStringList list;
        return list;
    }
    static QtMessageHandler &previous()
    {
        static QtMessageHandler handler = nullptr;
        return handler;
    }
    static void handle(QtMsgType type, const QMessageLogContext &context, const QString &message)
    {
        // The category may be null, hence the empty string in its place.
        if (QByteArray(context.category ? context.category : "").startsWith("qt.modeltest"))
            reports() << message;
        else
            previous()(type, context, message);
    }
};

// The model with a tester on it and on a sorting proxy above it, as a view's model would be.
template <typename Model = ItemModel>
struct FixtureOf {
    // First member, so the handler is installed before the testers start and removed after they
    // are destroyed. The model and the proxy likewise come before the testers that watch them.
    TesterReports reports;
    Model model;
    QSortFilterProxyModel proxy;
    // In Warning mode a failed check is logged as a message, which TesterReports can collect,
    // instead of ending the program.
    QAbstractItemModelTester modelTester{&model, QAbstractItemModelTester::FailureReportingMode::Warning};
    QAbstractItemModelTester proxyTester{&proxy, QAbstractItemModelTester::FailureReportingMode::Warning};
    Log log{model};
    FixtureOf()
    {
        // The proxy sorts again as its source changes. It relies on the row signals to keep its
        // mapping, so a wrong signal can show up as wrong keys in proxyKeys().
        proxy.setDynamicSortFilter(true);
        proxy.setSourceModel(&model);
        proxy.sort(0);
    }
    std::string proxyKeys() const
    {
        QStringList keys;
        for (int i = 0; i < proxy.rowCount(); ++i)
            keys << proxy.index(i, 0).data().toString();
        return keys.join(u' ').toStdString();
    }
};
using Fixture = FixtureOf<>;

TEST(KeyedListModel, AppliesEachChangeAsRowOperations)
{
    struct Case {
        const char *name;
        QString before;
        QString after;
        QStringList emitted;
    };
    // The order is removals from the last row up, then moves, insertions and data changes; each
    // index counts in the list as the steps before left it. In "mixed", removing row 2 leaves a b
    // d, move 0->3 gives b d a, inserting at 1 gives b x d a, and row 0 then takes the value 9.
    const Case cases[] = {
        {"insert at the front", "b c", "a b c", {"insert 0-0"}},
        {"insert in the middle", "a c", "a b c", {"insert 1-1"}},
        {"insert at the end", "a b", "a b c d", {"insert 2-3"}},
        {"remove a run", "a b c d", "a d", {"remove 1-2"}},
        {"remove here and there, last first", "a b c d e", "b d", {"remove 4-4", "remove 2-2", "remove 0-0"}},
        {"move to the front", "a b c d", "d a b c", {"move 3->0"}},
        {"move to the end", "a b c d", "b c d a", {"move 0->4"}},
        {"reverse three", "a b c", "c b a", {"move 1->3", "move 0->3"}},
        {"data change", "a:1 b:1 c:1", "a:1 b:2 c:1", {"change 1-1"}},
        {"data changes in runs", "a b c d e", "a:1 b:1 c d:1 e", {"change 0-1", "change 3-3"}},
        {"mixed", "a b c d", "b:9 x d a", {"remove 2-2", "move 0->3", "insert 1-1", "change 0-0"}},
        {"moved and changed", "a b c", "c:5 a b", {"move 2->0", "change 0-0"}},
        {"same rows", "a b:3 c", "a b:3 c", {}},
        {"repeated key moves once", "a:1 a:2 b", "a:1 b a:2", {"move 1->3"}},
        {"repeated key pairs in order", "x:1 x:2", "x:2 x:1", {"change 0-1"}},
        {"one of a repeated key goes", "x x x", "x x", {"remove 2-2"}},
        {"empty to full", "", "a b c", {"insert 0-2"}},
        {"full to empty", "a b c", "", {"remove 0-2"}},
        {"all keys new", "a b", "c d e", {"remove 0-1", "insert 0-2"}},
    };
    for (const Case &c : cases) {
        Fixture f;
        f.model.set(items(c.before));
        f.log.take();
        // Follows the first row through the change. It is invalid from the start when the list is
        // empty.
        QPersistentModelIndex followed = f.model.rowCount() ? f.model.index(0, 0) : QModelIndex();
        const QString followedKey = followed.data().toString();

        f.model.set(items(c.after));
        EXPECT_EQ(text(rowsOf(f.model)), text(items(c.after))) << c.name;
        EXPECT_EQ(f.log.take(), c.emitted.join(u" | ").toStdString()) << c.name;
        EXPECT_EQ(f.reports.take(), "") << c.name;
        QStringList sorted;
        for (const Item &item : items(c.after))
            sorted << item.key;
        sorted.sort();
        EXPECT_EQ(f.proxyKeys(), sorted.join(u' ').toStdString()) << c.name;
        // The index turns invalid when its row is removed, as in "all keys new", and there is then
        // nothing to compare.
        if (followed.isValid()) { // a kept row's index follows it
            EXPECT_EQ(followed.data().toString(), followedKey) << c.name;
        }
    }
}

TEST(KeyedListModel, MovesCanBeToldAsRemovalsAndInsertions)
{
    struct Case {
        QString before;
        QString after;
        QStringList emitted;
    };
    // In the third case a and b are removed, which leaves c, and are then inserted after it: two
    // signals where set() emits two moves. No persistent index is followed here, since a row told
    // as removed loses its index.
    const Case cases[] = {
        {"a b c d", "d a b c", {"remove 3-3", "insert 0-0"}},
        {"a b c d e", "a d:1 b c e", {"remove 3-3", "insert 1-1"}}, // made anew: no change besides
        {"a b c", "c b a", {"remove 0-1", "insert 1-2"}},
        {"a b:1 c", "a b:2 c", {"change 1-1"}},
    };
    for (const Case &c : cases) {
        Fixture f;
        f.model.set(items(c.before));
        f.log.take();
        f.model.replace(items(c.after));
        EXPECT_EQ(text(rowsOf(f.model)), text(items(c.after))) << c.after.toStdString();
        EXPECT_EQ(f.log.take(), c.emitted.join(u" | ").toStdString()) << c.after.toStdString();
        EXPECT_EQ(f.reports.take(), "") << c.after.toStdString();
    }
}

TEST(KeyedListModel, ManyMovesBecomeOneLayoutChangeAndManyScatteredChangesAReset)
{
    QStringList forward;
    // Three times the limit on moves, and a full reversal keeps at most one row in place, so the
    // count is well past it. The padding to three digits gives the keys equal width.
    for (int i = 0; i < 3 * KeyedChanges::kMaxMoves; ++i)
        forward << QStringLiteral("k%1").arg(i, 3, 10, QLatin1Char('0'));
    QStringList backward = forward;
    std::reverse(backward.begin(), backward.end());

    Fixture f;
    for (const bool replacing : {false, true}) { // however the few moves are told
        // Brings back the forward order for the second round too; its signals are dropped below.
        f.model.set(items(forward.join(u' ')));
        // Taken before the change, because a layout change must carry persistent indexes along:
        // the first row has to end last and the last one first.
        QPersistentModelIndex first = f.model.index(0, 0);
        QPersistentModelIndex last = f.model.index(f.model.rowCount() - 1, 0);
        f.log.take();
        if (replacing)
            f.model.replace(items(backward.join(u' ')));
        else
            f.model.set(items(backward.join(u' ')));
        EXPECT_EQ(f.log.take(), "layout");
        EXPECT_EQ(text(rowsOf(f.model)), backward.join(u' ').toStdString());
        EXPECT_EQ(first.row(), f.model.rowCount() - 1);
        EXPECT_EQ(last.row(), 0);
        EXPECT_EQ(f.reports.take(), "");
    }

    // Every other row replaced by a new one: more separate runs than a reset costs.
    QStringList scattered = forward;
    // The model still holds the backward list here, so the kept half changes order as well as
    // having new rows between its members.
    for (int i = 0; i < scattered.size(); i += 2)
        scattered[i] += QStringLiteral("-new");
    f.model.set(items(scattered.join(u' ')));
    EXPECT_EQ(f.log.take(), "reset");
    EXPECT_EQ(text(rowsOf(f.model)), scattered.join(u' ').toStdString());
    EXPECT_EQ(f.reports.take(), "");
}

// Random lists over few keys (so repeated), random values, moves told either way: the rows always
// end as given, the tester and the proxy accept every step, and no reset while the same keys stay.
template <typename Model>
void randomRounds()
{
    // The fixed seed gives the same sequence on each run, so the round number in a failure is
    // enough to find it again.
    QRandomGenerator random(20260105);
    auto randomList = [&](int size) {
        std::vector<Item> list;
        // Fewer names than rows from three rows on: 10 rows draw from k0 to k5, so some key must
        // repeat.
        for (int i = 0; i < size; ++i)
            list.push_back({QStringLiteral("k%1").arg(random.bounded(size / 2 + 1)), int(random.bounded(3))});
        return list;
    };
    FixtureOf<Model> f;
    QSignalSpy resets(&f.model, &QAbstractItemModel::modelReset);
    int shuffles = 0;
    for (int round = 0; round < 300; ++round) {
        const int size = int(random.bounded(80));
        std::vector<Item> next = randomList(size);
        const bool sameKeys = round % 2 == 1;
        if (sameKeys) { // the same keys in another order, some values changed
            next = rowsOf(f.model);
            // A partial shuffle: about one position in four swaps with a place at or before it, so
            // many rows keep their order. An empty list skips the loop.
            for (size_t i = next.size(); i > 1; --i)
                if (random.bounded(4) == 0)
                    std::swap(next[i - 1], next[random.bounded(quint32(i))]);
            for (Item &item : next)
                if (random.bounded(5) == 0)
                    item.value += 1;
            ++shuffles;
        }
        // Rounds with new keys may reset the model, so only resets added by this round count.
        const int resetsBefore = int(resets.size());
        // Rounds 0 and 1 of every four use set(), 2 and 3 replace(). As odd rounds keep the keys,
        // each way of telling moves meets both new keys and kept ones.
        if (round % 4 < 2)
            f.model.set(next);
        else
            f.model.replace(next);
        // ASSERT leaves the function at once, as later rounds start from these rows and would only
        // repeat the failure.
        ASSERT_EQ(text(rowsOf(f.model)), text(next)) << "round " << round;
        ASSERT_EQ(f.reports.take(), "") << "round " << round;
        ASSERT_EQ(f.proxy.rowCount(), int(next.size()));
        if (sameKeys) {
            EXPECT_EQ(int(resets.size()), resetsBefore) << "round " << round;
        }
    }
    // Half of the 300 rounds: proof that the check on resets really ran.
    EXPECT_EQ(shuffles, 150);
}

TEST(KeyedListModel, RandomChangesEndAsTheNewListWithoutResetWhileTheKeysStay)
{
    randomRounds<ItemModel>();
}

TEST(KeyedListModel, RowsHeldSideBySideTakeTheSameChanges)
{
    // The seed is set inside randomRounds, so both ways of holding rows get the same lists.
    randomRounds<ItemModelOf<RowStorage::sideBySide>>();
}

} // namespace
