/*
 * Measures rendering of a generated scene at three depths: building and sorting the draw list
 * alone, whole engine steps into a recording backend, and whole steps into a software SDL
 * renderer. Each benchmark creates its own Engine first, then fills it through BuildScene, and
 * reports sprites per second through the items processed.
 */
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/RecordingRenderBackend.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SdlRenderBackend.h"
#include "engine/render/SpriteRenderer.h"

using namespace engine;

namespace {

// A score-like scene: `count` small sprites from four textures under a few hundred parents,
// all in view of one 1280 x 800 camera.
Camera* BuildScene(int count) {
  auto* camera = GameObject::Create("Camera")->AddComponent<Camera>();
  camera->transform().set_position({640, 400, -10});
  camera->set_orthographicSize(400);
  std::shared_ptr<Sprite> sprites[4];
  for (int i = 0; i < 4; ++i) {
    sprites[i] = Sprite::Create(Texture2D::Create(16, 16, Color32(40 * i, 0, 0, 255)), {0.5f, 0.5f}, 1.0f);
  }
  Transform* measure = nullptr;
  for (int i = 0; i < count; ++i) {
    // Each parent takes 64 sprites and a cell of 64 x 50, and 20 columns by 16 rows fill 1280 x
    // 800. Sprite 1344 starts parent 21, which lands in column 1, row 1, at (64, 50). From sprite
    // 20480 on, the cells would be used again.
    if (i % 64 == 0) {
      measure = &GameObject::Create("measure")->transform();
      measure->set_localPosition({static_cast<float>((i / 64) % 20) * 64.0f, static_cast<float>((i / 1280) % 16) * 50.0f, 0});
    }
    auto* go = GameObject::Create("note", measure);
    go->transform().set_localPosition({static_cast<float>(i % 8) * 8.0f, static_cast<float>((i / 8) % 8) * 6.0f, 0});
    auto* r = go->AddComponent<SpriteRenderer>();
    r->set_sprite(sprites[i % 4]);
    // Seven orders against four sprites give all 28 pairings, and neighbours in creation order
    // never share a sorting order, so the list has to be sorted.
    r->set_sortingOrder(i % 7);
  }
  return camera;
}

// Culling and sorting only: the draw list a camera would draw.
void DrawListBuildAndSort(benchmark::State& state) {
  Engine engine;
  Camera* camera = BuildScene(static_cast<int>(state.range(0)));
  RenderSystem& system = RenderSystem::Get();
  for (auto _ : state) {
    // No frame is stepped and no backend is set here, so drawing stays out of the time.
    system.CollectDrawList(*camera);
    benchmark::DoNotOptimize(camera->drawList().data());
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

void RecordingBackend(benchmark::State& state) {
  Engine engine;
  auto backend = std::make_unique<RecordingRenderBackend>(1280, 800);
  backend->keepGeometry = false;
  RenderSystem::Get().SetBackend(std::move(backend));
  BuildScene(static_cast<int>(state.range(0)));
  for (auto _ : state) engine.Step();
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

void SdlSoftwareBackend(benchmark::State& state) {
  Engine engine;
  RenderSystem::Get().SetBackend(SdlRenderBackend::CreateSoftware(1280, 800));
  BuildScene(static_cast<int>(state.range(0)));
  for (auto _ : state) engine.Step();
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

}  // namespace

BENCHMARK(DrawListBuildAndSort)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(RecordingBackend)->Arg(10000)->Arg(20000)->Unit(benchmark::kMillisecond);
BENCHMARK(SdlSoftwareBackend)->Arg(10000)->Arg(20000)->Unit(benchmark::kMillisecond);
