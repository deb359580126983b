/*
 * Swaps the consent panel with the menu's panels and silences the music object while the panel is
 * shown. SetActive skips references that are null, so a scene may leave some unset.
 */
#include "game/ui/consent_screen.h"

#include "platform/core/game_object.h"
#include "platform/core/routine.h"
#include "platform/services/browser.h"
#include "platform/services/platform_services.h"

namespace game {

namespace {

void SetActive(engine::GameObject* object, bool active) {
  if (object) object->SetActive(active);
}

}  // namespace

void GDRPUI::OnCreate() {
  SetActive(GDRPUIObject, false);
}

void GDRPUI::Show() {
  SetActive(GDRPUIObject, true);
  SetActive(BalanceUIObject, false);
  SetActive(MainMenuUIObject, false);
  SetActive(backgroundAudioSource, false);
}

void GDRPUI::Hide() {
  SetActive(GDRPUIObject, false);
  SetActive(BalanceUIObject, true);
  SetActive(MainMenuUIObject, true);
  // The wait runs as a routine, so the panels change at once and only the music lags.
  StartRoutine(RestoreMusic());
}

engine::Routine GDRPUI::RestoreMusic() {
  co_await engine::WaitSeconds{0.5f};
  SetActive(backgroundAudioSource, true);
}

void UIOpenURLButton::OnPointerDown(const std::string& URL) {
  // Without a browser service the press does nothing.
  if (engine::PlatformServices::HasBrowser()) engine::PlatformServices::browser().OpenURL(URL);
}

}  // namespace game
