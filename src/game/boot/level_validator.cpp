#include "game/boot/level_validator.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <random>
#include <stdexcept>

#include <glm/geometric.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <nlohmann/json.hpp>

#include <thread>

#include <unistd.h>
#if !defined(__EMSCRIPTEN__)
#include <sys/wait.h>
#endif

#include "game/actors/i_player_control.h"
#include "game/actors/players_manager.h"
#include "game/boot/boot.h"
#include "game/flow/combat_controller.h"
#include "game/flow/level_scene_check.h"
#include "game/flow/progress_controller.h"
#include "game/input/ui_aim_drag.h"
#include "game/options/game_options.h"
#include "game/soccer/i_soccer_ball.h"
#include "game/soccer/net_goal_collider.h"
#include "game/soccer/soccer_controller.h"
#include "platform/animation/animator.h"
#include "platform/app/platform_modules.h"
#include "platform/camera/camera.h"
#include "platform/core/application.h"
#include "platform/core/engine.h"
#include "platform/core/format.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/core/scene_manager.h"
#include "platform/core/screen.h"
#include "platform/di/injection.h"
#include "platform/input/input_event.h"
#include "platform/input/input_system.h"
#include "platform/services/local_services.h"
#include "platform/ui/rect_transform.h"

namespace game {

namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kBootFrameLimit = 1800;     // from the start to the end of the intro
constexpr int kPlayFrameLimit = 60 * 40;  // frames of play after which an attempt is undecided
constexpr int kLatestTap = 480;           // search taps fall in the first 8 s of play
constexpr int kMaxTaps = 6;
constexpr float kWatchNearest = 2.5f, kWatchFarthest = 9.0f;  // metres, for the inputs that watch
constexpr int kDragFrames = 10;  // the marker is dragged to its aim in this many frames, then held

// The goal mouth a search aims into (x across, y up, on the goal plane), inside the posts and bar.
constexpr float kAimHalfWidth = 3.2f, kAimLow = 0.3f, kAimHigh = 2.2f;
// The keeper's trials aim at this grid over the goal mouth. The middle column is "the centre" of
// the save rates, the grid's four corners "the corners".
constexpr float kGridX[] = {-3.0f, -1.5f, 0.0f, 1.5f, 3.0f};
constexpr float kGridY[] = {0.4f, 1.2f, 2.0f};
constexpr int kGridColumns = 5, kGridRows = 3;
bool AtCentre(int column) {
  return column == kGridColumns / 2;
}
bool AtCorner(int column, int row) {
  return (column == 0 || column == kGridColumns - 1) && (row == 0 || row == kGridRows - 1);
}
// The keeper's save states, in the order of kKeeperSaves once turned to the world's sides.
constexpr const char* kSaveStates[] = {"GoalkeeperDiveLeft", "GoalkeeperDiveRight", "GoalkeeperBlockLeft",
                                       "GoalkeeperBlockRight", "GoalkeeperJump"};

struct Input {
  std::vector<int> taps;  // frames of play at which the screen is tapped
  // When above 0, taps are chosen by watching the play instead: the screen is tapped once per
  // carrier when a defender stands this many metres or less ahead of it, across its path.
  float tapAhead = 0.0f;
  bool aims = true;  // drag the marker to `aim` once the shot begins; false: leave it be
  glm::vec2 aim{0.0f};
  uint64_t seed = 1;  // the engine's random source for the attempt
};

enum class Outcome : int { Undecided = 0, Goal = 1, Defeat = 2, Crashed = 3 };

constexpr int kMaxRecordedTaps = 16;

struct Result {
  Outcome outcome = Outcome::Undecided;
  int frames = -1;  // frames of play to the outcome
  bool shot = false;
  int tapCount = 0;  // the taps made, by frame (the first kMaxRecordedTaps)
  int taps[kMaxRecordedTaps] = {};
  bool kicked = false;       // the ball left the shooter's foot
  glm::vec2 marked{0.0f};    // the point under the marker at the kick (x, y on the goal mouth)
  bool crossed = false;      // the ball crossed the goal mouth's plane
  bool touched = false;      // something turned the ball between the kick and the goal line
  glm::vec2 crossing{0.0f};  // where it crossed
  int save = -1;             // the keeper's save (index of kKeeperSaves), -1: none seen
};

uint64_t Mix(uint64_t a, uint64_t b) {
  uint64_t x = a * 0x9E3779B97F4A7C15ull ^ (b + 0x632BE59BD9B4E019ull + (a << 6) + (a >> 2));
  x ^= x >> 31;
  x *= 0xBF58476D1CE4E5B9ull;
  return x ^ (x >> 29);
}

std::string Describe(const Input& in) {
  std::string text = in.taps.empty() ? "no taps" : "taps at";
  if (in.tapAhead > 0.0f) text = engine::Format("taps when a defender is {0} m ahead", in.tapAhead);
  for (size_t i = 0; i < in.taps.size(); ++i) text += (i ? ", " : " ") + std::to_string(in.taps[i]);
  if (in.aims) text += engine::Format("; aim ({0}, {1})", in.aim.x, in.aim.y);
  return text;
}

// One level, booted through the menu's play and run to the end of its intro; each attempt plays on
// from there.
class LevelSession {
 public:
  LevelSession(const ValidationOptions& options, const std::string& dataDir)
      : _options(options), _data(dataDir) {}

  // Returns the reason when the level cannot be brought to the start of play, else empty.
  std::string Start(int stage, int level) {
    engine::Application::SetPersistentDataPath(_data);
    engine::Screen::Set(1280, 720);
    engine::Engine::Options engineOptions;
    engineOptions.assetsRoot = _options.assetsDir;
    engineOptions.seed = _options.seed;
    _engine = std::make_unique<engine::Engine>(engineOptions);
    engine::di::InstallInjection(*_engine);
    engine::Application::SetDataPath(_engine->assetsRoot().string());
    _log = std::make_unique<engine::LogCapture>();
    engine::RegisterPlatformModules(*_engine);
    engine::InstallLocalServices(*_engine, {}, true);
    GameOptions game;
    game.autostart = true;
    if (_options.levelFile.empty()) {
      game.stage = stage;
      game.level = level;
    } else {
      game.levelFile = _options.levelFile;
    }
    Boot(*_engine, game, "");

    for (int i = 0; i < kBootFrameLimit; ++i) {
      auto* combat = engine::GameObject::FindObjectOfType<CombatController>();
      if (combat && combat->state == CombatState::TheFight) break;
      _engine->Step(kFrame);
    }
    auto* combat = engine::GameObject::FindObjectOfType<CombatController>();
    if (!combat || combat->state != CombatState::TheFight)
      return "play did not begin within " + std::to_string(kBootFrameLimit) + " frames of the start";
    _rules = engine::GameObject::FindObjectOfType<SoccerController>();
    _goalPlane = engine::GameObject::FindObjectOfType<NetGoalCollider>();
    if (!_rules || !_goalPlane) return "the level has no match rules or no goal once play began";
    // The first outcome of an attempt is the one that counts.
    _goalSub = _rules->Goal.Subscribe([this] { Decide(Outcome::Goal); });
    _defeatSub = _rules->Defeat.Subscribe([this] { Decide(Outcome::Defeat); });
    _shotSub = _rules->OnSoccerStrikeEvent.Subscribe([this] { _result.shot = true; });
    _mouthZ = _goalPlane->Mouth().z;
    if (PlayersManager* players = PlayersManager::Instance())
      for (IPlayerControl* opponent : players->enemies)
        if (IsKeeper(opponent)) _keeper = opponent;
    return {};
  }

  // Plays one attempt on from the start of play (in a process of its own: it changes the session).
  Result Play(const Input& input) {
    engine::Random::InitState(input.seed);
    auto& pointer = engine::InputSystem::Get();
    const glm::vec2 centre{engine::Screen::width() * 0.5f, engine::Screen::height() * 0.5f};
    bool held = false;
    size_t nextTap = 0;
    int dragStep = -1;
    glm::vec2 dragFrom{0.0f}, last{0.0f};
    for (_frame = 0; _frame < kPlayFrameLimit && _result.outcome == Outcome::Undecided; ++_frame) {
      if (held) {
        pointer.Push(engine::InputEvent::Up(last));
        held = false;
      } else if (!_result.shot) {
        const bool tapNow = input.tapAhead > 0.0f
                                ? DefenderAhead(input.tapAhead)
                                : nextTap < input.taps.size() && input.taps[nextTap] <= _frame;
        if (tapNow) {
          if (_result.tapCount < kMaxRecordedTaps) _result.taps[_result.tapCount++] = _frame;
          pointer.Push(engine::InputEvent::Down(centre));
          last = centre;
          held = true;
          ++nextTap;
        }
      } else if (input.aims && dragStep < kDragFrames + 1) {
        auto* marker = engine::GameObject::FindObjectOfType<UIAimDrag>(true);
        if (marker && marker->gameObject().activeInHierarchy()) {
          const glm::vec3 target{input.aim.x, input.aim.y, _mouthZ};
          const glm::vec2 onScreen = glm::vec2(engine::Camera::main()->WorldToScreenPoint(target));
          if (dragStep < 0) {
            dragFrom = marker->GetComponent<engine::ui::RectTransform>()->screenRect().center();
            pointer.Push(engine::InputEvent::Down(dragFrom));
            dragStep = 0;
          } else {
            // Moves in steps, then holds the finger on the aim while the camera moves in.
            const float t = std::min(1.0f, float(dragStep + 1) / kDragFrames);
            pointer.Push(engine::InputEvent::Move(dragFrom + (onScreen - dragFrom) * t));
            if (dragStep < kDragFrames) ++dragStep;
          }
          last = onScreen;
        } else if (dragStep >= 0) {
          pointer.Push(engine::InputEvent::Up(last));  // the kick hid the marker
          dragStep = kDragFrames + 1;
        }
      }
      _engine->Step(kFrame);
      if (_result.shot) FollowTheShot();
    }
    return _result;
  }

  // After each frame of the shot: the point under the marker until the kick, the keeper's save,
  // and the ball's flight up to the goal line.
  void FollowTheShot() {
    auto* marker = engine::GameObject::FindObjectOfType<UIAimDrag>(true);
    ISoccerBall* ball = _rules->soccerBall();
    if (!ball) return;
    if (!_result.kicked) {
      if (marker && marker->gameObject().activeInHierarchy())
        _result.marked = glm::vec2(marker->GetStrikePoint());
      if (ball->owner() != nullptr) return;
      _result.kicked = true;
      _lastBall = ball->transform().position();
      _lastStep = glm::vec3(0.0f);
    }
    if (_result.save < 0 && _keeper) {
      const auto state = _keeper->animator()->GetCurrentAnimatorStateInfo(0);
      for (int i = 0; i < 5; ++i) {
        if (!state.IsName(kSaveStates[i])) continue;
        // The clips' left and right are the keeper's own; it faces down the pitch.
        const bool turned = _keeper->transform().TransformDirection({1, 0, 0}).x < 0.0f;
        _result.save = i < 4 && turned ? (i ^ 1) : i;
      }
    }
    if (_result.crossed) return;
    const glm::vec3 now = ball->transform().position();
    const glm::vec3 step = now - _lastBall;
    // Gravity and drag turn the flight by well under a degree a frame; a touch turns it more.
    if (glm::length(step) > 1e-4f && glm::length(_lastStep) > 1e-4f &&
        glm::dot(glm::normalize(step), glm::normalize(_lastStep)) < 0.995f)
      _result.touched = true;
    if (_lastBall.z < _mouthZ && now.z >= _mouthZ) {
      const float f = (_mouthZ - _lastBall.z) / step.z;
      _result.crossing = glm::vec2(_lastBall + step * f);
      _result.crossed = true;
    }
    if (glm::length(step) > 1e-4f) _lastStep = step;
    _lastBall = now;
  }

  // A defender stands between `metres` ahead of the ball's carrier and just behind it, across its
  // path; each carrier is judged once, so a pass is asked for once per carrier.
  bool DefenderAhead(float metres) {
    PlayersManager* players = PlayersManager::Instance();
    ISoccerBall* ball = _rules->soccerBall();
    IPlayerControl* carrier = ball ? ball->owner() : nullptr;
    if (!players || !carrier || carrier == _judgedCarrier) return false;
    const glm::vec3 at = carrier->transform().position();
    for (IPlayerControl* opponent : players->enemies) {
      if (IsKeeper(opponent)) continue;
      const glm::vec3 d = opponent->transform().position() - at;
      if (d.z > -0.5f && d.z < metres && std::abs(d.x) < 2.5f) {
        _judgedCarrier = carrier;
        return true;
      }
    }
    return false;
  }

  static bool IsKeeper(IPlayerControl* c) {
    return c->animator() && c->animator()->HasParameter("DivingSaveLeft");
  }

  int ErrorsLogged() const { return _log ? int(_log->Errors().size()) : 0; }

  ~LevelSession() {
    _engine.reset();
    _log.reset();
  }

 private:
  void Decide(Outcome outcome) {
    if (_result.outcome != Outcome::Undecided) return;
    _result.outcome = outcome;
    _result.frames = _frame;
  }

  const ValidationOptions& _options;
  std::string _data;
  std::unique_ptr<engine::LogCapture> _log;
  std::unique_ptr<engine::Engine> _engine;
  SoccerController* _rules = nullptr;
  NetGoalCollider* _goalPlane = nullptr;
  engine::Subscription _goalSub, _defeatSub, _shotSub;
  Result _result;
  int _frame = 0;
  IPlayerControl* _judgedCarrier = nullptr;
  IPlayerControl* _keeper = nullptr;
  float _mouthZ = 0.0f;
  glm::vec3 _lastBall{0.0f}, _lastStep{0.0f};
};

#if !defined(__EMSCRIPTEN__)

// Runs the attempts, up to `jobs` at once, each in a child process forked from the session at the
// start of play; a child that dies reports Crashed.
std::vector<Result> RunAttempts(LevelSession& session, const std::vector<Input>& inputs, int jobs,
                                const std::function<bool(const Result&, size_t)>& enough = {}) {
  struct Running {
    pid_t pid;
    int pipe;
    size_t index;
  };
  std::vector<Result> results(inputs.size());
  std::vector<Running> running;
  bool done = false;  // `enough` said so: no more attempts are started
  auto reapOne = [&] {
    int status = 0;
    const pid_t pid = waitpid(-1, &status, 0);
    auto it = std::find_if(running.begin(), running.end(), [&](const Running& r) { return r.pid == pid; });
    if (it == running.end()) return;
    Result result;
    result.outcome = Outcome::Crashed;
    if (WIFEXITED(status) && WEXITSTATUS(status) == 0) {
      Result read;
      if (::read(it->pipe, &read, sizeof read) == ssize_t(sizeof read)) result = read;
    }
    results[it->index] = result;
    if (enough && enough(result, it->index)) done = true;
    ::close(it->pipe);
    running.erase(it);
  };
  std::fflush(stdout);
  std::fflush(stderr);
  size_t started = 0;
  for (size_t i = 0; i < inputs.size() && !done; ++i) {
    while (int(running.size()) >= jobs) reapOne();
    if (done) break;
    started = i + 1;
    int fds[2];
    if (::pipe(fds) != 0) throw std::runtime_error("level validator: cannot make a pipe");
    const pid_t pid = ::fork();
    if (pid < 0) throw std::runtime_error("level validator: cannot start an attempt (fork failed)");
    if (pid == 0) {
      ::close(fds[0]);
      const Result result = session.Play(inputs[i]);
      const bool sent = ::write(fds[1], &result, sizeof result) == ssize_t(sizeof result);
      ::_exit(sent ? 0 : 1);  // no destructors: the parent still owns everything the copy holds
    }
    ::close(fds[1]);
    running.push_back({pid, fds[0], i});
  }
  while (!running.empty()) reapOne();
  results.resize(started);
  return results;
}

#else

std::vector<Result> RunAttempts(LevelSession&, const std::vector<Input>&, int,
                                const std::function<bool(const Result&, size_t)>& = {}) {
  throw std::runtime_error("the level validator runs in the desktop build only");
}

#endif

struct LevelToValidate {
  std::string name;
  int stage = -1, level = -1;  // 1-based; -1 for a level file
};

std::vector<LevelToValidate> LevelsOf(const ValidationOptions& options) {
  if (!options.levelFile.empty()) return {{options.levelFile}};
  engine::Engine::Options engineOptions;
  engineOptions.assetsRoot = options.assetsDir;
  engine::Engine scratch(engineOptions);
  engine::di::InstallInjection(scratch);
  scratch.scenes().LoadBuildList(scratch.AssetPath("build.json"));
  std::vector<LevelToValidate> levels;
  const auto stages = ProgressController::DiscoverStages(scratch.scenes().buildList());
  for (size_t s = 0; s < stages.size(); ++s) {
    const auto& paths = stages[s].second;
    for (size_t l = 0; l < std::min<size_t>(paths.size(), 3); ++l)
      levels.push_back({engine::SceneManager::SceneNameFromPath(paths[l]), int(s) + 1, int(l) + 1});
  }
  return levels;
}

Input RandomInput(std::mt19937_64& rng, uint64_t seed) {
  auto unit = [&] { return float(double(rng() >> 11) * 0x1.0p-53); };
  Input in;
  const int taps = int(rng() % (kMaxTaps + 1));
  for (int i = 0; i < taps; ++i) in.taps.push_back(int(rng() % kLatestTap));
  std::sort(in.taps.begin(), in.taps.end());
  // A tap is a press and a release on the next frame: taps stand at least two frames apart.
  for (size_t i = 1; i < in.taps.size(); ++i) in.taps[i] = std::max(in.taps[i], in.taps[i - 1] + 2);
  in.aim = {-kAimHalfWidth + 2.0f * kAimHalfWidth * unit(), kAimLow + (kAimHigh - kAimLow) * unit()};
  in.seed = seed;
  return in;
}

LevelReport ValidateLevel(const ValidationOptions& options, const LevelToValidate& target, size_t place,
                          const std::string& dataDir, int jobs) {
  LevelReport report;
  report.level = target.name;
  LevelSession session(options, dataDir);
  report.failure = session.Start(target.stage, target.level);
  if (!report.failure.empty()) return report;

  const uint64_t levelSeed = Mix(options.seed, place);
  std::mt19937_64 rng(levelSeed);
  std::vector<Input> inputs;
  Input nothing;
  nothing.aims = false;
  nothing.seed = Mix(levelSeed, 0);
  inputs.push_back(nothing);
  for (int i = 0; i < options.searchInputs; ++i) {
    Input in = RandomInput(rng, Mix(levelSeed, 1 + i));
    // Every other input watches the play: it taps when a defender comes within a distance drawn
    // from its own slice of the range, so that a short search still covers the whole range.
    if (i % 2 == 1) {
      const int watchers = options.searchInputs / 2;
      const float slice = (float(i / 2) + float(double(rng() >> 11) * 0x1.0p-53)) / float(watchers);
      in.tapAhead = kWatchNearest + (kWatchFarthest - kWatchNearest) * slice;
    }
    inputs.push_back(in);
  }
  // Searching on once a level is won only refines its win share.
  std::function<bool(const Result&, size_t)> enough;
  if (options.untilWon)
    enough = [](const Result& r, size_t i) { return i > 0 && r.outcome == Outcome::Goal; };
  std::vector<Result> results = RunAttempts(session, inputs, jobs, enough);

  report.losable = results[0].outcome == Outcome::Defeat;
  report.searched = int(results.size()) - 1;
  // The taps an attempt made, to be played again as they were.
  auto tapsOf = [&](size_t i) {
    Input taps = inputs[i];
    taps.tapAhead = 0.0f;
    taps.taps.assign(results[i].taps, results[i].taps + results[i].tapCount);
    return taps;
  };
  int quickest = -1, quickestShot = -1;  // the quickest win, and the quickest that scored from a shot
  for (size_t i = 1; i < results.size(); ++i) {
    if (results[i].shot) ++report.shotsReached;
    if (results[i].outcome == Outcome::Crashed && report.failure.empty())
      report.failure = "an attempt crashed (" + Describe(inputs[i]) + ")";
    if (results[i].outcome != Outcome::Goal) continue;
    ++report.wins;
    if (quickest < 0 || results[i].frames < results[size_t(quickest)].frames) quickest = int(i);
    if (results[i].shot && (quickestShot < 0 || results[i].frames < results[size_t(quickestShot)].frames))
      quickestShot = int(i);
  }
  report.winnable = report.wins > 0;
  report.winShare = report.searched > 0 ? double(report.wins) / report.searched : 0.0;
  if (quickest >= 0) {
    report.shortestWinFrames = results[size_t(quickest)].frames;
    report.shortestWin = Describe(tapsOf(size_t(quickest)));
    if (!results[size_t(quickest)].shot) report.shortestWin += " (scored without a shot)";
  }

  // The keeper: the taps of the quickest win from a shot bring the side to the shot again; aimed at
  // every point of the grid with fresh seeds, the keeper's save is drawn anew each time.
  if (quickestShot >= 0 && options.keeperShots > 0) {
    const Input quickestTaps = tapsOf(size_t(quickestShot));
    std::vector<Input> shots;
    std::vector<int> pointOf;
    for (int k = 0; k < options.keeperShots; ++k) {
      for (int p = 0; p < kGridColumns * kGridRows; ++p) {
        Input shot = quickestTaps;
        shot.aim = {kGridX[p % kGridColumns], kGridY[p / kGridColumns]};
        shot.seed = Mix(levelSeed, 100000 + uint64_t(k * kGridColumns * kGridRows + p));
        shots.push_back(shot);
        pointOf.push_back(p);
      }
    }
    const std::vector<Result> shotResults = RunAttempts(session, shots, jobs);
    report.aimGrid.resize(kGridColumns * kGridRows);
    for (int p = 0; p < kGridColumns * kGridRows; ++p) {
      report.aimGrid[p].x = kGridX[p % kGridColumns];
      report.aimGrid[p].y = kGridY[p / kGridColumns];
    }
    std::vector<double> errorSum(report.aimGrid.size(), 0.0);
    for (size_t i = 0; i < shotResults.size(); ++i) {
      const Result& r = shotResults[i];
      if (!r.kicked) continue;  // lost on the way with this seed: no shot to save
      AimPointReport& point = report.aimGrid[pointOf[i]];
      const bool saved = r.outcome != Outcome::Goal;
      ++point.shots;
      point.saved += saved ? 1 : 0;
      if (r.save >= 0) {
        ++point.met[r.save];
        point.stops[r.save] += saved ? 1 : 0;
      }
      if (r.crossed && !r.touched) {
        const double error = glm::length(r.crossing - r.marked);
        ++point.measured;
        errorSum[pointOf[i]] += error;
        point.maxError = std::max(point.maxError, error);
      }
    }
    int centreShots = 0, centreSaves = 0, cornerShots = 0, cornerSaves = 0, allShots = 0, allSaves = 0;
    int measured = 0;
    double errors = 0.0;
    for (int p = 0; p < kGridColumns * kGridRows; ++p) {
      AimPointReport& point = report.aimGrid[p];
      if (point.measured) point.meanError = errorSum[p] / point.measured;
      measured += point.measured;
      errors += errorSum[p];
      report.aimErrorMax = std::max(report.aimErrorMax, point.maxError);
      allShots += point.shots;
      allSaves += point.saved;
      if (AtCentre(p % kGridColumns)) centreShots += point.shots, centreSaves += point.saved;
      if (AtCorner(p % kGridColumns, p / kGridColumns))
        cornerShots += point.shots, cornerSaves += point.saved;
    }
    if (measured) report.aimErrorMean = errors / measured;
    if (centreShots) report.keeperSavesCentre = double(centreSaves) / centreShots;
    if (cornerShots) report.keeperSavesCorners = double(cornerSaves) / cornerShots;
    if (allShots) report.keeperSavesAll = double(allSaves) / allShots;
  }
  report.errorsLogged = session.ErrorsLogged();
  return report;
}

std::string Share(double v) {
  return v < 0 ? "  -  " : engine::Format("{0}", int(v * 100 + 0.5)) + " %";
}

}  // namespace

std::vector<LevelReport> ValidateLevels(const ValidationOptions& options) {
  if (!options.levelFile.empty()) {
    // A file that is not a level is the caller's mistake, reported before anything is played.
    engine::Engine::Options engineOptions;
    engineOptions.assetsRoot = options.assetsDir;
    engine::Engine scratch(engineOptions);
    engine::di::InstallInjection(scratch);
    engine::RegisterPlatformModules(scratch);
    RegisterGameComponents(scratch);
    CheckLevelScene(scratch.scenes(), LevelFilePath(options.levelFile));
  }
  const int jobs = options.jobs > 0 ? options.jobs : std::max(1, int(std::thread::hardware_concurrency()));
  const std::filesystem::path data =
      std::filesystem::temp_directory_path() / ("soccer-validate-" + std::to_string(::getpid()));
  std::vector<LevelReport> reports;
  const std::vector<LevelToValidate> levels = LevelsOf(options);
  for (size_t i = 0; i < levels.size(); ++i) {
    std::filesystem::remove_all(data);
    std::filesystem::create_directories(data);
    reports.push_back(ValidateLevel(options, levels[i], i, data.string(), jobs));
  }
  std::filesystem::remove_all(data);
  return reports;
}

namespace {

std::string Metres(double v) {
  return v < 0 ? "-" : engine::Format("{0}", std::round(v * 100) / 100) + " m";
}

// The points of a level's aim grid, one line each: the saves met there and how many they stopped.
std::string AimGridLines(const LevelReport& r) {
  std::string out;
  char line[512];
  for (const AimPointReport& p : r.aimGrid) {
    std::snprintf(line, sizeof line, "    aim (%5.1f, %3.1f)  shots %3d  saved %7s  error %6s mean %6s max ",
                  p.x, p.y, p.shots, Share(p.shots ? double(p.saved) / p.shots : -1).c_str(),
                  Metres(p.meanError).c_str(), Metres(p.maxError).c_str());
    out += line;
    for (size_t s = 0; s < kKeeperSaves.size(); ++s) {
      std::snprintf(line, sizeof line, "  %s %d/%d", kKeeperSaves[s], p.stops[s], p.met[s]);
      out += line;
    }
    out += "\n";
  }
  return out;
}

}  // namespace

std::string ValidationTable(const std::vector<LevelReport>& reports) {
  int width = 5;
  for (const LevelReport& r : reports) width = std::max(width, int(r.level.size()));
  char line[512];
  std::snprintf(line, sizeof line, "%-*s  %-4s %-5s %12s %9s %7s   %s\n", width, "level", "won", "lost",
                "quickest win", "win share", "shots",
                "keeper saves: centre corners     all   aim error: mean     max");
  std::string out = line;
  for (const LevelReport& r : reports) {
    const std::string quickest = r.shortestWinFrames < 0 ? "-" : std::to_string(r.shortestWinFrames) + " f";
    std::snprintf(line, sizeof line, "%-*s  %-4s %-5s %12s %9s %3d/%-3d   %20s %7s %7s %17s %7s", width,
                  r.level.c_str(), r.winnable ? "yes" : "NO", r.losable ? "yes" : "NO", quickest.c_str(),
                  Share(r.winShare).c_str(), r.shotsReached, r.searched, Share(r.keeperSavesCentre).c_str(),
                  Share(r.keeperSavesCorners).c_str(), Share(r.keeperSavesAll).c_str(),
                  Metres(r.aimErrorMean).c_str(), Metres(r.aimErrorMax).c_str());
    out += line;
    if (r.errorsLogged) out += "  (" + std::to_string(r.errorsLogged) + " error(s) logged)";
    if (!r.failure.empty()) out += "  FAILED: " + r.failure;
    out += "\n";
  }
  return out;
}

std::string ValidationTable(const std::vector<LevelReport>& reports, bool showAimGrid) {
  if (!showAimGrid) return ValidationTable(reports);
  std::string out;
  for (const LevelReport& r : reports) {
    out += ValidationTable({r});
    out += AimGridLines(r);
  }
  return out;
}

std::string ValidationJson(const std::vector<LevelReport>& reports) {
  auto optional = [](double v) { return v < 0 ? nlohmann::json() : nlohmann::json(v); };
  nlohmann::json list = nlohmann::json::array();
  for (const LevelReport& r : reports) {
    nlohmann::json saves = {
        {"centre", r.keeperSavesCentre < 0 ? nlohmann::json() : nlohmann::json(r.keeperSavesCentre)},
        {"corners", r.keeperSavesCorners < 0 ? nlohmann::json() : nlohmann::json(r.keeperSavesCorners)},
        {"all", optional(r.keeperSavesAll)}};
    nlohmann::json grid = nlohmann::json::array();
    for (const AimPointReport& p : r.aimGrid) {
      nlohmann::json met = nlohmann::json::object();
      for (size_t s = 0; s < kKeeperSaves.size(); ++s)
        met[kKeeperSaves[s]] = {{"met", p.met[s]}, {"stopped", p.stops[s]}};
      grid.push_back({{"aim", {p.x, p.y}},
                      {"shots", p.shots},
                      {"saved", p.saved},
                      {"measured", p.measured},
                      {"error_mean", optional(p.meanError)},
                      {"error_max", optional(p.maxError)},
                      {"saves", met}});
    }
    list.push_back({{"level", r.level},
                    {"winnable", r.winnable},
                    {"losable", r.losable},
                    {"shortest_win_frames",
                     r.shortestWinFrames < 0 ? nlohmann::json() : nlohmann::json(r.shortestWinFrames)},
                    {"shortest_win", r.shortestWin},
                    {"searched", r.searched},
                    {"wins", r.wins},
                    {"win_share", r.winShare},
                    {"shots_reached", r.shotsReached},
                    {"keeper_saves", saves},
                    {"aim_error", {{"mean", optional(r.aimErrorMean)}, {"max", optional(r.aimErrorMax)}}},
                    {"aim_grid", grid},
                    {"errors_logged", r.errorsLogged},
                    {"failure", r.failure}});
  }
  return list.dump(2) + "\n";
}

}  // namespace game
