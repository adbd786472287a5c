#pragma once

// What the writing connection of a file tells the reading one: whether the file is open (created
// or brought up to date by the writer, or refused with a failure), and whether it has been closed.
// The reader opens the file only once the writer has, so never before the schema is in place, and
// fails as the writer did. Internal to Database.
#include <condition_variable>
#include <exception>
#include <mutex>

namespace Kovalu::Sql::Detail {

class FileState {
public:
    // The writer's opening: success (null) or its failure. Only the first outcome counts.
    void opened(std::exception_ptr failure);
    // From now on, whoever waits gets `failure` (the database is closed).
    void closed(std::exception_ptr failure);
    // Blocks until the writer has opened the file; rethrows its failure, or the closing.
    void waitOpen() const;

private:
    mutable std::mutex _mutex;
    mutable std::condition_variable _settled;
    bool _done = false;
    std::exception_ptr _failure;
};

inline void FileState::opened(std::exception_ptr failure)
{
    {
        std::lock_guard lock(_mutex);
        if (_done)
            return;
        _done = true;
        _failure = std::move(failure);
    }
    _settled.notify_all();
}

inline void FileState::closed(std::exception_ptr failure)
{
    {
        std::lock_guard lock(_mutex);
        _done = true;
        _failure = std::move(failure);
    }
    _settled.notify_all();
}

inline void FileState::waitOpen() const
{
    std::unique_lock lock(_mutex);
    _settled.wait(lock, [this] { return _done; });
    if (_failure)
        std::rethrow_exception(_failure);
}

} // namespace Kovalu::Sql::Detail
