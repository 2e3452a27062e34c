// Every change a world matrix depends on reaches the matrices kept for the children
// below it, however deep, and for plain and rectangle transforms alike.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "TestWorld.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

using namespace engine;

namespace {

// The matrix worked out from scratch, walking up the parents.
Affine2D Fresh(const Transform* t) {
  const Affine2D local =
      Affine2D::TRS(t->localPosition(), t->localEulerAngles().z, t->localScale());
  return t->parent() ? Fresh(t->parent()) * local : local;
}

struct Tree {
  GameObject* root;
  GameObject* middle;  // a rectangle, so the leaf is laid out in it
  GameObject* leaf;
  GameObject* other;  // a second root to move things under
};

Tree Build() {
  Tree t;
  t.root = GameObject::Create("root");
  t.root->transform()->SetLocalPosition({1, 2, 0});
  t.middle = GameObject::Create("middle", t.root->transform());
  auto* mid = t.middle->AddComponent<RectTransform>();
  mid->SetSizeDelta({200, 100});
  t.leaf = GameObject::Create("leaf", mid);
  auto* leaf = t.leaf->AddComponent<RectTransform>();
  leaf->SetAnchors({1, 1}, {1, 1});  // the top right corner of the middle one
  leaf->SetAnchoredPosition({-5, -5});
  t.other = GameObject::Create("other");
  t.other->transform()->SetLocalPosition({-30, 40, 0});
  t.other->transform()->SetLocalEulerAngles({0, 0, 90});
  return t;
}

RectTransform* Rect(GameObject* go) {
  return dynamic_cast<RectTransform*>(go->transform());
}

struct ChangeCase {
  const char* name;
  std::function<void(Tree&)> change;
};

class WorldMatrixCache : public ::testing::TestWithParam<ChangeCase> {};

TEST_P(WorldMatrixCache, AChangeAboveReachesTheLeaf) {
  vktest::TestWorld tw;
  Tree tree = Build();
  Transform* leaf = tree.leaf->transform();
  const Vec3 probe{3, 4, 0};
  const Vec3 before = leaf->TransformPoint(probe);  // the matrices up to the leaf are kept
  GetParam().change(tree);
  const Vec3 now = leaf->TransformPoint(probe);
  const Vec3 expected = Fresh(leaf).Apply(probe);
  EXPECT_NEAR(now.x, expected.x, 1e-3f);
  EXPECT_NEAR(now.y, expected.y, 1e-3f);
  EXPECT_NEAR(now.z, expected.z, 1e-3f);
  // Every case moves the leaf: a test that changed nothing would prove nothing.
  const Vec3 after = now;
  EXPECT_GT(std::abs(after.x - before.x) + std::abs(after.y - before.y), 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, WorldMatrixCache,
    ::testing::Values(
        ChangeCase{"root_moved",
                   [](Tree& t) {
                     t.root->transform()->SetLocalPosition({9, 9, 0});
                   }},
        ChangeCase{"root_turned",
                   [](Tree& t) {
                     t.root->transform()->SetLocalEulerAngles({0, 0, 45});
                   }},
        ChangeCase{"root_scaled",
                   [](Tree& t) {
                     t.root->transform()->SetLocalScale({2, 3, 1});
                   }},
        // A set to where it stands changes nothing; the next real move still counts.
        ChangeCase{"root_set_in_place_then_moved",
                   [](Tree& t) {
                     Transform* r = t.root->transform();
                     r->SetLocalPosition(r->localPosition());
                     r->SetLocalScale(r->localScale());
                     t.leaf->transform()->position();
                     r->SetLocalPosition({1, 5, 0});
                   }},
        ChangeCase{"root_placed_in_world",
                   [](Tree& t) {
                     t.root->transform()->SetPosition({-7, 1, 0});
                   }},
        ChangeCase{"middle_resized",
                   [](Tree& t) {
                     Rect(t.middle)->SetSizeDelta({400, 50});
                   }},
        ChangeCase{"middle_sized",
                   [](Tree& t) {
                     Rect(t.middle)->SetSize({80, 60});
                   }},
        ChangeCase{"middle_pivot",
                   [](Tree& t) {
                     Rect(t.middle)->SetPivot({0, 0});
                   }},
        ChangeCase{"middle_anchored",
                   [](Tree& t) {
                     Rect(t.middle)->SetAnchoredPosition({10, 0});
                   }},
        ChangeCase{"middle_offsets",
                   [](Tree& t) {
                     Rect(t.middle)->SetOffsetMax({300, 300});
                   }},
        ChangeCase{"leaf_offset_min",
                   [](Tree& t) {
                     Rect(t.leaf)->SetOffsetMin({-50, -50});
                   }},
        ChangeCase{"leaf_anchors",
                   [](Tree& t) {
                     Rect(t.leaf)->SetAnchors({0, 0}, {0, 0});
                   }},
        ChangeCase{"leaf_anchor_min",
                   [](Tree& t) {
                     Rect(t.leaf)->SetAnchorMin({0, 0});
                   }},
        ChangeCase{"leaf_anchor_max",
                   [](Tree& t) {
                     Rect(t.leaf)->SetAnchorMax({2, 2});
                   }},
        ChangeCase{"middle_stretched", [](Tree& t) { Rect(t.middle)->StretchToParent(); }},
        ChangeCase{"middle_moved_to_another_parent",
                   [](Tree& t) { t.middle->transform()->SetParent(t.other->transform(), false); }},
        ChangeCase{"root_becomes_a_rectangle",
                   [](Tree& t) {
                     // Anchored to a corner of a parent with no rectangle yet: no move.
                     Rect(t.middle)->SetAnchors({0, 0}, {0, 0});
                     t.leaf->transform()->TransformPoint({3, 4, 0});
                     // Now the corner is the root's new rectangle's.
                     t.root->AddComponent<RectTransform>();
                   }}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
