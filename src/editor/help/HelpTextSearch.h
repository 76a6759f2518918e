#pragma once

#include <string_view>
#include <vector>

namespace melodeck {

// Finds a literal text in a text, character by character (code points, not UTF-8 bytes): with
// case folded beyond ASCII unless case-sensitive, and with word boundaries at both ends when
// whole words are asked for. Matches never overlap.
class HelpTextSearch {
 public:
  struct Match {
    int start = 0;
    int endPlusOne = 0;
    auto operator<=>(const Match&) const = default;
  };

  [[nodiscard]] static std::vector<Match> FindAll(std::u32string_view text, std::u32string_view pattern, bool caseSensitive,
                                                  bool wholeWord);
  // The simple case folding of one code point (Latin, Greek, Cyrillic, Armenian, full-width
  // Latin); other code points stay.
  [[nodiscard]] static char32_t FoldCase(char32_t c);
  // Letters, digits, combining marks and the connector "_", as a regular expression's \w.
  [[nodiscard]] static bool IsWordCharacter(char32_t c);
};

}  // namespace melodeck
