// GameObject::Instantiate of a live object. The copy is first rebuilt from the description the
// original was read from (so every component gets the fields its file gave it, with the file's
// references resolved inside the copy), then brought in line with the live tree: objects and
// components added since are made, those removed since are dropped before they ever start, names,
// tags, layers, poses and flags are taken from the original, and finally each component type's copy
// step carries over its live state through the map of original to copy.
#include <algorithm>
#include <typeinfo>
#include <utility>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/component_registry.h"
#include "platform/core/copy_map.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/injection_hold.h"
#include "platform/core/prefab.h"
#include "platform/core/scene_loader.h"
#include "platform/core/type_name.h"

namespace engine {

GameObject* CopyMap::operator()(GameObject* original) const {
  auto it = original ? _objects.find(original) : _objects.end();
  return it == _objects.end() ? original : it->second;
}

Transform* CopyMap::operator()(Transform* original) const {
  if (!original) return nullptr;
  auto it = _objects.find(&original->gameObject());
  return it == _objects.end() ? original : &it->second->transform();
}

class LiveCopy {
 public:
  explicit LiveCopy(const ComponentRegistry& registry) : _registry(registry) {}

  // The copy of original under parent (or at the root of scene), inactive by flag.
  GameObject* Build(const GameObject& original, Scene& scene, GameObject* parent) {
    GameObject* copy;
    if (original.source()) {
      bool wantActive = true;
      copy = BuildPrefab(*original.source(), scene, parent ? &parent->transform() : nullptr, wantActive,
                         /*outsideRefsAreNone=*/true);
    } else {
      copy = parent ? GameObject::Create(original.name, &parent->transform())
                    : GameObject::CreateInScene(original.name, scene);
      copy->SetActive(false);
    }
    if (!_root) _root = copy;
    Match(original, *copy);
    return copy;
  }

  // Drops what was built of a copy that failed, before any of it started.
  void Discard() {
    if (_root) std::unique_ptr<GameObject> dropped = _root->DetachFromOwner();
    _root = nullptr;
  }

  // Runs every component's copy step, once the whole tree is paired.
  void CopyState() const {
    for (auto& [from, to] : _components) {
      const ComponentRegistry::Entry* entry = _registry.FindType(*from);
      if (entry && entry->copy) entry->copy(*from, *to, _map);
    }
  }

 private:
  void Match(const GameObject& original, GameObject& copy) {
    _map.Add(original, copy);
    copy.name = original.name;
    copy.tag = original.tag;
    copy.SetLayer(original.layer());
    const Transform& from = original.transform();
    copy.transform().SetLocalPosition(from.localPosition());
    copy.transform().SetLocalRotation(from.localRotation());
    copy.transform().SetLocalScale(from.localScale());
    MatchComponents(original, copy);
    MatchChildren(original, copy);
  }

  void MatchComponents(const GameObject& original, GameObject& copy) {
    std::vector<Component*> unused;
    for (auto& c : copy._components) unused.push_back(c.get());
    std::vector<const Component*> order;  // the copy's components in the original's order
    for (auto& owned : original._components) {
      const Component& from = *owned;
      if (from.destroyed()) continue;
      auto same = std::find_if(unused.begin(), unused.end(),
                               [&](Component* c) { return c && typeid(*c) == typeid(from); });
      Component* to;
      if (same != unused.end()) {
        to = *same;
        *same = nullptr;
      } else {
        to = copy.AttachComponent(Create(original, from));
      }
      to->SetEnabled(from.enabled());
      order.push_back(to);
      _map.Add(from, *to);
      _components.emplace_back(&from, to);
    }
    // Components the original lost since it was read: dropped before they ever start.
    std::erase_if(copy._components, [&](const std::unique_ptr<Component>& c) {
      return std::find(unused.begin(), unused.end(), c.get()) != unused.end();
    });
    // Components made for the copy went to the end: the copy keeps the original's order.
    auto rank = [&](const std::unique_ptr<Component>& c) {
      return std::find(order.begin(), order.end(), c.get()) - order.begin();
    };
    std::stable_sort(copy._components.begin(), copy._components.end(),
                     [&](const auto& a, const auto& b) { return rank(a) < rank(b); });
  }

  std::unique_ptr<Component> Create(const GameObject& owner, const Component& from) const {
    const ComponentRegistry::Entry* entry = _registry.FindType(from);
    if (!entry)
      throw SceneError("Cannot copy object '" + owner.name + "': its component " + TypeName(typeid(from)) +
                       " is not a registered component type");
    return entry->create();
  }

  void MatchChildren(const GameObject& original, GameObject& copy) {
    std::vector<GameObject*> unused;
    for (auto& c : copy._children) unused.push_back(c.get());
    std::vector<std::pair<GameObject*, bool>> ordered;  // the copy's children in the original's order
    for (auto& owned : original._children) {
      const GameObject& from = *owned;
      if (from.destroyed()) continue;
      auto same = std::find_if(unused.begin(), unused.end(), [&](GameObject* c) {
        return c && c->source() && from.source() && SameDescription(*c->source(), *from.source());
      });
      GameObject* to;
      if (same != unused.end()) {
        to = *same;
        *same = nullptr;
        Match(from, *to);
      } else {
        to = Build(from, *copy.scene(), &copy);
      }
      ordered.emplace_back(to, from.activeSelf());
    }
    // Children the original lost since it was read: dropped before they ever start.
    for (GameObject* gone : unused)
      if (gone) std::unique_ptr<GameObject> dropped = gone->DetachFromOwner();
    for (size_t i = 0; i < ordered.size(); ++i) {
      ordered[i].first->transform().SetSiblingIndex(int(i));
      ordered[i].first->SetActive(ordered[i].second);  // copy's root is inactive: nothing starts
    }
  }

  const ComponentRegistry& _registry;
  GameObject* _root = nullptr;
  CopyMap _map;
  std::vector<std::pair<const Component*, Component*>> _components;
};

GameObject* GameObject::Instantiate(const GameObject& original, Transform* parent) {
  GameObject* copy;
  {
    InjectionHold hold;  // the copy's components get their services once it is whole
    LiveCopy live(Engine::Get().registry());
    try {
      copy = live.Build(original, SceneForNew(parent), parent ? &parent->gameObject() : nullptr);
      live.CopyState();
    } catch (...) {
      live.Discard();
      throw;
    }
    PrepareInstance(copy);
  }
  copy->SetActive(original.activeSelf());
  return copy;
}

}  // namespace engine
