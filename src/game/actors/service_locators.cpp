/*
 * Searches the model's anchors in order and returns a pointer into the model's own list, not a
 * copy.
 */
#include "game/actors/service_locators.h"

namespace game {

const ServiceLocator* ServiceLocators::GetLocator(const std::string& name) const {
  IServiceLocatorsModel* model = _model.get();
  if (!model) return nullptr;
  for (const ServiceLocator& locator : model->Locators())
    if (locator.name == name) return &locator;
  return nullptr;
}

}  // namespace game
