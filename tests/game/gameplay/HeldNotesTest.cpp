// The notes of a held box sound as the hold reaches their distance along the box
// ("sub_size_y"), each once.
#include <gtest/gtest.h>

#include "TestWorld.h"
#include "engine/core/GameObject.h"
#include "game/gameplay/BoxBase.h"

namespace {

TEST(HeldNotes, AHoldTakesEachNoteOnceWhenItReachesItsDistanceAlongTheBox) {
  vktest::TestWorld world;
  auto* box = engine::GameObject::Create("box")->AddComponent<BoxBase>();
  // The offset times disagree with the distances on purpose: only the distance counts.
  box->listNotes = {NoteRecord(60, 1, 0, 1, 5, 0.0f), NoteRecord(62, 1, 0, 1, 0, 1.6f),
                    NoteRecord(64, 1, 0, 1, 0, 3.2f)};
  box->listNotesExtra = {NoteRecord(67, 1, 0, 1, 9, 2.0f)};
  box->heldDepth = 0.4f;
  struct Step {
    float depth;
    std::vector<int> notes;  // note ids taken by this step
  } const steps[] = {{0.4f, {60}}, {1.9f, {}}, {2.0f, {62}}, {2.0f, {}}, {-3.7f, {64}}};
  for (const auto& s : steps) {
    std::vector<int> taken;
    for (NoteRecord* n : box->getListNotes(s.depth)) taken.push_back(n->noteId);
    EXPECT_EQ(taken, s.notes) << "depth " << s.depth;
  }
  // The second track counts from the box's bottom, without the depth of the hit.
  EXPECT_TRUE(box->getListNotesTrack2(1.9f).empty());
  ASSERT_EQ(box->getListNotesTrack2(-2.0f).size(), 1u);
  EXPECT_TRUE(box->getListNotesTrack2(5.0f).empty()) << "taken once";
}

}  // namespace
