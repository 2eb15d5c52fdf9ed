// The include lines of the sources follow the layer order written in docs/ARCHITECTURE.md.
//
// Each order there is a block
//     <!-- layers DIR -->
//     ```
//     highest areas
//     ...
//     lowest areas
//     ```
// whose areas are the directories right under DIR (and the files right under it, by their stem),
// or a deeper directory or module named with its path ("gui/interfaces", "screens/ScreensSettings"),
// which then stands apart from the area around it.
// An area may include only areas on lower lines: never one on its own line or above. Every area
// under DIR must be placed. The block `<!-- layer exceptions -->` lists, one a line, the arrows
// that still run the wrong way ("DIR/from -> DIR/to"); an exception no longer needed fails too,
// so the list only shrinks.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

const fs::path kRoot = fs::path(TEST_DATA_DIR).parent_path().parent_path();

struct Order {
    std::string dir;
    std::map<std::string, int> level;  // area -> level (0 = lowest)
};

std::vector<std::string> words(const std::string& line) {
    std::istringstream in(line);
    std::vector<std::string> out;
    for (std::string w; in >> w;) out.push_back(w);
    return out;
}

// The blocks of the architecture document: each fenced block after a marker line.
std::vector<std::pair<std::string, std::vector<std::string>>> markedBlocks() {
    std::ifstream in(kRoot / "docs" / "ARCHITECTURE.md");
    std::vector<std::pair<std::string, std::vector<std::string>>> blocks;
    const std::regex marker(R"(^<!-- (layers [^ ]+|layer exceptions) -->\s*$)");
    std::string line;
    std::string pending;
    bool inside = false;
    while (std::getline(in, line)) {
        std::smatch m;
        if (!inside && std::regex_match(line, m, marker)) {
            pending = m[1];
            continue;
        }
        if (line.rfind("```", 0) == 0) {
            if (inside) {
                inside = false;
                pending.clear();
            } else if (!pending.empty()) {
                inside = true;
                blocks.push_back({pending, {}});
            }
            continue;
        }
        if (inside && !words(line).empty()) blocks.back().second.push_back(line);
    }
    return blocks;
}

// The area of `path` (relative to the root) under the order's directory, or empty when it is
// not under it: the deepest area the order names that holds it (a directory or a module, so that one
// nested area can sit inside another), else the first directory, or the file's stem when it lies
// right under the directory.
std::string areaOf(const std::string& path, const Order& order) {
    const std::string& dir = order.dir;
    const std::string prefix = dir == "." ? "" : dir + "/";
    if (path.rfind(prefix, 0) != 0) return {};
    const std::string rest = path.substr(prefix.size());
    const fs::path file(rest);
    std::string deepest;
    for (const auto& [area, level] : order.level) {
        if (area.find('/') == std::string::npos || area.size() <= deepest.size()) continue;
        if (rest.rfind(area + "/", 0) == 0 || (file.parent_path() / file.stem()).generic_string() == area)
            deepest = area;
    }
    if (!deepest.empty()) return deepest;
    const size_t slash = rest.find('/');
    if (slash != std::string::npos) return rest.substr(0, slash);
    return fs::path(rest).stem().string();
}

struct Arrow {
    std::string file;
    int line;
    std::string from, to;
};

// Every include between two areas of `order`'s directory.
std::vector<Arrow> arrows(const Order& order) {
    std::vector<Arrow> out;
    const std::regex include(R"re(^\s*#\s*include\s+"([^"]+)")re");
    const fs::path base = order.dir == "." ? kRoot : kRoot / order.dir;
    std::vector<fs::path> scan;
    if (order.dir == ".") {
        for (const auto& [area, level] : order.level) scan.push_back(kRoot / area);
    } else {
        scan.push_back(base);
    }
    for (const fs::path& top : scan) {
        if (!fs::exists(top)) continue;
        for (const auto& entry : fs::recursive_directory_iterator(top)) {
            const std::string ext = entry.path().extension().string();
            if (!entry.is_regular_file() || (ext != ".cpp" && ext != ".hpp" && ext != ".h")) continue;
            const std::string rel = fs::relative(entry.path(), kRoot).generic_string();
            const std::string from = areaOf(rel, order);
            std::ifstream in(entry.path());
            std::string text;
            for (int n = 1; std::getline(in, text); ++n) {
                std::smatch m;
                if (!std::regex_search(text, m, include)) continue;
                const std::string to = areaOf(m[1].str(), order);
                if (!to.empty() && to != from) out.push_back({rel, n, from, to});
            }
        }
    }
    return out;
}

TEST(LayerOrder, IncludesFollowTheWrittenOrder) {
    std::vector<Order> orders;
    std::set<std::string> exceptions;
    for (const auto& [name, lines] : markedBlocks()) {
        if (name == "layer exceptions") {
            for (const std::string& l : lines) {
                const auto w = words(l);
                ASSERT_TRUE(w.size() == 3 && w[1] == "->") << "not an arrow: " << l;
                exceptions.insert(w[0] + " -> " + w[2]);
            }
            continue;
        }
        Order order{name.substr(std::string("layers ").size()), {}};
        const int count = static_cast<int>(lines.size());
        for (int i = 0; i < count; ++i)
            for (const std::string& area : words(lines[i])) order.level[area] = count - 1 - i;
        orders.push_back(order);
    }
    ASSERT_GE(orders.size(), 3u) << "no layer orders found in docs/ARCHITECTURE.md";

    std::set<std::string> used;
    for (const Order& order : orders) {
        SCOPED_TRACE(order.dir);
        // Every directory (and source file) right under the order's directory has a place.
        if (order.dir != ".") {
            for (const auto& entry : fs::directory_iterator(kRoot / order.dir)) {
                const std::string ext = entry.path().extension().string();
                if (!entry.is_directory() && ext != ".cpp" && ext != ".hpp") continue;
                const std::string area = entry.is_directory() ? entry.path().filename().string() : entry.path().stem().string();
                EXPECT_TRUE(order.level.count(area)) << order.dir << "/" << area << " has no place in the order";
            }
        }
        for (const Arrow& a : arrows(order)) {
            const auto from = order.level.find(a.from);
            const auto to = order.level.find(a.to);
            if (from == order.level.end() || to == order.level.end()) {
                ADD_FAILURE() << a.file << ":" << a.line << ": " << a.from << " -> " << a.to << ": an area with no place";
                continue;
            }
            if (from->second > to->second) continue;
            const std::string prefix = order.dir == "." ? "" : order.dir + "/";
            const std::string key = prefix + a.from + " -> " + prefix + a.to;
            if (exceptions.count(key)) {
                used.insert(key);
                continue;
            }
            ADD_FAILURE() << a.file << ":" << a.line << ": " << key << " runs "
                          << (from->second == to->second ? "sideways" : "up") << " the written order";
        }
    }
    for (const std::string& e : exceptions)
        EXPECT_TRUE(used.count(e)) << "the exception " << e << " is no longer needed: remove it from docs/ARCHITECTURE.md";
}

TEST(LayerOrder, AFileBelongsToTheDeepestAreaThatHoldsIt) {
    Order order{"app", {{"gui", 3}, {"gui/components", 2}, {"gui/components/records", 0}, {"gui/components/Shared", 1}}};
    const std::vector<std::pair<std::string, std::string>> rows = {
        {"app/gui/components/records/Conf.hpp", "gui/components/records"},
        {"app/gui/components/Shared.hpp", "gui/components/Shared"},
        {"app/gui/components/Card.cpp", "gui/components"},
        {"app/gui/buttons/Btn.cpp", "gui"},
        {"app/Main.cpp", "Main"},
        {"other/gui/X.hpp", ""},
    };
    for (const auto& [path, area] : rows) EXPECT_EQ(areaOf(path, order), area) << path;
}

// The local services are a program of their own: they include nothing of the three floors, and
// none of the floors includes them.
TEST(LayerOrder, TheLocalServicesStandApart) {
    const std::regex include(R"re(^\s*#\s*include\s+"(platform|pimora|lexiquill|services)/[^"]+")re");
    for (const std::string top : {"services", "platform", "pimora", "lexiquill"}) {
        for (const auto& entry : fs::recursive_directory_iterator(kRoot / top)) {
            const std::string ext = entry.path().extension().string();
            if (!entry.is_regular_file() || (ext != ".cpp" && ext != ".hpp" && ext != ".h")) continue;
            std::ifstream in(entry.path());
            std::string text;
            for (int n = 1; std::getline(in, text); ++n) {
                std::smatch m;
                if (!std::regex_search(text, m, include)) continue;
                const bool intoServices = m[1] == "services";
                if ((top == "services") != intoServices)
                    ADD_FAILURE() << fs::relative(entry.path(), kRoot).generic_string() << ":" << n << ": " << top
                                  << " includes " << m[1] << ", but the local services stand apart";
            }
        }
    }
}

}  // namespace
