// Localised names of clefs, key signatures, modes, lengths and tuplets.
#include "framework/Language.h"
#include "framework/settings/NoteNamesExtensions.h"
#include "framework/settings/UserSettings.h"
#include "score/ArgumentException.h"
#include "score/ClefTypeLocalizedExtensions.h"
#include "score/KeySignatureLocalizedExtensions.h"
#include "score/KeySignatureModeLocalizedExtensions.h"
#include "score/LengthTypeLocalizedExtensions.h"
#include "score/TupletTypeLocalizedExtensions.h"

namespace melodeck {

namespace {

// The active user's settings, or plain settings (letters with B) before any are loaded.
const UserSettings& ActiveUser() {
  // Built on the first call and kept until the program ends, so the returned reference stays
  // valid. Active is looked up at each call, so a change of user takes effect at once.
  static const UserSettings fallback;
  return UserSettings::Active ? *UserSettings::Active : fallback;
}

// Lower case for ASCII and the Latin-1 capitals (two-byte UTF-8 C3 80..C3 9E, except the sign ×).
std::string ToLower(std::string text) {
  for (size_t i = 0; i < text.size(); ++i) {
    // Plain char may be signed, and then 0xC3 would be negative and never match the test below.
    auto c = static_cast<unsigned char>(text[i]);
    if (c >= 'A' && c <= 'Z') {
      text[i] = static_cast<char>(c - 'A' + 'a');
    } else if (c == 0xC3 && i + 1 < text.size()) {
      auto next = static_cast<unsigned char>(text[i + 1]);
      // Upper and lower case lie 0x20 apart in the second byte: É is C3 89 and becomes C3 A9,
      // which is é. The excluded 0x97 is the × sign, and 0x9F, just past the range, is ß, which is
      // lower case already.
      if (next >= 0x80 && next <= 0x9E && next != 0x97) text[i + 1] = static_cast<char>(next + 0x20);
      // Steps over the second byte, so it is not read as a character of its own.
      ++i;
    }
  }
  return text;
}

// A key's tonic: step counts the letters from C = 0 to B = 6, and alter is -1 for flat, 0 for
// natural and 1 for sharp.
struct Tonic {
  int step;
  int alter;
};

}  // namespace

std::string ClefTypeLocalizedExtensions::ToLocalizedName(ClefType clefType) {
  // The value picks a key in the language table. A clef without a case here throws, so a new one
  // needs both a case and a text.
  switch (clefType) {
    case ClefType::Treble: return Language::Get("clef-treble");
    case ClefType::FrenchViolin: return Language::Get("clef-french-violin");
    case ClefType::Bass: return Language::Get("clef-bass");
    case ClefType::BaritoneF: return Language::Get("clef-baritone-f");
    case ClefType::SubBass: return Language::Get("clef-sub-bass");
    case ClefType::Alto: return Language::Get("clef-alto");
    case ClefType::Tenor: return Language::Get("clef-tenor");
    case ClefType::BaritoneC: return Language::Get("clef-baritone-c");
    case ClefType::MezzoSoprano: return Language::Get("clef-mezzo-soprano");
    case ClefType::Soprano: return Language::Get("clef-soprano");
    default: throw ArgumentException("Unknown ClefType " + EnumName(clefType));
  }
}

std::string KeySignatureModeLocalizedExtensions::ToLocalizedKeySignatureModeName(KeySignatureMode mode) {
  // There is no default label, so a value outside the two modes leaves the switch and reaches the
  // throw.
  switch (mode) {
    case KeySignatureMode::Major: return Language::Get("major");
    case KeySignatureMode::Minor: return Language::Get("minor");
  }
  throw ArgumentException("Invalid Key Signature Mode" + EnumName(mode));
}

// Looks up the tonic by the number of sharps or flats, then names it in the user's note naming.
// Two sharps in major read entry 2 + 7 = 9, which is {1, 0}, D.
std::string KeySignatureLocalizedExtensions::ToLocalizedFifthsName(const KeySignature& keySignature) {
  // Index fifths + 7.
  static constexpr Tonic major[] = {{0, -1}, {4, -1}, {1, -1}, {5, -1}, {2, -1}, {6, -1}, {3, 0}, {0, 0},
                                    {4, 0},  {1, 0},  {5, 0},  {2, 0},  {6, 0},  {3, 1},  {0, 1}};
  // The same order for the relative minors: no accidentals give entry 7, {5, 0}, A, and three
  // flats give entry 4, {0, 0}, C.
  static constexpr Tonic minor[] = {{5, -1}, {2, -1}, {6, -1}, {3, 0}, {0, 0}, {4, 0}, {1, 0}, {5, 0},
                                    {2, 0},  {6, 0},  {3, 1},  {0, 1}, {4, 1}, {1, 1}, {5, 1}};
  const int fifths = keySignature.Fifths;
  // Each table has 15 entries, for -7 to 7, so this check must come before the lookup.
  if (fifths < -7 || fifths > 7) throw ArgumentException("ToLocalizedFifthsName called with " + keySignature.ToString());
  // A mode other than Minor is read from the major table.
  const Tonic& tonic = keySignature.Mode == KeySignatureMode::Minor ? minor[fifths + 7] : major[fifths + 7];
  return ActiveUser().GetLocalizedSemitoneNameOf(tonic.step, tonic.alter);
}

// Joins tonic and mode through a format text that the language supplies for each note naming. With
// the format "{0}-{1}", a tonic "g" and a mode "Moll", the result is "g-Moll".
std::string KeySignatureLocalizedExtensions::ToLocalizedKeySignatureName(const KeySignature& keySignature) {
  const NoteNames noteNames = ActiveUser().NoteNames();
  std::string suffix;
  switch (noteNames) {
    case NoteNames::CDEFGAB: suffix = "cdeb"; break;
    case NoteNames::CDEFGAH: suffix = "cdeh"; break;
    case NoteNames::DoReMiFaSolLaSi: suffix = "doremisi"; break;
    case NoteNames::DoReMiFaSolLaTi: suffix = "doremiti"; break;
    default: throw ArgumentException("Unknown NoteNames " + NoteNamesExtensions::EnumName(noteNames));
  }
  const std::string format = Language::Get("key-signature-format-" + suffix);
  const std::string lowercaseMinor = Language::Get("key-signature-lowercase-minor-" + suffix);
  std::string tonic = ToLocalizedFifthsName(keySignature);
  // Only the exact text "1" turns this on, and only for minor keys, so a tonic "A" becomes "a" in
  // minor and stays "A" in major.
  if (keySignature.Mode == KeySignatureMode::Minor && lowercaseMinor == "1") tonic = ToLower(tonic);
  const std::string mode = KeySignatureModeLocalizedExtensions::ToLocalizedKeySignatureModeName(keySignature.Mode);
  // One pass, so that a name holding "{1}" is not replaced again.
  std::string result;
  for (size_t i = 0; i < format.size(); ++i) {
    // compare takes fewer than three characters near the end, so a lone "{" there is no match and
    // is copied as it is.
    if (format.compare(i, 3, "{0}") == 0) {
      result += tonic;
      // Together with the ++i of the loop this passes the three characters of the placeholder.
      i += 2;
    } else if (format.compare(i, 3, "{1}") == 0) {
      result += mode;
      i += 2;
    } else {
      result += format[i];
    }
  }
  return result;
}

// Only the sign of Fifths counts, and zero gives the natural.
std::string KeySignatureLocalizedExtensions::ToLocalizedKeySignatureAccidentalName(const KeySignature& keySignature) {
  if (keySignature.Fifths > 0) return Language::Get("accidental-sharp");
  if (keySignature.Fifths < 0) return Language::Get("accidental-flat");
  return Language::Get("accidental-natural");
}

std::optional<std::string> LengthTypeLocalizedExtensions::GetName(LengthType type) {
  // The position in this list is the numeric value of the LengthType, so 6 gives "length-quarter".
  // The two orders must change together, or lengths get the wrong names.
  static constexpr const char* ids[] = {
      "length-two-hundred-fifty-sixth", "length-hundred-twenty-eighth", "length-sixty-fourth", "length-thirty-second",
      "length-sixteenth", "length-eighth", "length-quarter", "length-half", "length-whole", "length-breve",
      "length-longa", "length-maxima", "length-none"};
  const int v = static_cast<int>(type);
  // Unlike the other lookups here, an unknown value gives no name instead of an exception.
  if (v < 0 || v >= static_cast<int>(std::size(ids))) return std::nullopt;
  return Language::Get(ids[v]);
}

std::string TupletTypeLocalizedExtensions::ToLocalizedName(TupletType tupletType) {
  switch (tupletType) {
    case TupletType::Duplet: return Language::Get("duplet");
    case TupletType::Triplet: return Language::Get("triplet");
    case TupletType::Quadruplet: return Language::Get("quadruplet");
    case TupletType::Quintuplet: return Language::Get("quintuplet");
    case TupletType::Sextuplet: return Language::Get("sextuplet");
    case TupletType::Septuplet: return Language::Get("septuplet");
    case TupletType::Octuplet: return Language::Get("octuplet");
    case TupletType::Nonuplet: return Language::Get("nonuplet");
    // Reached by any tuplet type without a case above, so a missing name shows up as an exception
    // and not as an empty text.
    default: throw ArgumentException("Wrong TupletType " + EnumName(tupletType));
  }
}

}  // namespace melodeck
