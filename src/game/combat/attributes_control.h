#pragma once
// AttributesControl: a character's attributes (under the character's "Controls" object). Changes
// go through the computes: "health" (clamped to maxHealth; AllHealthLostEvent when it ends at or
// below zero) and "money" (adds). Every change raises AttributeChanged (texts) and then
// AttributeChangedParsed (numbers); an attribute without a compute logs an error, stays as it is
// and reports 0. Writes through the character's indexer bypass all this.
#include <string>
#include <string_view>
#include <unordered_map>

#include "game/actors/attributes_model.h"
#include "game/actors/i_attributes_control.h"
#include "game/combat/attribute_compute.h"
#include "platform/core/component.h"
#include "platform/core/handle.h"

namespace game {

class ICollisionControl;

class AttributesControl : public engine::Component, public IAttributesControl {
 public:
  engine::Transform& transform() const override { return Component::transform(); }
  engine::GameObject& gameObject() const override { return Component::gameObject(); }

  void Inject(engine::di::Container& container) override;

  void RecieveDamage(const IDamageData& data) override;
  void OnObjectPicked(const PickedData& picked) override;
  AttributesModel* attributesModel() const override { return _attributesModel.get(); }
  void SetAttributesModel(AttributesModel* model) override;
  void SetModel(AttributesModel& modelTemplate) override;
  void Dispose() override {}

  void ChangeAttribute(const std::string& name, const std::string& oldValue, const std::string& newValue);
  void ChangeAttribute(const std::string& name, float oldValue, float newValue);
  // The text as a float; 0 when it is not a number.
  static float ParseValue(std::string_view text);

  std::unordered_map<std::string, AttributeCompute> attributesComputes;

 private:
  void ComputeAttributeChanges(const std::string& name, float oldValue, float newValue);
  void AllHealthLost();

  ICollisionControl* _collisionControl = nullptr;
  engine::Handle<AttributesModel> _attributesModel;
};

}  // namespace game
