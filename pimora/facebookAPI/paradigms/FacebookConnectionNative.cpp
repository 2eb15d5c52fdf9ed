#include "pimora/facebookAPI/paradigms/FacebookConnectionNative.hpp"

#include "pimora/facebookAPI/FacebookConnection.hpp"
#include "pimora/log/LoggerFactory.hpp"
#include "platform/extensions/FacebookExtension.hpp"

namespace pimora {

using platform::String;

PLATFORM_DEFINE_CLASS_INFO(FacebookConnectionNative, u"facebookAPI.paradigms::FacebookConnectionNative", nullptr)

namespace {
constexpr char16_t kNotSupported[] = u"Extension is not supported on this platform.";
}

FacebookConnectionNative::FacebookConnectionNative() : m_logger(LoggerFactory::fromClass<FacebookConnection>()) {}

FacebookConnectionNative::~FacebookConnectionNative() = default;

bool FacebookConnectionNative::isSupported() { return platform::FacebookExtension::isSupported(); }

void FacebookConnectionNative::init(const std::optional<String>& appID, Callback onComplete, FailCallback onFail,
                                    std::shared_ptr<platform::Stage>, bool, const std::optional<String>&,
                                    const String& urlSchemeSuffix) {
    if (!m_extensionCreated) {
        if (!isSupported()) {
            m_logger->debug(kNotSupported, u"FacebookConnectionNative");
        } else {
            m_extension = platform::FacebookExtension::create();
            m_extensionCreated = m_extension != nullptr;
        }
    }
    m_appID = appID.value_or(String());
    m_logger->info(u"Initializing facebook connection.");
    if (!isSupported() || !m_extension) {
        m_logger->debug(kNotSupported, u"FacebookConnectionNative");
        return;
    }
    m_logger->info(u"Init facebook...");
    if (m_extension->isFacebookAvailable()) {
        m_extension->init(m_appID, urlSchemeSuffix);
        m_logger->info(u"initialized.");
        if (onComplete) onComplete();
    } else {
        m_logger->warn(u"Warning: Facebook not supported on this device.", u"FacebookConnectionNative");
        if (onFail) onFail(String(u"Facebook not supported on this device"));
    }
}

}  // namespace pimora
