// The peers as programs started by hand: they serve on the port given and print what they
// record, and stop on SIGTERM.
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "pimora/analyticsSolutions/Analytics.hpp"
#include "pimora/analyticsSolutions/engines/Vexlo.hpp"
#include "platform/net/CurlTransport.hpp"
#include "platform/events/Event.hpp"
#include "platform/net/URLLoader.hpp"
#include "tests/analytics/AnalyticsFixture.hpp"

extern char** environ;

namespace analyticstest {
namespace {

// A peer program with its standard output on a pipe.
class PeerProgram {
public:
    // fdLimit > 0: the program runs under that limit of open files (through the shell's ulimit).
    explicit PeerProgram(const char* exe, int fdLimit = 0) {
        int fds[2];
        if (pipe(fds) != 0) throw std::runtime_error("pipe");
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, fds[1], 1);
        posix_spawn_file_actions_addclose(&actions, fds[0]);
        std::string port = "0";
        std::string shell = "/bin/sh", script = "ulimit -n " + std::to_string(fdLimit) + " && exec \"$0\" \"$1\"";
        std::string flag = "-c";
        char* direct[] = {const_cast<char*>(exe), port.data(), nullptr};
        char* limited[] = {shell.data(), flag.data(), script.data(), const_cast<char*>(exe), port.data(), nullptr};
        int rc = fdLimit > 0 ? posix_spawn(&m_pid, shell.c_str(), &actions, nullptr, limited, environ)
                             : posix_spawn(&m_pid, exe, &actions, nullptr, direct, environ);
        posix_spawn_file_actions_destroy(&actions);
        close(fds[1]);
        if (rc != 0) throw std::runtime_error(std::string("cannot start ") + exe);
        m_out = fdopen(fds[0], "r");
    }
    ~PeerProgram() {
        if (m_collector.joinable()) {
            if (m_pid > 0) kill(m_pid, SIGKILL);
            m_collector.join();
        }
        if (m_pid > 0) {
            kill(m_pid, SIGKILL);
            waitpid(m_pid, nullptr, 0);
        }
        if (m_out) fclose(m_out);
    }
    std::string line() {
        char buf[16384];
        if (!fgets(buf, sizeof buf, m_out)) return {};
        std::string s = buf;
        if (!s.empty() && s.back() == '\n') s.pop_back();
        return s;
    }
    // From now on a thread keeps reading the output (a program that prints a lot would
    // otherwise block on the full pipe); collected() gives the lines once stop() returned.
    void collect() {
        m_collector = std::thread([this] {
            for (std::string l = line(); !l.empty(); l = line()) m_lines.push_back(std::move(l));
        });
    }
    const std::vector<std::string>& collected() {
        if (m_collector.joinable()) m_collector.join();
        return m_lines;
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
    std::thread m_collector;
    std::vector<std::string> m_lines;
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

TEST_F(PeerPrograms, AThousandQueuedRecordsReachAPeerUnderAFileLimitEachExactlyOnce) {
    // Both sides under a limit of 1,024 open files, below what a thousand connections at
    // once would take: the transport lets a few run at a time and the others wait their turn.
    rlimit limit{};
    ASSERT_EQ(getrlimit(RLIMIT_NOFILE, &limit), 0);
    const rlimit low{std::min<rlim_t>(1024, limit.rlim_max), limit.rlim_max};
    ASSERT_EQ(setrlimit(RLIMIT_NOFILE, &low), 0);
    PeerProgram program(ANALYTICS_PEER_EXE, 1024);
    const std::string banner = program.line();
    ASSERT_EQ(banner.rfind("analytics peer on http://127.0.0.1:", 0), 0u) << banner;
    program.collect();
    pimora::Vexlo::setServiceUrl(fromUtf8(baseFrom(banner)));
    auto engine = pimora::Vexlo::create();
    engine->init(u"tok");
    pimora::Analytics::pimoraAnalytics(engine);
    constexpr int kRecords = 1000;
    for (int i = 0; i < kRecords; ++i) engine->click(fromUtf8("b" + std::to_string(i)), u"Click", 0, 0, u"Main");
    ASSERT_EQ(engine->queueLength(), static_cast<size_t>(kRecords));
    size_t mostWaiting = 0;
    ASSERT_TRUE(runUntil(
        [&] {
            mostWaiting = std::max(mostWaiting, CurlTransport::instance().transfersWaiting());
            return engine->isPurged() && CurlTransport::instance().transfersInFlight() == 0;
        },
        120000));
    EXPECT_GT(mostWaiting, 0u) << "the release went out a few at a time";
    EXPECT_EQ(program.stop(), 0);
    std::map<std::string, int> seen;
    for (const std::string& l : program.collected()) {
        if (l.rfind("Clicks ", 0) != 0) continue;
        Value batch = parseJson(std::string_view(l).substr(l.find("Data=") + 5));
        for (size_t i = 0; i < batch.length(); ++i) ++seen[toUtf8(batch.at(i).get(u"ButtonID").toString())];
    }
    // An attempt that ran out of its time-out is retried (a second copy when the first had
    // arrived) and three such give the record up: say how many there were.
    const size_t failedAttempts = printedWith(u"Error Loading url");
    EXPECT_EQ(seen.size(), static_cast<size_t>(kRecords)) << failedAttempts << " attempts failed";
    for (const auto& [id, n] : seen) EXPECT_EQ(n, 1) << id << " (" << failedAttempts << " attempts failed)";
    setrlimit(RLIMIT_NOFILE, &limit);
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
