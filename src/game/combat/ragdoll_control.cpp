/*
 * Turns death and hit messages into calls on the ragdoll puppet found under the model passed to
 * SetModel. Until SetModel has found a puppet, both StartDying and the impulses have no effect
 * beyond their log line. An impulse is applied later than it arrives, through one routine per
 * muscle.
 */
#include "game/combat/ragdoll_control.h"

#include <vector>

#include "game/actors/i_collision_control.h"
#include "game/actors/i_player_control.h"
#include "game/combat/ragdoll_impulse_data.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/routine.h"
#include "platform/di/container.h"
#include "platform/physics/ragdoll_puppet.h"

namespace game {
namespace {

engine::Routine PushAtEndOfFrame(engine::Handle<engine::RagdollPuppet> puppet, int muscle,
                                 glm::vec3 impulse) {
  // The puppet may be destroyed before the frame ends, so the handle is resolved again after the
  // wait rather than before it.
  co_await engine::EndOfFrame{};
  if (engine::RagdollPuppet* p = puppet.get()) p->AddImpulse(muscle, impulse);
}

}  // namespace

void RagdollControl::Inject(engine::di::Container& container) {
  _playerControl = container.TryResolve<IPlayerControl>();
  _collisionControl = container.TryResolve<ICollisionControl>();
}

void RagdollControl::SetModel(engine::GameObject* model) {
  _puppet = model ? model->GetComponentInChildren<engine::RagdollPuppet>(true) : nullptr;
}

void RagdollControl::StartDying(IPlayerControl*) {
  engine::Debug::Log("StartDying");
  if (engine::RagdollPuppet* p = _puppet.get()) p->SetState(engine::RagdollPuppet::State::Dead);
}

void RagdollControl::RecieveRagdollImpulse(const RagdollImpulseData& data) {
  engine::Debug::Log("RecieveRagdollImpulse");
  engine::RagdollPuppet* p = _puppet.get();
  if (!p) return;
  // The direction is not normalised, so its length scales the push too: a unit direction with
  // force 2 gives an impulse of length 6, and each muscle of the group gets all of it, not a
  // share.
  const glm::vec3 impulse = data.direction * data.force * 3.0f;
  for (int muscle : p->MusclesOfGroup(static_cast<engine::MuscleGroup>(data.puppetGroup)))
    StartRoutine(PushAtEndOfFrame(_puppet, muscle, impulse));
}

}  // namespace game
