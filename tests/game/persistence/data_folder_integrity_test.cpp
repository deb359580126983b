// The data folder's integrity: nothing outside it is read, moved or written (links, index entries),
// only the record named after its type is used, two copies of the game do not save over each other,
// and temporary files of interrupted saves do not pile up.
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "game/persistence/atomic_write.h"
#include "game/persistence/data_folder_lock.h"
#include "game/persistence/data_manager.h"
#include "game/persistence/game_data_control.h"
#include "game/persistence/player_prefs_data.h"
#include "platform/core/application.h"
#include "platform/core/game_object.h"
#include "platform/core/json_text.h"
#include "support/engine_fixture.h"

namespace {

namespace fs = std::filesystem;
using game::PlayerPrefsData;

using testing_support::ReadTextFile;
using testing_support::WriteTextFile;

class DataFolderTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    data = testing_support::MakeTempFolder("soccer-integrity");
    outside = testing_support::MakeTempFolder("soccer-outside");
    engine::Application::SetPersistentDataPath(data.string());
    engine::Application::SetDataPath(assets().string());
    WriteAsset("GameData/Data/IndexedData.json", R"({"Name": "Data", "files": [], "children": []})");
  }
  void TearDown() override {
    fs::remove_all(data);
    fs::remove_all(outside);
    EngineTest::TearDown();
  }
  game::GameDataControl& Start() {
    auto* object = engine::GameObject::Create("DataManager");
    manager = object->AddComponent<game::DataManager>();
    control = object->AddComponent<game::GameDataControl>();
    control->Construct(*manager);
    return *control;
  }
  PlayerPrefsData& Record() { return control->GetPlayerPrefsData(); }

  fs::path Folder() const { return data / "GameData/Data/PlayerPrefsData"; }
  fs::path RecordFile() const { return Folder() / "PlayerPrefsData.json"; }

  fs::path data, outside;
  game::DataManager* manager = nullptr;
  game::GameDataControl* control = nullptr;
};

TEST_F(DataFolderTest, LinksOutOfTheFolderAreNeitherReadNorMovedNorWritten) {
  // The record a link to a broken file elsewhere; the record folder a link to a folder elsewhere.
  WriteTextFile(outside / "broken.json", "{\"currency\": ");
  fs::create_directories(Folder());
  fs::create_symlink(outside / "broken.json", RecordFile());
  Start();
  EXPECT_EQ(ReadTextFile(outside / "broken.json"), "{\"currency\": ");
  EXPECT_EQ(std::distance(fs::directory_iterator(outside), fs::directory_iterator()), 1);
  EXPECT_TRUE(log().Contains("links outside the data folder: not indexed"));
  Record().currency = 7;
  EXPECT_NO_THROW(Record().Save());  // into a file of its own: the link was renamed aside
  EXPECT_EQ(ReadTextFile(outside / "broken.json"), "{\"currency\": ");
  EXPECT_FALSE(fs::is_symlink(RecordFile()));

  fs::remove_all(data / "GameData");
  WriteTextFile(outside / "folder/PlayerPrefsData.json", R"({"currency": 5})");
  fs::create_directories(data / "GameData/Data");
  fs::create_directory_symlink(outside / "folder", Folder());
  log().Clear();
  Start();
  EXPECT_TRUE(log().Contains("is a link: not indexed"));
  EXPECT_EQ(Record().currency, 0);
  Record().currency = 500;
  EXPECT_THROW(Record().Save(), std::runtime_error);
  EXPECT_EQ(ReadTextFile(outside / "folder/PlayerPrefsData.json"), R"({"currency": 5})");
}

// Whatever stands in the record's place and cannot be used is renamed aside (a link itself, never
// its target) and the record is saved there from then on; a thing that is not a file is also told
// on screen at start.
TEST_F(DataFolderTest, AnUnusableThingInTheRecordsPlaceIsKeptAsideAndSavingGoesOn) {
  struct Case {
    const char* name;
    std::function<void()> make;
    int currency;  // read at start
    bool told;     // on screen
  };
  const Case cases[] = {
      {"a list of two records",
       [&] { WriteTextFile(RecordFile(), R"([{"currency": 30, "currentStage": 2}, {"currency": 5}])"); }, 30,
       false},
      {"a file over the size limit",
       [&] { WriteTextFile(RecordFile(), "{\"currency\": 1" + std::string(17u << 20, ' ') + "}"); }, 0,
       false},
      {"a folder", [&] { fs::create_directories(RecordFile()); }, 0, true},
      {"a pipe", [&] { ASSERT_EQ(::mkfifo(RecordFile().c_str(), 0644), 0); }, 0, true},
      {"a link to a device", [&] { fs::create_symlink("/dev/zero", RecordFile()); }, 0, true},
      {"a dangling link", [&] { fs::create_symlink(outside / "gone.json", RecordFile()); }, 0, true},
      {"a link out of the folder",
       [&] {
         WriteTextFile(outside / "elsewhere.json", R"({"currency": 80})");
         fs::create_symlink(outside / "elsewhere.json", RecordFile());
       },
       0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove_all(data / "GameData");
    fs::create_directories(Folder());
    c.make();
    log().Clear();
    Start();
    EXPECT_EQ(Record().currency, c.currency);
    EXPECT_EQ(control->startNotice().empty(), !c.told);
    int aside = 0;
    for (auto& e : fs::directory_iterator(Folder()))
      aside += e.path().filename().string().rfind("PlayerPrefsData.json.unusable-", 0) == 0;
    EXPECT_EQ(aside, 1);
    Record().currency = 123;
    EXPECT_NO_THROW(Record().Save());
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(RecordFile())));
    Start();  // the next start reads what was saved
    EXPECT_EQ(Record().currency, 123);
  }
  EXPECT_EQ(ReadTextFile(outside / "elsewhere.json"), R"({"currency": 80})");
}

TEST_F(DataFolderTest, IndexEntriesOutsideTheRootAreRefusedAndOnlyRegularFilesAreRead) {
  WriteTextFile(outside / "secret.json", R"({"currency": 999})");
  const std::string up = "/../" + fs::relative(outside, assets() / "GameData").generic_string();
  WriteAsset("GameData/Data/IndexedData.json",
             R"({"Name": "Data", "files": [], "children": [{"Name": "PlayerPrefsData", "files": [
                 "/Data/../../)" +
                 fs::relative(outside, assets()).generic_string() + R"(/secret.json",
                 ")" +
                 up + R"(/secret.json", "/../../../../../../../../dev/zero", "/Data/PlayerPrefsData"]}]})");
  fs::create_directories(assets() / "GameData/Data/PlayerPrefsData");
  Start();
  const auto errors = log().Errors();
  EXPECT_EQ(std::count_if(errors.begin(), errors.end(),
                          [](const std::string& e) {
                            return e.find("lies outside the data folder") != std::string::npos;
                          }),
            3);
  EXPECT_TRUE(log().Contains("/Data/PlayerPrefsData is not a regular file"));
  EXPECT_TRUE(manager->gameDataStorage->QueryData<PlayerPrefsData>()->empty());
}

TEST_F(DataFolderTest, OnlyTheRecordNamedAfterItsTypeIsUsedAndStrayCopiesAreReported) {
  WriteTextFile(Folder() / "Backup.json", R"({"currency": 1000})");
  WriteTextFile(RecordFile(), R"({"currency": 10})");
  Start();
  EXPECT_EQ(Record().currency, 10);
  EXPECT_EQ(Record().serializedPath, RecordFile().string());
  EXPECT_TRUE(
      log().Contains("Warning: the data file " + (Folder() / "Backup.json").string() + " is not used"));
  // Also when the stray copy comes first by name.
  WriteTextFile(Folder() / "A.json", R"({"currency": 2000})");
  Start();
  EXPECT_EQ(Record().currency, 10);
}

TEST_F(DataFolderTest, ASecondCopyOfTheGameSaysSoAndRunsWithoutSaving) {
  WriteTextFile(RecordFile(), R"({"currency": 25})");
  // Another copy holds the lock (a lock on another open file stands for another process).
  const int other = ::open((data / game::DataFolderLock::kFileName).c_str(), O_RDWR | O_CREAT, 0644);
  ASSERT_GE(other, 0);
  ASSERT_EQ(::flock(other, LOCK_EX | LOCK_NB), 0);
  WriteTextFile(Folder() / ".PlayerPrefsData.json.tmp-a1b2c3", "{");  // the other copy's save in progress
  Start();
  EXPECT_TRUE(log().Contains("Saving is unavailable: another copy of the game is using the data folder"));
  EXPECT_EQ(manager->savingProblem.rfind("another copy of the game", 0), 0u);
  EXPECT_EQ(Record().currency, 25);
  Record().currency = 99;
  EXPECT_THROW(Record().Save(), std::runtime_error);
  EXPECT_EQ(ReadTextFile(RecordFile()), R"({"currency": 25})");
  EXPECT_TRUE(fs::exists(Folder() / ".PlayerPrefsData.json.tmp-a1b2c3"));
  EXPECT_FALSE(fs::exists(data / "GameData/Data/IndexedData.json"));  // it wrote nothing at all
  ::close(other);
}

TEST_F(DataFolderTest, TemporaryFilesAreUniquePerWriteAndStaleOnesAreRemovedAtStart) {
  Start();
  WriteTextFile(Folder() / ".PlayerPrefsData.json.tmp-a1b2c3", "{\"currency\": 1");
  WriteTextFile(Folder() / "PlayerPrefsData.json.tmp", "{");  // an older build's name
  WriteTextFile(Folder() / "notes.txt", "kept");
  Start();
  EXPECT_TRUE(log().Contains("Removed 2 temporary file(s) left by an interrupted save"));
  EXPECT_FALSE(fs::exists(Folder() / ".PlayerPrefsData.json.tmp-a1b2c3"));
  EXPECT_FALSE(fs::exists(Folder() / "PlayerPrefsData.json.tmp"));
  EXPECT_TRUE(fs::exists(Folder() / "notes.txt"));
  // A write leaves no temporary file behind, and one in the way of the old fixed name does no harm.
  fs::create_directories(Folder() / "PlayerPrefsData.json.tmp");
  Record().currency = 3;
  Record().Save();
  for (auto& e : fs::directory_iterator(Folder()))
    EXPECT_FALSE(game::IsTemporaryFileName(e.path().filename().string()) && e.is_regular_file()) << e.path();
  EXPECT_EQ(engine::JsonFromText(ReadTextFile(RecordFile()))["currency"], 3);
}

}  // namespace
