#pragma once

#include <string>

#include "score/KeySignature.h"

namespace melodeck {

// Key names in the current language and the active user's note-name system.
class KeySignatureLocalizedExtensions {
 public:
  // The name of the key's tonic; fifths outside -7..7 throw ArgumentException.
  [[nodiscard]] static std::string ToLocalizedFifthsName(const KeySignature& keySignature);
  // The full key name from the language's key format ("{0} {1}": tonic and mode).
  [[nodiscard]] static std::string ToLocalizedKeySignatureName(const KeySignature& keySignature);
  // The name of the accidental the key uses: sharp, flat or natural.
  [[nodiscard]] static std::string ToLocalizedKeySignatureAccidentalName(const KeySignature& keySignature);
};

}  // namespace melodeck
