/*
 * Applies damage, pickups and direct requests to a character's attributes. Each of these ends in
 * ComputeAttributeChanges, which looks up the compute by name, lets it update the model and then
 * raises the two change events. SetModel has to run first, as it creates both the model copy and
 * the computes.
 */
#include "game/combat/attributes_control.h"

#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <memory>

#include "game/actors/attributes_model.h"
#include "game/actors/i_collision_control.h"
#include "game/combat/damage_data.h"
#include "game/combat/i_pickable.h"
#include "game/combat/picked_data.h"
#include "platform/core/format.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/di/container.h"

namespace game {

void AttributesControl::Inject(engine::di::Container& container) {
  _collisionControl = container.TryResolve<ICollisionControl>();
}

void AttributesControl::SetAttributesModel(AttributesModel* model) {
  _attributesModel = model;
}

void AttributesControl::SetModel(AttributesModel& modelTemplate) {
  // The character gets its own copy under this object, so changes to its health or money do not
  // touch the template.
  engine::GameObject* copy = engine::GameObject::Instantiate(modelTemplate.gameObject(), &transform());
  copy->SetActive(true);
  _attributesModel = copy->GetComponent<AttributesModel>();
  AttributesModel* model = _attributesModel.get();
  // The computes hold a plain pointer to the model. Since emplace does not replace an existing
  // key, leaving the old entries would keep them tied to the earlier copy.
  attributesComputes.clear();
  attributesComputes.emplace("health",
                             AttributeCompute("health", model, std::make_shared<HealthAttributeCompute>(),
                                              [this] { AllHealthLost(); }));
  attributesComputes.emplace("money",
                             AttributeCompute("money", model, std::make_shared<SimpleAdditiveCompute>()));
}

void AttributesControl::RecieveDamage(const IDamageData& data) {
  AttributesModel* model = _attributesModel.get();
  // Zero or negative damage is dropped; once negated below, a negative amount would heal.
  if (!model || data.Damage() <= 0.0f) return;
  ComputeAttributeChanges("health", model->health, -data.Damage());
}

void AttributesControl::OnObjectPicked(const PickedData& picked) {
  if (!picked.objectThatPicked) return;
  auto* pickable = picked.objectThatPicked->GetComponent<IPickable>();
  AttributesModel* model = _attributesModel.get();
  if (!pickable || !model) return;
  const std::string& name = pickable->AttributeName();
  // A name the model has no field for is passed on with an old value of 0.
  float* current = model->Field(name);
  ComputeAttributeChanges(name, current ? *current : 0.0f, pickable->Value());
}

void AttributesControl::ChangeAttribute(const std::string& name, const std::string& oldValue,
                                        const std::string& newValue) {
  // newValue is a change, not a final value: "money" with "50" and "-20" ends at 30.
  ComputeAttributeChanges(name, ParseValue(oldValue), ParseValue(newValue));
}

void AttributesControl::ChangeAttribute(const std::string& name, float oldValue, float newValue) {
  // For "health" the old value is only reported, as its compute starts from the model: with health
  // 40, a call with 10 and 5 gives 45 while the events show 10 as the old value.
  ComputeAttributeChanges(name, oldValue, newValue);
}

float AttributesControl::ParseValue(std::string_view text) {
  // The whole text must be a decimal number: no leading blanks, plus sign, hexadecimal digits or
  // trailing characters, and within the range of a float.
  if (text.empty() || text.front() == '+' || std::isspace(static_cast<unsigned char>(text.front())) ||
      text.find_first_of("xX") != std::string_view::npos)
    return 0.0f;
  // strtof needs a terminated string, which a string_view does not promise.
  const std::string copy(text);
  char* end = nullptr;
  // strtof leaves errno alone on success, so an earlier ERANGE would otherwise reject a good
  // number.
  errno = 0;
  const float value = std::strtof(copy.c_str(), &end);
  // "12abc" stops at the "a" and fails the end check; "1e50" is read whole but overflows a float
  // and sets ERANGE.
  if (end != copy.c_str() + copy.size() || errno == ERANGE) return 0.0f;
  return value;
}

void AttributesControl::ComputeAttributeChanges(const std::string& name, float oldValue, float newValue) {
  float result = 0.0f;
  auto it = attributesComputes.find(name);
  if (it != attributesComputes.end()) {
    // The compute runs its callback before returning, so AllHealthLostEvent comes before the
    // change events below.
    result = it->second.Compute(oldValue, newValue);
  } else {
    engine::Debug::LogError(
        engine::Format("Attribute model doesn't contain requested attrName field {0}", name));
  }
  AttributeChanged.Invoke(name, engine::detail::ToText(oldValue), engine::detail::ToText(result));
  AttributeChangedParsed.Invoke(name, oldValue, result);
}

void AttributesControl::AllHealthLost() {
  AttributesModel* model = _attributesModel.get();
  // Runs after each health compute, not just on the first drop to zero: a further hit at -20
  // raises the event again.
  if (model && model->health <= 0.0f) AllHealthLostEvent.Invoke();
}

}  // namespace game
