/*
 * Turns a title into a folder name by replacing unsuitable characters, adjusting for Windows where
 * asked, and then counting up until isTaken accepts a candidate. Each candidate starts again from
 * the full base name, and only the base is cut, so the number stays whole.
 */
#include "score/projects/ProjectFolderName.h"

#include <algorithm>
#include <regex>

#include "engine/text/Utf8.h"
#include "framework/Language.h"
#include "score/projects/ProjectManagerFileNameTooLongException.h"
#include "score/projects/ProjectManagerFilePathTooLongException.h"

namespace melodeck {

std::string ProjectFolderName::ToValidFileName(const std::string& name) {
  // Names of only dots include "." and "..", which a file system reads as the folder itself and
  // its parent.
  if (name.empty() || std::all_of(name.begin(), name.end(), [](char c) { return c == '.'; })) {
    return Language::Get("new-score");
  }
  std::string result = engine::RepairUtf8(name);
  // A leading dot would hide the folder, and the names of temporaries begin with one.
  if (result[0] == '.') result[0] = '_';
  for (char& c : result) {
    // Bytes of multi-byte characters are 128 or more. Where char is signed they would be negative
    // without this cast and be replaced as control codes.
    const auto u = static_cast<unsigned char>(c);
    if (u < 32 || c == '<' || c == '>' || c == ':' || c == '"' || c == '/' || c == '\\' || c == '|' || c == '?' ||
        c == '*') {
      c = '_';
    }
  }
  return result;
}

std::string ProjectFolderName::ApplyWindowsRules(const std::string& name) {
  std::string result = name;
  // Runs before the device-name test: "CON." becomes "CON_", which is no longer reserved.
  if (!result.empty() && result.back() == '.') result.back() = '_';
  // Matches a device name alone, with trailing spaces, or with an extension: "con.txt" becomes
  // "_con.txt", while "console" stays.
  static const std::regex reserved("^(CON|PRN|AUX|NUL|COM\\d|LPT\\d) *(|\\..+)$", std::regex::icase);
  if (std::regex_match(result, reserved)) result = "_" + result;
  return result;
}

// Cutting "aé" (3 bytes) to 2 gives "a", because byte 2 is the second half of the "é".
std::string ProjectFolderName::CutUtf8(const std::string& text, size_t maxBytes) {
  if (text.size() <= maxBytes) return text;
  size_t end = maxBytes;
  // Step back over continuation bytes so that the cut does not split a code point.
  while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
  return text.substr(0, end);
}

std::string ProjectFolderName::FirstFreeName(const std::string& baseName, const std::filesystem::path& root,
                                             const std::function<bool(const std::string&)>& isTaken) {
  const std::string rootText = root.string();
  const long longest = static_cast<long>(std::char_traits<char>::length(LONGEST_FILE_NAME));
  for (int n = 1;; ++n) {
    const std::string numbering = n == 1 ? "" : " (" + std::to_string(n) + ")";
    std::string candidate = baseName + numbering;
    const long length = static_cast<long>(candidate.size());
    const long nameOvershoot = length - MAX_FILE_NAME_LENGTH;
    // Counts root, separator, folder name, separator and the longest file name (18 bytes). A root
    // of 40 and a name of 210 give 40 + 1 + 210 + 1 + 18 - 259 = 11 too many.
    const long pathOvershoot = static_cast<long>(rootText.size()) + 1 + length + 1 + longest - MAX_PATH_LENGTH;
    const long overshoot = std::max(nameOvershoot, pathOvershoot);
    if (overshoot > 0) {
      const long baseLength = static_cast<long>(baseName.size());
      // At least one byte of the base must remain besides the overshoot and the one-byte suffix.
      if (baseLength < overshoot + 2) {
        if (nameOvershoot > pathOvershoot) throw ProjectManagerFileNameTooLongException(candidate);
        throw ProjectManagerFilePathTooLongException((root / candidate).string());
      }
      // The further 1 makes room for the suffix. With a base of 210 and an overshoot of 11, 198
      // bytes are kept, and the "-" brings the name to 199, exactly at the limit.
      const std::string kept = CutUtf8(baseName, static_cast<size_t>(baseLength - overshoot - 1));
      // A budget that holds no whole code point leaves nothing of the title to keep.
      if (kept.empty()) {
        if (nameOvershoot > pathOvershoot) throw ProjectManagerFileNameTooLongException(candidate);
        throw ProjectManagerFilePathTooLongException((root / candidate).string());
      }
      candidate = kept + SHORTENED_NAME_SUFFIX + numbering;
    }
    if (!isTaken(candidate)) return candidate;
  }
}

}  // namespace melodeck
