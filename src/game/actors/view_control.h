#pragma once
// ViewControl: the holder of a character's visible model (under the character's "Controls"
// object). The model is copied under this object; the view vector is the model's forward.
#include "game/actors/i_view_control.h"
#include "platform/core/component.h"
#include "platform/core/handle.h"

namespace game {

// Markers of a character's view and overhead display; they carry nothing.
class IViewModel {
 public:
  virtual ~IViewModel() = default;
};
class ViewModel : public engine::Component, public IViewModel {};
class HUDModel : public engine::Component {};

class ViewControl : public engine::Component, public IViewControl {
 public:
  engine::Transform& transform() const override { return Component::transform(); }
  engine::GameObject& gameObject() const override { return Component::gameObject(); }
  IViewModel* ViewModel() const override { return _viewModel; }
  void SetViewModel(IViewModel* model) override { _viewModel = model; }
  void SetModel(engine::GameObject* model) override { _model = model; }
  void Dispose() override;
  glm::vec3 GetViewVector() const override;

  engine::GameObject* model() const { return _model.get(); }

 private:
  IViewModel* _viewModel = nullptr;
  engine::Handle<engine::GameObject> _model;
};

}  // namespace game
