#pragma once
// The local services in-process on an ephemeral port of 127.0.0.1, reached over real HTTP.
#include "services/LocalServices.hpp"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <map>
#include <memory>
#include <string>
#include <utility>

struct HttpReply {
    int status = 0;  // 0: no answer
    std::string body;
    nlohmann::json json() const { return nlohmann::json::parse(body, nullptr, false); }
};

class ServicesFixture : public ::testing::Test {
public:
    void SetUp() override;

    services::LocalServices& svc() { return *m_services; }
    // The app's envelope around an action, with the default credentials.
    static nlohmann::json envelope(const std::string& action, nlohmann::json params = nlohmann::json::object());
    HttpReply post(const std::string& body, int port = 0);
    HttpReply call(const std::string& action, nlohmann::json params = nlohmann::json::object());
    HttpReply get(const std::string& path, const std::multimap<std::string, std::string>& query = {}, int port = 0);
    HttpReply head(const std::string& path);

protected:
    // Settings of the services SetUp starts; the built-in values unless a test changes them.
    services::ServiceSettings m_settings;

private:
    std::unique_ptr<services::LocalServices> m_services;
};
