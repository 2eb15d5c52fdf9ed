#pragma once
// The local services on 127.0.0.1: the text service (POST /json: "checktext", "word_info",
// "all_explanations"), the translator (GET /translator/alphabetic_full_text_client_google.php)
// and the network-test probe (HEAD and GET /ok). The program serves them on a given port; tests
// start them in-process on an ephemeral one.
#include "services/ServiceSettings.hpp"

#include <memory>
#include <string>
#include <thread>

namespace httplib {
class Server;
struct Request;
struct Response;
}  // namespace httplib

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

    // Loads the dictionaries; throws std::runtime_error when language data is missing.
    explicit LocalServices(ServiceSettings settings = ServiceSettings::load());
    ~LocalServices();
    LocalServices(const LocalServices&) = delete;
    LocalServices& operator=(const LocalServices&) = delete;

    // Listens on 127.0.0.1:port (0: a free port) and serves from a thread of its own; returns
    // the port. Throws std::runtime_error when the port cannot be had.
    int start(int port = 0);
    int port() const { return m_port; }
    std::string url(const std::string& path) const;
    void stop();  // idempotent

private:
    ServiceSettings m_settings;
    std::unique_ptr<SpellChecker> m_spelling;
    std::unique_ptr<TextChecker> m_checker;
    std::unique_ptr<WordInfo> m_wordInfo;
    std::unique_ptr<Translator> m_translator;
    std::unique_ptr<httplib::Server> m_server;
    std::thread m_thread;
    int m_port = 0;

    void serveText(const std::string& body, httplib::Response& res) const;
    void serveTranslation(const httplib::Request& req, httplib::Response& res) const;
};

}  // namespace services
