// check_layers SRC_DIR: checks the include structure of the source tree, as a test of the suite.
//
// 1. The game's folders (src/game/<folder>) form layers, from boot at the top down to the stores
//    of data; a file may include its own folder and the folders of lower layers, never a folder of
//    its own layer or above it. A new folder has to be given its layer in kLayers below.
// 2. No two folders of src/ (at any depth: src/platform/core, src/game/soccer/states, ...) include
//    each other, directly or round a longer loop.
// Each offence is printed as file:line with the include and the rule it breaks; the exit code is 1
// when there is any.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Top first. Folders of one layer do not include each other.
const std::vector<std::vector<std::string>> kLayers = {
    {"boot"},
    {"ui"},
    {"flow"},
    {"camera"},
    {"input", "effects", "spawning"},
    {"soccer", "combat", "sandbox"},
    {"actors"},
    {"pools", "persistence", "options"},
};

struct Include {
  std::string file;  // relative to src/
  int line;
  std::string target;  // the included path, relative to src/
};

int LayerOf(const std::string& folder) {
  for (size_t i = 0; i < kLayers.size(); ++i)
    if (std::find(kLayers[i].begin(), kLayers[i].end(), folder) != kLayers[i].end()) return int(i);
  return -1;
}

// "game/soccer/states/x.h" -> "game/soccer/states"
std::string FolderOf(const std::string& path) {
  size_t slash = path.rfind('/');
  return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

// "game/soccer/states/x.h" -> "soccer"; "" outside src/game/<folder>/
std::string GameFolderOf(const std::string& path) {
  if (path.rfind("game/", 0) != 0) return {};
  size_t end = path.find('/', 5);
  return end == std::string::npos ? std::string() : path.substr(5, end - 5);
}

// The quoted path of an `#include "..."` line, or empty for any other line.
std::string QuotedInclude(const std::string& text) {
  size_t i = text.find_first_not_of(" \t");
  if (i == std::string::npos || text[i] != '#') return {};
  i = text.find_first_not_of(" \t", i + 1);
  if (i == std::string::npos || text.compare(i, 7, "include") != 0) return {};
  i = text.find_first_not_of(" \t", i + 7);
  if (i == std::string::npos || text[i] != '"') return {};
  const size_t end = text.find('"', i + 1);
  return end == std::string::npos || end == i + 1 ? std::string() : text.substr(i + 1, end - i - 1);
}

std::vector<Include> ReadIncludes(const fs::path& src) {
  std::vector<Include> out;
  std::vector<fs::path> files;
  for (const auto& entry : fs::recursive_directory_iterator(src)) {
    if (!entry.is_regular_file()) continue;
    const std::string ext = entry.path().extension().string();
    if (ext == ".h" || ext == ".cpp" || ext == ".hpp" || ext == ".inl") files.push_back(entry.path());
  }
  std::sort(files.begin(), files.end());
  for (const fs::path& file : files) {
    const std::string relative = fs::relative(file, src).generic_string();
    std::ifstream in(file);
    std::string text;
    int line = 0;
    while (std::getline(in, text)) {
      ++line;
      const std::string target = QuotedInclude(text);
      if (target.empty()) continue;
      if (fs::exists(src / target)) out.push_back({relative, line, target});  // ours, not a library's
    }
  }
  return out;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: check_layers SRC_DIR\n");
    return 2;
  }
  const fs::path src = argv[1];
  if (!fs::is_directory(src)) {
    std::fprintf(stderr, "check_layers: %s is not a folder\n", argv[1]);
    return 2;
  }
  const std::vector<Include> includes = ReadIncludes(src);
  int offences = 0;

  // 1. Layers of the game.
  std::set<std::string> unplaced;
  for (const Include& inc : includes) {
    const std::string from = GameFolderOf(inc.file), to = GameFolderOf(inc.target);
    if (from.empty() || to.empty() || from == to) continue;
    const int fromLayer = LayerOf(from), toLayer = LayerOf(to);
    if (fromLayer < 0 || toLayer < 0) {
      unplaced.insert(fromLayer < 0 ? from : to);
      continue;
    }
    if (toLayer > fromLayer) continue;
    std::printf("src/%s:%d: includes \"%s\": game/%s may include only folders below it, and game/%s is %s\n",
                inc.file.c_str(), inc.line, inc.target.c_str(), from.c_str(), to.c_str(),
                toLayer == fromLayer ? "beside it" : "above it");
    ++offences;
  }
  for (const std::string& folder : unplaced) {
    std::printf("src/game/%s: a folder without a layer: give it one in check_layers.cpp\n", folder.c_str());
    ++offences;
  }

  // 2. Folder cycles: every edge that lies on a loop, with the includes that make it.
  std::map<std::string, std::map<std::string, std::vector<const Include*>>> edges;
  for (const Include& inc : includes) {
    const std::string from = FolderOf(inc.file), to = FolderOf(inc.target);
    if (from != to) edges[from][to].push_back(&inc);
  }
  auto reaches = [&](const std::string& start, const std::string& goal) {
    std::set<std::string> seen{start};
    std::vector<std::string> stack{start};
    while (!stack.empty()) {
      std::string at = stack.back();
      stack.pop_back();
      if (at == goal) return true;
      for (const auto& [next, _] : edges[at])
        if (seen.insert(next).second) stack.push_back(next);
    }
    return false;
  };
  std::map<std::string, std::map<std::string, std::vector<const Include*>>> snapshot = edges;
  for (const auto& [from, targets] : snapshot) {
    for (const auto& [to, list] : targets) {
      if (!reaches(to, from)) continue;
      for (const Include* inc : list) {
        std::printf("src/%s:%d: includes \"%s\": src/%s and src/%s include each other%s\n", inc->file.c_str(),
                    inc->line, inc->target.c_str(), from.c_str(), to.c_str(),
                    edges[to].count(from) ? "" : " (round a longer loop)");
        ++offences;
      }
    }
  }

  if (offences == 0) {
    std::printf(
        "check_layers: %zu includes, every game folder includes only folders below it, no folder cycle\n",
        includes.size());
    return 0;
  }
  std::printf("check_layers: %d offences\n", offences);
  return 1;
}
