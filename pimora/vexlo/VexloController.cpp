/*
 * Owns one extension context from construction to destruction and turns typed calls into named
 * extension calls. The constructor settles whether there is a context, and nothing replaces it
 * later, so isSupported() keeps its answer. The reporting methods all go through forward(), which
 * drops the call's result; getDeviceParams() uses the context directly because it needs the
 * answer.
 */
#include "pimora/vexlo/VexloController.hpp"

namespace pimora {

using platform::ExtensionValue;

VexloController::VexloController() {
    // Caught here so that a failed start leaves a usable, unsupported object instead of making the
    // constructor throw.
    try {
        m_context = platform::ExtensionContext::createExtensionContext(EXTENSION_ID, u"");
    } catch (...) {
        m_context.reset();  // an extension that cannot start counts as absent
    }
}

VexloController::~VexloController() {
    // The context is ended explicitly rather than left to the release of the shared pointer; it is
    // null when creation failed.
    if (m_context) m_context->dispose();
}

// Takes any number and mix of argument types, so each method only names its function and lists its
// values. The arguments go out by position, so their order in each caller is part of the agreement
// with the extension. Errors thrown by the call are not caught here and reach the caller of the
// public method.
template <class... A>
void VexloController::forward(platform::StringView name, A&&... args) {
    if (!m_context) return;
    m_context->call(name, std::forward<A>(args)...);
}

void VexloController::init(Text token, double scalingFactor, const ExtensionValue& configuration) {
    forward(u"init", token, scalingFactor, configuration);
}

void VexloController::initDataProvider(const ExtensionValue& configuration) {
    forward(u"initDataProvider", configuration);
}

void VexloController::social(Text socialNetworkType, Text socialNetworkID, Text eventType, Text param1,
                             Text param2) {
    forward(u"social", socialNetworkType, socialNetworkID, eventType, param1, param2);
}

void VexloController::error(Text errorDescription, Text stackTrace) { forward(u"error", errorDescription, stackTrace); }

void VexloController::ad(Text adsProviderID, Text adsProviderName, Text adPlatform, Text adType, Text adEvent) {
    forward(u"ad", adsProviderID, adsProviderName, adPlatform, adType, adEvent);
}

void VexloController::user(Text firstName, Text lastName, Text email, Text locale, Text gender, Text socialNwType,
                           Text socialNwID) {
    forward(u"user", firstName, lastName, email, locale, gender, socialNwType, socialNwID);
}

void VexloController::tutorial(Text lessonID, Text sectionID, Text eventType) {
    forward(u"tutorial", lessonID, sectionID, eventType);
}

void VexloController::click(Text buttonID, Text state, int32_t x, int32_t y, Text screenName) {
    forward(u"click", buttonID, state, x, y, screenName);
}

void VexloController::screen(Text sourceScreen, Text targetScreen, Text sourceVisitTimeSecs) {
    forward(u"screen", sourceScreen, targetScreen, sourceVisitTimeSecs);
}

void VexloController::application(Text eventType, Text hardwareID, Text sdkVersion, Text opSys, Text browser,
                                  double scalingFactor, int32_t originalWidth, int32_t originalHeight,
                                  int32_t deviceWidth, int32_t deviceHeight) {
    forward(u"application", eventType, hardwareID, sdkVersion, opSys, browser, scalingFactor, originalWidth,
            originalHeight, deviceWidth, deviceHeight);
}

void VexloController::customEvent(Text category, Text action, Text label, Text value) {
    forward(u"customEvent", category, action, label, value);
}

std::optional<DeviceParams> VexloController::getDeviceParams() {
    // Tested here because this path bypasses forward() and its own check.
    if (!m_context) return std::nullopt;
    // An answer that is not the expected record becomes nullopt in fromNative(), so callers see
    // the same result as without a context.
    return DeviceParams::fromNative(m_context->call(u"getDeviceParams"));
}

}  // namespace pimora
