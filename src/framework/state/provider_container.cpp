/*
 * Provider state is refreshed by pushing marks and pulling rebuilds: a change marks dependents for
 * a check and queues the listened ones, and a later refresh compares version numbers to decide
 * whether to rebuild. Each build has its own Ref, disposers, subscriptions and dependency links,
 * torn down before the next build or disposal. The container maps keys to elements and starts
 * draining its queue only when no refresh is running. Disposal is decided in a queued event-loop
 * call, so an element dropped and picked up again in the same turn survives.
 */
#include "framework/state/provider_container.h"

#include "framework/async/task.h"

#include <QMetaObject>

namespace Kovalu::State {
namespace detail {

void reportListenerFailure(std::exception_ptr error)
{
    Async::reportUnhandled(error);
}

ElementBase::ElementBase(ProviderContainer &container, Key key, ProviderOptions options)
    : _container(container), _key(std::move(key)), _options(std::move(options))
{
}

ElementBase::~ElementBase() = default;

QString ElementBase::name() const
{
    return _options.name.isEmpty() ? QStringLiteral("unnamed provider") : _options.name;
}

void ElementBase::ensureFresh()
{
    // Reached again while its own body runs: if a watches b and b watches a, the message ends in
    // "a -> b -> a".
    if (_status == Status::Building) {
        QStringList chain;
        for (const auto *element : _container._building)
            chain << element->name();
        chain << name();
        throw CircularDependency("circular dependency between providers: "
                                 + chain.join(QStringLiteral(" -> ")).toStdString());
    }
    if (_status == Status::Clean)
        return;
    ++_container._busy;
    struct Done {
        ProviderContainer &c;
        ~Done()
        {
            // Only the outermost refresh flushes, so queued elements wait until nested builds are
            // finished; this also runs when a build throws.
            if (--c._busy == 0)
                c.flush();
        }
    } done{_container};
    if (_status == Status::Check) {
        // A copy: refreshing a dependency may notify listeners that read this element again.
        const auto dependencies = _dependencies;
        // Stops at the first real change: a dependency seen at version 4 and now at 5, with no
        // selection to call it unchanged, turns Check into Dirty.
        for (std::size_t i = 0; i < dependencies.size() && _status == Status::Check; ++i) {
            auto &dependency = dependencies[i];
            dependency.element->ensureFresh();
            if (dependency.element->_version == dependency.seenVersion)
                continue;
            if (dependency.unchanged && dependency.unchanged()) {
                // The refresh above may have replaced the live list, so the slot is matched again
                // before its version moves on.
                if (i < _dependencies.size() && _dependencies[i].element == dependency.element)
                    _dependencies[i].seenVersion = dependency.element->_version;
                continue;
            }
            _status = Status::Dirty;
        }
        // Nothing relevant changed: the version stays as it is, so dependents of this element can
        // skip their rebuild too.
        if (_status == Status::Check)
            _status = Status::Clean;
    }
    if (_status == Status::Dirty)
        rebuild();
}

void ElementBase::rebuild()
{
    resetBuild();
    ++_generation;
    _ref = std::make_shared<Ref>(*this);
    _status = Status::Building;
    _container._building.push_back(this);
    struct Pop {
        ProviderContainer &c;
        ~Pop() { c._building.pop_back(); }
    } pop{_container};
    build();
    // The status may have moved on during the build; only an untouched Building becomes Clean.
    if (_status == Status::Building)
        _status = Status::Clean;
}

void ElementBase::resetBuild()
{
    // Stopped before the disposers run, so a disposer that goes through the old Ref gets a
    // StateError, reported below.
    if (_ref)
        _ref->_stop.requestStop();
    auto disposers = std::exchange(_disposers, {});
    for (auto &disposer : disposers) {
        try {
            disposer();
        } catch (...) {
            reportListenerFailure(std::current_exception());
        }
    }
    _buildSubscriptions.clear();
    _keepAlive = 0;
    for (const auto &dependency : std::exchange(_dependencies, {})) {
        auto &dependents = dependency.element->_dependents;
        // Removes one entry per link: a provider watched twice is listed twice and erased twice.
        if (auto it = std::find(dependents.begin(), dependents.end(), this); it != dependents.end())
            dependents.erase(it);
        dependency.element->scheduleDisposalCheck();
    }
}

void ElementBase::invalidate()
{
    if (_status == Status::Building)
        return;
    _status = Status::Dirty;
    // Without listeners the element just stays Dirty until it is read or a listened dependent
    // pulls it.
    if (_listeners > 0)
        _container.enqueue(*this);
    markDependents();
    _container.flush();
}

void ElementBase::changed()
{
    ++_version;
    markDependents();
}

void ElementBase::markDependents()
{
    for (auto *dependent : _dependents) {
        // Keeps Dirty from being weakened to Check, and a diamond of dependents from being walked
        // twice.
        if (dependent->_status != Status::Clean)
            continue;
        dependent->_status = Status::Check;
        if (dependent->_listeners > 0)
            _container.enqueue(*dependent);
        dependent->markDependents();
    }
}

void ElementBase::addDependency(ElementBase &dependency, std::function<bool()> unchanged)
{
    // The raw pointers hold because an element with dependents counts as listened and is not
    // disposed by a queued check.
    _dependencies.push_back({&dependency, dependency._version, std::move(unchanged)});
    dependency._dependents.push_back(this);
}

void ElementBase::addBuildSubscription(Subscription subscription)
{
    _buildSubscriptions.push_back(std::move(subscription));
}

void ElementBase::addDisposer(std::function<void()> disposer)
{
    _disposers.push_back(std::move(disposer));
}

void ElementBase::retain()
{
    ++_keepAlive;
}

void ElementBase::release(quint64 generation)
{
    // A link taken in generation 3 and closed in generation 4 does nothing: the rebuild already
    // reset the count.
    if (generation != _generation || _keepAlive == 0)
        return;
    --_keepAlive;
    scheduleDisposalCheck();
}

void ElementBase::listenerRemoved()
{
    --_listeners;
    scheduleDisposalCheck();
}

void ElementBase::scheduleDisposalCheck()
{
    if (_options.autoDispose && !isListened())
        _container.scheduleDisposalCheck(weak_from_this());
}

} // namespace detail

detail::ElementBase &Ref::self() const
{
    auto element = _element.lock();
    if (!element || _stop.stopRequested())
        throw StateError("a provider's reference was used after the provider rebuilt or was disposed");
    return *element;
}

void Ref::invalidateSelf()
{
    self().invalidate();
}

void Ref::onDispose(std::function<void()> disposer)
{
    self().addDisposer(std::move(disposer));
}

KeepAliveLink Ref::keepAlive()
{
    auto &element = self();
    element.retain();
    return KeepAliveLink(element.weak_from_this(), element.generation());
}

ProviderContainer::ProviderContainer(std::vector<Override> overrides) : _overrides(std::move(overrides)) {}

ProviderContainer::~ProviderContainer()
{
    _fin.requestStop();
    _disposing = true;
    // Every element is unlinked before any is destroyed, since unlinking writes into the
    // dependencies' own lists.
    for (auto &[key, element] : _elements)
        element->resetBuild();
    _elements.clear();
}

std::shared_ptr<detail::ElementBase> ProviderContainer::create(const detail::Key &key,
                                                               const detail::ElementMaker &fallback)
{
    const Override *chosen = nullptr;
    for (const auto &candidate : _overrides) {
        if (candidate._key == key) {
            chosen = &candidate;
            break;
        }
        // An exact key beats a family wherever it stands: with overrides for family F, then F(3),
        // key F(3) takes the second and F(4) the first.
        if (!chosen && candidate._wholeFamily && candidate._key.origin == key.origin)
            chosen = &candidate;
    }
    auto element = chosen ? chosen->_make(*this, key) : fallback(*this, key);
    _elements.emplace(key, element);
    // A provider that is only read never loses a listener, so its first disposal check is queued
    // here.
    element->scheduleDisposalCheck();
    return element;
}

void ProviderContainer::enqueue(detail::ElementBase &element)
{
    _pending.push_back(element.weak_from_this());
}

void ProviderContainer::flush()
{
    // A nested call can return at once: the running loop also takes entries added meanwhile.
    if (_flushing || _busy > 0 || _disposing)
        return;
    _flushing = true;
    struct Reset {
        bool &flag;
        ~Reset() { flag = false; }
    } reset{_flushing};
    while (!_pending.empty()) {
        auto element = _pending.front().lock();
        _pending.pop_front();
        if (!element)
            continue;
        try {
            element->ensureFresh();
        } catch (...) {
            Async::reportUnhandled(std::current_exception());
        }
    }
}

void ProviderContainer::scheduleDisposalCheck(std::weak_ptr<detail::ElementBase> element)
{
    if (_disposing)
        return;
    QMetaObject::invokeMethod(
        &_context,
        [this, element] {
            auto alive = element.lock();
            if (alive && !alive->isListened())
                dispose(*alive);
        },
        Qt::QueuedConnection);
}

void ProviderContainer::dispose(detail::ElementBase &element)
{
    // Erasing drops the map's pointer while the key passed to it still lives inside the element.
    auto keep = element.shared_from_this();
    element.resetBuild();
    _elements.erase(element.key());
}

} // namespace Kovalu::State
