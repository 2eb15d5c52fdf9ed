#include "services/LocalServices.hpp"

#include "services/RuleTable.hpp"
#include "services/SpellChecker.hpp"
#include "services/TextChecker.hpp"
#include "services/Translator.hpp"
#include "services/WordInfo.hpp"

#include <httplib.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <stdexcept>

namespace services {

namespace {

void fail(httplib::Response& res, int status, const char* code, const char* description) {
    res.status = status;
    res.set_content(nlohmann::json{{"error", {{"code", code}, {"description", description}}}}.dump(), "application/json");
}

// Compares without stopping at the first difference, so the time taken tells nothing.
bool sameSecret(const std::string& a, const std::string& b) {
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

const nlohmann::json* stringAt(const nlohmann::json& obj, const char* key) {
    if (!obj.is_object()) return nullptr;
    auto it = obj.find(key);
    return it != obj.end() && it->is_string() ? &*it : nullptr;
}

}  // namespace

LocalServices::LocalServices(ServiceSettings settings)
    : m_settings(std::move(settings)),
      m_spelling(std::make_unique<SpellChecker>()),
      m_checker(std::make_unique<TextChecker>(*m_spelling)),
      m_wordInfo(std::make_unique<WordInfo>()),
      m_translator(std::make_unique<Translator>(m_settings)) {}

LocalServices::~LocalServices() { stop(); }

int LocalServices::start(int port) {
    if (m_server) return m_port;
    m_server = std::make_unique<httplib::Server>();
    m_server->set_payload_max_length(kMaxBody);
    m_server->set_exception_handler([](const httplib::Request&, httplib::Response& res, std::exception_ptr) {
        fail(res, 500, "internal", "The service could not answer this request.");
    });
    // The body is read here whatever its content type says: the JSON may come labelled as a
    // form, and a form body would be held to the library's small limit for forms.
    m_server->Post(kTextPath, [this](const httplib::Request& req, httplib::Response& res, const httplib::ContentReader& reader) {
        std::string body;
        bool tooBig = false;
        const bool whole = reader([&](const char* data, size_t length) {
            if (body.size() + length > kMaxBody) {
                tooBig = true;
                return false;
            }
            body.append(data, length);
            return true;
        });
        if (!whole || tooBig) {
            // The library stops reading at its limit (before the first byte when the announced
            // length is over it): tell that apart from a body cut short.
            const bool over = tooBig || body.size() >= kMaxBody ||
                              std::strtoull(req.get_header_value("Content-Length").c_str(), nullptr, 10) > kMaxBody;
            if (over) return fail(res, 413, "Too large", "The request body is over 1 MB.");
            return fail(res, 400, "Not JSON", "The request body did not arrive whole.");
        }
        serveText(body, res);
    });
    m_server->Get(kTranslatorPath, [this](const httplib::Request& req, httplib::Response& res) { serveTranslation(req, res); });
    m_server->Get(kProbePath, [](const httplib::Request&, httplib::Response& res) { res.set_content("ok", "text/plain"); });
    if (port > 0) {
        if (!m_server->bind_to_port("127.0.0.1", port)) {
            m_server.reset();
            throw std::runtime_error("cannot listen on 127.0.0.1:" + std::to_string(port));
        }
        m_port = port;
    } else {
        m_port = m_server->bind_to_any_port("127.0.0.1");
        if (m_port <= 0) {
            m_server.reset();
            throw std::runtime_error("cannot listen on 127.0.0.1");
        }
    }
    m_thread = std::thread([this] { m_server->listen_after_bind(); });
    // A stop() before the accept loop has begun would be lost.
    for (int i = 0; i < 5000 && !m_server->is_running(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return m_port;
}

void LocalServices::stop() {
    if (!m_server) return;
    m_server->stop();
    if (m_thread.joinable()) m_thread.join();
    m_server.reset();
}

std::string LocalServices::url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(m_port) + path; }

void LocalServices::serveText(const std::string& text, httplib::Response& res) const {
    // The body may hold the password and the user's text: nothing of it is logged.
    const nlohmann::json body = nlohmann::json::parse(text, nullptr, false);
    if (body.is_discarded() || !body.is_object()) return fail(res, 400, "Not JSON", "The request body is not a JSON object.");
    const auto* user = stringAt(body, "api_user");
    const auto* password = stringAt(body, "password");
    if (!user || !password || !sameSecret(user->get_ref<const std::string&>(), m_settings.apiUser) ||
        !sameSecret(password->get_ref<const std::string&>(), m_settings.apiPassword))
        return fail(res, 403, "Bad credentials", "The user name or the password is wrong.");
    const auto* action = stringAt(body, "action");
    if (!action) return fail(res, 400, "Illegal param value", "The request names no action.");
    static const nlohmann::json noParams = nlohmann::json::object();
    const nlohmann::json& params = body.contains("params") && body["params"].is_object() ? body["params"] : noParams;

    nlohmann::json reply;
    if (*action == "checktext") {
        const auto* text = stringAt(params, "text");
        if (!text) return fail(res, 400, "Illegal param value", "\"checktext\" needs a text.");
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
                    return static_cast<long>(std::clamp(ig[k].get<double>(), -1e9, 1e9));
                };
                ignore.push_back({num("from"), num("to"), static_cast<int>(num("explanationCode"))});
            }
        }
        reply = m_checker->check(text->get_ref<const std::string&>(), userWords, ignore);
    } else if (*action == "word_info") {
        const auto* word = stringAt(params, "word");
        if (!word) return fail(res, 400, "Illegal param value", "\"word_info\" needs a word.");
        reply = {{"info", m_wordInfo->lookup(word->get_ref<const std::string&>())}};
    } else if (*action == "all_explanations") {
        reply = {{"explanations", RuleTable::explanations()}};
    } else {
        return fail(res, 400, "Unknown action", "The service has no such action.");
    }
    res.set_content(reply.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace), "application/json");
}

void LocalServices::serveTranslation(const httplib::Request& req, httplib::Response& res) const {
    // The query carries the user's text: it is never logged.
    if (!req.has_param("uid") || !sameSecret(req.get_param_value("uid"), m_settings.translatorUID))
        return fail(res, 403, "Bad client", "The client id is wrong.");
    if (!req.has_param("text") || !req.has_param("from") || !req.has_param("to"))
        return fail(res, 400, "Illegal param value", "A translation needs a text and the two languages.");
    const std::string translation =
        m_translator->translate(req.get_param_value("text"), req.get_param_value("from"), req.get_param_value("to"));
    res.set_content("translation" + htmlEscaped(translation), "text/html; charset=utf-8");
}

}  // namespace services
