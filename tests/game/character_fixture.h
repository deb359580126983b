/*
 * Builds characters in two steps: Description turns a set of Options into JSON text, loads it as a
 * prefab and keeps an inactive copy, and Spawn passes that copy to a pool that builds the body in
 * a container of its own. The template parts refer to one another by numeric id, so the ids
 * written into the text have to agree across its pieces. SetUp registers the component types and
 * writes the shared animator controller before any template is loaded. The pool works on the
 * engine's root container and is therefore destroyed before the engine is torn down.
 */
#pragma once
// CharacterTest: character bodies built by the real character scope (PlayerMonoInstaller) from
// small description templates written by the test: a capsule body, an attributes model, the three
// anchors and a model with an Animator whose "Die" clip fires the "Die" event 0.4 s in, and a
// two-muscle ragdoll (hips and a leg), muscles on layer 31.
// Bodies come from a player-side pool with no actor factory and no registry (Spawn), so a test
// sees the body alone.
#include <memory>
#include <string>

#include "game/actors/character_container.h"
#include "game/actors/player_control.h"
#include "game/boot/boot.h"
#include "game/flow/character_installers.h"
#include "platform/app/platform_modules.h"
#include "platform/core/game_object.h"
#include "platform/core/prefab.h"
#include "platform/di/container.h"
#include "platform/di/factory.h"
#include "support/engine_fixture.h"

namespace character_test {

class CharacterTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // Both registrations must come before the first Description, because the templates name their
    // components by type text that is looked up when the prefab is built.
    engine::RegisterPlatformModules(engine());
    game::RegisterGameComponents(engine());
    // Every model made below refers to this one file. "Die" can be entered from any state and has
    // no way out, while "Hit" starts from Idle and returns there at exit time 1, once the 0.2 s
    // Flinch clip has played through.
    WriteAsset("Animation/Body.controller.json", R"({
      "parameters": [{"name": "Hit", "type": "trigger"}, {"name": "Die", "type": "trigger"},
                     {"name": "Run", "type": "bool"}],
      "clips": [{"name": "Flinch", "length": 0.2, "tracks": [{"bone": "Hips", "rotations": [[0, 0, 0, 0], [0.2, 10, 0, 0]]}]},
                {"name": "Fall", "length": 0.5, "tracks": [{"bone": "Hips", "rotations": [[0, 0, 0, 0], [0.5, 80, 0, 0]]}],
                 "events": [{"time": 0.4, "name": "Die"}]}],
      "layers": [{"name": "Base Layer", "default": "Idle",
                  "states": [{"name": "Idle"}, {"name": "Hit", "clip": "Flinch"}, {"name": "Die", "clip": "Fall"}],
                  "transitions": [
                    {"from": "any", "to": "Die", "conditions": [{"parameter": "Die", "mode": "set"}]},
                    {"from": "Idle", "to": "Hit", "conditions": [{"parameter": "Hit", "mode": "set"}]},
                    {"from": "Hit", "to": "Idle", "exitTime": 1}]}]})");
    descriptions = engine::GameObject::Create("Descriptions");
    // Everything copied below this object is inactive in the hierarchy, so a description serves as
    // source material and does not act in the scene itself.
    descriptions->SetActive(false);
    pool = std::make_unique<game::PlayerControlFooPool>(
        engine::di::SubContainerBuilder<game::PlayerControl>(engine().rootContainer(), "PlayerControl",
                                                             "PlayerControls",
                                                             &game::PlayerMonoInstaller::InstallBindings),
        0);
  }
  void TearDown() override {
    // The pool's builder was given the root container, so the pool has to go while the engine
    // still exists.
    pool.reset();
    EngineTest::TearDown();
  }

  engine::GameObject* Child(engine::GameObject* parent, const std::string& name) {
    return engine::GameObject::Create(name, &parent->transform());
  }

  struct Options {
    int bodyLayer = 0;
    float sensorRadius = 0.0f;  // above 0: a trigger sphere of that radius around the body
    int skins = 0;              // 0: a Mesh; otherwise that many skins with ids 0, 1, ...
    float speed = 6.0f;
  };

  // A description named name, written as a template and copied (inactive) under "Descriptions".
  game::CharacterContainer* Description(const std::string& name, Options options) {
    // Writes one model as JSON. It takes three consecutive ids, for the model, its hips and its
    // leg: id 110 uses 110, 111 and 112. The muscles refer to the bones by these ids, whereas
    // "parent": 0 is an index into the muscle list. The extra text is appended inside the
    // component array, so it must be empty or start with a comma.
    auto model = [](int id, const std::string& modelName, const std::string& extra) {
      const std::string bone = std::to_string(id + 1), leg = std::to_string(id + 2);
      return R"({"id": )" + std::to_string(id) + R"(, "name": ")" + modelName + R"(", "active": false,
        "components": [{"type": "Animator", "controller": "Animation/Body.controller.json"}, {"type": "AimIK"},
          {"type": "AnimationEventHandler"},
          {"type": "RagdollPuppet", "muscleLayer": 31, "muscles": [
            {"bone": {"ref": )" +
             bone + R"(}, "group": 0, "length": 0.2},
            {"bone": {"ref": )" +
             leg + R"(}, "group": 5, "parent": 0, "length": 0.4, "radius": 0.06}]})" + extra + R"(],
        "children": [{"id": )" +
             bone + R"(, "name": "Hips", "position": [0, 1, 0],
          "children": [{"id": )" +
             leg + R"(, "name": "LeftUpperLeg", "position": [-0.1, -0.05, 0]}]}]})";
    };
    std::string looks, models;
    // A container gets either one "Mesh" reference or a "skin" array, not both. The references
    // written to looks must match the ids of the objects written to models.
    if (options.skins == 0) {
      looks = R"("Mesh": {"ref": 100})";
      models = model(100, name + "Model", "");
    } else {
      looks = R"("skin": [)";
      for (int i = 0; i < options.skins; ++i) {
        // Steps of ten leave room for the three ids of each model, and starting at 100 keeps clear
        // of ids 2 to 8 used by the fixed parts. Two skins get 100 and 110.
        const int id = 100 + 10 * i;
        // The separator is written before each entry but the first, so no trailing comma is left:
        // two skins give {"ref": 100}, {"ref": 110}.
        looks += (i ? ", " : "") + std::string(R"({"ref": )") + std::to_string(id) + "}";
        // The "id" inside GameSkinMesh is the skin's own number counted from 0 and has nothing to
        // do with the object ids that the references use.
        models += (i ? ", " : "") + model(id, "Skin" + std::to_string(i),
                                          R"(, {"type": "GameSkinMesh", "id": )" + std::to_string(i) + "}");
      }
      looks += "]";
    }
    // Starts with a comma because it follows the capsule in the same children array. With no
    // radius it is empty and the array ends after the capsule. The sphere shares the capsule's
    // centre at 0.9 m.
    const std::string sensor =
        options.sensorRadius > 0.0f
            ? R"(, {"name": "Sensor", "components": [{"type": "SphereCollider", "isTrigger": true, "center": [0, 0.9, 0], "radius": )" +
                  std::to_string(options.sensorRadius) + "}]}"
            : "";
    // The name goes into the JSON unescaped and into the file name as well, so it must hold no
    // quotes, backslashes or slashes. The container's references point forward to children 2 to 5,
    // which are all written inactive.
    const std::string text = R"({"object": {"name": ")" + name + R"(",
      "components": [{"type": "CharacterContainer", "Rigidbody": {"ref": 2}, "CollisionModel": {"ref": 3},
        "AttributeModel": {"ref": 4}, "ServiceLocatorsModel": {"ref": 5}, )" +
                             looks + R"(}],
      "children": [
        {"id": 2, "name": "Body", "active": false, "components": [{"type": "Rigidbody", "mass": 70, "drag": 0.5}]},
        {"id": 3, "name": "CollisionModel", "active": false, "components": [{"type": "CollisionModel"}],
         "children": [{"name": "Capsule", "layer": )" +
                             std::to_string(options.bodyLayer) + R"(,
           "components": [{"type": "CapsuleCollider", "radius": 0.3, "height": 1.8, "center": [0, 0.9, 0]}]})" +
                             sensor + R"(]},
        {"id": 4, "name": "Attributes", "active": false, "components": [{"type": "AttributesModel", "speed": )" +
                             std::to_string(options.speed) + R"(}]},
        {"id": 5, "name": "Anchors", "active": false,
         "components": [{"type": "ServiceLocatorModel", "serviceLocators": [
           {"name": "SoccerBallLocator", "locatorTransform": {"ref": 6}}, {"name": "AimingLocator", "locatorTransform": {"ref": 7}},
           {"name": "HUDLocator", "locatorTransform": {"ref": 8}}]}],
         "children": [{"id": 6, "name": "SoccerBallLocator", "position": [0, 0.11, 0.7], "components": [{"type": "SimpleLocator"}]},
                      {"id": 7, "name": "AimingLocator", "position": [0, 1.4, 5], "components": [{"type": "SimpleLocator"}]},
                      {"id": 8, "name": "HUDLocator", "position": [0, 2.1, 0], "components": [{"type": "SimpleLocator"}]}]},
        )" + models + "]}}";
    // The counter makes each file name unique within a test, so two descriptions with the same
    // name and different options do not overwrite each other: "Hero" twice gives Hero0.json and
    // Hero1.json.
    const std::string file =
        WriteAsset("Templates/Characters/" + name + std::to_string(_descriptions++) + ".json", text);
    engine::GameObject* copy =
        engine::GameObject::Instantiate(*engine::Prefab::Load(file), &descriptions->transform());
    // Gives the copy exactly the requested name, whatever name it had after being instantiated.
    copy->name = name;
    return copy->GetComponent<game::CharacterContainer>();
  }

  game::PlayerControl* Spawn(game::CharacterContainer* description, glm::vec3 at = glm::vec3(0.0f)) {
    game::PlayerControl* body = pool->Spawn(description);
    // The position is set after the pool has built the body, so whatever ran during the spawn did
    // not yet see it.
    body->transform().SetPosition(at);
    return body;
  }

  engine::GameObject* descriptions = nullptr;
  std::unique_ptr<game::PlayerControlFooPool> pool;

 private:
  int _descriptions = 0;
};

}  // namespace character_test
