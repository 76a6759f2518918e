/*
 * Gives an instrument its display name and the staves that a new part for it starts with. Both
 * work from the enumeration's number or name, so the order of the instrument list decides which
 * clefs an instrument gets.
 */
#include "score/PartInstrumentTypeExtensions.h"

#include "score/ArgumentException.h"
#include "score/ModelText.h"

namespace melodeck {

std::string PartInstrumentTypeExtensions::ToLocalizedName(PartInstrumentType partInstrumentType) {
  const std::string name = EnumName(partInstrumentType);
  // Without a translation the plain enumeration name is returned, so the caller gets a usable text
  // either way.
  return ModelText::TryTranslate("instrument-" + name).value_or(name);
}

std::vector<StaffInfo> PartInstrumentTypeExtensions::ToStavesInfo(PartInstrumentType partInstrumentType) {
  const int v = static_cast<int>(partInstrumentType);
  // Rejects undefined values up front, because the last return below would otherwise give them a
  // plain treble staff.
  if (v < 0 || v > 129) throw ArgumentException("Unknown Instrument : " + std::to_string(v));
  const KeySignature cMajor(KeySignatureMode::Major, 0);
  auto one = [&](ClefType type, int octaveChange) {
    return std::vector<StaffInfo>{StaffInfo{Clef(type, octaveChange), cMajor}};
  };
  // Only this group gets two staves, treble above bass; value 46, for example, ends here and never
  // reaches the single-staff tests.
  if ((v >= 0 && v <= 8) || (v >= 16 && v <= 21) || v == 46 || v == 61) {
    return {StaffInfo{Clef(ClefType::Treble, 0), cMajor}, StaffInfo{Clef(ClefType::Bass, 0), cMajor}};
  }
  if ((v >= 26 && v <= 28) || v == 105 || v == 106) return one(ClefType::Treble, -1);
  if ((v >= 32 && v <= 39) || v == 42 || v == 43 || v == 47 || (v >= 57 && v <= 59) || v == 70) {
    return one(ClefType::Bass, 0);
  }
  if (v == 41) return one(ClefType::Alto, 0);
  if (v == 74 || v == 78 || v == 79) return one(ClefType::Treble, 1);
  // Everything not picked out above lands here, including 128 and 129.
  return one(ClefType::Treble, 0);
}

}  // namespace melodeck
