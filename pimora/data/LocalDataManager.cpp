/*
 * Holds only a validated store name and opens the platform store by that name for each operation.
 * Saving flushes at once, while removals change the store without a flush.
 */
#include "pimora/data/LocalDataManager.hpp"

#include "platform/core/Error.hpp"
#include "platform/storage/LocalStore.hpp"

namespace pimora {

PLATFORM_DEFINE_CLASS_INFO(LocalDataManager, u"data::LocalDataManager", nullptr)

using platform::LocalStore;
using platform::String;
using platform::StringView;
using platform::Value;

namespace {

[[noreturn]] void refuseName(StringView shown) {
    String message = u"\"";
    message += shown;
    message += u"\" is either null or is not a legal shared object identifier.";
    throw platform::Error(std::move(message));
}

}  // namespace

LocalDataManager::LocalDataManager(String sharedObjectName) : m_name(std::move(sharedObjectName)) {
    // An empty name is refused here and shows in the message as an empty pair of quotes.
    if (m_name.empty() || !LocalStore::isValidName(m_name)) refuseName(m_name);
}

// Takes a literal nullptr and always throws, so no manager without a name can exist.
LocalDataManager::LocalDataManager(std::nullptr_t) { refuseName(u"null"); }

void LocalDataManager::saveOrUpdate(StringView key, Value value) {
    auto store = LocalStore::getLocal(m_name);
    store->set(key, std::move(value));
    store->flush();
}

Value LocalDataManager::load(StringView key) const { return LocalStore::getLocal(m_name)->get(key); }

void LocalDataManager::clearEntry(StringView key) { LocalStore::getLocal(m_name)->remove(key); }

void LocalDataManager::purge() {
    auto store = LocalStore::getLocal(m_name);
    // Removes entry by entry, leaving the store itself open and usable.
    for (const String& key : store->data().keys()) store->remove(key);
}

}  // namespace pimora
