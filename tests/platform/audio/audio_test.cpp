/*
 * Drives audio sources through simulated frames on the null device and reads the outcome back from
 * the audio system. The fixture registers named clips with makers, and a source given such a name
 * gets its clip from the system. Playing adds an entry to the played list and a voice that lasts
 * until the clip ends or the source is disabled, while mixing by hand shows what would be heard.
 * Further tests cover clips decoded from WAV files and clips named in scene files.
 */
#include <cmath>
#include <cstdint>
#include <fstream>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_components.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/audio_system.h"
#include "platform/core/game_object.h"
#include "platform/core/scene_manager.h"
#include "support/engine_fixture.h"

namespace {

class AudioTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    audio = &engine::AudioSystem::Get();
    // The null device is chosen before any source plays; playback is still recorded and timed, but
    // no output device is opened.
    audio->SetDevice(engine::AudioSystem::Device::Null);
    // Clips of the tests, made when first used: a half-second tone, a two-second loop, a blip.
    audio->AddLazyClip("tone", [] { return Tone("tone", 0.5f, 440.0f); });
    audio->AddLazyClip("music", [] { return Tone("music", 2.0f, 220.0f); });
    audio->AddLazyClip("blip", [] { return Tone("blip", 0.1f, 880.0f); });
  }
  // Builds a sine wave at half of full scale. The sample count is the duration times the mixer
  // rate, cut to a whole number, so the clip's length follows from the rate rather than being
  // stored separately.
  static std::shared_ptr<const engine::AudioClip> Tone(const char* name, float seconds, float hz) {
    std::vector<float> mono(size_t(seconds * float(engine::AudioClip::kSampleRate)));
    for (size_t i = 0; i < mono.size(); ++i)
      mono[i] = 0.5f * std::sin(6.2831853f * hz * float(i) / float(engine::AudioClip::kSampleRate));
    return engine::AudioClip::FromMono(name, mono);
  }
  // The object's name is part of what a play record reports, so tests compare against "Speaker".
  engine::AudioSource* MakeSource(const char* clip) {
    auto* source = engine::GameObject::Create("Speaker")->AddComponent<engine::AudioSource>();
    source->SetClip(clip);
    return source;
  }
  engine::AudioSystem* audio = nullptr;
};

TEST_F(AudioTest, NullDeviceRecordsAPlayOnceThatEndsWithItsClip) {
  auto* source = MakeSource("tone");
  source->volume = 0.5f;
  source->Play();
  ASSERT_EQ(audio->played().size(), 1u);
  const engine::PlayRecord& r = audio->played().front();
  EXPECT_EQ(r.clip, "tone");
  EXPECT_EQ(r.object, "Speaker");
  EXPECT_FALSE(r.oneShot);
  EXPECT_FALSE(r.loop);
  EXPECT_FLOAT_EQ(r.volume, 0.5f);
  EXPECT_TRUE(source->isPlaying());
  EXPECT_FALSE(audio->deviceOpen());

  const float length = source->clip->length();
  // The tone lasts 0.5 s, which is 30 frames at 60 per second. This stops at frame 28, and the 4
  // frames below reach 32, so the end is bracketed without depending on the exact frame.
  Frames(int(length * 60.0f) - 2);
  EXPECT_TRUE(source->isPlaying()) << "still sounding just before the clip's end";
  Frames(4);
  EXPECT_FALSE(source->isPlaying());
  EXPECT_EQ(audio->voiceCount(), 0);
  EXPECT_EQ(audio->played().size(), 1u) << "played once";
}

TEST_F(AudioTest, LoopsPlayOnMuteSilencesAndDisablingStops) {
  auto* music = MakeSource("music");
  music->loop = true;
  music->mute = true;
  music->Play();
  // The one-shot is started after the loop, so it is the last record and the loop is the first.
  music->PlayOneShot("blip");
  EXPECT_TRUE(audio->played().back().oneShot);
  EXPECT_TRUE(audio->played().front().muted);
  // For the two-second loop this is 150 frames, or 2.5 s: past one full round of the loop and far
  // past the 0.1 s blip.
  Frames(int(music->clip->length() * 60.0f) + 30);
  EXPECT_TRUE(music->isPlaying()) << "a loop outlives its clip";
  EXPECT_EQ(audio->voiceCount(), 1) << "the one-shot has ended";

  // Muted: nothing reaches the output; unmuted (synced at the end of the frame): sound.
  std::vector<float> out(2 * 8192, 0.0f);
  // The buffer holds two floats for each of the 8192 sample frames, one per channel.
  audio->Mix(out.data(), 8192);
  EXPECT_TRUE(std::all_of(out.begin(), out.end(), [](float v) { return v == 0.0f; }));
  music->mute = false;
  Frames(1);
  // Clearing the buffer ensures that any non-zero sample found below came from the second mix.
  std::fill(out.begin(), out.end(), 0.0f);
  audio->Mix(out.data(), 8192);
  EXPECT_TRUE(std::any_of(out.begin(), out.end(), [](float v) { return v != 0.0f; }));

  music->gameObject().SetActive(false);
  EXPECT_FALSE(music->isPlaying());
  music->Play();  // an inactive source plays nothing
  // A zero count shows both that disabling ended the loop's voice and that the refused play added
  // none.
  EXPECT_EQ(audio->voiceCount(), 0);
}

TEST_F(AudioTest, LazyClipsAreMadeOnFirstUseAndOnlyOnce) {
  int made = 0;
  audio->AddLazyClip("count", [&made] {
    ++made;
    return Tone("count", 0.2f, 300.0f);
  });
  EXPECT_EQ(made, 0);
  auto first = audio->FindClip("count");
  ASSERT_NE(first, nullptr);
  // Both lookups return the same shared clip, and the counter confirms that the second one did not
  // run the maker again.
  EXPECT_EQ(audio->GetClip("count"), first);
  EXPECT_EQ(made, 1);
  EXPECT_NEAR(first->length(), 0.2f, 1e-3f);
  // The two lookups differ only in how they report an unknown name: one returns null, the other
  // throws.
  EXPECT_EQ(audio->FindClip("trumpet"), nullptr);
  EXPECT_THROW(audio->GetClip("trumpet"), std::runtime_error);
}

// Writes a 16-bit mono PCM file with a 44-byte header. The numbers are written as they lie in
// memory, so the result is a valid WAV only on a little-endian machine.
void WriteWav(const std::string& path, const std::vector<int16_t>& mono, int rate) {
  std::ofstream f(path, std::ios::binary);
  auto u32 = [&](uint32_t v) { f.write(reinterpret_cast<const char*>(&v), 4); };
  auto u16 = [&](uint16_t v) { f.write(reinterpret_cast<const char*>(&v), 2); };
  uint32_t bytes = uint32_t(mono.size() * 2);
  f.write("RIFF", 4);
  // The RIFF size leaves out the first 8 bytes of the file: 22050 samples take 44100 bytes, giving
  // 44136 here.
  u32(36 + bytes);
  f.write("WAVEfmt ", 8);
  u32(16);
  u16(1);
  u16(1);
  u32(uint32_t(rate));
  // Bytes per second: one channel of two-byte samples.
  u32(uint32_t(rate * 2));
  u16(2);
  u16(16);
  f.write("data", 4);
  u32(bytes);
  f.write(reinterpret_cast<const char*>(mono.data()), std::streamsize(bytes));
}

TEST_F(AudioTest, WavFilesAreConvertedToTheMixerFormat) {
  // 16384 of 32768 is 0.5 as a float sample. As the signal is constant, resampling keeps that
  // value, and the check can use an index well inside the clip without mapping it between rates.
  std::vector<int16_t> mono(22050, 16384);  // one second at 22.05 kHz, half scale
  WriteWav((assets() / "beep.wav").string(), mono, 22050);
  auto* source = engine::GameObject::Create("Speaker")->AddComponent<engine::AudioSource>();
  source->SetClip("beep.wav");
  ASSERT_NE(source->clip, nullptr);
  EXPECT_NEAR(source->clip->length(), 1.0f, 0.01f);
  EXPECT_NEAR(source->clip->samples[1000], 0.5f, 0.01f);

  // The temporary stream closes at the end of the statement, so the text is on disk before the
  // clip is requested.
  std::ofstream(assets() / "broken.wav") << "not a wav";
  try {
    audio->GetClip("broken.wav");
    FAIL() << "expected an error";
  } catch (const std::runtime_error& e) {
    // The message has to name the file, so that a bad asset can be found from the error alone.
    EXPECT_NE(std::string(e.what()).find("broken.wav"), std::string::npos) << e.what();
  }
}

TEST_F(AudioTest, SceneFieldsNameClips) {
  // The component type must be registered before a scene that uses it is loaded.
  engine::RegisterAudioComponents(engine());
  WriteAsset("Scenes/Sound.scene", R"({"objects": [{"name": "Whistle", "components": [
      {"type": "AudioSource", "clip": "tone", "volume": 0.8, "playOnAwake": true}]}]})");
  WriteAsset("Scenes/Bad.scene", R"({"objects": [{"name": "X", "components": [
      {"type": "AudioSource", "clip": "trumpet"}]}]})");
  // With the build list set, scenes can be loaded by their short names below.
  engine().scenes().SetBuildList({"Scenes/Sound.scene", "Scenes/Bad.scene"});
  engine().scenes().LoadSceneNow("Sound");
  Frames(1);
  ASSERT_FALSE(audio->played().empty());
  EXPECT_EQ(audio->played().back().clip, "tone");
  EXPECT_FLOAT_EQ(audio->played().back().volume, 0.8f);
  try {
    // The unknown clip name fails the load itself instead of leaving a silent source behind.
    engine().scenes().LoadSceneNow("Bad");
    FAIL() << "expected an error";
  } catch (const std::exception& e) {
    EXPECT_NE(std::string(e.what()).find("trumpet"), std::string::npos) << e.what();
  }
}

}  // namespace
