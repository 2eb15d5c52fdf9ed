/*
 * Keeps named objects in memory and copies them to one SQLite file when their encoded form
 * changes. getLocal() looks in the registry's live map first, and only on a miss reads and decodes
 * the row. Each store remembers the encoding last known to be on disk, and flush() compares
 * against it to decide whether to write. The registry owns the stores and the database connection,
 * and writes what is pending when the process ends.
 */
#include "platform/storage/LocalStore.hpp"
#include "platform/core/ProcessState.hpp"

#include <pwd.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <vector>

#include "platform/core/Error.hpp"
#include "platform/storage/StoreCodec.hpp"
#include "platform/storage/StoreDatabase.hpp"

namespace platform {

namespace {

// Stands for "no row on disk": a new store starts with it as its stored form, so flushing one that
// was never filled touches no database.
const std::string& emptyEncoding() {
    static const std::string empty = StoreCodec::encode(Value::object());
    return empty;
}

std::string envText(const char* name) {
    const char* v = std::getenv(name);
    return v ? std::string(v) : std::string();
}

std::filesystem::path homeDirectory() {
    std::string home = envText("HOME");
    if (!home.empty()) return home;
    std::vector<char> buf(16384);
    passwd pw{};
    passwd* found = nullptr;
    // A zero result with found still null means the user has no entry. pw_dir points into buf, so
    // it is copied into the returned path before buf is destroyed.
    if (getpwuid_r(getuid(), &pw, buf.data(), buf.size(), &found) == 0 && found && pw.pw_dir &&
        *pw.pw_dir)
        return pw.pw_dir;
    return {};
}

}  // namespace

// The stores of the process, a slot of the process state.
struct LocalStore::Registry {
    std::filesystem::path directorySetting;
    std::unique_ptr<StoreDatabase> db;
    // Owning references: a store that no caller holds any more stays here with its unflushed
    // changes.
    std::map<String, std::shared_ptr<LocalStore>> live;

    StoreDatabase& database() {
        // The path is worked out on every call, so a changed setting or environment variable takes
        // effect at the next access. The old database is closed before the new one opens; if
        // opening throws, db stays null and the next call tries again.
        std::filesystem::path file = databaseFile();
        if (!db || db->file() != file) {
            db.reset();
            db = std::make_unique<StoreDatabase>(file);
        }
        return *db;
    }

    // Writes every changed live store; the texts of the failures.
    std::vector<std::string> flushChanged() {
        std::vector<std::string> failures;
        // Failures are caught per store, so one that cannot be written does not keep the rest from
        // being saved.
        for (auto& [name, store] : live) {
            try {
                store->flush();
            } catch (const Error& e) {
                failures.push_back(toUtf8(e.message));
            } catch (const std::exception& e) {
                failures.push_back(e.what());
            }
        }
        return failures;
    }

    // When the program ends, what changed is written; a reset between tests discards it.
    ~Registry() {
        if (ProcessState::ending())
            for (const std::string& failure : flushChanged())
                std::fprintf(stderr, "lexiquill: a local store was not saved: %s\n", failure.c_str());
        live.clear();
        db.reset();  // closing checkpoints the write-ahead log into the database file
    }
};

// Fetch it anew in each call: a reference kept across resetForTests() would dangle.
LocalStore::Registry& LocalStore::registry() { return ProcessState::get<Registry>(); }

LocalStore::LocalStore(String name, Value data, std::string stored)
    : m_name(std::move(name)), m_data(std::move(data)), m_stored(std::move(stored)) {}

// Slashes and dots pass, since a name is only a database key: "a/b" is valid, "a b" is not.
bool LocalStore::isValidName(StringView name) {
    if (name.empty()) return false;
    for (char16_t c : name) {
        switch (c) {
        case u'~': case u'%': case u'&': case u'\\': case u';': case u':': case u'"':
        case u'\'': case u',': case u'<': case u'>': case u'?': case u'#': case u' ':
            return false;
        default: break;
        }
    }
    return true;
}

std::shared_ptr<LocalStore> LocalStore::getLocal(StringView name) {
    if (!isValidName(name))
        throw ArgumentError(u"\"" + String(name) + u"\" cannot name a local store.");
    Registry& r = registry();
    String key(name);
    if (auto it = r.live.find(key); it != r.live.end()) return it->second;

    Value data = Value::object();
    std::string stored = emptyEncoding();
    // Nothing enters the live map until reading and decoding succeed, so after a failure the next
    // getLocal() reads the disk again.
    try {
        if (std::optional<std::string> blob = r.database().read(key)) {
            data = StoreCodec::decode(*blob);
            if (!data.isObject()) throw IOError(u"The stored data is damaged (not an object).");
            stored = std::move(*blob);
        }
    } catch (const Error& e) {
        throw IOError(u"The local store \"" + key + u"\" cannot be read: " + e.message);
    }
    // Plain new, because make_shared cannot reach the private constructor.
    std::shared_ptr<LocalStore> store(new LocalStore(key, std::move(data), std::move(stored)));
    r.live.emplace(std::move(key), store);
    return store;
}

void LocalStore::setDirectory(const std::filesystem::path& dir) {
    Registry& r = registry();
    r.directorySetting = dir;
    r.db.reset();
}

std::filesystem::path LocalStore::directory() {
    const Registry& r = registry();
    if (!r.directorySetting.empty()) return r.directorySetting;
    // A variable set to an empty string counts as unset here.
    if (std::string dir = envText("LEXIQUILL_DATA_DIR"); !dir.empty()) return dir;
    // The XDG base-directory rules say a relative XDG_DATA_HOME is to be ignored.
    if (std::filesystem::path xdg = envText("XDG_DATA_HOME"); xdg.is_absolute())
        return xdg / "lexiquill";
    std::filesystem::path home = homeDirectory();
    if (home.empty())
        throw IOError(u"No data directory: neither LEXIQUILL_DATA_DIR, XDG_DATA_HOME nor a "
                      u"home directory is known.");
    return home / ".local" / "share" / "lexiquill";
}

std::filesystem::path LocalStore::databaseFile() { return directory() / "stores.sqlite"; }

bool LocalStore::flushAll() { return registry().flushChanged().empty(); }

void LocalStore::resetForTests() { ProcessState::drop<Registry>(); }

void LocalStore::clear() {
    // Emptied in place, so Values handed out by data() see the change. m_stored is updated only
    // after the delete succeeds; until then it differs from the empty encoding if a row existed,
    // which makes the next flush() retry.
    m_data.asObject().clear();
    try {
        registry().database().remove(m_name);
    } catch (const Error& e) {
        throw IOError(u"Unable to clear the local store \"" + m_name + u"\": " + e.message);
    }
    m_stored = emptyEncoding();
}

String LocalStore::flush() {
    // Encoded outside the try block, so an encoding error reaches the caller unchanged, without
    // the message added below.
    std::string blob = StoreCodec::encode(m_data);
    if (blob == m_stored) return u"flushed";
    try {
        StoreDatabase& db = registry().database();
        // An empty store is not kept on disk, as after clear().
        if (blob == emptyEncoding())
            db.remove(m_name);
        else
            db.write(m_name, blob);
    } catch (const Error& e) {
        throw IOError(u"Unable to flush the local store \"" + m_name + u"\": " + e.message);
    }
    // Reached only after a successful write; on failure the old value stays and the store still
    // counts as changed.
    m_stored = std::move(blob);
    return u"flushed";
}

void LocalStore::close() {
    try {
        flush();
    } catch (const std::exception&) {
        // Still pending: written by the next flush or at exit.
    }
}

// Encodes the whole store on each call, unflushed changes included, so the cost grows with the
// contents.
size_t LocalStore::size() const { return StoreCodec::encode(m_data).size(); }

}  // namespace platform
