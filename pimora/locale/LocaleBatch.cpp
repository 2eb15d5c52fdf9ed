/*
 * Loads one locale XML file and answers lookups from it. create starts the transfer, and the
 * loader's events lead either to onLoaded, which parses the text into the two maps and calls
 * onComplete, or to onLoadError. A request that throws on sending is reported later through a
 * posted task. These failures meet in failed, which logs the reason and calls onFail. The lookups
 * can be called at any point and find nothing before the read.
 */
#include "pimora/locale/LocaleBatch.hpp"

#include <exception>

#include "pimora/locale/LocaleManager.hpp"
#include "pimora/log/Logger.hpp"
#include "pimora/log/LoggerFactory.hpp"
#include "platform/core/Error.hpp"
#include "platform/core/XmlDocument.hpp"
#include "platform/events/IOErrorEvent.hpp"
#include "platform/events/SecurityErrorEvent.hpp"
#include "platform/net/URLLoader.hpp"
#include "platform/net/URLRequest.hpp"
#include "platform/net/URLUtil.hpp"
#include "platform/runtime/Runtime.hpp"

namespace pimora {

const platform::ClassInfo& LocaleBatch::staticClassInfo() {
    static const platform::ClassInfo info(u"locale::LocaleBatch");
    return info;
}

LocaleBatch::LocaleBatch(platform::String xmlLocation, platform::String id, std::function<void()> onComplete,
                         std::function<void()> onFail)
    : m_xmlLocation(std::move(xmlLocation)), m_id(std::move(id)), m_onComplete(std::move(onComplete)),
      m_onFail(std::move(onFail)) {}

std::shared_ptr<LocaleBatch> LocaleBatch::create(const platform::String& xmlLocation, const platform::String& id,
                                                 std::function<void()> onComplete, std::function<void()> onFail) {
    // Loading waits until a shared pointer owns the batch, because weak_from_this in load gives an
    // empty pointer before that. The private constructor rules out make_shared.
    std::shared_ptr<LocaleBatch> batch(new LocaleBatch(xmlLocation, id, std::move(onComplete), std::move(onFail)));
    batch->load();
    return batch;
}

LocaleBatch::~LocaleBatch() {
    // m_loader is still set only while a load is pending, since each way a load ends resets it.
    if (m_loader) m_loader->close();
}

void LocaleBatch::load() {
    m_loader = platform::URLLoader::create();
    m_loader->addEventListener(platform::EventType::COMPLETE, platform::bind(this, &LocaleBatch::onLoaded));
    m_loader->addEventListener(platform::IOErrorEvent::IO_ERROR, platform::bind(this, &LocaleBatch::onLoadError));
    m_loader->addEventListener(platform::SecurityErrorEvent::SECURITY_ERROR, platform::bind(this, &LocaleBatch::onLoadError));
    try {
        m_loader->load(platform::URLRequest(m_xmlLocation));
    } catch (...) {
        // A request that cannot even be sent fails like a load that does not arrive, but later,
        // so that register returns first.
        m_loader.reset();
        // The queued task holds the batch weakly, so it does not keep it alive. If the batch is
        // gone by the time it runs, nothing is logged and onFail is not called.
        std::weak_ptr<LocaleBatch> weak = weak_from_this();
        // Described here because the current exception can only be fetched inside the handler.
        const platform::String reason = platform::describeException(std::current_exception());
        platform::Runtime::instance().post([weak, reason] {
            if (auto self = weak.lock()) self->failed(reason);
        });
    }
}

void LocaleBatch::onLoaded(platform::Event&) {
    // The text is taken out before the loader that holds it is released.
    const platform::String text = m_loader ? m_loader->dataAsString() : platform::String();
    m_loader.reset();
    try {
        // Only the read is guarded: an exception from onComplete below does not count as a failed
        // file and does not trigger onFail.
        read(text);
    } catch (...) {
        failed(platform::describeException(std::current_exception()));
        // The parse error still reaches whoever dispatched the event, after onFail has run;
        // m_loaded stays false.
        throw;
    }
    // Set before the callback so that onComplete already sees the batch as loaded.
    m_loaded = true;
    if (m_onComplete) m_onComplete();
}

void LocaleBatch::onLoadError(platform::Event& e) {
    m_loader.reset();
    failed(e.toString());
}

void LocaleBatch::failed(const platform::String& reason) {
    LoggerFactory::fromClass(LocaleManager::staticClassInfo())
        ->warn(u"locale '" + m_id + u"' from '" + platform::urlWithoutQuery(m_xmlLocation) + u"' failed: " + reason,
               u"LocaleBatch");
    if (m_onFail) m_onFail();
}

void LocaleBatch::read(const platform::String& xmlText) {
    const platform::XmlElement root = platform::XmlDocument::parse(platform::StringView(xmlText)).root();
    const platform::XmlElement strings = root.child(u"strings");
    // Must be known before the loop, which decides by it whether each value is reversed.
    m_leftToRight = strings.attribute(u"leftToRight") == u"true";
    for (const auto& entry : strings.children()) {
        const platform::String key = entry.attribute(u"key");
        // Repeating a key throws even when the values are equal. Entries without a key all read as
        // "", so two of them clash too.
        if (m_strings.count(key))
            throw platform::Error(u"multiple key-value in locale '" + m_id + u"' key is: '" + key + u"'");
        const platform::String value = entry.attribute(u"value");
        m_strings.emplace(key, m_leftToRight ? value : reverseCodePoints(value));
    }
    // Sounds come second, so a repeated text key leaves them unread. They have their own map, and
    // a key may appear in both.
    for (const auto& entry : root.child(u"sounds").children()) {
        const platform::String key = entry.attribute(u"key");
        if (m_sounds.count(key))
            throw platform::Error(u"multiple key-value in locale '" + m_id + u"' key is: '" + key + u"'");
        m_sounds.emplace(key, entry.attribute(u"value"));
    }
}

std::optional<platform::String> LocaleBatch::getSuitableString(const platform::String& key) const {
    auto it = m_strings.find(key);
    // A missing key gives nullopt, which differs from a key stored with an empty value.
    if (it == m_strings.end()) return std::nullopt;
    return it->second;
}

std::optional<platform::String> LocaleBatch::getSuitableSound(const platform::String& key) const {
    auto it = m_sounds.find(key);
    if (it == m_sounds.end()) return std::nullopt;
    return it->second;
}

// Walks from the end and copies one character at a time: "ab1" becomes "1ba", and a, high, low, b
// becomes b, high, low, a.
platform::String LocaleBatch::reverseCodePoints(platform::StringView text) {
    platform::String out;
    out.reserve(text.size());
    size_t i = text.size();
    while (i > 0) {
        const char16_t c = text[i - 1];
        // The test on i comes before the read of text[i - 2], which would otherwise run off the
        // front. A surrogate without its partner is copied alone by the other branch.
        if (c >= 0xDC00 && c <= 0xDFFF && i >= 2 && text[i - 2] >= 0xD800 && text[i - 2] <= 0xDBFF) {
            out.push_back(text[i - 2]);
            out.push_back(c);
            i -= 2;
        } else {
            out.push_back(c);
            i -= 1;
        }
    }
    return out;
}

}  // namespace pimora
