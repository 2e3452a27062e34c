/*
 * Checks that a song id is matched to a picture by the first listed fragment it contains, and that
 * the newest component becomes the shared instance.
 */
#include "game/gameplay/SongDiscAvatar.h"

#include <gtest/gtest.h>

#include "TestWorld.h"

namespace {

engine::SpriteRef Pic(const char* name) {
  auto s = std::make_shared<engine::Sprite>();
  s->name = name;
  return s;
}

TEST(SongDiscAvatar, PicksTheEarliestListedFragmentElseTheFirstPicture) {
  vktest::TestWorld world;
  auto* go = world->CreateObject("discs", nullptr);
  auto* avatar = go->AddComponent<SongDiscAvatar>();
  ASSERT_EQ(SongDiscAvatar::ins.get(), avatar);
  avatar->listId = {"ong-bao", "co-lam", "bao"};
  avatar->listAvatar = {Pic("storm"), Pic("spring"), Pic("wind")};
  EXPECT_EQ(avatar->getAvatar("co-lam_gio-mua-xuan")->name, "spring");
  // Holds both "ong-bao" and "bao": the earlier entry wins.
  EXPECT_EQ(avatar->getAvatar("ong-bao_vuc-sau")->name, "storm");
  // With no match the first picture is used.
  EXPECT_EQ(avatar->getAvatar("unknown")->name, "storm");
  EXPECT_EQ(avatar->getAvatar("CO-LAM")->name, "storm");  // case matters

  auto* later = world->CreateObject("discs2", nullptr)->AddComponent<SongDiscAvatar>();
  EXPECT_EQ(SongDiscAvatar::ins.get(), later);
  // A component with empty lists has no first picture to fall back on. Destroying it clears ins;
  // the older component doesn't take over again.
  EXPECT_EQ(later->getAvatar("x"), nullptr);
  engine::Object::DestroyImmediate(later->gameObject());
  EXPECT_EQ(SongDiscAvatar::ins.get(), nullptr);
}

}  // namespace
