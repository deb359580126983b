// The data storage and the saved record on real folders: first and later starts, extra and broken
// files, unknown folders, the record's file format and its saving.
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "game/boot/master_mono_installer.h"
#include "game/persistence/data_manager.h"
#include "game/persistence/game_data_control.h"
#include "game/persistence/player_prefs_data.h"
#include "platform/core/application.h"
#include "platform/core/game_object.h"
#include "platform/core/json_text.h"
#include "platform/di/container.h"
#include "support/engine_fixture.h"
#include "support/kept_subscriptions.h"

namespace {

namespace fs = std::filesystem;
using game::PlayerPrefsData;

using testing_support::ReadTextFile;
using testing_support::WriteTextFile;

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

  auto index = engine::JsonFromText(ReadTextFile(Index()));
  ASSERT_EQ(index["children"].size(), 1u);
  EXPECT_EQ(index["children"][0]["Name"], "PlayerPrefsData");
  EXPECT_EQ(index["children"][0]["files"][0], "/Data/PlayerPrefsData/PlayerPrefsData.json");
  EXPECT_TRUE(log().Errors().empty());
}

TEST_F(StorageTest, AFirstStartCutShortIsFinishedByTheNextStart) {
  fs::create_directories(data / "GameData");  // the root was made, its "Data" folder was not
  Start();
  ASSERT_TRUE(fs::exists(RecordFile()));
  EXPECT_EQ(Records().size(), 1u);
  EXPECT_TRUE(log().Errors().empty()) << log().Errors().front();
}

TEST_F(StorageTest, LaterStartKeepsAndLoadsTheSavedRecordAndRewritesTheIndex) {
  Start();
  control->GetPlayerPrefsData().currency = 150;
  control->GetPlayerPrefsData().Save();
  const std::string saved = ReadTextFile(RecordFile());
  fs::remove(Index());

  Start();
  EXPECT_EQ(ReadTextFile(RecordFile()), saved);
  EXPECT_EQ(control->GetPlayerPrefsData().currency, 150);
  ASSERT_TRUE(fs::exists(Index()));
  // The index now lists its own file in the root node too.
  EXPECT_THAT(engine::JsonFromText(ReadTextFile(Index()))["files"],
              testing::Contains("/Data/IndexedData.json"));
}

TEST_F(StorageTest, ExtraListFileGivesMoreRecordsAfterTheFirstOne) {
  Start();
  WriteTextFile(Folder() / "old/a.json", R"([{"currency": 5}, {"currency": 6}])");
  Start();
  auto records = Records();
  ASSERT_EQ(records.size(), 3u);
  EXPECT_EQ(&control->GetPlayerPrefsData(), records[0]);
  EXPECT_EQ(records[1]->currency, 5);
  EXPECT_EQ(records[2]->currency, 6);
  EXPECT_EQ(records[1]->serializedName, "");  // records of a list file have no name
  EXPECT_EQ(records[1]->serializedPath, (Folder() / "old/a.json").string());
  EXPECT_EQ(log().Count((Folder() / "old/a.json").string()), 4);  // each element's path, at both loads
  // Saving one of them would overwrite the others; the one record of a one-record list is saved.
  records[1]->currency = 50;
  EXPECT_THROW(records[1]->Save(), std::runtime_error);
  EXPECT_EQ(ReadTextFile(Folder() / "old/a.json"), R"([{"currency": 5}, {"currency": 6}])");
  WriteTextFile(RecordFile(), R"([{"currency": 9}])");
  Start();
  control->GetPlayerPrefsData().currency = 10;
  control->GetPlayerPrefsData().Save();
  EXPECT_EQ(engine::JsonFromText(ReadTextFile(RecordFile()))["currency"], 10);
}

TEST_F(StorageTest, UnknownFolderIsReportedAndSkipped) {
  WriteTextFile(data / "GameData/Data/Unknown/x.json", "{}");
  Start();
  EXPECT_EQ(log().Count("Failed to read folder 'Unknown'. Current name dosn't reflected in DataModel"), 2);
  EXPECT_EQ(Records().size(), 1u);
}

TEST_F(StorageTest, BrokenRecordIsKeptAsideReportedAndReplacedByTheDefault) {
  WriteTextFile(RecordFile(), "{\"currency\": 12,");
  Start();
  std::vector<std::string> aside;
  for (auto& e : fs::directory_iterator(Folder()))
    if (e.path().filename().string().rfind("PlayerPrefsData.json.broken-", 0) == 0) aside.push_back(e.path());
  ASSERT_EQ(aside.size(), 1u);
  EXPECT_EQ(ReadTextFile(aside[0]), "{\"currency\": 12,");
  const std::string prefix = "Cannot serialize PlayerPrefsData : " + RecordFile().string() + " ";
  const auto errors = log().Errors();
  EXPECT_EQ(std::count_if(errors.begin(), errors.end(),
                          [&](const std::string& e) { return e.rfind(prefix, 0) == 0; }),
            1);
  EXPECT_TRUE(log().Contains("was kept aside as " + aside[0]));
  EXPECT_TRUE(control->GetPlayerPrefsData().SameValues(PlayerPrefsData::Defaults()));
}

// Each member is read on its own: one that does not fit gets its default (or a sound value when it
// is only out of range), each is reported by name once, the original is kept aside, and nothing else
// the player earned is lost.
TEST_F(StorageTest, MembersThatDoNotFitGetSoundValuesAndEverythingElseIsKept) {
  struct Case {
    const char* text;
    std::vector<const char*> problems;
    std::function<void(const PlayerPrefsData&)> check;
  };
  const Case cases[] = {
      {R"({"currentStage": 3, "currency": "many", "sound": 0})",
       {"member 'currency': the string \"many\" is not a whole number; it reads as 0"},
       [](const PlayerPrefsData& r) {
         EXPECT_EQ(r.currentStage, 3);
         EXPECT_EQ(r.sound, 0);
       }},
      {R"({"currentStage": 2, "sound": 1.5})",
       {"member 'sound': 1.5 is not a whole number"},
       [](const PlayerPrefsData& r) {
         EXPECT_EQ(r.currentStage, 2);
         EXPECT_EQ(r.sound, 1);
       }},
      // Counts past their largest are kept as the largest, not lost.
      {R"({"currency": 3000000000, "tutorialPassed": 1, "currentStage": 2147483647})",
       {"member 'currency': 3000000000 is more than 999999999; it reads as 999999999",
        "member 'currentStage': 2147483647 is more than 99999999; it reads as 99999999"},
       [](const PlayerPrefsData& r) {
         EXPECT_EQ(r.currency, PlayerPrefsData::kMaxCurrency);
         EXPECT_EQ(r.currentStage, PlayerPrefsData::kMaxStage);
         EXPECT_EQ(r.tutorialPassed, 1);
       }},
      {R"({"currency": 18446744073709551615})",
       {"member 'currency': 18446744073709551615 is more than 999999999"},
       [](const PlayerPrefsData& r) { EXPECT_EQ(r.currency, PlayerPrefsData::kMaxCurrency); }},
      {R"({"idSkinItem": 18446744073709551615, "currency": 40})",
       {"member 'idSkinItem'"},
       [](const PlayerPrefsData& r) {
         EXPECT_EQ(r.idSkinItem, 0);
         EXPECT_EQ(r.currency, 40);
       }},
      {R"({"shopItemBought": [1, "x", 1, 5], "currency": 9})",
       {"member 'shopItemBought[1]': the string \"x\" is not a whole number; it reads as 0",
        "member 'shopItemBought[3]': 5 is not 0 or 1; it reads as 1"},
       [](const PlayerPrefsData& r) {
         EXPECT_EQ(r.shopItemBought, (std::vector<int64_t>{1, 0, 1, 1}));
         EXPECT_EQ(r.currency, 9);
       }},
      {R"({"shopItemBought": 3, "currentStage": 4})",
       {"member 'shopItemBought': number is not an array"},
       [](const PlayerPrefsData& r) {
         EXPECT_EQ(r.shopItemBought, PlayerPrefsData::Defaults().shopItemBought);
         EXPECT_EQ(r.currentStage, 4);
       }},
      {R"({"currentStage": -3, "currency": -5, "vibration": 7, "sound": -1, "tutorialPassed": 2})",
       {"member 'currentStage': -3 is negative; it reads as 0", "member 'currency': -5 is negative",
        "member 'vibration': 7 is not 0 or 1; it reads as 1", "member 'sound': -1 is not 0 or 1",
        "member 'tutorialPassed': 2 is not 0 or 1"},
       [](const PlayerPrefsData& r) {
         EXPECT_EQ(r.currentStage, 0);
         EXPECT_EQ(r.currency, 0);
         EXPECT_EQ(r.vibration, 1);
         EXPECT_EQ(r.sound, 1);
         EXPECT_EQ(r.tutorialPassed, 1);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    fs::remove_all(data / "GameData");
    WriteTextFile(RecordFile(), c.text);
    log().Clear();
    Start();
    const std::string prefix = "Cannot read all of PlayerPrefsData : " + RecordFile().string() + " ";
    for (const char* problem : c.problems) EXPECT_TRUE(log().Contains(prefix + problem)) << problem;
    c.check(control->GetPlayerPrefsData());
    std::vector<fs::path> aside;
    for (auto& e : fs::directory_iterator(Folder()))
      if (e.path().filename().string().rfind("PlayerPrefsData.json.original-", 0) == 0)
        aside.push_back(e.path());
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(ReadTextFile(aside[0]), c.text);
    // Written back as it now reads, so the next start reports nothing.
    PlayerPrefsData reread;
    EXPECT_TRUE(reread.FromJson(engine::OrderedJsonFromText(ReadTextFile(RecordFile()))).empty());
    EXPECT_TRUE(reread.SameValues(control->GetPlayerPrefsData()));
    log().Clear();
    Start();
    EXPECT_FALSE(log().Contains("Cannot read all of"));
  }
}

// A value nested far deeper than any stack would allow a recursive writer is described by its
// type and size in the report, and the rest of the record still reads.
TEST_F(StorageTest, ADeeplyNestedMemberIsReportedBrieflyAndTheRestIsKept) {
  const size_t depth = 70000;
  for (const char* member : {"currency", "shopItemBought"}) {
    SCOPED_TRACE(member);
    fs::remove_all(data / "GameData");
    const std::string deep = std::string(depth, '[') + std::string(depth, ']');
    const std::string value = std::string(member) == "shopItemBought" ? "[1, " + deep + "]" : deep;
    WriteTextFile(RecordFile(), "{\"currentStage\": 4, \"" + std::string(member) + "\": " + value + "}");
    log().Clear();
    Start();
    EXPECT_TRUE(log().Contains("an array of 1 element(s) is not a whole number; it reads as 0"));
    EXPECT_EQ(control->GetPlayerPrefsData().currentStage, 4);
  }
}

TEST_F(StorageTest, WholeValuedNumbersReadAsIntegersWithoutAReport) {
  WriteTextFile(RecordFile(), R"({"currency": 120.0, "currentStage": 3.0, "shopItemBought": [1.0, 0, 1e0]})");
  Start();
  EXPECT_EQ(control->GetPlayerPrefsData().currency, 120);
  EXPECT_EQ(control->GetPlayerPrefsData().currentStage, 3);
  EXPECT_EQ(control->GetPlayerPrefsData().shopItemBought, (std::vector<int64_t>{1, 0, 1}));
  EXPECT_TRUE(log().Errors().empty());
}

// The shipped data's index must be there and valid: without it the start-up stops, naming it as the
// shipped data and the file, and the saved record is left as it was.
TEST_F(StorageTest, ABrokenShippedIndexStopsTheStartUpAndKeepsTheRecord) {
  const fs::path shippedIndex = assets() / "GameData/Data/IndexedData.json";
  std::string deep = R"({"Name": "Data", "children": [)";
  for (int i = 0; i < 5000; ++i) deep += R"({"Name": "x", "children": [)";
  for (int i = 0; i < 5000; ++i) deep += "]}";
  deep += "]}";
  const std::pair<const char*, std::function<void()>> cases[] = {
      {"missing", [&] { fs::remove(shippedIndex); }},
      {"not JSON", [&] { WriteTextFile(shippedIndex, R"({"Name": )"); }},
      {"of the wrong shape",
       [&] { WriteTextFile(shippedIndex, R"({"Name": "Data", "children": {"x": 1}})"); }},
      {"files not strings", [&] { WriteTextFile(shippedIndex, R"({"Name": "Data", "files": [3]})"); }},
      {"nested too deep", [&] { WriteTextFile(shippedIndex, deep); }},
      {"a folder",
       [&] {
         fs::remove(shippedIndex);
         fs::create_directories(shippedIndex);
       }},
  };
  for (const auto& [what, breakIt] : cases) {
    SCOPED_TRACE(what);
    fs::remove_all(data / "GameData");
    fs::remove_all(assets() / "GameData");
    WriteAsset("GameData/Data/IndexedData.json", R"({"Name": "Data", "files": [], "children": []})");
    WriteTextFile(RecordFile(), R"({"currency": 77})");
    breakIt();
    auto* installer = engine::GameObject::Create("ProjectContext")->AddComponent<game::MasterMonoInstaller>();
    engine::di::Container scope(&engine().rootContainer());
    try {
      installer->InstallBindings(scope);
      ADD_FAILURE() << "the start-up went on";
    } catch (const std::runtime_error& e) {
      EXPECT_THAT(e.what(), testing::StartsWith("The shipped game data could not be loaded: "));
      EXPECT_THAT(e.what(), testing::HasSubstr(shippedIndex.string()));
    }
    EXPECT_EQ(ReadTextFile(RecordFile()), R"({"currency": 77})");
  }
}

// A data folder that cannot be written still starts the game, with the record as saved, and says
// that saving is unavailable. (Tests may run with every permission, so writing is stopped by a
// folder standing where a file goes.)
TEST_F(StorageTest, AnUnwritableDataFolderStartsWithTheRecordLoadedAndSavingReportedUnavailable) {
  fs::create_directories(Folder());
  WriteTextFile(RecordFile(), R"({"currency": 77, "currentStage": 2})");
  fs::create_directories(Index());  // the index cannot be rewritten
  Start();
  EXPECT_EQ(control->GetPlayerPrefsData().currency, 77);
  EXPECT_EQ(control->GetPlayerPrefsData().currentStage, 2);
  EXPECT_THAT(manager->savingProblem, testing::HasSubstr(Index().string()));
  EXPECT_TRUE(log().Contains("Saving is unavailable: Cannot write " + Index().string()));
  EXPECT_EQ(ReadTextFile(RecordFile()), R"({"currency": 77, "currentStage": 2})");

  // With no record and no way to make one, the game runs on a new record.
  fs::remove_all(data / "GameData");
  fs::create_directories(data / "GameData/Data");
  WriteTextFile(Folder(), "");  // a file where the record folder goes
  log().Clear();
  Start();
  EXPECT_TRUE(control->GetPlayerPrefsData().SameValues(PlayerPrefsData::Defaults()));
  EXPECT_FALSE(manager->savingProblem.empty());
  EXPECT_THROW(control->GetPlayerPrefsData().Save(), std::runtime_error);
}

TEST(PlayerPrefsDataTest, MissingMembersKeepZeroButTheDefaultSkinIsOwnedAndExtraMembersAreIgnored) {
  PlayerPrefsData r;
  r.FromJson(engine::OrderedJsonFromText(R"({"currency": 7, "sound": 1, "favouriteTeam": "x"})"));
  EXPECT_EQ(r.currency, 7);
  EXPECT_EQ(r.sound, 1);
  EXPECT_EQ(r.tutorialPassed, 0);
  EXPECT_EQ(r.vibration, 0);
  // A record from before the skins list owns the default skin, as a new record does.
  EXPECT_EQ(r.shopItemBought, PlayerPrefsData::Defaults().shopItemBought);
  EXPECT_THROW(r.FromJson(engine::OrderedJsonFromText("[1]")), std::runtime_error);
}

TEST_F(StorageTest, SaveRoundTripsAtomicallyAndRaisesSaveDataEvent) {
  Start();
  PlayerPrefsData& r = control->GetPlayerPrefsData();
  int saves = 0;
  test::KeepForTest(r.SaveDataEvent.Subscribe([&] { ++saves; }));
  r.currency = 42;
  r.idSkinItem = 1234567890123LL;
  r.shopItemBought[7] = 1;
  r.Save();
  EXPECT_EQ(saves, 1);
  EXPECT_FALSE(fs::exists(RecordFile().string() + ".tmp"));
  const std::string text = ReadTextFile(RecordFile());
  EXPECT_EQ(text.back(), '\n');
  EXPECT_EQ(text.find("serialized"), std::string::npos);
  PlayerPrefsData back;
  back.FromJson(engine::OrderedJsonFromText(text));
  EXPECT_TRUE(back.SameValues(r));
  EXPECT_EQ(back.shopItemBought.size(), 100u);

  // A failed write propagates and keeps the new values in memory; views are still told of them.
  fs::remove_all(Folder());
  r.currency = 43;
  EXPECT_THROW(r.Save(), std::runtime_error);
  EXPECT_EQ(saves, 2);
  EXPECT_EQ(r.currency, 43);
}

}  // namespace
