#pragma once
// Factories and pools.
//   Factory<TProduct, TParams...>: Create(params...) through a function bound by an installer.
//   MemoryPool<TProduct, TParams...>: reuses items. Spawn takes an item (building one when none is
//   free), activates its object and calls item->OnSpawned(params..., pool); Despawn deactivates it
//   and calls item->OnDespawned().
//   PooledFactory: a Factory whose Create spawns from a pool.
//   SubContainerBuilder: builds each item on a new, inactive object, named and grouped, with a
//   sub-container of its own filled by an installer; the product is resolved from that sub-container.
//   The item's components get their services when it is built and are created when it first spawns.
#include <functional>
#include <string>
#include <vector>

#include "platform/core/game_object.h"
#include "platform/core/handle.h"
#include "platform/di/container.h"

namespace engine::di {

class IMemoryPool {
 public:
  virtual ~IMemoryPool() = default;
  virtual int NumActive() const = 0;
  virtual int NumInactive() const = 0;
  virtual void DespawnObject(Object* item) = 0;
};

template <class TProduct, class... TParams>
class Factory {
 public:
  using CreateFn = std::function<TProduct*(TParams...)>;
  Factory() = default;
  explicit Factory(CreateFn create) : _create(std::move(create)) {}
  virtual ~Factory() = default;
  virtual TProduct* Create(TParams... params) {
    if (!_create) throw std::logic_error("Factory has no binding");
    return _create(params...);
  }

 private:
  CreateFn _create;
};

template <class TProduct, class... TParams>
class MemoryPool : public IMemoryPool {
 public:
  using BuildFn = std::function<TProduct*()>;
  MemoryPool(BuildFn build, int initialSize) : _build(std::move(build)) {
    for (int i = 0; i < initialSize; ++i) {
      TProduct* item = _build();
      Park(item);
      _inactive.emplace_back(item);
    }
  }

  TProduct* Spawn(TParams... params) {
    TProduct* item = nullptr;
    while (!item && !_inactive.empty()) {
      item = _inactive.back().get();  // a parked item destroyed with its scene is skipped
      _inactive.pop_back();
    }
    if (!item) item = _build();
    _active.emplace_back(item);
    item->gameObject().SetActive(true);
    item->OnSpawned(params..., static_cast<IMemoryPool&>(*this));
    return item;
  }

  void Despawn(TProduct* item) {
    for (size_t i = 0; i < _active.size(); ++i) {
      if (_active[i].get() == item) {
        _active.erase(_active.begin() + long(i));
        item->OnDespawned();
        Park(item);
        _inactive.emplace_back(item);
        return;
      }
    }
    throw std::logic_error("Despawn of an item that is not active in this pool");
  }
  void DespawnObject(Object* item) override { Despawn(dynamic_cast<TProduct*>(item)); }

  int NumActive() const override { return Count(_active); }
  int NumInactive() const override { return Count(_inactive); }

 private:
  static void Park(TProduct* item) { item->gameObject().SetActive(false); }
  static int Count(const std::vector<Handle<TProduct>>& list) {
    int n = 0;
    for (auto& h : list) n += h ? 1 : 0;
    return n;
  }

  BuildFn _build;
  std::vector<Handle<TProduct>> _active;
  std::vector<Handle<TProduct>> _inactive;
};

template <class TProduct, class... TParams>
class PooledFactory : public Factory<TProduct, TParams...> {
 public:
  explicit PooledFactory(MemoryPool<TProduct, TParams...>& pool) : _pool(&pool) {}
  TProduct* Create(TParams... params) override { return _pool->Spawn(params...); }
  MemoryPool<TProduct, TParams...>& pool() const { return *_pool; }

 private:
  MemoryPool<TProduct, TParams...>* _pool;
};

// Builds items on new objects named objectName under a group object named groupName, each with a
// sub-container (parent: scope) filled by installer; returns the product resolved from it.
// The new, inactive object of one SubContainerBuilder item, under the group object of that name in
// the scope's scene (made when missing), with its sub-container filled by installer.
Container& NewSubContainerObject(Container& scope, const std::string& objectName,
                                 const std::string& groupName,
                                 const std::function<void(Container&)>& installer);

template <class TProduct>
std::function<TProduct*()> SubContainerBuilder(Container& scope, std::string objectName,
                                               std::string groupName,
                                               std::function<void(Container&)> installer) {
  return [&scope, objectName, groupName, installer]() -> TProduct* {
    return NewSubContainerObject(scope, objectName, groupName, installer).template Resolve<TProduct>();
  };
}

}  // namespace engine::di
