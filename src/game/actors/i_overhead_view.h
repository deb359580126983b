#pragma once
// IOverheadView: the part of a character's overhead display that the character factories feed:
// the character it follows, its actor, and the canvas it is drawn on.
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
};

}  // namespace game
