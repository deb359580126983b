#pragma once
// InjectionHold: for as long as it lives, components attached anywhere wait for their services and
// hooks (see Engine::HoldInjection). A scope holds injection while it installs, so every component
// it binds sees every other binding of the scope; a template copy holds it while it is built.
#include "platform/core/engine.h"

namespace engine {

class InjectionHold {
 public:
  InjectionHold() { Engine::Get().HoldInjection(); }
  ~InjectionHold() { Engine::Get().ReleaseInjection(); }
  InjectionHold(const InjectionHold&) = delete;
  InjectionHold& operator=(const InjectionHold&) = delete;
};

}  // namespace engine
