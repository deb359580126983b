#pragma once
// CopyMap: while a live object is copied (GameObject::Instantiate of an object), what each object
// and component of the original became in the copy. A component type's copy step passes its
// references through it, so a reference into the original's tree points at the matching part of the
// copy, and one to anything outside the tree stays as it was.
//
//   registry.Register<Follower>("Follower", ReadFollowerFields)
//       .Copies(&Follower::speed, &Follower::target);   // target: remapped into the copy
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "platform/core/handle.h"

namespace engine {

class GameObject;
class Transform;
class Component;

class CopyMap {
 public:
  void Add(const GameObject& original, GameObject& copy) { _objects[&original] = &copy; }
  void Add(const Component& original, Component& copy) { _components[&original] = &copy; }

  GameObject* operator()(GameObject* original) const;
  Transform* operator()(Transform* original) const;
  // Components, and interfaces that components implement.
  template <class T>
  requires(!std::is_same_v<T, GameObject> && !std::is_same_v<T, Transform> && std::is_polymorphic_v<T>) T*
  operator()(T* original) const {
    if (!original) return nullptr;
    const Component* c = AsComponent(original);
    auto it = c ? _components.find(c) : _components.end();
    if (it == _components.end()) return original;
    return dynamic_cast<T*>(it->second);
  }

  // A member's value in the copy: pointers, handles and lists of them are remapped; anything else is
  // copied as it is.
  template <class V>
  V Value(const V& v) const {
    if constexpr (std::is_pointer_v<V> && std::is_polymorphic_v<std::remove_cv_t<std::remove_pointer_t<V>>>) {
      return (*this)(v);
    } else if constexpr (std::is_same_v<V, GameObject*> || std::is_same_v<V, Transform*>) {
      return (*this)(v);
    } else if constexpr (IsHandle<V>::value) {
      return V((*this)(v.get()));
    } else if constexpr (IsVector<V>::value) {
      V out;
      out.reserve(v.size());
      for (const auto& e : v) out.push_back(Value(e));
      return out;
    } else {
      return v;
    }
  }

 private:
  template <class T>
  static const Component* AsComponent(T* p) {
    if constexpr (std::is_base_of_v<Component, T>) {
      return p;
    } else {
      return dynamic_cast<const Component*>(p);
    }
  }
  template <class V>
  struct IsHandle : std::false_type {};
  template <class T>
  struct IsHandle<Handle<T>> : std::true_type {};
  template <class V>
  struct IsVector : std::false_type {};
  template <class T, class A>
  struct IsVector<std::vector<T, A>> : std::true_type {};

  std::unordered_map<const GameObject*, GameObject*> _objects;
  std::unordered_map<const Component*, Component*> _components;
};

}  // namespace engine
