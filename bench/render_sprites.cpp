// Drawing cost in the headless software target (the CI screenshot path): 2,000 sprites alone,
// and one whole frame of 2,000 sprites with 50 text labels.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/render/SceneRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextRenderer.h"

using namespace engine;

namespace {

// A portrait screen with a camera, `sprites` note-sized sprites spread over it and
// `labels` score labels.
struct Scene {
  // Declared before the renderer, so it is destroyed after it.
  World world;
  std::unique_ptr<Renderer> renderer = Renderer::CreateHeadless(540, 960);

  Scene(int sprites, int labels) {
    // GameObject::Create is given no world, so this one has to be current before the first object
    // is made.
    world.MakeCurrent();
    // A fixed seed gives the same layout on every run, which keeps timings comparable. Adding or
    // moving a Random call shifts every value drawn after it.
    Random::InitState(7);
    auto* cam = GameObject::Create("Main Camera");
    cam->SetTag("MainCamera");
    cam->transform()->SetPosition({0, 0, -10});
    cam->AddComponent<Camera>();
    auto tex = Texture::Create(64, 64, Color::White());
    auto sprite = Sprite::Create(tex, {}, {0.5f, 0.5f}, 100);
    // All sprites share one texture and one Sprite; position, angle, colour and order differ. The
    // alpha of 0.9 leaves them slightly see-through, so overlaps need blending.
    for (int i = 0; i < sprites; ++i) {
      auto* go = GameObject::Create("note");
      go->transform()->SetPosition({Random::Range(-2.5f, 2.5f), Random::Range(-4.8f, 4.8f), 0});
      go->transform()->SetLocalEulerAngles({0, 0, Random::Range(0.0f, 360.0f)});
      auto* sr = go->AddComponent<SpriteRenderer>();
      sr->sprite = sprite;
      sr->color = Color(Random::value(), Random::value(), Random::value(), 0.9f);
      sr->sortingOrder = i % 3;
    }
    for (int i = 0; i < labels; ++i) {
      auto* go = GameObject::Create("label");
      go->transform()->SetPosition({Random::Range(-2.0f, 2.0f), Random::Range(-4.5f, 4.5f), 0});
      auto* t = go->AddComponent<TextRenderer>();
      // Runs from 1000 to 2813 for 50 labels, so no two of them show the same string.
      t->text = "Điểm cao: " + std::to_string(1000 + i * 37);
      t->style.pixelSize = 24;
      t->sortingOrder = 5;
    }
  }
};

// The scene is built once, outside the timed loop, and the world is never stepped, so each
// iteration draws the same picture. Present is left out here and counted in BM_RenderFrame.
void BM_Draw2000Sprites(benchmark::State& state) {
  Scene scene(2000, 0);
  for (auto _ : state) {
    scene.renderer->BeginFrame();
    RenderWorld(scene.world, *scene.renderer);
  }
}
BENCHMARK(BM_Draw2000Sprites)->Unit(benchmark::kMillisecond);

void BM_RenderFrame(benchmark::State& state) {
  Scene scene(2000, 50);
  for (auto _ : state) {
    scene.renderer->BeginFrame();
    RenderWorld(scene.world, *scene.renderer);
    scene.renderer->Present();
  }
}
BENCHMARK(BM_RenderFrame)->Unit(benchmark::kMillisecond);

class Collector : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    // Skips aggregate rows such as means, and runs without iterations. The accumulated time is a
    // total in seconds: 0.5 s over 100 iterations is stored as 0.005 and later printed as 5.000
    // ms. A repeated benchmark keeps its last run.
    for (const Run& r : runs)
      if (r.run_type == Run::RT_Iteration && r.iterations > 0)
        seconds[r.benchmark_name()] = r.real_accumulated_time / r.iterations;
    // Passes the runs on, so the usual console table still appears.
    ConsoleReporter::ReportRuns(runs);
  }
  std::map<std::string, double> seconds;
};

}  // namespace

int main(int argc, char** argv) {
  Log::SetConsole(false);
  benchmark::Initialize(&argc, argv);
  Collector collector;
  benchmark::RunSpecifiedBenchmarks(&collector);
  // A benchmark left out by a command-line filter has no entry, and its line is then simply not
  // printed.
  auto show = [&](const char* key, const char* name) {
    auto it = collector.seconds.find(key);
    if (it != collector.seconds.end()) std::printf("%s: %.3f ms\n", name, it->second * 1e3);
  };
  // The first argument must equal the registered name exactly. Giving the benchmark an Arg would
  // add a suffix to that name, and the headline would silently vanish.
  show("BM_Draw2000Sprites", "draw_2000_sprites");
  show("BM_RenderFrame", "render_frame");
  benchmark::Shutdown();
  return 0;
}
