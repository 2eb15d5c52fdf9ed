/*
 * Posts requests as JSON and keeps each loader with its request in m_loads until the load ends. A
 * completed load is parsed and handed to the request's callback; an exception from either step
 * becomes an error popup and an analytics report. A failed load only drops its entry and clears
 * the loading display. The constructor also installs checkForError as the route for errors that
 * come inside a reply.
 */
#include "lexiquill/managers/ClientServerManager.hpp"

#include "lexiquill/managers/GraphicManager.hpp"
#include "lexiquill/server/responses/ReplyErrorRoute.hpp"
#include "lexiquill/settings/Globals.hpp"
#include "lexiquill/settings/Phrases.hpp"
#include "pimora/analyticsSolutions/Analytics.hpp"
#include "pimora/analyticsSolutions/engines/Vexlo.hpp"
#include "pimora/guiModule/screens/ScreenManager.hpp"
#include "pimora/log/LoggerFactory.hpp"
#include "platform/core/Error.hpp"
#include "platform/events/ErrorEvent.hpp"
#include "platform/events/IOErrorEvent.hpp"
#include "platform/events/SecurityErrorEvent.hpp"
#include "platform/net/URLLoader.hpp"
#include "platform/net/URLRequest.hpp"
#include "platform/net/URLRequestMethod.hpp"

namespace lexiquill {

using platform::String;

const platform::ClassInfo& ClientServerManager::staticClassInfo() {
    static const platform::ClassInfo info(u"lexiquill.managers::ClientServerManager");
    return info;
}

ClientServerManager& ClientServerManager::Instance() { return platform::ProcessState::get<ClientServerManager>(); }

ClientServerManager::ClientServerManager() {
    ReplyErrorRoute::set([](const platform::Value& reply, bool showDesc) {
        return ClientServerManager::Instance().checkForError(reply, showDesc);
    });
}

ClientServerManager::~ClientServerManager() {
    // Loads still under way end without reports.
    for (auto& [key, waiting] : m_loads) waiting.loader->close();
}

void ClientServerManager::sendRequest(const GeneralRequestPtr& request, GeneralRequest::Callback callback) {
    // The callback lives on the request itself, so sending the same object again before its reply
    // replaces the earlier callback.
    request->callback = std::move(callback);
    pimora::ScreenManager::Instance().showLoading(u"Please wait");

    platform::URLRequest http(Globals::getURL(request->action));
    http.method = platform::URLRequestMethod::POST;
    http.contentType = u"application/json";
    http.data = request->toJson();

    auto loader = platform::URLLoader::create();
    platform::URLLoader* key = loader.get();
    // The entry must exist before load is called, so that a load ending at once finds it. The
    // listeners capture only the raw key, because a shared pointer in them would make the loader
    // keep itself alive.
    m_loads[key] = Waiting{loader, request};
    // The listeners end with the loader, which the table keeps until its load ends.
    loader->addEventListener(platform::EventType::COMPLETE, [key](platform::Event&) {
        // Unlike get in Instance(), find may give null, so a late event does nothing when there is
        // no manager.
        if (auto* self = platform::ProcessState::find<ClientServerManager>()) self->onCompleteRequest(key);
    });
    auto failed = [key](platform::Event&) {
        if (auto* self = platform::ProcessState::find<ClientServerManager>()) self->onFailedRequest(key);
    };
    loader->addEventListener(platform::IOErrorEvent::IO_ERROR, failed);
    loader->addEventListener(platform::SecurityErrorEvent::SECURITY_ERROR, failed);
    try {
        loader->load(http);
    } catch (const platform::Error&) {
        // An endpoint that cannot be requested at all fails as an unreachable one does.
        pimora::LoggerFactory::fromClass(staticClassInfo())->warn(u"the text-service request could not be sent",
                                                                  u"ClientServerManager");
        // The local loader pointer keeps the object alive after its entry is erased. If an error
        // event already removed the entry, erasing it again does nothing.
        onFailedRequest(key);
    }
}

void ClientServerManager::onCompleteRequest(platform::URLLoader* loader) {
    auto it = m_loads.find(loader);
    if (it != m_loads.end()) {
        // Moving the entry out before the callback runs lets that callback send new requests,
        // which change m_loads, while the loader and request stay alive here.
        Waiting waiting = std::move(it->second);
        m_loads.erase(it);
        const String reply = waiting.loader->dataAsString();
        try {
            GeneralResponsePtr record = waiting.request->parse(reply);
            if (waiting.request->callback) waiting.request->callback(record);
        } catch (...) {
            // The phrases may not be loaded yet, in which case the popup gets an empty text.
            const Phrases* texts = Globals::phrases().get();
            GraphicManager::Instance().showErrorPopup(u"custom", texts ? texts->somethingWentWrong : String(), true);
            report(std::current_exception());
        }
    }
    // This is also reached after a caught exception, so a bad reply does not leave the loading
    // display up.
    pimora::ScreenManager::Instance().clearLoading();
}

// The callback is not run on this path; it goes away with the request once nothing else holds it.
void ClientServerManager::onFailedRequest(platform::URLLoader* loader) {
    m_loads.erase(loader);
    pimora::ScreenManager::Instance().clearLoading();
}

namespace {
// "name message " from the non-empty parts, each followed by one blank.
String describe(const String& first, const String& second) {
    // The trailing blank stays: "Error" and "boom" give "Error boom ", and an empty first part
    // gives "boom ".
    String d;
    if (!first.empty()) d += first + u" ";
    if (!second.empty()) d += second + u" ";
    return d;
}
}  // namespace

// Rethrows the exception to sort it by type; the first matching handler wins, so the general
// std::exception comes after the platform types. Anything else gives no report. An ErrorEvent has
// its text put in the stack field too.
std::optional<ClientServerManager::Report> ClientServerManager::reportOf(std::exception_ptr raised) {
    try {
        std::rethrow_exception(raised);
    } catch (const platform::Error& e) {
        return Report{describe(e.name, e.message), e.stack};
    } catch (const platform::ErrorEvent& e) {
        return Report{describe(e.type(), e.text), e.text};
    } catch (const std::exception& e) {
        return Report{describe(u"Error", platform::fromUtf8(e.what())), String()};
    } catch (...) {
        return std::nullopt;
    }
}

void ClientServerManager::report(std::exception_ptr raised) {
    auto engine = pimora::Analytics::pimoraAnalytics();
    // Without an analytics engine the exception is dropped here, after the popup has been shown.
    if (!engine) return;
    if (auto r = reportOf(raised))
        engine->error(r->description, r->stack, pimora::ScreenManager::Instance().currentScreenID());
}

// True means that an error was found and its popup shown. A reply that is not an object, or whose
// error is absent or null, gives false.
bool ClientServerManager::checkForError(const platform::Value& reply, bool showDesc) {
    if (!reply.isObject()) return false;
    platform::Value error = reply.asObject().get(u"error");
    if (error.isNullish()) return false;
    // A missing part stays empty instead of becoming text: an error of {"code": 7} passes "7" and
    // no description, and an error that is plain text passes neither but still counts as one.
    auto field = [&error](const char16_t* key) -> std::optional<String> {
        if (!error.isObject()) return std::nullopt;
        platform::Value v = error.asObject().get(key);
        if (v.isNullish()) return std::nullopt;
        return v.toString();
    };
    GraphicManager::Instance().showErrorPopup(field(u"code"), field(u"description"), showDesc);
    return true;
}

}  // namespace lexiquill
