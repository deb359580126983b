// The settings switches, the sound settings, haptic pulses and the match sounds, on the real game.
#include <vector>

#include <gtest/gtest.h>

#include "game/flow/combat_controller.h"
#include "game/game_fixture.h"
#include "game/persistence/game_data_control.h"
#include "game/persistence/player_prefs_data.h"
#include "game/ui/haptic_feedback.h"
#include "game/ui/match_sounds.h"
#include "game/ui/settings_switches.h"
#include "game/ui/sound_settings.h"
#include "platform/audio/audio_source.h"
#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/services/haptics.h"
#include "platform/ui/image.h"
#include "platform/ui/sprite.h"

namespace {

using testing_support::GameTest;

class RecordingHaptics : public engine::IHaptics {
 public:
  std::vector<engine::HapticPulse> pulses;
  void Pulse(engine::HapticPulse pulse) override { pulses.push_back(pulse); }
};

class SettingsTest : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    Boot();
    Frames(2);
  }

  // An object built inactive, as scene files build them, then activated.
  template <class Build>
  engine::GameObject* Make(Build build) {
    engine::GameObject* o = engine::GameObject::Create("Probe");
    // Inactive while build runs, so sprites, clips and flags set after AddComponent are in place
    // before the object is activated.
    o->SetActive(false);
    build(*o);
    o->SetActive(true);
    return o;
  }
};

TEST_F(SettingsTest, SwitchesShowTheSavedStateAndFlipAndSaveTheirMember) {
  struct Case {
    // A pointer to member lets one loop body check either field through Record().*c.member.
    int32_t game::PlayerPrefsData::*member;
    bool sound;
  };
  for (Case c : {Case{&game::PlayerPrefsData::sound, true}, Case{&game::PlayerPrefsData::vibration, false}}) {
    game::UIRecordSwitch* sw = nullptr;
    engine::GameObject* o = Make([&](engine::GameObject& g) {
      g.AddComponent<engine::ui::Image>();
      if (c.sound)
        sw = g.AddComponent<game::UISoundButton>();
      else
        sw = g.AddComponent<game::UIVibrationButton>();
      sw->turnOnSprite = "play";
      sw->turnOffSprite = "close";
    });
    Frames(1);
    EXPECT_TRUE(sw->enabled);  // a first start has both switches on
    EXPECT_EQ(o->GetComponent<engine::ui::Image>()->sprite->name, "play");
    sw->OnPointerDownSwitch();
    EXPECT_FALSE(sw->enabled);
    EXPECT_EQ(Record().*c.member, 0);
    EXPECT_EQ(o->GetComponent<engine::ui::Image>()->sprite->name, "close");
    const char* key = c.sound ? "\"sound\": 0" : "\"vibration\": 0";
    // Reads the file rather than the record in memory, which proves that the press also saved.
    EXPECT_NE(ReadFile(RecordPath()).find(key), std::string::npos) << key;
    sw->OnPointerDownSwitch();
    EXPECT_EQ(Record().*c.member, 1);
  }
}

TEST_F(SettingsTest, SoundOffMutesTheSourceBeforeItPlaysAndASaveUnmutesIt) {
  Record().sound = 0;
  // Saved before the probe exists, so the component has to pick up the state on its own start and
  // cannot rely on a later save.
  Record().Save();
  engine::AudioSource* source = nullptr;
  Make([&](engine::GameObject& g) {
    source = g.AddComponent<engine::AudioSource>();
    source->SetClip("kick");
    source->playOnAwake = true;
    g.AddComponent<game::SoundSettings>();
  });
  // Checked before a frame is stepped: with playOnAwake set, a later mute could let the sound be
  // heard.
  EXPECT_TRUE(source->mute);
  Frames(1);
  EXPECT_TRUE(source->mute);
  Record().sound = 1;
  Record().Save();
  // No frame passes after Save, so the unmuting has to happen during that call.
  EXPECT_FALSE(source->mute);
}

TEST_F(SettingsTest, HapticPulsesOnlyWhileVibrationIsOn) {
  RecordingHaptics haptics;
  engine::PlatformServices::SetHaptics(&haptics);
  auto& data = Service<game::IGameDataControl>();
  game::HapticFeedback::Light(data);
  // Set without a save, so the very next call must see the new value. Of the three calls the
  // middle one is dropped, leaving Light and Medium.
  Record().vibration = 0;
  game::HapticFeedback::Medium(data);
  Record().vibration = 1;
  game::HapticFeedback::Medium(data);
  // Cleared before the local recorder goes out of scope, so no dangling pointer stays registered.
  engine::PlatformServices::SetHaptics(nullptr);
  EXPECT_EQ(haptics.pulses,
            (std::vector<engine::HapticPulse>{engine::HapticPulse::Light, engine::HapticPulse::Medium}));
}

TEST_F(SettingsTest, WhistleBlowsOneAndAHalfGameSecondsAfterTheIntroStarts) {
  game::CombatController* combat =
      engine::GameObject::Create("Combat")->AddComponent<game::CombatController>();
  engine().rootContainer().BindInstance(combat);
  engine::AudioSource* source = nullptr;
  Make([&](engine::GameObject& g) {
    source = g.AddComponent<engine::AudioSource>();
    source->SetClip("whistle");
    g.AddComponent<game::WhistleSound>();
  });
  combat->IntroStarts();
  engine::Time::SetTimeScale(0.0f);  // a paused game holds the whistle
  // 120 frames would be 2 s at normal speed, past the whistle's 1.5 s, but at scale 0 none of it
  // counts.
  Frames(120);
  EXPECT_FALSE(source->isPlaying());
  engine::Time::SetTimeScale(1.0f);
  Frames(88);  // 1.47 s
  EXPECT_FALSE(source->isPlaying());
  // 88 + 3 = 91 frames, about 1.52 s, just past the mark.
  Frames(3);
  EXPECT_TRUE(source->isPlaying());
}

}  // namespace
