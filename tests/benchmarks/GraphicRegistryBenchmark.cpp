#include <benchmark/benchmark.h>

#include <memory>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/RecordingRenderBackend.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

// Hiding and showing a list of N lines of graphics under one canvas, as the file browser does on
// every refresh: the time per line should not grow with N (compare the 1,000 and 4,000 runs).

namespace {

void HideAndShowLines(benchmark::State& state) {
  engine::Engine engine{[] {
    engine::EngineOptions options;
    options.fixedDeltaTime = 1.0f / 60.0f;
    return options;
  }()};
  auto backend = std::make_unique<engine::RecordingRenderBackend>(1280, 800);
  backend->keepGeometry = false;
  engine::RenderSystem::Get().SetBackend(std::move(backend));
  auto* canvasObject = engine::GameObject::CreateWith<engine::RectTransform>("Canvas");
  canvasObject->AddComponent<engine::Canvas>();
  canvasObject->AddComponent<engine::GraphicRaycaster>();
  auto* content = engine::GameObject::CreateWith<engine::RectTransform>("Content", &canvasObject->transform());
  const auto lines = state.range(0);
  for (int64_t i = 0; i < lines; ++i) {
    auto* line = engine::GameObject::CreateWith<engine::RectTransform>("Line", &content->transform());
    line->AddComponent<engine::Image>();
    for (int cell = 0; cell < 3; ++cell) {
      engine::GameObject::CreateWith<engine::RectTransform>("Cell", &line->transform())->AddComponent<engine::Image>();
    }
  }
  for (auto _ : state) {
    content->SetActive(false);
    content->SetActive(true);
  }
  state.SetItemsProcessed(state.iterations() * lines);
}

}  // namespace

BENCHMARK(HideAndShowLines)->Arg(1000)->Arg(4000)->Unit(benchmark::kMillisecond)->UseRealTime();
