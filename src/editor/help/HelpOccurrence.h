#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Ref.h"

namespace melodeck {

class UISimpleQuad;

// One hit of a help search: the characters StartIndex to EndIndexPlusOne of a section's title or
// body, covered by one highlight rectangle per run of characters on one line.
struct HelpOccurrence {
  std::vector<engine::Ref<UISimpleQuad>> highlightGraphics;
  std::string Text;
  // The id of the text link holding the hit's first character.
  std::optional<std::string> LinkID;
  int StartIndex = 0;
  int EndIndexPlusOne = 0;
};

}  // namespace melodeck
