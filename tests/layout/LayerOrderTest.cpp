// The map of the folders: cmake/layers.txt names, for each product folder, the folders it uses.
// A folder's files may include its own headers and those of the folders it declares, nothing
// else; the map is a DAG; and the README's table of the folders shows the same uses.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

using Uses = std::map<std::string, std::set<std::string>>;

// "folder: used used ..." lines; '#' starts a comment.
Uses ReadUses(const fs::path& file) {
    Uses uses;
    std::ifstream in(file);
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        std::size_t colon = line.find(':');
        if (colon == std::string::npos) continue;
        std::set<std::string>& used = uses[line.substr(0, colon)];
        std::istringstream words(line.substr(colon + 1));
        for (std::string w; words >> w;) used.insert(w);
    }
    return uses;
}

const Uses& DeclaredUses() {
    static const Uses uses = ReadUses(fs::path(VENTROLO_SOURCE_DIR) / "cmake" / "layers.txt");
    return uses;
}

// Folders of the tree that hold no product code.
const std::set<std::string> NotProduct = {"tests", "scripts", "bench", "man", "examples", "dist", "cmake", "fuzz"};

std::set<std::string> MayInclude(const std::string& folder) {
    std::set<std::string> allowed = DeclaredUses().at(folder);
    allowed.insert(folder);
    return allowed;
}

struct Undeclared {
    std::string file;
    std::string included;
};

// Every project #include of a folder's sources that reaches a folder it does not declare.
std::vector<Undeclared> UndeclaredIncludes(const fs::path& root, const std::string& folder) {
    static const std::regex include(R"(^\s*#\s*include\s*"([A-Za-z0-9_]+)/[^"]+")");
    std::set<std::string> allowed = MayInclude(folder);
    std::vector<Undeclared> found;
    for (const auto& entry : fs::directory_iterator(root / folder)) {
        std::string ext = entry.path().extension();
        if (ext != ".cpp" && ext != ".h") continue;
        std::ifstream in(entry.path());
        std::string line;
        std::smatch m;
        while (std::getline(in, line))
            if (std::regex_search(line, m, include) && !allowed.count(m[1]))
                found.push_back({entry.path().filename(), line});
    }
    return found;
}

bool HoldsSources(const fs::path& dir) {
    for (const auto& entry : fs::directory_iterator(dir)) {
        std::string ext = entry.path().extension();
        if (ext == ".cpp" || ext == ".h") return true;
    }
    return false;
}

// Folders reachable from `folder` through the declared uses, itself excluded unless on a cycle.
std::set<std::string> Reachable(const std::string& folder) {
    std::set<std::string> seen;
    std::vector<std::string> todo(DeclaredUses().at(folder).begin(), DeclaredUses().at(folder).end());
    while (!todo.empty()) {
        std::string f = todo.back();
        todo.pop_back();
        if (!seen.insert(f).second || !DeclaredUses().count(f)) continue;
        for (const std::string& next : DeclaredUses().at(f)) todo.push_back(next);
    }
    return seen;
}

TEST(LayerOrder, EveryIncludeIsDeclared) {
    fs::path root = VENTROLO_SOURCE_DIR;
    for (const auto& entry : fs::directory_iterator(root)) {
        std::string name = entry.path().filename();
        if (!entry.is_directory() || name.starts_with(".") || name.starts_with("build") ||
            NotProduct.count(name) || !HoldsSources(entry.path()))
            continue;
        ASSERT_TRUE(DeclaredUses().count(name)) << name << "/ holds sources but is not in cmake/layers.txt";
        for (const Undeclared& c : UndeclaredIncludes(root, name)) {
            ADD_FAILURE() << name << "/" << c.file << " includes an undeclared folder: " << c.included;
        }
    }
}

TEST(LayerOrder, TheUsesAreADag) {
    for (const auto& [folder, used] : DeclaredUses()) {
        for (const std::string& u : used) EXPECT_TRUE(DeclaredUses().count(u)) << folder << " uses unknown " << u;
        EXPECT_FALSE(Reachable(folder).count(folder)) << folder << " reaches itself";
    }
}

// The README's folder table has a "uses" column; it must say what cmake/layers.txt says.
TEST(LayerOrder, TheReadmeDrawsTheSameMap) {
    std::ifstream in(fs::path(VENTROLO_SOURCE_DIR) / "README.md");
    static const std::regex row(R"(^\| `([a-z]+)/` \| ([^|]*)\|)");
    Uses drawn;
    std::string line;
    std::smatch m;
    while (std::getline(in, line)) {
        if (!std::regex_search(line, m, row)) continue;
        std::set<std::string>& used = drawn[m[1]];
        std::string cell = m[2];
        static const std::regex word("[a-z]+");
        for (std::sregex_iterator w(cell.begin(), cell.end(), word), e; w != e; ++w) used.insert(w->str());
    }
    EXPECT_EQ(drawn, DeclaredUses());
}

}  // namespace
