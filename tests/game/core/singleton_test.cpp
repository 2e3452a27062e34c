/*
 * Pins down how the two singleton bases find, create, keep and give up their one instance.
 * Instance() returns the known copy, else adopts one already in the scene, else builds a new
 * object, and it refuses to build again once the instance has been destroyed. That knowledge
 * outlasts a single world, so tests that use a singleton construct Fresh first, before the world
 * and any components. The last test covers the component and transform caches of GameBehaviour.
 */
#include <gtest/gtest.h>

#include "TestWorld.h"
#include "engine/core/GameObject.h"
#include "game/core/ComponentSingleton.h"
#include "game/core/GameBehaviour.h"
#include "game/core/Singleton.h"

using namespace engine;

namespace {
class Service : public Singleton<Service> {
 public:
  int created = 0;
  // Counts only instances that Instance() had to build; a copy adopted from the scene leaves it at
  // 0.
  void OnInstanceCreated() override { ++created; }
};

class Shared : public ComponentSingleton<Shared> {};

struct Fresh {
  Fresh() {
    Service::ResetForTests();
    Shared::ResetForTests();
  }
};
}  // namespace

TEST(SingletonBase, FirstAccessCreatesNamedKeptObjectOnce) {
  Fresh f;
  vktest::TestWorld w;
  vktest::LogCapture log;
  w->RegisterScene("A", [] {});
  w->RegisterScene("B", [] {});
  w->LoadSceneNow("A");
  Service* s = Service::Instance();
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->gameObject()->name(), "(singleton) Service");
  EXPECT_EQ(s->created, 1);
  EXPECT_TRUE(log.Contains(
      "[Singleton] An instance of Service is needed in the scene, so '(singleton) Service"));
  EXPECT_EQ(Service::Instance(), s);
  EXPECT_EQ(s->created, 1);
  w->LoadSceneNow("B");
  EXPECT_EQ(Service::Instance(), s) << "kept across scene changes";
}

TEST(SingletonBase, UsesTheCopyInTheScene) {
  Fresh f;
  vktest::TestWorld w;
  vktest::LogCapture log;
  w->RegisterScene("A", [] {});
  w->RegisterScene("B", [] {});
  w->LoadSceneNow("A");
  Service* placed = GameObject::Create("placed")->AddComponent<Service>();
  EXPECT_EQ(Service::Instance(), placed) << "its creation step made it the instance";
  // Forgets the instance but leaves the component alive, which forces the next Instance() to
  // search the scene.
  Service::ResetForTests();  // as if asked before that step ran
  EXPECT_EQ(Service::Instance(), placed);
  EXPECT_EQ(placed->created, 0);
  EXPECT_TRUE(log.Contains("[Singleton] Using instance already created: placed"));
  // A Ref turns false when its object is destroyed, so it can be tested after the scene change
  // where a raw pointer could dangle.
  Ref<Service> kept(placed);
  w->LoadSceneNow("B");
  EXPECT_TRUE(kept) << "the copy found in scene A outlives it";
  EXPECT_EQ(Service::Instance(), placed);
}

TEST(SingletonBase, NeverRecreatedAfterTheInstanceIsDestroyed) {
  Fresh f;
  vktest::TestWorld w;
  Service* s = Service::Instance();
  Object::DestroyImmediate(s->gameObject());
  vktest::LogCapture log;
  EXPECT_EQ(Service::Instance(), nullptr);
  EXPECT_TRUE(
      log.Contains("[Singleton] Instance 'Service' already destroyed on application quit. Won't "
                   "create again - returning null."));
  // The null result alone would not show that no stray copy was made on the way.
  EXPECT_EQ(FindObjectsOfType<Service>().size(), 0u);
}

TEST(SingletonBase, DestroyedDuplicateDoesNotEndTheService) {
  Fresh f;
  vktest::TestWorld w;
  Service* s = Service::Instance();
  // The second copy never becomes the instance, so its destruction must not set the state that
  // makes Instance() return null for good.
  GameObject* copy = GameObject::Create("copy");
  copy->AddComponent<Service>();
  Object::DestroyImmediate(copy);
  EXPECT_EQ(Service::Instance(), s);
}

TEST(SingletonBase, MoreThanOneCopyIsAnError) {
  Fresh f;
  vktest::TestWorld w;
  GameObject::Create("a")->AddComponent<Service>();
  GameObject::Create("b")->AddComponent<Service>();
  // After the reset the search meets both copies; it logs the error and still returns a usable
  // one, here "a".
  Service::ResetForTests();
  vktest::LogCapture log;
  Service* s = Service::Instance();
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->gameObject()->name(), "a");
  EXPECT_TRUE(log.Contains("there should never be more than 1 singleton!"));
  EXPECT_EQ(FindObjectsOfType<Service>().size(), 2u) << "nothing created";
}

TEST(ComponentSingletonBase, SecondSceneCopyRemovesItself) {
  Fresh f;
  vktest::TestWorld w;
  w->RegisterScene("A", [] { GameObject::Create("first")->AddComponent<Shared>(); });
  w->RegisterScene("B", [] { GameObject::Create("second")->AddComponent<Shared>(); });
  w->LoadSceneNow("A");
  Shared* first = Shared::Instance();
  ASSERT_NE(first, nullptr);
  w->LoadSceneNow("B");
  // Gives the surplus component a frame to be gone before the copies are counted.
  w.Step();
  EXPECT_EQ(Shared::Instance(), first);
  auto all = FindObjectsOfType<Shared>();
  ASSERT_EQ(all.size(), 1u);
  EXPECT_EQ(all[0]->gameObject()->name(), "first");
  EXPECT_NE(GameObject::Find("second"), nullptr) << "only the component goes";
}

TEST(ComponentSingletonBase, CreatesObjectNamedAfterType) {
  Fresh f;
  vktest::TestWorld w;
  Shared* s = Shared::Instance();
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->gameObject()->name(), "Shared");
}

TEST(GameBehaviourBase, CachesAndRectTransformIsEmptyOnPlainTransform) {
  vktest::TestWorld w;
  GameObject* go = GameObject::Create("g");
  auto* gb = go->AddComponent<GameBehaviour>();
  EXPECT_EQ(gb->CachedSceneObject(), go);
  EXPECT_EQ(gb->CachedTransform(), go->transform());
  EXPECT_EQ(gb->CachedRectTransform(), nullptr);
  // Adding a RectTransform replaces the object's plain transform, so a pointer cached before this
  // would be stale.
  go->AddComponent<RectTransform>();
  EXPECT_NE(gb->CachedRectTransform(), nullptr);
  EXPECT_EQ(gb->CachedTransform(), go->transform()) << "refetched after the transform was replaced";
}
