/*
 * Gives number and text spinners their start values, ranges, step rules and texts for measure
 * attributes. The Config methods pass these through Setup, and the clef step closures capture by
 * value because the spinner keeps using them after the method returns. Clefs and modes travel as
 * plain indexes, which the caller turns back into enum values.
 */
#include "editing/dialogs/SheetConfigSpinners.h"

#include <algorithm>
#include <vector>

#include "framework/Language.h"
#include "framework/UnknownEnumValueException.h"
#include "framework/ui/NumberSpinner.h"
#include "framework/ui/TextSpinner.h"
#include "score/ClefTypeLocalizedExtensions.h"
#include "score/KeySignatureModeLocalizedExtensions.h"
#include "score/TempoRange.h"

namespace melodeck {

namespace {

constexpr int FirstClefType = static_cast<int>(ClefType::Treble);
constexpr int LastClefType = static_cast<int>(ClefType::Soprano);
// Treble, bass, alto and tenor as spinner indexes.
constexpr int OfferedClefIndexes[] = {0, 2, 5, 6};

// Clearing the lowest set bit of a power of two leaves zero: 8 & 7 is 0, while 6 & 5 is 4. The
// first test excludes 0, which would pass the second.
bool IsPowerOfTwo(int value) { return value > 0 && (value & (value - 1)) == 0; }

// Runs `added` after what the spinner already does on a value change.
template <class Spinner>
void AddValueChanged(Spinner& spinner, const std::function<void(int)>& added) {
  if (!added) return;
  // Copied because the handler is overwritten next; without the copy, whatever the spinner already
  // did on a change would be lost.
  auto previous = spinner.OnValueChanged;
  spinner.OnValueChanged = [previous, added](int value) {
    if (previous) previous(value);
    added(value);
  };
}

}  // namespace

void SheetConfigSpinners::ConfigMeasuresSpinner(NumberSpinner& measuresSpinner, int measuresStartValue) {
  measuresSpinner.Setup(measuresStartValue, 1, 50);
}

void SheetConfigSpinners::ConfigTimeSignatureSpinners(NumberSpinner& upperSpinner, NumberSpinner& lowerSpinner, int upperStartValue,
                                                      int lowerStartValue) {
  upperSpinner.Setup(upperStartValue, 1, 32);
  // The last function replaces any number that is not a power of two: 6 becomes 4, while 8 stays.
  lowerSpinner.Setup(
      lowerStartValue, 1, 32, [](int value) { return value * 2; }, [](int value) { return value / 2; },
      [](int value) { return IsPowerOfTwo(value) ? value : 4; });
}

void SheetConfigSpinners::ConfigTempoSpinner(NumberSpinner& tempoSpinner, int tempoStartValue) {
  tempoSpinner.Setup(tempoStartValue, TempoRange::Lowest, TempoRange::Highest);
}

void SheetConfigSpinners::ConfigClefSpinners(TextSpinner& clefTypeSpinner, NumberSpinner& octaveChangeSpinner, int& initialValue,
                                             ClefType clefTypeStartValue, int octaveChangeStartValue) {
  initialValue = FirstClefType;
  std::vector<std::string> names;
  for (int type = FirstClefType; type <= LastClefType; ++type) names.push_back(ClefTypeLocalizedExtensions::ToLocalizedName(static_cast<ClefType>(type)));
  // Taken before `names` is moved into Setup.
  const int count = static_cast<int>(names.size());
  const int startIndex = static_cast<int>(clefTypeStartValue) - FirstClefType;
  // The start clef counts as offered even when it is not one of the usual four, so a measure with
  // a rarer clef can keep it or return to it.
  auto offered = [startIndex](int index) {
    return index == startIndex || std::find(std::begin(OfferedClefIndexes), std::end(OfferedClefIndexes), index) != std::end(OfferedClefIndexes);
  };
  // Walks in one direction past indexes that are not offered, wrapping at both ends. With start
  // index 0, going up from 2 skips 3 and 4 and stops at 5. Adding count keeps the remainder from
  // turning negative when stepping down from 0.
  auto step = [count, offered](int index, int direction) {
    int next = index;
    for (int tries = 0; tries < count; ++tries) {
      next = (next + direction + count) % count;
      if (offered(next)) break;
    }
    return next;
  };
  clefTypeSpinner.Setup(
      startIndex, std::move(names), [step](int index) { return step(index, 1); }, [step](int index) { return step(index, -1); });
  octaveChangeSpinner.Setup(octaveChangeStartValue, -1, 1, {}, {}, {}, &OctaveChangeText);
}

void SheetConfigSpinners::ConfigKeySignatureSpinners(TextSpinner& modeSpinner, NumberSpinner& fifthsSpinner, KeySignatureMode modeStartValue,
                                                     int fifthsStartValue, const std::function<void(int)>& onModeSpinnerValueChanged,
                                                     const std::function<void(int)>& onFifthsSpinnerValueChanged) {
  // The mode's enum value serves as the list index, so the names must stand in the order of the
  // enum.
  modeSpinner.Setup(static_cast<int>(modeStartValue),
                    {KeySignatureModeLocalizedExtensions::ToLocalizedKeySignatureModeName(KeySignatureMode::Major),
                     KeySignatureModeLocalizedExtensions::ToLocalizedKeySignatureModeName(KeySignatureMode::Minor)});
  AddValueChanged(modeSpinner, onModeSpinnerValueChanged);
  fifthsSpinner.Setup(fifthsStartValue, -7, 7, {}, {}, {}, &FifthsText, SpinnerButtons::Arrows);
  AddValueChanged(fifthsSpinner, onFifthsSpinnerValueChanged);
}

std::string SheetConfigSpinners::OctaveChangeText(int octaveChange) {
  switch (octaveChange) {
    case -1:
      return Language::Get("clef-octave-change-lower");
    case 0:
      return Language::Get("clef-no-octave-change");
    case 1:
      return Language::Get("clef-octave-change-higher");
    default:
      throw UnknownEnumValueException("Unknown int " + std::to_string(octaveChange));
  }
}

// The sign picks sharps or flats, and the number shown is the distance from zero: -3 gives "3"
// with the plural flat word, 1 gives "1" with the singular sharp word.
std::string SheetConfigSpinners::FifthsText(int fifths) {
  if (fifths == 0) return Language::Get("accidental-none");
  if (fifths > 0) return std::to_string(fifths) + " " + Language::Get(fifths == 1 ? "accidental-sharp" : "accidental-sharp-plural");
  return std::to_string(-fifths) + " " + Language::Get(fifths == -1 ? "accidental-flat" : "accidental-flat-plural");
}

}  // namespace melodeck
