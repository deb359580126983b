#pragma once
// CharacterFade: makes one character see-through and solid again: every mesh it draws and its
// overhead display. Its parts draw with materials shared by every character of the same colours,
// so a faded part draws with a copy of its own (the others stay solid), and a solid one goes back
// to the shared material, so that a solid team draws in few batches again. The character's parts
// and its display are held by handle: either may be gone before the fade is.
#include <memory>
#include <vector>

#include "platform/core/handle.h"

namespace engine {
class Material;
class MeshRenderer;
}  // namespace engine

namespace game {

class IPlayerControl;
class IOverheadView;

class CharacterFade {
 public:
  explicit CharacterFade(IPlayerControl& character);
  // 1: as the character is drawn normally; 0: invisible.
  void SetAlpha(float alpha);

 private:
  struct Part {
    engine::Handle<engine::MeshRenderer> renderer;
    std::shared_ptr<engine::Material> solid;  // the shared material it draws with
    std::shared_ptr<engine::Material> faded;  // its own copy, made on the first fade
  };
  std::vector<Part> _parts;
  engine::Handle<IOverheadView> _view;
};

}  // namespace game
