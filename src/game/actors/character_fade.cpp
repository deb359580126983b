/*
 * Collects a character's renderers once, with the material each has at that moment, and later
 * swaps materials to fade them. Renderers added after construction are not faded.
 */
#include "game/actors/character_fade.h"

#include <algorithm>

#include <glm/vec4.hpp>

#include "game/actors/i_overhead_view.h"
#include "game/actors/i_player_control.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/render/material.h"
#include "platform/render/mesh_renderer.h"

namespace game {

CharacterFade::CharacterFade(IPlayerControl& character) {
  for (engine::MeshRenderer* renderer :
       character.transform().gameObject().GetComponentsInChildren<engine::MeshRenderer>(true))
    _parts.push_back({engine::Handle<engine::MeshRenderer>(renderer), renderer->sharedMaterial(), nullptr});
  _view = engine::Handle<IOverheadView>(character.overheadView());
}

void CharacterFade::SetAlpha(float alpha) {
  alpha = std::clamp(alpha, 0.0f, 1.0f);
  for (Part& part : _parts) {
    engine::MeshRenderer* renderer = part.renderer.get();
    // A part whose renderer is gone, or which had no material at construction, is skipped.
    if (!renderer || !part.solid) continue;
    if (alpha >= 1.0f) {
      renderer->SetSharedMaterial(part.solid);
      continue;
    }
    if (!part.faded) part.faded = part.solid->Clone();
    glm::vec4 tint = part.solid->tint();
    // Starting from the solid tint each time keeps calls from compounding: a 0.5 tint at alpha 0.5
    // gives 0.25, however often it is set.
    tint.a *= alpha;
    part.faded->SetColor("_TintColor", tint);
    if (renderer->sharedMaterial() != part.faded) renderer->SetSharedMaterial(part.faded);
  }
  if (IOverheadView* view = _view.get()) view->SetAlpha(alpha);
}

}  // namespace game
