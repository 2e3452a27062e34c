#pragma once
// A manual-clock world for the menu screens: a fresh preference store, the built content,
// the overlay and toast templates, stand-in scenes that record what was loaded, a level
// controller over a small hand-made song list and a scripted ad service.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "TestWorld.h"
#include "engine/core/GameObject.h"
#include "engine/core/Paths.h"
#include "engine/input/Input.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/tween/TweenManager.h"
#include "game/core/GameConstants.h"
#include "game/core/LoadingTemplates.h"
#include "game/gameplay/LevelController.h"
#include "game/gameplay/SongData.h"
#include "game/ui/MenuAds.h"
#include "game/ui/PlayCounters.h"
#include "game/ui/UiTemplates.h"

namespace menutest {

inline Song MakeSong(const std::string& id, int week, const std::string& singer = "singer") {
  Song s;
  s.id = id;
  s.songName = "Song " + id;
  s.singer = singer;
  s.week = week;
  return s;
}

// Records every request; a test answers through the stored callbacks.
struct ScriptedAds : IMenuAds {
  int interstitials = 0;
  int rewarded = 0;
  std::vector<bool> isMainFlags;
  ResultCallback onResult;
  Callback onClosed;
  Callback success, fail, skip;

  void ShowAdsAndLoading(bool isMain, ResultCallback r, Callback c) override {
    ++interstitials;
    isMainFlags.push_back(isMain);
    onResult = std::move(r);
    onClosed = std::move(c);
  }
  void ShowRewardedAd(Callback s, Callback f, Callback k) override {
    ++rewarded;
    success = std::move(s);
    fail = std::move(f);
    skip = std::move(k);
  }
};

class MenuFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Paths::SetContentPath(std::string(VK_BINARY_DIR) + "/content");
    ASSERT_TRUE(engine::PlayerPrefs::Open(tw_.dataDir()));
    engine::Input::Reset();
    // Scripted input reaches the game at the start of the next frame, as polled events do.
    inputHook_ = tw_->AddHook(engine::FramePhase::BeginFrame, [] { engine::Input::BeginFrame(); });
    savedMinGames_ = GameConstants::minGamesBeforeMenuAds;
    RegisterLoadingTemplates(tw_.world());
    RegisterUiTemplates(tw_.world());
    for (const char* name : {"Stand", "Game", "ModeSelect", "LevelSelect", "Home"})
      tw_->RegisterScene(name, [] {});
    sceneHook_ = tw_->sceneLoaded.Add([this](const std::string& n) { loaded_.push_back(n); });
    tw_->LoadSceneNow("Stand");
    loaded_.clear();
  }
  void TearDown() override {
    tw_->sceneLoaded.Remove(sceneHook_);
    tw_->RemoveHook(inputHook_);
    engine::Input::Reset();
    engine::TweenManager::KillAll();
    GameConstants::minGamesBeforeMenuAds = savedMinGames_;
    engine::PlayerPrefs::Close();
  }

  // A run-wide level controller over weeks 0, 0, 1 and 3.
  LevelController* MakeLevelController() {
    auto data = std::make_shared<SongData>();
    data->listSong = {MakeSong("a", 0, "first singer"), MakeSong("b", 0), MakeSong("c", 1),
                      MakeSong("d", 3)};
    engine::GameObject* go = engine::GameObject::Create("LevelController");
    auto* lc = go->AddComponent<LevelController>();
    lc->songData = data;
    return lc;
  }
  static void SetTimesPlayed(int n) {
    engine::PlayerPrefs::SetInt(PlayCounters::kTimesPlayedGame, n);
  }
  static void SetWeekUnlock(int n) {
    engine::PlayerPrefs::SetInt(LevelController::kWeekUnlockKey, n);
  }

  vktest::TestWorld tw_;
  std::vector<std::string> loaded_;
  int sceneHook_ = 0;
  int inputHook_ = 0;
  int savedMinGames_ = 2;
};

}  // namespace menutest
