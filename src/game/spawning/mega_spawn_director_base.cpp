/*
 * Pushes a director's requests into its output stream and closes that stream when the work is
 * done; a Compute after Finish throws instead of pushing.
 */
#include "game/spawning/mega_spawn_director_base.h"

#include <stdexcept>

#include "platform/core/game_object.h"
#include "platform/core/layers.h"

namespace game {

void MegaSpawnDirectorBase::Compute() {
  if (_output.disposed())
    throw std::logic_error("Spawn director on '" + Component::gameObject().name +
                           "' has finished: it takes no further requests");
  _output.OnNext(Request());
}

void MegaSpawnDirectorBase::Finish() {
  // Completion must go out before the disposal, while the stream can still carry it to its
  // observers.
  _output.OnCompleted();
  _output.Dispose();
}

MegaSpawnRequest MegaSpawnDirectorBase::CharacterRequest() {
  const int defaultLayer = engine::Layers::NameToLayer("Default");
  return MegaSpawnRequest(glm::vec3(0.5f), uint32_t(defaultLayer < 0 ? 0 : defaultLayer));
}

}  // namespace game
