#pragma once
// IOverheadView: the part of a character's overhead display that the character factories feed:
// the character it follows, its actor, and the canvas it is drawn on; and its see-through-ness,
// for when its character fades out of the way.
namespace engine {
class GameObject;
}

namespace game {

class IActor;
class IPlayerControl;

class IOverheadView {
 public:
  virtual ~IOverheadView() = default;
  virtual void SetCharacter(IPlayerControl* character, IActor* actor, engine::GameObject* targetCanvas) = 0;
  // 1: drawn as usual; 0: invisible.
  virtual void SetAlpha(float alpha) = 0;
};

}  // namespace game
