/*
 * Builds just enough of a character and a ball for tests to run without models or animation.
 * MakeCharacter assembles an object whose carry anchor is registered in two places, the
 * character's own lookup and the ServiceLocators component. FakeBall only stores what it is told,
 * so a test that needs one of the ball's signals has to raise it itself.
 */
#pragma once
// Small stand-ins for the ball, rules and camera tests: a character body with a "SoccerBallLocator"
// anchor, and a ball the test moves between owners by hand.
#include <string>

#include "game/actors/i_player_control.h"
#include "game/actors/players_manager.h"
#include "game/actors/service_locators.h"
#include "game/soccer/ball_flight.h"
#include "game/soccer/i_soccer_ball.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"

namespace testing_support {

class FakeCharacter : public engine::Component, public game::IPlayerControl {
 public:
  // Forwards to the component's transform to satisfy the interface; without the qualifier the
  // method would call itself endlessly.
  engine::Transform& transform() const override { return Component::transform(); }
  game::ICollisionControl* collisionControl() const override { return nullptr; }
  engine::animation::Animator* animator() const override { return nullptr; }
  engine::Rigidbody* rigidBody() const override { return nullptr; }
  engine::animation::AimIK* aimIK() const override { return nullptr; }
  game::IActor* actor() const override { return nullptr; }
  glm::vec3 GetViewVector() const override { return transform().forward(); }
  void SetBool(std::string_view, bool) override {}
  void SetFloat(std::string_view, float) override {}
  void SetInteger(std::string_view, int) override {}
  void SetTrigger(std::string_view) override {}
  void IgnoreCollision(engine::Collider&, bool) override {}
  game::IOverheadView* overheadView() const override { return nullptr; }
  // Knows a single name. Any other gives null, and so does this one until carryPoint is set.
  engine::Transform* GetServiceLocator(std::string_view name) const override {
    return name == "SoccerBallLocator" ? carryPoint : nullptr;
  }
  glm::vec3 GetBodyCenter() const override { return transform().position(); }
  float* Attribute(std::string_view) const override { return nullptr; }

  engine::Transform* carryPoint = nullptr;
};

// A ball whose owner and events the test drives directly.
class FakeBall : public engine::Component, public game::ISoccerBall {
 public:
  game::IPlayerControl* owner() const override { return _owner; }
  // Raises no signal: a test that changes the owner and also needs GetNewNPCOwner invokes it
  // separately.
  void SetOwner(game::IPlayerControl* o) override { _owner = o; }
  engine::Transform& transform() const override { return Component::transform(); }
  bool MuteSound() const override { return mute; }
  void SetMuteSound(bool m) override { mute = m; }
  void AddForce(glm::vec3, float) override {}
  engine::Collider* Collider() const override { return nullptr; }
  game::BallFlight Flight() const override { return {}; }
  bool mute = false;

 private:
  game::IPlayerControl* _owner = nullptr;
};

// A character at `at` whose carry point sits `carryHeight` above its root.
inline FakeCharacter* MakeCharacter(const std::string& name, glm::vec3 at, float carryHeight = 0.0f) {
  auto* root = engine::GameObject::Create(name);
  root->transform().SetPosition(at);
  auto* character = root->AddComponent<FakeCharacter>();
  auto* anchor = engine::GameObject::Create("SoccerBallLocator", &root->transform());
  // Local to the root, 0.3 ahead of it: a character at (5, 0, 0) with the default height has its
  // anchor at (5, 0, 0.3).
  anchor->transform().SetLocalPosition({0.0f, carryHeight, 0.3f});
  auto* model = root->AddComponent<game::ServiceLocatorModel>();
  model->serviceLocators.push_back({"SoccerBallLocator", anchor->AddComponent<game::SimpleLocator>()});
  root->AddComponent<game::ServiceLocators>()->SetModel(model);
  // The same anchor as in the model's entry, so that both lookups lead to one point.
  character->carryPoint = &anchor->transform();
  return character;
}

}  // namespace testing_support
