// The tap area: when a press selects another footballer and when it changes nothing, and a tap on
// the real input path (an SDL event, the input system, the interface, the players registry) acted
// on in the frame it arrives, its pass flown by the next physics step.
#include <SDL.h>

#include <gtest/gtest.h>

#include "game/actors/players_manager.h"
#include "game/flow/combat_controller.h"
#include "game/input/ui_tap_button.h"
#include "game/soccer/soccer_ball.h"
#include "game/soccer/soccer_controller.h"
#include "game/soccer/soccer_fixture.h"
#include "platform/app/sdl/sdl_input.h"
#include "platform/core/game_object.h"
#include "platform/core/screen.h"
#include "platform/core/time.h"
#include "platform/di/container.h"
#include "platform/input/input_system.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/sphere_collider.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_system.h"
#include "support/engine_fixture.h"

namespace {

using testing_support::FakeCharacter;

// Stands in for the carrier's dribble action: on its tick, a selection that moved away from the
// carrier releases the ball and lobs it, as a pass does.
class PassOnNewSelection : public engine::Component {
 public:
  game::PlayersManager* players = nullptr;
  game::SoccerBall* ball = nullptr;
  int passFrame = -1;
  void OnUpdate() override {
    game::IPlayerControl* carrier = ball->owner();
    if (!carrier || players->selectedPlayer == carrier) return;
    ball->SetOwner(nullptr);
    ball->AddForce({0, 0.5f, 1}, 3.0f);
    passFrame = engine::Time::frameCount();
  }
};

class TapButtonTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    engine::Screen::Set(1280, 720);
    engine::ui::UiSystem::Get();
    players = engine::GameObject::Create("PlayersManager")->AddComponent<game::PlayersManager>();
    combat = engine::GameObject::Create("CombatController")->AddComponent<game::CombatController>();
    rules = engine::GameObject::Create("SoccerController")->AddComponent<game::SoccerController>();
    engine().rootContainer().BindInstance(players);
    engine().rootContainer().BindInstance<game::CombatController, game::ICombatPhase>(combat);
    engine().rootContainer().BindInstance(rules);
    for (const char* name : {"First", "Second", "Third"}) {
      FakeCharacter* f = testing_support::MakeCharacter(name, {0, 0, 0});
      players->mainPlayer.push_back(f);
      team.push_back(f);
    }
    players->selectedPlayer = team[0];
    rival = testing_support::MakeCharacter("Rival", {4, 0, 0});
    players->enemies.push_back(rival);

    auto* ballObject = engine::GameObject::Create("Ball");
    ballObject->SetLayer(game::SoccerBall::kBallLayer);
    ballObject->transform().SetPosition({0, 3, 0});
    ballObject->AddComponent<engine::Rigidbody>()->SetMass(0.4f);
    ballObject->AddComponent<engine::SphereCollider>()->SetRadius(0.13f);
    ball = ballObject->AddComponent<game::SoccerBall>();
    rules->SetSoccerBall(ball);
    ball->SetOwner(team[0]);

    auto* canvas = engine::GameObject::Create("InGameGUI");
    canvas->AddComponent<engine::ui::Canvas>();
    auto* area = engine::GameObject::Create("TapArea", &canvas->transform());
    area->AddComponent<engine::ui::RectTransform>()->StretchToParent();
    area->AddComponent<engine::ui::Image>()->color = glm::vec4(0.0f);
    button = area->AddComponent<game::UITapButton>();
    Frames(1);
  }
  void Press() {
    button->OnPointerDown();
    Frames(1);
  }

  game::PlayersManager* players = nullptr;
  game::CombatController* combat = nullptr;
  game::SoccerController* rules = nullptr;
  std::vector<FakeCharacter*> team;
  FakeCharacter* rival = nullptr;
  game::SoccerBall* ball = nullptr;
  game::UITapButton* button = nullptr;
};

TEST_F(TapButtonTest, APressSelectsTheFirstOtherFootballerOnlyWhilePlayRunsWithACarrier) {
  Press();  // before combatStarts
  EXPECT_EQ(players->selectedPlayer, team[0]);

  combat->combatStarts.Invoke();
  Press();
  EXPECT_EQ(players->selectedPlayer, team[1]);  // the first was selected: the second
  Press();
  EXPECT_EQ(players->selectedPlayer, team[0]);  // the second was selected: the first

  ball->SetOwner(nullptr);  // the ball in flight
  Press();
  EXPECT_EQ(players->selectedPlayer, team[0]);

  ball->SetOwner(team[0]);
  rules->StrikeStarted();  // the shot begins
  Press();
  EXPECT_EQ(players->selectedPlayer, team[0]);
}

TEST_F(TapButtonTest, AfterAnOpponentTookTheBallPressesWaitForTheNextStart) {
  combat->combatStarts.Invoke();
  ball->SetOwner(rival);
  ball->SetOwner(team[0]);
  Press();
  EXPECT_EQ(players->selectedPlayer, team[0]);
  combat->combatStarts.Invoke();
  Press();
  EXPECT_EQ(players->selectedPlayer, team[1]);
}

// The area follows the ball the rules hold: when they hand a new one it leaves the old ball, so an
// area destroyed later leaves no handler behind on either ball.
TEST_F(TapButtonTest, ANewBallReplacesTheWatchedOneAndADestroyedAreaLeavesNoHandler) {
  auto* secondObject = engine::GameObject::Create("Ball2");
  secondObject->AddComponent<engine::Rigidbody>();
  secondObject->AddComponent<engine::SphereCollider>();
  auto* second = secondObject->AddComponent<game::SoccerBall>();
  rules->SetSoccerBall(second);
  combat->combatStarts.Invoke();  // the area takes the rules' new ball
  EXPECT_EQ(ball->GetNewNPCOwner.ListenerCount(), 0);

  engine::GameObject::Destroy(&button->gameObject());
  Frames(1);
  EXPECT_EQ(second->GetNewNPCOwner.ListenerCount(), 1);  // the rules' own
  ball->SetOwner(rival);  // nothing may reach the destroyed area
  second->SetOwner(rival);
}

TEST_F(TapButtonTest, ATapIsActedOnInItsFrameAndItsPassMovesTheBallInTheNextPhysicsStep) {
  auto* carrier = engine::GameObject::Create("Carrier")->AddComponent<PassOnNewSelection>();
  carrier->players = players;
  carrier->ball = ball;
  combat->combatStarts.Invoke();
  engine::SdlInput sdl(engine::InputSystem::Get());

  struct Case {
    const char* name;
    SDL_Event down, up;
  };
  SDL_Event mouseDown{}, mouseUp{}, fingerDown{}, fingerUp{};
  mouseDown.type = SDL_MOUSEBUTTONDOWN;
  mouseDown.button.button = SDL_BUTTON_LEFT;
  mouseDown.button.x = 640;
  mouseDown.button.y = 500;
  mouseUp = mouseDown;
  mouseUp.type = SDL_MOUSEBUTTONUP;
  fingerDown.type = SDL_FINGERDOWN;
  fingerDown.tfinger.fingerId = 3;
  fingerDown.tfinger.x = 0.5f;
  fingerDown.tfinger.y = 0.7f;
  fingerUp = fingerDown;
  fingerUp.type = SDL_FINGERUP;
  const Case cases[] = {{"mouse", mouseDown, mouseUp}, {"finger", fingerDown, fingerUp}};

  // Every phase of the 0.02 s physics clock against 60 frames a second, for both kinds of press.
  int nextFrameSteps = 0;
  for (const Case& c : cases) {
    for (int offset = 0; offset < 6; ++offset) {
      SCOPED_TRACE(std::string(c.name) + " at offset " + std::to_string(offset));
      ball->SetOwner(players->selectedPlayer);
      Frames(1 + offset);
      // As the window's loop does: the frame's events are handled, then the frame runs.
      sdl.Handle(&c.down, 1.0f, 1.0f, 1280, 720);
      engine().Step(kFrame);
      EXPECT_EQ(carrier->passFrame, engine::Time::frameCount());  // selected and passed in this frame
      EXPECT_EQ(ball->owner(), nullptr);
      const glm::vec3 atPass = ball->transform().position();
      const long long steps = engine::Time::physicsStepCount();
      sdl.Handle(&c.up, 1.0f, 1.0f, 1280, 720);
      engine().Step(kFrame);
      if (engine::Time::physicsStepCount() > steps) {
        ++nextFrameSteps;
        EXPECT_NE(ball->transform().position(), atPass);  // the next frame's first step flies the pass
      } else {
        EXPECT_EQ(ball->transform().position(), atPass);  // a frame without a physics step
        engine().Step(kFrame);
        EXPECT_NE(ball->transform().position(), atPass);
      }
    }
  }
  // At 60 frames a second on a 0.02 s step only one frame in six runs no physics step.
  EXPECT_GE(nextFrameSteps, 10);
}

}  // namespace
