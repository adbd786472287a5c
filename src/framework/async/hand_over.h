#pragma once

// How a thread of our own runs a caller's work (Async::Worker, Async::JobThread): the work, then
// what may follow it there, is given to the thread through its `post`; the caller resumes on its
// own thread (which needs an event loop) with the work's result or exception. A caller whose
// thread has ended by then is never resumed.
#include "framework/async/outcome.h"
#include "framework/async/task.h"

#include <coroutine>
#include <functional>
#include <type_traits>

namespace Kovalu::Async::detail {

// Awaiting it posts `work` then `afterwards`; the caller resumes once `work` is done, before
// `afterwards` runs.
class HandOver {
public:
    using Post = std::function<void(std::function<void()>)>;
    HandOver(Post post, std::function<void()> work, std::function<void()> afterwards)
        : _post(std::move(post))
        , _work(std::move(work))
        , _afterwards(std::move(afterwards))
    {
    }
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> caller);
    void await_resume() const noexcept {}

private:
    Post _post;
    std::function<void()> _work;
    std::function<void()> _afterwards;
};

template <typename Fn>
auto runThere(HandOver::Post post, Fn fn, std::function<void()> afterwards) -> Task<std::invoke_result_t<Fn &>>
{
    using R = std::invoke_result_t<Fn &>;
    Outcome<R> outcome;
    co_await HandOver(std::move(post), [&] { outcome.capture(fn); }, std::move(afterwards));
    co_return outcome.take();
}

} // namespace Kovalu::Async::detail
