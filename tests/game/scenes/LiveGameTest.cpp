// The live "Game" scene as the command line and the menus open it: the real
// HUD, the stage's story with its dialogues, the global state bound to the
// session, the console lines of the command line, and the song list scene's
// global state.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TestWorld.h"
#include "engine/app/AppOptions.h"
#include "engine/audio/Audio.h"
#include "engine/core/GameObject.h"
#include "engine/core/Paths.h"
#include "engine/input/Input.h"
#include "engine/render/Display.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Button.h"
#include "game/core/BGMusic.h"
#include "game/core/GameColors.h"
#include "game/core/GameConstants.h"
#include "game/core/GameSounds.h"
#include "game/core/GameStatic.h"
#include "game/gameplay/AutoplayDriver.h"
#include "game/gameplay/GameController.h"
#include "game/gameplay/GameUI.h"
#include "game/gameplay/MapData.h"
#include "game/gameplay/PlayHud.h"
#include "game/gameplay/StorySequences.h"
#include "game/scenes/GameScenes.h"
#include "game/ui/Dialog.h"
#include "game/ui/Toast.h"

namespace {

// A story song of the built-in content with a dialogue before and after it.
constexpr const char* kStorySong = "co-lam_gio-mua-xuan";

class LiveGameTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Log::SetConsole(false);
    GameConstants::ResetToDefaults();
    GameController::notDie = false;
    engine::Input::Reset();
    engine::Audio::UseNullDevice();
    engine::Audio::AttachToWorld();
    ASSERT_TRUE(engine::PlayerPrefs::Open(tw.dataDir()));
    savedContent = engine::Paths::ContentPath();
    engine::Paths::SetContentPath(std::string(VK_BINARY_DIR) + "/content");
    engine::DisplayOptions display;
    display.headless = true;
    display.window.width = 540;
    display.window.height = 960;
    ASSERT_TRUE(engine::Display::Open(tw.world(), display));
  }
  void TearDown() override {
    tw->ApplicationQuit();
    engine::TweenManager::KillAll();
    engine::Display::Close();
    engine::Audio::Shutdown();
    engine::Input::Reset();
    engine::PlayerPrefs::Close();
    engine::Paths::SetContentPath(savedContent);
    GameController::notDie = false;
  }

  // "Game" opened straight away for `song`, as `--song` does.
  GameController* OpenSong(const std::string& song, std::vector<std::string> exec = {},
                           bool autoplay = false) {
    engine::AppOptions options;
    options.song = song;
    options.scene = "Game";
    options.autoplay = autoplay;
    options.exec = std::move(exec);
    RegisterGameScenes(tw.world(), options);
    if (!tw->LoadSceneNow("Game")) return nullptr;
    StepFrames(3);
    return engine::FindObjectOfType<GameController>();
  }
  void StepFrames(int frames) {
    for (int i = 0; i < frames; ++i) {
      engine::Audio::WaitForDecodes();
      tw.Step();
    }
  }

  static engine::GameObject* FirstDialogue(const GameController& session) {
    for (auto& piece : session.mapData->listStartAnimation)
      if (piece && piece->GetComponent<Dialog>()) return piece.get();
    return nullptr;
  }

  vktest::TestWorld tw;
  std::string savedContent;
};

TEST_F(LiveGameTest, TheDialoguesSkipButtonSitsOverItsCoverAndSkipsTheWholeStory) {
  GameController* session = OpenSong(kStorySong);
  ASSERT_NE(session, nullptr);
  engine::GameObject* dialogue = FirstDialogue(*session);
  ASSERT_NE(dialogue, nullptr);
  StepFrames(80);
  ASSERT_TRUE(dialogue->activeInHierarchy());
  // The last child is drawn over the cover and takes the tap first.
  engine::Transform* top = dialogue->transform()->GetChild(dialogue->transform()->childCount() - 1);
  auto* skip = top->gameObject()->GetComponent<engine::ui::Button>();
  ASSERT_NE(skip, nullptr);
  skip->Press();
  StepFrames(1);
  EXPECT_FALSE(dialogue->activeInHierarchy());
  EXPECT_TRUE(session->canStart);
  for (int i = 0; i < 400 && !session->isPlaying(); ++i) StepFrames(1);
  EXPECT_TRUE(session->isPlaying()) << "the count-down and the song follow";
}

TEST_F(LiveGameTest, TheSessionPlaysWithTheRealHudTheStoryAndTheGlobalState) {
  GameController* session = OpenSong(kStorySong);
  ASSERT_NE(session, nullptr);
  EXPECT_NE(dynamic_cast<GameUI*>(session->gameUI.get()), nullptr) << "the HUD is the real one";
  EXPECT_TRUE(engine::FindObjectsOfType<PlayHud>(true).empty());
  EXPECT_NE(StorySequences::Of(*session), nullptr);
  ASSERT_TRUE(GameStatic::ins);
  EXPECT_EQ(GameStatic::ins->gameController.get(), session);

  // The stage opens with its curtain, then its dialogue on the HUD's canvas, and play waits.
  ASSERT_TRUE(session->mapData);
  engine::GameObject* first = FirstDialogue(*session);
  ASSERT_NE(first, nullptr);
  StepFrames(80);
  EXPECT_TRUE(first->activeInHierarchy());
  EXPECT_TRUE(first->transform()->IsChildOf(session->gameUI->transform()));
  EXPECT_FALSE(session->mapData->listEndAnimation.empty()) << "the song's closing dialogue";
  StepFrames(120);
  EXPECT_FALSE(session->isPlaying()) << "nobody tapped the dialogue away";

  // A stage built again for the session brings its dialogues without keeping the old ones.
  const std::size_t dialogues = engine::FindObjectsOfType<Dialog>(true).size();
  session->initGame(*session->level->currentSong());
  StepFrames(1);
  EXPECT_EQ(engine::FindObjectsOfType<Dialog>(true).size(), dialogues);
}

TEST_F(LiveGameTest, TheSceneCarriesItsSoundsBoxColoursAndAToastHolderOnTheHud) {
  GameController* session = OpenSong(kStorySong);
  ASSERT_NE(session, nullptr);
  ASSERT_TRUE(GameSounds::ins);
  EXPECT_TRUE(GameSounds::ins->audioSound && GameSounds::ins->audioMusic);
  ASSERT_EQ(GameSounds::ins->starResult.size(), 3u);
  for (const auto& clip : GameSounds::ins->starResult) EXPECT_TRUE(clip);
  EXPECT_EQ(GameSounds::ins->boxTrigger.size(), 13u);
  ASSERT_TRUE(GameSounds::ins->bgMusic);
  EXPECT_GT(GameSounds::ins->bgMusic->notes.Size(), 0u) << "the menu melody is read";
  ASSERT_TRUE(GameColors::ins);
  EXPECT_EQ(GameColors::ins->boxColors.size(), 14u);

  // A toast sent during play rises on the HUD.
  ASSERT_TRUE(ToastHolder::Instance);
  EXPECT_TRUE(ToastHolder::Instance->transform()->IsChildOf(session->gameUI->transform()));
  vktest::LogCapture log;
  ToastManager::Instance()->showToast("Xin ch\xc3\xa0o");
  StepFrames(2);
  EXPECT_FALSE(log.Contains("Can not find toast holder"));
  Toast* toast = ToastHolder::Instance->GetComponentInChildren<Toast>();
  ASSERT_NE(toast, nullptr);
  EXPECT_EQ(toast->infoText, "Xin ch\xc3\xa0o");
}

TEST_F(LiveGameTest, ConsoleLinesRunOnceAfterTheSceneStartsAndARefusedOneStopsNoOther) {
  vktest::LogCapture log;
  GameController* session = OpenSong(kStorySong, {"nosuchword 1", "kc 0"});
  ASSERT_NE(session, nullptr);
  EXPECT_TRUE(log.Contains("Console: nosuchword 1 (refused)"));
  EXPECT_TRUE(GameController::notDie) << "the line after the refused one ran";

  // A reload of the scene (the next song) does not run them again.
  GameController::notDie = false;
  ASSERT_TRUE(tw->LoadSceneNow("Game"));
  StepFrames(3);
  EXPECT_FALSE(GameController::notDie);
}

TEST_F(LiveGameTest, TheDriverReadsThroughTheStoryAndPlaysTheSongToItsEnd) {
  GameController* session = OpenSong(kStorySong, {}, true);
  ASSERT_NE(session, nullptr);
  auto* driver = engine::FindObjectOfType<AutoplayDriver>();
  ASSERT_NE(driver, nullptr);
  driver->quitWhenDone = false;
  engine::Ref<GameController> ref(session);
  bool sawDialogue = false, sawPlay = false, sawDialogueAfterPlay = false;
  for (int frame = 0; frame < 60 * 60 * 5 && ref && !ref->sessionEnded; ++frame) {
    StepFrames(1);
    const bool dialogue = !engine::FindObjectsOfType<Dialog>().empty();
    sawDialogue |= dialogue;
    sawPlay |= ref && ref->isPlaying();
    sawDialogueAfterPlay |= sawPlay && dialogue;
  }
  ASSERT_TRUE(ref && ref->sessionEnded) << "the run ended";
  EXPECT_TRUE(sawDialogue);
  EXPECT_TRUE(sawPlay);
  EXPECT_TRUE(sawDialogueAfterPlay) << "the closing dialogue was read too";
  EXPECT_NE(driver->resultLine.find("misses=0"), std::string::npos) << driver->resultLine;
}

TEST_F(LiveGameTest, TheSongListHasTheGlobalStateWithoutASession) {
  RegisterGameScenes(tw.world(), engine::AppOptions{});
  ASSERT_TRUE(tw->LoadSceneNow("LevelSelect"));
  StepFrames(2);
  ASSERT_TRUE(GameStatic::ins);
  EXPECT_FALSE(GameStatic::ins->gameController);
  EXPECT_TRUE(GameStatic::ins->songData);
}

}  // namespace
