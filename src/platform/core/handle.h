#pragma once
// Handle<T>: a weak reference to an object, component, scene or any interface they implement.
// Reads as empty (nullptr) once its target is destroyed. Trivially copyable; costs no allocation.
#include <cstdint>
#include <type_traits>

#include "platform/core/object.h"

namespace engine {

template <class T>
class Handle {
 public:
  Handle() = default;
  Handle(std::nullptr_t) {}
  Handle(T* target) { Reset(target); }
  template <class U>
  requires std::is_convertible_v<U*, T*> Handle(const Handle<U>& other) { Reset(other.get()); }

  void Reset(T* target = nullptr) {
    _ptr = target;
    _slot = 0;
    _generation = 0;
    if (target) {
      const Object* object;
      if constexpr (std::is_base_of_v<Object, T>) {
        object = target;
      } else {
        object = dynamic_cast<const Object*>(target);
      }
      if (object) {
        _slot = object->slotIndex();
        _generation = object->slotGeneration();
      } else {
        _ptr = nullptr;
      }
    }
  }

  T* get() const { return Object::IsAlive(_slot, _generation) ? _ptr : nullptr; }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  bool operator==(const Handle& other) const { return get() == other.get(); }
  bool operator==(const T* other) const { return get() == other; }

 private:
  T* _ptr = nullptr;
  uint32_t _slot = 0;
  uint32_t _generation = 0;
};

}  // namespace engine
