// The provider container: propagation, disposal, families, listeners, async states, overrides.
#include "framework/async/stream.h"
#include "framework/state/state.h"
#include "support/test_app.h"

#include <QCoreApplication>
#include <gtest/gtest.h>

using namespace Kovalu::State;
using Kovalu::Async::Emitter;
using Kovalu::Async::Stream;

namespace {

// Ends the event-loop turn, when auto-dispose providers go.
void endTurn()
{
    // Runs the events already pending on this thread. Without this call a provider whose last
    // listener has gone would still exist when a test looks for it.
    QCoreApplication::processEvents();
}

// A hand-driven source for stream providers.
template <typename T>
struct Source {
    // One emitter per subscription, in order of arrival. Cancelling does not remove an entry, so a
    // test can still emit through an emitter whose subscription has ended.
    std::vector<Emitter<T>> listeners;
    int cancelled = 0;
    Stream<T> stream()
    {
        // The function runs once per subscription and returns the callback that ends it. Both
        // lambdas hold a bare `this`, so the source must outlive its streams; the tests keep it
        // static.
        return Stream<T>([this](Emitter<T> out) {
            listeners.push_back(out);
            return std::function<void()>([this] { ++cancelled; });
        });
    }
    void push(const T &value)
    {
        // Each listener gets the same const reference, so whoever wants to keep the value has to
        // copy it. Emitters of cancelled subscriptions are called as well.
        for (const auto &l : listeners)
            l.value(value);
    }
    // A value nobody else holds, as a query's fresh result, to the last listener.
    void hand(T value) { listeners.back().value(std::move(value)); }
};

// Cascade fixture: a settable base, a derived value and a second-level derived value.
int derivedBuilds = 0;
// These counters live outside any container because the provider bodies capture nothing. They keep
// their values between tests, so a test that checks them sets them to zero first.
int topBuilds = 0;
inline const StateProvider<int> baseProvider{[](Ref &) { return 1; }, {.name = "base"}};
inline const Provider<int> parityProvider{[](Ref &ref) {
                                              ++derivedBuilds;
                                              // Gives 1 for an odd base and 0 for an even one:
                                              // going from 1 to 3 runs this body again but yields
                                              // the same 1.
                                              return ref.watch(baseProvider) % 2;
                                          },
                                          {.name = "parity"}};
inline const Provider<QString> labelProvider{[](Ref &ref) {
                                                 ++topBuilds;
                                                 return ref.watch(parityProvider) ? QStringLiteral("odd")
                                                                                  : QStringLiteral("even");
                                             },
                                             {.name = "label"}};

TEST(ProviderContainer, ChangesCascadeOnlyThroughValuesThatReallyChanged)
{
    // The providers are shared constants, but each container builds its own state, so counting
    // from zero here measures this container alone.
    derivedBuilds = topBuilds = 0;
    ProviderContainer container;
    std::vector<QString> seen;
    auto sub = container.listen(labelProvider, [&](const QString &label) { seen.push_back(label); });
    EXPECT_EQ(container.read(labelProvider), "odd");

    container.read(baseProvider.notifier()).set(3); // parity unchanged: the label is not rebuilt
    // One build for base 1 and one for base 3. Both give parity 1, so the cascade ends here and
    // the label keeps its single build.
    EXPECT_EQ(derivedBuilds, 2);
    EXPECT_EQ(topBuilds, 1);
    EXPECT_TRUE(seen.empty());

    // 4 % 2 is 0, so the parity really changes and the label is built a second time, as "even".
    container.read(baseProvider.notifier()).set(4);
    EXPECT_EQ(topBuilds, 2);
    EXPECT_EQ(seen, std::vector<QString>{"even"});

    // No read follows: invalidating a provider that is listened to, even through two levels, is
    // enough to rebuild the chain and call the listener.
    container.invalidate(baseProvider); // back to its initial value: odd again
    EXPECT_EQ(seen, (std::vector<QString>{"even", "odd"}));
}

// `both` reaches the base by two paths. Updating one path at a time would let it see a mixed pair
// such as {10, 3} and notify twice.
TEST(ProviderContainer, DiamondDependenciesNotifyOnceWithConsistentValues)
{
    // Static storage is what lets the captureless body of `both` name these two providers.
    static const Provider<int> doubled{[](Ref &ref) { return ref.watch(baseProvider) * 2; }};
    static const Provider<int> tripled{[](Ref &ref) { return ref.watch(baseProvider) * 3; }};
    static const Provider<std::pair<int, int>> both{
        [](Ref &ref) { return std::pair{ref.watch(doubled), ref.watch(tripled)}; }};
    ProviderContainer container;
    std::vector<std::pair<int, int>> seen;
    auto sub = container.listen(both, [&](const std::pair<int, int> &v) { seen.push_back(v); });
    container.read(both);
    container.read(baseProvider.notifier()).set(5);
    // The first pair, {2, 3}, is not reported because the listener did not ask to be fired
    // immediately. Setting 5 gives exactly one call, with both halves already updated.
    EXPECT_EQ(seen, (std::vector<std::pair<int, int>>{{10, 15}}));
}

TEST(ProviderContainer, TwoContainersNeverShareState)
{
    ProviderContainer first;
    ProviderContainer second;
    // The provider constant only describes how to build the value. The value itself belongs to the
    // container, so `second` still builds its own initial 1.
    first.read(baseProvider.notifier()).set(42);
    EXPECT_EQ(first.read(baseProvider), 42);
    EXPECT_EQ(second.read(baseProvider), 1);
}

TEST(ProviderContainer, AutoDisposeWhenNothingListensUnlessKeptAlive)
{
    static int disposed = 0;
    // Static so that the provider body can put the link where the test can close it later. It
    // stays empty as long as `keep` is false.
    static std::optional<KeepAliveLink> link;
    static const StateProvider<bool> keep{[](Ref &) { return false; }};
    static const Provider<int> temporary{[](Ref &ref) {
                                             ref.onDispose([] { ++disposed; });
                                             // The flag is looked at while building. The test sets
                                             // it when `temporary` no longer exists, so the next
                                             // read builds it afresh and takes the link.
                                             if (ref.read(keep))
                                                 link = ref.keepAlive();
                                             return 7;
                                         },
                                         {.autoDispose = true}};
    disposed = 0;
    ProviderContainer container;

    auto sub = container.listen(temporary, [](int) {});
    // A whole turn passes while the listener is there, which shows that being listened to is
    // enough to survive it.
    endTurn();
    EXPECT_TRUE(container.exists(temporary));
    sub.cancel();
    EXPECT_TRUE(container.exists(temporary)); // not before the end of the turn
    endTurn();
    EXPECT_FALSE(container.exists(temporary));
    EXPECT_EQ(disposed, 1);

    container.read(keep.notifier()).set(true);
    // This read leaves no listener behind, so from here on the link alone keeps the provider
    // through the end of the turn.
    EXPECT_EQ(container.read(temporary), 7);
    endTurn();
    EXPECT_TRUE(container.exists(temporary));
    // Closing the link removes the last reason to live, and the provider goes at the end of the
    // next turn. `disposed` reaches 2, one for each time it was built.
    link->close();
    endTurn();
    EXPECT_FALSE(container.exists(temporary));
    EXPECT_EQ(disposed, 2);
}

TEST(ProviderContainer, AutoDisposeCascadesToDependenciesNobodyElseWatches)
{
    static const Provider<int> leaf{[](Ref &) { return 1; }, {.autoDispose = true}};
    static const Provider<int> top{[](Ref &ref) { return ref.watch(leaf) + 1; }, {.autoDispose = true}};
    ProviderContainer container;
    EXPECT_EQ(container.read(top), 2);
    // Two turns leave room for a chain: `leaf` loses its only watcher when `top` is disposed,
    // which may be too late for the turn that removed `top`.
    endTurn();
    endTurn();
    EXPECT_FALSE(container.exists(top));
    EXPECT_FALSE(container.exists(leaf));
}

TEST(ProviderContainer, FamilyMembersAreEqualByArgument)
{
    static int builds = 0;
    // The argument identifies the member: equal arguments lead to the same state in a container,
    // however many times the family is called.
    static const Family<Provider<QString>, QString> greeting{[](Ref &, QString name) {
        ++builds;
        return QStringLiteral("Bonjour ") + name;
    }};
    // A composite key works the same way, and both parts count. The first part also serves as the
    // initial value.
    static const Family<StateProvider<int>, std::pair<int, QString>> counter{
        [](Ref &, std::pair<int, QString> key) { return key.first; }};
    builds = 0;
    ProviderContainer container;
    EXPECT_EQ(container.read(greeting(QStringLiteral("Awa"))), "Bonjour Awa");
    // This string is put together at run time, so it shares no storage with the literal above. It
    // finds the same member because keys are compared by value.
    EXPECT_EQ(container.read(greeting(QString("Aw") + "a")), "Bonjour Awa");
    EXPECT_EQ(container.read(greeting(QStringLiteral("Koffi"))), "Bonjour Koffi");
    // Three reads but two builds: one for "Awa", used twice, and one for "Koffi".
    EXPECT_EQ(builds, 2);

    container.read(counter({1, "a"}).notifier()).set(10);
    EXPECT_EQ(container.read(counter({1, "a"})), 10);
    // Only the second part of the key differs, so this is another member, still at its initial 1
    // after the other was set to 10.
    EXPECT_EQ(container.read(counter({1, "b"})), 1);
}

TEST(ProviderContainer, InvalidatingAFamilyRebuildsEveryLiveMemberOnly)
{
    static QStringList builds;
    // Each build leaves its name in the list, which shows which members were rebuilt, how often
    // and in what order.
    static const Family<Provider<QString>, QString> greeting{[](Ref &, QString name) {
        builds << name;
        return name;
    }};
    static const Family<Provider<QString>, QString> other{[](Ref &, QString name) {
        builds << u"other-"_qs + name;
        return name;
    }};
    builds.clear();
    ProviderContainer container;
    container.read(greeting(QStringLiteral("Awa")));
    container.read(greeting(QStringLiteral("Koffi")));
    container.read(other(QStringLiteral("Awa")));
    // Forgets the three first builds, so that what is recorded from here on comes only from the
    // invalidation.
    builds.clear();

    container.invalidate(greeting);
    container.read(greeting(QStringLiteral("Awa")));
    container.read(greeting(QStringLiteral("Koffi")));
    // Same argument as a member of the invalidated family, but another family: the read is served
    // from the existing state. A rebuild would have added "other-Awa" to the list.
    container.read(other(QStringLiteral("Awa")));

    EXPECT_EQ(builds, (QStringList{u"Awa"_qs, u"Koffi"_qs})) << "the other family is left alone";
}

TEST(ProviderContainer, ListenGivesPreviousAndNextAndFiresImmediatelyOnRequest)
{
    ProviderContainer container;
    std::vector<std::pair<std::optional<int>, int>> calls;
    // With two parameters the callback also receives the previous value. It is optional because
    // the immediate call, made before any change, has none to give.
    auto sub = container.listen(
        baseProvider, [&](const std::optional<int> &prev, const int &next) { calls.emplace_back(prev, next); },
        {.fireImmediately = true});
    container.read(baseProvider.notifier()).set(2);
    container.read(baseProvider.notifier()).set(2); // same value: no call
    sub.cancel();
    container.read(baseProvider.notifier()).set(3); // cancelled
    // The immediate call gives {nullopt, 1} and the first set gives {1, 2}. The repeated 2 and the
    // 3 set after the cancellation add nothing.
    EXPECT_EQ(calls, (std::vector<std::pair<std::optional<int>, int>>{{std::nullopt, 1}, {1, 2}}));
}

struct User {
    QString token;
    QString name;
    // Compares both fields, so a new name makes a different user even when the token is the same.
    // That is the case where a selection has to filter.
    bool operator==(const User &) const = default;
};
inline const StateProvider<User> userProvider{[](Ref &) { return User{"t1", "Awa"}; }};

TEST(ProviderContainer, SelectNotifiesOnlyWhenTheSelectedPartChanges)
{
    static int builds = 0;
    static const Provider<QString> tokenUpper{[](Ref &ref) {
        ++builds;
        // The dependency is on the token alone, so a user whose token is unchanged does not run
        // this body again.
        return ref.watch(userProvider.select([](const User &u) { return u.token; })).toUpper();
    }};
    builds = 0;
    ProviderContainer container;
    std::vector<std::pair<std::optional<QString>, QString>> tokens;
    auto sub = container.listen(userProvider.select([](const User &u) { return u.token; }),
                                [&](const std::optional<QString> &prev, const QString &next) {
                                    tokens.emplace_back(prev, next);
                                });
    auto sub2 = container.listen(tokenUpper, [](const QString &) {});
    EXPECT_EQ(container.read(tokenUpper), "T1");
    auto &user = container.read(userProvider.notifier());
    // The user changes but its token is still "t1": neither the selecting listener nor the
    // provider watching the selection reacts.
    user.set({"t1", "Awa Koné"});
    EXPECT_TRUE(tokens.empty());
    EXPECT_EQ(builds, 1);
    user.set({"t2", "Koffi"});
    // The previous value handed to the listener is the previous selection, "t1", and not the whole
    // previous user.
    EXPECT_EQ(tokens, (std::vector<std::pair<std::optional<QString>, QString>>{{"t1", "t2"}}));
    EXPECT_EQ(container.read(tokenUpper), "T2");
    EXPECT_EQ(builds, 2);
}

TEST(ProviderContainer, RefListenInsideABodyEndsWithItsBuild)
{
    static std::vector<int> heard;
    static const StateProvider<int> trigger{[](Ref &) { return 0; }};
    static const Provider<int> follower{[](Ref &ref) {
        const int gen = ref.watch(trigger);
        // `gen` is captured by value, so each number heard tells which build registered the
        // listener: generation 1 hearing 6 records 1 * 100 + 6 = 106.
        ref.listen(baseProvider, [gen](const int &v) { heard.push_back(gen * 100 + v); });
        return gen;
    }};
    heard.clear();
    ProviderContainer container;
    auto sub = container.listen(follower, [](int) {});
    container.read(baseProvider.notifier()).set(5);
    container.read(trigger.notifier()).set(1); // rebuild: the first listener is gone
    container.read(baseProvider.notifier()).set(6);
    // Generation 0 heard 5 and generation 1 heard 6. Had the first listener outlived its build, a
    // plain 6 would be in the list too.
    EXPECT_EQ(heard, (std::vector<int>{5, 106}));
}

TEST(ProviderContainer, CyclesFailWithAClearError)
{
    // `first` is defined before the provider it depends on, so it goes through a pointer. The
    // pointer has to be set before the first read, since the body dereferences it.
    static const Provider<int> *second = nullptr;
    static const Provider<int> first{[](Ref &ref) { return ref.watch(*second) + 1; }, {.name = "first"}};
    static const Provider<int> secondDef{[](Ref &ref) { return ref.watch(first) + 1; }, {.name = "second"}};
    second = &secondDef;
    ProviderContainer container;
    // Caught by hand rather than with EXPECT_THROW because the message matters as well: it gives
    // the path by provider names, starting and ending with the one that closes the loop.
    try {
        container.read(first);
        FAIL() << "a cycle must fail";
    } catch (const CircularDependency &e) {
        EXPECT_STREQ(e.what(), "circular dependency between providers: first -> second -> first");
    }
}

TEST(ProviderContainer, AFailedBuildIsRethrownOnReadAndRecoversOnRebuild)
{
    static const StateProvider<bool> broken{[](Ref &) { return true; }};
    static const Provider<int> fragile{[](Ref &ref) {
        // The watch comes before the throw, so the failed build still depends on `broken`. That
        // dependency is what lets it recover when the flag changes.
        if (ref.watch(broken))
            throw std::runtime_error("indisponible");
        return 1;
    }};
    ProviderContainer container;
    EXPECT_THROW(container.read(fragile), std::runtime_error);
    // Nothing invalidates `fragile` directly: the changed dependency makes the next read build it
    // again instead of rethrowing the stored failure.
    container.read(broken.notifier()).set(false);
    EXPECT_EQ(container.read(fragile), 1);
}

// Async: futures, streams and async notifiers.

inline const StateProvider<int> idProvider{[](Ref &) { return 1; }};
// Takes the id before waiting, so one run works with one id throughout. Id 2 gives 20 after a
// millisecond, and a negative id fails after the same wait.
inline const FutureProvider<int> slowProvider{[](Ref &ref) -> Task<int> {
    const int id = ref.watch(idProvider);
    co_await Kovalu::Async::delay(std::chrono::milliseconds(1));
    if (id < 0)
        throw std::runtime_error("refusé");
    co_return id * 10;
}};

// Writes each state as its kind, then ":value" if it holds one, then "+error" if it is loading
// over an error. Loading is tested first, so a reload after a failure at 4 reads "loading:4+error"
// and a failure that keeps 20 reads "error:20".
std::vector<std::string> decrireEtats(const std::vector<AsyncValue<int>> &states)
{
    std::vector<std::string> out;
    for (const auto &s : states)
        out.push_back(QStringLiteral("%1%2%3")
                          .arg(s.isLoading() ? "loading" : s.hasError() ? "error" : "data")
                          .arg(s.hasValue() ? QStringLiteral(":%1").arg(*s.valueOrNull()) : QString())
                          .arg(s.hasError() && s.isLoading() ? "+error" : "")
                          .toStdString());
    return out;
}

TEST(FutureProvider, GoesThroughLoadingToDataAndKeepsThePreviousValueWhileReloading)
{
    using Kovalu::Testing::waitUntil;
    ProviderContainer container;
    std::vector<AsyncValue<int>> states;
    // Firing immediately records the initial loading state, which is there before any change could
    // be notified.
    auto sub = container.listen(slowProvider, [&](const AsyncValue<int> &v) { states.push_back(v); },
                                {.fireImmediately = true});
    ASSERT_TRUE(waitUntil([&] { return states.size() == 2; }));
    container.read(idProvider.notifier()).set(2);
    // Each new id adds two states, a loading one that carries the last value and then the outcome:
    // hence 2, 4 and 6.
    ASSERT_TRUE(waitUntil([&] { return states.size() == 4; }));
    container.read(idProvider.notifier()).set(-1); // fails while reloading: the last value stays
    ASSERT_TRUE(waitUntil([&] { return states.size() == 6; }));
    EXPECT_EQ(decrireEtats(states), (std::vector<std::string>{"loading", "data:10", "loading:10", "data:20", "loading:20",
                                                      "error:20"}));
    EXPECT_THROW(std::rethrow_exception(states.back().error()), std::runtime_error);
    // The handlers stand for data, error and loading in that order. The state still holds 20, yet
    // the error handler is chosen: an error takes precedence over a kept value.
    EXPECT_EQ(states.back().when([](int) { return 0; }, [](auto) { return 1; }, [] { return 2; }), 1);
}

TEST(FutureProvider, AResultOfAnOutdatedRunIsDropped)
{
    using Kovalu::Testing::waitUntil;
    ProviderContainer container;
    std::vector<AsyncValue<int>> states;
    auto sub = container.listen(slowProvider, [&](const AsyncValue<int> &v) { states.push_back(v); });
    container.read(slowProvider);
    // No event has been processed since the read, so the first run is still in its wait when the
    // id changes.
    container.read(idProvider.notifier()).set(3); // before the first run ends
    ASSERT_TRUE(waitUntil([&] { return container.read(slowProvider).hasValue(); }));
    // 10 never shows up, only 3 * 10. No loading entry either: without an earlier value to carry,
    // the restarted provider is loading just as it was before.
    EXPECT_EQ(decrireEtats(states), (std::vector<std::string>{"data:30"}));
}

TEST(FutureProvider, OverrideWithValueGivesDataAtOnce)
{
    // The body of the overridden future does not run: with id 9 it would have produced 90, after a
    // loading state.
    ProviderContainer container({slowProvider.overrideWithValue(5), idProvider.overrideWithValue(9)});
    EXPECT_EQ(container.read(slowProvider), AsyncValue<int>::data(5));
    EXPECT_EQ(container.read(idProvider), 9);
}

TEST(StreamProvider, FollowsItsSourceAndCancelsItOnRebuildAndDisposal)
{
    static Source<int> source;
    static const StreamProvider<int> live{[](Ref &ref) {
                                              // The value is not used. Watching it only gives the
                                              // test a way to force a rebuild, and with it a new
                                              // subscription.
                                              ref.watch(idProvider);
                                              return source.stream();
                                          },
                                          {.autoDispose = true}};
    // The source is static, so the emitters and the count left by an earlier run of the test have
    // to go.
    source = {};
    ProviderContainer container;
    std::vector<AsyncValue<int>> states;
    auto sub = container.listen(live, [&](const AsyncValue<int> &v) { states.push_back(v); },
                                {.fireImmediately = true});
    source.push(4);
    // The error does not erase the last value: the state becomes "error:4", and the rebuild below
    // turns it into "loading:4+error".
    source.listeners.back().error(std::make_exception_ptr(std::runtime_error("coupé")));
    container.read(idProvider.notifier()).set(2); // new subscription, old one cancelled
    EXPECT_EQ(source.cancelled, 1);
    source.listeners.front().value(99); // the cancelled one: ignored
    // Reaches both emitters, the cancelled one included, but only the current subscription
    // produces a state, so "data:5" appears once.
    source.push(5);
    EXPECT_EQ(decrireEtats(states), (std::vector<std::string>{"loading", "data:4", "error:4", "loading:4+error", "data:5"}));
    sub.cancel();
    // Without a listener the provider is disposed at the end of the turn, and that cancels the
    // second subscription as well.
    endTurn();
    EXPECT_EQ(source.cancelled, 2);
}

class Cart : public Notifier<QStringList> {
public:
    QStringList build() override { return {}; }
    // Builds a new list and hands it to setState instead of changing the current one in place, so
    // the change goes through the provider and its watchers follow.
    void add(const QString &item) { setState(state() + QStringList{item}); }
};
inline const NotifierProvider<Cart> cartProvider;

// Replaces only the initial content. `add` is inherited, so an overridden provider still runs the
// real command on top of the test article.
class FakeCart : public Cart {
public:
    QStringList build() override { return {"article de test"}; }
};

TEST(NotifierProvider, CommandsChangeTheStateAndOverridesReplaceTheNotifier)
{
    static const Provider<int> countProvider{[](Ref &ref) { return int(ref.watch(cartProvider).size()); }};
    ProviderContainer container;
    container.read(cartProvider.notifier()).add("pain");
    container.read(cartProvider.notifier()).add("lait");
    EXPECT_EQ(container.read(countProvider), 2);

    // The override takes a factory, which passes a newly made notifier over to the container
    // through a unique_ptr.
    ProviderContainer faked({cartProvider.overrideWith([] { return std::make_unique<FakeCart>(); })});
    faked.read(cartProvider.notifier()).add("pain");
    EXPECT_EQ(faked.read(cartProvider), (QStringList{"article de test", "pain"}));
}

class Session : public AsyncNotifier<QString> {
public:
    Task<QString> build() override
    {
        co_await Kovalu::Async::delay(std::chrono::milliseconds(1));
        co_return QStringLiteral("invité");
    }
    // The name is taken by value because a coroutine's reference parameter could dangle once the
    // caller has gone on.
    Task<> signIn(QString name)
    {
        // Shows the loading state without losing the name already there, so a failure below still
        // has a value to carry.
        setState(state().asLoading());
        auto stop = stopToken();
        co_await Kovalu::Async::delay(std::chrono::milliseconds(1));
        // The notifier may have been destroyed during the wait. The token is a local of the
        // coroutine, so it can be asked without touching the notifier, and this has to come before
        // any use of its state.
        if (stop.stopRequested())
            co_return;
        if (name.isEmpty())
            setState(AsyncValue<QString>::error(std::make_exception_ptr(std::runtime_error("nom vide"))).withPrevious(state()));
        else
            setState(AsyncValue<QString>::data(name));
    }
};
inline const AsyncNotifierProvider<Session> sessionProvider;

TEST(AsyncNotifierProvider, LoadsThenCommandsMoveItsState)
{
    ProviderContainer container;
    EXPECT_TRUE(container.read(sessionProvider).isLoading());
    ASSERT_TRUE(Kovalu::Testing::waitUntil([&] { return !container.read(sessionProvider).isLoading(); }));
    EXPECT_EQ(container.read(sessionProvider).requireValue(), "invité");

    Kovalu::Testing::await(container.read(sessionProvider.notifier()).signIn("Awa"));
    EXPECT_EQ(container.read(sessionProvider).requireValue(), "Awa");
    Kovalu::Testing::await(container.read(sessionProvider.notifier()).signIn(""));
    const auto failed = container.read(sessionProvider);
    EXPECT_TRUE(failed.hasError());
    // The failed sign-in keeps the earlier name: the loading state carried "Awa", and the error
    // state took it over from there.
    EXPECT_EQ(failed.valueOrNull(), "Awa");
}

} // namespace

// Values: what one change costs. A large value is copied at most once on its way from a stream
// into the provider, never by reads, listeners or reloads, and compared only when it is new.

struct Tally {
    static inline int copies = 0;
    static inline int comparisons = 0;
    // Called right before each measured step, so that the copies and comparisons of the
    // preparation are left out.
    static void reset() { copies = comparisons = 0; }
};

// One element of a large list: counts its copies and comparisons.
struct Counted {
    int value = 0;
    Counted(int v) : value(v) {}
    Counted(const Counted &other) : value(other.value) { ++Tally::copies; }
    // Moves are not counted. They are noexcept so that a growing vector moves its elements;
    // otherwise it would copy them and spoil the counts.
    Counted(Counted &&) noexcept = default;
    Counted &operator=(const Counted &other)
    {
        value = other.value;
        ++Tally::copies;
        return *this;
    }
    Counted &operator=(Counted &&) noexcept = default;
    // Vectors compare their sizes first and then their elements up to the first difference. Two
    // equal lists of 100 cost 100 comparisons, and lists that differ at the front cost one.
    bool operator==(const Counted &other) const
    {
        ++Tally::comparisons;
        return value == other.value;
    }
};
using Big = std::vector<Counted>;

// A hundred consecutive values from `first` on: big(0) holds 0 to 99 and adds up to 4950, big(1)
// holds 1 to 100 and adds up to 5050.
Big big(int first)
{
    Big list;
    for (int i = 0; i < 100; ++i)
        list.emplace_back(first + i);
    return list;
}

TEST(ProviderValues, AStreamEmissionCopiesItsValueOnceWhateverReadsAndListensToIt)
{
    static Source<Big> source;
    static const StreamProvider<Big> live{[](Ref &) { return source.stream(); }};
    static const Provider<int> sum{[](Ref &ref) {
        int total = 0;
        for (const Counted &c : ref.watch(live).requireValue())
            total += c.value;
        return total;
    }};
    source = {};
    ProviderContainer container;
    int heard = 0;
    auto plain = container.listen(live, [&](const AsyncValue<Big> &v) { heard += int(v.requireValue().size()); });
    auto withPrevious = container.listen(live, [&](const std::optional<AsyncValue<Big>> &previous, const AsyncValue<Big> &next) {
        // Adds 2 when the previous state was loading and the next has a value, and 1 when data
        // follows data.
        heard += int(previous->isLoading()) + int(next.hasValue());
    });
    auto derived = container.listen(sum, [](int) {});
    const Big first = big(0);
    const Big second = big(1);
    source.push(first);
    // The first list has already arrived, so the counts below belong to a replacement of one list
    // by another.
    Tally::reset();

    source.push(second);
    EXPECT_EQ(Tally::copies, 100); // once per element: the stream hands a reference over
    EXPECT_EQ(Tally::comparisons, 1); // against the previous list, up to the first difference
    Tally::reset();
    EXPECT_EQ(container.read(sum), 100 * 1 + 4950);
    EXPECT_EQ(container.read(live).requireValue().front().value, 1);
    const AsyncValue<Big> kept = container.read(live); // a copy of the state, not of the list
    EXPECT_EQ(kept.asLoading().withPrevious(kept).requireValue().size(), 100u);
    EXPECT_EQ(Tally::copies, 0);
    EXPECT_EQ(heard, 100 + 2 + 100 + 1); // the first value came after loading, the second after it

    source.push(second); // the same list again: compared in full, nobody told
    // The copy is made before the comparison, so an unchanged list still costs 100 copies although
    // no listener is called.
    EXPECT_EQ(Tally::copies, 100);
    EXPECT_EQ(Tally::comparisons, 100);
    EXPECT_EQ(heard, 203);
}

TEST(ProviderValues, AValueHandedOverIsKeptWithoutACopyThroughMapsAndProviders)
{
    static Source<Big> source;
    static const StreamProvider<Big> live{[](Ref &) { return source.stream(); }};
    static const StreamProvider<int> firsts{[](Ref &) {
        return source.stream().map([](const Big &list) { return list.front().value; });
    }};
    static const StreamProvider<Big> tails{[](Ref &) {
        // Keeps all but the first element, so this map alone costs 99 copies for each list it is
        // given.
        return source.stream().map([](const Big &list) { return Big(list.begin() + 1, list.end()); });
    }};
    source = {};
    ProviderContainer container;
    auto plain = container.listen(live, [](const AsyncValue<Big> &) {});
    // `hand` reaches the latest subscription only, so each call in this sequence feeds the
    // provider that was listened to just before it.
    source.hand(big(0));
    auto mapped = container.listen(firsts, [](const AsyncValue<int> &) {});
    source.hand(big(1));
    auto copied = container.listen(tails, [](const AsyncValue<Big> &) {});
    Tally::reset();
    source.hand(big(2)); // the listener of `tails`: its map copies 99 elements, hands them over
    EXPECT_EQ(Tally::copies, 99);
    EXPECT_EQ(container.read(tails).requireValue().size(), 99u);
    Tally::reset();
    // Listener 0 belongs to `live` and listener 1 to `firsts`. One keeps the list by moving it in,
    // the other only takes an int from it, so neither copies an element.
    source.listeners[0].value(big(3));
    source.listeners[1].value(big(4));
    EXPECT_EQ(Tally::copies, 0);
    EXPECT_EQ(container.read(live).requireValue().front().value, 3);
    EXPECT_EQ(container.read(firsts).requireValue(), 4);
    source.push(big(5)); // only shown: each keeper copies it once
    // 100 for `live` and 99 for the map of `tails`. `firsts` reads one number through the
    // reference and adds nothing.
    EXPECT_EQ(Tally::copies, 100 + 99);
}

TEST(ProviderValues, SharedStatesCompareByIdentityBeforeValue)
{
    const auto a = AsyncValue<Big>::data(big(0));
    // Equal to `a` in content but built separately, so only a comparison of the elements can tell
    // that they match.
    const auto b = AsyncValue<Big>::data(big(0));
    Tally::reset();
    EXPECT_EQ(a.asLoading(), AsyncValue<Big>::loading().withPrevious(a)); // a reload keeps the same list
    // The list is the same one, yet the states differ because one of them is loading. No element
    // has to be compared to find that out.
    EXPECT_NE(a, a.asLoading());
    EXPECT_EQ(a, AsyncValue<Big>(a));
    EXPECT_EQ(Tally::comparisons, 0);
    EXPECT_EQ(a, b);
    EXPECT_EQ(Tally::comparisons, 100);
    EXPECT_EQ(Tally::copies, 0);

    struct Opaque { // no ==: equal only to its own value
        int v;
    };
    const auto o = AsyncValue<Opaque>::data({1});
    EXPECT_EQ(o, AsyncValue<Opaque>(o));
    // The numbers match, but without an == two separately made values count as different.
    EXPECT_NE(o, AsyncValue<Opaque>::data({1}));
}

TEST(ProviderValues, ComputedAndSetValuesAreMovedInAndReadInPlace)
{
    static const StateProvider<Big> held{[](Ref &) { return big(0); }};
    static const Provider<Big> doubled{[](Ref &ref) {
        Big out;
        for (const Counted &c : ref.watch(held))
            out.emplace_back(c.value * 2);
        return out;
    }};
    ProviderContainer container;
    // A listener that asks for the previous list must not cause a copy either, and this one is
    // there so that the count covers it.
    auto sub = container.listen(doubled, [](const std::optional<Big> &, const Big &) {});
    Tally::reset();
    container.read(held.notifier()).set(big(5));
    // big(5) ends with 104, and twice that is 208.
    EXPECT_EQ(container.read(doubled).back().value, 208);
    // Two reads give the same address: a read returns a reference to the stored list.
    EXPECT_EQ(&container.read(doubled), &container.read(doubled));
    EXPECT_EQ(Tally::copies, 0);
}
