#pragma once
// One locale file: its texts and sound addresses by key, and its direction. Loading starts at
// construction; the file is read when its load completes.
//
// Locale XML: a root of any name with a `strings` child (attribute leftToRight, true only for
// the exact text "true"; missing means right to left) and a `sounds` child; every child of
// either is one entry with `key` and `value` attributes (missing ones read ""). Text values of
// a right-to-left file are stored reversed by code point (surrogate pairs kept whole); sound
// values never are. A key appears at most once among the texts and once among the sounds.
#include <functional>
#include <map>
#include <memory>
#include <optional>

#include "platform/core/ClassInfo.hpp"
#include "platform/core/String.hpp"
#include "platform/events/Event.hpp"

namespace platform {
class URLLoader;
}

namespace pimora {

class LocaleBatch : public std::enable_shared_from_this<LocaleBatch> {
public:
    static const platform::ClassInfo& staticClassInfo();

    // onComplete runs once the file has been read. onFail runs instead when it cannot be loaded
    // or read (the manager's batch registration moves on through it).
    static std::shared_ptr<LocaleBatch> create(const platform::String& xmlLocation, const platform::String& id,
                                               std::function<void()> onComplete,
                                               std::function<void()> onFail = {});
    ~LocaleBatch();

    const platform::String& id() const { return m_id; }
    bool leftToRight() const { return m_leftToRight; }
    bool loaded() const { return m_loaded; }
    std::optional<platform::String> getSuitableString(const platform::String& key) const;
    std::optional<platform::String> getSuitableSound(const platform::String& key) const;

    // Reads a locale document, as the load completion does. A key met twice throws (entries
    // read before it stay, nothing after it is read); malformed XML throws the parser's error.
    void read(const platform::String& xmlText);

    // Code points in reverse order; a surrogate pair stays one character.
    static platform::String reverseCodePoints(platform::StringView text);

private:
    LocaleBatch(platform::String xmlLocation, platform::String id, std::function<void()> onComplete,
                std::function<void()> onFail);
    void load();
    void onLoaded(platform::Event& e);
    void onLoadError(platform::Event& e);
    void failed(const platform::String& reason);

    platform::String m_xmlLocation;
    platform::String m_id;
    bool m_leftToRight = false;
    bool m_loaded = false;
    std::map<platform::String, platform::String> m_strings;
    std::map<platform::String, platform::String> m_sounds;
    std::function<void()> m_onComplete;
    std::function<void()> m_onFail;
    std::shared_ptr<platform::URLLoader> m_loader;
};

}  // namespace pimora
