// No two product files include each other, directly or around a longer cycle. A header and its
// .cpp count as one file here: A.cpp including B.h while B.cpp includes A.h is the cycle that
// ties two files together, though the compiler never sees it.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

using Graph = std::map<std::string, std::set<std::string>>;

// "folder/Stem" for every .h and .cpp of the product folders (those of cmake/layers.txt).
Graph IncludeGraph(const fs::path& root) {
    std::set<std::string> folders;
    {
        std::ifstream layers(root / "cmake" / "layers.txt");
        static const std::regex entry(R"(^([a-z]+):)");
        std::smatch m;
        for (std::string line; std::getline(layers, line);)
            if (std::regex_search(line, m, entry)) folders.insert(m[1]);
    }
    static const std::regex include(R"(^\s*#\s*include\s*"([A-Za-z0-9_]+/[A-Za-z0-9_]+)\.h")");
    Graph graph;
    for (const std::string& folder : folders) {
        if (!fs::is_directory(root / folder)) continue;
        for (const auto& entry : fs::directory_iterator(root / folder)) {
            const std::string ext = entry.path().extension();
            if (ext != ".cpp" && ext != ".h") continue;
            const std::string unit = folder + "/" + entry.path().stem().string();
            std::set<std::string>& uses = graph[unit];
            std::ifstream in(entry.path());
            std::smatch m;
            for (std::string line; std::getline(in, line);)
                if (std::regex_search(line, m, include) && m[1] != unit) uses.insert(m[1]);
        }
    }
    return graph;
}

// The strongly connected groups of more than one file (Tarjan).
std::vector<std::vector<std::string>> Cycles(const Graph& graph) {
    std::map<std::string, int> index, low;
    std::vector<std::string> stack;
    std::set<std::string> onStack;
    std::vector<std::vector<std::string>> cycles;
    int next = 0;
    std::function<void(const std::string&)> visit = [&](const std::string& v) {
        index[v] = low[v] = next++;
        stack.push_back(v);
        onStack.insert(v);
        auto it = graph.find(v);
        if (it != graph.end()) {
            for (const std::string& w : it->second) {
                if (!graph.count(w)) continue;  // not a product file
                if (!index.count(w)) {
                    visit(w);
                    low[v] = std::min(low[v], low[w]);
                } else if (onStack.count(w)) {
                    low[v] = std::min(low[v], index[w]);
                }
            }
        }
        if (low[v] != index[v]) return;
        std::vector<std::string> group;
        std::string w;
        do {
            w = stack.back();
            stack.pop_back();
            onStack.erase(w);
            group.push_back(w);
        } while (w != v);
        if (group.size() > 1) {
            std::sort(group.begin(), group.end());
            cycles.push_back(group);
        }
    };
    for (const auto& [unit, uses] : graph)
        if (!index.count(unit)) visit(unit);
    return cycles;
}

std::string Joined(const std::vector<std::string>& units) {
    std::string text;
    for (const std::string& u : units) text += (text.empty() ? "" : ", ") + u;
    return text;
}

TEST(IncludeCycles, NoProductFilesIncludeEachOther) {
    for (const auto& group : Cycles(IncludeGraph(VENTROLO_SOURCE_DIR)))
        ADD_FAILURE() << "these files include each other: " << Joined(group);
}

// The check itself, on a tree made for it: a pair through their .cpp files and a longer cycle
// are found, a chain is not.
TEST(IncludeCycles, FindsPairsAndLongerCycles) {
    const Graph graph = {
        {"a/One", {"a/Two"}},   {"a/Two", {"a/One"}},                          // a pair
        {"b/X", {"b/Y"}},       {"b/Y", {"c/Z"}},       {"c/Z", {"b/X"}},      // a triangle
        {"d/Top", {"d/Mid"}},   {"d/Mid", {"d/Low", "e/Outside"}}, {"d/Low", {}},  // a chain
    };
    const auto cycles = Cycles(graph);
    ASSERT_EQ(cycles.size(), 2u);
    std::set<std::string> found = {Joined(cycles[0]), Joined(cycles[1])};
    EXPECT_EQ(found, (std::set<std::string>{"a/One, a/Two", "b/X, b/Y, c/Z"}));
}

}  // namespace
