/*
 * Runs spawn actors frame by frame and checks when, where and in what order their directors
 * produce characters, shapes and balls. A director asks through its actor, the actor asks the
 * locator, and the answer comes back after a fixed delay; a refusal leads to another request. Most
 * tests build an inactive object, add locator and directors, then activate it, so that everything
 * is in place when the actor starts. The fixture records each created character with its time,
 * side and description, and the tests compare that record with the expected delays. Later tests
 * load the same pieces from scene files and check the errors for incomplete setups.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "game/actors/actors_components.h"
#include "game/soccer/soccer_ball.h"
#include "game/soccer/soccer_components.h"
#include "game/soccer/soccer_controller.h"
#include "game/spawning/area_locator.h"
#include "game/spawning/at_once_mega_spawn_director.h"
#include "game/spawning/base_mega_spawn_node.h"
#include "game/spawning/character_mega_spawn_director.h"
#include "game/spawning/mega_spawn_actor.h"
#include "game/spawning/mega_spawn_director.h"
#include "game/spawning/point_locator.h"
#include "game/spawning/soccer_ball_mega_spawn_director.h"
#include "platform/app/platform_modules.h"
#include "platform/core/component_registry.h"
#include "platform/core/game_object.h"
#include "platform/core/prefab.h"
#include "platform/core/scene_manager.h"
#include "platform/physics/box_collider.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/primitives.h"
#include "spawn_fixture.h"
#include "support/kept_subscriptions.h"

namespace {

using engine::GameObject;
using game::AtOnceMegaSpawnDirector;
using game::MegaSpawnActor;
using game::SpawnActorCallbackStatus;
using spawn_test::SpawnTest;

constexpr float kDelay = MegaSpawnActor::kAnswerDelay;

// Looser than the tolerance a pure calculation would allow, since the compared positions are read
// from live objects after frames have run.
void ExpectWithinMillimetre(glm::vec3 a, glm::vec3 b) {
  EXPECT_NEAR(a.x, b.x, 1e-3f);
  EXPECT_NEAR(a.y, b.y, 1e-3f);
  EXPECT_NEAR(a.z, b.z, 1e-3f);
}

// A locator that refuses the first `refusals` requests, then answers its own place.
class RefusingLocator : public engine::Component, public game::ISpawnLocator {
 public:
  int refusals = 0;
  int asked = 0;
  std::optional<game::SpawnPoint> GetAvailableSpawnLocation(glm::vec3, uint32_t, int) override {
    // The counter rises on refused and granted requests alike. With refusals = 2 the calls see 0,
    // 1 and 2, so the third is the first to get a place, and asked ends at 3.
    if (asked++ < refusals) return std::nullopt;
    return game::SpawnPoint{transform().position(), transform().eulerAngles()};
  }
};

class SpawnActorTest : public SpawnTest {
 protected:
  // An inactive spawn actor object with a point locator; Start activates it.
  GameObject* ActorObject(const std::string& name, glm::vec3 at, float yaw = 0) {
    auto* o = GameObject::Create(name);
    // The object stays inactive while components are added and their fields set, so none of them
    // starts half configured.
    o->SetActive(false);
    o->transform().SetPosition(at);
    o->transform().SetEulerAngles({0, yaw, 0});
    o->AddComponent<game::PointLocator>();
    return o;
  }
  template <class TDirector>
  TDirector* Director(GameObject* on, const std::string& description) {
    auto* d = on->AddComponent<TDirector>();
    d->_characterContainer = game::CharacterDescription(Description(description));
    return d;
  }
  AtOnceMegaSpawnDirector* AtOnce(GameObject* on, const std::vector<std::string>& names) {
    auto* d = on->AddComponent<AtOnceMegaSpawnDirector>();
    // The descriptions are stored in the order given, which is the order in which the director
    // works through them.
    for (auto& n : names) d->_characterContainers.emplace_back(Description(n));
    return d;
  }
  // Adds the actor, activates its object and counts the actor's completions.
  MegaSpawnActor* Start(GameObject* o, int* completions = nullptr) {
    // The subscription is made before activation, so no completion can be missed. The caller's
    // counter is captured by pointer and must live as long as the kept subscription may fire.
    auto* actor = o->AddComponent<MegaSpawnActor>();
    if (completions)
      test::KeepForTest(actor->Compute().SubscribeCompleted([completions] { ++*completions; }));
    o->SetActive(true);
    return actor;
  }
  float FirstFrame() {
    // The actors send their first requests in this frame, so its time is the zero point for every
    // delay measured afterwards.
    Frames(1);
    return engine::Time::time();
  }
};

TEST_F(SpawnActorTest, PointLocatorsPlaceCharactersWhereTheirActorsStand) {
  GameObject* striker = ActorObject("StrikerSpawn", {1, 0, -5}, 90);
  auto* player = Director<game::PlayerMegaSpawnDirector>(striker, "Striker");
  GameObject* defender = ActorObject("DefenderSpawn", {2, 0, 3}, 45);
  auto* npc = Director<game::NPCMegaSpawnDirector>(defender, "Defender");
  Start(striker);
  Start(defender);

  const float t0 = FirstFrame();
  // Stops one frame before the answers are due, which catches an answer that comes too early. The
  // next run goes one frame past the due time to allow for frame rounding.
  RunUntil(t0 + kDelay - kFrame);
  EXPECT_TRUE(created.empty()) << "answers come 0.05 s after the request";
  RunUntil(t0 + kDelay + kFrame);
  ASSERT_EQ(created.size(), 2u);
  for (auto& c : created) EXPECT_GE(c.time - t0, kDelay - 1e-4f);

  EXPECT_EQ(created[0].side, "player");
  EXPECT_EQ(created[0].description, "Striker");
  ExpectWithinMillimetre(created[0].character->transform().position(), {1, 0, -5});
  EXPECT_NEAR(created[0].character->transform().eulerAngles().y, 90, 1e-2f);
  EXPECT_EQ(created[1].side, "npc");
  ExpectWithinMillimetre(created[1].character->transform().position(), {2, 0, 3});
  EXPECT_NEAR(created[1].character->transform().eulerAngles().y, 0, 1e-2f);  // keeps its own rotation

  // The two directors have different types, so both are cast to the common base to share one list.
  for (game::MegaSpawnDirectorBase* d :
       {static_cast<game::MegaSpawnDirectorBase*>(player), static_cast<game::MegaSpawnDirectorBase*>(npc)}) {
    EXPECT_TRUE(d->finished());
    // Single character directors record no callback status, even after success, unlike the at-once
    // director in the tests below.
    EXPECT_EQ(d->CallbackStatus(), SpawnActorCallbackStatus::NoCallback);
    // Once finished, a director refuses further work with an exception rather than quietly making
    // a second character.
    EXPECT_THROW(d->Compute(), std::logic_error);
  }
  // Thirty more frames show that the actors do not start over after finishing.
  Frames(30);
  EXPECT_EQ(created.size(), 2u);
}

TEST_F(SpawnActorTest, AtOnceDirectorMakesItsListInOrderOneRequestAtATime) {
  GameObject* o = ActorObject("Wall", {0, 0, 10}, 180);
  auto* director = AtOnce(o, {"Left", "Middle", "Right"});
  int completions = 0;
  Start(o, &completions);
  const float t0 = FirstFrame();
  // Three answers need about 3 x 0.05 = 0.15 s, so a full second leaves ample room and would also
  // expose a fourth character.
  RunUntil(t0 + 1.0f);

  ASSERT_EQ(created.size(), 3u);
  std::vector<std::string> order;
  float previous = t0;
  for (auto& c : created) {
    order.push_back(c.description);
    EXPECT_EQ(c.side, "npc");
    // Each gap is measured from the previous creation, the first from the opening frame. Three
    // requests sent together would give gaps near zero and fail here.
    EXPECT_GE(c.time - previous, kDelay - 1e-4f);
    previous = c.time;
    ExpectWithinMillimetre(c.character->transform().position(), {0, 0, 10});
    // Half a turn can be read back as 180 or -180, so the sign is dropped.
    EXPECT_NEAR(std::abs(c.character->transform().eulerAngles().y), 180, 1e-2f);
  }
  EXPECT_EQ(order, (std::vector<std::string>{"Left", "Middle", "Right"}));
  EXPECT_EQ(director->cursor(), 3u);
  EXPECT_EQ(director->CallbackStatus(), SpawnActorCallbackStatus::Positive);
  EXPECT_TRUE(director->finished());
  // The completion is reported once for the whole list, not once per character.
  EXPECT_EQ(completions, 1);
}

TEST_F(SpawnActorTest, RefusalsAreAskedAgainAndRecordedByTheAtOnceDirector) {
  GameObject* o = GameObject::Create("Crowded");
  o->SetActive(false);
  auto* locator = o->AddComponent<RefusingLocator>();
  locator->refusals = 2;
  auto* director = AtOnce(o, {"Only"});
  Start(o);
  const float t0 = FirstFrame();
  // Long enough for the first answer only, which is a refusal: nothing has been made and the
  // status reads Negative until a later request succeeds.
  RunUntil(t0 + kDelay + kFrame);
  EXPECT_TRUE(created.empty());
  EXPECT_EQ(director->CallbackStatus(), SpawnActorCallbackStatus::Negative);
  // Two refusals and one success take three delays. Each round may also lose up to a frame to
  // rounding, hence three frames of slack.
  RunUntil(t0 + 3 * kDelay + 3 * kFrame);
  ASSERT_EQ(created.size(), 1u);
  EXPECT_EQ(locator->asked, 3);
  EXPECT_GE(created[0].time - t0, 3 * kDelay - 1e-4f);
  EXPECT_EQ(director->CallbackStatus(), SpawnActorCallbackStatus::Positive);
}

TEST_F(SpawnActorTest, AnActorWithTwoDirectorsCompletesWithTheFirstAndTheOtherGoesOn) {
  GameObject* o = ActorObject("Mixed", {0, 0, 0});
  Director<game::PlayerMegaSpawnDirector>(o, "Runner");
  // The second director sits on a child object, which shows that the actor also gathers directors
  // from its children, its own object's first.
  GameObject* child = GameObject::Create("Wave", &o->transform());
  auto* wave = AtOnce(child, {"First", "Second"});
  int completions = 0;
  MegaSpawnActor* actor = Start(o, &completions);
  ASSERT_EQ(actor->SpawnDirectors().size(), 2u);
  EXPECT_EQ(actor->SpawnDirectorsList()[1].get(), child);

  const float t0 = FirstFrame();
  RunUntil(t0 + kDelay + kFrame);
  ASSERT_EQ(created.size(), 2u);  // the runner and the first of the wave
  // The actor counts as complete as soon as one director is done, though the wave still has a
  // character to make. When the wave ends later, the count must stay at 1.
  EXPECT_EQ(completions, 1);
  EXPECT_FALSE(wave->finished());
  RunUntil(t0 + 1.0f);
  ASSERT_EQ(created.size(), 3u);
  EXPECT_EQ(created[2].description, "Second");
  EXPECT_TRUE(wave->finished());
  EXPECT_EQ(completions, 1);
}

TEST_F(SpawnActorTest, DemonstrationDirectorDropsNMinusOneShapesAfterRetries) {
  GameObject* o = GameObject::Create("Demo");
  o->SetActive(false);
  // This locator refuses once, so the director has to repeat its request before the first shape
  // can appear.
  auto* locator = o->AddComponent<RefusingLocator>();
  locator->refusals = 1;
  auto* director = o->AddComponent<game::MegaSpawnDirector>();
  director->primitiveType = engine::PrimitiveType::Sphere;
  int completions = 0;
  Start(o, &completions);
  // Ten requests at 0.05 s each need about half a second, and two seconds cover that along with
  // the frame rounding.
  RunUntil(2.0f);
  int spheres = 0;
  // The comparison adds 1 for each root object with that name, which relies on the shapes being
  // created without a parent and named after their primitive type.
  for (GameObject* root : GameObject::AllRootObjects()) spheres += root->name == "Sphere";
  EXPECT_EQ(spheres, 8);
  EXPECT_EQ(director->n, 9);
  EXPECT_EQ(locator->asked, 10);  // one refusal, then nine answers
  EXPECT_EQ(completions, 1);
}

TEST_F(SpawnActorTest, DirectSpawnNeedsAnEnabledActorAndAFreePlace) {
  WriteAsset("Templates/Crate.json", R"({"object": {"name": "Crate"}})");
  auto crate = engine::Prefab::Load(engine().AssetPath("Templates/Crate.json"));

  GameObject* spot = ActorObject("Spot", {4, 0, 4}, 90);
  MegaSpawnActor* actor = Start(spot);
  // A direct spawn skips the delayed request and returns the copy at once, so this test runs no
  // frames.
  GameObject* copy = actor->Spawn(crate, glm::vec3(0.5f));
  ASSERT_TRUE(copy);
  EXPECT_EQ(copy->name, "Crate(Clone)");
  ExpectWithinMillimetre(copy->transform().position(), {4, 0, 4});
  EXPECT_NEAR(copy->transform().eulerAngles().y, 90, 1e-2f);

  actor->Enable(false);
  EXPECT_FALSE(actor->IsEnable());
  // A disabled actor returns null and does not throw, so callers have to check the result.
  EXPECT_EQ(actor->Spawn(crate, glm::vec3(0.5f)), nullptr);

  GameObject* field = GameObject::Create("Field");
  field->SetActive(false);
  // The unit plane becomes 4 x 4 around the origin, and the 10 x 10 block below covers it
  // completely, so no draw can find a free place.
  field->transform().SetLocalScale({4, 1, 4});
  field->AddComponent<engine::MeshFilter>()->mesh = engine::Primitives::Plane();
  field->AddComponent<game::AreaLocator>();
  MegaSpawnActor* areaActor = Start(field);
  auto* block = GameObject::Create("Block");
  block->SetLayer(3);
  block->AddComponent<engine::BoxCollider>()->SetSize({10, 4, 10});
  // The block lies on layer 3, and it only counts as an obstacle because the same bit is set in
  // the actor's mask.
  areaActor->SetAvoidingLayers(1u << 3);
  const size_t before = GameObject::AllRootObjects().size();
  EXPECT_EQ(areaActor->Spawn(crate, glm::vec3(0.5f)), nullptr);
  // The place is looked for before a copy stays in the scene: a refused spawn leaves the number of
  // root objects unchanged.
  EXPECT_EQ(GameObject::AllRootObjects().size(), before);
}

TEST_F(SpawnActorTest, NodesCompleteFromTheLeavesUp) {
  auto* rootObject = GameObject::Create("Root");
  auto* root = rootObject->AddComponent<game::BaseMegaSpawnNode>();
  int rootCompletions = 0;
  test::KeepForTest(root->Compute().SubscribeCompleted([&] { ++rootCompletions; }));

  GameObject* leaf = ActorObject("Leaf", {0, 0, 0});
  Director<game::NPCMegaSpawnDirector>(leaf, "Keeper");
  MegaSpawnActor* actor = Start(leaf);
  // Plugging does two things: it moves the leaf's object under the root's transform and lists the
  // actor as a plugged node. It happens before the first frame, so the root is connected by the
  // time the leaf completes.
  root->PlugNode(*actor);
  EXPECT_EQ(leaf->transform().parent(), &rootObject->transform());
  ASSERT_EQ(root->PluggedNodes().size(), 1u);
  EXPECT_EQ(root->PluggedNodes()[0].get(), actor);

  RunUntil(0.2f);
  EXPECT_EQ(created.size(), 1u);
  // The root has no director of its own. Its completion follows from that of the leaf plugged into
  // it.
  EXPECT_EQ(rootCompletions, 1);
  EXPECT_THROW(root->Initialize(), std::logic_error);
}

TEST_F(SpawnActorTest, MissingPiecesAreNamedInTheLog) {
  // Built without ActorObject, which would have added a point locator.
  GameObject* noLocator = GameObject::Create("NoLocator");
  noLocator->SetActive(false);
  Director<game::NPCMegaSpawnDirector>(noLocator, "Lost");
  Start(noLocator);
  // The null factory is bound before the player director is started, so that director finds
  // nothing to create its character with.
  engine().rootContainer().BindInstance<game::PlayerControl::Factory>(
      static_cast<game::PlayerControl::Factory*>(nullptr));
  GameObject* noFactory = ActorObject("NoFactory", {0, 0, 0});
  Director<game::PlayerMegaSpawnDirector>(noFactory, "Orphan");
  Start(noFactory);
  RunUntil(0.2f);
  // Both failures end up in the log under the name of the object at fault. Neither throws into the
  // test, and neither leaves a character behind.
  EXPECT_TRUE(created.empty());
  EXPECT_TRUE(log().Contains("'NoLocator' has no spawn locator")) << testing::PrintToString(log().Errors());
  EXPECT_TRUE(log().Contains("'NoFactory' has no player-side character factory"))
      << testing::PrintToString(log().Errors());
}

TEST_F(SpawnActorTest, ALevelFileNamesDescriptionTemplatesAndLayers) {
  game::RegisterActorsComponents(engine().registry());
  WriteAsset("Templates/Defender.json",
             R"({"object": {"name": "Defender", "components": [{"type": "CharacterContainer"}]}})");
  WriteAsset("Templates/Keeper.json",
             R"({"object": {"name": "Keeper", "components": [{"type": "CharacterContainer"}]}})");
  // The scene mixes two ways to name a description. An asset path leads to a template that is
  // copied, while a ref points to an object in the same scene, here an inactive one.
  WriteAsset("Scenes/Level.scene", R"({"objects": [
    {"id": 1, "name": "Back", "position": [0, 0, 20], "components": [
      {"type": "PointLocator"},
      {"type": "MegaSpawnActor", "avoidingLayers": ["Default"]},
      {"type": "AtOnceMegaSpawnDirector", "_characterContainers": [
        {"asset": "Templates/Defender.json"}, {"asset": "Templates/Keeper.json"}]}]},
    {"id": 2, "name": "Keeper", "position": [0, 0, 28], "components": [
      {"type": "PointLocator"}, {"type": "MegaSpawnActor"},
      {"type": "NPCMegaSpawnDirector", "_characterContainer": {"ref": 3}}]},
    {"id": 3, "name": "SpareKeeper", "active": false, "components": [{"type": "CharacterContainer"}]}]})");
  engine().scenes().LoadSceneNow("Scenes/Level.scene");
  auto* back = GameObject::Find("Back")->GetComponent<MegaSpawnActor>();
  // The layer name "Default" is layer 0, so the mask is 1 << 0 = 1.
  EXPECT_EQ(back->AvoidingLayers(), 1u);
  RunUntil(0.5f);
  std::vector<std::string> names;
  for (auto& c : created) names.push_back(c.description);
  // Both actors answer first after one delay, and Back makes its second character one delay later,
  // hence the mixed order. The (Clone) suffix marks descriptions copied from a template, and the
  // referenced scene object keeps its plain name.
  EXPECT_EQ(names, (std::vector<std::string>{"Defender(Clone)", "SpareKeeper", "Keeper(Clone)"}));
}

TEST_F(SpawnActorTest, TheBallDirectorHandsACopyOfTheBallToTheMatchRules) {
  // The templates name their components by type string, so these types must be registered before a
  // ball can be built from them.
  engine::RegisterPlatformModules(engine());
  game::RegisterSoccerComponents(engine().registry());
  WriteAsset("Templates/Ball.json", R"({"object": {"name": "Ball", "components": [
      {"type": "Rigidbody"}, {"type": "SphereCollider", "radius": 0.13}, {"type": "SoccerBall"}]}})");
  WriteAsset("Templates/Pebble.json", R"({"object": {"name": "Pebble"}})");
  auto* rules = GameObject::Create("Rules")->AddComponent<game::SoccerController>();
  // The rules are bound before the actors start, so the ball director can find where to hand over
  // its ball.
  engine().rootContainer().BindInstance(rules);

  GameObject* centre = ActorObject("BallSpawn", {0, 0.13f, -2}, 30);
  auto* director = centre->AddComponent<game::SoccerBallMegaSpawnDirector>();
  director->_soccerBall = engine::Prefab::Load("Templates/Ball.json");
  // A second actor gets a template that has no ball component, so success and failure run side by
  // side and must not disturb each other.
  GameObject* wrong = ActorObject("WrongBall", {5, 0, 5});
  wrong->AddComponent<game::SoccerBallMegaSpawnDirector>()->_soccerBall =
      engine::Prefab::Load("Templates/Pebble.json");
  Start(centre);
  Start(wrong);
  const float t0 = FirstFrame();
  RunUntil(t0 + kDelay - kFrame);
  EXPECT_EQ(rules->soccerBall(), nullptr);
  RunUntil(t0 + kDelay + kFrame);

  ASSERT_NE(rules->soccerBall(), nullptr);
  // The rules hand the ball out through a more general type. The cast confirms that it is the
  // component from the template's copy.
  auto* ball = dynamic_cast<game::SoccerBall*>(rules->soccerBall());
  ASSERT_NE(ball, nullptr);
  EXPECT_EQ(ball->gameObject().name, "Ball(Clone)");
  const glm::vec3 at = ball->transform().position();
  EXPECT_NEAR(at.x, 0, 1e-3f);
  EXPECT_NEAR(at.z, -2, 1e-3f);
  EXPECT_NEAR(at.y, 0.13f, 0.02f);  // a free body: it may have begun to fall in the frame since
  EXPECT_NEAR(ball->transform().eulerAngles().y, 30, 1e-2f);
  EXPECT_TRUE(director->finished());

  EXPECT_TRUE(log().Contains("Templates/Pebble.json has no SoccerBall"))
      << testing::PrintToString(log().Errors());
  // Removal of the rejected copy may wait until the end of a frame, so one frame runs before the
  // search.
  Frames(1);
  EXPECT_EQ(GameObject::Find("Pebble(Clone)"), nullptr);  // the wrong copy is not left behind
}

TEST_F(SpawnActorTest, ALevelFileWithABadLayerNameFailsNamingTheField) {
  WriteAsset("Scenes/Bad.scene", R"({"objects": [{"name": "Spawn", "components": [
      {"type": "MegaSpawnActor", "avoidingLayers": ["Nowhere"]}]}]})");
  try {
    // An unknown layer stops the load with a SceneError instead of becoming an empty mask, which
    // would silently let the actor spawn into obstacles.
    engine().scenes().LoadSceneNow("Scenes/Bad.scene");
    FAIL() << "expected an error";
  } catch (const engine::SceneError& e) {
    EXPECT_NE(std::string(e.what()).find("avoidingLayers"), std::string::npos) << e.what();
    EXPECT_NE(std::string(e.what()).find("unknown layer 'Nowhere'"), std::string::npos) << e.what();
  }
}

}  // namespace
