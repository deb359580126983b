#pragma once
// SoccerBallMegaSpawnDirector: creates the level's ball from its template (a plain copy) at the
// answered place and orientation, and hands it to the match rules as their ball, which starts their
// ball wiring. Asks again after a refusal.
#include <memory>

#include "game/spawning/mega_spawn_director_base.h"
#include "platform/core/prefab.h"

namespace game {

class SoccerController;

class SoccerBallMegaSpawnDirector : public MegaSpawnDirectorBase {
 public:
  std::shared_ptr<const engine::Prefab> _soccerBall;

  void Inject(engine::di::Container& container) override;
  // Throws std::logic_error naming the director's object when the template, its SoccerBall or the
  // match rules are missing; nothing is created then.
  void ComputeCallback(const SpawnActorCallback& callback) override;

 protected:
  MegaSpawnRequest Request() const override { return CharacterRequest(); }

 private:
  SoccerController* _soccerController = nullptr;
};

}  // namespace game
