// The live "Game" scene as the command line and the menus open it: the real
// HUD, the stage's story with its dialogues, the global state bound to the
// session, the console lines of the command line, and the song list scene's
// global state.
#include <gtest/gtest.h>

#include <algorithm>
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
#include "game/core/PlaySoundTrigger.h"
#include "game/gameplay/AnimationTool.h"
#include "game/gameplay/AnimationTriggers.h"
#include "game/gameplay/AnimatorHandler.h"
#include "game/gameplay/AutoplayDriver.h"
#include "game/gameplay/BeatAnimations.h"
#include "game/gameplay/Character.h"
#include "game/gameplay/GameController.h"
#include "game/gameplay/GameUI.h"
#include "game/gameplay/LaneKey.h"
#include "game/gameplay/MapData.h"
#include "game/gameplay/PlayHud.h"
#include "game/gameplay/StageBuilder.h"
#include "game/gameplay/StorySequences.h"
#include "game/scenes/GameScenes.h"
#include "game/ui/Dialog.h"
#include "game/ui/ImageMotion.h"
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
  // The speaker's portrait has its talking pictures, ending on its plain face.
  engine::GameObject* speaker = first->GetComponent<Dialog>()->myPlayer.get();
  ASSERT_NE(speaker, nullptr);
  EXPECT_TRUE(speaker->activeInHierarchy());
  auto* talk = speaker->GetComponent<ImageAnimate>();
  ASSERT_NE(talk, nullptr);
  ASSERT_GE(talk->spriteList.size(), 3u);
  for (const auto& picture : talk->spriteList) EXPECT_NE(picture, nullptr);
  EXPECT_NE(talk->spriteList.front(), talk->spriteList.back());
  EXPECT_FALSE(session->mapData->listEndAnimation.empty()) << "the song's closing dialogue";
  StepFrames(120);
  EXPECT_FALSE(session->isPlaying()) << "nobody tapped the dialogue away";

  // A stage built again for the session brings its dialogues without keeping the old ones.
  const std::size_t dialogues = engine::FindObjectsOfType<Dialog>(true).size();
  session->initGame(*session->level->currentSong());
  StepFrames(1);
  EXPECT_EQ(engine::FindObjectsOfType<Dialog>(true).size(), dialogues);
}

TEST_F(LiveGameTest, EachLaneKeyShowsItsPressedPicturesOnAPressAndItsFaceAgainAfter) {
  GameController* session = OpenSong("co-lam_ban-tay-nho");  // no story: the board shows
  ASSERT_NE(session, nullptr);
  for (int i = 0; i < 600 && !session->isPlaying(); ++i) StepFrames(1);
  ASSERT_TRUE(session->isPlaying());
  for (int lane = 0; lane < GameController::kLaneCount; ++lane) {
    SCOPED_TRACE(lane);
    LaneKey* key = session->listTouchEffect[lane].get();
    ASSERT_NE(key, nullptr);
    ASSERT_TRUE(key->face);
    ASSERT_EQ(key->pressFrames.size(), 3u);
    auto* frames = key->face->gameObject()->GetComponent<ImageAnimate>();
    ASSERT_NE(frames, nullptr) << "one frame animation per lane key";
    key->PlayOnce();
    std::vector<const engine::Sprite*> seen;
    for (int i = 0; i < 30; ++i) {
      StepFrames(1);
      if (i == 0) {
        EXPECT_TRUE(frames->isPlaying()) << "the press plays the frame animation";
      }
      const engine::Sprite* now = key->face->sprite.get();
      if (seen.empty() || seen.back() != now) seen.push_back(now);
    }
    // Idle, the three pressed pictures in order, idle again.
    const std::vector<const engine::Sprite*> expected = {
        key->idleSprite.get(), key->pressFrames[0].get(), key->pressFrames[1].get(),
        key->pressFrames[2].get(), key->idleSprite.get()};
    EXPECT_EQ(seen, expected);
  }
}

// A story stage does things of its own at song times: its floor props jump, a cheer sounds and a
// star pops up over the stage with its chime, after which its animator is switched off.
TEST_F(LiveGameTest, AStoryStagesTimedCuesFireDuringPlay) {
  GameController* session = OpenSong(kStorySong);
  ASSERT_NE(session, nullptr);
  ASSERT_TRUE(session->mapData);
  std::vector<TimeMusicTrigger*> timers =
      session->mapData->gameObject()->GetComponentsInChildren<TimeMusicTrigger>(true);
  ASSERT_GE(timers.size(), 3u);
  std::vector<engine::Animator*> jumpers;
  engine::Animator* cue = nullptr;
  const PlaySoundTrigger* cheer = nullptr;
  for (TimeMusicTrigger* timer : timers)
    for (auto& t : timer->listTrigger) {
      ASSERT_TRUE(t);
      if (auto* sound = dynamic_cast<PlaySoundTrigger*>(t.get())) cheer = sound;
      auto* animate = dynamic_cast<AnimationTrigger*>(t.get());
      if (!animate) continue;
      ASSERT_FALSE(animate->animators.empty());
      for (auto& a : animate->animators) {
        ASSERT_TRUE(a);
        if (animate->triggerName == stage_builder::kCueTrigger)
          cue = a.get();
        else
          jumpers.push_back(a.get());
      }
    }
  ASSERT_FALSE(jumpers.empty());
  ASSERT_NE(cue, nullptr);
  ASSERT_NE(cue->GetComponent<AnimationTool>(), nullptr) << "the cue's clip calls the tool";
  ASSERT_NE(cue->GetComponent<AnimatorHandler>(), nullptr);
  ASSERT_NE(cheer, nullptr);
  ASSERT_EQ(cheer->listAudioClip.size(), 1u);
  ASSERT_NE(cheer->listAudioClip[0], nullptr);
  // Sooner than in the song, so the test need not play half of it.
  float at = 0.3f;
  for (TimeMusicTrigger* timer : timers) {
    timer->timeTrigger = at;
    at += 0.4f;
  }

  engine::GameObject* dialogue = FirstDialogue(*session);
  ASSERT_NE(dialogue, nullptr);
  StepFrames(80);
  engine::Transform* top = dialogue->transform()->GetChild(dialogue->transform()->childCount() - 1);
  top->gameObject()->GetComponent<engine::ui::Button>()->Press();
  for (int i = 0; i < 400 && !session->isPlaying(); ++i) StepFrames(1);
  ASSERT_TRUE(session->isPlaying());
  for (TimeMusicTrigger* timer : timers) EXPECT_FALSE(timer->fired) << "not before the song plays";
  std::vector<std::string> chimes;
  cue->AddEventHandler("PlaySound", [&chimes](const engine::AnimationEvent& e) {
    chimes.push_back(e.stringParameter);
  });
  // The longest run of frames a floor prop spent in its jump: the beat never cuts it short.
  int jumpFrames = 0, longestJump = 0;
  bool popped = false;
  for (int i = 0; i < 60 * 5; ++i) {
    StepFrames(1);
    const bool jumping =
        jumpers.front()->GetCurrentAnimatorStateInfo(0).IsName(beat_animations::kJumpState);
    jumpFrames = jumping ? jumpFrames + 1 : 0;
    longestJump = std::max(longestJump, jumpFrames);
    popped = popped || cue->GetCurrentAnimatorStateInfo(0).IsName("star");
  }
  for (TimeMusicTrigger* timer : timers) EXPECT_TRUE(timer->fired);
  EXPECT_GE(longestJump, 27) << "the floor props jumped, each jump whole (half a second)";
  ASSERT_EQ(chimes.size(), 1u) << "the star's clip asks the tool for its chime once";
  EXPECT_NE(engine::Audio::LoadClip(chimes[0]), nullptr) << chimes[0];
  EXPECT_TRUE(popped) << "the star popped up";
  EXPECT_FALSE(cue->enabled()) << "switched off once its one-shot ended";
  EXPECT_NEAR(cue->transform()->localScale().x, 0, 1e-3f) << "and left hidden";
}

// When the stage slides (the camera focus moves the play session's background), its painted
// backdrop slides half as far and its sky props less than the stage: they stand further back.
TEST_F(LiveGameTest, TheBackdropAndSkyPropsSlideLessThanTheStage) {
  GameController* session = OpenSong(kStorySong);
  ASSERT_NE(session, nullptr);
  ASSERT_TRUE(session->background && session->mapData && session->mapData->myPlayer);
  engine::Transform* stage = session->background->transform();
  engine::Transform* backdrop = session->mapData->transform()->Find("background");
  ASSERT_NE(backdrop, nullptr);
  std::vector<std::pair<engine::Transform*, float>> layers = {
      {session->mapData->myPlayer->transform(), 1.0f}, {backdrop, 0.5f}};
  for (auto& tick : session->mapData->listTick)
    if (auto* far = tick ? tick->GetComponent<ParallaxBackground>() : nullptr)
      layers.push_back({tick->transform(), 1 + far->parallaxEffectMultiplier});
  ASSERT_GT(layers.size(), 2u) << "a sky prop stands back too";
  StepFrames(2);
  std::vector<float> before;
  for (auto& [t, share] : layers) before.push_back(t->position().x);
  stage->SetPosition(stage->position() + engine::Vec3(1, 0, 0));
  StepFrames(3);
  for (size_t i = 0; i < layers.size(); ++i) {
    SCOPED_TRACE(layers[i].first->gameObject()->name());
    EXPECT_NEAR(layers[i].first->position().x - before[i], layers[i].second, 0.02f);
  }
}

// The console's "autoplay" hands the song being played to the test driver, which then plays it
// through the touch path without ending the run when the song ends.
TEST_F(LiveGameTest, TheConsolesAutoplayPlaysTheRestOfTheSong) {
  GameController* session = OpenSong("co-lam_ban-tay-nho", {"autoplay"});
  ASSERT_NE(session, nullptr);
  auto* driver = engine::FindObjectOfType<AutoplayDriver>();
  ASSERT_NE(driver, nullptr);
  EXPECT_FALSE(driver->quitWhenDone);
  for (int i = 0; i < 60 * 8 && session->score == 0; ++i) StepFrames(1);
  EXPECT_GT(session->score, 0) << "the driver hits the notes";
  EXPECT_EQ(session->missCount, 0);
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
