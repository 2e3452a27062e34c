/*
 * Builds a small world whose LevelController holds two songs, adds the GameStatic and checks that
 * it took over the same song list, unlocked only the first song and finds the second as the next
 * one. The catalogue is static, so it is reset before and after the test.
 */
#include "game/scenes/GameStaticScene.h"

#include <gtest/gtest.h>

#include "TestWorld.h"
#include "engine/core/GameObject.h"
#include "engine/storage/PlayerPrefs.h"
#include "game/catalogue/ListSongController.h"
#include "game/core/GameConstants.h"
#include "game/gameplay/LevelController.h"
#include "game/gameplay/SongData.h"

TEST(GameStaticScene, SharesTheLevelControllersSongsAndRunsTheSetUp) {
  vktest::TestWorld world;
  GameConstants::ResetToDefaults();
  ListSongController::ResetCatalogue();
  engine::PlayerPrefs::Open(world.dataDir());
  auto data = std::make_shared<SongData>();
  data->listSong.emplace_back("tutorial", "", "Bài Học", "Cô Lam", false, false, true, true);
  data->listSong.emplace_back("warmup", "", "Khởi Động", "Cô Lam", false, false, true, true);
  engine::GameObject* level = engine::GameObject::Create("LevelController");
  // Kept inactive until songData is set, so the component does not wake up without its songs.
  level->SetActive(false);
  level->AddComponent<LevelController>()->songData = data;
  level->SetActive(true);

  // Comes after the level controller, because the song list is never passed in and must be found
  // there.
  GameStatic* gs = AddGameStatic();
  EXPECT_EQ(GameStatic::ins.get(), gs);
  EXPECT_EQ(gs->songData, data);
  ASSERT_TRUE(gs->catalogue);
  EXPECT_TRUE(GameStatic::isSongUnlock("tutorial"));
  EXPECT_FALSE(GameStatic::isSongUnlock("warmup"));
  EXPECT_TRUE(GameStatic::isSetupStatusListSong(GameConstants::songStatusSetupVersion));
  ASSERT_TRUE(gs->getNextSong("tutorial").has_value());
  EXPECT_EQ(gs->getNextSong("tutorial")->id, "warmup");
  engine::PlayerPrefs::Close();
  ListSongController::ResetCatalogue();
}
