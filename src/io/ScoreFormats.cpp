/*
 * Joins the MusicXML and MIDI reader and writer tables and passes them to the shared import and
 * export code. Nothing is cached: each import or export builds its table anew, so the calls share
 * no state and need no set-up.
 */
#include "io/ScoreFormats.h"

#include "io/midi/MidiFiles.h"
#include "io/musicxml/MusicXmlFiles.h"

namespace melodeck {

ScoreFileImport::Readers ScoreFormats::ImportReaders() {
  ScoreFileImport::Readers readers;
  readers.merge(MusicXml::MusicXmlFiles::Readers());
  readers.merge(MidiFiles::Readers());
  return readers;
}

ScoreFileExport::Writers ScoreFormats::ExportWriters() {
  ScoreFileExport::Writers writers;
  writers.merge(MusicXml::MusicXmlFiles::Writers());
  writers.merge(MidiFiles::Writers());
  return writers;
}

ScorePtr ScoreFormats::Import(const FileSystemPathWrapper& path) { return ScoreFileImport::Import(path, ImportReaders()); }

void ScoreFormats::Export(const Score& score, const FileSystemPathWrapper& path) {
  ScoreFileExport::Export(score, path, ExportWriters());
}

}  // namespace melodeck
