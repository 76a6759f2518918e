#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "io/common/ScoreFileExport.h"
#include "io/common/ScoreFileImport.h"
#include "score/Score.h"

namespace melodeck {

// The Standard MIDI Files the import reads and the export writes: ".mid" and ".midi".
class MidiFiles {
 public:
  // Quarter notes: shorter rests of an imported file are merged into their neighbours.
  static constexpr float MinRestLength = 0.125f;

  [[nodiscard]] static ScoreFileImport::Readers Readers();
  // Written whole and atomically, or not at all.
  [[nodiscard]] static ScoreFileExport::Writers Writers();
  [[nodiscard]] static ScorePtr ImportBytes(std::span<const uint8_t> bytes);
  // The score as a format-1 file, its events prepared for writing.
  [[nodiscard]] static std::vector<uint8_t> ExportBytes(const Score& score);
};

}  // namespace melodeck
