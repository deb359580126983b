#pragma once
// AnimationClip: keyframed bone motion of a fixed length.
// A clip holds tracks, each driving one bone (by name): its local rotation, its local position, or
// only the height (local y) of its position. Keys are sampled with linear interpolation between the
// two keys around the time (rotations by slerp, or by normalised lerp when the clip asks for
// "linear"). Named events sit at clip times; the Animator fires them when playback crosses them.
// Clips are immutable once built and shared between controllers and Animators.
#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace engine::animation {

enum class TrackKind : uint8_t { Rotation, Position, Height };
enum class Interpolation : uint8_t { Slerp, Linear };

struct BoneTrack {
  std::string bone;
  TrackKind kind = TrackKind::Rotation;
  std::vector<float> times;          // ascending, within [0, length]
  std::vector<glm::quat> rotations;  // kind Rotation
  std::vector<glm::vec3> positions;  // kind Position (x, y, z) or Height (y only)
  // Per pair of neighbouring rotation keys: the slerp arc's angle and its sine, which do not change
  // with the time sampled (Finish fills them; a negative angle means slerp works it out itself).
  std::vector<glm::vec2> arcs;
};

struct ClipEvent {
  float time = 0.0f;
  std::string name;
};

class AnimationClip {
 public:
  std::string name;
  float length = 1.0f;
  bool loop = false;
  Interpolation interpolation = Interpolation::Slerp;
  std::vector<BoneTrack> tracks;
  std::vector<ClipEvent> events;  // sorted by time (Finish sorts them)

  // Samples a track at clip time t (clamped to the keys' range).
  glm::quat SampleRotation(const BoneTrack& track, float t) const;
  glm::vec3 SamplePosition(const BoneTrack& track, float t) const;

  // Sorts the events and checks the clip; throws std::invalid_argument with the problem found
  // (non-positive length, keys out of order, a track without keys, an event outside the clip).
  void Finish();
};

}  // namespace engine::animation
