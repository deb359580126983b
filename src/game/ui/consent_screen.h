#pragma once
// The consent screen of the main menu and its two small buttons. GDRPUI hides its panel when
// created; Show() and Hide() swap it with the menu panels (the menu music comes back half a second
// after the panel closes). The link button opens an address in the system browser.
#include <string>

#include "platform/core/component.h"

namespace engine {
class Routine;
}

namespace game {

class GDRPUI : public engine::Component {
 public:
  engine::GameObject* GDRPUIObject = nullptr;
  engine::GameObject* BalanceUIObject = nullptr;
  engine::GameObject* MainMenuUIObject = nullptr;
  engine::GameObject* backgroundAudioSource = nullptr;
  engine::GameObject* acceptButton = nullptr;

  void OnCreate() override;
  void Show();
  void Hide();

 private:
  engine::Routine RestoreMusic();
};

class UIAcceptGDRP : public engine::Component {
 public:
  void OnPointerDown() {}
};

class UIOpenURLButton : public engine::Component {
 public:
  // Opens the address given by the scene's binding; a refused address is logged by the browser.
  void OnPointerDown(const std::string& URL);
};

}  // namespace game
