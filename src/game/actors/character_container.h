#pragma once
// CharacterContainer: the description a character is built from, on the root of a description
// template (assets/Templates/Characters/). The objects it names are children of the description,
// kept inactive there: the character copies them (anchors, attributes, collision and the visible
// model) when it is spawned.
#include <string>
#include <vector>

#include "game/actors/npc_type.h"
#include "platform/core/component.h"

namespace engine {
class GameObject;
class Rigidbody;
}  // namespace engine

namespace game {

class GameSkinMesh;

class CharacterContainer : public engine::Component {
 public:
  std::string Name;                                     // not read by the game
  engine::Rigidbody* Rigidbody = nullptr;               // mass, drag and interpolation are copied from it
  engine::GameObject* CollisionModel = nullptr;         // carries the CollisionModel
  engine::GameObject* Mesh = nullptr;                   // the visible model; none: the skin list is used
  std::vector<GameSkinMesh*> skin;                      // skin models, chosen by the saved skin id
  engine::GameObject* Animator = nullptr;               // not read by the body
  engine::GameObject* AnimationEventHandler = nullptr;  // not read by the body
  engine::GameObject* AttributeModel = nullptr;         // carries the AttributesModel
  engine::GameObject* PlayerActor = nullptr;            // not read by the body
  engine::GameObject* ServiceLocatorsModel = nullptr;   // the anchors' template
  NPCType NpcType = NPCType::Regular;                   // opponents: a defender or the goalkeeper
};

}  // namespace game
