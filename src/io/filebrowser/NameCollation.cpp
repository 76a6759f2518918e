#include "io/filebrowser/NameCollation.h"

#include <stdexcept>

#include "engine/text/Utf8.h"

namespace melodeck {

namespace {

// The base letters of U+00C0 to U+017F: accents and case set aside.
constexpr char kLatinBases[] =
    "aaaaaaaceeeeiiiidnooooo*ouuuuytsaaaaaaaceeeeiiiidnooooo/ouuuuytyaaaaaaccccccccddddeeeeeeeeeegggggggghhhhiiiiiiiiiiii"
    "jjkkkllllllllllnnnnnnnnnoooooooorrrrrrssssssssttttttuuuuuuuuuuuuwwyyyzzzzzzs";
static_assert(sizeof kLatinBases == 0x180 - 0xC0 + 1);

// Simple case folding of the Latin, Greek and Cyrillic capitals.
char32_t Fold(char32_t c) {
  if (c >= U'A' && c <= U'Z') return c + 32;
  if ((c >= 0xC0 && c <= 0xDE && c != 0xD7) || (c >= 0x391 && c <= 0x3AB) || (c >= 0x410 && c <= 0x42F)) return c + 32;
  if (c >= 0x400 && c <= 0x40F) return c + 80;
  if (c >= 0x100 && c <= 0x17F && c % 2 == 0) return c + 1;
  return c;
}

char32_t Base(char32_t c) {
  if (c >= 0xC0 && c < 0x180) return static_cast<char32_t>(kLatinBases[c - 0xC0]);
  return Fold(c);
}

template <class Key>
int CompareBy(const std::u32string& x, const std::u32string& y, Key key) {
  for (size_t i = 0; i < x.size() && i < y.size(); ++i) {
    const char32_t kx = key(x[i]), ky = key(y[i]);
    if (kx != ky) return kx < ky ? -1 : 1;
  }
  if (x.size() != y.size()) return x.size() < y.size() ? -1 : 1;
  return 0;
}

// Letters first, then accents (plain before accented), then case (lower before upper), as
// dictionaries order words.
int CompareFallback(const std::string& a, const std::string& b) {
  const std::u32string x = engine::DecodeUtf8(a), y = engine::DecodeUtf8(b);
  if (const int letters = CompareBy(x, y, Base); letters != 0) return letters;
  if (const int accents = CompareBy(x, y, Fold); accents != 0) return accents;
  return -CompareBy(x, y, [](char32_t c) { return c; });
}

}  // namespace

NameCollation::NameCollation(const std::string& language) {
  std::string name = language;
  for (char& c : name) {
    if (c == '-') c = '_';
  }
  for (const std::string& candidate : {name + ".UTF-8", name + ".utf8"}) {
    try {
      locale_ = std::locale(candidate.c_str());
      return;
    } catch (const std::runtime_error&) {
      // Not installed: try the next spelling, then fall back.
    }
  }
}

int NameCollation::Compare(const std::string& a, const std::string& b) const {
  if (!locale_) return CompareFallback(a, b);
  const auto& collate = std::use_facet<std::collate<char>>(*locale_);
  return collate.compare(a.data(), a.data() + a.size(), b.data(), b.data() + b.size());
}

}  // namespace melodeck
