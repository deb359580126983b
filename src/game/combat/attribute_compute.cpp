/*
 * Works out an attribute's new value from its old one and a change, then writes it to the model.
 */
#include "game/combat/attribute_compute.h"

#include <algorithm>

#include "game/actors/attributes_model.h"
#include "platform/core/format.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"

namespace game {

float HealthAttributeCompute::Compute(float newValue, float, AttributesModel& model) const {
  engine::Debug::Log(engine::Format("AttributesModel ({0}): health {1} of {2}", model.gameObject().name,
                                    model.health, model.maxHealth));
  // Only the top is limited: 80 + 30 of 100 gives 100, but 40 - 55 gives -15.
  return std::min(model.health + newValue, model.maxHealth);
}

float SimpleAdditiveCompute::Compute(float newValue, float oldValue, AttributesModel&) const {
  return newValue + oldValue;
}

float AttributeCompute::Compute(float oldValue, float newValue) {
  float result = attributeCompute->Compute(newValue, oldValue, *model);
  // Stored before the callback runs, so the callback can read the new value from the model.
  if (float* field = model->Field(attributeName)) *field = result;
  if (callBack) callBack();
  return result;
}

}  // namespace game
