// The data storage and the saved record on real folders: first and later starts, extra and broken
// files, unknown folders, the record's file format and its saving.
#include <filesystem>
#include <fstream>
#include <sstream>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "platform/core/application.h"
#include "platform/core/game_object.h"
#include "soccer/persistence/data_manager.h"
#include "soccer/persistence/game_data_control.h"
#include "soccer/persistence/player_prefs_data.h"
#include "support/engine_fixture.h"

namespace {

namespace fs = std::filesystem;
using game::PlayerPrefsData;

std::string Read(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}
void Write(const fs::path& p, const std::string& text) {
  fs::create_directories(p.parent_path());
  std::ofstream(p, std::ios::binary) << text;
}

class StorageTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    data = testing_support::MakeTempFolder("soccer-progress");
    engine::Application::SetPersistentDataPath(data.string());
    engine::Application::SetDataPath(assets().string());
    WriteAsset("GameData/Data/IndexedData.json", R"({"Name": "Data", "files": [], "children": []})");
  }
  void TearDown() override {
    fs::remove_all(data);
    EngineTest::TearDown();
  }

  // One application start: a data manager and the access point on top of it.
  game::DataManager& Start() {
    auto* object = engine::GameObject::Create("DataManager");
    manager = object->AddComponent<game::DataManager>();
    control = object->AddComponent<game::GameDataControl>();
    control->Construct(*manager);
    return *manager;
  }
  std::vector<PlayerPrefsData*> Records() {
    return manager->progressStorage->QueryData<PlayerPrefsData>().value();
  }

  fs::path Folder() const { return data / "GameData/Data/PlayerPrefsData"; }
  fs::path RecordFile() const { return Folder() / "PlayerPrefsData.json"; }
  fs::path Index() const { return data / "GameData/Data/IndexedData.json"; }

  fs::path data;
  game::DataManager* manager = nullptr;
  game::GameDataControl* control = nullptr;
};

TEST_F(StorageTest, FirstStartCreatesTheFoldersTheDefaultRecordAndTheIndex) {
  Start();
  EXPECT_TRUE(fs::is_directory(data / "GameData/Data/PlayerPrefsData"));
  ASSERT_TRUE(fs::exists(RecordFile()));
  auto records = Records();
  ASSERT_EQ(records.size(), 1u);
  PlayerPrefsData& r = control->GetPlayerPrefsData();
  EXPECT_EQ(&r, records[0]);
  EXPECT_EQ(r.serializedName, "PlayerPrefsData");
  EXPECT_EQ(r.serializedPath, RecordFile().string());
  EXPECT_TRUE(r.SameValues(PlayerPrefsData::Defaults()));
  EXPECT_EQ(r.shopItemBought.size(), 100u);
  EXPECT_EQ(r.shopItemBought[0], 1);

  auto index = nlohmann::json::parse(Read(Index()));
  ASSERT_EQ(index["children"].size(), 1u);
  EXPECT_EQ(index["children"][0]["Name"], "PlayerPrefsData");
  EXPECT_EQ(index["children"][0]["files"][0], "/Data/PlayerPrefsData/PlayerPrefsData.json");
  EXPECT_TRUE(log().Errors().empty());
}

TEST_F(StorageTest, LaterStartKeepsAndLoadsTheSavedRecordAndRewritesTheIndex) {
  Start();
  control->GetPlayerPrefsData().currency = 150;
  control->GetPlayerPrefsData().Save();
  const std::string saved = Read(RecordFile());
  fs::remove(Index());

  Start();
  EXPECT_EQ(Read(RecordFile()), saved);
  EXPECT_EQ(control->GetPlayerPrefsData().currency, 150);
  ASSERT_TRUE(fs::exists(Index()));
  // The index now lists its own file in the root node too.
  EXPECT_THAT(nlohmann::json::parse(Read(Index()))["files"], testing::Contains("/Data/IndexedData.json"));
}

TEST_F(StorageTest, ExtraListFileGivesMoreRecordsAfterTheFirstOne) {
  Start();
  Write(Folder() / "old/a.json", R"([{"currency": 5}, {"currency": 6}])");
  Start();
  auto records = Records();
  ASSERT_EQ(records.size(), 3u);
  EXPECT_EQ(&control->GetPlayerPrefsData(), records[0]);
  EXPECT_EQ(records[1]->currency, 5);
  EXPECT_EQ(records[2]->currency, 6);
  EXPECT_EQ(records[1]->serializedName, "");  // records of a list file have no name
  EXPECT_EQ(records[1]->serializedPath, (Folder() / "old/a.json").string());
  EXPECT_EQ(log().Count((Folder() / "old/a.json").string()), 4);  // each element's path, at both loads
}

TEST_F(StorageTest, UnknownFolderIsReportedAndSkipped) {
  Write(data / "GameData/Data/Unknown/x.json", "{}");
  Start();
  EXPECT_EQ(log().Count("Failed to read folder 'Unknown'. Current name dosn't reflected in DataModel"), 2);
  EXPECT_EQ(Records().size(), 1u);
}

TEST_F(StorageTest, BrokenRecordIsKeptAsideReportedAndReplacedByTheDefault) {
  Write(RecordFile(), "{\"currency\": 12,");
  Start();
  std::vector<std::string> aside;
  for (auto& e : fs::directory_iterator(Folder()))
    if (e.path().filename().string().rfind("PlayerPrefsData.json.broken-", 0) == 0) aside.push_back(e.path());
  ASSERT_EQ(aside.size(), 1u);
  EXPECT_EQ(Read(aside[0]), "{\"currency\": 12,");
  const std::string prefix = "Cannot serialize PlayerPrefsData : " + RecordFile().string() + " ";
  const auto errors = log().Errors();
  EXPECT_EQ(std::count_if(errors.begin(), errors.end(),
                          [&](const std::string& e) { return e.rfind(prefix, 0) == 0; }),
            1);
  EXPECT_TRUE(log().Contains("was kept aside as " + aside[0]));
  EXPECT_TRUE(control->GetPlayerPrefsData().SameValues(PlayerPrefsData::Defaults()));
}

TEST_F(StorageTest, ARecordThatDoesNotFitItsTypeIsReportedToo) {
  Write(RecordFile(), R"({"currency": "many"})");
  Start();
  EXPECT_TRUE(log().Contains("Cannot serialize PlayerPrefsData : "));
  EXPECT_TRUE(log().Contains("member 'currency' is not a whole number"));
  EXPECT_EQ(control->GetPlayerPrefsData().currency, 0);
}

TEST_F(StorageTest, MissingReadOnlyIndexFailsNamingTheFile) {
  fs::remove(assets() / "GameData/Data/IndexedData.json");
  auto* object = engine::GameObject::Create("DataManager");
  object->AddComponent<game::DataManager>();
  ASSERT_EQ(log().Errors().size(), 1u);
  EXPECT_THAT(log().Errors()[0], testing::HasSubstr((assets() / "GameData/Data/IndexedData.json").string()));
}

TEST(PlayerPrefsDataTest, MissingMembersKeepZeroAndExtraMembersAreIgnored) {
  PlayerPrefsData r;
  r.FromJson(nlohmann::ordered_json::parse(R"({"currency": 7, "sound": 1, "favouriteTeam": "x"})"));
  EXPECT_EQ(r.currency, 7);
  EXPECT_EQ(r.sound, 1);
  EXPECT_EQ(r.tutorialPassed, 0);
  EXPECT_EQ(r.vibration, 0);
  EXPECT_TRUE(r.shopItemBought.empty());
  EXPECT_THROW(r.FromJson(nlohmann::ordered_json::parse("[1]")), std::runtime_error);
}

TEST_F(StorageTest, SaveRoundTripsAtomicallyAndRaisesSaveDataEvent) {
  Start();
  PlayerPrefsData& r = control->GetPlayerPrefsData();
  int saves = 0;
  r.SaveDataEvent.Subscribe([&] { ++saves; });
  r.currency = 42;
  r.idSkinItem = 1234567890123LL;
  r.shopItemBought[7] = 1;
  r.Save();
  EXPECT_EQ(saves, 1);
  EXPECT_FALSE(fs::exists(RecordFile().string() + ".tmp"));
  const std::string text = Read(RecordFile());
  EXPECT_EQ(text.back(), '\n');
  EXPECT_EQ(text.find("serialized"), std::string::npos);
  PlayerPrefsData back;
  back.FromJson(nlohmann::ordered_json::parse(text));
  EXPECT_TRUE(back.SameValues(r));
  EXPECT_EQ(back.shopItemBought.size(), 100u);

  // A failed write propagates, raises nothing and keeps the new values in memory.
  fs::remove_all(Folder());
  r.currency = 43;
  EXPECT_THROW(r.Save(), std::runtime_error);
  EXPECT_EQ(saves, 1);
  EXPECT_EQ(r.currency, 43);
}

}  // namespace
