// save_kill_test: kills the game's saving at random moments and checks that no record is broken.
//
//   build/tools/save_kill_test [kills=500] [seed=1]
//
// Each round starts a child process that does the game's data start-up on one data folder (lock,
// stale temporary files, index, record) and then saves the progress record in a loop, each save
// changing two members together. The parent kills it with SIGKILL after a random delay (seeded), then
// checks the record: it must be there once it was written, parse, fit its type with nothing to
// repair, hold the two members equal (a whole save, old or new), and hold a value no older than the
// one the previous kill left (each child goes on from the record it finds, so a value that went back
// is progress lost). Prints the counts and exits 1 when any record was broken or older.
// (Not part of the test suite: it runs on wall-clock delays by design.)
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "game/persistence/atomic_write.h"
#include "game/persistence/data_manager.h"
#include "game/persistence/player_prefs_data.h"
#include "platform/core/application.h"
#include "platform/core/json_text.h"

namespace fs = std::filesystem;

namespace {

[[noreturn]] void SaveForever(const fs::path& data) {
  engine::Application::SetPersistentDataPath(data.string());
  engine::Application::SetDataPath(PROJECT_ASSETS_DIR);
  game::DataManager manager;
  manager.Build();
  game::PlayerPrefsData* record = nullptr;
  const auto records = manager.progressStorage->QueryData<game::PlayerPrefsData>();
  if (!records) std::_Exit(3);
  for (game::PlayerPrefsData* r : *records)
    if (r->serializedName == game::PlayerPrefsData::kTypeName) record = r;
  if (!record) std::_Exit(3);
  for (int32_t n = record->currency + 1;; ++n) {
    record->currency = n;
    record->stageId = n;
    record->shopItemBought.assign(game::PlayerPrefsData::kShopItems, n % 2);
    record->shopItemBought[0] = 1;
    record->Save();
  }
}

// Empty when the record is whole, else what is wrong with it.
std::string Check(const fs::path& file, int32_t& value) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return "missing";
  std::ostringstream text;
  text << in.rdbuf();
  nlohmann::ordered_json json;
  try {
    json = engine::OrderedJsonFromText(text.str());
  } catch (const std::exception& e) {
    return std::string("not JSON: ") + e.what();
  }
  game::PlayerPrefsData r;
  try {
    if (!r.FromJson(json).empty()) return "members to repair";
  } catch (const std::exception& e) {
    return e.what();
  }
  if (r.currency != r.stageId || r.shopItemBought.size() != size_t(game::PlayerPrefsData::kShopItems))
    return "half of one save and half of another";
  value = r.currency;
  return {};
}

}  // namespace

int main(int argc, char** argv) {
  const int kills = argc > 1 ? std::atoi(argv[1]) : 500;
  const unsigned seed = argc > 2 ? unsigned(std::atoi(argv[2])) : 1u;
  const fs::path data = fs::temp_directory_path() / ("soccer-kill-test-" + std::to_string(getpid()));
  fs::remove_all(data);
  fs::create_directories(data);
  const fs::path record = data / "GameData/Data/PlayerPrefsData/PlayerPrefsData.json";
  std::mt19937 random(seed);
  std::uniform_int_distribution<int> delayMicroseconds(0, 50000);

  int broken = 0, older = 0, saved = 0, last = 0, temporaries = 0;
  bool written = false;
  for (int round = 0; round < kills; ++round) {
    const pid_t child = fork();
    if (child < 0) {
      std::perror("fork");
      return 2;
    }
    if (child == 0) SaveForever(data);
    usleep(useconds_t(delayMicroseconds(random)));
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    if (WIFEXITED(status)) {
      std::fprintf(stderr, "round %d: the saving child exited with %d\n", round, WEXITSTATUS(status));
      return 2;
    }
    if (!fs::exists(record)) {
      if (!written) continue;  // killed before the first start-up wrote it
      ++broken;
      std::fprintf(stderr, "round %d: the record is gone\n", round);
      written = false;
      last = 0;
      continue;
    }
    written = true;
    int32_t value = 0;
    const std::string problem = Check(record, value);
    if (!problem.empty()) {
      ++broken;
      std::fprintf(stderr, "round %d: broken record: %s\n", round, problem.c_str());
      fs::copy_file(record, record.string() + ".kill-" + std::to_string(round));
      fs::remove(record);
      written = false;  // the next child starts anew
      last = 0;
      continue;
    }
    if (value < last) {
      ++older;
      std::fprintf(stderr, "round %d: the record went back from %d to %d\n", round, last, value);
    } else {
      saved += value - last;
    }
    last = value;
    for (auto& e : fs::recursive_directory_iterator(data))
      if (game::IsTemporaryFileName(e.path().filename().string())) ++temporaries;
  }
  std::printf(
      "%d kills, %d broken records, %d older records, %d saves completed, %d temporary files seen "
      "after kills (each removed by the next start)\n",
      kills, broken, older, saved, temporaries);
  fs::remove_all(data);
  return broken == 0 && older == 0 ? 0 : 1;
}
