// The game's sounds, synthesised so that no recording has to be shipped; each one when it is
// first used (a scene naming it, a source playing it), then kept for the whole process:
//   kick        a low thump with a short click (a shot)
//   pass        a lighter, higher tap
//   whistle     a referee's pea whistle: a high tone trilled by a fast vibrato
//   goal        a crowd cheer: band-limited noise swelling and fading, with a shouted overtone
//   coin        two bright blips (the balance counting up)
//   menu_music  a four-bar loop (bass, arpeggio, soft drums) that repeats seamlessly
// Noise comes from a fixed-seed generator, so the clips are the same on every run.
#include "game/effects/game_sounds.h"

#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_system.h"

namespace game {

namespace {

using engine::AudioClip;

constexpr float kRate = float(AudioClip::kSampleRate);
constexpr float kTau = 6.28318530718f;

struct Noise {
  uint32_t state;
  float Next() {
    state = state * 1664525u + 1013904223u;
    return float(state >> 8) / float(1u << 23) - 1.0f;
  }
};

std::vector<float> Silence(float seconds) {
  return std::vector<float>(size_t(seconds * kRate), 0.0f);
}

float Envelope(float t, float attack, float decay) {
  if (t < attack) return t / attack;
  return std::exp(-(t - attack) / decay);
}

void Normalise(std::vector<float>& s, float peak) {
  float m = 0.0f;
  for (float v : s) m = std::max(m, std::abs(v));
  if (m > 0.0f)
    for (float& v : s) v *= peak / m;
}

std::vector<float> Thump(float seconds, float f0, float f1, float sweep, float decay, float click,
                         uint32_t seed) {
  std::vector<float> s = Silence(seconds);
  Noise noise{seed};
  float phase = 0.0f;
  for (size_t i = 0; i < s.size(); ++i) {
    float t = float(i) / kRate;
    float f = f1 + (f0 - f1) * std::exp(-t / sweep);
    phase += kTau * f / kRate;
    float body = std::sin(phase) * Envelope(t, 0.002f, decay);
    float tap = noise.Next() * click * std::exp(-t / 0.012f);
    s[i] = body + tap;
  }
  Normalise(s, 0.9f);
  return s;
}

std::vector<float> Whistle() {
  std::vector<float> s = Silence(0.9f);
  float phase = 0.0f;
  for (size_t i = 0; i < s.size(); ++i) {
    float t = float(i) / kRate;
    // The pea rattling inside makes the pitch wobble about 30 times a second.
    float f = 2900.0f + 180.0f * std::sin(kTau * 31.0f * t);
    phase += kTau * f / kRate;
    float env = std::min(1.0f, t / 0.03f) * std::min(1.0f, (0.9f - t) / 0.08f);
    float trill = 0.75f + 0.25f * std::sin(kTau * 31.0f * t);
    s[i] = (std::sin(phase) + 0.2f * std::sin(2.0f * phase)) * env * trill;
  }
  Normalise(s, 0.7f);
  return s;
}

std::vector<float> Cheer() {
  const float seconds = 3.0f;
  std::vector<float> s = Silence(seconds);
  Noise noise{7};
  float low = 0.0f, band = 0.0f;
  for (size_t i = 0; i < s.size(); ++i) {
    float t = float(i) / kRate;
    float n = noise.Next();
    // Two one-pole filters make a band around the voice range.
    low += 0.08f * (n - low);
    band += 0.35f * (low - band);
    float voices = (low - band) * 2.5f + band * 0.6f;
    float swell = std::min(1.0f, t / 0.35f) * std::min(1.0f, (seconds - t) / 1.2f);
    float chant = 0.8f + 0.2f * std::sin(kTau * 2.2f * t) * std::sin(kTau * 0.7f * t);
    float shout = 0.12f * std::sin(kTau * (420.0f + 30.0f * std::sin(kTau * 3.0f * t)) * t) * swell;
    s[i] = voices * swell * chant + shout;
  }
  Normalise(s, 0.8f);
  return s;
}

std::vector<float> Coin() {
  std::vector<float> s = Silence(0.32f);
  for (size_t i = 0; i < s.size(); ++i) {
    float t = float(i) / kRate;
    float f = t < 0.07f ? 988.0f : 1319.0f;
    float local = t < 0.07f ? t : t - 0.07f;
    float env = Envelope(local, 0.003f, t < 0.07f ? 0.05f : 0.09f);
    // A softened square: odd harmonics falling off quickly.
    float w = kTau * f * t;
    s[i] = (std::sin(w) + std::sin(3.0f * w) / 5.0f + std::sin(5.0f * w) / 12.0f) * env;
  }
  Normalise(s, 0.6f);
  return s;
}

float NoteHz(int midi) {
  return 440.0f * std::exp2(float(midi - 69) / 12.0f);
}

std::vector<float> MenuMusic() {
  const float bpm = 112.0f;
  const float beat = 60.0f / bpm;
  const int bars = 4;
  std::vector<float> s = Silence(beat * 4.0f * float(bars));
  // C, A minor, F, G: root notes and triads (MIDI numbers).
  const int roots[bars] = {48, 45, 41, 43};
  const int triads[bars][3] = {{60, 64, 67}, {57, 60, 64}, {53, 57, 60}, {55, 59, 62}};
  Noise noise{11};
  auto add = [&](float start, float length, auto&& voice) {
    size_t a = size_t(start * kRate), n = size_t(length * kRate);
    for (size_t i = 0; i < n && a + i < s.size(); ++i) s[a + i] += voice(float(i) / kRate, length);
  };
  for (int bar = 0; bar < bars; ++bar) {
    float barStart = float(bar) * 4.0f * beat;
    for (int b = 0; b < 4; ++b) {
      float t0 = barStart + float(b) * beat;
      // Bass on every beat (triangle wave).
      float fb = NoteHz(roots[bar]);
      add(t0, beat * 0.9f, [&](float t, float len) {
        float x = std::fmod(t * fb, 1.0f);
        float tri = 4.0f * std::abs(x - 0.5f) - 1.0f;
        return 0.35f * tri * Envelope(t, 0.005f, 0.25f) * std::min(1.0f, (len - t) / 0.02f);
      });
      // Kick on beats 1 and 3, a hat on every off-beat.
      if (b % 2 == 0)
        add(t0, 0.18f, [&](float t, float) {
          float f = 50.0f + 90.0f * std::exp(-t / 0.03f);
          return 0.5f * std::sin(kTau * f * t) * std::exp(-t / 0.07f);
        });
      add(t0 + beat * 0.5f, 0.05f,
          [&](float t, float) { return 0.08f * noise.Next() * std::exp(-t / 0.012f); });
      // Arpeggio in eighths over the bar's triad.
      for (int e = 0; e < 2; ++e) {
        int note = triads[bar][(b * 2 + e) % 3] + ((b * 2 + e) % 6 >= 3 ? 12 : 0);
        float fa = NoteHz(note);
        add(t0 + float(e) * beat * 0.5f, beat * 0.45f, [&](float t, float len) {
          float w = kTau * fa * t;
          float tone = std::sin(w) + 0.3f * std::sin(2.0f * w) + 0.1f * std::sin(3.0f * w);
          return 0.16f * tone * Envelope(t, 0.004f, 0.12f) * std::min(1.0f, (len - t) / 0.01f);
        });
      }
    }
  }
  Normalise(s, 0.6f);
  return s;
}

// A maker that synthesises its clip on its first call and hands out that clip from then on.
template <class Synthesise>
engine::AudioSystem::ClipMaker Once(const char* name, Synthesise synthesise) {
  return [name, synthesise]() {
    static const std::shared_ptr<const AudioClip> clip = AudioClip::FromMono(name, synthesise());
    return clip;
  };
}

}  // namespace

void AddGameSounds(engine::AudioSystem& audio) {
  audio.AddLazyClip("kick", Once("kick", [] { return Thump(0.3f, 160.0f, 48.0f, 0.03f, 0.09f, 0.5f, 3); }));
  audio.AddLazyClip("pass",
                    Once("pass", [] { return Thump(0.18f, 320.0f, 140.0f, 0.02f, 0.04f, 0.35f, 5); }));
  audio.AddLazyClip("whistle", Once("whistle", [] { return Whistle(); }));
  audio.AddLazyClip("goal", Once("goal", [] { return Cheer(); }));
  audio.AddLazyClip("coin", Once("coin", [] { return Coin(); }));
  audio.AddLazyClip("menu_music", Once("menu_music", [] { return MenuMusic(); }));
}

}  // namespace game
