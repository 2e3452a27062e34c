// How a session ends: song end, the next song or home, game over, revival.
#include <fstream>
#include <functional>
#include <iterator>

#include "PlaySessionFixture.h"
#include "engine/platform/Analytics.h"
#include "engine/resources/Resources.h"
#include "engine/storage/PlayerPrefs.h"
#include "game/core/GameStatic.h"
#include "game/gameplay/LevelController.h"
#include "game/gameplay/MapData.h"
#include "game/gameplay/SongData.h"
#include "game/gameplay/StorySequences.h"

using engine::TouchPhase;
using playtest::Note;
using playtest::PlaySession;

namespace {
// Records the session's ad requests; the interstitial ends at once with the given outcome.
struct FakeAds : SessionAds {
  int banners = 0, interstitials = 0;
  // The outcome handed to the done callback; a test sets it to play through both an ad that showed
  // and one that did not.
  bool shown = false;
  void ShowBanner() override { ++banners; }
  void HideBanner() override {}
  void ShowInterstitialAndLoading(std::function<void(bool)> done,
                                  std::function<void()> closed) override {
    ++interstitials;
    done(shown);
    // The closed callback follows done only when an ad was shown, so the session gets one callback
    // or two and must still leave just once.
    if (shown) closed();
  }
};

// A component as well as a SessionHud, so it can sit on a game object and be assigned to gameUI.
// The count tells whether the replay screen was opened more than once.
struct CountingHud : engine::Component, SessionHud {
  int replays = 0;
  void ShowReplayScreen() override { ++replays; }
};

// Steps until the session has ended or `seconds` of play passed.
void RunToEnd(PlaySession& s, vktest::TestWorld& world, GameController* c, double seconds) {
  (void)s;
  for (int i = 0; i < seconds * 60 && !c->sessionEnded; ++i) world.Step();
}
}  // namespace

// Tests of everything that follows the last note or the last bit of health. A test starts a
// session with Begin, waits with UntilPlaying, then either calls PlayAll to hit the boxes and win
// or RunToEnd to let them pass. The results are read from the controller, the level, and the ended
// and endedFailed records.
class SessionEnd : public PlaySession {
 public:
  // Hits every player box as it reaches the line.
  void PlayAll(double seconds) {
    int finger = 1;
    std::map<int, int> held;  // box id -> finger
    for (int i = 0; i < seconds * 60 && !c->sessionEnded; ++i) {
      for (BoxBase* b : Boxes()) {
        // A box that already has a finger is skipped by id, so it is never pressed twice.
        if (b->isOpponent || b->isTouched || held.count(b->boxID)) continue;
        if (b->y() - c->tapLineY() <= 2 * c->boxSpeed / 60.0f) {
          Touch(finger, TouchPhase::Began, b->lane);
          held[b->boxID] = finger++;
        }
      }
      world.Step();
      // Fingers stay down until their box has ended or left the board, so a long box is held for
      // its full length.
      for (auto it = held.begin(); it != held.end();) {
        // The box is looked up again by id each frame, because its object returns to the pool and
        // may be reused for another note.
        BoxBase* b = BoxById(it->first);
        if (!b || b->isEnded) {
          Touch(it->second, TouchPhase::Ended, b ? b->lane : 0);
          // erase hands back the next entry; advancing the erased iterator instead would be
          // undefined.
          it = held.erase(it);
        } else {
          ++it;
        }
      }
    }
  }
};

TEST_F(SessionEnd, TheSongEndLeadsToTheNextSongOnce) {
  Begin({{1.0f, 0}, {1.5f, 1}, {2.0f, 2}}, 120, 5, {"first", "second"});
  UntilPlaying();
  PlayAll(10);
  ASSERT_TRUE(c->sessionEnded);
  EXPECT_FALSE(endedFailed);
  EXPECT_EQ(ended, 1);
  EXPECT_EQ(c->gameState, PlayState::PRE_GAME_OVER);
  EXPECT_EQ(c->missCount, 0);
  EXPECT_FLOAT_EQ(c->GetAccuracy(), 100);
  EXPECT_EQ(level->currentSong()->id, "second") << "the level moved on to the next song";
  // The score must be stored under the song just played, even though the level already points to
  // the next one.
  EXPECT_EQ(SongListLevel::HighScore("first"), c->score);
  // Neither another end nor a later NextLevel moves the level again.
  c->OnSongEnd();
  c->NextLevel();
  world.Step(30);
  EXPECT_EQ(level->currentSong()->id, "second");
  EXPECT_EQ(ended, 1);
}

TEST_F(SessionEnd, ACompletedSongIsReported) {
  engine::Analytics::Shutdown();  // an earlier test may have opened it in its own folder
  engine::Analytics::Initialize();
  Begin({{1.0f, 0}, {1.5f, 1}}, 120, 5, {"first", "second"});
  UntilPlaying();
  PlayAll(10);
  ASSERT_TRUE(c->sessionEnded);
  // The path is taken while analytics is still open. The shutdown then comes before the read, so
  // the file is finished when it is searched.
  const std::string path = engine::Analytics::FilePath();
  engine::Analytics::Shutdown();
  std::ifstream in(path);
  std::string all((std::istreambuf_iterator<char>(in)), {});
  EXPECT_NE(all.find("first0"), std::string::npos) << all;
  // The first letter is left out, so the check holds for either a capital or a small one.
  EXPECT_NE(all.find("omplete"), std::string::npos) << all;
  EXPECT_NE(all.find("tart"), std::string::npos) << all;
}

// Only a story run that is not a try opens the next song, on the one-song stand-in level of
// the command line as on the run's level controller.
TEST_F(SessionEnd, AWonSongOpensTheNextOnlyInAStoryRun) {
  struct Case {
    const char* name;
    bool controller;  // the live level controller, else the stand-in list level
    GameMode mode;
    bool tryWeek;
    bool opened;
  } cases[] = {{"stand-in, free play", false, GameMode::FreePlay, false, false},
               {"stand-in, story", false, GameMode::StoryMode, false, true},
               {"controller, free play", true, GameMode::FreePlay, false, false},
               {"controller, story", true, GameMode::StoryMode, false, true},
               {"controller, story try", true, GameMode::StoryMode, true, false}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    // Unlocks are kept in the preferences. Without this, the song opened by the second case would
    // still be open in the third, which expects it locked.
    engine::PlayerPrefs::DeleteAll();
    engine::Ref<LevelController> controller;
    levelFor = [&](const std::vector<Song>& songs) -> std::shared_ptr<ISessionLevel> {
      if (!k.controller)
        return std::make_shared<SongListLevel>(songs, 0, DifficultMode::normal,
                                               k.mode == GameMode::StoryMode);
      engine::GameObject* go = engine::GameObject::Create("LevelController");
      // The object stays inactive until songData is assigned, so the controller is never switched
      // on without its songs.
      go->SetActive(false);
      auto* lc = go->AddComponent<LevelController>();
      auto data = std::make_shared<SongData>();
      data->listSong = songs;
      lc->songData = data;
      go->SetActive(true);
      lc->currentWeek = songs.front().week;
      EXPECT_TRUE(lc->StartGame(k.mode, "first", k.tryWeek));
      controller = lc;
      return LevelController::Session();
    };
    Begin({{1.0f, 0}, {1.5f, 1}}, 120, 5, {"first", "second"});
    UntilPlaying();
    PlayAll(10);
    ASSERT_TRUE(c->sessionEnded);
    EXPECT_FALSE(endedFailed);
    EXPECT_EQ(GameStatic::isSongUnlock("second"), k.opened);
    if (k.controller) {
      ASSERT_TRUE(controller);
      // Moving on and unlocking are separate: the controller advances in all three of its cases,
      // but only the plain story run opens the song.
      EXPECT_EQ(controller->GetCurrentSong()->id, "second") << "the controller moved on";
      // Destroyed at once, so the next case cannot pick up this controller through the static
      // Session call.
      engine::Object::DestroyImmediate(controller->gameObject());
    }
    // A clean scene for the next case.
    world->RegisterScene("Between", [] {});
    world->LoadSceneNow("Between");
    world.Step();
  }
}

TEST_F(SessionEnd, LeavingShowsTheBannerAndAnInterstitialThenLoadsTheListOnce) {
  // Runs once without an ad and once with one, since the two outcomes reach the session through
  // different callbacks.
  for (bool shown : {false, true}) {
    world->RegisterScene("LevelSelect", [] {});
    Begin({{1.0f, 0}}, 120, 5, {"only"});
    auto ads = std::make_shared<FakeAds>();
    ads->shown = shown;
    c->ads = ads;
    c->loadScenesOnLeave = true;
    int loads = 0;
    const int id = world->sceneLoaded.Add([&](const std::string&) { ++loads; });
    UntilPlaying();
    PlayAll(10);
    world.RunFor(2.0);
    EXPECT_EQ(ads->banners, 1) << shown;
    EXPECT_EQ(ads->interstitials, 1) << shown;
    EXPECT_EQ(loads, 1) << "the list loads once whether or not an ad showed";
    EXPECT_EQ(world->activeSceneName(), "LevelSelect");
    // The listener refers to loads, a local of this round, so it must be removed before the round
    // ends.
    world->sceneLoaded.Remove(id);
  }
}

TEST_F(SessionEnd, TheLastSongGoesHome) {
  // With a single song there is no next one, so the level stays where it is and the session only
  // reports its end.
  Begin({{1.0f, 0}}, 120, 4, {"only"});
  UntilPlaying();
  PlayAll(8);
  ASSERT_TRUE(c->sessionEnded);
  EXPECT_EQ(level->currentSong()->id, "only");
  EXPECT_EQ(ended, 1);
}

TEST_F(SessionEnd, AHighScoreIsKeptWhenALaterRunScoresLess) {
  // The key is high_score_ followed by the song id. The stored 1000 is out of reach for a chart
  // with a single note.
  engine::PlayerPrefs::SetInt("high_score_song", 1000);
  Begin({{1.0f, 0}}, 120, 4);
  UntilPlaying();
  PlayAll(8);
  ASSERT_TRUE(c->sessionEnded);
  EXPECT_EQ(SongListLevel::HighScore("song"), 1000);
}

TEST_F(SessionEnd, RunningOutOfHealthIsAGameOverOnce) {
  std::vector<Note> notes;
  // Twenty notes run from 1.0 to 6.7 s, well beyond the eighth at 3.1 s that uses up the health.
  for (int i = 0; i < 20; ++i) notes.push_back({1.0f + 0.3f * i, i % 4});
  Begin(notes, 120, 12);
  auto* hud = engine::GameObject::Create("hud")->AddComponent<CountingHud>();
  c->gameUI = hud;
  UntilPlaying();
  RunToEnd(*this, world, c, 10);
  EXPECT_EQ(c->gameState, PlayState::GAME_OVER);
  EXPECT_EQ(hud->replays, 1);
  EXPECT_EQ(c->missCount, 8) << "15 health, 2 per miss: the eighth miss ends it";
  EXPECT_FALSE(c->musicController->isMusicPlaying());
  const float board = c->boardY();
  // More damage and a second PreGameOver after the end must neither open the replay screen again
  // nor move the board.
  c->healthBar->Decrease(1);
  c->PreGameOver();
  world.Step(30);
  EXPECT_EQ(hud->replays, 1);
  EXPECT_FLOAT_EQ(c->boardY(), board) << "nothing moves after a game over";
  EXPECT_EQ(ended, 0) << "the session waits for the player's choice";
  // Called twice on purpose: the end is reported for the first call only.
  c->gameOver();
  c->gameOver();
  EXPECT_EQ(ended, 1);
}

TEST_F(SessionEnd, TheTutorialCannotBeLost) {
  std::vector<Note> notes;
  // Twelve misses at 2 health each would cost 24 of 15, so the health has to stop at 0 rather than
  // go negative.
  for (int i = 0; i < 12; ++i) notes.push_back({1.0f + 0.3f * i, i % 4});
  Begin(notes, 120, 8, {"tutorial"});
  UntilPlaying();
  RunToEnd(*this, world, c, 6);
  EXPECT_EQ(c->healthBar->health, 0);
  EXPECT_NE(c->gameState, PlayState::GAME_OVER);
}

TEST_F(SessionEnd, MissesCostNothingWhileNotDie) {
  GameController::notDie = true;
  Begin({{1.0f, 0}, {1.3f, 1}});
  UntilPlaying();
  for (int i = 0; i < 300 && c->missCount < 2; ++i) world.Step();
  EXPECT_EQ(c->missCount, 2);
  // Without notDie the two misses would cost 4 and leave 11.
  EXPECT_EQ(c->healthBar->health, 15);
}

TEST_F(SessionEnd, ARevivalResumesWithTheMusic) {
  std::vector<Note> notes;
  for (int i = 0; i < 10; ++i) notes.push_back({1.0f + 0.2f * i, i % 4});
  // The ten notes before it use up the health by the eighth, at 2.4 s. This late one keeps the
  // song from running out of notes after the revival.
  notes.push_back({9.0f, 0});
  Begin(notes, 120, 12);
  UntilPlaying();
  RunToEnd(*this, world, c, 6);
  ASSERT_EQ(c->gameState, PlayState::GAME_OVER);
  // Clock and board height are both taken while everything stands still, as the common start for
  // comparing their movement later.
  const float clock = c->musicController->GetCurrentTimePlay();
  const float board = c->boardY();
  c->Revival();
  EXPECT_EQ(c->healthBar->health, 30);
  // The count-down: neither the board nor the music moves.
  for (int i = 0; i < 600 && !c->isPlaying(); ++i) {
    world.Step();
    // Checked again after the step, because the frame that ends the count-down may already move
    // the board.
    if (!c->isPlaying()) {
      ASSERT_FLOAT_EQ(c->boardY(), board);
      ASSERT_FALSE(c->musicController->isMusicPlaying());
    }
  }
  ASSERT_TRUE(c->isPlaying());
  EXPECT_TRUE(c->musicController->isMusicPlaying()) << "the music resumes as the board does";
  world.Step(60);
  // Board and music moved by the same second.
  EXPECT_NEAR(board - c->boardY(), c->boxSpeed * (c->musicController->GetCurrentTimePlay() - clock),
              0.3f);
}

TEST_F(SessionEnd, StoryPiecesPlayBeforeAndAfterTheSongAndTheSkipThenDoesNothing) {
  // The base stage is registered first because the story template below builds itself from it and
  // then adds its pieces.
  play_scene::RegisterStageTemplate(world.world(), playtest::MakeSong("base"));
  world->RegisterTemplate("maps/story", [](engine::Transform* parent) {
    engine::GameObject* stage = engine::Resources::Instantiate("maps/base", parent);
    auto* map = stage->GetComponent<MapData>();
    // One piece goes into the start list and one into the end list, which is why two log lines are
    // expected at the end.
    for (auto* list : {&map->listStartAnimation, &map->listEndAnimation}) {
      // A piece with neither an animation nor a dialogue is passed over.
      engine::GameObject* piece = engine::GameObject::Create("piece", stage->transform());
      piece->SetActive(false);
      list->emplace_back(piece);
    }
    return stage;
  });
  vktest::LogCapture log;
  Begin({{1.0f, 0}}, 120, 4, {"story"}, false);
  StorySequences* story = StorySequences::Of(*c);
  ASSERT_NE(story, nullptr);
  UntilPlaying();
  // The piece that cannot play must not block the song: the session still gets permission to
  // start.
  EXPECT_TRUE(c->canStart);
  PlayAll(10);
  ASSERT_TRUE(c->sessionEnded);
  EXPECT_EQ(ended, 1);
  EXPECT_FALSE(story->isRunning());
  EXPECT_EQ(log.Count("Thieu component Dialog"), 2) << "both sequences went through their piece";
  // Both sequences are over by now, so a late skip must not report the end a second time.
  story->SkipAnimation();
  world.Step(10);
  EXPECT_EQ(ended, 1);
}
