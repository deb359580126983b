#pragma once
// PlayerControl: the body of a character, on the character's root object: its rigid body, its
// visible model and its controls (attributes, collision, animation, view, anchors, ragdoll), which
// the character scope (character_installers.h) creates and this class wires to each other.
//
// Built by one of two pooled factories from a character description (CharacterContainer):
// Factory for the user's side, NPCFactory for opponents. OnSpawned, run by the pool:
//   1. copies the description's anchor template under the root and hands it to the anchors;
//   2. gives the attributes and collision controls their models;
//   3. SetModel: names the root "PlayerControl (<description>)" and adds its rigid body;
//   4. copies the visible model (the description's Mesh, else the skin whose id is the saved
//      skin) under the view control and gives it to the view, animation and ragdoll controls;
//   5. subscribes, in this order: attribute changes re-raised (and PlayerDamageTakenEvent on a
//      health change that did not heal), all health lost → PlayerStartDyingEvent, the animation's
//      "Die" → PlayerDiedEvent, PlayerDiedEventNoArgs and the root deactivated, clip events and
//      root motion re-raised, trigger contacts re-raised; then PlayerStartDyingEvent → ragdoll
//      StartDying, all health lost → collision Disable, attribute changes → animation, all health
//      lost → animation PlayerStartDying, damage → attributes, pick-ups → attributes, ragdoll
//      impulses → ragdoll.
// So when health reaches zero: PlayerStartDyingEvent (ragdoll, actor, registry, in the order they
// subscribed), then the collisions stop, then the death animation starts; PlayerDiedEvent follows
// at the animation's "Die" event.
#include <functional>
#include <string>
#include <vector>

#include "game/actors/i_overhead_view.h"
#include "game/actors/i_player_control.h"
#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/core/handle.h"
#include "platform/di/factory.h"

namespace engine {
class GameObject;
class Prefab;
}  // namespace engine

namespace game {

class CharacterContainer;
class IOverheadDisplays;
class IAttributesControl;
class IAnimationControl;
class IViewControl;
class IServiceLocators;
class IRagdollControl;
class IGameDataControl;
class PlayersManager;
class Actor;
class NNPCActor;

class PlayerControl : public engine::Component, public IPlayerControl {
 public:
  // IPlayerControl
  ICollisionControl* collisionControl() const override { return _collisionControl; }
  engine::Transform& transform() const override { return Component::transform(); }
  engine::animation::Animator* animator() const override;
  engine::Rigidbody* rigidBody() const override { return _rigidBody; }
  engine::animation::AimIK* aimIK() const override;
  IActor* actor() const override { return _playerActor; }
  glm::vec3 GetViewVector() const override;
  void SetBool(std::string_view name, bool value) override;
  void SetFloat(std::string_view name, float value) override;
  void SetInteger(std::string_view name, int value) override;
  void SetTrigger(std::string_view name) override;
  void IgnoreCollision(engine::Collider& collider, bool ignore) override;
  engine::Transform* GetServiceLocator(std::string_view name) const override;
  glm::vec3 GetBodyCenter() const override;
  IOverheadView* overheadView() const override { return _overheadView.get(); }
  void SetOverheadView(IOverheadView* view) { _overheadView = engine::Handle<IOverheadView>(view); }
  float* Attribute(std::string_view name) const override;

  void Inject(engine::di::Container& container) override;

  // Pool entry points.
  void OnSpawned(CharacterContainer* container, engine::di::IMemoryPool& pool);
  void OnDespawned();
  // Names the root object after the description and gives it a rigid body like the description's.
  void SetModel(CharacterContainer& container);
  // Creates the character's overhead display from the composition root's template under its
  // canvas (nothing when either is missing); the view the display shows, or nullptr.
  static IOverheadView* CreateHUD(const IOverheadDisplays& displays, IPlayerControl* character,
                                  IActor* actor);
  void Dispose() {}
  void SetActor(IActor* actor) { _playerActor = actor; }
  // For a character nobody plays with any more (the attempt is over): its mind and eyes stop, its
  // body and its ragdoll's muscles sleep. The animation goes on, so that it is still seen alive.
  void Sleep();

  CharacterContainer* characterContainer() const { return _characterContainer; }
  engine::GameObject* model() const { return _model.get(); }
  IAttributesControl* attributesControl() const { return _attributesControl; }
  IAnimationControl* animationControl() const { return _animationControl; }
  IRagdollControl* ragdollControl() const { return _ragdollControl; }

  // The user's side: the body, then its Actor, then registration as a main player, then the
  // overhead display when the composition root has a template for one.
  class Factory : public engine::di::PooledFactory<PlayerControl, CharacterContainer*> {
   public:
    // scope: where the actor factory, the registry and the composition root are found; without
    // one the factory only takes bodies from the pool.
    explicit Factory(engine::di::MemoryPool<PlayerControl, CharacterContainer*>& pool,
                     engine::di::Container* scope = nullptr)
        : PooledFactory(pool), _scope(scope) {}
    PlayerControl* Create(CharacterContainer* container) override;

   private:
    engine::di::Container* _scope;
  };
  // Opponents: the body, then an NNPCActor of the description's NpcType, the overhead display,
  // then registration as an enemy.
  class NPCFactory : public engine::di::PooledFactory<PlayerControl, CharacterContainer*> {
   public:
    explicit NPCFactory(engine::di::MemoryPool<PlayerControl, CharacterContainer*>& pool,
                        engine::di::Container* scope = nullptr)
        : PooledFactory(pool), _scope(scope) {}
    PlayerControl* Create(CharacterContainer* container) override;

   private:
    engine::di::Container* _scope;
  };

 private:
  void CopyModel(CharacterContainer& container);
  void Subscribe();

  IAttributesControl* _attributesControl = nullptr;
  ICollisionControl* _collisionControl = nullptr;
  IAnimationControl* _animationControl = nullptr;
  IViewControl* _viewControl = nullptr;
  IServiceLocators* _serviceLocators = nullptr;
  IRagdollControl* _ragdollControl = nullptr;
  IGameDataControl* _gameDataControl = nullptr;
  IActor* _playerActor = nullptr;

  CharacterContainer* _characterContainer = nullptr;
  engine::di::IMemoryPool* _pool = nullptr;
  engine::Rigidbody* _rigidBody = nullptr;
  engine::Handle<engine::GameObject> _model;
  engine::Handle<IOverheadView> _overheadView;  // under the interface's canvas
  // The parts' events re-raised or forwarded while spawned; OnDespawned ends them.
  std::vector<engine::Subscription> _links;
  // The trigger re-raises stay for the body's whole life, across despawns.
  engine::Subscription _triggerEnter, _triggerStay;
  bool _triggersBound = false;
};

class PlayerControlFooPool : public engine::di::MemoryPool<PlayerControl, CharacterContainer*> {
 public:
  using MemoryPool::MemoryPool;
};
class NPCFooPool : public engine::di::MemoryPool<PlayerControl, CharacterContainer*> {
 public:
  using MemoryPool::MemoryPool;
};

// The registration step of the older spawn directors: the overhead display from displayTemplate
// under the canvas object "HUDCanvasComposition", the collision layer, an optional spawn effect at
// the character, then registerFunction(character). Throws std::invalid_argument naming "control"
// or "registerFunction" when either is missing.
struct PlayerControlFactory {
  static void Init(IPlayerControl* control, const std::shared_ptr<const engine::Prefab>& displayTemplate,
                   const std::shared_ptr<const engine::Prefab>& spawnEffectTemplate,
                   std::string_view layerName, const std::function<void(IPlayerControl*)>& registerFunction);
};

}  // namespace game
