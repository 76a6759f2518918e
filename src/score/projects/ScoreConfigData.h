#pragma once

#include <optional>
#include <string>
#include <vector>

#include "score/PartInstrumentType.h"
#include "score/TimeSignature.h"

namespace melodeck {

// The settings of a new score from the new-score dialog.
struct ScoreConfigData {
  std::string Title;
  std::string PieceAuthor;
  std::optional<std::string> HexColor;
  melodeck::TimeSignature TimeSignature{4, 4};
  int Tempo = 100;
  int NumOfMeasures = 4;
  // One part each, in order.
  std::vector<PartInstrumentType> Instruments;
};

}  // namespace melodeck
