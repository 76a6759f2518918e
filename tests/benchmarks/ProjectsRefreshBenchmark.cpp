/*
 * Times the projects screen against the file reading beneath it. Both benchmarks build the same
 * headless Screen, which fills a temporary data folder with generated projects, builds the scene
 * over them and steps the engine, all before timing starts. One then repeats the controller's full
 * refresh, and the other walks the project root and reads the meta files by itself. The folder is
 * deleted again when the Screen goes.
 */
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "app/AppScenes.h"
#include "app/projects/ProjectManagerScene.h"
#include "app/projects/ScoreProjectSceneController.h"
#include "editing/EditingInstances.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/io/FileSystem.h"
#include "engine/io/Paths.h"
#include "engine/render/RecordingRenderBackend.h"
#include "engine/render/RenderSystem.h"
#include "framework/FrameworkInstances.h"
#include "framework/Language.h"
#include "framework/scenes/PersistentTemplates.h"
#include "framework/settings/UserSettings.h"
#include "score/projects/ProjectStoreInstances.h"
#include "score/projects/ScoreProjectManager.h"

// The projects screen's full refresh (listing, sorting, setting up the tiles) over 500 project
// folders, against a plain listing of the same folders that reads each meta file.

using namespace melodeck;
namespace fs = std::filesystem;

namespace {

constexpr int kProjects = 500;

fs::path DataFolder() { return fs::temp_directory_path() / "melodeck-projects-benchmark"; }

// The projects screen, headless, over a data folder of kProjects projects.
struct Screen {
  // Members are destroyed in reverse order, so the engine goes before the instances and the path
  // scope it was built after.
  engine::Paths::Scope paths;
  FrameworkInstances framework;
  ProjectStoreInstances projectStore;
  EditingInstances editing;
  engine::Engine engine{[] {
    engine::EngineOptions o;
    o.fixedDeltaTime = 1.0f / 60.0f;
    return o;
  }()};
  ScoreProjectSceneController* controller = nullptr;

  Screen() {
    // A run that was cut short leaves its folder behind, and old projects would be listed along
    // with the new ones.
    fs::remove_all(DataFolder());
    engine::Paths::SetPersistentDataPath(DataFolder());
    auto backend = std::make_unique<engine::RecordingRenderBackend>(1280, 800);
    backend->keepGeometry = false;
    engine::RenderSystem::Get().SetBackend(std::move(backend));
    AppScenes::RegisterTemplates();
    {
      engine::ConstructionScope scope;
      engine::Templates::Instantiate(PersistentTemplates::EventSystemPath);
      engine::Templates::Instantiate(PersistentTemplates::ApplicationPath);
    }
    Language::Load(LanguageZone::en_gb, true);
    UserSettings::Active = UserSettings::GetDefault();
    UserSettings::Active->UniqueEvents = {"didSeeScoreManagerQuickStart", "hasCreatedDefaultScore"};
    for (int i = 0; i < kProjects; ++i) {
      ScoreConfigData data;
      // 7919 shares no factor with 500, so the titles take each number from 0 to 499 once but out
      // of order: i = 1 gives 419 and i = 2 gives 338. Sorting by title therefore has work to do.
      data.Title = "Project " + std::to_string((i * 7919) % kProjects);
      data.PieceAuthor = "Author " + std::to_string(i % 13);
      ScorePtr score = ScoreProjectManager::CreateEmptyScore(data);
      (void)ScoreProjectManager::SaveProject(*score, std::nullopt);
    }
    controller = ProjectManagerScene::Build();
    for (int i = 0; i < 3; ++i) engine.Step();
  }
  ~Screen() { fs::remove_all(DataFolder()); }
};

void RefreshAll500Projects(benchmark::State& state) {
  Screen screen;
  for (auto _ : state) screen.controller->Refresh(ScoreProjectSceneController::RefreshType::All);
  state.counters["tiles"] = static_cast<double>(screen.controller->TileCount());
}

void ListMetaFiles500Projects(benchmark::State& state) {
  Screen screen;
  const fs::path root = ScoreProjectManager::RootPath();
  for (auto _ : state) {
    // The summed size is handed to DoNotOptimize below, so the compiler can't drop it as unused.
    size_t bytes = 0;
    for (const auto& entry : fs::directory_iterator(root)) {
      const fs::path meta = entry.path() / ScoreProjectManager::META_FILE_NAME;
      if (engine::FileSystem::Exists(meta)) bytes += engine::FileSystem::ReadAllText(meta).size();
    }
    benchmark::DoNotOptimize(bytes);
  }
}

}  // namespace

// Real time counts the waits for the disk, which processor time would leave out.
BENCHMARK(RefreshAll500Projects)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(ListMetaFiles500Projects)->Unit(benchmark::kMillisecond)->UseRealTime();
