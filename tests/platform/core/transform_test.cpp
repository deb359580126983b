/*
 * Checks that a transform's world values stay right when something above it in the hierarchy
 * changes. Each case builds a fresh chain of root, middle and leaf beside a second root, reads the
 * leaf's world values once, makes one change and reads them again. The expected values come from
 * ChainMatrix, which uses only the local matrices and so does not depend on any world value kept
 * from before.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/game_object.h"
#include "support/engine_fixture.h"

using engine::GameObject;
using engine::Transform;

namespace {

// The world matrix from the local values alone, walking up the parents.
glm::mat4 ChainMatrix(const Transform& t) {
  // Parents are multiplied on the left, so a point passes through the leaf's own matrix first and
  // the topmost parent's last.
  glm::mat4 m = t.localMatrix();
  for (const Transform* p = t.parent(); p; p = p->parent()) m = p->localMatrix() * m;
  return m;
}

// The tolerance leaves room for float rounding, since the two sides reach the same point through
// different calculations.
void ExpectNear(glm::vec3 a, glm::vec3 b) {
  EXPECT_NEAR(a.x, b.x, 1e-4f);
  EXPECT_NEAR(a.y, b.y, 1e-4f);
  EXPECT_NEAR(a.z, b.z, 1e-4f);
}

class TransformTest : public testing_support::EngineTest {};

}  // namespace

// World values are kept between reads; every kind of change above a transform must reach it.
TEST_F(TransformTest, WorldValuesFollowEveryChangeOfTheChain) {
  struct Case {
    std::string name;
    std::function<void(Transform& root, Transform& mid, Transform& leaf, Transform& other)> change;
  };
  const std::vector<Case> cases = {
      {"root moved",
       [](Transform& r, Transform&, Transform&, Transform&) {
         r.SetLocalPosition({5, 0, 1});
       }},
      {"root turned",
       [](Transform& r, Transform&, Transform&, Transform&) {
         r.SetLocalEulerAngles({0, 90, 0});
       }},
      {"root scaled",
       [](Transform& r, Transform&, Transform&, Transform&) {
         r.SetLocalScale({2, 2, 2});
       }},
      {"middle moved in the world",
       [](Transform&, Transform& m, Transform&, Transform&) {
         // The root is at (1, 2, 3) without turn or scale, so the middle's local position has to
         // become (-4, 2, -3).
         m.SetPosition({-3, 4, 0});
       }},
      {"leaf turned in the world",
       [](Transform&, Transform&, Transform& l, Transform&) {
         l.SetRotation(Transform::Euler({30, 0, 0}));
       }},
      {"middle given another parent",
       [](Transform&, Transform& m, Transform&, Transform& o) { m.SetParent(&o, false); }},
      {"middle given another parent, staying put",
       [](Transform&, Transform& m, Transform&, Transform& o) { m.SetParent(&o, true); }},
      {"middle made a root",
       [](Transform&, Transform& m, Transform&, Transform&) { m.SetParent(nullptr, false); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GameObject* root = GameObject::Create("root");
    GameObject* mid = GameObject::Create("mid", &root->transform());
    GameObject* leaf = GameObject::Create("leaf", &mid->transform());
    GameObject* other = GameObject::Create("other");
    other->transform().SetLocalPosition({0, 10, 0});
    other->transform().SetLocalEulerAngles({0, 0, 45});
    root->transform().SetLocalPosition({1, 2, 3});
    mid->transform().SetLocalPosition({0, 1, 0});
    mid->transform().SetLocalEulerAngles({0, 45, 0});
    leaf->transform().SetLocalPosition({0, 0, 2});
    // Read first, so that the world values are kept when the change comes.
    const glm::vec3 before = leaf->transform().position();
    (void)leaf->transform().rotation();
    (void)leaf->transform().InverseTransformPoint({1, 1, 1});
    // In the first case the root goes from (1, 2, 3) to (5, 0, 1), so the leaf must shift by (4,
    // -2, -2); a stale value would still give the old place.
    c.change(root->transform(), mid->transform(), leaf->transform(), other->transform());
    const Transform& t = leaf->transform();
    const glm::mat4 expected = ChainMatrix(t);
    ExpectNear(t.position(), glm::vec3(expected[3]));
    ExpectNear(t.TransformPoint({1, 0, 0}), glm::vec3(expected * glm::vec4(1, 0, 0, 1)));
    ExpectNear(t.InverseTransformPoint(t.TransformPoint({0.5f, -2, 3})), {0.5f, -2, 3});
    // The third column is the local z axis in world space. It is normalized because a scaled root
    // makes it longer than 1.
    ExpectNear(t.forward(), glm::normalize(glm::vec3(expected[2])));
    // The chain matrix follows whatever local values the move left, so it cannot tell whether the
    // leaf stayed put; only the earlier position can. The text must match the case's name in the
    // table, or this check is skipped.
    if (c.name == "middle given another parent, staying put") ExpectNear(t.position(), before);
    // Destruction takes effect while a frame runs, so one frame passes before the next case
    // creates objects with the same names.
    for (GameObject* o : {root, other}) GameObject::Destroy(o);
    Frames(1, 0.02f);
  }
}
