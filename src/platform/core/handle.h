#pragma once
// Handle<T>: a weak reference to an object, component, scene or any interface they implement.
// Reads as empty (nullptr) once its target is destroyed. Trivially copyable; costs no allocation.
// get() and the bool test are the quiet checks; -> and * on an empty handle throw DeadHandleError
// naming the target type, instead of handing out a null pointer.
#include <cstdint>
#include <stdexcept>
#include <type_traits>
#include <typeinfo>

#include "platform/core/object.h"

namespace engine {

class DeadHandleError : public std::logic_error {
 public:
  using std::logic_error::logic_error;
};
[[noreturn]] void ThrowDeadHandle(const std::type_info& target);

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
  T* operator->() const { return Live(); }
  T& operator*() const { return *Live(); }
  explicit operator bool() const { return get() != nullptr; }
  bool operator==(const Handle& other) const { return get() == other.get(); }
  bool operator==(const T* other) const { return get() == other; }

 private:
  T* Live() const {
    T* target = get();
    if (!target) ThrowDeadHandle(typeid(T));
    return target;
  }

  T* _ptr = nullptr;
  uint32_t _slot = 0;
  uint32_t _generation = 0;
};

}  // namespace engine
