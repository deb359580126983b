#pragma once
// Hits: what a damage dealer hands to a damage receiver.
//   IDamageData    one hit: its amount, the character that dealt it and its kind
//   HittingDamage  the record every dealer creates
//   HittingData    a hit description for effects (the camera shake); no dealer creates it
namespace engine {
class GameObject;
}

namespace game {

class PlayerControl;

enum class DamageSource : int { Weapon = 0, Spell = 1, Collision = 2, PlayerCollision = 3, Explosion = 4 };

class IDamageData {
 public:
  virtual ~IDamageData() = default;
  virtual float Damage() const = 0;
  virtual PlayerControl* DamageOwner() const = 0;
  virtual game::DamageSource DamageSource() const = 0;
};

class HittingDamage : public IDamageData {
 public:
  HittingDamage(PlayerControl* owner, float damage, game::DamageSource source)
      : damageOwner(owner), damageSource(source), damage(damage) {}

  float Damage() const override { return damage; }
  PlayerControl* DamageOwner() const override { return damageOwner; }
  game::DamageSource DamageSource() const override { return damageSource; }

  PlayerControl* damageOwner;
  game::DamageSource damageSource;
  float damage;
};

struct HittingData {
  HittingData(PlayerControl* owner, engine::GameObject* receiver, float damage)
      : damageOwner(owner), damageReciever(receiver), damage(damage) {}
  PlayerControl* damageOwner;
  engine::GameObject* damageReciever;
  float damage;
};

}  // namespace game
