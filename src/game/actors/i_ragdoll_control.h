#pragma once
// IRagdollControl: a character's active ragdoll: pushes body groups, goes limp on dying.
namespace engine {
class GameObject;
}

namespace game {

class IPlayerControl;
class IRagdollModel;
struct RagdollImpulseData;

class IRagdollControl {
 public:
  virtual ~IRagdollControl() = default;
  virtual IRagdollModel* Model() const = 0;
  virtual void SetRagdollModel(IRagdollModel* model) = 0;  // does nothing
  virtual void StartDying(IPlayerControl* character) = 0;
  virtual void RecieveRagdollImpulse(const RagdollImpulseData& data) = 0;
  // Takes the first active ragdoll on the model object or below it.
  virtual void SetModel(engine::GameObject* model) = 0;
};

}  // namespace game
