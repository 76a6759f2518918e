#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include "devtools/EditorSession.h"
#include "devtools/simulation/ButtonActionGenerator.h"
#include "devtools/simulation/InputSimulationRun.h"
#include "devtools/simulation/InputSimulator.h"
#include "engine/core/GameObject.h"
#include "engine/log/Debug.h"
#include "functional/RandomSource.h"

using namespace melodeck;

namespace {

// Headless editor frames on the test score, driven by the button generator (random keys, clicks on
// the sheet and on free controls) without drawing pixels; "realtime" is the frame rate over 60
// frames a second.
void EditorFramesUnderTheButtonGenerator(benchmark::State& state) {
  const std::filesystem::path folder = std::filesystem::temp_directory_path() / "melodeck-monkey-benchmark";
  std::filesystem::remove_all(folder);
  engine::Debug::SetStderrLevel(engine::LogType::Error);
  EditorSession::Options options;
  options.dataDir = folder / "data";
  options.cacheDir = folder / "cache";
  {
    EditorSession session(options);
    session.OpenScore(std::nullopt);
    Functional::SeededRandom random(1);
    ButtonActionGenerator generator(random, session.parts().uiCamera);
    auto* settings = engine::GameObject::Create("Input Simulator")->AddComponent<InputSimulator>();
    settings->simulateUI = false;
    settings->doEndlessSimulation = true;
    InputSimulationRun run(session.engine(), *settings, &generator);
    int64_t frames = 0;
    for (auto _ : state) {
      run.Step();
      ++frames;
    }
    state.counters["fps"] = benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kIsRate);
    state.counters["realtime"] = benchmark::Counter(static_cast<double>(frames) / 60.0, benchmark::Counter::kIsRate);
    run.End();
  }
  std::filesystem::remove_all(folder);
}
BENCHMARK(EditorFramesUnderTheButtonGenerator)->Unit(benchmark::kMillisecond)->MinTime(5);

}  // namespace
