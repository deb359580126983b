// The data storage and the saved record on real folders: first and later starts, extra and broken
// files, unknown folders, the record's file format and its saving.
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "platform/core/application.h"
#include "platform/core/game_object.h"
#include "platform/di/container.h"
#include "soccer/flow/master_mono_installer.h"
#include "soccer/persistence/data_manager.h"
#include "soccer/persistence/game_data_control.h"
#include "soccer/persistence/player_prefs_data.h"
#include "support/engine_fixture.h"

namespace {

namespace fs = std::filesystem;
using game::PlayerPrefsData;

// Reads in binary mode so that comparisons are byte for byte. A file that cannot be opened gives
// an empty string.
std::string Read(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}
// Creates missing parent folders and replaces existing content. The temporary stream closes at the
// end of its statement, so the text can be read back as soon as this returns.
void Write(const fs::path& p, const std::string& text) {
  fs::create_directories(p.parent_path());
  std::ofstream(p, std::ios::binary) << text;
}

// Gives each test two separate roots: a writable folder for progress and the engine's assets
// folder for the read-only data. A test prepares files first and then calls Start, which may be
// repeated to imitate later starts.
class StorageTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    // The base set-up comes first because it creates the folder that assets() returns.
    EngineTest::SetUp();
    data = testing_support::MakeTempFolder("soccer-progress");
    engine::Application::SetPersistentDataPath(data.string());
    engine::Application::SetDataPath(assets().string());
    // The read-only index is valid but lists nothing, so a start gets past it without any game
    // data.
    WriteAsset("GameData/Data/IndexedData.json", R"({"Name": "Data", "files": [], "children": []})");
  }
  void TearDown() override {
    fs::remove_all(data);
    EngineTest::TearDown();
  }

  // One application start: a data manager and the access point on top of it.
  game::DataManager& Start() {
    // A repeated call makes a new object and points manager and control at it. References taken
    // from an earlier start still belong to the earlier manager.
    auto* object = engine::GameObject::Create("DataManager");
    manager = object->AddComponent<game::DataManager>();
    control = object->AddComponent<game::GameDataControl>();
    control->Construct(*manager);
    return *manager;
  }
  // Needs a preceding Start, since manager is null until then. The pointers lead to the storage's
  // own records, so changes through them are changes to the loaded data.
  std::vector<PlayerPrefsData*> Records() {
    return manager->progressStorage->QueryData<PlayerPrefsData>().value();
  }

  // These paths are built from the data folder on each call, so they are meaningful once SetUp has
  // chosen it.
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
  // Comparing addresses shows that the access point hands out the stored record itself and not a
  // copy.
  EXPECT_EQ(&r, records[0]);
  EXPECT_EQ(r.serializedName, "PlayerPrefsData");
  EXPECT_EQ(r.serializedPath, RecordFile().string());
  EXPECT_TRUE(r.SameValues(PlayerPrefsData::Defaults()));
  EXPECT_EQ(r.shopItemBought.size(), 100u);
  EXPECT_EQ(r.shopItemBought[0], 1);

  auto index = nlohmann::json::parse(Read(Index()));
  ASSERT_EQ(index["children"].size(), 1u);
  EXPECT_EQ(index["children"][0]["Name"], "PlayerPrefsData");
  // Index entries start below "GameData", so the file
  // GameData/Data/PlayerPrefsData/PlayerPrefsData.json is listed without that first folder.
  EXPECT_EQ(index["children"][0]["files"][0], "/Data/PlayerPrefsData/PlayerPrefsData.json");
  EXPECT_TRUE(log().Errors().empty());
}

TEST_F(StorageTest, AFirstStartCutShortIsFinishedByTheNextStart) {
  fs::create_directories(data / "GameData");  // the root was made, its "Data" folder was not
  Start();
  ASSERT_TRUE(fs::exists(RecordFile()));
  EXPECT_EQ(Records().size(), 1u);
  // The streamed text is evaluated only when the check fails, so front() is not called on an empty
  // list.
  EXPECT_TRUE(log().Errors().empty()) << log().Errors().front();
}

TEST_F(StorageTest, LaterStartKeepsAndLoadsTheSavedRecordAndRewritesTheIndex) {
  Start();
  control->GetPlayerPrefsData().currency = 150;
  control->GetPlayerPrefsData().Save();
  // Taken after the save, to show that the next start leaves the file unchanged to the byte.
  const std::string saved = Read(RecordFile());
  fs::remove(Index());

  Start();
  EXPECT_EQ(Read(RecordFile()), saved);
  // This control belongs to the second start, so 150 has to come from the file.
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
  // One default record from the first start plus the two elements of the list file.
  ASSERT_EQ(records.size(), 3u);
  EXPECT_EQ(&control->GetPlayerPrefsData(), records[0]);
  EXPECT_EQ(records[1]->currency, 5);
  EXPECT_EQ(records[2]->currency, 6);
  EXPECT_EQ(records[1]->serializedName, "");  // records of a list file have no name
  EXPECT_EQ(records[1]->serializedPath, (Folder() / "old/a.json").string());
  // The list file did not exist at the first start, so the four mentions are two elements times
  // two loads within the second start.
  EXPECT_EQ(log().Count((Folder() / "old/a.json").string()), 4);  // each element's path, at both loads
  // Saving one of them would overwrite the others; the one record of a one-record list is saved.
  records[1]->currency = 50;
  EXPECT_THROW(records[1]->Save(), std::runtime_error);
  EXPECT_EQ(Read(Folder() / "old/a.json"), R"([{"currency": 5}, {"currency": 6}])");
  Write(RecordFile(), R"([{"currency": 9}])");
  Start();
  control->GetPlayerPrefsData().currency = 10;
  control->GetPlayerPrefsData().Save();
  // The save replaces the one-element list with a plain object; looking up a member by name in an
  // array would throw here.
  EXPECT_EQ(nlohmann::json::parse(Read(RecordFile()))["currency"], 10);
}

TEST_F(StorageTest, UnknownFolderIsReportedAndSkipped) {
  Write(data / "GameData/Data/Unknown/x.json", "{}");
  Start();
  // One start reports the folder twice, once at each of its two loads.
  EXPECT_EQ(log().Count("Failed to read folder 'Unknown'. Current name dosn't reflected in DataModel"), 2);
  EXPECT_EQ(Records().size(), 1u);
}

TEST_F(StorageTest, BrokenRecordIsKeptAsideReportedAndReplacedByTheDefault) {
  Write(RecordFile(), "{\"currency\": 12,");
  Start();
  std::vector<std::string> aside;
  // The end of the kept file's name varies, so it is matched by its beginning; rfind with position
  // 0 tests just that.
  for (auto& e : fs::directory_iterator(Folder()))
    if (e.path().filename().string().rfind("PlayerPrefsData.json.broken-", 0) == 0) aside.push_back(e.path());
  ASSERT_EQ(aside.size(), 1u);
  EXPECT_EQ(Read(aside[0]), "{\"currency\": 12,");
  // The parser's own explanation follows the trailing space, so only the fixed beginning of the
  // message is compared.
  const std::string prefix = "Cannot serialize PlayerPrefsData : " + RecordFile().string() + " ";
  const auto errors = log().Errors();
  EXPECT_EQ(std::count_if(errors.begin(), errors.end(),
                          [&](const std::string& e) { return e.rfind(prefix, 0) == 0; }),
            1);
  EXPECT_TRUE(log().Contains("was kept aside as " + aside[0]));
  // Nothing is salvaged from the broken text: the 12 it contains is dropped with the rest.
  EXPECT_TRUE(control->GetPlayerPrefsData().SameValues(PlayerPrefsData::Defaults()));
}

TEST_F(StorageTest, ARecordThatDoesNotFitItsTypeIsKeptAsideAndReportedWithTheMember) {
  // Each text is valid JSON with the wrong content. 3000000000 is above the signed 32-bit limit of
  // 2147483647, and 18446744073709551615 is above the signed 64-bit limit of 9223372036854775807.
  // One bad array element rejects the whole record.
  const std::pair<const char*, const char*> cases[] = {
      {R"({"currency": "many"})", "member 'currency' is not a whole number"},
      {R"({"sound": 1.5})", "member 'sound' is not a whole number"},
      {R"({"currency": 3000000000})", "member 'currency' is out of range: 3000000000"},
      {R"({"idSkinItem": 18446744073709551615})", "member 'idSkinItem' is out of range"},
      {R"({"shopItemBought": [1, "x"]})", "member 'shopItemBought' is not a whole number"},
      {R"({"shopItemBought": 3})", "member 'shopItemBought' is not an array"},
      {"[]", "the record is not a JSON object"},
  };
  for (auto [text, problem] : cases) {
    SCOPED_TRACE(text);
    // Removes the previous case's kept file and default record, otherwise the count of one below
    // would not hold.
    fs::remove_all(data / "GameData");
    Write(RecordFile(), text);
    // Without this, a message from an earlier case could satisfy the check.
    log().Clear();
    Start();
    EXPECT_TRUE(
        log().Contains("Cannot serialize PlayerPrefsData : " + RecordFile().string() + " " + problem));
    EXPECT_TRUE(control->GetPlayerPrefsData().SameValues(PlayerPrefsData::Defaults()));
    std::vector<fs::path> aside;
    for (auto& e : fs::directory_iterator(Folder()))
      if (e.path().filename().string().rfind("PlayerPrefsData.json.broken-", 0) == 0)
        aside.push_back(e.path());
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(Read(aside[0]), text);
  }
}

// The application scope stops the start-up when the storages cannot load, naming the file, and
// leaves the saved record as it was.
TEST_F(StorageTest, BrokenIndexesOrAnUnwritableDataFolderStopTheStartUpAndKeepTheRecord) {
  const fs::path readOnlyIndex = assets() / "GameData/Data/IndexedData.json";
  // One way to break the start-up: breakIt runs on an otherwise good set of files, and named is
  // the path the error has to mention.
  struct Case {
    const char* what;
    std::function<void()> breakIt;
    fs::path named;
  } cases[] = {
      {"read-only index missing", [&] { fs::remove(readOnlyIndex); }, readOnlyIndex},
      {"read-only index not JSON", [&] { Write(readOnlyIndex, R"({"Name": )"); }, readOnlyIndex},
      {"read-only index of the wrong shape",
       [&] { Write(readOnlyIndex, R"({"Name": "Data", "children": {"x": 1}})"); }, readOnlyIndex},
      // (Tests may run with every permission, so the index is kept from being written by a folder
      // standing where its temporary file goes.)
      {"progress index cannot be written", [&] { fs::create_directories(Index().string() + ".tmp"); },
       Index()},
      {"record folder cannot be made",
       [&] {
         // The record goes away with its folder, and an empty plain file then takes the folder's
         // place so that it cannot be created.
         fs::remove_all(Folder());
         Write(Folder(), "");
       },
       Folder()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove_all(data / "GameData");
    // Repairs the read-only index, which the first three cases remove or damage.
    WriteAsset("GameData/Data/IndexedData.json", R"({"Name": "Data", "files": [], "children": []})");
    Write(RecordFile(), R"({"currency": 77})");
    c.breakIt();
    // Asked after the breakage, because the last case has no record left to compare.
    const bool hadRecord = fs::is_regular_file(RecordFile());
    auto* installer = engine::GameObject::Create("ProjectContext")->AddComponent<game::MasterMonoInstaller>();
    engine::di::Container scope(&engine().rootContainer());
    try {
      installer->InstallBindings(scope);
      // A non-fatal failure, so the remaining cases still run.
      ADD_FAILURE() << "the start-up went on";
    } catch (const std::runtime_error& e) {
      EXPECT_THAT(e.what(), testing::HasSubstr(c.named.string()));
    }
    if (hadRecord) {
      EXPECT_EQ(Read(RecordFile()), R"({"currency": 77})");
    }
    // A failing index must not cause the good record to be set aside as broken.
    for (auto& e : fs::recursive_directory_iterator(data))
      EXPECT_EQ(e.path().string().find(".broken-"), std::string::npos) << e.path();
  }
}

// Absent members stay at the zero or empty value of a new record; they are not filled from
// Defaults, whose shop list has 100 entries.
TEST(PlayerPrefsDataTest, MissingMembersKeepZeroAndExtraMembersAreIgnored) {
  PlayerPrefsData r;
  r.FromJson(nlohmann::ordered_json::parse(R"({"currency": 7, "sound": 1, "favouriteTeam": "x"})"));
  EXPECT_EQ(r.currency, 7);
  EXPECT_EQ(r.sound, 1);
  EXPECT_EQ(r.tutorialPassed, 0);
  EXPECT_EQ(r.vibration, 0);
  EXPECT_TRUE(r.shopItemBought.empty());
  // FromJson takes a single object, so even a one-element array is refused at this level.
  EXPECT_THROW(r.FromJson(nlohmann::ordered_json::parse("[1]")), std::runtime_error);
}

TEST_F(StorageTest, SaveRoundTripsAtomicallyAndRaisesSaveDataEvent) {
  Start();
  PlayerPrefsData& r = control->GetPlayerPrefsData();
  int saves = 0;
  r.SaveDataEvent.Subscribe([&] { ++saves; });
  r.currency = 42;
  // Too large for 32 bits, so a narrower member or conversion would show up in the round trip.
  r.idSkinItem = 1234567890123LL;
  r.shopItemBought[7] = 1;
  r.Save();
  EXPECT_EQ(saves, 1);
  EXPECT_FALSE(fs::exists(RecordFile().string() + ".tmp"));
  const std::string text = Read(RecordFile());
  EXPECT_EQ(text.back(), '\n');
  // The record's serializedName and serializedPath describe where it was loaded from and must stay
  // out of the file.
  EXPECT_EQ(text.find("serialized"), std::string::npos);
  PlayerPrefsData back;
  back.FromJson(nlohmann::ordered_json::parse(text));
  EXPECT_TRUE(back.SameValues(r));
  EXPECT_EQ(back.shopItemBought.size(), 100u);

  // A failed write propagates, raises nothing and keeps the new values in memory.
  fs::remove_all(Folder());
  // With its folder gone the record has nowhere to be written, and Save is expected to throw
  // instead of making the folder again.
  r.currency = 43;
  EXPECT_THROW(r.Save(), std::runtime_error);
  EXPECT_EQ(saves, 1);
  EXPECT_EQ(r.currency, 43);
}

}  // namespace
