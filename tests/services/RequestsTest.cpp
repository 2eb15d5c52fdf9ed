// What the services refuse and how they are configured: credentials from the settings and the
// environment, bad bodies, the probe, and the program's start-up line.
#include "tests/services/ServicesFixture.hpp"
#include "tests/support/ScopedEnv.hpp"
#include "tests/support/TempDir.hpp"

#include <httplib.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <thread>
#include <vector>
#include <sys/wait.h>
#include <unistd.h>

// POSIX leaves this declaration to the program that uses it. Program below copies the list to
// build its child's environment.
extern char** environ;

namespace {

using nlohmann::json;

// Adds nothing to the fixture but a suite name; each test here still gets a service of its own
// from SetUp.
class Requests : public ServicesFixture {};

TEST_F(Requests, BadRequestsGetAClearErrorStatusAndTheServiceGoesOn) {
    // Starts from an envelope the service accepts and replaces one key, so a refusal can only come
    // from that key. A nullptr value leaves the key in place holding JSON null.
    auto with = [](const char* key, json value) {
        json e = ServicesFixture::envelope("checktext", {{"text", "Hello."}});
        e[key] = std::move(value);
        return e.dump();
    };
    // The first wrong password differs in its last letter only, the second also in length. The
    // truncated body stops at 40 characters, inside the api_user value. In the last case the text
    // alone fills the whole body limit, so the envelope around it takes the request over.
    const struct {
        const char* what;
        std::string body;
        int status;
    } cases[] = {
        {"wrong password", with("password", "Qv!rmTb;Lx-Pem"), 403},
        {"password of another length", with("password", "Qv!rmTb;Lx-Pen!"), 403},
        {"no password", with("password", nullptr), 403},
        {"wrong user", with("api_user", "Someone"), 403},
        {"not JSON", "text=Hello", 400},
        {"JSON but no object", "[1, 2]", 400},
        {"truncated JSON", with("debug", 0).substr(0, 40), 400},
        {"unknown action", with("action", "delete_all"), 400},
        {"no action", with("action", nullptr), 400},
        {"no text", with("params", json::object()), 400},
        {"text not a string", with("params", {{"text", 12}}), 400},
        {"word_info without a word", ServicesFixture::envelope("word_info", json::object()).dump(), 400},
        {"over 1 MB", with("params", {{"text", std::string(services::LocalServices::kMaxBody, 'a')}}), 413},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const HttpReply r = post(c.body);
        EXPECT_EQ(r.status, c.status);
        // For a 413 only the status is checked. Elsewhere a reply that is not JSON makes
        // operator[] throw, which fails the test as well.
        if (c.status != 413) {
            EXPECT_TRUE(r.json()["error"]["code"].is_string()) << r.body;
        }
        // Most of these requests carry the accepted password, so this catches a refusal that
        // echoes the request as well as one that names the expected value.
        EXPECT_EQ(r.body.find("Qv!rmTb;Lx-Pen"), std::string::npos);
    }
    // The same service instance has taken all the refusals above and must still answer.
    EXPECT_EQ(call("checktext", {{"text", "Hello."}}).status, 200);
}

// The server answers on several threads; WordNet and Hunspell are shared underneath.
TEST_F(Requests, ParallelRequestsGetTheSameAnswersAsOneByOne) {
    const std::vector<std::pair<std::string, json>> requests = {
        {"word_info", {{"word", "house"}}}, {"word_info", {{"word", "happy"}}}, {"word_info", {{"word", "went"}}},
        {"checktext", {{"text", "Teh cat was eaten in order to recieve a apple."}}}, {"all_explanations", json::object()}};
    // The answers are taken one by one before a thread starts; afterwards the threads only read
    // them.
    std::vector<std::string> expected;
    for (const auto& [action, params] : requests) expected.push_back(call(action, params).body);
    std::vector<std::thread> threads;
    // One counter per thread, so no lock is needed. The expectations wait until after the join,
    // where a failure can name its thread.
    std::vector<int> wrong(8, 0);
    for (size_t t = 0; t < wrong.size(); ++t) {
        threads.emplace_back([&, t] {
            for (int round = 0; round < 4; ++round) {
                // Each thread starts at another request: thread 0 asks 0, 1, 2, 3 while thread 3
                // asks 3, 4, 0, 1. Different actions thus overlap, not just copies of the same
                // one.
                const size_t k = (t + static_cast<size_t>(round)) % requests.size();
                const HttpReply r = call(requests[k].first, requests[k].second);
                if (r.status != 200 || r.body != expected[k]) ++wrong[t];
            }
        });
    }
    for (auto& th : threads) th.join();
    for (size_t t = 0; t < wrong.size(); ++t) EXPECT_EQ(wrong[t], 0) << "thread " << t;
}

// A client's default content type is that of a form; the JSON body is read all the same, also
// past the small limit the HTTP library keeps for forms.
TEST_F(Requests, TheBodyIsReadAsJsonWhateverItsContentType) {
    // The misspelt word stands behind 20000 letters, so its correction in the reply proves that
    // the end of the body was read too.
    const std::string body = envelope("checktext", {{"text", std::string(20000, 'a') + " recieve"}}).dump();
    for (const char* type : {"application/x-www-form-urlencoded", "text/plain", "application/json"}) {
        httplib::Client client("127.0.0.1", svc().port());
        auto res = client.Post(services::LocalServices::kTextPath, body, type);
        ASSERT_TRUE(res) << type;
        EXPECT_EQ(res->status, 200) << type;
        EXPECT_NE(res->body.find("receive"), std::string::npos) << type;
    }
}

TEST_F(Requests, ProbeAnswersHeadAndGetWithOk) {
    const HttpReply g = get(services::LocalServices::kProbePath);
    EXPECT_EQ(g.status, 200);
    EXPECT_EQ(g.body, "ok");
    EXPECT_EQ(head(services::LocalServices::kProbePath).status, 200);
    EXPECT_EQ(get("/nothing-here").status, 404);
}

// A plain TEST, as the service here must be built from the loaded settings and not by the fixture.
TEST(ServicesSettings, EnvironmentThenSettingsFileThenDefaults) {
    testsupport::TempDir dir;
    const auto file = (dir.path() / "settings.xml").string();
    // The unnamed stream is destroyed at the end of the statement, which writes the file out and
    // closes it before load() opens it.
    std::ofstream(file) << "<settings><guiSettings/><lexiquillSettings>\n"
                           "  <apiUser>FileUser</apiUser>\n  <apiPassword> File;Pass-word </apiPassword>\n"
                           "  <translatorTimeoutMs>250</translatorTimeoutMs>\n</lexiquillSettings></settings>\n";
    testsupport::ScopedEnv noUser("LEXIQUILL_API_USER", nullptr);
    // The password is in the file as well, so the environment has to win. The user is only in the
    // file, and the translator UID in neither, which leaves its default.
    testsupport::ScopedEnv password("LEXIQUILL_API_PASSWORD", "Env!Password;1");
    testsupport::ScopedEnv noUid("LEXIQUILL_TRANSLATOR_UID", nullptr);
    const services::ServiceSettings s = services::ServiceSettings::load(file);
    EXPECT_EQ(s.apiUser, "FileUser");
    EXPECT_EQ(s.apiPassword, "Env!Password;1");
    EXPECT_EQ(s.translatorUID, "4810273695");
    EXPECT_EQ(s.translatorTimeoutMs, 250);

    // The service takes exactly those credentials.
    services::LocalServices svc(s);
    // Port 0 lets the system pick a free one; port() then tells the client which.
    svc.start(0);
    httplib::Client client("127.0.0.1", svc.port());
    auto body = [](const char* user, const char* pass) {
        json e = ServicesFixture::envelope("all_explanations");
        e["api_user"] = user;
        e["password"] = pass;
        return e.dump();
    };
    EXPECT_EQ(client.Post("/json", body("FileUser", "Env!Password;1"), "application/json")->status, 200);
    // The built-in credentials, right for the fixture's service, no longer count once the settings
    // replace them.
    EXPECT_EQ(client.Post("/json", body("LexiquillMobile", "Qv!rmTb;Lx-Pen"), "application/json")->status, 403);

    // Opening the stream again truncates the file, leaving XML whose elements never close. That
    // and a missing file must both throw, not fall back to defaults.
    std::ofstream(file) << "<settings><lexiquillSettings><apiUser>broken";
    EXPECT_THROW(services::ServiceSettings::load(file), std::runtime_error);
    EXPECT_THROW(services::ServiceSettings::load((dir.path() / "missing.xml").string()), std::runtime_error);
}

// The program prints its address once it answers, serves, and ends on SIGTERM.
// The program on a free port, with more environment before the test's own; port stays 0 when
// it printed no address.
class Program {
public:
    // The given entries come first because getenv normally returns the first match, so they win
    // over the same names in the test's own environment.
    explicit Program(std::vector<std::string> env = {}) {
        for (char** e = environ; *e; ++e) env.emplace_back(*e);
        // These pointers lead into the strings of env, which must not change from here on. The
        // array is finished before the fork, so the child has only to redirect its output and
        // exec.
        std::vector<char*> envp;
        for (auto& v : env) envp.push_back(v.data());
        envp.push_back(nullptr);
        int out[2];
        // Without a pipe nothing is started: pid stays -1 and port 0.
        if (::pipe(out) != 0) return;
        pid = ::fork();
        if (pid == 0) {
            ::dup2(out[1], STDOUT_FILENO);
            ::close(out[0]);
            ::execle(SERVICES_EXE, SERVICES_EXE, "--port", "0", static_cast<char*>(nullptr), envp.data());
            ::_exit(127);
        }
        ::close(out[1]);
        // The parent's copy of the write end is closed by now, so a child that dies before
        // printing gives fgets an end of file instead of a wait without end.
        m_out = ::fdopen(out[0], "r");
        char line[128] = {};
        if (pid > 0 && std::fgets(line, sizeof line, m_out)) std::sscanf(line, "listening on 127.0.0.1:%d", &port);
    }
    // Closes the reading end only. Ending the process and reaping it with waitpid is up to the
    // test.
    ~Program() {
        if (m_out) std::fclose(m_out);
    }
    pid_t pid = -1;
    int port = 0;

private:
    FILE* m_out = nullptr;
};

TEST(ServicesProgram, PrintsItsAddressServesAndStopsOnSigterm) {
    const Program program;
    // Also guards the kill below: a port means the fork worked, while a pid of -1 would signal
    // every process the test may signal.
    ASSERT_GT(program.port, 0);
    httplib::Client client("127.0.0.1", program.port);
    auto res = client.Get(services::LocalServices::kProbePath);
    ASSERT_TRUE(res);
    EXPECT_EQ(res->body, "ok");
    ::kill(program.pid, SIGTERM);
    int status = 0;
    ASSERT_EQ(::waitpid(program.pid, &status, 0), program.pid);
    // A process killed by the signal itself would fail WIFEXITED, so this asks for an orderly
    // exit.
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);

    // An unreadable settings file is a clear failure, not a silent fallback.
    const pid_t bad = ::fork();
    if (bad == 0) {
        ::execl(SERVICES_EXE, SERVICES_EXE, "--port", "0", "--settings", "/nonexistent/settings.xml", static_cast<char*>(nullptr));
        ::_exit(127);
    }
    ASSERT_EQ(::waitpid(bad, &status, 0), bad);
    // 127 would mean that the program could not be run at all; 1 is its own answer.
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1);
}

// A stop signal ends the program soon whatever is in flight: a client trickling its header,
// a long check, a translation whose program hangs (ended with everything it started).
TEST(ServicesProgram, StopsSoonOnSigtermWhateverIsInFlight) {
    testsupport::TempDir dir;
    // The timeout of 60 s is far beyond the waits below, so it cannot be what ends the hanging
    // translation.
    const Program program({"LEXIQUILL_TRANSLATOR_COMMAND=" + writeUnrulyTranslator(dir.path()) + " {mode}",
                           "LEXIQUILL_TRANSLATOR_TIMEOUT_MS=60000"});
    ASSERT_GT(program.port, 0);
    const int port = program.port;
    const pid_t pid = program.pid;

    // The header breaks off inside a field name and is never finished. All three clients stay open
    // to the end of the test, and their replies are never read.
    RawClient trickler(port);
    trickler.send("POST /json HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Le");
    RawClient translation(port);
    translation.send("GET " + std::string(services::LocalServices::kTranslatorPath) +
                     "?uid=4810273695&distId=0&text=hang&from=Spanish&to=English HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n");
    // 100000 times 5 characters make a text of 500000.
    std::string words;
    for (int i = 0; i < 100000; ++i) words += "zq a ";
    const std::string body = ServicesFixture::envelope("checktext", {{"text", words}}).dump();
    RawClient check(port);
    check.send("POST /json HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body);
    // Once the translation program has put its process in the background, it is under way.
    auto underWay = [&] {
        // With an error code, a file not there yet counts as not under way instead of throwing.
        // The shell creates it before writing the pid, hence the check for size.
        std::error_code ec;
        const auto size = std::filesystem::file_size(dir.path() / "pids", ec);
        return !ec && size > 0;
    };
    for (int i = 0; i < 1000 && !underWay(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    ASSERT_TRUE(underWay());

    ::kill(pid, SIGTERM);
    int status = 0;
    pid_t ended = 0;
    // WNOHANG returns 0 while the program runs, so this looks every 10 ms, 500 times at most.
    for (int i = 0; i < 500 && (ended = ::waitpid(pid, &status, WNOHANG)) == 0; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    // Clears up a program that did not stop. ended stays 0, so the expectation below still fails.
    if (ended == 0) {
        ::kill(pid, SIGKILL);
        ::waitpid(pid, &status, 0);
    }
    EXPECT_EQ(ended, pid) << "still running 5 s after SIGTERM";
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    // Looked at only after the program is gone. The noted process sleeps for 30 s, so one left
    // behind would still be found.
    const std::vector<pid_t> left = stillRunning(dir.path());
    EXPECT_EQ(left, std::vector<pid_t>());
    for (pid_t p : left) ::kill(p, SIGKILL);
}

}  // namespace
