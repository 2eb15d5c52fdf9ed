#include "tests/services/ServicesFixture.hpp"

#include <httplib.h>

void ServicesFixture::SetUp() {
    m_services = std::make_unique<services::LocalServices>(m_settings);
    m_services->start(0);
}

nlohmann::json ServicesFixture::envelope(const std::string& action, nlohmann::json params) {
    return {{"product", "mobile"}, {"version", "0.4"}, {"api_user", "LexiquillMobile"}, {"password", "Qv!rmTb;Lx-Pen"},
            {"serial", nullptr},   {"action", action},  {"debug", 0},                    {"params", std::move(params)}};
}

HttpReply ServicesFixture::post(const std::string& body, int port) {
    httplib::Client client("127.0.0.1", port ? port : svc().port());
    client.set_read_timeout(30, 0);
    auto res = client.Post(services::LocalServices::kTextPath, body, "application/json");
    return res ? HttpReply{res->status, res->body} : HttpReply{};
}

HttpReply ServicesFixture::call(const std::string& action, nlohmann::json params) {
    return post(envelope(action, std::move(params)).dump());
}

HttpReply ServicesFixture::get(const std::string& path, const std::multimap<std::string, std::string>& query, int port) {
    httplib::Client client("127.0.0.1", port ? port : svc().port());
    client.set_read_timeout(30, 0);
    httplib::Params params(query.begin(), query.end());
    auto res = client.Get(path, params, httplib::Headers{});
    return res ? HttpReply{res->status, res->body} : HttpReply{};
}

HttpReply ServicesFixture::head(const std::string& path) {
    httplib::Client client("127.0.0.1", svc().port());
    auto res = client.Head(path);
    return res ? HttpReply{res->status, res->body} : HttpReply{};
}
