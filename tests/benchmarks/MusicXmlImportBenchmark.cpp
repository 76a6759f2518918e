#include <benchmark/benchmark.h>

#include <pugixml.hpp>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "io/common/FileSystemPathWrapper.h"
#include "io/musicxml/ArchiverMXL.h"
#include "io/musicxml/MusicXmlParser.h"
#include "io/musicxml/MusicXmlScoreImporter.h"

namespace fs = std::filesystem;

namespace {

// The MusicXML texts of the shared test data that import (compressed ones unpacked), read once.
const std::vector<std::string>& Texts() {
  static const std::vector<std::string> texts = [] {
    std::vector<std::string> result;
    const char* env = std::getenv("MELODECK_TESTDATA_DIR");
    const fs::path root = env && *env ? fs::path(env) : fs::path(MELODECK_TESTDATA_DIR);
    if (!fs::is_directory(root)) return result;
    std::vector<fs::path> files;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
      const std::string extension = entry.path().extension().string();
      const bool musicXml = extension == ".xml" || extension == ".musicxml" || extension == ".mxl";
      if (musicXml && entry.path().string().find("schema") == std::string::npos) {
        files.push_back(entry.path());
      }
    }
    std::sort(files.begin(), files.end());
    for (const fs::path& file : files) {
      try {
        const melodeck::FileSystemPathWrapper path(file.string());
        const std::string text =
            file.extension() == ".mxl" ? melodeck::MusicXml::ArchiverMXL::DecompressXML(path) : path.ReadAllText();
        (void)melodeck::MusicXml::MusicXmlScoreImporter::Import(*melodeck::MusicXml::MusicXmlParser::GetScore(text));
        result.push_back(text);
      } catch (const std::exception&) {
        // Files the import refuses are left out.
      }
    }
    return result;
  }();
  return texts;
}

int64_t TotalBytes() {
  int64_t bytes = 0;
  for (const std::string& text : Texts()) bytes += static_cast<int64_t>(text.size());
  return bytes;
}

// The XML parse alone, the floor of any import.
void BM_PugixmlParseOfTestData(benchmark::State& state) {
  if (Texts().empty()) state.SkipWithError("no test data (MELODECK_TESTDATA_DIR)");
  for (auto _ : state) {
    for (const std::string& text : Texts()) {
      pugi::xml_document document;
      benchmark::DoNotOptimize(document.load_buffer(text.data(), text.size()));
    }
  }
  state.SetBytesProcessed(state.iterations() * TotalBytes());
}
BENCHMARK(BM_PugixmlParseOfTestData)->Unit(benchmark::kMillisecond);

// Reading into the document model and converting into a score.
void BM_MusicXmlImportOfTestData(benchmark::State& state) {
  if (Texts().empty()) state.SkipWithError("no test data (MELODECK_TESTDATA_DIR)");
  for (auto _ : state) {
    for (const std::string& text : Texts()) {
      auto score = melodeck::MusicXml::MusicXmlScoreImporter::Import(*melodeck::MusicXml::MusicXmlParser::GetScore(text));
      benchmark::DoNotOptimize(score.get());
    }
  }
  state.SetBytesProcessed(state.iterations() * TotalBytes());
}
BENCHMARK(BM_MusicXmlImportOfTestData)->Unit(benchmark::kMillisecond);

// A part-wise text of n listed parts, each of one measure holding one whole rest.
std::string ManyParts(int64_t n) {
  std::string list;
  std::string parts;
  for (int64_t p = 0; p < n; ++p) {
    const std::string id = "P" + std::to_string(p + 1);
    list += "<score-part id=\"" + id + "\"><part-name>" + id + "</part-name></score-part>";
    parts += "<part id=\"" + id + "\"><measure number=\"1\"><attributes><divisions>1</divisions>"
             "<clef><sign>G</sign><line>2</line></clef></attributes>"
             "<note><rest/><duration>4</duration><type>whole</type></note></measure></part>";
  }
  return "<score-partwise><part-list>" + list + "</part-list>" + parts + "</score-partwise>";
}

// Reading many parts into the document model: each part's id is checked against the part list.
// Time per part should not grow with the number of parts.
void BM_MusicXmlReadOfManyParts(benchmark::State& state) {
  const std::string text = ManyParts(state.range(0));
  for (auto _ : state) benchmark::DoNotOptimize(melodeck::MusicXml::MusicXmlParser::GetScore(text));
  state.SetComplexityN(state.range(0));
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_MusicXmlReadOfManyParts)->Arg(1000)->Arg(4000)->Arg(16000)->Arg(64000)->Complexity()->Unit(benchmark::kMillisecond);

}  // namespace
