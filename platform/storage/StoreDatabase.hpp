#pragma once
// The SQLite file behind the local stores: one row per store, keyed by the store's name as
// raw UTF-16 (so names are keys, never paths, and no two names collide), holding the
// store's encoded contents. Every write is one transaction, and the file runs in WAL mode,
// so a crash during a write leaves the previous contents or the new ones, never a mix.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "platform/core/String.hpp"

struct sqlite3;

namespace platform {

class StoreDatabase {
public:
    // Opens (creating the directory and the file when missing). A file that is no readable
    // database, or one left empty, is moved aside as "<file>.damaged-<time>" (kept, never
    // deleted) with one warning line, and a fresh database starts. IOError when that fails or
    // the file was written by a newer version. A file this open created is removed again
    // (with its -wal and -shm) when its schema cannot be written, with one warning line
    // naming SQLite's reason, before the IOError.
    explicit StoreDatabase(std::filesystem::path file);
    ~StoreDatabase();
    StoreDatabase(const StoreDatabase&) = delete;
    StoreDatabase& operator=(const StoreDatabase&) = delete;

    const std::filesystem::path& file() const { return m_file; }

    // The stored contents of a store, or nothing when it has none. IOError on failure.
    std::optional<std::string> read(StringView name);
    // Replaces a store's contents in one transaction. IOError (nothing changed) on failure.
    void write(StringView name, std::string_view blob);
    // Deletes a store's row. IOError on failure.
    void remove(StringView name);

private:
    std::filesystem::path m_file;
    sqlite3* m_db = nullptr;
    bool m_opening = false;

    struct Damaged;

    void open();
    void setAside(const std::string& reason);
    // IOError, or (while opening) Damaged when SQLite finds the file is no database or a
    // damaged one.
    [[noreturn]] void fail(const char* what) const;
    void exec(const char* sql);
};

}  // namespace platform
