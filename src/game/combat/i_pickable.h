#pragma once
// IPickable: an object a character picks up by touching it; it adds Value to the character's
// attribute named AttributeName ("health" or "money").
#include <string>

namespace game {

class IPickable {
 public:
  virtual ~IPickable() = default;
  virtual const std::string& AttributeName() const = 0;
  virtual float Value() const = 0;
};

}  // namespace game
