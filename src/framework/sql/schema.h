#pragma once

// How a database file is created and upgraded, driven by PRAGMA user_version:
//   stored 0          → create(c), then store `version`;
//   stored < version  → every step with stored < step.version, in ascending order, then store `version`;
//   stored > version  → refused with NewerFileError, as a file that is not a database is refused with
//                       CorruptError: both before anything is written, the file left byte for byte.
// The creation, or all the steps, and the storing of the version run in one transaction: a step
// that fails leaves the file at its old version with all its data, tables and columns, and the
// next opening starts again from there. So a step may move data between tables; it must not need
// to run outside a transaction (no VACUUM, no PRAGMA journal_mode or foreign_keys).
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
