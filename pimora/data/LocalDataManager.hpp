#pragma once
// A key-value store over one named local store of the platform. The data lives in the store,
// not in this object: every operation opens the store of that name (one live store per name).
#include <cstddef>

#include "platform/core/ClassInfo.hpp"
#include "platform/core/String.hpp"
#include "platform/core/Value.hpp"

namespace pimora {

class LocalDataManager {
public:
    static const platform::ClassInfo& staticClassInfo();
    // platform::Error "\"<name>\" is either null or is not a legal shared object identifier."
    // for an empty name or one the platform refuses.
    explicit LocalDataManager(platform::String sharedObjectName);
    // The same error, with the text null for the name.
    explicit LocalDataManager(std::nullptr_t);

    const platform::String& sharedObjectName() const { return m_name; }

    // Stores the value and writes the store to disk at once.
    void saveOrUpdate(platform::StringView key, platform::Value value);
    // Undefined when the key holds nothing.
    platform::Value load(platform::StringView key) const;
    // Removals reach the disk with the next saveOrUpdate (or the platform's own write).
    void clearEntry(platform::StringView key);
    void purge();

private:
    platform::String m_name;
};

}  // namespace pimora
