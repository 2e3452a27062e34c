#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TestWorld.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"

using namespace engine;

namespace {

// Records every lifecycle call into a shared journal.
struct Journal {
  std::vector<std::string> calls;
  std::string Join() const {
    std::string s;
    for (auto& c : calls) s += (s.empty() ? "" : " ") + c;
    return s;
  }
};

class Recorder : public Component {
 public:
  Journal* journal = nullptr;
  std::string id = "r";
  void Log(const char* what) {
    if (journal) journal->calls.push_back(id + "." + what);
  }
  void Awake() override { Log("Awake"); }
  void OnEnable() override { Log("OnEnable"); }
  void Start() override { Log("Start"); }
  void Update() override { Log("Update"); }
  void LateUpdate() override { Log("LateUpdate"); }
  void OnDisable() override { Log("OnDisable"); }
  void OnDestroy() override { Log("OnDestroy"); }
};

// Awake runs inside AddComponent, before the caller can set fields; a global
// journal pointer set beforehand catches it.
Journal* gJournal = nullptr;
class EarlyRecorder : public Recorder {
 public:
  EarlyRecorder() { journal = gJournal; }
};

class Early : public Component {
 public:
  int ExecutionOrder() const override { return -10; }
  void Update() override { gJournal->calls.push_back("early"); }
};
class Late : public Component {
 public:
  void Update() override { gJournal->calls.push_back("late"); }
};

}  // namespace

TEST(RefHandle, ReadsEmptyAfterDestroyAtEndOfFrame) {
  vktest::TestWorld w;
  GameObject* go = GameObject::Create("box");
  auto* rec = go->AddComponent<Recorder>();
  Ref<GameObject> goRef(go);
  Ref<Recorder> compRef(rec);
  Ref<Component> baseRef = compRef;

  Object::Destroy(go);
  EXPECT_TRUE(goRef) << "Destroy takes effect at the end of the frame";
  w.Step();
  EXPECT_FALSE(goRef);
  EXPECT_FALSE(compRef);
  EXPECT_FALSE(baseRef);
  EXPECT_TRUE(compRef.IsDestroyed());
  EXPECT_EQ(FindObjectOfType<Recorder>(), nullptr);
}

TEST(RefHandle, DestroyImmediateEmptiesChildrenToo) {
  vktest::TestWorld w;
  GameObject* parent = GameObject::Create("parent");
  GameObject* child = GameObject::Create("child", parent->transform());
  Ref<GameObject> childRef(child);
  Ref<Transform> childTransform(child->transform());
  Object::DestroyImmediate(parent);
  EXPECT_FALSE(childRef);
  EXPECT_FALSE(childTransform);
  EXPECT_EQ(GameObject::Find("child"), nullptr);
  w.Step();  // nothing dangling in the frame lists
}

TEST(RefHandle, DestroyedComponentLeavesObjectAlive) {
  vktest::TestWorld w;
  GameObject* go = GameObject::Create("go");
  Ref<Recorder> rec(go->AddComponent<Recorder>());
  Object::DestroyImmediate(rec.get());
  EXPECT_FALSE(rec);
  EXPECT_EQ(go->GetComponent<Recorder>(), nullptr);
  EXPECT_NE(go->transform(), nullptr);
  w.Step();
}

TEST(Lifecycle, OrderThroughCreationFramesActivationAndDestroy) {
  Journal j;  // outlives the world, whose teardown still calls OnDisable
  vktest::TestWorld w;
  gJournal = &j;
  GameObject* go = GameObject::Create("go");
  go->AddComponent<EarlyRecorder>();
  EXPECT_EQ(j.Join(), "r.Awake r.OnEnable");
  j.calls.clear();
  w.Step();
  EXPECT_EQ(j.Join(), "r.Start r.Update r.LateUpdate");
  j.calls.clear();
  go->SetActive(false);
  w.Step();
  go->SetActive(true);
  w.Step();
  EXPECT_EQ(j.Join(), "r.OnDisable r.OnEnable r.Update r.LateUpdate");
  j.calls.clear();
  Object::Destroy(go);
  w.Step();
  EXPECT_EQ(j.Join(), "r.Update r.LateUpdate r.OnDisable r.OnDestroy");
  gJournal = nullptr;
}

TEST(Lifecycle, InactiveObjectDelaysAwakeUntilActivated) {
  Journal j;  // outlives the world, whose teardown still calls OnDisable
  vktest::TestWorld w;
  gJournal = &j;
  GameObject* parent = GameObject::Create("parent");
  parent->SetActive(false);
  GameObject* child = GameObject::Create("child", parent->transform());
  child->AddComponent<EarlyRecorder>();
  w.Step();
  EXPECT_EQ(j.Join(), "");
  EXPECT_FALSE(child->activeInHierarchy());
  parent->SetActive(true);
  EXPECT_EQ(j.Join(), "r.Awake r.OnEnable");
  w.Step();
  EXPECT_EQ(j.Join(), "r.Awake r.OnEnable r.Start r.Update r.LateUpdate");
  gJournal = nullptr;
}

TEST(Lifecycle, DisabledComponentAwakesButDoesNotEnableOrUpdate) {
  Journal j;  // outlives the world, whose teardown still calls OnDisable
  vktest::TestWorld w;
  gJournal = &j;
  GameObject* go = GameObject::Create("go");
  go->SetActive(false);
  auto* r = go->AddComponent<EarlyRecorder>();
  r->SetEnabled(false);
  go->SetActive(true);
  w.Step();
  EXPECT_EQ(j.Join(), "r.Awake");
  r->SetEnabled(true);
  w.Step();
  EXPECT_EQ(j.Join(), "r.Awake r.OnEnable r.Start r.Update r.LateUpdate");
  gJournal = nullptr;
}

TEST(Lifecycle, ExecutionOrderBeatsCreationOrder) {
  Journal j;  // outlives the world, whose teardown still calls OnDisable
  vktest::TestWorld w;
  gJournal = &j;
  GameObject::Create("a")->AddComponent<Late>();
  GameObject::Create("b")->AddComponent<Early>();
  w.Step();
  EXPECT_EQ(j.Join(), "early late");
  gJournal = nullptr;
}

TEST(Lifecycle, ComponentAddedDuringUpdateStartsNextFrame) {
  struct Spawner : Component {
    int spawned = 0;
    void Update() override {
      if (spawned++ == 0) GameObject::Create("kid")->AddComponent<EarlyRecorder>();
    }
  };
  Journal j;  // outlives the world, whose teardown still calls OnDisable
  vktest::TestWorld w;
  gJournal = &j;
  GameObject::Create("s")->AddComponent<Spawner>();
  w.Step();
  EXPECT_EQ(j.Join(), "r.Awake r.OnEnable");
  w.Step();
  EXPECT_EQ(j.Join(), "r.Awake r.OnEnable r.Start r.Update r.LateUpdate");
  gJournal = nullptr;
}

TEST(Hierarchy, WorldPositionThroughParentsAndReparenting) {
  vktest::TestWorld w;
  GameObject* parent = GameObject::Create("p");
  parent->transform()->SetLocalPosition({10, 0, 0});
  parent->transform()->SetLocalScale({2, 2, 1});
  parent->transform()->SetLocalEulerAngles({0, 0, 90});
  GameObject* child = GameObject::Create("c", parent->transform());
  child->transform()->SetLocalPosition({1, 0, 0});
  Vec3 p = child->transform()->position();
  EXPECT_NEAR(p.x, 10, 1e-4);
  EXPECT_NEAR(p.y, 2, 1e-4);

  child->transform()->SetParent(nullptr, true);
  p = child->transform()->position();
  EXPECT_NEAR(p.x, 10, 1e-4);
  EXPECT_NEAR(p.y, 2, 1e-4);
  EXPECT_NEAR(child->transform()->localScale().x, 2, 1e-4);

  child->transform()->SetParent(parent->transform(), false);
  EXPECT_EQ(parent->transform()->Find("c"), child->transform());
  EXPECT_EQ(parent->transform()->childCount(), 1);
  // A parent cannot become its own descendant's child.
  parent->transform()->SetParent(child->transform());
  EXPECT_EQ(parent->transform()->parent(), nullptr);
}

TEST(Find, ComponentsByTypeRespectInactiveFlag) {
  vktest::TestWorld w;
  GameObject* a = GameObject::Create("a");
  a->AddComponent<Recorder>();
  GameObject* b = GameObject::Create("b", a->transform());
  b->AddComponent<Recorder>();
  b->SetActive(false);
  EXPECT_EQ(FindObjectsOfType<Recorder>().size(), 1u);
  EXPECT_EQ(FindObjectsOfType<Recorder>(true).size(), 2u);
  EXPECT_EQ(a->GetComponentsInChildren<Recorder>().size(), 1u);
  EXPECT_EQ(a->GetComponentsInChildren<Recorder>(true).size(), 2u);
  EXPECT_EQ(b->GetComponentInParent<Recorder>(true), b->GetComponent<Recorder>());
  EXPECT_EQ(GameObject::Find("b"), nullptr) << "Find skips inactive objects";
  EXPECT_EQ(GameObject::Find("a"), a);
}

TEST(Scenes, ChangeDestroysSceneObjectsButKeepsPersistentOnes) {
  Journal j;  // outlives the world, whose teardown still calls OnDisable
  vktest::TestWorld w;
  gJournal = &j;
  w->RegisterScene("One", [] {
    auto* r = GameObject::Create("inOne")->AddComponent<EarlyRecorder>();
    r->id = "one";
  });
  w->RegisterScene("Two", [] { GameObject::Create("inTwo"); });
  ASSERT_TRUE(w->LoadSceneNow("One"));
  GameObject* kept = GameObject::Create("kept");
  Object::DontDestroyOnLoad(kept);
  Ref<GameObject> inOne(GameObject::Find("inOne"));
  j.calls.clear();
  EXPECT_TRUE(w->LoadScene("Two"));
  w.Step();
  EXPECT_FALSE(inOne);
  EXPECT_NE(GameObject::Find("kept"), nullptr);
  EXPECT_NE(GameObject::Find("inTwo"), nullptr);
  EXPECT_EQ(w->activeSceneName(), "Two");
  EXPECT_NE(j.Join().find("one.OnDisable one.OnDestroy"), std::string::npos);
  gJournal = nullptr;
}
