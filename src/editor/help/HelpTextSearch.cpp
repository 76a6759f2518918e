#include "editor/help/HelpTextSearch.h"

namespace melodeck {

namespace {

bool InRange(char32_t c, char32_t first, char32_t last) { return c >= first && c <= last; }

// Blocks where upper and lower case alternate, the upper case at the even (or odd) code point.
char32_t FoldAlternating(char32_t c, bool upperIsEven) { return ((c % 2 == 0) == upperIsEven) ? c + 1 : c; }

}  // namespace

char32_t HelpTextSearch::FoldCase(char32_t c) {
  if (c < 0x80) return InRange(c, U'A', U'Z') ? c + 0x20 : c;
  if (InRange(c, 0xC0, 0xDE) && c != 0xD7) return c + 0x20;
  if (c == 0xB5) return 0x3BC;
  if (c < 0x100) return c;
  // Latin Extended-A.
  if (InRange(c, 0x100, 0x12F) || InRange(c, 0x132, 0x137) || InRange(c, 0x14A, 0x177)) return FoldAlternating(c, true);
  if (InRange(c, 0x139, 0x148) || InRange(c, 0x179, 0x17E)) return FoldAlternating(c, false);
  if (c == 0x178) return 0xFF;
  if (c == 0x17F) return U's';
  // Latin Extended-B pairs used by Romanian and others, and Latin Extended Additional.
  if (c == 0x1E9E) return 0xDF;
  if (InRange(c, 0x218, 0x21F) || InRange(c, 0x1E00, 0x1E95) || InRange(c, 0x1EA0, 0x1EFF)) return FoldAlternating(c, true);
  // Greek.
  if (c == 0x386) return 0x3AC;
  if (InRange(c, 0x388, 0x38A)) return c + 0x25;
  if (c == 0x38C) return 0x3CC;
  if (InRange(c, 0x38E, 0x38F)) return c + 0x3F;
  if (InRange(c, 0x391, 0x3AB) && c != 0x3A2) return c + 0x20;
  if (c == 0x3C2) return 0x3C3;
  // Cyrillic.
  if (InRange(c, 0x400, 0x40F)) return c + 0x50;
  if (InRange(c, 0x410, 0x42F)) return c + 0x20;
  if (InRange(c, 0x460, 0x481) || InRange(c, 0x48A, 0x4BF) || InRange(c, 0x4D0, 0x52F)) return FoldAlternating(c, true);
  if (InRange(c, 0x4C1, 0x4CE)) return FoldAlternating(c, false);
  if (c == 0x4C0) return 0x4CF;
  // Armenian.
  if (InRange(c, 0x531, 0x556)) return c + 0x30;
  // Full-width Latin.
  if (InRange(c, 0xFF21, 0xFF3A)) return c + 0x20;
  return c;
}

bool HelpTextSearch::IsWordCharacter(char32_t c) {
  if (c < 0x80) return InRange(c, U'a', U'z') || InRange(c, U'A', U'Z') || InRange(c, U'0', U'9') || c == U'_';
  if (c == 0xAA || c == 0xB5 || c == 0xBA) return true;
  if (c < 0xC0) return false;
  if (c == 0xD7 || c == 0xF7) return false;
  // Latin, IPA, modifiers, combining marks, Greek, Cyrillic and the alphabets up to the Greek
  // extensions; their few punctuation marks aside.
  if (c < 0x2000) return c != 0x37E && c != 0x387 && !InRange(c, 0x55A, 0x55F) && c != 0x589 && !InRange(c, 0x5BE, 0x5C0) &&
                         !InRange(c, 0x600, 0x60F) && !InRange(c, 0x964, 0x965);
  // Punctuation, symbols, arrows, boxes and the CJK punctuation block.
  if (c < 0x3040) return c == 0x203F || c == 0x2040 || c == 0x2054 || InRange(c, 0x2070, 0x209F) || InRange(c, 0x2C00, 0x2E2F) ||
                         InRange(c, 0x3005, 0x3007);
  // Kana, Hangul, CJK ideographs and syllabaries.
  if (c < 0xE000) return !InRange(c, 0xD800, 0xDFFF);
  // Private use (icon glyphs).
  if (c < 0xF900) return false;
  if (c < 0xFB00) return true;
  // Full-width digits and Latin letters.
  if (InRange(c, 0xFF10, 0xFF19) || InRange(c, 0xFF21, 0xFF3A) || InRange(c, 0xFF41, 0xFF5A) || c == 0xFF3F) return true;
  if (InRange(c, 0xFE00, 0xFFFF)) return InRange(c, 0xFE70, 0xFEFC) || InRange(c, 0xFF66, 0xFFDC);
  return c >= 0x10000 && c < 0xF0000;
}

std::vector<HelpTextSearch::Match> HelpTextSearch::FindAll(std::u32string_view text, std::u32string_view pattern, bool caseSensitive,
                                                           bool wholeWord) {
  std::vector<Match> matches;
  const size_t n = text.size(), m = pattern.size();
  if (m == 0 || m > n) return matches;
  auto same = [caseSensitive](char32_t a, char32_t b) { return caseSensitive ? a == b : FoldCase(a) == FoldCase(b); };
  auto isWordAt = [&](size_t i) { return i < n && IsWordCharacter(text[i]); };
  // A boundary lies between two characters of which exactly one is a word character.
  auto boundaryAt = [&](size_t i) { return (i > 0 && IsWordCharacter(text[i - 1])) != isWordAt(i); };
  size_t i = 0;
  while (i + m <= n) {
    size_t k = 0;
    while (k < m && same(text[i + k], pattern[k])) ++k;
    if (k == m && (!wholeWord || (boundaryAt(i) && boundaryAt(i + m)))) {
      matches.push_back({static_cast<int>(i), static_cast<int>(i + m)});
      i += m;
    } else {
      ++i;
    }
  }
  return matches;
}

}  // namespace melodeck
