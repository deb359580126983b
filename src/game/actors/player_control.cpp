/*
 * Builds a character body out of a description and keeps its controls talking to one another.
 * Inject collects the controls, each of which may be absent; OnSpawned then copies the
 * description's anchors, attributes, colliders and visible model into place and ends with
 * Subscribe, which links the controls' events to each other and re-raises them as the body's own.
 * OnDespawned drops those links, except the trigger ones. The two factories add what lies outside
 * the body: an actor, an entry in the players' registry and an overhead display. Init does similar
 * finishing work for a control that already exists.
 */
#include "game/actors/player_control.h"

#include <stdexcept>

#include "game/actors/actor.h"
#include "game/actors/attributes_model.h"
#include "game/actors/character_container.h"
#include "game/actors/collision_model.h"
#include "game/actors/game_skin_mesh.h"
#include "game/actors/i_actor_vision.h"
#include "game/actors/i_animation_control.h"
#include "game/actors/i_attributes_control.h"
#include "game/actors/i_collision_control.h"
#include "game/actors/i_overhead_displays.h"
#include "game/actors/i_overhead_view.h"
#include "game/actors/i_ragdoll_control.h"
#include "game/actors/i_view_control.h"
#include "game/actors/players_manager.h"
#include "game/actors/service_locators.h"
#include "game/persistence/game_data_control.h"
#include "game/pools/global_pool.h"
#include "game/pools/mega_pool.h"
#include "platform/animation/aim_ik.h"
#include "platform/animation/animator.h"
#include "platform/core/format.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/di/container.h"
#include "platform/physics/ragdoll_puppet.h"
#include "platform/physics/rigidbody.h"

namespace game {

// Has to run before OnSpawned, which hands the description's parts to these controls. A control
// the container cannot supply stays null, and the methods below then skip its work or use a
// fallback.
void PlayerControl::Inject(engine::di::Container& container) {
  _attributesControl = container.TryResolve<IAttributesControl>();
  _collisionControl = container.TryResolve<ICollisionControl>();
  _animationControl = container.TryResolve<IAnimationControl>();
  _viewControl = container.TryResolve<IViewControl>();
  _serviceLocators = container.TryResolve<IServiceLocators>();
  _ragdollControl = container.TryResolve<IRagdollControl>();
  _gameDataControl = container.TryResolve<IGameDataControl>();
}

engine::animation::Animator* PlayerControl::animator() const {
  return _animationControl ? _animationControl->Animator() : nullptr;
}

engine::animation::AimIK* PlayerControl::aimIK() const {
  return _animationControl ? _animationControl->GetAimIK() : nullptr;
}

// The fallback to the root's forward covers only a body without a view control. A view control
// that has no model yet answers zero, so check the length before normalising.
glm::vec3 PlayerControl::GetViewVector() const {
  return _viewControl ? _viewControl->GetViewVector() : transform().forward();
}

void PlayerControl::SetBool(std::string_view name, bool value) {
  if (_animationControl) _animationControl->SetBool(name, value);
}
void PlayerControl::SetFloat(std::string_view name, float value) {
  if (_animationControl) _animationControl->SetFloat(name, value);
}
void PlayerControl::SetInteger(std::string_view name, int value) {
  if (_animationControl) _animationControl->SetInteger(name, value);
}
void PlayerControl::SetTrigger(std::string_view name) {
  if (_animationControl) _animationControl->SetTrigger(name);
}

// The actor and its vision are known here only by their interfaces, so the casts find the
// component, and through it the object to deactivate. A null actor casts to null and skips both.
void PlayerControl::Sleep() {
  if (auto* actor = dynamic_cast<engine::Component*>(_playerActor)) {
    if (auto* vision = dynamic_cast<engine::Component*>(_playerActor->actorVision()))
      vision->gameObject().SetActive(false);
    actor->gameObject().SetActive(false);
  }
  if (_rigidBody) _rigidBody->Sleep();
  if (auto* puppet = GetComponentInChildren<engine::RagdollPuppet>(true)) puppet->Sleep();
}

void PlayerControl::IgnoreCollision(engine::Collider& collider, bool ignore) {
  if (_collisionControl) _collisionControl->IgnoreCollision(collider, ignore);
}

engine::Transform* PlayerControl::GetServiceLocator(std::string_view name) const {
  if (!_serviceLocators) return nullptr;
  const ServiceLocator* locator = _serviceLocators->GetLocator(std::string(name));
  // Null covers three cases: no locators control, no locator of that name, and a locator whose
  // transform was never assigned.
  return locator && locator->locatorTransform ? &locator->locatorTransform->transform() : nullptr;
}

glm::vec3 PlayerControl::GetBodyCenter() const {
  return _collisionControl ? _collisionControl->GetWorldCenter() : transform().position();
}

// The pointer leads into the current attributes model. OnSpawned may install another model, so
// fetch it again after a respawn instead of keeping it.
float* PlayerControl::Attribute(std::string_view name) const {
  AttributesModel* model = _attributesControl ? _attributesControl->attributesModel() : nullptr;
  return model ? model->Field(name) : nullptr;
}

// The parts are optional and independent: one is skipped when the description lacks it or the body
// has no control for it. Subscribe comes last, so what the controls raise while their parts are
// put in place is not passed on, apart from trigger contacts, whose links survive from the first
// spawn.
void PlayerControl::OnSpawned(CharacterContainer* container, engine::di::IMemoryPool& pool) {
  _characterContainer = container;
  _pool = &pool;
  if (!container) {  // a bare body, with no model nor rigid body
    Subscribe();
    return;
  }

  if (container->ServiceLocatorsModel && _serviceLocators) {
    engine::GameObject* anchors =
        engine::GameObject::Instantiate(*container->ServiceLocatorsModel, &transform());
    anchors->SetActive(true);
    _serviceLocators->SetModel(anchors->GetComponent<ServiceLocatorModel>());
  }
  if (container->AttributeModel && _attributesControl)
    if (auto* model = container->AttributeModel->GetComponent<AttributesModel>())
      _attributesControl->SetModel(*model);
  if (container->CollisionModel && _collisionControl)
    if (auto* model = container->CollisionModel->GetComponent<game::CollisionModel>())
      _collisionControl->SetModel(*model);

  SetModel(*container);
  CopyModel(*container);
  Subscribe();
}

void PlayerControl::SetModel(CharacterContainer& container) {
  gameObject().name = "PlayerControl (" + container.gameObject().name + ")";
  _rigidBody = GetComponent<engine::Rigidbody>();
  // A pooled body comes through here on every spawn, so the rigid body it already has is reused
  // and one is added only when missing.
  if (!_rigidBody) _rigidBody = gameObject().AddComponent<engine::Rigidbody>();
  if (const engine::Rigidbody* settings = container.Rigidbody) {
    _rigidBody->SetMass(settings->mass());
    _rigidBody->SetDrag(settings->drag());
    _rigidBody->SetInterpolation(settings->interpolation());
  }
  // Set whatever the description's rigid body says; only mass, drag and interpolation are taken
  // from it. With rotation frozen, collisions cannot topple the character, and turning is left to
  // code that sets the rotation.
  _rigidBody->SetUseGravity(true);
  _rigidBody->SetConstraints(engine::RigidbodyConstraints::FreezeRotation);
}

void PlayerControl::CopyModel(CharacterContainer& container) {
  const engine::GameObject* source = container.Mesh;
  // A fixed mesh wins over the skins. Without one, the saved skin id picks the skin: with ids 0, 1
  // and 2 and a saved 1, the second is worn; with a saved 7 the fallback below takes the first. If
  // two skins share an id, the later one is used.
  if (!source && !container.skin.empty()) {
    const int wanted = _gameDataControl ? int(_gameDataControl->GetPlayerPrefsData().idSkinItem) : 0;
    for (GameSkinMesh* skin : container.skin)
      if (skin && skin->id == wanted) source = &skin->gameObject();
    // A saved skin this description does not have would leave the character invisible and
    // without animation, which stops the game at the shot: wear the first skin instead.
    if (!source && container.skin.front()) {
      engine::Debug::LogError(engine::Format("{0} has no skin with id {1}; wearing skin {2}",
                                             container.gameObject().name, wanted,
                                             container.skin.front()->id));
      source = &container.skin.front()->gameObject();
    }
  }
  if (!source) return;

  engine::Transform* parent = _viewControl ? &_viewControl->transform() : &transform();
  engine::GameObject* model = engine::GameObject::Instantiate(*source, parent);
  model->transform().SetPositionAndRotation(glm::vec3(0.0f), glm::quat(1, 0, 0, 0));
  model->SetActive(true);
  _model = model;
  // The three controls get the same copy, so the view vector, the animation and the ragdoll all
  // refer to one model.
  if (_viewControl) _viewControl->SetModel(model);
  if (_animationControl) _animationControl->SetModel(model);
  if (_ragdollControl) _ragdollControl->SetModel(model);
}

// Rebuilds the links from scratch, so a second spawn does not leave doubled handlers. Many
// handlers capture the control pointers directly, so the controls must outlive the links.
void PlayerControl::Subscribe() {
  auto& out = _links;
  out.clear();
  IAttributesControl* attributes = _attributesControl;
  IAnimationControl* animation = _animationControl;
  ICollisionControl* collision = _collisionControl;
  IRagdollControl* ragdoll = _ragdollControl;

  if (attributes) {
    out.push_back(attributes->AttributeChanged.Subscribe(
        [this](const std::string& n, const std::string& o, const std::string& v) {
          PlayerAttributeChangedEvent.Invoke(n, o, v);
        }));
    out.push_back(
        attributes->AttributeChangedParsed.Subscribe([this](const std::string& n, float o, float v) {
          PlayerAttributeChangedParsedEvent.Invoke(n, o, v);
          // Health going from 100 to 80 raises (100, 80), and 80 to 80 raises it too; 80 to 90
          // does not.
          if (n == "health" && o >= v) PlayerDamageTakenEvent.Invoke(o, v);
        }));
    // By the contract of IAttributesControl this comes with every change that leaves health at or
    // below zero, so listeners must cope with more than one PlayerStartDyingEvent per life.
    out.push_back(attributes->AllHealthLostEvent.Subscribe([this] { PlayerStartDyingEvent.Invoke(this); }));
  }
  if (animation) {
    out.push_back(animation->AnimationEventDie.Subscribe([this] {
      PlayerDiedEvent.Invoke(this);
      PlayerDiedEventNoArgs.Invoke();
      // Deactivation comes after both events, so their listeners still find the character active.
      gameObject().SetActive(false);
    }));
    out.push_back(animation->AnimationEventCall.Subscribe(
        [this](const std::string& name) { PlayerAnimationEventCall.Invoke(name); }));
    out.push_back(
        animation->OnDeltaPosition.Subscribe([this](glm::vec3 d) { PlayerOnDeltaPosition.Invoke(d); }));
    out.push_back(
        animation->OnDeltaRotation.Subscribe([this](glm::quat q) { PlayerOnDeltaRotation.Invoke(q); }));
  }
  // The trigger re-raises stay for the body's whole life, across despawns.
  if (collision && !_triggersBound) {
    // Held in members of their own because clearing _links would end them. The flag keeps a
    // respawn from subscribing again, which would report each contact twice.
    _triggerEnter = collision->TriggerEnterEvent.Subscribe(
        [this](engine::Collider& c) { PlayerTriggerEnterEvent.Invoke(c); });
    _triggerStay = collision->TriggerStayEvent.Subscribe(
        [this](engine::Collider& c) { PlayerTriggerStayEvent.Invoke(c); });
    _triggersBound = true;
  }
  // The ragdoll listens to the body's own event because StartDying needs the character, which
  // AllHealthLostEvent does not carry.
  if (ragdoll)
    out.push_back(
        PlayerStartDyingEvent.Subscribe([ragdoll](IPlayerControl* self) { ragdoll->StartDying(self); }));
  if (attributes && collision)
    out.push_back(attributes->AllHealthLostEvent.Subscribe([collision] { collision->Disable(); }));
  if (attributes && animation) {
    out.push_back(attributes->AttributeChanged.Subscribe(
        [animation](const std::string& n, const std::string& o, const std::string& v) {
          animation->AttributeChanged(n, o, v);
        }));
    out.push_back(attributes->AllHealthLostEvent.Subscribe([animation] { animation->PlayerStartDying(); }));
  }
  // This closes the damage loop. With health 10 and damage 10, the collision control reports the
  // hit and the attributes control lowers health to 0. AllHealthLostEvent then starts the ragdoll,
  // switches the colliders off and plays the death; the change events follow, with the hit
  // reaction and PlayerDamageTakenEvent (10, 0).
  if (collision && attributes) {
    out.push_back(collision->PlayerRecieveDamaged.Subscribe(
        [attributes](const IDamageData& d) { attributes->RecieveDamage(d); }));
    out.push_back(collision->OnObjectPicked.Subscribe(
        [attributes](const PickedData& p) { attributes->OnObjectPicked(p); }));
  }
  if (collision && ragdoll)
    out.push_back(collision->PlayerRecieveRagdollImpulse.Subscribe(
        [ragdoll](const RagdollImpulseData& d) { ragdoll->RecieveRagdollImpulse(d); }));
}

void PlayerControl::OnDespawned() {
  // Links go first, so nothing the controls raise while being disposed reaches the body's
  // listeners. The view control is left alone, as its Dispose throws.
  _links.clear();
  if (_attributesControl) _attributesControl->Dispose();
  if (_collisionControl) _collisionControl->Dispose();
  _characterContainer = nullptr;
}

IOverheadView* PlayerControl::CreateHUD(const IOverheadDisplays& displays, IPlayerControl* character,
                                        IActor* actor) {
  engine::GameObject* canvas = displays.OverheadDisplayCanvas();
  std::shared_ptr<const engine::Prefab> display = displays.OverheadDisplayTemplate();
  if (!display || !canvas) return nullptr;
  engine::GameObject* hud =
      MegaPool::Instantiate(nullptr, display, glm::vec3(0.0f), glm::quat(1, 0, 0, 0), &canvas->transform());
  // Zeroing the local placement puts the display at the canvas's own origin, whatever placement
  // the pooled copy came with.
  hud->transform().SetLocalPosition(glm::vec3(0.0f));
  hud->transform().SetLocalRotation(glm::quat(1, 0, 0, 0));
  auto* view = hud->GetComponentInChildren<IOverheadView>(true);
  if (view) view->SetCharacter(character, actor, canvas);
  return view;
}

namespace {

// The scope's own registry is preferred to the shared instance. The result can be null, so callers
// check it.
PlayersManager* Registry(engine::di::Container& scope) {
  if (auto* players = scope.TryResolve<PlayersManager>()) return players;
  return PlayersManager::Instance();
}

// Call it after SetActor: the display is given the actor the character has at this moment.
void CreateHUDIfWanted(engine::di::Container& scope, PlayerControl* character) {
  if (auto* displays = scope.TryResolve<IOverheadDisplays>())
    character->SetOverheadView(PlayerControl::CreateHUD(*displays, character, character->actor()));
}

}  // namespace

PlayerControl* PlayerControl::Factory::Create(CharacterContainer* container) {
  PlayerControl* character = PooledFactory::Create(container);
  // Without a scope there is nowhere to look up an actor factory, registry or display source, so
  // the bare body is returned.
  if (!_scope) return character;
  if (auto* actors = _scope->TryResolve<Actor::Factory>()) character->SetActor(actors->Create(character));
  if (PlayersManager* players = Registry(*_scope)) players->RegisterPlayer(character);
  CreateHUDIfWanted(*_scope, character);
  return character;
}

PlayerControl* PlayerControl::NPCFactory::Create(CharacterContainer* container) {
  PlayerControl* character = PooledFactory::Create(container);
  if (!_scope) return character;
  if (auto* actors = _scope->TryResolve<NNPCActor::NPSFactory>())
    character->SetActor(actors->Create(character, container ? container->NpcType : NPCType::Regular));
  CreateHUDIfWanted(*_scope, character);
  // Opponents are registered after their display is made, whereas Factory::Create registers
  // players before it; code run by RegisterPlayer cannot count on this spawn's display.
  if (PlayersManager* players = Registry(*_scope)) players->RegisterEnemy(character);
  return character;
}

// Both required arguments are checked before anything is created, so a throw leaves no
// half-finished character. The actor and position must already be set, because the display takes
// the first and the spawn effect appears at the second.
void PlayerControlFactory::Init(IPlayerControl* control,
                                const std::shared_ptr<const engine::Prefab>& displayTemplate,
                                const std::shared_ptr<const engine::Prefab>& spawnEffectTemplate,
                                std::string_view layerName,
                                const std::function<void(IPlayerControl*)>& registerFunction) {
  if (!control) throw std::invalid_argument("Value cannot be null. (Parameter 'control')");
  if (!registerFunction) throw std::invalid_argument("Value cannot be null. (Parameter 'registerFunction')");
  engine::GameObject* globalPool = GlobalPool::Instance() ? &GlobalPool::Instance()->gameObject() : nullptr;
  if (displayTemplate) {
    // The canvas is looked up by object name, so renaming it in the scene breaks the link: the
    // display is then created without a parent and its view receives a null canvas.
    engine::GameObject* canvas = engine::GameObject::Find("HUDCanvasComposition");
    engine::GameObject* hud =
        MegaPool::Instantiate(globalPool, displayTemplate, glm::vec3(0.0f), glm::quat(1, 0, 0, 0),
                              canvas ? &canvas->transform() : nullptr);
    hud->transform().SetLocalPosition(glm::vec3(0.0f));
    hud->transform().SetLocalRotation(glm::quat(1, 0, 0, 0));
    if (auto* view = hud->GetComponentInChildren<IOverheadView>(true))
      view->SetCharacter(control, control->actor(), canvas);
  }
  if (ICollisionControl* collision = control->collisionControl()) collision->SetLayer(layerName);
  if (spawnEffectTemplate)
    MegaPool::Instantiate(globalPool, spawnEffectTemplate, control->transform().position(),
                          glm::quat(1, 0, 0, 0));
  // Registration is last, so the callback receives a character that already has its display and
  // physics layer.
  registerFunction(control);
}

}  // namespace game
