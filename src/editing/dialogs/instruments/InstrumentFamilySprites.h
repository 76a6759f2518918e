#pragma once

#include <memory>
#include <vector>

#include "editing/dialogs/instruments/InstrumentFamilySprite.h"
#include "score/settings/Instrument.h"

namespace melodeck {

// The pictures of the instrument families, indexed by the family's number (17 entries in family
// order; the entries' own family is not consulted).
class InstrumentFamilySprites {
 public:
  std::vector<InstrumentFamilySprite> Sprites;

  // The pictures we draw, `size` pixels a side, made once per size.
  [[nodiscard]] static std::shared_ptr<InstrumentFamilySprites> Drawn(int size);

  // Throws std::out_of_range when the set lacks the family's entry.
  [[nodiscard]] std::shared_ptr<engine::Sprite> GetInstrumentSprite(Instrument instrument) const;
};

}  // namespace melodeck
