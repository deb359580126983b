/*
 * Builds tweens that write into a virtual camera's fields by way of one shared template. Each
 * public function supplies only the value type and a small accessor naming the field; the template
 * adds the lifetime handling.
 */
#include "platform/camera/camera_tweens.h"

#include "platform/camera/virtual_camera.h"
#include "platform/core/game_object.h"
#include "platform/core/handle.h"
#include "platform/tween/tweens.h"

namespace engine {
namespace {

// A tween of one member of a virtual camera, reached through a handle so that a camera removed
// from its object before the tween ends is left alone.
template <class T, class Member>
std::shared_ptr<ValueTween<T>> TweenMember(VirtualCamera& camera, T end, float duration, Member member) {
  // Both closures copy the handle instead of keeping the camera reference, since they may run
  // after the camera is gone.
  Handle<VirtualCamera> target(&camera);
  auto tween = Tweens::To(
      [target, member]() -> T {
        VirtualCamera* c = target.get();
        // The accessor must return a reference, because the same one serves for reading here and
        // for assigning in the setter. With the camera gone, the getter yields a value-initialised
        // T.
        return c ? member(*c) : T{};
      },
      [target, member](T value) {
        if (VirtualCamera* c = target.get()) member(*c) = value;
      },
      end, duration);
  // The link follows the game object, while the handle covers the case where only the camera
  // component is removed.
  tween->SetLink(camera.gameObject());
  return tween;
}

}  // namespace

std::shared_ptr<ValueTween<float>> CameraTweens::FieldOfView(VirtualCamera& camera, float end,
                                                             float duration) {
  return TweenMember<float>(camera, end, duration,
                            [](VirtualCamera& c) -> float& { return c.lens.fieldOfView; });
}

std::shared_ptr<ValueTween<glm::vec3>> CameraTweens::FramingOffset(VirtualCamera& camera, glm::vec3 end,
                                                                   float duration) {
  return TweenMember<glm::vec3>(camera, end, duration,
                                [](VirtualCamera& c) -> glm::vec3& { return c.body.trackedObjectOffset; });
}

std::shared_ptr<ValueTween<float>> CameraTweens::CameraDistance(VirtualCamera& camera, float end,
                                                                float duration) {
  return TweenMember<float>(camera, end, duration,
                            [](VirtualCamera& c) -> float& { return c.body.cameraDistance; });
}

std::shared_ptr<ValueTween<float>> CameraTweens::PortraitAdaptation(VirtualCamera& camera, float end,
                                                                    float duration) {
  return TweenMember<float>(camera, end, duration,
                            [](VirtualCamera& c) -> float& { return c.portraitAdaptation; });
}

}  // namespace engine
