#pragma once
// The level validator: plays every level of the build (or one level file) headless through the real
// flow, from the menu's play to the outcome, driven only by input (taps on the screen, a drag of the
// aim marker), and reports for each level whether it can be won and lost, the quickest win found,
// the share of searched inputs that win, and how often the keeper saves shots at the centre and at
// the corners of the goal.
//
// Each level is booted once and played to the end of its intro; every attempt then starts from that
// moment in a forked copy of the process (the attempts share their start and run side by side), with
// its own seed for the engine's random source. A search input is a few taps at random frames of
// play and a random point of the goal mouth to aim at, drawn from a generator seeded with the
// validation seed and the level's place in the list, so a run is repeated exactly.
//
// The keeper's trials replay the quickest win's taps and aim at a grid over the goal mouth (five
// points across, three up), a few seeds at each point, so the keeper's save is drawn anew for each
// shot. For each shot the validator notes the point under the marker at the kick, where the ball
// crossed the goal line (when nothing touched it on the way) and which save the keeper played.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace game {

struct ValidationOptions {
  int searchInputs = 64;  // random inputs tried per level
  bool untilWon = false;  // stop a level's search at its first win (the win share counts the inputs tried)
  int keeperShots = 4;    // shots per point of the aim grid for the keeper's save rate and the aim
  int jobs = 0;           // attempts run at once (0: one per core)
  uint64_t seed = 1;      // seeds the search and the attempts
  std::string levelFile;  // validate this level scene file instead of the build's levels
  std::string assetsDir;  // empty: the project's assets
};

// The keeper's five saves as the validator names them, by the side of the goal (world x) they go to.
inline constexpr std::array<const char*, 5> kKeeperSaves{"dive -x", "dive +x", "block -x", "block +x",
                                                         "jump"};

// The shots of one point of the aim grid.
struct AimPointReport {
  float x = 0.0f, y = 0.0f;  // where the marker was dragged, on the goal mouth (across, up)
  int shots = 0;             // shots kicked
  int saved = 0;             // of them, those that did not score
  int measured = 0;          // shots that crossed the goal line with nothing touching them on the way
  double meanError = -1.0;   // metres from the point under the marker at the kick to the crossing
  double maxError = -1.0;
  std::array<int, 5> met{};    // shots that met each save of kKeeperSaves
  std::array<int, 5> stops{};  // of them, those not scored
};

struct LevelReport {
  std::string level;              // scene name ("Level_2_3") or the level file's path
  bool winnable = false;          // some searched input scores
  bool losable = false;           // doing nothing (no tap, no aim) loses
  int shortestWinFrames = -1;     // frames of play (from the end of the intro) to the quickest goal
  std::string shortestWin;        // that input, in words: "taps at 40, 112; aim (1.2, 0.8)"
  int searched = 0;               // inputs tried
  int wins = 0;                   // of them, those that scored
  double winShare = 0.0;          // wins / searched
  int shotsReached = 0;           // searched inputs that reached the shot
  double keeperSavesCentre = -1;  // saved share of shots at the centre (-1: no shot was reached)
  double keeperSavesCorners = -1;
  double keeperSavesAll = -1;                  // of every shot of the aim grid
  double aimErrorMean = -1, aimErrorMax = -1;  // over the grid's measured shots, metres
  std::vector<AimPointReport> aimGrid;         // the keeper's trials, point by point
  int errorsLogged = 0;                        // errors in the debug log while the level was played
  std::string failure;                         // why the level could not be played at all (empty: it could)

  bool ok() const { return failure.empty() && winnable && losable; }
};

// Validates the levels; throws std::invalid_argument for a level file that is not a level.
std::vector<LevelReport> ValidateLevels(const ValidationOptions& options);

// A table for people, one line per level, and a JSON list with one object per level.
std::string ValidationTable(const std::vector<LevelReport>& reports);
// The table with the points of each level's aim grid under its line.
std::string ValidationTable(const std::vector<LevelReport>& reports, bool showAimGrid);
std::string ValidationJson(const std::vector<LevelReport>& reports);

}  // namespace game
