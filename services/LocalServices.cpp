/*
 * Serves three routes on one HttpServer: a JSON text service, a translator and a probe. A body
 * sent to the text service is repaired, parsed and checked for credentials before its action picks
 * the checker, the word lookup or the explanations; a translation request must first show the
 * right client id. The handlers share the settings and the engines that the constructor builds.
 * The server has to be stopped and joined before those go, because its pooled handlers use them
 * through `this`.
 */
#include "services/LocalServices.hpp"

#include "services/HttpServer.hpp"
#include "services/Hex.hpp"
#include "services/RuleTable.hpp"
#include "services/SpellChecker.hpp"
#include "services/TextChecker.hpp"
#include "services/Translator.hpp"
#include "services/WordInfo.hpp"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <thread>

namespace services {

namespace {

// start also hands this to HttpServer, so the server's own refusals, such as a 413, reach a client
// in the same JSON shape as those of the handlers.
HttpResponse fail(int status, const char* code, const char* description) {
    return {status, "application/json", nlohmann::json{{"error", {{"code", code}, {"description", description}}}}.dump()};
}

// Compares without stopping at the first difference, so the time taken tells nothing.
bool sameSecret(const std::string& a, const std::string& b) {
    // The index into b wraps around, so the loop runs the full length of a whatever b holds.
    // "abab" therefore matches "ab" byte for byte, and only the length bit set here keeps the two
    // unequal.
    unsigned diff = a.size() == b.size() ? 0u : 1u;
    for (size_t i = 0; i < a.size(); ++i) diff |= static_cast<unsigned char>(a[i]) ^ static_cast<unsigned char>(b.empty() ? 0 : b[i % b.size()]);
    return diff == 0;
}

std::string htmlEscaped(const std::string& s) {
    std::string out;
    out.reserve(s.size());
    for (char c : s) {
        if (c == '&') out += "&amp;";
        else if (c == '<') out += "&lt;";
        else if (c == '>') out += "&gt;";
        else out += c;
    }
    return out;
}

// The JSON reader refuses a UTF-16 surrogate escape without its other half ("\ud83d" alone, or
// a low half alone); such an escape is read as U+FFFD instead. The escape keeps its length, so
// nothing after it moves.
std::string withLoneSurrogatesReplaced(std::string text) {
    auto escaped = [&text](size_t at, unsigned& v) {  // "\uXXXX" at `at`
        if (at + 6 > text.size() || text[at] != '\\' || text[at + 1] != 'u') return false;
        v = 0;
        for (size_t k = at + 2; k < at + 6; ++k) {
            const int h = hexValue(text[k]);
            if (h < 0) return false;
            v = v * 16 + static_cast<unsigned>(h);
        }
        return true;
    };
    bool inString = false;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '"') inString = !inString;
        if (!inString || text[i] != '\\') continue;
        unsigned v = 0, low = 0;
        if (!escaped(i, v)) {
            ++i;  // a two-character escape (or a bad one, left to the reader)
            continue;
        }
        // A high half is whole only when a low half follows directly, six characters on. The pair
        // takes twelve: eleven here and one from the loop. Of two high halves in a row the first
        // is replaced, and the second is then judged by itself.
        if (v >= 0xD800 && v <= 0xDBFF && escaped(i + 6, low) && low >= 0xDC00 && low <= 0xDFFF) {
            i += 11;  // a whole pair
            continue;
        }
        if (v >= 0xD800 && v <= 0xDFFF) text.replace(i + 2, 4, "fffd");
        i += 5;
    }
    return text;
}

const nlohmann::json* stringAt(const nlohmann::json& obj, const char* key) {
    if (!obj.is_object()) return nullptr;
    auto it = obj.find(key);
    return it != obj.end() && it->is_string() ? &*it : nullptr;
}

}  // namespace

HttpServer::Limits LocalServices::serverLimits() {
    HttpServer::Limits limits;
    limits.maxBodyBytes = kMaxBody;
    limits.maxHeaderBytes = kMaxHeader;
    limits.maxConnections = kMaxConnections;
    // hardware_concurrency may return 0 when the count is unknown; the clamp makes that 2, and it
    // makes 16 cores 8.
    limits.handlerThreads = std::clamp(std::thread::hardware_concurrency(), 2u, 8u);
    return limits;
}

LocalServices::LocalServices(ServiceSettings settings, HttpServer::Limits limits)
    : m_settings(std::move(settings)),
      m_limits(limits),
      m_spelling(std::make_unique<SpellChecker>()),
      m_checker(std::make_unique<TextChecker>(*m_spelling)),
      m_wordInfo(std::make_unique<WordInfo>()),
      m_translator(std::make_unique<Translator>(m_settings)) {}

LocalServices::~LocalServices() { stop(); }

// While a server exists, a further call returns the port in use, whatever port it asks for. The
// new server becomes m_server only after it has started: when that throws, m_server stays empty
// and start can be tried again.
int LocalServices::start(int port) {
    if (m_server) return m_port;
    auto server = std::make_unique<HttpServer>(m_limits, fail);
    // The body is read whatever its content type says: the JSON may come labelled as a form.
    server->route("POST", kTextPath, HttpServer::Run::Pooled, [this](const HttpRequest& req) { return serveText(req.body); });
    server->route("GET", kTranslatorPath, HttpServer::Run::Pooled, [this](const HttpRequest& req) { return serveTranslation(req); });
    server->route("GET", kProbePath, HttpServer::Run::Inline, [](const HttpRequest&) { return HttpResponse{200, "text/plain", "ok"}; });
    m_port = server->start(port);
    m_server = std::move(server);
    return m_port;
}

void LocalServices::shutdown(std::chrono::milliseconds grace) {
    if (!m_server) return;
    m_server->stop(grace);
    m_translator->endAll();
}

// The translations are ended before the join, which would otherwise wait for them to finish by
// themselves. The reset makes a later call return at once; m_port keeps its last value.
void LocalServices::stop() {
    if (!m_server) return;
    shutdown();
    m_server->join();
    m_server.reset();
}

std::string LocalServices::url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(m_port) + path; }

HttpResponse LocalServices::serveText(const std::string& text) const {
    // The body may hold the password and the user's text: nothing of it is logged. The JSON
    // reader would take a raw NUL for the end of the input, so a body with one is refused.
    const nlohmann::json body = text.find('\0') != std::string::npos
                                    ? nlohmann::json(nlohmann::json::value_t::discarded)
                                    : nlohmann::json::parse(withLoneSurrogatesReplaced(text), nullptr, false);
    // With exceptions switched off, parse reports bad input as a discarded value, the same that a
    // body with a NUL is given, so one test covers both. A valid array or number is refused here
    // too.
    if (body.is_discarded() || !body.is_object()) return fail(400, "Not JSON", "The request body is not a JSON object.");
    const auto* user = stringAt(body, "api_user");
    const auto* password = stringAt(body, "password");
    // A missing, non-string or wrong name or password gets the same 403, so the answer does not
    // say which it was.
    if (!user || !password || !sameSecret(user->get_ref<const std::string&>(), m_settings.apiUser) ||
        !sameSecret(password->get_ref<const std::string&>(), m_settings.apiPassword))
        return fail(403, "Bad credentials", "The user name or the password is wrong.");
    const auto* action = stringAt(body, "action");
    if (!action) return fail(400, "Illegal param value", "The request names no action.");
    static const nlohmann::json noParams = nlohmann::json::object();
    // Both choices outlive the reference, so nothing is copied. Without usable params an action
    // that needs one finds an empty object and answers with its own message.
    const nlohmann::json& params = body.contains("params") && body["params"].is_object() ? body["params"] : noParams;

    nlohmann::json reply;
    if (*action == "checktext") {
        const auto* text = stringAt(params, "text");
        if (!text) return fail(400, "Illegal param value", "\"checktext\" needs a text.");
        std::set<std::string> userWords;
        if (params.contains("dictionary") && params["dictionary"].is_object()) {
            const auto& words = params["dictionary"].value("words", nlohmann::json::array());
            if (words.is_array())
                for (const auto& w : words)
                    if (w.is_string()) userWords.insert(w.get<std::string>());
        }
        std::vector<TextChecker::Ignore> ignore;
        if (params.contains("ignore") && params["ignore"].is_array()) {
            for (const auto& ig : params["ignore"]) {
                if (!ig.is_object()) continue;
                auto num = [&](const char* k) {  // any number, cut to the range of positions
                    if (!ig.contains(k) || !ig[k].is_number()) return 0L;
                    // The clamp has to come before the cast, as converting a double that a long
                    // cannot hold is undefined. 1e300 becomes 1000000000, which still fits the int
                    // made of the code below, and 2.7 becomes 2.
                    return static_cast<long>(std::clamp(ig[k].get<double>(), -1e9, 1e9));
                };
                ignore.push_back({num("from"), num("to"), static_cast<int>(num("explanationCode"))});
            }
        }
        reply = m_checker->check(text->get_ref<const std::string&>(), userWords, ignore);
    } else if (*action == "word_info") {
        const auto* word = stringAt(params, "word");
        if (!word) return fail(400, "Illegal param value", "\"word_info\" needs a word.");
        reply = {{"info", m_wordInfo->lookup(word->get_ref<const std::string&>())}};
    } else if (*action == "all_explanations") {
        reply = {{"explanations", RuleTable::explanations()}};
    } else {
        return fail(400, "Unknown action", "The service has no such action.");
    }
    // The replace handler turns bytes that are not valid UTF-8 into U+FFFD; the default one would
    // throw and lose the whole reply.
    return {200, "application/json", reply.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace)};
}

HttpResponse LocalServices::serveTranslation(const HttpRequest& req) const {
    // The query carries the user's text: it is never logged.
    const auto uid = req.param("uid");
    if (!uid || !sameSecret(*uid, m_settings.translatorUID)) return fail(403, "Bad client", "The client id is wrong.");
    const auto text = req.param("text"), from = req.param("from"), to = req.param("to");
    if (!text || !from || !to) return fail(400, "Illegal param value", "A translation needs a text and the two languages.");
    // The reply is labelled HTML, so an unescaped "<" in the translation would read as the start
    // of a tag.
    return {200, "text/html; charset=utf-8", "translation" + htmlEscaped(m_translator->translate(*text, *from, *to))};
}

}  // namespace services
