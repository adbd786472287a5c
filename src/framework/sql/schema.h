#pragma once

// How a database file is created and upgraded, driven by PRAGMA user_version:
//   stored 0          → create(c), then store `version`;
//   stored < version  → every step with stored < step.version, in ascending order, then store `version`;
//   stored > version  → refused with NewerFileError, as a file that is not a database is refused with
//                       CorruptError: both before anything is written, the file left byte for byte.
// Steps are not wrapped in one transaction and the version is stored only after all have run, so
// each step must be safe to run again (CREATE TABLE IF NOT EXISTS, Connection::addColumnIfMissing).
#include <chrono>
#include <functional>
#include <vector>

namespace Kovalu::Sql {

class Connection;
class Error;

struct Schema {
    struct Step {
        int version;
        std::function<void(Connection &)> run;
    };

    int version = 1;
    std::function<void(Connection &)> create;
    std::vector<Step> steps;
    // Called on the worker with the error refusing the file (above), to throw the application's own
    // error in its place; what it throws is remembered like any failure of the opening.
    std::function<void(const Error &refusal)> refused = {};
};

enum class Synchronous { Normal, Full };

struct Options {
    // FULL makes every commit durable before it returns (a receipt is printed right after the
    // commit of a sale); NORMAL in WAL mode may lose the last commits on a power cut.
    Synchronous synchronous = Synchronous::Full;
    std::chrono::milliseconds busyTimeout{5000};
};

} // namespace Kovalu::Sql
