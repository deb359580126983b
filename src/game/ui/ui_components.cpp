/*
 * Ties the interface's component classes to the strings that scene data uses for them. A
 * registration pairs a type name with an optional reader that fills the component's fields by
 * name; an action pairs a type name and a method name with a call on that component.
 * RegisterUiComponents is the one way in and runs the group functions, which leave their results
 * in the registry passed to them and in UiActions, reached through its static Register. The
 * strings are a contract with the scene data: a C++ member can be renamed freely, but a changed
 * string no longer matches the data that still uses the old one.
 */
#include "game/ui/ui_components.h"

#include "game/actors/game_skin_mesh.h"
#include "game/combat/health_bar_panel.h"
#include "game/ui/coin_burst.h"
#include "game/ui/consent_screen.h"
#include "game/ui/end_screen.h"
#include "game/ui/hud_view.h"
#include "game/ui/last_chance.h"
#include "game/ui/main_menu_control.h"
#include "game/ui/match_hud.h"
#include "game/ui/match_sounds.h"
#include "game/ui/navigation_buttons.h"
#include "game/ui/pause_controls.h"
#include "game/ui/play_button.h"
#include "game/ui/progress_bar.h"
#include "game/ui/settings_switches.h"
#include "game/ui/shop_item.h"
#include "game/ui/shop_ui.h"
#include "game/ui/sound_settings.h"
#include "game/ui/strike_countdown.h"
#include "game/ui/tutorial.h"
#include "game/ui/win_rewards.h"
#include "platform/core/component_registry.h"
#include "platform/core/field_reader.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/label.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_actions.h"
#include "platform/ui/ui_system.h"

namespace game {

namespace {

using engine::FieldReader;
using engine::ui::UiActions;

// A component's one pointer-down operation, bound by name from the interface scenes.
template <class T, auto Operation>
void Action(const char* type, const char* method) {
  // Operation is a template argument, so the lambda captures nothing and every method gets its own
  // instantiation. The string argument that comes with an action is dropped here, so Operation has
  // to be callable with no arguments; a method that needs the string is registered with UiActions
  // directly, as UIOpenURLButton is.
  UiActions::Register<T>(type, method, [](T& c, const std::string&) { (c.*Operation)(); });
}

void RegisterMainMenu(engine::ComponentRegistry& registry) {
  // The reader gets the component by reference and writes straight into its public members, so a
  // member that scenes should set must be public and listed here.
  registry.Register<MainMenuControl>("MainMenuControl", [](FieldReader& f, MainMenuControl& c) {
    f.Field("camera1", c.camera1);
    f.Field("camera2", c.camera2);
    f.Field("shopUI", c.shopUI);
    f.Field("mainMenuUI", c.mainMenuUI);
    f.Field("settingsUI", c.settingsUI);
    f.Field("_gameSkinMeshes", c._gameSkinMeshes);
    f.Field("_characterPivot", c._characterPivot);
  });
  // The method is given twice, as a pointer and as a string, and the compiler checks only the
  // pointer. A typing error in the string still builds and shows up only when a scene asks for the
  // name.
  Action<MainMenuControl, &MainMenuControl::GoToMainMenu>("MainMenuControl", "GoToMainMenu");
  Action<MainMenuControl, &MainMenuControl::GoToShop>("MainMenuControl", "GoToShop");
  Action<MainMenuControl, &MainMenuControl::GoToSettings>("MainMenuControl", "GoToSettings");
  Action<MainMenuControl, &MainMenuControl::CloseSettings>("MainMenuControl", "CloseSettings");
  registry.Register<PlayButton>(
      "PlayButton", [](FieldReader& f, PlayButton& c) { f.Field("_audioSource", c._audioSource); });
  Action<PlayButton, &PlayButton::StartGame>("PlayButton", "StartGame");
}

void RegisterSettingsSwitches(engine::ComponentRegistry& registry) {
  // The sound and vibration switches take a pair of sprites, one for each state, under the same
  // two field names. The names can repeat because each reader serves a single component type.
  registry.Register<UISoundButton>("UISoundButton", [](FieldReader& f, UISoundButton& c) {
    f.Field("turnOnSprite", c.turnOnSprite);
    f.Field("turnOffSprite", c.turnOffSprite);
  });
  registry.Register<UIVibrationButton>("UIVibrationButton", [](FieldReader& f, UIVibrationButton& c) {
    f.Field("turnOnSprite", c.turnOnSprite);
    f.Field("turnOffSprite", c.turnOffSprite);
  });
  // The quality switch takes nothing from the scene, so its reader is empty.
  registry.Register<UIQualityButton>("UIQualityButton", [](FieldReader&, UIQualityButton&) {});
  // The three switches share the method name OnPointerDownSwitch, and the type name passed with it
  // tells their actions apart. Both strings have to be right for a button to reach the intended
  // switch.
  Action<UISoundButton, &UISoundButton::OnPointerDownSwitch>("UISoundButton", "OnPointerDownSwitch");
  Action<UIQualityButton, &UIQualityButton::OnPointerDownSwitch>("UIQualityButton", "OnPointerDownSwitch");
  Action<UIVibrationButton, &UIVibrationButton::OnPointerDownSwitch>("UIVibrationButton",
                                                                     "OnPointerDownSwitch");
}

void RegisterConsentScreen(engine::ComponentRegistry& registry) {
  // The letter order in GDRPUI and UIAcceptGDRP is part of the key. Scene data has to spell it the
  // same way, so correcting it here alone would break the match.
  registry.Register<GDRPUI>("GDRPUI", [](FieldReader& f, GDRPUI& c) {
    f.Field("GDRPUIObject", c.GDRPUIObject);
    f.Field("BalanceUIObject", c.BalanceUIObject);
    f.Field("MainMenuUIObject", c.MainMenuUIObject);
    f.Field("backgroundAudioSource", c.backgroundAudioSource);
    f.Field("acceptButton", c.acceptButton);
  });
  Action<GDRPUI, &GDRPUI::Show>("GDRPUI", "Show");
  Action<GDRPUI, &GDRPUI::Hide>("GDRPUI", "Hide");
  // Registered without a reader: this type has no scene fields, and what it offers to scenes is
  // the action bound below.
  registry.Register<UIAcceptGDRP>("UIAcceptGDRP");
  Action<UIAcceptGDRP, &UIAcceptGDRP::OnPointerDown>("UIAcceptGDRP", "OnPointerDown");
  registry.Register<UIOpenURLButton>("UIOpenURLButton");
  // Bypasses the Action helper because this operation needs its argument. The string set on the
  // button is handed on as the URL, so one component type can serve several links.
  UiActions::Register<UIOpenURLButton>(
      "UIOpenURLButton", "OnPointerDown",
      [](UIOpenURLButton& c, const std::string& url) { c.OnPointerDown(url); });
}

void RegisterMatchEndButtons(engine::ComponentRegistry& registry) {
  registry.Register<StartNextStageButton>(
      "StartNextStageButton", [](FieldReader& f, StartNextStageButton& c) { f.Field("_text", c._text); });
  // The restart button is given the revive timer as a field, while the whole-level and exit
  // buttons below are registered with no fields at all.
  registry.Register<RestartCurrentStageButton>(
      "RestartCurrentStageButton",
      [](FieldReader& f, RestartCurrentStageButton& c) { f.Field("_reviveTimer", c._reviveTimer); });
  registry.Register<RestartWholeLevelButton>("RestartWholeLevelButton");
  registry.Register<ExitToMainMenuButton>("ExitToMainMenuButton");
  // These four buttons also share one method name, OnPointerDownButton, so the type string alone
  // separates moving on, restarting the stage, restarting the level and leaving for the menu.
  Action<StartNextStageButton, &StartNextStageButton::OnPointerDownButton>("StartNextStageButton",
                                                                           "OnPointerDownButton");
  Action<RestartCurrentStageButton, &RestartCurrentStageButton::OnPointerDownButton>(
      "RestartCurrentStageButton", "OnPointerDownButton");
  Action<RestartWholeLevelButton, &RestartWholeLevelButton::OnPointerDownButton>("RestartWholeLevelButton",
                                                                                 "OnPointerDownButton");
  Action<ExitToMainMenuButton, &ExitToMainMenuButton::OnPointerDownButton>("ExitToMainMenuButton",
                                                                           "OnPointerDownButton");
}

void RegisterEndScreens(engine::ComponentRegistry& registry) {
  // This reader does more than copy fields: the sprite arrives as a name that must be looked up,
  // and the target has to be wrapped in a handle.
  registry.Register<CoinBurst>("CoinBurst", [](FieldReader& f, CoinBurst& c) {
    std::string sprite;
    f.Field("sprite", sprite);
    // An empty name skips the lookup and leaves the component's sprite as it was constructed, so a
    // burst without a named sprite is not reported as an error.
    if (!sprite.empty()) {
      try {
        // The lookup goes through the UiSystem singleton while the scene is being read, so the
        // interface system and its sprites must be in place before a scene that names a sprite
        // here.
        c.sprite = engine::ui::UiSystem::Get().sprites().Get(sprite);
      } catch (const std::exception& e) {
        // A failed lookup is passed to the reader under the field's name, which lets the message
        // point at the scene field instead of surfacing as a bare lookup error.
        f.Fail("sprite", e.what());
      }
    }
    // The component stores a Handle, but the field is read as a plain pointer, so it goes through
    // this local first.
    engine::ui::RectTransform* target = nullptr;
    f.Field("target", target);
    // The handle is assigned only when the scene has the field. Otherwise the component's own
    // initial value stands and is not overwritten with a handle made from null.
    if (f.Has("target")) c.target = engine::Handle<engine::ui::RectTransform>(target);
    f.Field("coinSize", c.coinSize);
    f.Field("spreadRadius", c.spreadRadius);
    f.Field("spreadTime", c.spreadTime);
    f.Field("flyTime", c.flyTime);
    f.Field("stagger", c.stagger);
    f.Field("maxCoins", c.maxCoins);
  });
  // looseTitle is the spelling scenes must use, as are looseScreen and ShowLoose in the
  // last-chance group.
  registry.Register<UIEndScreen>("UIEndScreen", [](FieldReader& f, UIEndScreen& c) {
    f.Field("winTitle", c.winTitle);
    f.Field("looseTitle", c.looseTitle);
    f.Field("lastChance", c.lastChance);
  });
}

void RegisterWinRewards(engine::ComponentRegistry& registry) {
  registry.Register<UIWinScreenBalance>("UIWinScreenBalance", [](FieldReader& f, UIWinScreenBalance& c) {
    f.Field("_balanceText", c._balanceText);
    f.Field("_audioSource", c._audioSource);
  });
  registry.Register<UIDoubleReward>("UIDoubleReward", [](FieldReader& f, UIDoubleReward& c) {
    f.Field("_nextButton", c._nextButton);
    f.Field("_doubleRewardButton", c._doubleRewardButton);
    f.Field("coinBurst", c.coinBurst);
  });
  // UIDoubleReward does not subscribe to a button itself, so this binding is how a press reaches
  // OnPointerDown.
  Action<UIDoubleReward, &UIDoubleReward::OnPointerDown>("UIDoubleReward", "OnPointerDown");
  // Has no action on purpose: its OnCreate subscribes to the Button on its own object. A binding
  // by name on top of that would run OnClick twice for one press and ask for two ads.
  registry.Register<UIRewardAdButton>("UIRewardAdButton", [](FieldReader& f, UIRewardAdButton& c) {
    f.Field("rewardCurrency", c.rewardCurrency);
    f.Field("_currencyText", c._currencyText);
  });
}

void RegisterLastChance(engine::ComponentRegistry& registry) {
  registry.Register<UILastChance>(
      "UILastChance", [](FieldReader& f, UILastChance& c) { f.Field("looseScreen", c.looseScreen); });
  // ShowLoose can be bound to a button by name, and the revive timer below holds its own reference
  // in _uiLastChance.
  Action<UILastChance, &UILastChance::ShowLoose>("UILastChance", "ShowLoose");
  registry.Register<UIReviveTimer>("UIReviveTimer", [](FieldReader& f, UIReviveTimer& c) {
    f.Field("fillImage", c.fillImage);
    f.Field("progress", c.progress);
    f.Field("timeout", c.timeout);
    f.Field("_uiLastChance", c._uiLastChance);
  });
  // The fields are a label and a button, and no action is registered for this type, so a scene
  // cannot bind a press to it by name.
  registry.Register<UINoThanksLastChance>("UINoThanksLastChance",
                                          [](FieldReader& f, UINoThanksLastChance& c) {
                                            f.Field("_textLabel", c._textLabel);
                                            f.Field("_button", c._button);
                                          });
}

void RegisterMatchHud(engine::ComponentRegistry& registry) {
  registry.Register<HUDView>("HUDView", [](FieldReader& f, HUDView& c) {
    f.Field("healthBarPanel", c.healthBarPanel);
    f.Field("hudEmoji", c.hudEmoji);
    f.Field("hudPointer", c.hudPointer);
  });
  registry.Register<HUDEmoji>("HUDEmoji", [](FieldReader& f, HUDEmoji& c) {
    f.Field("_hudObject", c._hudObject);
    f.Field("_image", c._image);
    // Reads the seven emoji sprites in one loop. The first entry spells out std::pair so that the
    // element type, a C string and a pointer to the member, can be deduced; the other entries are
    // converted to it, so every member listed must have the same type. The pairs hold addresses
    // because the loop works on copies: the first pass calls f.Field with "_angry" and writes
    // through the pointer into c._angry itself.
    for (auto [name, sprite] : {std::pair{"_angry", &c._angry},
                                {"_confounded", &c._confounded},
                                {"_dizzy", &c._dizzy},
                                {"_openMouth", &c._openMouth},
                                {"_tearsOfJoy", &c._tearsOfJoy},
                                {"_slightlySmile", &c._slightlySmile},
                                {"_smileWithSunglasses", &c._smileWithSunglasses}})
      f.Field(name, *sprite);
  });
  registry.Register<UICountDownTimer>(
      "UICountDownTimer", [](FieldReader& f, UICountDownTimer& c) { f.Field("textField", c.textField); });
  registry.Register<UIBattlerTitle>(
      "UIBattlerTitle", [](FieldReader& f, UIBattlerTitle& c) { f.Field("textField", c.textField); });
  registry.Register<UICoinsCounter>("UICoinsCounter", [](FieldReader& f, UICoinsCounter& c) {
    f.Field("coinsCounter", c.coinsCounter);
    f.Field("coinsImage", c.coinsImage);
  });
}

void RegisterProgressBar(engine::ComponentRegistry& registry) {
  // A unit has four state members, for active, was unlocked, locked and passed, but only three
  // colours: the locked state has no colour field.
  registry.Register<UIProgressBarUnit>("UIProgressBarUnit", [](FieldReader& f, UIProgressBarUnit& c) {
    f.Field("number", c.number);
    f.Field("icon", c.icon);
    f.Field("_unitActiveIcon", c._unitActiveIcon);
    f.Field("_unitWasUnlocked", c._unitWasUnlocked);
    f.Field("_unitLocked", c._unitLocked);
    f.Field("_unitPassed", c._unitPassed);
    f.Field("_unitPassedColor", c._unitPassedColor);
    f.Field("_unitActiveColor", c._unitActiveColor);
    f.Field("_unitWasUnlockedColor", c._unitWasUnlockedColor);
  });
  registry.Register<UIProgressBarLine>("UIProgressBarLine", [](FieldReader& f, UIProgressBarLine& c) {
    f.Field("backgroundLine", c.backgroundLine);
    f.Field("filledLine", c.filledLine);
  });
  // The control ties the bar together: it refers to the units and the line registered above and to
  // the texts at both ends.
  registry.Register<UIProgressBarControl>("UIProgressBarControl",
                                          [](FieldReader& f, UIProgressBarControl& c) {
                                            f.Field("_progressBarUnits", c._progressBarUnits);
                                            f.Field("_barLine", c._barLine);
                                            f.Field("_leftBarText", c._leftBarText);
                                            f.Field("_rightBarText", c._rightBarText);
                                          });
}

void RegisterMatchControls(engine::ComponentRegistry& registry) {
  registry.Register<UIStrikeCountdownTimer>(
      "UIStrikeCountdownTimer",
      [](FieldReader& f, UIStrikeCountdownTimer& c) { f.Field("timerText", c.timerText); });
  // Only the four scene references are read. The tutorial's other public members, twiner, i and
  // subscribed, are run-time state and start from their initial values of null, 0 and false, so
  // they must not become scene fields.
  registry.Register<UITutorial>("UITutorial", [](FieldReader& f, UITutorial& c) {
    f.Field("_composition", c._composition);
    f.Field("_loopImage", c._loopImage);
    f.Field("_tapImage", c._tapImage);
    f.Field("_button", c._button);
  });
  // Carries only two events and no data, so there is nothing to read.
  registry.Register<TutorialControl>("TutorialControl");
  registry.Register<UIExitButton>("UIExitButton", [](FieldReader& f, UIExitButton& c) {
    f.Field("pauseScreen", c.pauseScreen);
    f.Field("_image", c._image);
  });
  Action<UIExitButton, &UIExitButton::OnPointerDown>("UIExitButton", "OnPointerDown");
  registry.Register<UIPauseScreen>("UIPauseScreen",
                                   [](FieldReader& f, UIPauseScreen& c) { f.Field("_no", c._no); });
}

// A list of shop item asset paths, loaded.
void ReadShopItems(FieldReader& f, const char* name, std::vector<std::shared_ptr<const ShopItem>>& list) {
  // The scene stores paths while the component holds loaded items, so the paths go into a local
  // list first.
  std::vector<std::string> paths;
  f.Field(name, paths);
  // Clearing first makes the field replace the list instead of adding to it, so reading a
  // component again does not double its items.
  list.clear();
  try {
    // Items keep the order of the paths. A throw ends the loop with the earlier items already in
    // the list: if the second of three paths fails, the list holds the first item and the third is
    // not tried.
    for (const std::string& path : paths) list.push_back(ShopItem::Load(path));
  } catch (const engine::SceneError& e) {
    // Only SceneError becomes a failure of this field; an exception of another type leaves the
    // reader. The sprite lookup of CoinBurst catches more widely, any std::exception.
    f.Fail(name, e.what());
  }
}

void RegisterShop(engine::ComponentRegistry& registry) {
  registry.Register<ShopUIItem>("ShopUIItem", [](FieldReader& f, ShopUIItem& c) {
    f.Field("icon", c.icon);
    f.Field("id", c.id);
    f.Field("priceText", c.priceText);
    f.Field("priceField", c.priceField);
    f.Field("shadowImage", c.shadowImage);
    f.Field("selection", c.selection);
    f.Field("_button", c._button);
  });
  registry.Register<UIBuyDialog>("UIBuyDialog", [](FieldReader& f, UIBuyDialog& c) {
    f.Field("yes", c.yes);
    f.Field("no", c.no);
    f.Field("dialogScreen", c.dialogScreen);
    f.Field("_shopUIItem", c._shopUIItem);
  });
  registry.Register<ShopUI>("ShopUI", [](FieldReader& f, ShopUI& c) {
    f.Field("contentContainer", c.contentContainer);
    f.Field("tileTemplate", c.tileTemplate);
    f.Field("_buyDialog", c._buyDialog);
    // The tiles' items come from this field and ShopControl's from its own _shopItems below. The
    // two lists are loaded separately, and nothing here compares them.
    ReadShopItems(f, "_itemsData", c._itemsData);
  });
  registry.Register<UIShopBalance>(
      "UIShopBalance", [](FieldReader& f, UIShopBalance& c) { f.Field("_balanceText", c._balanceText); });
  registry.Register<ShopControl>("ShopControl", [](FieldReader& f, ShopControl& c) {
    f.Field("_shopUI", c._shopUI);
    ReadShopItems(f, "_shopItems", c._shopItems);
  });
}

void RegisterSounds(engine::ComponentRegistry& registry) {
  // The three sound components take no fields and offer no actions; they are registered so that
  // scenes can place them by name.
  registry.Register<SoundSettings>("SoundSettings");
  registry.Register<WhistleSound>("WhistleSound");
  registry.Register<GoalSound>("GoalSound");
}

}  // namespace

// No group reads what another has registered, so the order of these calls carries no meaning here.
// A new group must be added to this list, or its types stay unknown to the registry.
void RegisterUiComponents(engine::ComponentRegistry& registry) {
  RegisterMainMenu(registry);
  RegisterSettingsSwitches(registry);
  RegisterConsentScreen(registry);
  RegisterMatchEndButtons(registry);
  RegisterEndScreens(registry);
  RegisterWinRewards(registry);
  RegisterLastChance(registry);
  RegisterMatchHud(registry);
  RegisterProgressBar(registry);
  RegisterMatchControls(registry);
  RegisterShop(registry);
  RegisterSounds(registry);
}

}  // namespace game
