// Rotation tracks sample to exactly what slerp gives between the two keys around the time, whatever
// the keys' arc: wide, across the hemispheres (the shortest way round), or so narrow that slerp
// blends linearly.
#include <gtest/gtest.h>

#include <cstring>

#include "platform/animation/animation_clip.h"
#include "platform/core/transform.h"

using engine::Transform;
using engine::animation::AnimationClip;
using engine::animation::BoneTrack;

namespace {

bool SameBits(const glm::quat& a, const glm::quat& b) {
  return std::memcmp(&a, &b, sizeof a) == 0;
}

TEST(ClipSamplingTest, RotationsAreSlerpedBitForBit) {
  const glm::quat tilted = Transform::Euler({10, 20, 30});
  const struct {
    const char* what;
    glm::quat from, to;
  } cases[] = {
      {"a wide arc", Transform::Euler({0, 0, 0}), Transform::Euler({0, 170, 0})},
      {"an arc across the hemispheres", tilted, -Transform::Euler({40, -60, 5})},
      {"nearly equal keys", tilted, Transform::Euler({10, 20, 30.0001f})},
      {"equal keys", tilted, tilted},
  };
  for (const auto& c : cases) {
    AnimationClip clip;
    clip.length = 2.0f;
    BoneTrack track;
    track.bone = "A";
    track.times = {0.0f, 2.0f};
    track.rotations = {c.from, c.to};
    clip.tracks.push_back(track);
    clip.Finish();
    glm::quat to = c.to;
    if (glm::dot(c.from, to) < 0.0f) to = -to;
    for (float t : {0.001f, 0.37f, 1.0f, 1.63f, 1.999f}) {
      const glm::quat got = clip.SampleRotation(clip.tracks[0], t);
      EXPECT_TRUE(SameBits(got, glm::slerp(c.from, to, t / 2.0f))) << c.what << " at " << t;
    }
  }
}

}  // namespace
