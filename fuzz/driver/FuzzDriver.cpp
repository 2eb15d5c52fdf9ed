// A bounded stand-in for libFuzzer's driver, so the fuzz targets run under g++ in ctest:
// it replays every seed file, then feeds mutations of them (byte flips, inserts, deletes,
// splices, truncations) for --runs iterations with a fixed seed, so a failure is repeatable.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

// Seeds named on the command line are loaded into a pool, each is run once as it stands, and then
// every further input is an edited copy of a randomly picked pool entry. Edited inputs are not put
// back, so the pool stays fixed once loading ends. The target's return value is ignored: a failing
// target has to end the process itself, which is why reaching the final summary line means no
// failure.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

namespace {

using Bytes = std::vector<uint8_t>;

void runOne(const Bytes& input) { LLVMFuzzerTestOneInput(input.data(), input.size()); }

Bytes mutate(const std::vector<Bytes>& pool, std::mt19937_64& rng) {
    // Works on a copy, so the seed stays intact; the pool must not be empty, or the modulo divides
    // by zero.
    Bytes b = pool[rng() % pool.size()];
    static const char* tokens[] = {"{", "}", "[", "]", "\"", ":", ",", "<", ">", "</", "<!--", "-->",
                                   "\\u", "\\ud800", "1e308", "-0", "null", "true", "&amp;", "\xff"};
    int edits = 1 + static_cast<int>(rng() % 8);
    for (int i = 0; i < edits; ++i) {
        // The position may equal the size, so inserts can append. Flip and erase wrap it back:
        // with 5 bytes, position 5 becomes index 0.
        size_t pos = b.empty() ? 0 : rng() % (b.size() + 1);
        switch (rng() % 6) {
        case 0:
            if (!b.empty()) b[pos % b.size()] ^= static_cast<uint8_t>(1u << (rng() % 8));
            break;
        case 1:
            b.insert(b.begin() + static_cast<long>(pos), static_cast<uint8_t>(rng()));
            break;
        case 2:
            if (!b.empty()) b.erase(b.begin() + static_cast<long>(pos % b.size()));
            break;
        case 3: {
            const char* t = tokens[rng() % std::size(tokens)];
            b.insert(b.begin() + static_cast<long>(pos), t, t + std::strlen(t));
            break;
        }
        case 4: {
            const Bytes& other = pool[rng() % pool.size()];
            if (!other.empty()) {
                size_t from = rng() % other.size();
                size_t len = rng() % (other.size() - from + 1);
                // The slice stays inside the other seed: with 10 bytes and a start of 7, the
                // length is 0 to 3.
                b.insert(b.begin() + static_cast<long>(pos), other.begin() + static_cast<long>(from),
                         other.begin() + static_cast<long>(from + len));
            }
            break;
        }
        default:
            // Always shortens, since the new size is below the old one; a single byte becomes
            // empty.
            if (!b.empty()) b.resize(rng() % b.size());
            break;
        }
    }
    return b;
}

}  // namespace

int main(int argc, char** argv) {
    long runs = 10000;
    std::vector<Bytes> pool;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        if (arg.rfind("--runs=", 0) == 0) {
            runs = std::atol(arg.c_str() + 7);
            continue;
        }
        std::filesystem::path p(arg);
        std::vector<std::filesystem::path> files;
        if (std::filesystem::is_directory(p)) {
            for (auto& e : std::filesystem::directory_iterator(p))
                if (e.is_regular_file()) files.push_back(e.path());
        } else if (std::filesystem::exists(p)) {
            files.push_back(p);
        }
        std::sort(files.begin(), files.end());  // same seed order on every machine
        for (auto& f : files) {
            std::ifstream in(f, std::ios::binary);
            pool.emplace_back(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        }
    }
    // With no seeds, one empty input keeps mutate's modulo valid, and inserts can still grow it.
    if (pool.empty()) pool.push_back({});
    for (auto& seed : pool) runOne(seed);
    std::mt19937_64 rng(0x5eed);
    // One generator serves all runs, so repeating a given run needs the same seeds in the same
    // order and all the runs before it.
    for (long i = 0; i < runs; ++i) runOne(mutate(pool, rng));
    std::printf("fuzz driver: %zu seeds, %ld mutated runs, no failure\n", pool.size(), runs);
    return 0;
}
