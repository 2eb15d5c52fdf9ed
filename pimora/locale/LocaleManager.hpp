#pragma once
// Per-language replacements for texts and sound addresses. Callers test `enable` first and
// then ask with the text (or URL) they would use; null means "keep your own". The table is the
// current locale's, or the default locale's when no table is registered under the current id
// (a key missing from the current table is not looked up in the default one).
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "pimora/locale/LocaleBatch.hpp"
#include "pimora/locale/descriptors/LocaleDesc.hpp"
#include "platform/core/ClassInfo.hpp"
#include "platform/core/String.hpp"
#include "platform/core/Value.hpp"

namespace pimora {

class LocaleManager {
public:
    static const platform::ClassInfo& staticClassInfo();
    // The one manager, made on first use.
    static LocaleManager& Instance();

    // Files a locale under the id at once and starts loading its file; onComplete (may be
    // empty) runs when the file has been read. An id already taken throws
    // "cant register 2 LocaleBatches with the same id" and loads nothing.
    void register_(const platform::String& xmlLocation, const platform::String& id, std::function<void()> onComplete = {});
    // Registers the locales one after the other (each file's load starts when the previous one
    // has been read, or has failed: a failure is logged and the batch goes on), then calls
    // onComplete. An empty list calls it at once.
    void registerBatch(const std::vector<LocaleDesc>& locales, std::function<void()> onComplete = {});

    // The replacement text for the key, or null. Does not look at enable.
    std::optional<platform::String> getAlternativeString(const platform::String& key) const;
    // The same among the chosen table's sounds.
    std::optional<platform::String> getAlternativeSound(const platform::String& key) const;
    // The text with its placeholders ("{{d" + a whole number not starting with 0 + "}}")
    // replaced by the values in the order the placeholders occur, the pieces between them
    // translated. order false: each piece is followed by the next placeholder run; true: each
    // run is followed by a piece. A placeholder without a value stays as it was.
    platform::String dynamicText(const platform::String& text, bool order, const std::vector<platform::Value>& values) const;

    const std::optional<platform::String>& currentLocale() const { return m_currentLocale; }
    // Also switches enable on, whatever the value.
    void setCurrentLocale(const std::optional<platform::String>& id);
    const std::optional<platform::String>& defaultLocale() const { return m_defaultLocale; }
    void setDefaultLocale(const std::optional<platform::String>& id) { m_defaultLocale = id; }
    bool enable() const { return m_enable; }
    void setEnable(bool value) { m_enable = value; }
    // The direction of the table that lookups use now (false when there is none).
    bool currentLeftToRight() const;

    std::shared_ptr<LocaleBatch> batch(const platform::String& id) const;

private:
    LocaleManager() = default;
    const LocaleBatch* chosenTable() const;
    void registerNext(std::shared_ptr<std::vector<LocaleDesc>> locales, size_t index, std::function<void()> onComplete);

    std::optional<platform::String> m_currentLocale;
    std::optional<platform::String> m_defaultLocale;
    bool m_enable = false;
    std::map<platform::String, std::shared_ptr<LocaleBatch>> m_batches;

    static std::unique_ptr<LocaleManager>& instanceSlot();
};

}  // namespace pimora
