/*
 * Tells the component registry how to fill an Animator and an AimIK from named data fields, with
 * one callback per component type.
 */
#include "platform/animation/animation_components.h"

#include "platform/animation/aim_ik.h"
#include "platform/animation/animator.h"
#include "platform/core/component_registry.h"

namespace engine {

void RegisterAnimationComponents(ComponentRegistry& registry) {
  using animation::AimIK;
  using animation::Animator;
  registry.Register<Animator>("Animator", [](FieldReader& f, Animator& a) {
    f.AssetPath("controller", a.controllerPath);
    f.Field("speed", a.speed);
    f.Field("unscaledTime", a.unscaledTime);
  });
  registry.Register<AimIK>("AimIK", [](FieldReader& f, AimIK& ik) {
    f.Field("positionWeight", ik.positionWeight);
    Transform* target = nullptr;
    f.Field("target", target);
    // Without a target field SetTarget is not called, so a target the component already has is not
    // replaced by nullptr.
    if (f.Has("target")) ik.SetTarget(target);
    f.Field("targetPosition", ik.targetPosition);
    f.Field("axis", ik.axis);
    f.Field("bones", ik.bones);
    f.Field("boneWeights", ik.boneWeights);
    f.Field("head", ik.headBone);
  });
}

}  // namespace engine
