#pragma once
// AsyncOperation: a scene load or unload spread over frames.
// progress runs 0 -> 0.9 while loading; a load whose activation is held back stops at 0.9 until
// allowSceneActivation is set, then activates the scene and reports done with progress 1.
#include <memory>
#include <string>

#include "platform/core/event.h"

namespace engine {

class AsyncOperation {
 public:
  bool isDone() const { return _done; }
  float progress() const { return _progress; }
  bool allowSceneActivation = true;
  const std::string& sceneName() const { return _sceneName; }

  Event<AsyncOperation&> completed;

 private:
  friend class SceneManager;
  bool _done = false;
  float _progress = 0.0f;
  std::string _sceneName;
};

using AsyncOperationPtr = std::shared_ptr<AsyncOperation>;

}  // namespace engine
