// Story pieces before, after and on losing a song: order, waits, dialogues,
// music, the HUD's story mode and skipping.
#include <gtest/gtest.h>

#include "PlaySessionFixture.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/resources/Resources.h"
#include "game/core/AudioManager2.h"
#include "game/gameplay/GameUI.h"
#include "game/gameplay/MapData.h"
#include "game/gameplay/StoryDialog.h"
#include "game/gameplay/StorySequences.h"

using engine::GameObject;

namespace {

// A dialogue that shows itself when loaded; the test closes it.
struct FakeDialog : engine::Component, StoryDialog {
  // Names are kept in call order. A test compares the whole vector, so a second Load would fail it
  // just as a wrong name would.
  std::vector<std::string> loads;
  // The callback is dropped, so the only sign that this dialogue has ended is its object going
  // inactive.
  void Load(const std::string& name, std::function<void()>) override {
    loads.push_back(name);
    gameObject()->SetActive(true);
  }
};

// One second of silence: 8000 samples at 8000 per second on one channel. Tests look at the clip's
// name, not its sound.
engine::AudioClipPtr Tone(const char* name) {
  engine::PcmData p;
  p.channels = 1;
  p.rate = 8000;
  p.samples.assign(8000, 0.0f);
  return engine::AudioClip::Create(name, std::move(p));
}

// An animated piece: first clip `length` s, state speed `speed`.
GameObject* Animated(const char* name, engine::Transform* parent, float length, float speed) {
  GameObject* o = GameObject::Create(name, parent);
  auto clip = std::make_shared<engine::AnimationClip>();
  clip->name = name;
  clip->length = length;
  clip->loop = false;
  auto ctrl = std::make_shared<engine::AnimatorController>();
  engine::AnimatorLayer layer;
  engine::AnimatorState state;
  state.name = "Play";
  state.clip = clip;
  // The speed divides the playing time: a 1 s clip at speed 2 is over after 0.5 s.
  state.speed = speed;
  layer.states.push_back(state);
  ctrl->layers.push_back(layer);
  o->AddComponent<engine::Animator>()->SetController(ctrl);
  // Pieces begin hidden, so a piece found active in a test was shown by the sequence.
  o->SetActive(false);
  return o;
}

enum Which { kStart, kEnd, kLose };

// The pieces go into the list as animated ones, then the dialogue, then the bare object, and tests
// count on that order of play.
struct Pieces {
  std::vector<std::pair<std::string, float>> animated;  // name, length (speed 2)
  bool dialog = true;
  // An object with neither an animator nor a dialogue, to see that the sequence gets past it.
  bool bare = true;
};

class StorySequencesTest : public playtest::PlaySession {
 protected:
  // A stage with pieces in one of its lists, built over the plain stage.
  void StageWith(Which which, Pieces pieces) {
    play_scene::RegisterStageTemplate(world.world(), playtest::MakeSong("plain"));
    // The lambda runs when the stage is instantiated, after this method has returned, so it holds
    // its own copies of which and pieces.
    world->RegisterTemplate("maps/song", [which, pieces](engine::Transform* parent) {
      GameObject* map = engine::Resources::Instantiate("maps/plain", parent);
      auto* data = map->GetComponent<MapData>();
      auto& list = which == kStart ? data->listStartAnimation
                   : which == kEnd ? data->listEndAnimation
                                   : data->listLoseAnimation;
      for (auto& [name, length] : pieces.animated)
        list.push_back(Animated(name.c_str(), map->transform(), length, 2.0f));
      if (pieces.dialog) {
        GameObject* d = GameObject::Create("Dialog", map->transform());
        d->AddComponent<FakeDialog>();
        d->SetActive(false);
        list.push_back(d);
      }
      if (pieces.bare) {
        GameObject* b = GameObject::Create("Bare", map->transform());
        b->SetActive(false);
        list.push_back(b);
      }
      // Two different names let musicIs tell which story's music is playing.
      data->backgroundMusicStart = Tone("storyStart");
      data->backgroundMusicEnd = Tone("storyEnd");
      // The scene places the sequence player beside the session.
      if (GameController::THIS && !GameController::THIS->GetComponent<StorySequences>())
        GameController::THIS->gameObject()->AddComponent<StorySequences>();
      return map;
    });
  }
  // The stage must be registered before Begin, which builds the session from it. This HUD is
  // attached only afterwards, so a start story is already running by then. ASSERT macros need a
  // void function, which is why the results go into members.
  void Start(Which which, Pieces pieces = {}) {
    StageWith(which, pieces);
    Begin({{1.0f, 0}, {2.0f, 1}, {3.0f, 2}}, 120, 6);
    ASSERT_FALSE(c->sessionEnded);
    story = StorySequences::Of(*c);
    ASSERT_TRUE(story);
    GameObject* o = GameObject::Create("GameUI");
    hud = o->AddComponent<GameUI>();
    hud->gButtonSkip = GameObject::Create("Skip", o->transform());
    hud->gButtonSkip->SetActive(false);
    // An empty handler swallows the sounds the HUD asks for by name.
    hud->sound.byName = [](const std::string&) {};
    c->gameUI = hud;
  }
  // Looks through the start, end and lose lists in that order and returns the first match, passing
  // over null entries. A name in none of them gives null.
  GameObject* Piece(const char* name) const {
    for (auto* list : {&c->mapData->listStartAnimation, &c->mapData->listEndAnimation,
                       &c->mapData->listLoseAnimation})
      for (auto& o : *list)
        if (o && o->name() == name) return o.get();
    return nullptr;
  }
  // False also when no music clip is set at all.
  bool musicIs(const char* name) const {
    auto clip = AudioManager2::Instance()->GetBgmClip();
    return clip && clip->name() == name;
  }

  // Both stay null until Start fills them. The objects belong to the world, not to the fixture.
  StorySequences* story = nullptr;
  GameUI* hud = nullptr;
};

TEST_F(StorySequencesTest, StartPiecesPlayInOrderBeforeTheSongStarts) {
  vktest::LogCapture log;
  Start(kStart, {{{"Walk", 1.0f}}, true, true});
  EXPECT_TRUE(story->isRunning());
  EXPECT_FALSE(c->hasStarted) << "play waits for the story";
  EXPECT_FALSE(c->canStart);
  EXPECT_TRUE(musicIs("storyStart"));
  GameObject* walk = Piece("Walk");
  GameObject* dialog = Piece("Dialog");
  EXPECT_TRUE(walk->activeSelf());
  world.RunFor(0.45);  // 1 s clip at speed 2
  EXPECT_TRUE(walk->activeSelf());
  // The walk lasts 1 / 2 = 0.5 s. It is still up at 0.45 s and gone at 0.55 s, with the dialogue
  // shown in its place.
  world.RunFor(0.1);
  EXPECT_FALSE(walk->activeSelf());
  ASSERT_TRUE(dialog->activeSelf());
  EXPECT_EQ(dialog->GetComponent<FakeDialog>()->loads,
            std::vector<std::string>{"maps/songDialogue"});
  world.RunFor(3);
  EXPECT_TRUE(story->isRunning()) << "the dialogue holds the story until it closes";
  EXPECT_FALSE(c->hasStarted);
  // Hiding the object is how the fake closes. Two steps are then enough to pass the bare piece,
  // which logs the message checked below, and to start the song.
  dialog->SetActive(false);
  world.Step(2);
  EXPECT_TRUE(log.Contains("Thieu component Dialog"));
  EXPECT_FALSE(story->isRunning());
  EXPECT_TRUE(c->canStart);
  EXPECT_TRUE(c->hasStarted);
  UntilPlaying();
}

TEST_F(StorySequencesTest, SkippingTheStartStartsTheGameAtOnceWithTheCountDown) {
  Start(kStart, {{{"Walk", 1.0f}}, true, true});
  // 0.6 s is past the 0.5 s walk, so the skip comes while the dialogue is open and has to hide it.
  world.RunFor(0.6);
  ASSERT_TRUE(Piece("Dialog")->activeSelf());
  // Story mode is switched on by hand because this HUD joined after the story began. Without it,
  // the later check that the skip button is hidden would prove nothing.
  hud->StartAnimation();
  story->SkipAnimation();
  EXPECT_FALSE(story->isRunning());
  EXPECT_FALSE(Piece("Dialog")->activeSelf());
  EXPECT_FALSE(hud->gButtonSkip->activeSelf()) << "back in play mode";
  EXPECT_TRUE(c->hasStarted);
  EXPECT_FALSE(c->isPlaying()) << "the count-down comes first";
  UntilPlaying();
}

TEST_F(StorySequencesTest, EndPiecesWaitASecondAfterCentringTheCameraThenGoToTheNextLevel) {
  Start(kEnd, {{{"Bow", 1.0f}}, false, false});
  UntilPlaying();
  // Moves the background off centre so that the slide has a distance to cover.
  c->background->transform()->SetPosition({2, 0, 0});
  ASSERT_TRUE(story->PlayEnd());
  EXPECT_TRUE(hud->gButtonSkip->activeSelf()) << "story mode";
  EXPECT_GT(c->background->transform()->position().x, 1) << "the camera slides, not jumps";
  EXPECT_TRUE(musicIs("storyEnd"));
  world.RunFor(0.55);
  EXPECT_NEAR(c->background->transform()->position().x, 0, 1e-4f) << "camera back to the centre";
  // The total is now 0.95 s, just short of the one second wait. The next 0.1 s takes it to 1.05 s,
  // when the piece must be up.
  world.RunFor(0.4);
  EXPECT_FALSE(Piece("Bow")->activeSelf());
  world.RunFor(0.1);
  EXPECT_TRUE(Piece("Bow")->activeSelf());
  // The total reaches 1.65 s. The bow starts near 1 s and lasts 0.5 s, so the story is over by
  // then.
  world.RunFor(0.6);
  EXPECT_TRUE(c->sessionEnded) << "the done step goes to the next level";
  EXPECT_FALSE(story->isRunning());
}

TEST_F(StorySequencesTest, LosePiecesEndInTheReplayScreen) {
  // With no animated or bare piece, the dialogue alone decides when the story ends.
  Start(kLose, {{}, true, false});
  UntilPlaying();
  GameObject* screen = GameObject::Create("Replay");
  screen->SetActive(false);
  hud->gReplayScreen = screen;
  ASSERT_TRUE(story->PlayLose());
  // Long enough to get through the wait before the first piece.
  world.RunFor(1.1);
  ASSERT_TRUE(Piece("Dialog")->activeSelf());
  EXPECT_FALSE(screen->activeSelf());
  Piece("Dialog")->SetActive(false);
  world.Step(2);
  EXPECT_TRUE(screen->activeSelf());
  EXPECT_FALSE(story->PlayStart()) << "this stage has no start pieces";
}

TEST_F(StorySequencesTest, PiecesWithoutLengthOrSpeedDoNotStallTheSequence) {
  // A clip of length 0 has nothing to play, so its piece must give way at once.
  Start(kEnd, {{{"NoLength", 0.0f}}, false, false});
  UntilPlaying();
  // A second piece whose state has no speed.
  GameObject* still = Animated("NoSpeed", c->mapData->gameObject()->transform(), 1.0f, 0.0f);
  // Added after the stage was built but before PlayEnd, so the sequence meets both odd pieces in
  // one run.
  c->mapData->listEndAnimation.push_back(still);
  // Dividing 1 s by speed 0 gives no finite time, so the expected answer is 0 and not an endless
  // wait.
  EXPECT_EQ(StorySequences::PieceSeconds(*still), 0.0f);
  ASSERT_TRUE(story->PlayEnd());
  // One second for the opening wait and 0.2 s for two pieces that take no time. A stall in either
  // would leave the story running.
  world.RunFor(1.2);
  EXPECT_FALSE(story->isRunning());
  EXPECT_TRUE(c->sessionEnded);
}

}  // namespace
