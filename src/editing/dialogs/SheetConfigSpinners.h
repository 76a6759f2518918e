#pragma once

#include <functional>
#include <string>

#include "score/ClefType.h"
#include "score/KeySignatureMode.h"

namespace melodeck {

class NumberSpinner;
class TextSpinner;

// Sets up the spinners that choose measure attributes, so that every dialog offers the same
// ranges, steps and texts: measures, time signature, tempo, clef with its octave change, and
// key signature.
class SheetConfigSpinners {
 public:
  static void ConfigMeasuresSpinner(NumberSpinner& measuresSpinner, int measuresStartValue);
  // The lower number steps by doubling and halving and keeps only powers of two (else 4).
  static void ConfigTimeSignatureSpinners(NumberSpinner& upperSpinner, NumberSpinner& lowerSpinner, int upperStartValue,
                                          int lowerStartValue);
  static void ConfigTempoSpinner(NumberSpinner& tempoSpinner, int tempoStartValue);
  // Index i of the clef spinner stands for clef type i + initialValue; its steps visit treble,
  // bass, alto, tenor and the start clef only.
  static void ConfigClefSpinners(TextSpinner& clefTypeSpinner, NumberSpinner& octaveChangeSpinner, int& initialValue,
                                 ClefType clefTypeStartValue, int octaveChangeStartValue);
  // The handlers join after the start values are set, so the start values do not call them.
  static void ConfigKeySignatureSpinners(TextSpinner& modeSpinner, NumberSpinner& fifthsSpinner, KeySignatureMode modeStartValue,
                                         int fifthsStartValue, const std::function<void(int)>& onModeSpinnerValueChanged,
                                         const std::function<void(int)>& onFifthsSpinnerValueChanged);

  // -1, 0 and 1 as their texts; another number throws UnknownEnumValueException.
  [[nodiscard]] static std::string OctaveChangeText(int octaveChange);
  // "accidental-none", or the count and the singular or plural word of sharps or flats.
  [[nodiscard]] static std::string FifthsText(int fifths);
};

}  // namespace melodeck
