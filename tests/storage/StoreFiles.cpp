/*
 * Opens a store database file directly through SQLite so that tests can count its rows, check it
 * or plant a row. Each function opens its own short-lived connection through Db and finalizes its
 * statement before that connection closes. The file must already exist. rowCount turns a failure
 * to open into -1, while the other two let the exception out.
 */
#include "tests/storage/StoreFiles.hpp"

#include <sqlite3.h>

#include <stdexcept>

namespace storetest {

namespace {

struct Db {
    sqlite3* db = nullptr;
    explicit Db(const std::filesystem::path& file) {
        // Without SQLITE_OPEN_CREATE a missing file is an error, not a new empty database. A
        // failed open can still hand out a handle, and the destructor does not run when the
        // constructor throws, so it is closed here.
        if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
            sqlite3_close(db);
            throw std::runtime_error("cannot open " + file.string());
        }
    }
    ~Db() { sqlite3_close(db); }
};

}  // namespace

int rowCount(const std::filesystem::path& file) {
    try {
        Db d(file);
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(d.db, "SELECT count(*) FROM stores", -1, &st, nullptr) != SQLITE_OK) return -1;
        int n = sqlite3_step(st) == SQLITE_ROW ? sqlite3_column_int(st, 0) : -1;
        sqlite3_finalize(st);
        return n;
    } catch (const std::exception&) {
        return -1;
    }
}

std::string integrity(const std::filesystem::path& file) {
    Db d(file);
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(d.db, "PRAGMA integrity_check", -1, &st, nullptr) != SQLITE_OK)
        return sqlite3_errmsg(d.db);
    std::string answer = sqlite3_step(st) == SQLITE_ROW
                             ? reinterpret_cast<const char*>(sqlite3_column_text(st, 0))
                             : sqlite3_errmsg(d.db);
    sqlite3_finalize(st);
    return answer;
}

void writeRawRow(const std::filesystem::path& file, platform::StringView name, const std::string& blob) {
    std::string key;
    for (char16_t c : name) {
        // Low byte first: the code unit 0x0153 becomes the bytes 53 01. The key is bound as a
        // blob, which SQLite never finds equal to text.
        key.push_back(static_cast<char>(c & 0xff));
        key.push_back(static_cast<char>(c >> 8));
    }
    Db d(file);
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(d.db, "INSERT OR REPLACE INTO stores(name, data) VALUES(?1, ?2)", -1, &st,
                           nullptr) != SQLITE_OK)
        throw std::runtime_error(sqlite3_errmsg(d.db));
    sqlite3_bind_blob(st, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    sqlite3_bind_blob(st, 2, blob.data(), static_cast<int>(blob.size()), SQLITE_TRANSIENT);
    int rc = sqlite3_step(st);
    // Finalized before the result is checked, so a failed insert throws with no statement left
    // open.
    sqlite3_finalize(st);
    if (rc != SQLITE_DONE) throw std::runtime_error("insert failed");
}

}  // namespace storetest
