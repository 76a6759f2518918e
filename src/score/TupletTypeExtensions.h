#pragma once

#include "score/TupletType.h"

namespace melodeck {

class TupletTypeExtensions {
 public:
  // The normal-notes count of a tuplet type (Triplet: 2, so the ratio is 2:3).
  [[nodiscard]] static int GetNumeratorForTupletType(TupletType tupletType);
};

}  // namespace melodeck
