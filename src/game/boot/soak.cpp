#include "game/boot/soak.h"

#include <cstdio>
#include <fstream>
#include <vector>

#include <unistd.h>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "game/flow/combat_controller.h"
#include "game/flow/flow_control.h"
#include "platform/core/application.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "platform/core/scene_manager.h"
#include "platform/core/screen.h"
#include "platform/core/time.h"
#include "platform/di/container.h"
#include "platform/input/input_event.h"
#include "platform/input/input_system.h"
#include "platform/ui/button.h"
#include "platform/ui/rect_transform.h"

namespace game {

namespace {

// The keys a player might press: the game reads few of them, the rest must do nothing.
constexpr engine::KeyCode kKeys[] = {engine::KeyCode::Space,     engine::KeyCode::Escape,
                                     engine::KeyCode::Return,    engine::KeyCode::P,
                                     engine::KeyCode::LeftArrow, engine::KeyCode::RightArrow,
                                     engine::KeyCode::A,         engine::KeyCode::Backspace};

void Push(const engine::InputEvent& e) {
  engine::InputSystem::Get().Push(e);
}

}  // namespace

long long HeapInUseKiB() {
#if defined(__GLIBC__)
  const struct mallinfo2 info = mallinfo2();
  return static_cast<long long>((info.uordblks + info.hblkhd) / 1024);
#else
  return 0;
#endif
}

long long ResidentKiB() {
  std::ifstream statm("/proc/self/statm");
  long long pages = 0, resident = 0;
  if (!(statm >> pages >> resident)) return 0;
  return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

SoakPlayer& SoakPlayer::Start(engine::Engine& engine, int attempts, uint64_t seed) {
  engine::GameObject* object =
      engine::GameObject::CreateInScene("SoakPlayer", engine.scenes().persistentScene());
  object->SetActive(false);
  auto* soak = object->AddComponent<SoakPlayer>();
  soak->_attemptsWanted = attempts;
  soak->_random.seed(seed);
  soak->_report.rssStartKiB = ResidentKiB();
  std::printf("soak: %d attempts, seed %llu, rss at start %lld KiB\n", attempts,
              static_cast<unsigned long long>(seed), soak->_report.rssStartKiB);
  std::fflush(stdout);
  object->SetActive(true);
  return *soak;
}

void SoakPlayer::OnEnable() {
  _errorSink = engine::Debug::AddSink([this](engine::LogKind kind, std::string_view) {
    if (kind == engine::LogKind::Error) ++_report.errors;
  });
  _sceneLoaded = engine::Engine::Get().scenes().sceneLoaded.Subscribe(
      [this](engine::Scene& scene) { OnSceneLoaded(scene); });
  _startFrame = _lastOutcomeFrame = engine::Time::frameCount();
}

void SoakPlayer::OnDisable() {
  if (_errorSink >= 0) engine::Debug::RemoveSink(_errorSink);
  _errorSink = -1;
  _sceneLoaded = {};
  _win = {};
  _loss = {};
}

void SoakPlayer::OnSceneLoaded(engine::Scene& scene) {
  for (engine::GameObject* root : scene.GetRootGameObjects()) {
    CombatController* combat = root->GetComponentInChildren<CombatController>(true);
    if (!combat) continue;
    _outcomeSeen = false;
    _combat = combat;
    // Held here and ended by the next attempt's; they do nothing once the controller is gone.
    _win = combat->combatEndsWin.Subscribe([this] { OnOutcome(true); });
    _loss = combat->combatEndsLoose.Subscribe([this] { OnOutcome(false); });
    return;
  }
}

void SoakPlayer::OnOutcome(bool won) {
  if (_outcomeSeen || _finished) return;
  _outcomeSeen = true;
  _lastOutcomeFrame = engine::Time::frameCount();
  ++_report.attempts;
  ++(won ? _report.wins : _report.losses);
  // Memory is compared from the end of the first attempt on: by then every scene, template and
  // clip has been loaded once and the caches hold what a run keeps.
  if (_report.attempts == 1) _report.rssFirstKiB = ResidentKiB();
  if (_report.attempts % kProgressEvery == 0 && _report.attempts < _attemptsWanted) {
    std::printf("soak: attempt %d, %d errors, rss %lld KiB, heap in use %lld KiB\n", _report.attempts,
                _report.errors, ResidentKiB(), HeapInUseKiB());
    std::fflush(stdout);
  }
}

void SoakPlayer::OnUpdate() {
  if (_finished) return;
  if (_report.attempts >= _attemptsWanted) {
    Finish();
    return;
  }
  if (engine::Time::frameCount() - _lastOutcomeFrame > kStuckFrames) {
    // The game no longer gets anywhere: that is the finding, and playing on would only hide it.
    std::string buttons;
    for (engine::ui::Button* b : engine::GameObject::FindObjectsOfType<engine::ui::Button>())
      if (b->IsInteractable()) buttons += (buttons.empty() ? "" : ", ") + b->gameObject().name;
    FlowControl* flow = engine::Engine::Get().rootContainer().TryResolve<FlowControl>();
    engine::Debug::LogError("soak: no outcome of an attempt in " + std::to_string(kStuckFrames) +
                            " frames (a scene change is " + (flow && flow->sceneChanging() ? "" : "not ") +
                            "running; buttons: " + (buttons.empty() ? "none" : buttons) + ")");
    Finish();
    return;
  }
  Act();
}

void SoakPlayer::Act() {
  const float w = float(engine::Screen::width()), h = float(engine::Screen::height());
  if (_dragFrames > 0) {
    const float t = 1.0f / float(_dragFrames);
    _dragX += (_dragToX - _dragX) * t;
    _dragY += (_dragToY - _dragY) * t;
    Push(engine::InputEvent::Move({_dragX, _dragY}));
    if (--_dragFrames == 0) Push(engine::InputEvent::Up({_dragX, _dragY}));
    return;
  }
  if (Chance(1.0 / 25)) {  // a tap anywhere
    const glm::vec2 p{Uniform(0, w), Uniform(0, h)};
    Push(engine::InputEvent::Down(p));
    Push(engine::InputEvent::Up(p));
  } else if (Chance(1.0 / 150)) {  // a drag, over a few frames
    _dragX = Uniform(0, w);
    _dragY = Uniform(0, h);
    _dragToX = Uniform(0, w);
    _dragToY = Uniform(0, h);
    _dragFrames = 5 + int(Uniform(0, 30));
    Push(engine::InputEvent::Down({_dragX, _dragY}));
  } else if (Chance(1.0 / 400)) {
    const engine::KeyCode key = kKeys[size_t(Uniform(0, float(std::size(kKeys)) - 0.01f))];
    Push(engine::InputEvent::KeyPress(key));
    Push(engine::InputEvent::KeyRelease(key));
  } else if (Chance(inPlay() ? 1.0 / 700 : 1.0 / 30)) {
    // Buttons often on the menu and the end screens, rarely during play (where pause and its exit
    // would end most attempts before they are decided).
    PressAButton();
  }
}

void SoakPlayer::PressAButton() {
  std::vector<engine::ui::Button*> buttons;
  for (engine::ui::Button* b : engine::GameObject::FindObjectsOfType<engine::ui::Button>())
    if (b->IsInteractable() && b->GetComponent<engine::ui::RectTransform>()) buttons.push_back(b);
  if (buttons.empty()) return;
  engine::ui::Button* b = buttons[size_t(Uniform(0, float(buttons.size()) - 0.01f))];
  const glm::vec2 p = b->GetComponent<engine::ui::RectTransform>()->screenRect().center();
  Push(engine::InputEvent::Down(p));
  Push(engine::InputEvent::Up(p));
}

void SoakPlayer::Finish() {
  _finished = true;
  _report.frames = engine::Time::frameCount() - _startFrame;
  _report.rssEndKiB = ResidentKiB();
  std::printf(
      "soak: %d attempts, %d wins, %d losses, %d frames, %d errors, rss start %lld KiB, after the first "
      "attempt %lld KiB, end %lld KiB\n",
      _report.attempts, _report.wins, _report.losses, _report.frames, _report.errors, _report.rssStartKiB,
      _report.rssFirstKiB, _report.rssEndKiB);
  std::fflush(stdout);
  engine::Application::Quit();
  // Gone before the run ends, so that the world it leaves is the game's alone: a replay of its
  // recorded input (without a soak player) ends in the same world.
  engine::GameObject::Destroy(&gameObject());
}

}  // namespace game
