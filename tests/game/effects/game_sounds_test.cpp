// The game's sounds: synthesised on first use, each of a sensible length and audible.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "game/effects/game_sounds.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_system.h"
#include "support/engine_fixture.h"

namespace {

using GameSoundsTest = testing_support::EngineTest;

TEST_F(GameSoundsTest, EverySoundIsSynthesisedAndAudible) {
  auto& audio = engine::AudioSystem::Get();
  // The null device lets the test run on a machine without sound output.
  audio.SetDevice(engine::AudioSystem::Device::Null);
  game::AddGameSounds(audio);
  struct Case {
    const char* name;
    float minLength, maxLength;
  };
  // The lengths are wide bounds in seconds, so a sound can be tuned without touching the test.
  const Case cases[] = {{"kick", 0.1f, 0.5f}, {"pass", 0.05f, 0.5f}, {"whistle", 0.3f, 2.0f},
                        {"goal", 1.0f, 5.0f}, {"coin", 0.1f, 1.0f},  {"menu_music", 4.0f, 20.0f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto clip = audio.FindClip(c.name);
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->name, c.name);
    EXPECT_GE(clip->length(), c.minLength);
    EXPECT_LE(clip->length(), c.maxLength);
    float peak = 0.0f;
    for (float v : clip->samples) {
      // This has to come before the peak: std::max(peak, NaN) returns peak, so a broken sample
      // would otherwise go unnoticed.
      ASSERT_TRUE(std::isfinite(v));
      peak = std::max(peak, std::abs(v));
    }
    EXPECT_GT(peak, 0.3f);
    // Samples beyond 1.0 would be past full scale and could clip.
    EXPECT_LE(peak, 1.0f);
  }
}

}  // namespace
