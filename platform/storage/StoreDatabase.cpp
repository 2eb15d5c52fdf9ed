/*
 * Keeps named blobs in one SQLite table and recovers from an unusable file at startup. The
 * constructor runs open(), which configures the connection, checks the pages and creates the
 * schema if needed; if that reports damage, setAside() renames the file and open() runs once more.
 * Afterwards read(), write() and remove() each prepare their own statement on the shared handle.
 * SQL failures go through fail(), which reads the error left on that handle; m_opening decides
 * there whether damage can still lead to recovery or is an ordinary IOError.
 */
#include "platform/storage/StoreDatabase.hpp"

#include <sqlite3.h>
#include <sys/stat.h>

#include <cstdio>
#include <ctime>
#include <iterator>
#include <system_error>

#include "platform/core/Error.hpp"
#include "platform/runtime/Runtime.hpp"

namespace platform {

namespace {

constexpr int kSchemaVersion = 1;

// Writes two bytes per code unit, low byte first, so "A" becomes 0x41 0x00. Existing rows are
// found only while the key keeps exactly this form.
std::string nameKey(StringView name) {
    std::string key;
    key.reserve(name.size() * 2);
    for (char16_t c : name) {
        key.push_back(static_cast<char>(c & 0xff));
        key.push_back(static_cast<char>(c >> 8));
    }
    return key;
}

// A prepared statement that finalizes itself.
class Statement {
public:
    Statement(sqlite3* db, const char* sql) {
        if (sqlite3_prepare_v2(db, sql, -1, &m_stmt, nullptr) != SQLITE_OK) m_stmt = nullptr;
    }
    ~Statement() { sqlite3_finalize(m_stmt); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    explicit operator bool() const { return m_stmt != nullptr; }
    sqlite3_stmt* get() const { return m_stmt; }
    bool bindBlob(int i, std::string_view b) {
        // SQLITE_TRANSIENT makes SQLite copy the bytes at once. read() needs that: its temporary
        // key is gone before the statement is stepped.
        return sqlite3_bind_blob64(m_stmt, i, b.data(), b.size(), SQLITE_TRANSIENT) == SQLITE_OK;
    }

private:
    sqlite3_stmt* m_stmt = nullptr;
};

void warn(const String& line) {
    if (Runtime* rt = Runtime::existing())
        rt->log(line);
    else
        std::fprintf(stderr, "%s\n", toUtf8(line).c_str());
}

std::filesystem::path withSuffix(const std::filesystem::path& file, const char* suffix) {
    std::filesystem::path out = file;
    out += suffix;
    return out;
}

constexpr const char* kCompanions[] = {"-wal", "-shm"};

}  // namespace

// What open() throws for a file that is there but is no readable database.
struct StoreDatabase::Damaged {
    std::string reason;
};

StoreDatabase::StoreDatabase(std::filesystem::path file) : m_file(std::move(file)) {
    std::error_code ec;
    std::filesystem::path dir = m_file.parent_path();
    if (!dir.empty() && !std::filesystem::exists(dir, ec)) {
        std::filesystem::create_directories(dir, ec);
        if (ec)
            throw IOError(u"Cannot create the data directory " + fromUtf8(dir.string()) + u": " +
                          fromUtf8(ec.message()));
        // The stores hold identifiers and user data: keep a new directory private.
        ::chmod(dir.c_str(), 0700);
    }
    // Every open writes the schema, so an empty file without a write-ahead log to replay holds
    // nothing any run wrote: something emptied it. Like a damaged one, it is kept aside (never
    // deleted) and a fresh database takes its place, so the stores work again.
    const std::filesystem::path wal = withSuffix(m_file, "-wal");
    // A missing file is not a regular one, so a first run does not count as emptied, and neither
    // does a file whose size cannot be read. A zero-length log counts as no log.
    const bool empty = std::filesystem::is_regular_file(m_file, ec) && std::filesystem::file_size(m_file, ec) == 0 &&
                       !ec && !(std::filesystem::exists(wal, ec) && std::filesystem::file_size(wal, ec) > 0);
    if (empty) setAside("it is empty");
    // Only Damaged leads to a fresh start; an IOError, such as the one for a newer schema, passes
    // through and leaves the file under its name. The second attempt turns Damaged into IOError
    // because callers cannot name the private type.
    try {
        open();
    } catch (const Damaged& damaged) {
        setAside(damaged.reason);
        try {
            open();
        } catch (const Damaged& again) {
            throw IOError(u"Cannot start a fresh store database " + fromUtf8(m_file.string()) + u": " +
                          fromUtf8(again.reason));
        }
    }
}

void StoreDatabase::open() {
    struct Opening {
        bool& flag;
        explicit Opening(bool& f) : flag(f) { flag = true; }
        ~Opening() { flag = false; }
    } opening(m_opening);
    std::error_code ec;
    // Recorded before SQLite can create anything; afterwards a new file could not be told from an
    // old one, and discardCreated() must not delete what was there before.
    const bool existed = std::filesystem::exists(m_file, ec);
    bool companionExisted[std::size(kCompanions)];
    for (size_t i = 0; i < std::size(kCompanions); ++i)
        companionExisted[i] = std::filesystem::exists(withSuffix(m_file, kCompanions[i]), ec);
    // A file this open created and could not give its schema (a full disk on a first run)
    // holds nothing: it goes, so that the next open does not take it for an emptied store.
    auto discardCreated = [&](const std::string& reason) {
        if (existed) return;
        std::filesystem::remove(m_file, ec);
        for (size_t i = 0; i < std::size(kCompanions); ++i)
            if (!companionExisted[i]) std::filesystem::remove(withSuffix(m_file, kCompanions[i]), ec);
        warn(u"[LocalStore] warning: the store database " + fromUtf8(m_file.string()) + u" could not be created (" +
             fromUtf8(reason) + u"); the unfinished file was removed");
    };
    int rc = sqlite3_open_v2(m_file.c_str(), &m_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                             nullptr);
    if (rc != SQLITE_OK) {
        // SQLite can return a handle even when opening fails, so the message is taken from it
        // before it is closed; with no handle, the result code gives the text.
        std::string msg = m_db ? sqlite3_errmsg(m_db) : sqlite3_errstr(rc);
        sqlite3_close(m_db);
        m_db = nullptr;
        if (std::filesystem::exists(m_file, ec)) discardCreated(msg);
        throw IOError(u"Cannot open the store database " + fromUtf8(m_file.string()) + u": " +
                      fromUtf8(msg));
    }
    // Set before the switch to WAL, since SQLite gives the -wal and -shm files the permissions of
    // the database file.
    if (!existed) ::chmod(m_file.c_str(), 0600);
    try {
        sqlite3_busy_timeout(m_db, 5000);
        // WAL: a commit is atomic and a crash mid-write rolls back on the next open. NORMAL
        // keeps that guarantee for process crashes without an fsync per flush.
        exec("PRAGMA journal_mode=WAL");
        exec("PRAGMA synchronous=NORMAL");
        {
            // quick_check answers with a single row "ok" for a sound file and otherwise with rows
            // describing problems, so the first row is enough. These problems arrive as results,
            // not as error codes, hence the direct throw of Damaged below.
            Statement st(m_db, "PRAGMA quick_check");
            if (!st || sqlite3_step(st.get()) != SQLITE_ROW) fail("checking the file");
            const auto* verdict = reinterpret_cast<const char*>(sqlite3_column_text(st.get(), 0));
            if (!verdict || std::string_view(verdict) != "ok") throw Damaged{"its pages are damaged"};
        }
        int version = 0;
        {
            Statement st(m_db, "PRAGMA user_version");
            if (!st || sqlite3_step(st.get()) != SQLITE_ROW) fail("reading the schema version");
            version = sqlite3_column_int(st.get(), 0);
        }
        if (version > kSchemaVersion)
            throw IOError(u"The store database " + fromUtf8(m_file.string()) +
                          u" was written by a newer version of the program.");
        if (version < kSchemaVersion) {
            // Table and version are committed together, so version 1 implies that the table
            // exists. IF NOT EXISTS covers another process that finished this step after the
            // version was read here.
            exec("BEGIN IMMEDIATE");
            exec("CREATE TABLE IF NOT EXISTS stores (name BLOB PRIMARY KEY, data BLOB NOT NULL)");
            exec("PRAGMA user_version=1");
            exec("COMMIT");
        }
    } catch (...) {
        // Unwinding has already finalized the statements, so the close can succeed; the message
        // must be copied before it. The handle is closed here because a constructor that throws
        // does not run the destructor.
        const std::string reason = sqlite3_errmsg(m_db);
        sqlite3_close(m_db);
        m_db = nullptr;
        discardCreated(reason);
        throw;
    }
}

void StoreDatabase::setAside(const std::string& reason) {
    // "<file>.damaged-<UTC time>", with a counter when that name is taken.
    char stamp[32];
    const std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &utc);
    std::error_code ec;
    std::filesystem::path aside;
    for (int n = 0;; ++n) {
        aside = m_file;
        aside += std::string(".damaged-") + stamp + (n ? "-" + std::to_string(n) : "");
        if (!std::filesystem::exists(aside, ec)) break;
    }
    std::filesystem::rename(m_file, aside, ec);
    if (ec)
        throw IOError(u"The store database " + fromUtf8(m_file.string()) + u" cannot be used (" + fromUtf8(reason) +
                      u") nor moved aside: " + fromUtf8(ec.message()));
    // SQLite finds these files by the database's name, so they take the new name too. The log may
    // hold commits not yet in the main file, and it must not be left beside the fresh database.
    for (const char* companion : kCompanions) {
        const std::filesystem::path from = withSuffix(m_file, companion);
        if (std::filesystem::exists(from, ec)) std::filesystem::rename(from, withSuffix(aside, companion), ec);
    }
    warn(u"[LocalStore] warning: the store database " + fromUtf8(m_file.string()) + u" could not be used (" +
         fromUtf8(reason) + u"); it was kept as " + fromUtf8(aside.string()) + u" and a fresh one started");
}

StoreDatabase::~StoreDatabase() { sqlite3_close(m_db); }

void StoreDatabase::fail(const char* what) const {
    const int code = sqlite3_errcode(m_db);
    if (m_opening && (code == SQLITE_NOTADB || code == SQLITE_CORRUPT)) throw Damaged{sqlite3_errmsg(m_db)};
    throw IOError(u"Store database " + fromUtf8(m_file.string()) + u": " + fromUtf8(what) +
                  u" failed: " + fromUtf8(sqlite3_errmsg(m_db)));
}

void StoreDatabase::exec(const char* sql) {
    Statement st(m_db, sql);
    if (!st) fail(sql);
    int rc;
    while ((rc = sqlite3_step(st.get())) == SQLITE_ROW) {
    }
    if (rc != SQLITE_DONE) fail(sql);
}

std::optional<std::string> StoreDatabase::read(StringView name) {
    Statement st(m_db, "SELECT data FROM stores WHERE name = ?1");
    if (!st || !st.bindBlob(1, nameKey(name))) fail("reading a store");
    int rc = sqlite3_step(st.get());
    if (rc == SQLITE_DONE) return std::nullopt;
    if (rc != SQLITE_ROW) fail("reading a store");
    const void* data = sqlite3_column_blob(st.get(), 0);
    int size = sqlite3_column_bytes(st.get(), 0);
    // A zero-length blob also comes back as null, so the error code separates an empty store from
    // running out of memory. The bytes are copied below because they belong to the statement,
    // which is finalized on return.
    if (!data && sqlite3_errcode(m_db) == SQLITE_NOMEM) fail("reading a store");
    return std::string(static_cast<const char*>(data), data ? static_cast<size_t>(size) : 0);
}

void StoreDatabase::write(StringView name, std::string_view blob) {
    // Stands outside the try block: when BEGIN fails there is no transaction to roll back.
    exec("BEGIN IMMEDIATE");
    try {
        Statement st(m_db,
                     "INSERT INTO stores(name, data) VALUES(?1, ?2) "
                     "ON CONFLICT(name) DO UPDATE SET data = excluded.data");
        if (!st || !st.bindBlob(1, nameKey(name)) || !st.bindBlob(2, blob) ||
            sqlite3_step(st.get()) != SQLITE_DONE)
            fail("writing a store");
        exec("COMMIT");
    } catch (...) {
        // Called directly, not through exec(), so that a failing rollback cannot replace the error
        // being rethrown.
        sqlite3_exec(m_db, "ROLLBACK", nullptr, nullptr, nullptr);
        throw;
    }
}

void StoreDatabase::remove(StringView name) {
    // Deleting a name that has no row also ends in SQLITE_DONE, so it is not an error.
    Statement st(m_db, "DELETE FROM stores WHERE name = ?1");
    if (!st || !st.bindBlob(1, nameKey(name)) || sqlite3_step(st.get()) != SQLITE_DONE)
        fail("deleting a store");
}

}  // namespace platform
