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

ScorePtr ScoreFormats::Import(const FileSystemPathWrapper& path) { return ScoreFileImport::Import(path, ImportReaders()); }

}  // namespace melodeck
