#pragma once
// Object: the base of everything a weak handle can point at (objects, components, scenes).
// Each live object owns a slot in a process-wide table; destroying it bumps the slot's generation,
// so every handle to it reads as empty from then on instead of dangling.
#include <cstdint>

namespace engine {

class Object {
 public:
  Object();
  virtual ~Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  uint32_t slotIndex() const { return _slot; }
  uint32_t slotGeneration() const { return _generation; }

  // True while the slot still belongs to the object that had (index, generation).
  static bool IsAlive(uint32_t index, uint32_t generation);
  // Number of live objects (diagnostics and tests).
  static uint32_t LiveCount();

 private:
  uint32_t _slot;
  uint32_t _generation;
};

}  // namespace engine
