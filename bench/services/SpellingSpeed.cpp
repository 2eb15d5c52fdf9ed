// How long a cold "checktext" takes (a fresh SpellChecker: nothing remembered from earlier
// texts), against bare `hunspell -a` on the same text in the same run; how eight clients
// checking at once fare against each alone; and the texts of odd words that make suggestions
// slowest. Each benchmark runs one check per repetition: give --benchmark_repetitions=N for
// min/median/max.
#include "services/SpellChecker.hpp"
#include "services/TextChecker.hpp"

#include <benchmark/benchmark.h>

#include <spawn.h>
#include <sys/wait.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <cstdio>
#include <fstream>
#include <latch>
#include <random>
#include <set>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

double seconds(Clock::time_point since) { return std::chrono::duration<double>(Clock::now() - since).count(); }

// CPU time of the calling thread: on a busy machine it tells waiting from working.
double threadCpu() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + 1e-9 * static_cast<double>(t.tv_nsec);
}

// Words of the small American list in lower-case letters only: the texts are made of them.
const std::vector<std::string>& commonWords() {
    static const std::vector<std::string> words = [] {
        std::vector<std::string> out;
        std::ifstream in("/usr/share/dict/american-english-small");
        for (std::string w; std::getline(in, w);)
            if (w.size() >= 2 && std::all_of(w.begin(), w.end(), [](char c) { return c >= 'a' && c <= 'z'; })) out.push_back(w);
        return out;
    }();
    return words;
}

const services::SpellChecker& probe() {
    static const services::SpellChecker checker;
    return checker;
}

// One slip of the kinds people make: a letter dropped, doubled, swapped with its neighbour,
// replaced or added.
std::string slip(std::string w, std::mt19937& rng) {
    const auto at = [&](size_t n) { return std::uniform_int_distribution<size_t>(0, n - 1)(rng); };
    const char letter = static_cast<char>('a' + at(26));
    switch (at(5)) {
    case 0: w.erase(at(w.size()), 1); break;
    case 1: { const size_t i = at(w.size()); w.insert(i, 1, w[i]); break; }
    case 2: if (w.size() > 1) { const size_t i = at(w.size() - 1); std::swap(w[i], w[i + 1]); } break;
    case 3: w[at(w.size())] = letter; break;
    default: w.insert(at(w.size() + 1), 1, letter); break;
    }
    return w;
}

// Texts of `words` words with `distinct` misspellings of common words (seven in ten one slip
// away, the others two), no misspelling shared between the texts of one generator, one
// sentence every twelve words or so.
class TextMaker {
public:
    std::string make(size_t words, size_t distinct) {
        const auto& dict = commonWords();
        std::vector<std::string> typos;
        while (typos.size() < distinct) {
            const std::string& w = dict[pick(dict.size())];
            if (w.size() < 4) continue;
            std::string t = slip(w, m_rng);
            if (pick(10) >= 7) t = slip(t, m_rng);
            if (t.size() < 3 || m_used.count(t) || probe().correct(t)) continue;
            m_used.insert(t);
            typos.push_back(t);
        }
        std::string text;
        for (size_t i = 0; i < words; ++i) {
            // Every misspelling once, then more of them at random, about one word in 25.
            std::string w = i % 25 == 3 ? typos[(i / 25 < distinct) ? i / 25 : pick(distinct)] : dict[pick(dict.size())];
            if (i % 12 == 0 && w[0] >= 'a' && w[0] <= 'z') w[0] = static_cast<char>(w[0] - 32);
            text += w;
            text += i % 12 == 11 ? ". " : " ";
        }
        return text;
    }

private:
    std::mt19937 m_rng{20261228};
    std::set<std::string> m_used;
    size_t pick(size_t n) { return std::uniform_int_distribution<size_t>(0, n - 1)(m_rng); }
};

// The time bare `hunspell -a` takes to check the text and suggest for every misspelling.
double bareHunspell(const std::string& text) {
    char path[] = "/tmp/spelling-bench-XXXXXX";
    const int fd = mkstemp(path);
    if (fd < 0) throw std::runtime_error("no temporary file");
    const std::string input = "^" + text + "\n";  // "^": the line is text, never a command
    if (write(fd, input.data(), input.size()) != static_cast<ssize_t>(input.size())) throw std::runtime_error("short write");
    lseek(fd, 0, SEEK_SET);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fd, 0);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    char* argv[] = {const_cast<char*>("hunspell"), const_cast<char*>("-a"), const_cast<char*>("-d"), const_cast<char*>("en_US"), nullptr};
    const auto start = Clock::now();
    pid_t pid = 0;
    const int failed = posix_spawnp(&pid, "hunspell", &actions, nullptr, argv, environ);
    int status = 0;
    if (!failed) waitpid(pid, &status, 0);
    const double took = seconds(start);
    posix_spawn_file_actions_destroy(&actions);
    close(fd);
    unlink(path);
    if (failed || !WIFEXITED(status) || WEXITSTATUS(status) != 0) throw std::runtime_error("hunspell -a did not run");
    return took;
}

// One cold check of a 5,000-word text with 128 distinct misspellings, and bare `hunspell -a`
// on it: "ratio" is ours over Hunspell's.
void BM_ColdCheck5000(benchmark::State& state) {
    TextMaker maker;
    const std::string text = maker.make(5000, 128);
    double ours = 0, bare = 0;
    for (auto _ : state) {
        const services::SpellChecker spelling;
        const services::TextChecker checker(spelling);
        const auto start = Clock::now();
        benchmark::DoNotOptimize(checker.check(text));
        ours = seconds(start);
        state.SetIterationTime(ours);
        try {
            bare = bareHunspell(text);
        } catch (const std::exception& e) {
            state.SkipWithError(e.what());
            return;
        }
    }
    state.counters["ours_s"] = ours;
    state.counters["hunspell_s"] = bare;
    state.counters["ratio"] = ours / bare;
}

// Eight clients check eight different cold texts at once; each is timed against its own text
// checked alone. "worst_ratio" is the largest of the eight ratios of wall time.
void BM_EightColdClients(benchmark::State& state) {
    constexpr size_t kClients = 8;
    TextMaker maker;
    std::vector<std::string> texts;
    for (size_t k = 0; k < kClients; ++k) texts.push_back(maker.make(5000, 128));
    double worstRatio = 0, worstTogether = 0, worstAlone = 0, worstCpuRatio = 0;
    for (auto _ : state) {
        std::vector<double> alone(kClients), together(kClients), aloneCpu(kClients), togetherCpu(kClients);
        for (size_t k = 0; k < kClients; ++k) {
            const services::SpellChecker spelling;
            const services::TextChecker checker(spelling);
            const auto start = Clock::now();
            const double cpu = threadCpu();
            benchmark::DoNotOptimize(checker.check(texts[k]));
            alone[k] = seconds(start);
            aloneCpu[k] = threadCpu() - cpu;
        }
        const services::SpellChecker spelling;
        const services::TextChecker checker(spelling);
        std::latch ready(kClients + 1);
        std::vector<std::thread> clients;
        const auto start = Clock::now();
        for (size_t k = 0; k < kClients; ++k) {
            clients.emplace_back([&, k] {
                ready.arrive_and_wait();
                const auto from = Clock::now();
                const double cpu = threadCpu();
                benchmark::DoNotOptimize(checker.check(texts[k]));
                together[k] = seconds(from);
                togetherCpu[k] = threadCpu() - cpu;
            });
        }
        ready.arrive_and_wait();
        for (auto& t : clients) t.join();
        state.SetIterationTime(seconds(start));
        worstRatio = worstCpuRatio = 0;
        for (size_t k = 0; k < kClients; ++k) {
            worstRatio = std::max(worstRatio, together[k] / alone[k]);
            worstCpuRatio = std::max(worstCpuRatio, togetherCpu[k] / aloneCpu[k]);
        }
        worstTogether = *std::max_element(together.begin(), together.end());
        worstAlone = *std::max_element(alone.begin(), alone.end());
    }
    state.counters["worst_ratio"] = worstRatio;
    state.counters["worst_together_s"] = worstTogether;
    state.counters["worst_alone_s"] = worstAlone;
    state.counters["worst_cpu_ratio"] = worstCpuRatio;  // the same for each client's own CPU time
}

// 300 distinct words that are no English: the kinds that keep a suggester searching longest.
enum class Odd { RandomLetters, Vowels, Consonants, Long };

std::string oddText(Odd kind) {
    std::mt19937 rng(300 + static_cast<int>(kind));
    const auto from = [&](const char* letters) {
        const std::string set(letters);
        return set[std::uniform_int_distribution<size_t>(0, set.size() - 1)(rng)];
    };
    const auto length = [&](size_t lo, size_t hi) { return std::uniform_int_distribution<size_t>(lo, hi)(rng); };
    std::set<std::string> words;
    std::string text;
    while (words.size() < 300) {
        std::string w;
        switch (kind) {
        case Odd::RandomLetters: for (size_t n = length(4, 12); w.size() < n;) w += from("abcdefghijklmnopqrstuvwxyz"); break;
        case Odd::Vowels: for (size_t n = length(3, 10); w.size() < n;) w += from("aeiou"); break;
        case Odd::Consonants: for (size_t n = length(4, 12); w.size() < n;) w += from("bcdfghjklmnpqrstvwxz"); break;
        case Odd::Long: for (size_t n = length(18, 40); w.size() < n;) w += from("abcdefghijklmnopqrstuvwxyz"); break;
        }
        if (probe().correct(w) || !words.insert(w).second) continue;
        text += w + " ";
    }
    return text;
}

void BM_OddWords300(benchmark::State& state) {
    const Odd kind = static_cast<Odd>(state.range(0));
    const std::string text = oddText(kind);
    size_t suggested = 0;
    for (auto _ : state) {
        const services::SpellChecker spelling;
        const services::TextChecker checker(spelling);
        const auto start = Clock::now();
        const nlohmann::json reply = checker.check(text);
        state.SetIterationTime(seconds(start));
        suggested = 0;
        for (const auto& c : reply["corrections"])
            if (c["suggestions"].at(0)["replace"].is_string()) ++suggested;
    }
    state.counters["with_suggestions"] = static_cast<double>(suggested);
    state.SetLabel(kind == Odd::RandomLetters ? "random letters" : kind == Odd::Vowels ? "vowels only" : kind == Odd::Consonants ? "consonants only" : "18-40 letters");
}

double minimum(const std::vector<double>& v) { return *std::min_element(v.begin(), v.end()); }
double maximum(const std::vector<double>& v) { return *std::max_element(v.begin(), v.end()); }

}  // namespace

BENCHMARK(BM_ColdCheck5000)->Unit(benchmark::kMillisecond)->Iterations(1)->UseManualTime()
    ->ComputeStatistics("min", minimum)->ComputeStatistics("max", maximum);
BENCHMARK(BM_EightColdClients)->Unit(benchmark::kMillisecond)->Iterations(1)->UseManualTime()
    ->ComputeStatistics("min", minimum)->ComputeStatistics("max", maximum);
BENCHMARK(BM_OddWords300)->DenseRange(0, 3)->Unit(benchmark::kMillisecond)->Iterations(1)->UseManualTime()
    ->ComputeStatistics("min", minimum)->ComputeStatistics("max", maximum);
