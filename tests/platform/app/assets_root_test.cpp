#include "platform/app/assets_root.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/engine_fixture.h"

namespace {

namespace fs = std::filesystem;

// An installed prefix has bin/game and share/game/assets; a copied tree keeps assets beside the
// executable; the source tree's folder is the last resort. Each case makes the folders it names under
// a fresh root and expects the one the game must read.
TEST(AssetsRootTest, PicksTheFirstExistingFolderBesideTheExecutableThenTheShareFolderThenTheBuiltIn) {
  const engine::AppIdentity app{"game", "Game", "1.0"};
  struct Case {
    const char* name;
    std::vector<std::string> folders;  // made under the root
    std::string expected;              // relative to the root
  };
  const Case cases[] = {
      {"installed prefix", {"prefix/share/game/assets", "source/assets"}, "prefix/share/game/assets"},
      {"assets beside the executable win",
       {"prefix/bin/assets", "prefix/share/game/assets"},
       "prefix/bin/assets"},
      {"build tree", {"source/assets"}, "source/assets"},
      {"another game's share folder is not ours",
       {"prefix/share/other/assets", "source/assets"},
       "source/assets"},
      {"nothing there: the built-in path", {}, "source/assets"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path root = testing_support::MakeTempFolder("soccer-assets-root");
    for (const std::string& folder : c.folders) fs::create_directories(root / folder);
    const fs::path found = engine::FindAssetsRoot(app, root / "prefix/bin/game", root / "source/assets");
    EXPECT_EQ(found, root / c.expected);
    fs::remove_all(root);
  }
}

TEST(AssetsRootTest, WithoutAnExecutablePathOnlyTheBuiltInFolderIsACandidate) {
  const engine::AppIdentity app{"game", "Game", "1.0"};
  EXPECT_EQ(engine::AssetsRootCandidates(app, {}, "/src/assets"), std::vector<fs::path>{"/src/assets"});
}

TEST(AssetsRootTest, ThisProcessKnowsItsExecutable) {
  const fs::path exe = engine::ExecutablePath();
  ASSERT_FALSE(exe.empty());
  EXPECT_TRUE(fs::is_regular_file(exe)) << exe;
}

}  // namespace
