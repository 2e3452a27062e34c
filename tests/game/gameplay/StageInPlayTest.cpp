// A stage built from its description, in play: the singers' poses follow hits, misses and
// holds, a lane swap swaps their lane map, the camera focus slides, and PERFECT hits burst.
#include <fstream>
#include <sstream>

#include "PlaySessionFixture.h"
#include "engine/anim/Animator.h"
#include "engine/render/ParticleSystem.h"
#include "engine/resources/Resources.h"
#include "game/gameplay/Character.h"
#include "game/gameplay/MapData.h"
#include "game/gameplay/StageBuilder.h"
#include "game/ui/EffectComponents.h"
#include "game/ui/TouchBurst.h"

using engine::TouchPhase;
using playtest::PlaySession;

namespace {

// A singer's controller with the poses of the content's characters, without pictures.
std::string SingerController() {
  // Each stream holds the inside of one JSON array. Its first entry is written here without a
  // comma, so everything added in the loop can begin with one.
  std::ostringstream p, clips, states, moves;
  p << R"({"name":"Idle","type":"trigger"},{"name":"IdleSpeed","type":"float","default":1})";
  clips << R"({"name":"idle","length":0.4,"loop":false})";
  states << R"({"name":"idle","clip":"idle","speedParameter":"IdleSpeed"})";
  moves << R"({"from":"idle","to":"idle","canTransitionToSelf":true,)"
        << R"("conditions":[{"parameter":"Idle","mode":"if"}]})";
  // Adds the states and triggers of each lane with the lane number at the end of the name, such as
  // sing2 and Sing2.
  for (int l = 0; l < 4; ++l) {
    const std::string n = std::to_string(l);
    for (const char* t : {"Sing", "MissNote", "SingLongStart", "SingLongEnd"})
      p << R"(,{"name":")" << t << n << R"(","type":"trigger"})";
    p << R"(,{"name":"SingLongSpeed)" << n << R"(","type":"float","default":1})";
    struct Pose {
      const char* state;
      const char* trigger;
      float length;
      bool loop;
    } poses[] = {{"sing", "Sing", 0.3f, false},
                 {"miss", "MissNote", 0.3f, false},
                 {"long_start", "SingLongStart", 0.1f, false},
                 {"long_hold", "", 0.2f, true},
                 {"long_end", "SingLongEnd", 0.2f, false}};
    for (const auto& pose : poses) {
      const std::string s = pose.state + n;
      clips << R"(,{"name":")" << s << R"(","length":)" << pose.length << R"(,"loop":)"
            << (pose.loop ? "true" : "false") << "}";
      states << R"(,{"name":")" << s << R"(","clip":")" << s << R"("})";
      // A pose with a trigger can be entered from any state, itself included, so a second hit
      // restarts it. long_hold has no trigger and is reached only from long_start.
      if (*pose.trigger)
        moves << R"(,{"from":"any","to":")" << s << R"(","canTransitionToSelf":true,)"
              << R"("conditions":[{"parameter":")" << pose.trigger << n << R"(","mode":"if"}]})";
    }
    moves << R"(,{"from":"long_start)" << n << R"(","to":"long_hold)" << n
          << R"(","hasExitTime":true,"exitTime":1})";
    // These poses go back to idle when their clip has run out. long_hold isn't among them: it
    // loops until a trigger takes the singer out of it.
    for (const char* back : {"sing", "miss", "long_end"})
      moves << R"(,{"from":")" << back << n << R"(","to":"idle","hasExitTime":true,"exitTime":1})";
  }
  return "{\"name\":\"singer\",\"parameters\":[" + p.str() + "],\"clips\":[" + clips.str() +
         "],\"layers\":[{\"default\":\"idle\",\"states\":[" + states.str() + "],\"transitions\":[" +
         moves.str() + "]}]}";
}

// Describes one singer of the stage, standing at x with the shared animator, and names the looping
// hold clip of each of the four lanes.
std::string Slot(const char* who, float x) {
  std::ostringstream o;
  o << R"({"character":")" << who << R"(","foot":[)" << x
    << R"(,-2],"scale":[1,1],"animator":"Animations/singer","idleClip":"idle",)"
    << R"("singLongClip":["long_hold0","long_hold1","long_hold2","long_hold3"]})";
  return o.str();
}

// Sessions on a stage loaded from files: the singer's controller and the stage description are
// written to the content directory, and the stage is built from them when its template is asked
// for.
class StageInPlay : public PlaySession {
 protected:
  void SetUp() override {
    // Has to come first, since the lines below use the content directory and the world.
    PlaySession::SetUp();
    std::filesystem::create_directories(content.path() + "/Animations");
    std::filesystem::create_directories(content.path() + "/maps");
    // The stream is a temporary, so the file is closed and complete at the end of the statement,
    // before anything loads it.
    std::ofstream(content.path() + "/Animations/singer.json") << SingerController();
    std::ofstream(content.path() + "/maps/song.json")
        << R"({"id":"song","props":[],"myPlayer":)" << Slot("hero", 1.75f) << R"(,"opPlayer":)"
        << Slot("rival", -1.75f) << R"(,"textScoreBonusEffect":{}})";
    // The template name matches the song's map, so starting the song builds this stage through the
    // real loader.
    world->RegisterTemplate("maps/song", [](engine::Transform* parent) {
      return stage_builder::LoadStage(parent, "song");
    });
  }
  void Play(const std::vector<playtest::Note>& notes) {
    Begin(notes, 120, 12, {"song"}, false);
    // Stops here if the stage came up without an animated player, which the tests go on to
    // dereference.
    ASSERT_TRUE(c->mapData && c->mapData->myPlayer && c->mapData->myPlayer->animator);
    UntilPlaying();
  }
  std::string Pose(Character* who) const {
    return who->animator->GetCurrentAnimatorStateInfo(0).name;
  }
  float BackgroundX() const { return c->background->transform()->position().x; }
};

TEST_F(StageInPlay, SingersTakeTheLanePoseOfEveryHitMissAndHold) {
  // The second note carries false and so belongs to the opponent; the third is a hold of one
  // second.
  Play({{1.0f, 2}, {2.0f, 3, false}, {3.0f, 1, true, 1.0f}});
  Character* me = c->mapData->myPlayer.get();
  Character* rival = c->mapData->opPlayer.get();
  EXPECT_EQ(Pose(me), "idle");

  UntilBoxAt(1, 0.05f);
  Touch(1, TouchPhase::Began, 2);
  // The pose is read two frames after the press, well within the 0.3 s of the sing clip, before
  // the singer returns to idle.
  world.Step(2);
  EXPECT_EQ(Pose(me), "sing2") << "a hit in lane 2";
  Touch(1, TouchPhase::Ended, 2);
  world.Step();

  // No finger is involved: the rival sings once its note has gone by the line.
  UntilBoxAt(2, -0.05f);
  world.Step(2);
  EXPECT_EQ(Pose(rival), "sing3") << "the opponent's own note";

  Touch(2, TouchPhase::Began, 0);  // nothing in lane 0
  world.Step(2);
  EXPECT_EQ(Pose(me), "miss0");
  EXPECT_EQ(me->bodyRenderer->color, me->colorChangeWhenMiss);
  Touch(2, TouchPhase::Ended, 0);
  world.Step();

  UntilBoxAt(3, 0.05f);
  Touch(3, TouchPhase::Began, 1);
  world.Step(2);
  EXPECT_EQ(Pose(me), "long_start1");
  Touch(3, TouchPhase::Stationary, 1);
  // long_start lasts 0.1 s, so after 0.3 s the singer must be in the looping hold pose, while the
  // one-second note still runs.
  world.RunFor(0.3);
  EXPECT_EQ(Pose(me), "long_hold1") << "held on through the beats";
}

// After the swap the player is another character object and both singers have swapLanes set. A
// touch in lane 0 therefore shows sing3, and a second swap clears the flag again.
TEST_F(StageInPlay, ALaneSwapSwapsTheSingersLaneMap) {
  Play({{1.0f, 0}});
  Character* before = c->mapData->myPlayer.get();
  c->mapData->SwapCharacter();
  Character* me = c->mapData->myPlayer.get();
  ASSERT_NE(me, before);
  EXPECT_TRUE(me->swapLanes && c->mapData->opPlayer->swapLanes);
  UntilBoxAt(1, 0.05f);
  Touch(1, TouchPhase::Began, 0);
  world.Step(2);
  EXPECT_EQ(Pose(me), "sing3") << "lanes 0 and 3 trade places while swapped";
  c->mapData->SwapCharacter();
  EXPECT_FALSE(c->mapData->myPlayer->swapLanes);
}

TEST_F(StageInPlay, TheCameraFocusSlidesInHalfASecondAndANewFocusReplacesIt) {
  Play({{8.0f, 0}});
  Character* rival = c->mapData->opPlayer.get();
  const float start = BackgroundX();
  // The background moves against the singer's offset, which brings the singer to the centre. A
  // rival on the left, at negative x, gives a target to the right of the start.
  const float target = start - rival->GetRightPosition().x;
  c->FocusCharacter(rival);
  world.Step();
  EXPECT_GT(std::fabs(BackgroundX() - target), 0.5f) << "not at once";
  world.RunFor(0.2);
  EXPECT_GT(std::fabs(BackgroundX() - target), 0.1f);
  // One frame, 0.2 s and 0.35 s add up to just over the half second of the slide.
  world.RunFor(0.35);
  EXPECT_NEAR(BackgroundX(), target, 1e-3f);

  // Halfway to the player the focus goes back to the centre: only the last one counts.
  c->FocusCharacter(c->mapData->myPlayer.get());
  // Stops halfway through the slide, so the next call replaces one that is still running. Were the
  // old slide to go on, the background would not settle at 0.
  world.RunFor(0.25);
  c->FocusCharacter(nullptr);
  world.RunFor(0.6);
  EXPECT_NEAR(BackgroundX(), 0, 1e-3f);
}

TEST_F(StageInPlay, TheLaneGuidesRunUpFromTheKeysPanelAndNoneUnderIt) {
  Play({{4.0f, 0}});
  ASSERT_TRUE(c->tTapArea);
  engine::Transform* line = c->tTapArea->Find("line");
  ASSERT_NE(line, nullptr);
  const float panelTop = line->GetComponent<engine::SpriteRenderer>()->bounds().yMax();
  int guides = 0;
  for (auto* r : c->tTapArea->GetComponentsInChildren<engine::SpriteRenderer>()) {
    // The tap area has other sprites as well; only those named rail are guides.
    if (r->gameObject()->name() != "rail") continue;
    ++guides;
    EXPECT_GE(r->bounds().y, panelTop - 1e-3f) << "a guide pokes out under the keys' panel";
    EXPECT_GT(r->bounds().yMax(), c->defaulBoxPos[0]->position().y) << "up to where notes come";
  }
  // The count also keeps the checks in the loop from passing because no guide was found.
  EXPECT_EQ(guides, 4);
}

TEST_F(StageInPlay, NotesComingInPassUnderAnOpaqueTopBand) {
  Play({{4.0f, 0}, {4.5f, 3}});
  ASSERT_TRUE(c->topTransform && c->boxsContainer);
  engine::Transform* bandObject = c->topTransform->Find("TopBand");
  ASSERT_NE(bandObject, nullptr);
  auto* band = bandObject->GetComponent<engine::SpriteRenderer>();
  ASSERT_TRUE(band && band->sprite && band->sprite->texture);
  // What counts is the texture's alpha times the renderer's, as either one could make the band
  // see-through.
  EXPECT_GE(band->sprite->texture->GetPixel(1, 1).a * band->color.a, 0.99f)
      << "a note under the band shows through the health bar";
  for (int i = 0; i < 600 && c->boxsContainer->children().empty(); ++i) world.Step();
  int pieces = 0;
  // Inactive children are included, so parts of a note that are hidden for now are checked for
  // their sorting order too.
  for (auto* r : c->boxsContainer->GetComponentsInChildren<engine::SpriteRenderer>(true)) {
    ++pieces;
    EXPECT_LT(r->sortingOrder, band->sortingOrder) << r->gameObject()->name() << " over the band";
  }
  // Without a single piece the loop above would have proved nothing.
  EXPECT_GT(pieces, 0);
}

TEST_F(StageInPlay, APerfectHitBurstsInTheLaneColourAtTheTapLine) {
  // The burst template must be known to the world before a hit asks the pool for one.
  touch_burst::Register(world.world());
  Begin({{1.0f, 2}, {2.0f, 2}}, 120, 12, {"song"}, false);
  c->touchEffectTemplate = touch_burst::kTemplate;
  UntilPlaying();
  UntilBoxAt(1, 0.05f);
  Touch(1, TouchPhase::Began, 2);
  world.Step();
  ASSERT_EQ(c->touchEffectPool.usedObjects().size(), 1u);
  engine::GameObject* burst = c->touchEffectPool.usedObjects()[0].get();
  auto* particles = burst->GetComponent<engine::ParticleSystem>();
  ASSERT_NE(particles, nullptr);
  EXPECT_GT(particles->particleCount(), 0);
  EXPECT_NEAR(burst->transform()->position().y, c->tapLineY(), 1e-3f);
  EXPECT_NEAR(burst->transform()->position().x, c->laneX(2), 1e-3f);
  // The burst takes its colour from the entry for the touched lane, here lane 2.
  EXPECT_EQ(particles->startColor.min, burst->GetComponent<TouchEffect>()->colorLane[2]);
  // The second note reaches the line in this time with the finger still down, and the empty list
  // shows that it made no burst of its own.
  world.RunFor(1.1);
  EXPECT_TRUE(c->touchEffectPool.usedObjects().empty()) << "back in the pool after a second";
}

}  // namespace
