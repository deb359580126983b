#pragma once
// UIGetCamera and UISetCamera: give the canvas on their object the camera rig's main camera as its
// world camera. The two do the same.
#include "platform/core/component.h"

namespace game {

class CameraController;

class UIGetCamera : public engine::Component {
 public:
  void Inject(engine::di::Container& container) override;
  void OnCreate() override;

 private:
  CameraController* _cameraController = nullptr;
};

class UISetCamera : public UIGetCamera {};

}  // namespace game
