#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "score/ModelText.h"
#include "score/Note.h"
#include "score/Score.h"

// Shared helpers of the import and export tests.
namespace io_test {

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

// The rows of a two-column translation sheet (id, text), quoted fields included.
inline std::map<std::string, std::string> ReadSheet(const std::string& csv) {
  std::map<std::string, std::string> texts;
  std::vector<std::string> fields;
  std::string field;
  bool quoted = false;
  for (size_t i = 0; i <= csv.size(); ++i) {
    const char c = i < csv.size() ? csv[i] : '\n';
    if (quoted) {
      if (c == '"' && i + 1 < csv.size() && csv[i + 1] == '"') {
        field += '"';
        ++i;
      } else if (c == '"') {
        quoted = false;
      } else {
        field += c;
      }
    } else if (c == '"') {
      quoted = true;
    } else if (c == ',') {
      fields.push_back(field);
      field.clear();
    } else if (c == '\n' || c == '\r') {
      fields.push_back(field);
      field.clear();
      if (fields.size() >= 2 && !fields[0].empty()) texts[fields[0]] = fields[1];
      fields.clear();
    } else {
      field += c;
    }
  }
  return texts;
}

// Answers the model's text lookups from the English sheet, as the app does with English loaded:
// the tests compare the users' messages in English.
inline void UseEnglish() {
  static const std::map<std::string, std::string> english = ReadSheet(ReadFile("assets/Localization/Localization en-GB.csv"));
  melodeck::ModelText::SetLookup([](const std::string& id) -> std::optional<std::string> {
    const auto it = english.find(id);
    if (it == english.end()) return std::nullopt;
    return it->second;
  });
}

// The shared third-party test files, or empty when they are not there: the environment variable
// MELODECK_TESTDATA_DIR, else the folder the build found (the test file's define of that name).
inline std::filesystem::path TestDataDir() {
  const char* env = std::getenv("MELODECK_TESTDATA_DIR");
  std::filesystem::path dir = env ? env : "";
#ifdef MELODECK_TESTDATA_DIR
  if (dir.empty()) dir = MELODECK_TESTDATA_DIR;
#endif
  if (dir.empty() || !std::filesystem::is_directory(dir)) return {};
  return dir;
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
