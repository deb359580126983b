/*
 * Builds a set of humanoid animation clips in code and serves them by name. Each Make function
 * fills a ClipBuilder with bone tracks, either sampled from a function of normalised time or given
 * as keys in seconds, and Build turns it into a shared clip. The right-hand pass, dive and block
 * are mirrored from the left ones. A single Library holds the results; it is built on the first
 * lookup or name query and then only read. RegisterHumanoidClips offers the lookup to the clip
 * library under the source name "humanoid".
 */
#include "game/actors/humanoid_clips.h"

#include <cmath>
#include <functional>
#include <map>
#include <utility>

#include "game/actors/humanoid_rig.h"
#include "platform/animation/clip_library.h"
#include "platform/core/transform.h"

// Angle conventions of the rig (bones rest with identity rotations, the body faces +z):
//   x: a hanging limb swings backward for positive angles, forward for negative ones; the spine and
//      head lean forward for positive angles; a lower leg bends its knee for positive angles and a
//      lower arm bends its elbow for negative ones.
//   y: positive turns the front of a bone towards +x (the character's right).
//   z: positive moves a hanging limb towards +x; on the hips it tilts the body towards -x (left).
// So raising the left arm sideways is a negative z angle and raising the right arm a positive one.

namespace game {

using engine::Transform;
using engine::animation::AnimationClip;
using engine::animation::BoneTrack;
using engine::animation::ClipEvent;
using engine::animation::TrackKind;

namespace {

constexpr float kTau = 6.28318530718f;

using Euler = glm::vec3;
using Key = std::pair<float, glm::vec3>;  // (seconds, value)

// The argument counts in turns, not radians: Wave(0.25) is 1, and a phase of 0.25 makes a cosine.
// A looping clip needs the same value at u = 0 and u = 1, which whole cycles give; otherwise the
// pose jumps at the seam.
float Wave(float u, float cycles = 1.0f, float phase = 0.0f) {
  return std::sin(kTau * (u * cycles + phase));
}

class ClipBuilder {
 public:
  // samples counts the intervals of the sampled tracks and has no effect on keyed ones. For a sine
  // that swings twice per loop, 8 samples give four keys per swing and hit both peaks, while 12
  // give six and reach about 0.87 of them.
  ClipBuilder(std::string name, float length, bool loop, int samples = 12) : _samples(samples) {
    _clip.name = std::move(name);
    _clip.length = length;
    _clip.loop = loop;
  }

  // A rotation track sampled from fn(u), u the normalised clip time; fn returns Euler degrees.
  ClipBuilder& Rot(std::string_view bone, const std::function<Euler(float)>& fn) {
    BoneTrack& track = NewTrack(bone, TrackKind::Rotation);
    // Both ends are included, so n samples make n + 1 keys and the last lies on the clip's length.
    // A 0.8 s clip with 16 samples gets 17 keys, 0.05 s apart.
    for (int i = 0; i <= _samples; ++i) {
      float u = float(i) / float(_samples);
      track.times.push_back(u * _clip.length);
      track.rotations.push_back(Transform::Euler(fn(u)));
    }
    return *this;
  }
  // A rotation track from explicit keys (seconds, Euler degrees).
  ClipBuilder& RotKeys(std::string_view bone, std::initializer_list<Key> keys) {
    // Key times go in as written: nothing here sorts them or checks them against the clip's
    // length. The lists below all run in ascending time, and some end before the clip does.
    BoneTrack& track = NewTrack(bone, TrackKind::Rotation);
    for (const Key& k : keys) {
      track.times.push_back(k.first);
      track.rotations.push_back(Transform::Euler(k.second));
    }
    return *this;
  }
  // The hips' height above the model origin, sampled from fn(u).
  ClipBuilder& Height(const std::function<float(float)>& fn) {
    BoneTrack& track = NewTrack(bones::kHips, TrackKind::Height);
    for (int i = 0; i <= _samples; ++i) {
      float u = float(i) / float(_samples);
      track.times.push_back(u * _clip.length);
      // Height and position tracks share the vec3 list, so the height goes into y. With x at zero,
      // Mirror's change of sign on x does not affect it.
      track.positions.push_back({0.0f, fn(u), 0.0f});
    }
    return *this;
  }
  ClipBuilder& HeightKeys(std::initializer_list<std::pair<float, float>> keys) {
    BoneTrack& track = NewTrack(bones::kHips, TrackKind::Height);
    for (auto& k : keys) {
      track.times.push_back(k.first);
      track.positions.push_back({0.0f, k.second, 0.0f});
    }
    return *this;
  }
  // The hips' full local position (seconds, metres).
  ClipBuilder& HipsKeys(std::initializer_list<Key> keys) {
    // A position track also carries sideways and backward travel, which the fall, the dive and the
    // block need; other clips give the hips at most a height.
    BoneTrack& track = NewTrack(bones::kHips, TrackKind::Position);
    for (const Key& k : keys) {
      track.times.push_back(k.first);
      track.positions.push_back(k.second);
    }
    return *this;
  }
  ClipBuilder& Event(float seconds, std::string name) {
    _clip.events.push_back({seconds, std::move(name)});
    return *this;
  }

  std::shared_ptr<AnimationClip> Build() {
    // Finish runs once all tracks and events are in. The clip is then moved out, so a builder
    // gives one clip and must not be used again.
    _clip.Finish();
    return std::make_shared<AnimationClip>(std::move(_clip));
  }

 private:
  BoneTrack& NewTrack(std::string_view bone, TrackKind kind) {
    // No search for an existing track is made, so adding the same bone and kind twice leaves two
    // tracks. The returned reference is good only until the next call, because growing the list
    // may move its elements.
    BoneTrack& track = _clip.tracks.emplace_back();
    track.bone = std::string(bone);
    track.kind = kind;
    return track;
  }

  AnimationClip _clip;
  int _samples;
};

// The left-right mirror of a clip: tracks move to the opposite side's bones, rotations about y and z
// and positions along x change sign.
std::shared_ptr<AnimationClip> Mirror(const AnimationClip& clip, std::string name) {
  // Works on a copy, so the source clip stays usable. Finish is not called again: the source must
  // already be built, and key times are left as they are.
  auto out = std::make_shared<AnimationClip>(clip);
  out->name = std::move(name);
  for (BoneTrack& track : out->tracks) {
    // rfind with position 0 tests for a prefix; 4 and 5 are the lengths of the two words. The else
    // matters, as a track just renamed to the right would otherwise be turned back at once. Bones
    // on the middle line keep their names.
    if (track.bone.rfind("Left", 0) == 0)
      track.bone = "Right" + track.bone.substr(4);
    else if (track.bone.rfind("Right", 0) == 0)
      track.bone = "Left" + track.bone.substr(5);
    // Reflection across the body's middle plane keeps the turn about x and reverses those about y
    // and z. The dive's left arm at z = -170 becomes a right arm at z = 170, and its hips end at x
    // = 2.5 instead of -2.5.
    for (glm::quat& q : track.rotations) q = glm::quat(q.w, q.x, -q.y, -q.z);
    for (glm::vec3& p : track.positions) p.x = -p.x;
  }
  for (ClipEvent& e : out->events) {
    if (e.name == "FootL")
      e.name = "FootR";
    else if (e.name == "FootR")
      e.name = "FootL";
  }
  return out;
}

// A running gait. thigh, knee, arm, elbow in degrees; lean of the spine; bob of the hips in metres.
struct Gait {
  // Library fills this by position, so the order of the members matters. elbow and head are
  // constant angles, lean is the middle of a 2 degree sway, and the rest are swing sizes.
  float thigh, knee, arm, elbow, lean, bob, head;
};

// One loop is two steps. With Run's thigh of 40, the left thigh is at -40 (forward) and the right
// at 40 at u = 0.25, the moment of "FootL"; at u = 0.75 they have changed places and "FootR"
// fires. In a 0.6 s loop that is 0.15 s and 0.45 s. Each arm swings against the leg of its own
// side.
std::shared_ptr<AnimationClip> MakeGait(std::string name, float length, Gait g) {
  ClipBuilder b(std::move(name), length, true, 16);
  // Cuts off the negative half of a cosine, so a knee bends only while its leg swings forward. In
  // Run the left knee is at 10 + 75 = 85 degrees at u = 0 and stays at 10 from u = 0.25 to 0.75,
  // while that leg moves back; the right knee does the same half a loop later.
  auto kneeBend = [](float u, float phase) { return std::max(0.0f, std::cos(kTau * (u + phase))); };
  // Hips, chest and neck turn against each other: -6, 9 and -5 degrees at u = 0.25. The hips bob
  // once per step, highest as the legs pass each other and lowest with the legs spread. For Run
  // that is 0.03 m and 0.08 m below kHipsHeight.
  b.Rot(bones::kLeftUpperLeg, [g](float u) { return Euler(-g.thigh * Wave(u), 0, -2); })
      .Rot(bones::kRightUpperLeg, [g](float u) { return Euler(g.thigh * Wave(u), 0, 2); })
      .Rot(bones::kLeftLowerLeg,
           [g, kneeBend](float u) { return Euler(10 + g.knee * kneeBend(u, 0.0f), 0, 0); })
      .Rot(bones::kRightLowerLeg,
           [g, kneeBend](float u) { return Euler(10 + g.knee * kneeBend(u, 0.5f), 0, 0); })
      .Rot(bones::kLeftFoot, [](float u) { return Euler(-8 * Wave(u, 1, 0.25f), 0, 0); })
      .Rot(bones::kRightFoot, [](float u) { return Euler(8 * Wave(u, 1, 0.25f), 0, 0); })
      .Rot(bones::kLeftUpperArm, [g](float u) { return Euler(g.arm * Wave(u), 0, -8); })
      .Rot(bones::kRightUpperArm, [g](float u) { return Euler(-g.arm * Wave(u), 0, 8); })
      .Rot(bones::kLeftLowerArm, [g](float) { return Euler(-g.elbow, 0, 0); })
      .Rot(bones::kRightLowerArm, [g](float) { return Euler(-g.elbow, 0, 0); })
      .Rot(bones::kHips, [](float u) { return Euler(0, -6 * Wave(u), 0); })
      .Rot(bones::kSpine, [g](float u) { return Euler(g.lean + 2 * Wave(u, 2), 0, 0); })
      .Rot(bones::kChest, [](float u) { return Euler(2, 9 * Wave(u), 0); })
      .Rot(bones::kNeck, [](float u) { return Euler(0, -5 * Wave(u), 0); })
      .Rot(bones::kHead, [g](float) { return Euler(g.head, 0, 0); })
      .Height([g](float u) { return kHipsHeight - 0.03f - g.bob * 0.5f * (1 - std::cos(kTau * 2 * u)); })
      .Event(0.25f * length, "FootL")
      .Event(0.75f * length, "FootR");
  return b.Build();
}

std::shared_ptr<AnimationClip> MakeIdle() {
  // Spine, chest and head use phases of 0, 0.1 and 0.2, so they do not peak together. The pose at
  // u = 0 is close to the one MakeStop ends in; change them together.
  ClipBuilder b("Idle", 2.0f, true, 8);
  b.Rot(bones::kSpine, [](float u) { return Euler(2 + 1.5f * Wave(u), 0, 0); })
      .Rot(bones::kChest, [](float u) { return Euler(1.5f * Wave(u, 1, 0.1f), 0, 0); })
      .Rot(bones::kHead, [](float u) { return Euler(-2 * Wave(u, 1, 0.2f), 0, 0); })
      .Rot(bones::kLeftUpperArm, [](float u) { return Euler(0, 0, -7 - 1.5f * Wave(u)); })
      .Rot(bones::kRightUpperArm, [](float u) { return Euler(0, 0, 7 + 1.5f * Wave(u)); })
      .Rot(bones::kLeftLowerArm, [](float) { return Euler(-12, 0, 0); })
      .Rot(bones::kRightLowerArm, [](float) { return Euler(-12, 0, 0); })
      .Rot(bones::kLeftUpperLeg, [](float) { return Euler(-3, 0, -3); })
      .Rot(bones::kRightUpperLeg, [](float) { return Euler(-3, 0, 3); })
      .Rot(bones::kLeftLowerLeg, [](float) { return Euler(5, 0, 0); })
      .Rot(bones::kRightLowerLeg, [](float) { return Euler(5, 0, 0); })
      .Height([](float u) { return kHipsHeight - 0.01f - 0.005f * Wave(u); });
  return b.Build();
}

std::shared_ptr<AnimationClip> MakeIdleShift() {
  ClipBuilder b("IdleShift", 3.0f, true, 12);
  // The spine tilts against the hips by the same 3 degrees, which keeps the torso upright, and
  // both thighs take -3 * Wave(u), so the legs do not swing out with the hips. The knees bend in
  // turn: at u = 0.25 the right is at 8 degrees and the left at 4, at u = 0.75 the reverse.
  b.Rot(bones::kHips, [](float u) { return Euler(0, 0, 3 * Wave(u)); })
      .Rot(bones::kSpine, [](float u) { return Euler(3, 0, -3 * Wave(u)); })
      .Rot(bones::kHead, [](float u) { return Euler(0, 20 * Wave(u, 1, 0.25f), 0); })
      .Rot(bones::kLeftUpperArm, [](float) { return Euler(10, 0, -25); })
      .Rot(bones::kRightUpperArm, [](float) { return Euler(10, 0, 25); })
      .Rot(bones::kLeftLowerArm, [](float) { return Euler(-80, 0, 0); })
      .Rot(bones::kRightLowerArm, [](float) { return Euler(-80, 0, 0); })
      .Rot(bones::kLeftUpperLeg, [](float u) { return Euler(-2, 0, -4 - 3 * Wave(u)); })
      .Rot(bones::kRightUpperLeg, [](float u) { return Euler(-2, 0, 4 - 3 * Wave(u)); })
      .Rot(bones::kLeftLowerLeg, [](float u) { return Euler(4 + 4 * std::max(0.0f, -Wave(u)), 0, 0); })
      .Rot(bones::kRightLowerLeg, [](float u) { return Euler(4 + 4 * std::max(0.0f, Wave(u)), 0, 0); })
      .Height([](float u) { return kHipsHeight - 0.015f - 0.005f * std::fabs(Wave(u)); });
  return b.Build();
}

std::shared_ptr<AnimationClip> MakeReceive() {
  ClipBuilder b("Receive", 0.5f, false);
  // The pose peaks at 0.2 s: the right thigh lifts forward and inward, the standing knee gives and
  // the hips sink by 0.04 m. No event marks that moment.
  b.RotKeys(bones::kRightUpperLeg, {{0, {0, 0, 0}}, {0.2f, {-40, 0, -10}}, {0.5f, {0, 0, 0}}})
      .RotKeys(bones::kRightLowerLeg, {{0, {10, 0, 0}}, {0.2f, {35, 0, 0}}, {0.5f, {10, 0, 0}}})
      .RotKeys(bones::kLeftLowerLeg, {{0, {10, 0, 0}}, {0.2f, {25, 0, 0}}, {0.5f, {10, 0, 0}}})
      .RotKeys(bones::kSpine, {{0, {10, 0, 0}}, {0.2f, {20, 0, 0}}, {0.5f, {12, 0, 0}}})
      .RotKeys(bones::kHead, {{0, {5, 0, 0}}, {0.2f, {25, 0, 0}}, {0.5f, {8, 0, 0}}})
      .RotKeys(bones::kLeftUpperArm, {{0, {0, 0, -10}}, {0.2f, {-10, 0, -35}}, {0.5f, {0, 0, -10}}})
      .RotKeys(bones::kRightUpperArm, {{0, {0, 0, 10}}, {0.2f, {-10, 0, 35}}, {0.5f, {0, 0, 10}}})
      .RotKeys(bones::kLeftLowerArm, {{0, {-70, 0, 0}}, {0.5f, {-70, 0, 0}}})
      .RotKeys(bones::kRightLowerArm, {{0, {-70, 0, 0}}, {0.5f, {-70, 0, 0}}})
      .HeightKeys({{0, kHipsHeight - 0.04f}, {0.2f, kHipsHeight - 0.08f}, {0.5f, kHipsHeight - 0.04f}});
  return b.Build();
}

// A pass with the right foot to the left: the chest turns left and the foot sweeps across.
std::shared_ptr<AnimationClip> MakePassLeft() {
  ClipBuilder b("PassLeft", 0.8f, false);
  // The leg is drawn back until 0.25 s and swings through by 0.42 s, where its z of -20 carries it
  // across the body. The chest winds up 10 degrees to the right first, then turns 25 to the left
  // along with the hips and head. The clip has no event for the kick.
  b.RotKeys(
       bones::kRightUpperLeg,
       {{0, {0, 0, 0}}, {0.25f, {30, 0, 5}}, {0.42f, {-45, 0, -20}}, {0.6f, {-20, 0, -5}}, {0.8f, {0, 0, 0}}})
      .RotKeys(bones::kRightLowerLeg,
               {{0, {10, 0, 0}}, {0.25f, {70, 0, 0}}, {0.42f, {15, 0, 0}}, {0.8f, {10, 0, 0}}})
      .RotKeys(bones::kRightFoot, {{0, {0, 0, 0}}, {0.42f, {-10, -25, 0}}, {0.8f, {0, 0, 0}}})
      .RotKeys(bones::kLeftUpperLeg, {{0, {0, 0, 0}}, {0.42f, {-10, 0, -5}}, {0.8f, {0, 0, 0}}})
      .RotKeys(bones::kLeftLowerLeg, {{0, {10, 0, 0}}, {0.42f, {25, 0, 0}}, {0.8f, {10, 0, 0}}})
      .RotKeys(bones::kHips, {{0, {0, 0, 0}}, {0.42f, {0, -15, 0}}, {0.8f, {0, 0, 0}}})
      .RotKeys(bones::kChest, {{0, {0, 0, 0}}, {0.25f, {0, 10, 0}}, {0.42f, {5, -25, 0}}, {0.8f, {0, 0, 0}}})
      .RotKeys(bones::kHead, {{0, {0, 0, 0}}, {0.42f, {10, -20, 0}}, {0.8f, {0, 0, 0}}})
      .RotKeys(bones::kLeftUpperArm, {{0, {0, 0, -10}}, {0.42f, {20, 0, -45}}, {0.8f, {0, 0, -10}}})
      .RotKeys(bones::kRightUpperArm, {{0, {0, 0, 10}}, {0.42f, {-20, 0, 40}}, {0.8f, {0, 0, 10}}})
      .RotKeys(bones::kLeftLowerArm, {{0, {-60, 0, 0}}, {0.8f, {-60, 0, 0}}})
      .RotKeys(bones::kRightLowerArm, {{0, {-60, 0, 0}}, {0.8f, {-60, 0, 0}}})
      .HeightKeys({{0, kHipsHeight - 0.03f}, {0.42f, kHipsHeight - 0.07f}, {0.8f, kHipsHeight - 0.03f}});
  return b.Build();
}

// A right-footed shot. The "Strike" event marks the frame the foot meets the ball: early in the
// clip, because the game plays the wind-up in slow motion while the user aims.
std::shared_ptr<AnimationClip> MakeStrike() {
  ClipBuilder b("Strike", 1.0f, false);
  // The thigh goes from 45 degrees back at 0.3 s to 20 forward at 0.37 s and 70 forward at 0.44 s.
  // Thigh, shin and foot all have a key at 0.37 s, the time of the "Strike" event, so the contact
  // pose is exact; move that event and those keys together. The rest is recovery.
  b.RotKeys(bones::kRightUpperLeg, {{0, {0, 0, 0}},
                                    {0.3f, {45, 0, 5}},
                                    {0.37f, {-20, 0, 0}},
                                    {0.44f, {-70, 0, -5}},
                                    {0.7f, {-25, 0, 0}},
                                    {1.0f, {0, 0, 0}}})
      .RotKeys(
          bones::kRightLowerLeg,
          {{0, {10, 0, 0}}, {0.3f, {95, 0, 0}}, {0.37f, {35, 0, 0}}, {0.44f, {5, 0, 0}}, {1.0f, {5, 0, 0}}})
      .RotKeys(
          bones::kRightFoot,
          {{0, {0, 0, 0}}, {0.3f, {30, 0, 0}}, {0.37f, {0, 0, 0}}, {0.44f, {25, 0, 0}}, {1.0f, {0, 0, 0}}})
      .RotKeys(bones::kLeftUpperLeg,
               {{0, {0, 0, 0}}, {0.3f, {-20, 0, 0}}, {0.44f, {5, 0, 0}}, {1.0f, {0, 0, 0}}})
      .RotKeys(bones::kLeftLowerLeg,
               {{0, {10, 0, 0}}, {0.3f, {35, 0, 0}}, {0.44f, {20, 0, 0}}, {1.0f, {8, 0, 0}}})
      .RotKeys(bones::kSpine, {{0, {5, 0, 0}}, {0.3f, {-8, 0, 0}}, {0.44f, {15, 0, 0}}, {1.0f, {4, 0, 0}}})
      .RotKeys(bones::kChest, {{0, {0, 0, 0}}, {0.3f, {0, 20, 0}}, {0.44f, {5, -15, 0}}, {1.0f, {0, 0, 0}}})
      .RotKeys(bones::kHead, {{0, {10, 0, 0}}, {0.37f, {25, 0, 0}}, {1.0f, {5, 0, 0}}})
      .RotKeys(bones::kLeftUpperArm,
               {{0, {0, 0, -10}}, {0.3f, {-20, 0, -70}}, {0.44f, {20, 0, -50}}, {1.0f, {0, 0, -10}}})
      .RotKeys(bones::kRightUpperArm,
               {{0, {0, 0, 10}}, {0.3f, {35, 0, 30}}, {0.44f, {-30, 0, 45}}, {1.0f, {0, 0, 10}}})
      .RotKeys(bones::kLeftLowerArm, {{0, {-30, 0, 0}}, {1.0f, {-30, 0, 0}}})
      .RotKeys(bones::kRightLowerArm, {{0, {-30, 0, 0}}, {1.0f, {-30, 0, 0}}})
      .HeightKeys({{0, kHipsHeight - 0.02f},
                   {0.3f, kHipsHeight - 0.08f},
                   {0.44f, kHipsHeight - 0.04f},
                   {1.0f, kHipsHeight - 0.01f}})
      .Event(0.37f, "Strike");
  return b.Build();
}

std::shared_ptr<AnimationClip> MakeTackle() {
  ClipBuilder b("Tackle", 0.9f, false);
  // Pairs of near-equal keys at 0.25 s and 0.65 s hold the slide, with the hips at 0.5 m, the
  // right leg stretched out in front and the left knee folded to 120 degrees. The hips have a
  // height track only, so the clip itself has no forward travel.
  b.HeightKeys({{0, kHipsHeight}, {0.25f, 0.5f}, {0.65f, 0.5f}, {0.9f, kHipsHeight - 0.05f}})
      .RotKeys(bones::kSpine,
               {{0, {10, 0, 0}}, {0.25f, {-35, 0, 0}}, {0.65f, {-30, 0, 0}}, {0.9f, {5, 0, 0}}})
      .RotKeys(bones::kRightUpperLeg,
               {{0, {0, 0, 0}}, {0.25f, {-80, 0, 0}}, {0.65f, {-75, 0, 0}}, {0.9f, {0, 0, 0}}})
      .RotKeys(bones::kRightLowerLeg, {{0, {10, 0, 0}}, {0.25f, {5, 0, 0}}, {0.9f, {10, 0, 0}}})
      .RotKeys(bones::kLeftUpperLeg,
               {{0, {0, 0, 0}}, {0.25f, {-60, 0, -10}}, {0.65f, {-60, 0, -10}}, {0.9f, {0, 0, 0}}})
      .RotKeys(bones::kLeftLowerLeg,
               {{0, {10, 0, 0}}, {0.25f, {120, 0, 0}}, {0.65f, {120, 0, 0}}, {0.9f, {10, 0, 0}}})
      .RotKeys(bones::kLeftFoot,
               {{0, {0, 0, 0}}, {0.25f, {-50, 0, 0}}, {0.65f, {-50, 0, 0}}, {0.9f, {0, 0, 0}}})
      .RotKeys(bones::kLeftUpperArm, {{0, {0, 0, -10}}, {0.25f, {40, 0, -40}}, {0.9f, {0, 0, -10}}})
      .RotKeys(bones::kRightUpperArm, {{0, {0, 0, 10}}, {0.25f, {40, 0, 40}}, {0.9f, {0, 0, 10}}})
      .RotKeys(bones::kHead, {{0, {0, 0, 0}}, {0.25f, {30, 0, 0}}, {0.9f, {0, 0, 0}}});
  return b.Build();
}

std::shared_ptr<AnimationClip> MakeStop() {
  ClipBuilder b("Stop", 0.7f, false);
  // Starts from a stride, with the thighs at -25 and 20 and the arms opposed, and leans back at
  // 0.2 s to brake. The last keys repeat Idle's legs, arms and hip height at u = 0, and its spine
  // within one degree, so little moves when Idle follows.
  b.RotKeys(bones::kSpine, {{0, {12, 0, 0}}, {0.2f, {-10, 0, 0}}, {0.7f, {3, 0, 0}}})
      .RotKeys(bones::kLeftUpperLeg, {{0, {-25, 0, 0}}, {0.2f, {-25, 0, -4}}, {0.7f, {-3, 0, -3}}})
      .RotKeys(bones::kRightUpperLeg, {{0, {20, 0, 0}}, {0.2f, {15, 0, 4}}, {0.7f, {-3, 0, 3}}})
      .RotKeys(bones::kLeftLowerLeg, {{0, {20, 0, 0}}, {0.2f, {15, 0, 0}}, {0.7f, {5, 0, 0}}})
      .RotKeys(bones::kRightLowerLeg, {{0, {40, 0, 0}}, {0.2f, {30, 0, 0}}, {0.7f, {5, 0, 0}}})
      .RotKeys(bones::kLeftUpperArm, {{0, {25, 0, -10}}, {0.2f, {-20, 0, -20}}, {0.7f, {0, 0, -7}}})
      .RotKeys(bones::kRightUpperArm, {{0, {-25, 0, 10}}, {0.2f, {-20, 0, 20}}, {0.7f, {0, 0, 7}}})
      .RotKeys(bones::kLeftLowerArm, {{0, {-80, 0, 0}}, {0.7f, {-12, 0, 0}}})
      .RotKeys(bones::kRightLowerArm, {{0, {-80, 0, 0}}, {0.7f, {-12, 0, 0}}})
      .HeightKeys({{0, kHipsHeight - 0.05f}, {0.2f, kHipsHeight - 0.07f}, {0.7f, kHipsHeight - 0.01f}});
  return b.Build();
}

std::shared_ptr<AnimationClip> MakeHit() {
  ClipBuilder b("Hit", 0.4f, false);
  // There are no tracks for the hips or legs, so the clip says nothing about them. The jolt takes
  // 0.1 s and the recovery 0.3 s; the arms start and end at Idle's 7 degrees.
  b.RotKeys(bones::kSpine, {{0, {0, 0, 0}}, {0.1f, {-12, 0, 0}}, {0.4f, {2, 0, 0}}})
      .RotKeys(bones::kChest, {{0, {0, 0, 0}}, {0.1f, {-10, 8, 0}}, {0.4f, {0, 0, 0}}})
      .RotKeys(bones::kHead, {{0, {0, 0, 0}}, {0.1f, {-20, 0, 0}}, {0.4f, {0, 0, 0}}})
      .RotKeys(bones::kLeftUpperArm, {{0, {0, 0, -7}}, {0.1f, {-20, 0, -35}}, {0.4f, {0, 0, -7}}})
      .RotKeys(bones::kRightUpperArm, {{0, {0, 0, 7}}, {0.1f, {-20, 0, 35}}, {0.4f, {0, 0, 7}}});
  return b.Build();
}

// A fall onto the back; "Die" fires when the body has come to rest.
std::shared_ptr<AnimationClip> MakeDie() {
  ClipBuilder b("Die", 1.6f, false);
  // The hips need full positions here, because the body goes down and back, to 0.12 m up and 0.65
  // m behind. Their turn to -88 degrees about x lays the body down, as the spine ends at 0. "Die"
  // comes 0.1 s before the end; AnimationControl passes it on as AnimationEventDie.
  b.HipsKeys({{0, {0, kHipsHeight, 0}},
              {0.4f, {0, 0.8f, -0.2f}},
              {0.9f, {0, 0.15f, -0.6f}},
              {1.6f, {0, 0.12f, -0.65f}}})
      .RotKeys(bones::kHips, {{0, {0, 0, 0}}, {0.4f, {-25, 0, 0}}, {0.9f, {-85, 0, 0}}, {1.6f, {-88, 0, 0}}})
      .RotKeys(bones::kSpine, {{0, {0, 0, 0}}, {0.4f, {15, 0, 0}}, {0.9f, {0, 0, 0}}, {1.6f, {0, 0, 0}}})
      .RotKeys(bones::kHead, {{0, {0, 0, 0}}, {0.4f, {25, 0, 0}}, {1.0f, {-10, 15, 0}}, {1.6f, {-5, 20, 0}}})
      .RotKeys(bones::kLeftUpperLeg,
               {{0, {0, 0, 0}}, {0.4f, {-40, 0, -5}}, {0.9f, {-60, 0, -10}}, {1.6f, {-80, 0, -12}}})
      .RotKeys(bones::kRightUpperLeg,
               {{0, {0, 0, 0}}, {0.4f, {-20, 0, 5}}, {0.9f, {-70, 0, 8}}, {1.6f, {-85, 0, 10}}})
      .RotKeys(bones::kLeftLowerLeg,
               {{0, {5, 0, 0}}, {0.4f, {60, 0, 0}}, {0.9f, {30, 0, 0}}, {1.6f, {10, 0, 0}}})
      .RotKeys(bones::kRightLowerLeg,
               {{0, {5, 0, 0}}, {0.4f, {30, 0, 0}}, {0.9f, {20, 0, 0}}, {1.6f, {5, 0, 0}}})
      .RotKeys(bones::kLeftUpperArm,
               {{0, {0, 0, -7}}, {0.4f, {-40, 0, -60}}, {0.9f, {0, 0, -80}}, {1.6f, {0, 0, -85}}})
      .RotKeys(bones::kRightUpperArm,
               {{0, {0, 0, 7}}, {0.4f, {-40, 0, 60}}, {0.9f, {0, 0, 80}}, {1.6f, {0, 0, 85}}})
      .RotKeys(bones::kLeftLowerArm, {{0, {-10, 0, 0}}, {0.9f, {-30, 0, 0}}, {1.6f, {-20, 0, 0}}})
      .RotKeys(bones::kRightLowerArm, {{0, {-10, 0, 0}}, {0.9f, {-30, 0, 0}}, {1.6f, {-20, 0, 0}}})
      .Event(1.5f, "Die");
  return b.Build();
}

std::shared_ptr<AnimationClip> MakeCelebrate() {
  ClipBuilder b("Celebrate", 1.0f, true, 12);
  // The absolute value of Wave gives two knee dips per loop. At a dip the thighs are at -10 and
  // the knees at 20, so the shins slope back as much as the thighs slope forward and the feet stay
  // about under the hips, which sink by 0.04 m.
  b.Rot(bones::kLeftUpperArm, [](float u) { return Euler(-10, 0, -150 - 15 * Wave(u, 2)); })
      .Rot(bones::kRightUpperArm, [](float u) { return Euler(-10, 0, 150 + 15 * Wave(u, 2)); })
      .Rot(bones::kLeftLowerArm, [](float u) { return Euler(-20 - 15 * Wave(u, 2), 0, 0); })
      .Rot(bones::kRightLowerArm, [](float u) { return Euler(-20 - 15 * Wave(u, 2), 0, 0); })
      .Rot(bones::kSpine, [](float) { return Euler(-8, 0, 0); })
      .Rot(bones::kHead, [](float) { return Euler(-20, 0, 0); })
      .Rot(bones::kLeftLowerLeg, [](float u) { return Euler(10 + 10 * std::fabs(Wave(u)), 0, 0); })
      .Rot(bones::kRightLowerLeg, [](float u) { return Euler(10 + 10 * std::fabs(Wave(u)), 0, 0); })
      .Rot(bones::kLeftUpperLeg, [](float u) { return Euler(-5 - 5 * std::fabs(Wave(u)), 0, -3); })
      .Rot(bones::kRightUpperLeg, [](float u) { return Euler(-5 - 5 * std::fabs(Wave(u)), 0, 3); })
      .Height([](float u) { return kHipsHeight - 0.02f - 0.04f * std::fabs(Wave(u)); });
  return b.Build();
}

std::shared_ptr<AnimationClip> MakeCelebrateJump() {
  ClipBuilder b("CelebrateJump", 0.8f, true, 16);
  // air and crouch split one sine: the first half of the loop is flight, the second half the
  // crouch. The hips are 0.3 m up at u = 0.25, level at 0.5 and 0.12 m down at 0.75, so the crouch
  // both absorbs the landing and loads the next jump across the loop's seam.
  auto air = [](float u) { return std::max(0.0f, Wave(u)); };
  auto crouch = [](float u) { return std::max(0.0f, -Wave(u)); };
  b.Height([air, crouch](float u) { return kHipsHeight + 0.3f * air(u) - 0.12f * crouch(u); })
      .Rot(bones::kLeftUpperLeg, [crouch](float u) { return Euler(-40 * crouch(u), 0, -3); })
      .Rot(bones::kRightUpperLeg, [crouch](float u) { return Euler(-40 * crouch(u), 0, 3); })
      .Rot(bones::kLeftLowerLeg, [crouch](float u) { return Euler(5 + 70 * crouch(u), 0, 0); })
      .Rot(bones::kRightLowerLeg, [crouch](float u) { return Euler(5 + 70 * crouch(u), 0, 0); })
      .Rot(bones::kLeftUpperArm, [air](float u) { return Euler(-20, 0, -90 - 70 * air(u)); })
      .Rot(bones::kRightUpperArm, [air](float u) { return Euler(-20, 0, 90 + 70 * air(u)); })
      .Rot(bones::kLeftLowerArm, [](float) { return Euler(-30, 0, 0); })
      .Rot(bones::kRightLowerArm, [](float) { return Euler(-30, 0, 0); })
      .Rot(bones::kSpine, [crouch](float u) { return Euler(20 * crouch(u), 0, 0); })
      .Rot(bones::kHead, [](float) { return Euler(-15, 0, 0); });
  return b.Build();
}

std::shared_ptr<AnimationClip> MakeCelebrateFist() {
  ClipBuilder b("CelebrateFist", 1.2f, true, 12);
  // The arm pumps twice per loop. Twelve samples miss the peaks of that sine, so the keys take the
  // upper arm between about -14 and -66 degrees, not -10 and -70.
  b.Rot(bones::kRightUpperArm, [](float u) { return Euler(-40 - 30 * Wave(u, 2), 0, 50); })
      .Rot(bones::kRightLowerArm, [](float u) { return Euler(-100 - 20 * Wave(u, 2), 0, 0); })
      .Rot(bones::kLeftUpperArm, [](float) { return Euler(10, 0, -15); })
      .Rot(bones::kLeftLowerArm, [](float) { return Euler(-60, 0, 0); })
      .Rot(bones::kChest, [](float u) { return Euler(-5, -15 + 5 * Wave(u, 2), 0); })
      .Rot(bones::kSpine, [](float u) { return Euler(5 + 5 * Wave(u, 2), 0, 0); })
      .Rot(bones::kHead, [](float) { return Euler(-10, 10, 0); })
      .Rot(bones::kLeftUpperLeg, [](float u) { return Euler(-15 - 10 * std::fabs(Wave(u)), 0, -6); })
      .Rot(bones::kRightUpperLeg, [](float u) { return Euler(-15 - 10 * std::fabs(Wave(u)), 0, 6); })
      .Rot(bones::kLeftLowerLeg, [](float u) { return Euler(25 + 15 * std::fabs(Wave(u)), 0, 0); })
      .Rot(bones::kRightLowerLeg, [](float u) { return Euler(25 + 15 * std::fabs(Wave(u)), 0, 0); })
      .Height([](float u) { return kHipsHeight - 0.06f - 0.04f * std::fabs(Wave(u)); });
  return b.Build();
}

// Hands on the head, head bowed; the upper-body half of Despair, also usable on a masked layer.
void AddHeadInHands(ClipBuilder& b) {
  // Leaves the hips and legs without tracks, so a caller can add them without giving a bone a
  // second track of the same kind. Chest and head share a phase and turn to the same side
  // together.
  b.Rot(bones::kLeftUpperArm, [](float u) { return Euler(-140 + 4 * Wave(u), 0, -45); })
      .Rot(bones::kRightUpperArm, [](float u) { return Euler(-140 + 4 * Wave(u), 0, 45); })
      .Rot(bones::kLeftLowerArm, [](float) { return Euler(-120, 0, 0); })
      .Rot(bones::kRightLowerArm, [](float) { return Euler(-120, 0, 0); })
      .Rot(bones::kSpine, [](float u) { return Euler(8 + 3 * Wave(u), 0, 0); })
      .Rot(bones::kChest, [](float u) { return Euler(4, 6 * Wave(u, 1, 0.25f), 0); })
      .Rot(bones::kNeck, [](float) { return Euler(10, 0, 0); })
      .Rot(bones::kHead, [](float u) { return Euler(20, 15 * Wave(u, 1, 0.25f), 0); });
}

std::shared_ptr<AnimationClip> MakeHeadInHands() {
  ClipBuilder b("HeadInHands", 2.0f, true, 8);
  AddHeadInHands(b);
  return b.Build();
}

std::shared_ptr<AnimationClip> MakeDespair() {
  // Same length and sample count as HeadInHands, so both clips sway alike at equal times.
  ClipBuilder b("Despair", 2.0f, true, 8);
  AddHeadInHands(b);
  b.Rot(bones::kLeftUpperLeg, [](float) { return Euler(-2, 0, -4); })
      .Rot(bones::kRightUpperLeg, [](float) { return Euler(-2, 0, 4); })
      .Rot(bones::kLeftLowerLeg, [](float) { return Euler(4, 0, 0); })
      .Rot(bones::kRightLowerLeg, [](float) { return Euler(4, 0, 0); })
      .Height([](float u) { return kHipsHeight - 0.01f - 0.005f * Wave(u); });
  return b.Build();
}

std::shared_ptr<AnimationClip> MakeDespairKneel() {
  ClipBuilder b("DespairKneel", 2.5f, true, 8);
  // The height is an absolute 0.56 m, not an offset from kHipsHeight, so it has to be adjusted by
  // hand if the rig's legs change. Thighs at -5 plus knees at 95 leave the shins 90 degrees back,
  // flat along the ground.
  b.Height([](float u) { return 0.56f + 0.01f * Wave(u); })
      .Rot(bones::kLeftUpperLeg, [](float) { return Euler(-5, 0, -4); })
      .Rot(bones::kRightUpperLeg, [](float) { return Euler(-5, 0, 4); })
      .Rot(bones::kLeftLowerLeg, [](float) { return Euler(95, 0, 0); })
      .Rot(bones::kRightLowerLeg, [](float) { return Euler(95, 0, 0); })
      .Rot(bones::kLeftFoot, [](float) { return Euler(60, 0, 0); })
      .Rot(bones::kRightFoot, [](float) { return Euler(60, 0, 0); })
      .Rot(bones::kSpine, [](float u) { return Euler(25 + 4 * Wave(u), 0, 0); })
      .Rot(bones::kChest, [](float) { return Euler(10, 0, 0); })
      .Rot(bones::kHead, [](float u) { return Euler(30, 10 * Wave(u, 1, 0.25f), 0); })
      .Rot(bones::kLeftUpperArm, [](float) { return Euler(-20, 0, -5); })
      .Rot(bones::kRightUpperArm, [](float) { return Euler(-20, 0, 5); })
      .Rot(bones::kLeftLowerArm, [](float) { return Euler(-15, 0, 0); })
      .Rot(bones::kRightLowerArm, [](float) { return Euler(-15, 0, 0); });
  return b.Build();
}

std::shared_ptr<AnimationClip> MakeDespairHunch() {
  ClipBuilder b("DespairHunch", 2.0f, true, 8);
  // Half a cycle still joins up, as the sine is zero at both ends: the hips rise once by 0.01 m
  // and return. Spine and chest lean about 45 + 15 = 60 degrees forward, and the arms' -55 takes
  // back most of that, so they hang almost straight down.
  b.Height([](float u) { return kHipsHeight - 0.1f + 0.01f * Wave(u, 0.5f); })
      .Rot(bones::kLeftUpperLeg, [](float) { return Euler(-30, 0, -6); })
      .Rot(bones::kRightUpperLeg, [](float) { return Euler(-30, 0, 6); })
      .Rot(bones::kLeftLowerLeg, [](float) { return Euler(40, 0, 0); })
      .Rot(bones::kRightLowerLeg, [](float) { return Euler(40, 0, 0); })
      .Rot(bones::kSpine, [](float u) { return Euler(45 + 5 * Wave(u), 0, 0); })
      .Rot(bones::kChest, [](float) { return Euler(15, 0, 0); })
      .Rot(bones::kHead, [](float u) { return Euler(-15 + 10 * Wave(u), 0, 0); })
      .Rot(bones::kLeftUpperArm, [](float) { return Euler(-55, 0, -10); })
      .Rot(bones::kRightUpperArm, [](float) { return Euler(-55, 0, 10); })
      .Rot(bones::kLeftLowerArm, [](float) { return Euler(-10, 0, 0); })
      .Rot(bones::kRightLowerArm, [](float) { return Euler(-10, 0, 0); });
  return b.Build();
}

std::shared_ptr<AnimationClip> MakeKeeperReady() {
  ClipBuilder b("GoalkeeperReady", 1.0f, true, 8);
  // At u = 0 this pose (hips at 0.85 m, spine 22, thighs -38, knees 55, upper arms -50) is also
  // the first key of the dive, block and jump, so a save starts without a jolt. A change here has
  // to be repeated in those three. The head's -20 takes back most of the 22 + 5 degrees of lean.
  b.Height([](float u) { return 0.85f + 0.015f * Wave(u, 2); })
      .Rot(bones::kSpine, [](float) { return Euler(22, 0, 0); })
      .Rot(bones::kChest, [](float) { return Euler(5, 0, 0); })
      .Rot(bones::kHead, [](float) { return Euler(-20, 0, 0); })
      .Rot(bones::kLeftUpperLeg, [](float u) { return Euler(-38 - 3 * Wave(u, 2), 0, -12); })
      .Rot(bones::kRightUpperLeg, [](float u) { return Euler(-38 - 3 * Wave(u, 2), 0, 12); })
      .Rot(bones::kLeftLowerLeg, [](float u) { return Euler(55 + 5 * Wave(u, 2), 0, 0); })
      .Rot(bones::kRightLowerLeg, [](float u) { return Euler(55 + 5 * Wave(u, 2), 0, 0); })
      .Rot(bones::kLeftFoot, [](float) { return Euler(-15, 0, 0); })
      .Rot(bones::kRightFoot, [](float) { return Euler(-15, 0, 0); })
      .Rot(bones::kLeftUpperArm, [](float u) { return Euler(-50 + 3 * Wave(u, 2), 0, -25); })
      .Rot(bones::kRightUpperArm, [](float u) { return Euler(-50 + 3 * Wave(u, 2), 0, 25); })
      .Rot(bones::kLeftLowerArm, [](float) { return Euler(-40, 0, 0); })
      .Rot(bones::kRightLowerArm, [](float) { return Euler(-40, 0, 0); });
  return b.Build();
}

std::shared_ptr<AnimationClip> MakeKeeperIdle() {
  ClipBuilder b("GoalkeeperIdle", 2.0f, true, 8);
  // Hips and spine tilt by opposite amounts, up to 2 degrees, so the torso stays upright while the
  // hips sway.
  b.Height([](float u) { return kHipsHeight - 0.01f - 0.005f * Wave(u); })
      .Rot(bones::kHips, [](float u) { return Euler(0, 0, 2 * Wave(u)); })
      .Rot(bones::kSpine, [](float u) { return Euler(3, 0, -2 * Wave(u)); })
      .Rot(bones::kHead, [](float u) { return Euler(0, 10 * Wave(u, 1, 0.25f), 0); })
      .Rot(bones::kLeftUpperArm, [](float u) { return Euler(-5, 0, -15 - 3 * Wave(u)); })
      .Rot(bones::kRightUpperArm, [](float u) { return Euler(-5, 0, 15 + 3 * Wave(u)); })
      .Rot(bones::kLeftLowerArm, [](float) { return Euler(-25, 0, 0); })
      .Rot(bones::kRightLowerArm, [](float) { return Euler(-25, 0, 0); })
      .Rot(bones::kLeftUpperLeg, [](float) { return Euler(-3, 0, -6); })
      .Rot(bones::kRightUpperLeg, [](float) { return Euler(-3, 0, 6); })
      .Rot(bones::kLeftLowerLeg, [](float) { return Euler(6, 0, 0); })
      .Rot(bones::kRightLowerLeg, [](float) { return Euler(6, 0, 0); });
  return b.Build();
}

// A full-length dive to the left (-x): load, take off, a long stretch in the air with the arms past
// the head, land on the side ("Land"). The stretch spans the time a shot takes to reach the keeper
// (the dive starts as the shot begins; the ball passes 0.85 to 1.1 s later), and reaches from beside
// the keeper to the post, so a ball aimed at the side the keeper dives to meets its body.
std::shared_ptr<AnimationClip> MakeKeeperDiveLeft() {
  ClipBuilder b("GoalkeeperDiveLeft", 1.8f, false);
  // The travel lies in the hips track: 0.2 s to gather, 1.45 m of push-off in the next 0.25 s,
  // then a slower drift from -1.4 to -2.4 m until 1.25 s, which covers the time the ball passes.
  // At 1.5 s the hips are down at 0.27 m and rolled to 86 degrees, and "Land" fires; keep that
  // event on that key.
  b.HipsKeys({{0, {0, 0.85f, 0}},
              {0.2f, {0.05f, 0.75f, 0}},
              {0.45f, {-1.4f, 1.0f, 0.05f}},
              {0.75f, {-2.2f, 1.1f, 0.1f}},
              {1.25f, {-2.4f, 0.95f, 0.1f}},
              {1.5f, {-2.5f, 0.27f, 0.1f}},
              {1.8f, {-2.5f, 0.25f, 0.1f}}})
      .RotKeys(bones::kHips, {{0, {0, 0, 0}},
                              {0.2f, {0, 0, -5}},
                              {0.45f, {0, 0, 42}},
                              {0.7f, {0, 0, 50}},
                              {1.25f, {0, 0, 58}},
                              {1.5f, {0, 0, 86}},
                              {1.8f, {0, 0, 88}}})
      .RotKeys(bones::kSpine, {{0, {22, 0, 0}}, {0.25f, {28, 0, 0}}, {0.5f, {0, 0, 8}}, {1.6f, {0, 0, 5}}})
      .RotKeys(bones::kHead, {{0, {-20, 0, 0}}, {0.5f, {-10, 0, 0}}, {1.6f, {0, -10, 0}}})
      .RotKeys(bones::kLeftUpperArm,
               {{0, {-50, 0, -25}}, {0.25f, {-40, 0, -40}}, {0.5f, {0, 0, -170}}, {1.6f, {0, 0, -178}}})
      .RotKeys(bones::kRightUpperArm,
               {{0, {-50, 0, 25}}, {0.25f, {-40, 0, 30}}, {0.5f, {0, 0, 165}}, {1.6f, {0, 0, 160}}})
      .RotKeys(bones::kLeftLowerArm, {{0, {-40, 0, 0}}, {0.5f, {-5, 0, 0}}, {1.6f, {-10, 0, 0}}})
      .RotKeys(bones::kRightLowerArm, {{0, {-40, 0, 0}}, {0.5f, {-5, 0, 0}}, {1.6f, {-10, 0, 0}}})
      .RotKeys(bones::kLeftUpperLeg,
               {{0, {-38, 0, -12}}, {0.25f, {-50, 0, -15}}, {0.5f, {-5, 0, -5}}, {1.6f, {-10, 0, 0}}})
      .RotKeys(bones::kRightUpperLeg,
               {{0, {-38, 0, 12}}, {0.25f, {-45, 0, 10}}, {0.5f, {10, 0, 15}}, {1.6f, {-20, 0, 10}}})
      .RotKeys(bones::kLeftLowerLeg,
               {{0, {55, 0, 0}}, {0.25f, {75, 0, 0}}, {0.5f, {10, 0, 0}}, {1.6f, {20, 0, 0}}})
      .RotKeys(bones::kRightLowerLeg,
               {{0, {55, 0, 0}}, {0.25f, {70, 0, 0}}, {0.5f, {30, 0, 0}}, {1.6f, {40, 0, 0}}})
      .Event(1.5f, "Land");
  return b.Build();
}

// A step and a lean to the left with the arms out: a save close to the body.
std::shared_ptr<AnimationClip> MakeKeeperBlockLeft() {
  ClipBuilder b("GoalkeeperBlockLeft", 1.3f, false);
  // The step of 1.2 m is done by 0.3 s; the remaining second hardly changes the pose, so the block
  // stays up while the ball arrives. Unlike the dive it has no event.
  b.HipsKeys({{0, {0, 0.85f, 0}}, {0.3f, {-1.2f, 0.75f, 0}}, {1.3f, {-1.3f, 0.75f, 0}}})
      .RotKeys(bones::kHips, {{0, {0, 0, 0}}, {0.3f, {0, 0, 25}}, {1.3f, {0, 0, 22}}})
      .RotKeys(bones::kSpine, {{0, {22, 0, 0}}, {0.3f, {10, 0, 10}}, {1.3f, {12, 0, 8}}})
      .RotKeys(bones::kLeftUpperArm, {{0, {-50, 0, -25}}, {0.3f, {-15, 0, -45}}, {1.3f, {-15, 0, -40}}})
      .RotKeys(bones::kRightUpperArm, {{0, {-50, 0, 25}}, {0.3f, {-30, 0, 70}}, {1.3f, {-30, 0, 65}}})
      .RotKeys(bones::kLeftLowerArm, {{0, {-40, 0, 0}}, {0.3f, {-10, 0, 0}}, {1.3f, {-15, 0, 0}}})
      .RotKeys(bones::kRightLowerArm, {{0, {-40, 0, 0}}, {0.3f, {-30, 0, 0}}, {1.3f, {-30, 0, 0}}})
      .RotKeys(bones::kLeftUpperLeg, {{0, {-38, 0, -12}}, {0.3f, {-25, 0, -40}}, {1.3f, {-25, 0, -40}}})
      .RotKeys(bones::kRightUpperLeg, {{0, {-38, 0, 12}}, {0.3f, {-20, 0, -5}}, {1.3f, {-20, 0, -5}}})
      .RotKeys(bones::kLeftLowerLeg, {{0, {55, 0, 0}}, {0.3f, {30, 0, 0}}, {1.3f, {30, 0, 0}}})
      .RotKeys(bones::kRightLowerLeg, {{0, {55, 0, 0}}, {0.3f, {25, 0, 0}}, {1.3f, {25, 0, 0}}});
  return b.Build();
}

// A jump in the middle of the goal, arms up and together over the head while the shot reaches the
// keeper (0.85 to 1.1 s after the shot begins), then the catch at the chest.
std::shared_ptr<AnimationClip> MakeKeeperJump() {
  ClipBuilder b("GoalkeeperJump", 1.4f, false);
  // Only the height changes, so the keeper stays on its spot. The hips dip to 0.75 m at 0.3 s to
  // load, peak at 1.3 m at 0.75 s and are still at 1.2 m at 1.15 s; the drop comes in the last
  // quarter second.
  b.HeightKeys({{0, 0.85f},
                {0.3f, 0.75f},
                {0.75f, 1.3f},
                {1.15f, 1.2f},
                {1.3f, kHipsHeight - 0.05f},
                {1.4f, kHipsHeight - 0.02f}})
      .RotKeys(bones::kLeftUpperArm, {{0, {-50, 0, -25}},
                                      {0.3f, {20, 0, -20}},
                                      {0.85f, {-10, 0, -172}},
                                      {1.15f, {-70, 0, -20}},
                                      {1.4f, {-60, 0, -15}}})
      .RotKeys(bones::kRightUpperArm, {{0, {-50, 0, 25}},
                                       {0.3f, {20, 0, 20}},
                                       {0.85f, {-10, 0, 172}},
                                       {1.15f, {-70, 0, 20}},
                                       {1.4f, {-60, 0, 15}}})
      .RotKeys(bones::kLeftLowerArm,
               {{0, {-40, 0, 0}}, {0.85f, {-10, 0, 0}}, {1.15f, {-110, 0, 0}}, {1.4f, {-110, 0, 0}}})
      .RotKeys(bones::kRightLowerArm,
               {{0, {-40, 0, 0}}, {0.85f, {-10, 0, 0}}, {1.15f, {-110, 0, 0}}, {1.4f, {-110, 0, 0}}})
      .RotKeys(bones::kLeftUpperLeg, {{0, {-38, 0, -12}},
                                      {0.3f, {-55, 0, -10}},
                                      {0.85f, {-5, 0, -3}},
                                      {1.15f, {-25, 0, -5}},
                                      {1.4f, {-8, 0, -5}}})
      .RotKeys(bones::kRightUpperLeg, {{0, {-38, 0, 12}},
                                       {0.3f, {-55, 0, 10}},
                                       {0.85f, {-5, 0, 3}},
                                       {1.15f, {-25, 0, 5}},
                                       {1.4f, {-8, 0, 5}}})
      .RotKeys(
          bones::kLeftLowerLeg,
          {{0, {55, 0, 0}}, {0.3f, {85, 0, 0}}, {0.85f, {10, 0, 0}}, {1.15f, {45, 0, 0}}, {1.4f, {15, 0, 0}}})
      .RotKeys(
          bones::kRightLowerLeg,
          {{0, {55, 0, 0}}, {0.3f, {85, 0, 0}}, {0.85f, {10, 0, 0}}, {1.15f, {45, 0, 0}}, {1.4f, {15, 0, 0}}})
      .RotKeys(
          bones::kSpine,
          {{0, {22, 0, 0}}, {0.3f, {30, 0, 0}}, {0.85f, {-5, 0, 0}}, {1.15f, {20, 0, 0}}, {1.4f, {10, 0, 0}}})
      .RotKeys(bones::kHead, {{0, {-20, 0, 0}}, {0.85f, {-30, 0, 0}}, {1.15f, {10, 0, 0}}, {1.4f, {0, 0, 0}}})
      .Event(1.15f, "Land");
  return b.Build();
}

struct Library {
  // std::less<> lets find take a string_view without making a std::string. Clips are stored as
  // const, since all who look one up share it.
  std::map<std::string, std::shared_ptr<const AnimationClip>, std::less<>> clips;
  std::vector<std::string> names;

  void Add(std::shared_ptr<AnimationClip> clip) {
    // The name is listed before the pointer is moved. A repeated name would be listed twice, while
    // the map would keep only the later clip.
    names.push_back(clip->name);
    clips[clip->name] = std::move(clip);
  }

  Library() {
    Add(MakeIdle());
    Add(MakeIdleShift());
    // The footfalls sit at the same fractions in each gait, so playing two at equal normalised
    // times keeps their steps aligned. RunWithBall has Run's length but shorter swings, more lean
    // and the head 12 degrees down.
    Add(MakeGait("Jog", 0.8f, {25, 45, 20, 70, 5, 0.03f, 0}));
    Add(MakeGait("Run", 0.6f, {40, 75, 35, 85, 12, 0.05f, 0}));
    Add(MakeGait("RunWithBall", 0.6f, {32, 60, 25, 70, 15, 0.04f, 12}));
    Add(MakeReceive());
    auto passLeft = MakePassLeft();
    // The mirror is made first, because the next line moves the pointer away. The same holds for
    // the dive and the block.
    Add(Mirror(*passLeft, "PassRight"));
    Add(std::move(passLeft));
    Add(MakeStrike());
    Add(MakeTackle());
    Add(MakeStop());
    Add(MakeHit());
    Add(MakeDie());
    Add(MakeCelebrate());
    Add(MakeCelebrateJump());
    Add(MakeCelebrateFist());
    Add(MakeDespair());
    Add(MakeDespairKneel());
    Add(MakeDespairHunch());
    Add(MakeHeadInHands());
    Add(MakeKeeperReady());
    Add(MakeKeeperIdle());
    auto dive = MakeKeeperDiveLeft();
    Add(Mirror(*dive, "GoalkeeperDiveRight"));
    Add(std::move(dive));
    auto block = MakeKeeperBlockLeft();
    Add(Mirror(*block, "GoalkeeperBlockRight"));
    Add(std::move(block));
    Add(MakeKeeperJump());
  }
};

const Library& TheLibrary() {
  // Built on the first call, once even with several threads, and kept until the program ends.
  static const Library library;
  return library;
}

}  // namespace

std::shared_ptr<const AnimationClip> FindHumanoidClip(std::string_view name) {
  const Library& library = TheLibrary();
  auto it = library.clips.find(name);
  // Names match exactly, case included, and an unknown one gives null rather than an error.
  return it == library.clips.end() ? nullptr : it->second;
}

const std::vector<std::string>& HumanoidClipNames() {
  // The order is that of the Add calls; the reference stays valid, as the library is not changed
  // after it is built.
  return TheLibrary().names;
}

void RegisterHumanoidClips() {
  // Only the function's address is passed, so registering in itself builds no clips.
  engine::animation::ClipLibrary::AddSource("humanoid", &FindHumanoidClip);
}

}  // namespace game
