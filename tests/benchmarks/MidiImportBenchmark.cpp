#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "io/midi/MidiFileReader.h"
#include "io/midi/MidiScoreImporter.h"
#include "score/ModelText.h"

namespace {

// The 21 shared MIDI test files (MELODECK_TESTDATA_DIR, else the folder the build found), read once.
const std::vector<std::vector<uint8_t>>& Music21Files() {
  static const std::vector<std::vector<uint8_t>> files = [] {
    const char* env = std::getenv("MELODECK_TESTDATA_DIR");
    const std::filesystem::path root = env && *env ? env : MELODECK_TESTDATA_DIR;
    std::vector<std::vector<uint8_t>> bytes;
    for (int i = 1; i <= 21; ++i) {
      char name[16];
      std::snprintf(name, sizeof name, "test%02d.mid", i);
      std::ifstream in(root / "music21-midi/music21/midi/testPrimitive" / name, std::ios::binary);
      if (in) bytes.emplace_back(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    return bytes;
  }();
  return files;
}

void Setup(benchmark::State& state) {
  if (Music21Files().size() != 21) state.SkipWithError("the shared MIDI test files are not there");
  // Untitled files take a translated title; without a language each would log a warning.
  melodeck::ModelText::SetLookup([](const std::string&) -> std::optional<std::string> { return "Imported MIDI score"; });
}

// Our reader's plain parse of the bytes into tracks of events.
void BM_MidiParseMusic21(benchmark::State& state) {
  Setup(state);
  for (auto _ : state) {
    for (const auto& bytes : Music21Files()) benchmark::DoNotOptimize(melodeck::MidiFileReader::Read(bytes));
  }
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(Music21Files().size()));
}
BENCHMARK(BM_MidiParseMusic21)->Unit(benchmark::kMillisecond);

// The parse and the import into scores.
void BM_MidiImportMusic21(benchmark::State& state) {
  Setup(state);
  for (auto _ : state) {
    for (const auto& bytes : Music21Files()) {
      benchmark::DoNotOptimize(melodeck::MidiScoreImporter::Import(melodeck::MidiFileReader::Read(bytes), 0.125f));
    }
  }
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(Music21Files().size()));
}
BENCHMARK(BM_MidiImportMusic21)->Unit(benchmark::kMillisecond);

}  // namespace
