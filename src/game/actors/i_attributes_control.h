#pragma once
// IAttributesControl: changes a character's attributes through per-attribute rules and announces
// every change. AllHealthLostEvent is raised by every health change that leaves health at or below
// zero, before that change's two change events.
#include <string>

#include "platform/core/event.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace game {

class AttributesModel;
class IDamageData;
struct PickedData;

class IAttributesControl {
 public:
  virtual ~IAttributesControl() = default;

  virtual engine::Transform& transform() const = 0;
  virtual engine::GameObject& gameObject() const = 0;

  engine::Event<const std::string&, const std::string&, const std::string&> AttributeChanged;
  engine::Event<const std::string&, float, float> AttributeChangedParsed;
  engine::Event<> AllHealthLostEvent;

  // Damage above 0 lowers health by that much; damage of 0 or less is ignored.
  virtual void RecieveDamage(const IDamageData& data) = 0;
  // A pick-up adds its value to the attribute it names (health up to its maximum).
  virtual void OnObjectPicked(const PickedData& picked) = 0;
  virtual AttributesModel* attributesModel() const = 0;
  virtual void SetAttributesModel(AttributesModel* model) = 0;
  // Copies the template's object under this control and keeps the copy's model.
  virtual void SetModel(AttributesModel& modelTemplate) = 0;
  virtual void Dispose() = 0;
};

}  // namespace game
