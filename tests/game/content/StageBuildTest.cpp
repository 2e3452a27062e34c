// Every built-in stage is built from its generated description, and a stage that cannot be
// read gives way to the plain stage instead of ending the session.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "ContentFiles.h"
#include "TestWorld.h"
#include "engine/anim/Animator.h"
#include "engine/core/Paths.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/resources/Resources.h"
#include "game/gameplay/AnimationTriggers.h"
#include "game/gameplay/Character.h"
#include "game/gameplay/MapData.h"
#include "game/gameplay/SongData.h"
#include "game/gameplay/StageBuilder.h"
#include "game/gameplay/TextScoreBonusEffect.h"
#include "game/scenes/LiveGame.h"
#include "game/scenes/StageMotions.h"
#include "game/ui/ImageMotion.h"

namespace content_test {
namespace {

// Builds stages from the generated content inside a test world and inspects the resulting objects,
// their animators and their beat reactions. The content path is global to the engine, so the
// fixture saves it, points it at the generated folder and puts the old one back afterwards. Stages
// are made either directly through the stage builder or, in the last test, by resource name after
// registration. Animator states are read after the world has been stepped.
class StageBuild : public ::testing::Test {
 protected:
  void SetUp() override {
    saved_ = engine::Paths::ContentPath();
    engine::Paths::SetContentPath(ContentDir());
  }
  void TearDown() override { engine::Paths::SetContentPath(saved_); }
  vktest::TestWorld world;
  std::string saved_;
};

// Checks every link from object to texture, so a null object or a missing renderer counts as no
// picture instead of crashing.
bool HasPicture(engine::GameObject* go) {
  auto* r = go ? go->GetComponent<engine::SpriteRenderer>() : nullptr;
  return r && r->sprite && r->sprite->texture;
}

TEST_F(StageBuild, EveryBuiltInStageHasItsArtCastAndJudgementPictures) {
  int partners = 0;
  for (const auto& song : SongList()) {
    const std::string id = song["id"];
    SCOPED_TRACE(id);
    // The last argument adds the scene's motions to the props. Without it a pulsing prop would
    // have no pulse component and would fail the check below that each prop has one way of
    // following the beat.
    engine::GameObject* stage = stage_builder::LoadStage(nullptr, id, {}, &stage_motions::Apply);
    ASSERT_NE(stage, nullptr);
    MapData* map = stage->GetComponent<MapData>();
    ASSERT_NE(map, nullptr);
    engine::GameObject* background = stage->transform()->Find("background")->gameObject();
    EXPECT_TRUE(HasPicture(background));
    EXPECT_NE(background->GetComponent<ParallaxBackground>(), nullptr) << "the far layer";

    auto props = ReadJson(ContentDir() + "/maps/" + id + ".json").value()["props"];
    // One tick entry is expected for each prop in the description, so a prop dropped while
    // building shows up here.
    ASSERT_EQ(map->listTick.size(), props.size());
    int pulsing = 0;
    for (auto& tick : map->listTick) {
      ASSERT_TRUE(tick);
      EXPECT_TRUE(HasPicture(tick.get())) << tick->name();
      // Each prop follows the beat, through a beat animator or its own pulse.
      auto* beat = tick->GetComponent<AnimationTick>();
      auto* pulse = tick->GetComponent<ImageScaleTick>();
      // Exactly one of the two must be present: with both the prop would be driven twice, with
      // neither it would stand still.
      ASSERT_TRUE((beat != nullptr) != (pulse != nullptr)) << tick->name();
      if (beat) {
        EXPECT_EQ(beat->animators.size(), 1u) << tick->name();
      }
      if (pulse) ++pulsing;
    }
    EXPECT_LE(pulsing, 1);

    std::vector<Character*> cast{map->myPlayer.get(), map->opPlayer.get()};
    if (song.contains("partner") || map->partnerPlayer) cast.push_back(map->partnerPlayer.get());
    if (map->partnerPlayer) ++partners;
    // Runs a frame so that the animators have been updated before their current state is read.
    world.Step();
    for (Character* c : cast) {
      ASSERT_NE(c, nullptr);
      ASSERT_TRUE(c->animator);
      EXPECT_EQ(c->animator->GetCurrentAnimatorStateInfo(0).name, "idle")
          << c->gameObject()->name();
      EXPECT_TRUE(c->idleClip);
      EXPECT_EQ(c->singLongClip.size(), 4u);
      EXPECT_TRUE(c->icon && c->iconDie);
      EXPECT_TRUE(c->bodyRenderer && c->bodyRenderer->sprite);
    }

    TextScoreBonusEffect* effect = map->textScoreBonusEffect.get();
    ASSERT_NE(effect, nullptr);
    for (auto* picture : {effect->gTextPerfect.get(), effect->gTextGood.get(),
                          effect->gTextCool.get(), effect->gTextBad.get()})
      EXPECT_TRUE(HasPicture(picture));
    EXPECT_NE(effect->colorEffectPerfect, effect->colorEffectBad);
    // Removes the stage at once, so the next song's stage is built without this one still in the
    // world.
    engine::Object::DestroyImmediate(stage);
  }
  // Guards against the partner checks above passing merely because no stage had one.
  EXPECT_GT(partners, 0);
}

TEST_F(StageBuild, APropMovesOnTheBeatAndRestsAfter) {
  engine::GameObject* stage = stage_builder::LoadStage(nullptr, "chi-huong_trang-tren-song");
  ASSERT_NE(stage, nullptr);
  MapData* map = stage->GetComponent<MapData>();
  ASSERT_FALSE(map->listTick.empty());
  for (auto& prop : map->listTick) {
    SCOPED_TRACE(prop->name());
    auto* animator = prop->GetComponent<engine::Animator>();
    auto* beat = prop->GetComponent<AnimationTick>();
    if (!beat) continue;  // pulses through its motion (built by the scene), not an animator
    world.Step();
    EXPECT_EQ(animator->GetCurrentAnimatorStateInfo(0).name, "rest");
    // The resting pose is recorded before the beat. It is the baseline both for the movement and
    // for the return to rest.
    const engine::Vec3 before = prop->transform()->localPosition();
    const engine::Vec3 scale = prop->transform()->localScale();
    beat->Tick(96);
    // Three frames are enough to leave rest and show some movement, yet early enough to catch the
    // motion before it ends.
    world.Step(3);
    const std::string moving = animator->GetCurrentAnimatorStateInfo(0).name;
    EXPECT_TRUE(moving == "bounce" || moving == "pulse") << moving;
    // Either motion will do: a bounce raises the prop, a pulse widens it. The small margin keeps
    // float noise from counting as movement.
    EXPECT_TRUE(prop->transform()->localPosition().y > before.y + 1e-3f ||
                prop->transform()->localScale().x > scale.x + 1e-3f);
    // Half a second without another beat has to be enough for the motion to finish and the prop to
    // settle back at its old height.
    world.RunFor(0.5);
    EXPECT_EQ(animator->GetCurrentAnimatorStateInfo(0).name, "rest");
    EXPECT_NEAR(prop->transform()->localPosition().y, before.y, 1e-3f);
  }
}

TEST_F(StageBuild, AMissingOrDamagedDescriptionGivesWayToThePlainStage) {
  vktest::TempDir folder;
  std::filesystem::create_directories(folder.path() + "/maps");
  // Each id fails in its own way: "broken" is cut off mid-object, "nocast" is valid JSON without
  // characters, "badanimator" names a controller that is not in the folder, and "absent" has no
  // file at all.
  std::ofstream(folder.path() + "/maps/broken.json") << "{\"id\": \"broken\", \"myPlayer\": {";
  std::ofstream(folder.path() + "/maps/nocast.json") << "{\"id\": \"nocast\", \"props\": []}";
  std::ofstream(folder.path() + "/maps/badanimator.json")
      << R"({"myPlayer": {"animator": "Animations/none"}, "opPlayer": {},
            "textScoreBonusEffect": {}})";
  // Replaces the path set by the fixture, whose teardown still restores the one saved before the
  // test.
  engine::Paths::SetContentPath(folder.path());
  SongData data;
  for (const char* id : {"broken", "nocast", "badanimator", "absent"})
    data.listSong.emplace_back(id, "", id, "singer", true, false, true, false);
  // Registration is what lets the stages be instantiated by name below, so the song list has to
  // hold all four ids first.
  live_game::RegisterStoryStages(world.world(), data);
  for (const char* id : {"broken", "nocast", "badanimator", "absent"}) {
    SCOPED_TRACE(id);
    // A new capture for each id, so a message logged for an earlier stage cannot satisfy the
    // checks for this one.
    vktest::LogCapture log;
    engine::GameObject* stage = engine::Resources::Instantiate(std::string("maps/") + id);
    ASSERT_NE(stage, nullptr);
    MapData* map = stage->GetComponent<MapData>();
    ASSERT_NE(map, nullptr);
    EXPECT_TRUE(map->myPlayer && map->opPlayer && map->textScoreBonusEffect);
    EXPECT_TRUE(log.Contains("the plain stage stands in"));
    EXPECT_TRUE(log.Contains(std::string("maps/") + id));
    engine::Object::DestroyImmediate(stage);
  }
}

}  // namespace
}  // namespace content_test
