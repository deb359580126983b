// The character body: what spawning builds (name, rigid body, model, anchors, indexer), the skin
// it wears, the events it re-raises and their order when health runs out, the return to the pool,
// the overhead display, and the older directors' registration step.
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "game/actors/collision_model.h"
#include "game/actors/i_attributes_control.h"
#include "game/actors/i_collision_control.h"
#include "game/actors/i_overhead_view.h"
#include "game/actors/i_view_control.h"
#include "game/actors/view_control.h"
#include "game/character_fixture.h"
#include "game/combat/attributes_control.h"
#include "game/combat/collision_control.h"
#include "game/combat/damage_data.h"
#include "game/combat/ragdoll_control.h"
#include "game/flow/composition_root.h"
#include "game/persistence/game_data_control.h"
#include "platform/animation/aim_ik.h"
#include "platform/animation/animator.h"
#include "platform/core/component_registry.h"
#include "platform/core/format.h"
#include "platform/core/prefab.h"
#include "platform/physics/ragdoll_puppet.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/sphere_collider.h"
#include "support/kept_subscriptions.h"

namespace {

using testing::ElementsAre;

// GetPlayerPrefsData hands out a reference to data, so a test can change the saved skin between
// two spawns without binding again.
class SavedSkin : public game::IGameDataControl {
 public:
  game::PlayerPrefsData data;
  game::PlayerPrefsData& GetPlayerPrefsData() override { return data; }
};

class PlayerControlTest : public character_test::CharacterTest {
 protected:
  // The tests need the concrete class to change attributes and deal damage. The cast gives null
  // for another implementation, and the callers use the result unchecked.
  game::AttributesControl* Attributes(game::PlayerControl* body) {
    return dynamic_cast<game::AttributesControl*>(body->attributesControl());
  }
  // Records the body's events by name.
  void Record(game::PlayerControl* body) {
    // Recording starts on a body that is already spawned, so nothing raised during spawning
    // reaches the list. The two death events write different texts, which lets a test check their
    // order.
    test::KeepForTest(
        body->PlayerAttributeChangedParsedEvent.Subscribe([this](const std::string& n, float o, float v) {
          events.push_back(engine::Format("parsed {0} {1} {2}", n, o, v));
        }));
    test::KeepForTest(body->PlayerDamageTakenEvent.Subscribe(
        [this](float o, float v) { events.push_back(engine::Format("damage {0} {1}", o, v)); }));
    test::KeepForTest(body->PlayerStartDyingEvent.Subscribe(
        [this](game::IPlayerControl*) { events.push_back("start dying"); }));
    test::KeepForTest(
        body->PlayerDiedEvent.Subscribe([this](game::IPlayerControl*) { events.push_back("died"); }));
    test::KeepForTest(body->PlayerDiedEventNoArgs.Subscribe([this] { events.push_back("died (no args)"); }));
  }
  std::vector<std::string> events;
};

TEST_F(PlayerControlTest, SpawningNamesTheBodyGivesItARigidBodyAndCopiesTheDescriptionsParts) {
  game::CharacterContainer* striker = Description("Striker", {});
  game::PlayerControl* body = Spawn(striker);
  EXPECT_EQ(body->gameObject().name, "PlayerControl (Striker)");

  engine::Rigidbody* rb = body->rigidBody();
  ASSERT_NE(rb, nullptr);
  // The rigid body must be on the body's own object, not on a child such as the model, so that
  // physics moves the whole character.
  EXPECT_EQ(&rb->gameObject(), &body->gameObject());
  EXPECT_EQ(rb->mass(), 70.0f);
  EXPECT_EQ(rb->drag(), 0.5f);
  EXPECT_TRUE(rb->useGravity());
  EXPECT_EQ(rb->constraints(), engine::RigidbodyConstraints::FreezeRotation);

  // The model is a copy under the view control; animation and ragdoll are bound to it.
  ASSERT_NE(body->model(), nullptr);
  // The description keeps its mesh as a template. Sharing it would let one character's changes
  // reach the next one spawned from the same description.
  EXPECT_NE(body->model(), striker->Mesh);
  auto* view = body->GetComponentInChildren<game::ViewControl>();
  EXPECT_EQ(&body->model()->transform().parent()->gameObject(), &view->gameObject());
  EXPECT_EQ(body->animator(), body->model()->GetComponent<engine::animation::Animator>());
  EXPECT_NE(body->aimIK(), nullptr);
  auto* ragdoll = dynamic_cast<game::RagdollControl*>(body->ragdollControl());
  EXPECT_EQ(ragdoll->puppet(), body->model()->GetComponent<engine::RagdollPuppet>());
  EXPECT_EQ(body->GetViewVector(), glm::vec3(0, 0, 1));

  // Anchors, the body centre and the attribute indexer.
  body->transform().SetPosition({2.0f, 0.0f, 3.0f});
  engine::Transform* carry = body->GetServiceLocator("SoccerBallLocator");
  ASSERT_NE(carry, nullptr);
  // The body stands unrotated at z = 3, so 3.7 puts this anchor 0.7 in front of it and shows that
  // the anchor follows the body.
  EXPECT_NEAR(carry->position().z, 3.7f, 1e-4f);
  EXPECT_NE(body->GetServiceLocator("HUDLocator"), nullptr);
  // Anchor names are matched with their case, and an unknown name gives null, so callers have to
  // check the result.
  EXPECT_EQ(body->GetServiceLocator("soccerballlocator"), nullptr);
  // The centre is read after a frame has run, and its height is checked loosely, from 0.85 to
  // 0.95.
  Frames(1);
  EXPECT_NEAR(body->GetBodyCenter().x, 2.0f, 1e-3f);
  EXPECT_NEAR(body->GetBodyCenter().y, 0.9f, 0.05f);

  Record(body);
  EXPECT_EQ(body->GetAttribute("speed"), 6.0f);
  body->SetAttribute("speed", 1.5f);
  EXPECT_EQ(body->GetAttribute("speed"), 1.5f);
  // An attribute the character does not have reads as nullopt, and writing it neither throws nor
  // raises an event.
  EXPECT_EQ(body->GetAttribute("mana"), std::nullopt);
  body->SetAttribute("mana", 3.0f);
  EXPECT_TRUE(events.empty()) << "indexer writes raise nothing";
}

TEST_F(PlayerControlTest, WithoutMeshTheSavedSkinIsWorn) {
  SavedSkin saved;
  // Bound before the first spawn, because the skin is chosen while the body is built. The
  // container gets a pointer to a local, so saved has to outlive both spawns.
  engine().rootContainer().BindInstance<game::IGameDataControl>(&saved);
  saved.data.idSkinItem = 3;
  game::CharacterContainer* footballer = Description("Footballer", {.skins = 5});
  game::PlayerControl* body = Spawn(footballer);
  // The id picks the skin, and the "(Clone)" ending shows that the body wears a copy.
  EXPECT_EQ(body->model()->name, "Skin3(Clone)");

  // A saved skin the description lacks: reported, and the first skin is worn instead.
  saved.data.idSkinItem = 9;
  game::PlayerControl* other = Spawn(footballer);
  EXPECT_EQ(other->model()->name, "Skin0(Clone)");
  EXPECT_TRUE(log().Contains("Footballer has no skin with id 9; wearing skin 0"));
  // The fallback skin is wired like a chosen one, so the body still has an animator.
  EXPECT_NE(other->animator(), nullptr);
}

// ChangeAttribute takes the old value and the change: 100 with -20 is reported as 100 to 80, and
// 80 with 20 as 80 to 100. The parsed event comes first in both directions, and damage follows it
// when the new value is lower.
TEST_F(PlayerControlTest, HealthGoingDownIsDamageTakenAndGoingUpIsNot) {
  game::PlayerControl* body = Spawn(Description("Striker", {}));
  Record(body);
  Attributes(body)->ChangeAttribute("health", 100.0f, -20.0f);
  Attributes(body)->ChangeAttribute("health", 80.0f, 20.0f);
  EXPECT_THAT(events, ElementsAre("parsed health 100 80", "damage 100 80", "parsed health 80 100"));
}

TEST_F(PlayerControlTest, LosingAllHealthGoesLimpStopsCollidingAndDiesAtTheAnimationsDieEvent) {
  game::PlayerControl* body = Spawn(Description("Striker", {}));
  Frames(2);
  auto* puppet = dynamic_cast<game::RagdollControl*>(body->ragdollControl())->puppet();
  // Fetched while the body is alive, so that the listener and the checks after the hit look at the
  // same collider.
  auto* capsule = body->collisionControl()->CollisionModel()->Colliders().front();
  // A listener after the body's own: the ragdoll already went limp; the collisions and the death
  // animation come after this event.
  test::KeepForTest(body->PlayerStartDyingEvent.Subscribe([&](game::IPlayerControl* who) {
    EXPECT_EQ(who, body);
    EXPECT_EQ(puppet->state(), engine::RagdollPuppet::State::Dead);
    // At this point the body is still driven by physics and its capsule still collides; both
    // change once the listeners have returned.
    EXPECT_FALSE(body->rigidBody()->isKinematic());
    EXPECT_TRUE(capsule->enabled());
    EXPECT_FALSE(body->animator()->GetTrigger("Die"));
  }));
  Record(body);
  // The hit equals the full health of 100, so this single call takes it to 0 and runs the first
  // part of dying before it returns.
  Attributes(body)->RecieveDamage(game::HittingDamage(nullptr, 100, game::DamageSource::Weapon));
  // Dying starts inside the attribute change, so "start dying" comes before the parsed and damage
  // events of the same hit. A listener to it must not expect the health events to have arrived.
  EXPECT_THAT(events, ElementsAre("start dying", "parsed health 100 0", "damage 100 0"));
  EXPECT_TRUE(log().Contains("StartDying"));
  // Now kinematic, the body no longer falls or gets pushed, which matters because its capsule has
  // just stopped colliding.
  EXPECT_TRUE(body->rigidBody()->isKinematic());
  EXPECT_FALSE(capsule->enabled());
  EXPECT_TRUE(body->animator()->GetTrigger("Die"));

  events.clear();
  Frames(20);  // 0.33 s: the fall has not reached its "Die" frame
  EXPECT_TRUE(events.empty());
  EXPECT_TRUE(body->gameObject().activeSelf());
  // Thirty frames make 0.5 s, so the clip's "Die" event falls between 0.33 s and 0.5 s. It is this
  // event, not the loss of health, that ends the character.
  Frames(10);
  EXPECT_THAT(events, ElementsAre("died", "died (no args)"));
  // The dead body's object is switched off in the same step that reports the death.
  EXPECT_FALSE(body->gameObject().activeSelf());
}

TEST_F(PlayerControlTest, ReturningToThePoolUndoesTheWiringButTheTriggerReRaises) {
  game::PlayerControl* body = Spawn(Description("Striker", {}));
  Record(body);
  int triggers = 0;
  test::KeepForTest(body->PlayerTriggerEnterEvent.Subscribe([&](engine::Collider&) { ++triggers; }));
  pool->Despawn(body);
  // Switched on again so that the silence below comes from the undone wiring and not from an
  // inactive object.
  body->gameObject().SetActive(true);
  // On a body still in play this change gives a parsed event and a damage event.
  Attributes(body)->ChangeAttribute("health", 100.0f, -20.0f);
  EXPECT_TRUE(events.empty());
  auto* other = engine::GameObject::Create("Other")->AddComponent<engine::SphereCollider>();
  // The handler is called directly, so no physics step or overlap is needed. The count of 1 shows
  // that this forwarding outlives the return to the pool.
  dynamic_cast<game::CollisionControl*>(body->collisionControl())->OnTriggerEnter(*other);
  EXPECT_EQ(triggers, 1);
}

// An overhead display that remembers what the factory gave it.
class RecordingView : public engine::Component, public game::IOverheadView {
 public:
  // The pointers are kept for comparison and not owned.
  void SetCharacter(game::IPlayerControl* c, game::IActor* a, engine::GameObject* canvas) override {
    character = c;
    actor = a;
    targetCanvas = canvas;
  }
  void SetAlpha(float a) override { alpha = a; }
  float alpha = 1.0f;
  game::IPlayerControl* character = nullptr;
  game::IActor* actor = nullptr;
  engine::GameObject* targetCanvas = nullptr;
};

TEST_F(PlayerControlTest, TheOverheadDisplayIsCopiedUnderTheCanvasAndGivenTheCharacter) {
  // The template below names this component by its registered text, so the registration has to
  // come before the display is built from it.
  engine().registry().Register<RecordingView>("RecordingView");
  // The position is away from zero on purpose: the copy must end at local (0,0,0), and a template
  // already there would prove nothing.
  WriteAsset("Templates/HUD.json", R"({"object": {"name": "HUD", "position": [5, 5, 5],
      "components": [{"type": "RecordingView"}]}})");
  auto* root = engine::GameObject::Create("CompositionRoot")->AddComponent<game::CompositionRoot>();
  root->HUDComposition = engine::Prefab::Load("Templates/HUD.json");
  root->HUDCanvasComposition = engine::GameObject::Create("HUDCanvasComposition");
  game::PlayerControl* body = Spawn(Description("Striker", {}));

  game::PlayerControl::CreateHUD(*root, body, nullptr);
  ASSERT_EQ(root->HUDCanvasComposition->transform().childCount(), 1);
  engine::Transform* hud = root->HUDCanvasComposition->transform().GetChild(0);
  EXPECT_EQ(hud->localPosition(), glm::vec3(0.0f));
  auto* view = hud->gameObject().GetComponent<RecordingView>();
  EXPECT_EQ(view->character, body);
  EXPECT_EQ(view->targetCanvas, root->HUDCanvasComposition);

  // The older directors' step: the display, the layer of every collider, then registration.
  std::vector<game::IPlayerControl*> registered;
  // Init is given no canvas, yet its copy lands under the same one, which then has two children.
  // The collider's layer is given by name, and "Water" is layer 4.
  game::PlayerControlFactory::Init(body, root->HUDComposition, nullptr, "Water",
                                   [&](game::IPlayerControl* c) { registered.push_back(c); });
  EXPECT_EQ(root->HUDCanvasComposition->transform().childCount(), 2);
  EXPECT_EQ(body->collisionControl()->CollisionModel()->Colliders().front()->gameObject().layer(), 4);
  EXPECT_THAT(registered, ElementsAre(body));
}

TEST_F(PlayerControlTest, TheRegistrationStepRefusesAMissingCharacterOrRegisterFunction) {
  game::PlayerControl* body = Spawn(Description("Striker", {}));
  // Turns a call into the text of its invalid_argument. A call that does not throw gives "no
  // error", which fails the match, and other exceptions pass through and fail the test.
  auto message = [](auto&& call) {
    try {
      call();
    } catch (const std::invalid_argument& e) {
      return std::string(e.what());
    }
    return std::string("no error");
  };
  // The register function is valid here, so the null character alone can be the cause of the
  // error.
  EXPECT_THAT(
      message([] { game::PlayerControlFactory::Init(nullptr, nullptr, nullptr, "Enemy", [](auto*) {}); }),
      testing::HasSubstr("'control'"));
  // Here the character is valid and {} makes an empty function, which has to be refused before
  // anything tries to call it.
  EXPECT_THAT(message([&] { game::PlayerControlFactory::Init(body, nullptr, nullptr, "Enemy", {}); }),
              testing::HasSubstr("'registerFunction'"));
}

}  // namespace
