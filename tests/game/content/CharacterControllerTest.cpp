// The characters' controllers behave as the character code expects when run by the engine.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "ContentFiles.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorLoader.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace content_test {
namespace {

using namespace engine;

struct Step {
  const char* trigger;  // fired before advancing; empty: none
  float seconds;        // time advanced after the trigger
  const char* state;    // state expected afterwards
};

TEST(CharacterController, PosesFollowTheTriggersAndHeldNotesIgnoreTheBeat) {
  Log::SetConsole(false);
  const Step steps[] = {
      {"", 0.01f, "idle"},
      {"Sing2", 0.01f, "sing2"},
      {"Idle", 0.01f, "idle"},
      {"MissNote3", 0.01f, "miss3"},
      {"Idle", 0.01f, "idle"},
      {"SingLongStart1", 0.01f, "long_start1"},
      {"", 0.15f, "long_hold1"},
      {"Idle", 0.3f, "long_hold1"},  // a beat during a held note keeps the pose
      {"SingLongEnd1", 0.01f, "long_end1"},
      {"", 0.25f, "idle"},
      {"Sing0", 0.1f, "sing0"},
      {"Sing3", 0.01f, "sing3"},
  };
  for (const auto& e :
       std::filesystem::directory_iterator(ContentDir() + "/Animations/Characters")) {
    SCOPED_TRACE(e.path().filename().string());
    auto text = Read(e.path().string());
    ASSERT_TRUE(text.has_value());
    auto controller = AnimatorLoader::FromJson(
        *text, [](const std::string&, Vec2, float) { return SpriteRef(); });
    ASSERT_TRUE(controller);
    World world;
    world.MakeCurrent();
    GameObject* go = GameObject::Create("character");
    Animator* anim = go->AddComponent<Animator>();
    anim->SetController(controller);
    for (const auto& s : steps) {
      if (*s.trigger) anim->SetTrigger(s.trigger);
      for (float t = 0; t < s.seconds - 1e-4f; t += 0.01f) anim->Advance(0.01f);
      EXPECT_EQ(anim->GetCurrentAnimatorStateInfo(0).name, s.state) << "after " << s.trigger;
    }
    // The idle clip plays faster with the tempo.
    anim->Play("idle");
    anim->SetFloat("IdleSpeed", 2.f);
    anim->Advance(0.01f);
    EXPECT_FLOAT_EQ(anim->GetCurrentAnimatorStateInfo(0).speed, 2.f);
  }
}

}  // namespace
}  // namespace content_test
