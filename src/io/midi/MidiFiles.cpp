/*
 * Joins the steps between file bytes and a score, and offers them as readers and writers by file
 * extension.
 */
#include "io/midi/MidiFiles.h"

#include <iterator>

#include "io/midi/MidiFileReader.h"
#include "io/midi/MidiFileWriter.h"
#include "io/midi/MidiScoreExporter.h"
#include "io/midi/MidiScoreImporter.h"

namespace melodeck {

ScorePtr MidiFiles::ImportBytes(std::span<const uint8_t> bytes) {
  return MidiScoreImporter::Import(MidiFileReader::Read(bytes), MinRestLength);
}

std::vector<uint8_t> MidiFiles::ExportBytes(const Score& score) {
  MidiEventCollection events = MidiScoreExporter::Export(score);
  // Has to run before the writer, which throws on events that go back in time.
  events.PrepareForExport();
  return MidiFileWriter::Write(events);
}

ScoreFileImport::Readers MidiFiles::Readers() {
  const ScoreFileImport::Reader reader = [](const FileSystemPathWrapper& path) {
    const std::unique_ptr<std::istream> stream = path.OpenRead();
    // Stream buffer iterators take each byte as it is, where formatted input would skip whitespace
    // bytes.
    const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(*stream), std::istreambuf_iterator<char>()};
    return ImportBytes(bytes);
  };
  return {{".mid", reader}, {".midi", reader}};
}

ScoreFileExport::Writers MidiFiles::Writers() {
  const ScoreFileExport::Writer writer = [](const Score& score, const FileSystemPathWrapper& path) {
    // The bytes are complete before the write begins, so a failing export writes nothing.
    path.WriteAllBytes(ExportBytes(score));
  };
  return {{".mid", writer}, {".midi", writer}};
}

}  // namespace melodeck
