#pragma once
// IActorBody: the states' access to the character's animation controller.
#include <string_view>

namespace engine::animation {
class Animator;
}

namespace game {

class IPlayerControl;

class IActorBody {
 public:
  virtual ~IActorBody() = default;

  virtual IPlayerControl* playerControl() const = 0;
  virtual void SetPlayerControl(IPlayerControl* playerControl) = 0;

  // Animation parameters, set through the character.
  virtual void SetBool(std::string_view name, bool value) = 0;
  virtual void SetFloat(std::string_view name, float value) = 0;
  virtual void SetInteger(std::string_view name, int value) = 0;
  virtual void SetTrigger(std::string_view name) = 0;
  virtual void ResetTrigger(std::string_view name) = 0;  // a trigger set and not yet used is cleared
  virtual void SetLayerWeight(int layer, float weight) = 0;
  // Seconds into the clip that layer 0 plays now (clip length × normalised time).
  virtual float ClipTime() const = 0;
  // Replays the current clip of layer 0 from normalised time t (0 to 1).
  virtual void SeekToClipTime(float t) = 0;
  virtual engine::animation::Animator* animator() const = 0;
};

}  // namespace game
