#pragma once
// The local services on 127.0.0.1: the text service (POST /json: "checktext", "word_info",
// "all_explanations"), the translator (GET /translator/alphabetic_full_text_client_google.php)
// and the network-test probe (HEAD and GET /ok). The program serves them on a given port; tests
// start them in-process on an ephemeral one.
#include "services/HttpServer.hpp"
#include "services/ServiceSettings.hpp"

#include <chrono>
#include <memory>
#include <string>

namespace services {

class SpellChecker;
class TextChecker;
class WordInfo;
class Translator;

class LocalServices {
public:
    static constexpr const char* kTextPath = "/json";
    static constexpr const char* kTranslatorPath = "/translator/alphabetic_full_text_client_google.php";
    static constexpr const char* kProbePath = "/ok";
    static constexpr size_t kMaxBody = 1024 * 1024;
    static constexpr size_t kMaxHeader = 32 * 1024;
    static constexpr size_t kMaxConnections = 256;
    // How long answers under way may still go out once the services are told to stop.
    static constexpr std::chrono::milliseconds kStopGrace{1000};

    // What one client may take: the body and header limits above, 10 s to send a request,
    // kMaxConnections at once; the checks run on at most 8 threads.
    static HttpServer::Limits serverLimits();

    // Loads the dictionaries; throws std::runtime_error when language data is missing.
    explicit LocalServices(ServiceSettings settings = ServiceSettings::load(), HttpServer::Limits limits = serverLimits());
    ~LocalServices();
    LocalServices(const LocalServices&) = delete;
    LocalServices& operator=(const LocalServices&) = delete;

    // Listens on 127.0.0.1:port (0: a free port) and serves from threads of its own; returns
    // the port. Throws std::runtime_error when the port cannot be had.
    int start(int port = 0);
    int port() const { return m_port; }
    std::string url(const std::string& path) const;
    // Stops accepting, lets answers under way go out for up to the grace, then closes every
    // connection and ends the translations with all their processes. Returns then, even while a
    // check is still computing (see HttpServer::stop); idempotent.
    void shutdown(std::chrono::milliseconds grace = kStopGrace);
    // shutdown, then waits for the checks still computing; idempotent.
    void stop();

private:
    ServiceSettings m_settings;
    HttpServer::Limits m_limits;
    std::unique_ptr<SpellChecker> m_spelling;
    std::unique_ptr<TextChecker> m_checker;
    std::unique_ptr<WordInfo> m_wordInfo;
    std::unique_ptr<Translator> m_translator;
    std::unique_ptr<HttpServer> m_server;
    int m_port = 0;

    HttpResponse serveText(const std::string& body) const;
    HttpResponse serveTranslation(const HttpRequest& req) const;
};

}  // namespace services
