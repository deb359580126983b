#pragma once
// EngineSystem: a module (physics, animation, tweens, camera brain, renderer, input) that joins the
// frame loop. The engine calls each hook at its place in the frame, systems in ascending Order().
//
// Each system is reached through its static X::Get(): the current engine's, added on first use.
// Code that must not add one (leaving a system in a disable hook or a destructor) uses X::TryGet(),
// which returns nullptr when there is no current engine or the system was never added.
//
// The frame:
//   1 time   2 OnInput   3 physics steps: components' OnPhysicsStep, OnPhysicsStep(dt), routines
//   4 first-frame and per-frame hooks   5 routines, OnUpdatePhase (tweens), scene operations,
//   OnAfterUpdate (animation)   6 late hooks, OnLatePhase (late tweens, camera brain)
//   7 OnRender   8 end-of-frame routines, OnFrameEnd, destruction of objects
namespace engine {

class EngineSystem {
 public:
  virtual ~EngineSystem() = default;
  virtual int Order() const { return 0; }
  virtual void OnInput() {}
  virtual void OnPhysicsStep(float /*dt*/) {}
  virtual void OnUpdatePhase() {}
  virtual void OnAfterUpdate() {}
  virtual void OnLatePhase() {}
  virtual void OnRender() {}
  virtual void OnFrameEnd() {}
};

}  // namespace engine
