#pragma once

// Application state as providers. A provider is a global value that names a piece of state and
// says how to build it; the state itself lives in a `ProviderContainer` (one for the application,
// one per test), so two containers never share anything.
//
//   inline const StateProvider<int> shopIdProvider{[](Ref &) { return 0; }, {.name = "shopId"}};
//   inline const FutureProvider<QString> shopNameProvider{[](Ref &ref) -> Task<QString> {
//       co_return co_await fetchName(ref.watch(shopIdProvider)); }};   // re-run when the id changes
//
// Kinds: `Provider<T>` (computed value), `StateProvider<T>` (settable value), `FutureProvider<T>`
// (a task, seen as `AsyncValue<T>`), `StreamProvider<T>` (follows an `Async::Stream<T>`),
// `NotifierProvider<N>` / `AsyncNotifierProvider<N>` (a `Notifier<T>` / `AsyncNotifier<T>`
// subclass with commands, reached by `read(p.notifier())`), and `Family<P, Arg>` for any of
// them keyed by an argument (`==` and `qHash` or `std::hash`).
//
// In a body, `Ref` gives `watch` (value + rebuild on change), `read` (value only), `listen`
// (previous and next value, optional `fireImmediately`), `select` on any provider (`watch`
// or `listen` to a derived part; notified only when that part changes), `invalidate`,
// `invalidateSelf`, `onDispose` (runs before the next build and at disposal), `keepAlive` and
// `stopToken` (fires when the build is replaced or disposed: hand it to the build's requests).
// Providers are kept for the container's life unless `{.autoDispose = true}`: then they are
// disposed at the end of the event-loop turn in which nothing listens any more. Changes are
// propagated at once and without glitches: a provider rebuilds only when something it watches
// really changed, and each listener sees one notification per change. A provider that watches
// itself, directly or not, fails with `CircularDependency`. `ProviderContainer({p.overrideWith
// (...), q.overrideWithValue(v)})` replaces providers (tests, values fixed at start-up).
// Widgets follow providers with `Ui::Watcher`.
#include "framework/state/async_value.h"
#include "framework/state/provider_container.h"
#include "framework/state/providers.h"

namespace Kovalu::State {
using Async::Task;
} // namespace Kovalu::State
