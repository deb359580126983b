#pragma once
// AttributesModel: a character's numbers (health, its maximum, money, running speed). Each
// character holds its own copy of the model of its description template; the template's values
// replace the defaults below.
#include <string_view>

#include "platform/core/component.h"

namespace game {

class AttributesModel : public engine::Component {
 public:
  float health = 100.0f;
  float maxHealth = 100.0f;
  float money = 0.0f;
  float speed = 200.0f;   // metres per second of the running actions
  float reflexes = 0.0f;  // a goalkeeper's share of kicks it reads in time to change its save (0 to 1)

  // The indexer: "health", "money", "speed" and "reflexes" (exact names) reach their fields;
  // maxHealth has no name. nullptr for any other name.
  float* Field(std::string_view name) {
    if (name == "health") return &health;
    if (name == "money") return &money;
    if (name == "speed") return &speed;
    if (name == "reflexes") return &reflexes;
    return nullptr;
  }
};

}  // namespace game
