#pragma once
// The runtime's named local stores of Values. One live object per name per process: a second
// getLocal of a name gives the same object, so a change or a clear through one holder is seen
// by all. All stores live in one SQLite file, stores.sqlite, in the data directory; names are
// keys in it, never paths. flush() writes a store in one transaction; what was not flushed is
// written when the process ends normally (exit or return from main).
//
// The data directory is, in this order: the setting setDirectory(), the environment variable
// LEXIQUILL_DATA_DIR, $XDG_DATA_HOME/lexiquill, ~/.local/share/lexiquill.
//
// One-thread use, like the runtime itself. Stores stay usable until the process ends (also
// from static destructors that run after the exit-time write).
#include <cstddef>
#include <filesystem>
#include <memory>

#include "platform/core/String.hpp"
#include "platform/core/Value.hpp"

namespace platform {

class LocalStore {
public:
    // ArgumentError for a name that is empty or holds one of  ~ % & \ ; : " ' , < > ? #  or a
    // space (the characters the runtime refused). IOError when the database cannot be opened
    // or this store's stored contents cannot be read (it is then not opened, so nothing can
    // overwrite what is on disk).
    static std::shared_ptr<LocalStore> getLocal(StringView name);
    static bool isValidName(StringView name);

    // The data directory setting; an empty path returns to the environment's choice. Set it
    // before the first getLocal; a later change moves the next writes of the live stores.
    static void setDirectory(const std::filesystem::path& dir);
    static std::filesystem::path directory();  // IOError when no home directory can be found
    static std::filesystem::path databaseFile();  // directory() / "stores.sqlite"

    // Writes every live store that changed since it was read or written. Returns false when
    // one of them could not be written (it stays pending). Runs by itself at normal exit.
    static bool flushAll();

    // Tests only: forget every live store without writing it (as if the process had ended
    // without its exit-time write), close the database and drop the directory setting.
    static void resetForTests();

    const String& name() const { return m_name; }
    // The store's members: an object Value shared with the store, so data().set(k, v) changes it.
    Value data() const { return m_data; }
    Value get(StringView key) const { return m_data.get(key); }  // undefined when absent
    bool has(StringView key) const { return m_data.has(key); }
    void set(StringView key, Value value) { m_data.set(key, std::move(value)); }
    bool remove(StringView key) { return m_data.remove(key); }

    // Empties the store and deletes it from disk at once. IOError when the delete fails (the
    // store is empty in memory and the delete is retried by the next flush or at exit).
    void clear();
    // Writes the whole store in one transaction; returns "flushed". IOError
    // when the write fails (RangeError when a value nests too deeply to be stored); the disk
    // then keeps what it had and the changes stay pending.
    String flush();
    // Writes pending changes, as the runtime did when a store was let go. A failure is not
    // reported here: the changes stay pending for the next flush or the exit-time write. The
    // object stays this name's live store.
    void close();
    // Bytes of the stored form of the current contents.
    size_t size() const;

    LocalStore(const LocalStore&) = delete;
    LocalStore& operator=(const LocalStore&) = delete;

private:
    struct Registry;
    LocalStore(String name, Value data, std::string stored);
    static Registry& registry();

    String m_name;
    Value m_data;
    std::string m_stored;  // the encoded form of what is on disk (an empty object: no row)
};

}  // namespace platform
