/*
 * Keeps one set of family pictures for each size and picks from it by an instrument's family.
 */
#include "editing/dialogs/instruments/InstrumentFamilySprites.h"

#include <map>

#include "editing/dialogs/instruments/InstrumentExtensions.h"
#include "editing/dialogs/instruments/InstrumentFamilyPictures.h"

namespace melodeck {

std::shared_ptr<InstrumentFamilySprites> InstrumentFamilySprites::Drawn(int size) {
  // The map keeps its sets until the program ends, and callers asking for the same size share one
  // set.
  static std::map<int, std::shared_ptr<InstrumentFamilySprites>> made;
  auto& sprites = made[size];
  if (!sprites) {
    sprites = std::make_shared<InstrumentFamilySprites>();
    // Adding in ascending order makes each index equal its family number, which
    // GetInstrumentSprite relies on.
    for (int family = 0; family < InstrumentFamilyCount; ++family) {
      const auto value = static_cast<InstrumentFamily>(family);
      sprites->Sprites.push_back({value, InstrumentFamilyPictures::Draw(value, size)});
    }
  }
  return sprites;
}

std::shared_ptr<engine::Sprite> InstrumentFamilySprites::GetInstrumentSprite(Instrument instrument) const {
  return Sprites.at(static_cast<size_t>(InstrumentExtensions::ToInstrumentFamily(instrument))).Sprite;
}

}  // namespace melodeck
