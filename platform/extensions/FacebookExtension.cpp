/*
 * Forwards script calls to a native context by function name and turns the status events that come
 * back into FacebookExtensionEvent events. create() is the way in: it obtains the context, wraps
 * it and subscribes onStatus, and gives null when there is no context, because the calls use
 * m_context unchecked. Queries such as isAuthenticated read the direct result of the call, while
 * requests drop it and wait for an event. The context is disposed together with this object.
 */
#include "platform/extensions/FacebookExtension.hpp"

#include "platform/core/Json.hpp"
#include "platform/events/StatusEvent.hpp"
#include "platform/extensions/ExtensionRegistry.hpp"
#include "platform/extensions/FacebookExtensionEvent.hpp"

namespace platform {

namespace {

// Values cross the boundary as JSON text (the native side parses them back), so records and
// lists keep their shape; none stays none.
ExtensionValue wire(const Value& v) {
    // A text is stringified too, so Hi crosses with its JSON quotes around it, while null and
    // undefined cross as none.
    if (v.isNullish()) return {};
    return ExtensionValue(stringifyJson(v));
}

// A missing field or one that is not a text reads as "", so a malformed answer cannot put another
// type into the event.
String textOf(const Value& fields, StringView key) {
    Value v = fields.get(key);
    return v.isString() ? v.asString() : String();
}

}  // namespace

FacebookExtension::FacebookExtension(std::shared_ptr<ExtensionContext> context) : m_context(std::move(context)) {}

FacebookExtension::~FacebookExtension() {
    if (m_context) m_context->dispose();
}

bool FacebookExtension::isSupported() { return ExtensionRegistry::isRegistered(EXTENSION_ID); }

std::shared_ptr<FacebookExtension> FacebookExtension::create() {
    auto context = ExtensionContext::createExtensionContext(EXTENSION_ID, u"");
    if (!context) return nullptr;
    auto extension = std::make_shared<FacebookExtension>(context);
    // The constructor does not subscribe, so an object built without create() would hear no
    // answers.
    context->addEventListener(StatusEvent::STATUS, bind(extension.get(), &FacebookExtension::onStatus));
    return extension;
}

bool FacebookExtension::isFacebookAvailable() { return m_context->call(u"isFacebookAvailable").toBoolean(); }

void FacebookExtension::init(const String& appId, const String& urlSchemeSuffix) {
    m_context->call(u"init", appId, urlSchemeSuffix);
}

bool FacebookExtension::isAuthenticated() { return m_context->call(u"isAuthenticated").toBoolean(); }

void FacebookExtension::authenticateWithReadPermissions(const String& permissions) {
    m_context->call(u"authenticateWithReadPermissions", permissions);
}

void FacebookExtension::requestNewPublishPermissions(const String& permissions) {
    m_context->call(u"requestNewPublishPermissions", permissions);
}

void FacebookExtension::requestUserProfile(const std::vector<String>& fields) {
    // The names travel as one argument: id and name cross as the text ["id","name"].
    Value list = Value::array();
    for (const String& f : fields) list.push(f);
    m_context->call(u"requestUserProfile", wire(list));
}

void FacebookExtension::requestFriends(const Value& params) { m_context->call(u"requestFriends", wire(params)); }

void FacebookExtension::showGameRequestDialog(const Value& message, const Value& title, const Value& data,
                                              const Value& filter, const Value& to, const Value& a, const Value& b,
                                              const Value& c, bool frictionless) {
    // Arguments are told apart by position alone. An absent one still takes its place as none, so
    // the ones after it do not shift.
    m_context->callWith(u"showGameRequestDialog", {wire(message), wire(title), wire(data), wire(filter), wire(to),
                                                   wire(a), wire(b), wire(c), ExtensionValue(frictionless)});
}

void FacebookExtension::showShareDialog(const Value& name, const Value& caption, const Value& description,
                                        const Value& link, const Value& picture, const Value& extra) {
    m_context->callWith(u"showShareDialog",
                        {wire(name), wire(caption), wire(description), wire(link), wire(picture), wire(extra)});
}

void FacebookExtension::logAppEvent(const String& name) { m_context->call(u"logAppEvent", name); }

String FacebookExtension::accessToken() { return m_context->call(u"accessToken").toText(); }

// Gives NaN when the native side answers with anything but a number, so test for that before
// comparing times.
double FacebookExtension::accessTokenExpiry() { return m_context->call(u"accessTokenExpiry").toNumber(); }

void FacebookExtension::graphRequest(const String& path, const String& method, const Value& params,
                                     const Value& publishPermissions) {
    // Path and method cross as plain texts without JSON quotes; only the last two arguments go
    // through wire().
    m_context->callWith(u"graphRequest",
                        {ExtensionValue(path), ExtensionValue(method), wire(params), wire(publishPermissions)});
}

void FacebookExtension::logout() { m_context->call(u"logout"); }

// The status code becomes the event type unchanged, so listeners are reached by the type names the
// native side sends.
void FacebookExtension::onStatus(Event& e) {
    auto* status = dynamic_cast<StatusEvent*>(&e);
    if (!status) return;
    auto event = std::make_shared<FacebookExtensionEvent>(status->code);
    Value fields;
    // A level that is not JSON leaves fields as it was, not an object. The event then goes out
    // with its default fields, so the caller still learns that an answer came.
    try {
        fields = parseJson(status->level);
    } catch (...) {
    }
    if (fields.isObject()) {
        event->errorMessage = textOf(fields, u"errorMessage");
        event->shouldNotifyUser = fields.get(u"shouldNotifyUser").toBoolean();
        event->userErrorMessage = textOf(fields, u"userErrorMessage");
        event->graphPath = textOf(fields, u"graphPath");
        event->data = fields.get(u"data");
        event->advertisingId = textOf(fields, u"advertisingId");
    }
    dispatchEvent(event);
}

}  // namespace platform
