// The peers as programs started by hand: they serve on the port given and print what they
// record, and stop on SIGTERM.
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <stdexcept>
#include <string>

#include "platform/events/Event.hpp"
#include "platform/net/URLLoader.hpp"
#include "tests/analytics/AnalyticsFixture.hpp"

extern char** environ;

namespace analyticstest {
namespace {

// A peer program with its standard output on a pipe.
class PeerProgram {
public:
    explicit PeerProgram(const char* exe) {
        int fds[2];
        if (pipe(fds) != 0) throw std::runtime_error("pipe");
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, fds[1], 1);
        posix_spawn_file_actions_addclose(&actions, fds[0]);
        std::string port = "0";
        char* argv[] = {const_cast<char*>(exe), port.data(), nullptr};
        int rc = posix_spawn(&m_pid, exe, &actions, nullptr, argv, environ);
        posix_spawn_file_actions_destroy(&actions);
        close(fds[1]);
        if (rc != 0) throw std::runtime_error(std::string("cannot start ") + exe);
        m_out = fdopen(fds[0], "r");
    }
    ~PeerProgram() {
        if (m_pid > 0) {
            kill(m_pid, SIGKILL);
            waitpid(m_pid, nullptr, 0);
        }
        if (m_out) fclose(m_out);
    }
    std::string line() {
        char buf[4096];
        if (!fgets(buf, sizeof buf, m_out)) return {};
        std::string s = buf;
        if (!s.empty() && s.back() == '\n') s.pop_back();
        return s;
    }
    int stop() {
        kill(m_pid, SIGTERM);
        int status = 0;
        waitpid(m_pid, &status, 0);
        m_pid = -1;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

private:
    pid_t m_pid = -1;
    FILE* m_out = nullptr;
};

class PeerPrograms : public AnalyticsTest {
protected:
    // Loads the URL and runs the loop until the reply; the reply text.
    String get(const std::string& url) {
        auto loader = URLLoader::create();
        bool done = false;
        loader->addEventListener(EventType::COMPLETE, [&done](Event&) { done = true; });
        loader->load(URLRequest(fromUtf8(url)));
        EXPECT_TRUE(runUntil([&] { return done; }));
        return loader->dataAsString();
    }
    static std::string baseFrom(const std::string& banner) { return banner.substr(banner.find("http://")); }
};

TEST_F(PeerPrograms, TheAnalyticsPeerServesAndPrintsWhatItRecords) {
    PeerProgram program(ANALYTICS_PEER_EXE);
    const std::string banner = program.line();
    ASSERT_EQ(banner.rfind("analytics peer on http://127.0.0.1:", 0), 0u) << banner;
    const std::string base = baseFrom(banner);
    Value config = parseJson(get(base + "GetGameConfig?Token=t1"));
    EXPECT_TRUE(config.get(u"ClicksReportsEnabled").toBoolean());
    EXPECT_EQ(program.line(), "GetGameConfig Token=t1");
    EXPECT_EQ(get(base + "Clicks?Token=t1&Data=%5B%7B%22a%22%3A1%7D%5D"), u"OK");
    EXPECT_EQ(program.line(), "Clicks Token=t1 Data=[{\"a\":1}]");
    EXPECT_EQ(program.stop(), 0);
}

TEST_F(PeerPrograms, TheAdsPeerServesItsWaterfall) {
    PeerProgram program(ADS_PEER_EXE);
    const std::string banner = program.line();
    ASSERT_EQ(banner.rfind("ads peer on http://127.0.0.1:", 0), 0u) << banner;
    Value waterfall = parseJson(get(baseFrom(banner) + "GetAdsProvidersWaterfall?Token=abc"));
    ASSERT_TRUE(waterfall.isArray());
    EXPECT_GT(waterfall.length(), 0u);
    EXPECT_EQ(program.line(), "GetAdsProvidersWaterfall Token=abc");
    EXPECT_EQ(program.stop(), 0);
}

}  // namespace
}  // namespace analyticstest
