/*
 * Ties the soccer interface's component types to the text names that scene data uses for them.
 * Each type goes into the component registry under a string, with a reader lambda where it has
 * fields to fill, and its pointer operations go separately into UiActions under a pair of type
 * name and method name. RegisterUiComponents is the one function visible outside and runs the
 * three groups in turn. The strings are independent of the C++ identifiers, so renaming a member
 * leaves the scene-side name as it was, while editing a string changes it.
 */
#include "soccer/ui/ui_components.h"

#include "platform/core/component_registry.h"
#include "platform/core/field_reader.h"
#include "platform/ui/ui_actions.h"
#include "soccer/ui/consent_screen.h"
#include "soccer/ui/match_sounds.h"
#include "soccer/ui/navigation_buttons.h"
#include "soccer/ui/play_button.h"
#include "soccer/ui/settings_switches.h"
#include "soccer/ui/sound_settings.h"

namespace game {

namespace {

using engine::FieldReader;
using engine::ui::UiActions;

// A component's one pointer-down operation, bound by name from the interface scenes.
template <class T, auto Operation>
void Action(const char* type, const char* method) {
  // Operation is a template argument, not a captured value, so the lambda captures nothing. The
  // string that comes with the event is dropped here, which limits this helper to methods called
  // without arguments.
  UiActions::Register<T>(type, method, [](T& c, const std::string&) { (c.*Operation)(); });
}

void RegisterMenuButtons(engine::ComponentRegistry& registry) {
  registry.Register<PlayButton>(
      "PlayButton", [](FieldReader& f, PlayButton& c) { f.Field("_audioSource", c._audioSource); });
  Action<PlayButton, &PlayButton::StartGame>("PlayButton", "StartGame");

  registry.Register<UISoundButton>("UISoundButton", [](FieldReader& f, UISoundButton& c) {
    f.Field("turnOnSprite", c.turnOnSprite);
    f.Field("turnOffSprite", c.turnOffSprite);
  });
  // Both switches read the same two field names, yet each needs its own lambda because the reader
  // is typed on its component.
  registry.Register<UIVibrationButton>("UIVibrationButton", [](FieldReader& f, UIVibrationButton& c) {
    f.Field("turnOnSprite", c.turnOnSprite);
    f.Field("turnOffSprite", c.turnOffSprite);
  });
  Action<UISoundButton, &UISoundButton::OnPointerDownSwitch>("UISoundButton", "OnPointerDownSwitch");
  Action<UIVibrationButton, &UIVibrationButton::OnPointerDownSwitch>("UIVibrationButton",
                                                                     "OnPointerDownSwitch");

  registry.Register<GDRPUI>("GDRPUI", [](FieldReader& f, GDRPUI& c) {
    f.Field("GDRPUIObject", c.GDRPUIObject);
    f.Field("BalanceUIObject", c.BalanceUIObject);
    f.Field("MainMenuUIObject", c.MainMenuUIObject);
    f.Field("backgroundAudioSource", c.backgroundAudioSource);
    f.Field("acceptButton", c.acceptButton);
  });
  Action<GDRPUI, &GDRPUI::Show>("GDRPUI", "Show");
  Action<GDRPUI, &GDRPUI::Hide>("GDRPUI", "Hide");
  // Registered without a reader, so this type takes no fields from the scene data.
  registry.Register<UIAcceptGDRP>("UIAcceptGDRP");
  Action<UIAcceptGDRP, &UIAcceptGDRP::OnPointerDown>("UIAcceptGDRP", "OnPointerDown");
  registry.Register<UIOpenURLButton>("UIOpenURLButton");
  // This one bypasses Action because its method needs the event's string, which it receives as the
  // URL.
  UiActions::Register<UIOpenURLButton>(
      "UIOpenURLButton", "OnPointerDown",
      [](UIOpenURLButton& c, const std::string& url) { c.OnPointerDown(url); });
}

void RegisterMatchEndButtons(engine::ComponentRegistry& registry) {
  registry.Register<StartNextStageButton>(
      "StartNextStageButton", [](FieldReader& f, StartNextStageButton& c) { f.Field("_text", c._text); });
  registry.Register<RestartCurrentStageButton>(
      "RestartCurrentStageButton",
      [](FieldReader& f, RestartCurrentStageButton& c) { f.Field("_reviveTimer", c._reviveTimer); });
  registry.Register<RestartWholeLevelButton>("RestartWholeLevelButton");
  registry.Register<ExitToMainMenuButton>("ExitToMainMenuButton");
  // The compiler does not compare the template arguments with the strings, so type, method and
  // both names have to be kept in step by hand.
  Action<StartNextStageButton, &StartNextStageButton::OnPointerDownButton>("StartNextStageButton",
                                                                           "OnPointerDownButton");
  Action<RestartCurrentStageButton, &RestartCurrentStageButton::OnPointerDownButton>(
      "RestartCurrentStageButton", "OnPointerDownButton");
  Action<RestartWholeLevelButton, &RestartWholeLevelButton::OnPointerDownButton>("RestartWholeLevelButton",
                                                                                 "OnPointerDownButton");
  Action<ExitToMainMenuButton, &ExitToMainMenuButton::OnPointerDownButton>("ExitToMainMenuButton",
                                                                           "OnPointerDownButton");
}

void RegisterSounds(engine::ComponentRegistry& registry) {
  registry.Register<SoundSettings>("SoundSettings");
  registry.Register<WhistleSound>("WhistleSound");
  registry.Register<GoalSound>("GoalSound");
}

}  // namespace

void RegisterUiComponents(engine::ComponentRegistry& registry) {
  RegisterMenuButtons(registry);
  RegisterMatchEndButtons(registry);
  RegisterSounds(registry);
}

}  // namespace game
