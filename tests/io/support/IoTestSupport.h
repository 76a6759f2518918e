#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "framework/Language.h"
#include "score/Note.h"
#include "score/Score.h"

// Shared helpers of the import and export tests.
namespace io_test {

// Loads the English sheet: the tests compare the users' messages in English.
inline void UseEnglish() { melodeck::Language::Load(melodeck::LanguageZone::en_gb, true); }

// The shared third-party test files, or empty when they are not there.
inline std::filesystem::path TestDataDir() {
  const char* dir = std::getenv("MELODECK_TESTDATA_DIR");
  if (!dir || !*dir || !std::filesystem::is_directory(dir)) return {};
  return dir;
}

inline std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

inline void WriteFile(const std::filesystem::path& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary);
  out << bytes;
}

// The written figures of two equal entries, sub-notes included (Note::operator== compares values).
inline bool SameFigures(const melodeck::Note& a, const melodeck::Note& b) {
  if (a.Length.Type != b.Length.Type || a.Length.IsDotted != b.Length.IsDotted ||
      a.Length.TimeModification != b.Length.TimeModification || a.ChordNotes.size() != b.ChordNotes.size()) {
    return false;
  }
  for (size_t k = 0; k < a.ChordNotes.size(); ++k) {
    if (!SameFigures(*a.ChordNotes[k], *b.ChordNotes[k])) return false;
  }
  return true;
}

// The whole score compared: what Score::operator== compares, then part names, abbreviations,
// instruments and staff counts.
inline ::testing::AssertionResult ScoresEqual(const melodeck::Score& a, const melodeck::Score& b) {
  if (a.Parts.size() != b.Parts.size()) return ::testing::AssertionFailure() << "part counts differ";
  for (size_t p = 0; p < a.Parts.size(); ++p) {
    const melodeck::Part& x = *a.Parts[p];
    const melodeck::Part& y = *b.Parts[p];
    if (x.Name != y.Name || x.AbbreviatedName != y.AbbreviatedName || x.Instrument != y.Instrument ||
        x.Staves.size() != y.Staves.size()) {
      return ::testing::AssertionFailure() << "part " << p << " differs: " << x.Name << " / " << y.Name;
    }
    for (size_t s = 0; s < x.Staves.size(); ++s) {
      for (size_t m = 0; m < std::min(x.Staves[s]->Measures.size(), y.Staves[s]->Measures.size()); ++m) {
        const auto& nx = x.Staves[s]->Measures[m]->Notes;
        const auto& ny = y.Staves[s]->Measures[m]->Notes;
        for (size_t n = 0; n < std::min(nx.size(), ny.size()); ++n) {
          if (!SameFigures(*nx[n], *ny[n])) {
            return ::testing::AssertionFailure() << "part " << p << " staff " << s << " measure " << m << " entry " << n
                                                 << " has another figure:\n" << nx[n]->ToString() << "\n---\n"
                                                 << ny[n]->ToString();
          }
        }
      }
      if (!(*x.Staves[s] == *y.Staves[s])) {
        const auto& mx = x.Staves[s]->Measures;
        const auto& my = y.Staves[s]->Measures;
        for (size_t m = 0; m < std::min(mx.size(), my.size()); ++m) {
          if (!(*mx[m] == *my[m])) {
            return ::testing::AssertionFailure() << "part " << p << " staff " << s << " measure " << m << ":\n"
                                                 << mx[m]->ToString() << "\n---\n" << my[m]->ToString();
          }
        }
        return ::testing::AssertionFailure() << "part " << p << " staff " << s << ": " << mx.size() << " / "
                                             << my.size() << " measures";
      }
    }
  }
  if (!(a == b)) return ::testing::AssertionFailure() << "titles or authors differ: " << a.Title.value_or("-")
                                                      << " / " << b.Title.value_or("-");
  return ::testing::AssertionSuccess();
}

}  // namespace io_test
