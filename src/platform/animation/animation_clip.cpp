/*
 * Reads a bone's rotation or position out of its keys at a given clip time, and checks and
 * prepares a clip for this. Finish must run once the tracks and events are filled in: it makes
 * sure of what sampling rests on, namely at least one key, as many values as times, and ascending
 * times. It also stores the slerp arcs, which spares SampleRotation an arc cosine per call. Both
 * sampling methods find their key pair through FindSegment and leave the clip unchanged.
 */
#include "platform/animation/animation_clip.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace engine::animation {

namespace {

// Index i of the key at or before t, and the blend factor towards key i + 1.
struct Segment {
  size_t index;
  float alpha;
};

// At or beyond either end alpha is 0, so callers return the end key and do not read index + 1. An
// empty list also gives index 0, so a track needs a key before it is sampled.
Segment FindSegment(const std::vector<float>& times, float t) {
  if (times.size() < 2 || t <= times.front()) return {0, 0.0f};
  if (t >= times.back()) return {times.size() - 1, 0.0f};
  // The first key later than t, less one, is the last key at or before it: with times 0, 0.5, 1
  // and t = 0.75, the index is 1 and alpha is 0.25 / 0.5 = 0.5.
  auto it = std::upper_bound(times.begin(), times.end(), t);
  size_t i = size_t(it - times.begin()) - 1;
  float span = times[i + 1] - times[i];
  return {i, span > 0.0f ? (t - times[i]) / span : 0.0f};
}

// The arc between keys a and b as SampleRotation turns from one to the other, or a negative angle
// where slerp would flip or blend linearly (nearly equal keys).
glm::vec2 Arc(const glm::quat& a, glm::quat b) {
  if (glm::dot(a, b) < 0.0f) b = -b;
  const float cosTheta = glm::dot(a, b);
  if (cosTheta < 0.0f || cosTheta > 1.0f - glm::epsilon<float>()) return {-1.0f, 0.0f};
  const float angle = std::acos(cosTheta);
  return {angle, std::sin(angle)};
}

}  // namespace

glm::quat AnimationClip::SampleRotation(const BoneTrack& track, float t) const {
  Segment s = FindSegment(track.times, t);
  const glm::quat& a = track.rotations[s.index];
  if (s.alpha <= 0.0f) return a;
  glm::quat b = track.rotations[s.index + 1];
  if (glm::dot(a, b) < 0.0f) b = -b;  // shortest way round
  if (interpolation == Interpolation::Linear) return glm::normalize(a * (1.0f - s.alpha) + b * s.alpha);
  // Arc flips b by the same test as above, so the stored angle fits this pair. A track that has
  // not been through Finish has no arcs and takes the slerp below.
  if (s.index < track.arcs.size() && track.arcs[s.index].x >= 0.0f) {
    // The arithmetic of glm::slerp, with the arc's acos and sine taken from the clip.
    const float angle = track.arcs[s.index].x;
    return (std::sin((1.0f - s.alpha) * angle) * a + std::sin(s.alpha * angle) * b) / track.arcs[s.index].y;
  }
  return glm::slerp(a, b, s.alpha);
}

glm::vec3 AnimationClip::SamplePosition(const BoneTrack& track, float t) const {
  Segment s = FindSegment(track.times, t);
  const glm::vec3& a = track.positions[s.index];
  if (s.alpha <= 0.0f) return a;
  return a + (track.positions[s.index + 1] - a) * s.alpha;
}

void AnimationClip::Finish() {
  // Written as a negation so that a NaN length is refused as well.
  if (!(length > 0.0f)) throw std::invalid_argument("clip '" + name + "': length must be greater than 0");
  for (const BoneTrack& track : tracks) {
    const std::string where = "clip '" + name + "': track of bone '" + track.bone + "': ";
    if (track.times.empty()) throw std::invalid_argument(where + "has no keys");
    size_t values = track.kind == TrackKind::Rotation ? track.rotations.size() : track.positions.size();
    if (values != track.times.size())
      throw std::invalid_argument(where + "key times and values differ in count");
    for (size_t i = 0; i < track.times.size(); ++i) {
      if (track.times[i] < 0.0f || track.times[i] > length + 1e-4f)
        throw std::invalid_argument(where + "key time " + std::to_string(track.times[i]) +
                                    " lies outside the clip");
      if (i > 0 && track.times[i] < track.times[i - 1])
        throw std::invalid_argument(where + "key times are not in ascending order");
    }
  }
  for (BoneTrack& track : tracks) {
    track.arcs.clear();
    if (track.kind != TrackKind::Rotation) continue;
    for (size_t i = 0; i + 1 < track.rotations.size(); ++i)
      track.arcs.push_back(Arc(track.rotations[i], track.rotations[i + 1]));
  }
  // Stable, so events with equal times keep the order in which they were added.
  std::stable_sort(events.begin(), events.end(),
                   [](const ClipEvent& a, const ClipEvent& b) { return a.time < b.time; });
  for (const ClipEvent& e : events) {
    if (e.name.empty()) throw std::invalid_argument("clip '" + name + "': an event has no name");
    if (e.time < 0.0f || e.time > length + 1e-4f)
      throw std::invalid_argument("clip '" + name + "': event '" + e.name + "' at " + std::to_string(e.time) +
                                  " lies outside the clip");
  }
}

}  // namespace engine::animation
