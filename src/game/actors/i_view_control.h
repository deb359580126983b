#pragma once
// IViewControl: holds a character's visible model. The model is created under the holder's own
// placement node; the view vector is the model's forward direction.
#include <glm/vec3.hpp>

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace game {

class IViewModel;

class IViewControl {
 public:
  virtual ~IViewControl() = default;
  virtual engine::Transform& transform() const = 0;
  virtual engine::GameObject& gameObject() const = 0;
  virtual IViewModel* ViewModel() const = 0;
  virtual void SetViewModel(IViewModel* model) = 0;
  virtual void SetModel(engine::GameObject* model) = 0;
  // Not supported: throws NotImplementedError.
  virtual void Dispose() = 0;
  // The forward (+z) direction of the model in world space; zero without model.
  virtual glm::vec3 GetViewVector() const = 0;
};

}  // namespace game
