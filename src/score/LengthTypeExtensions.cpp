#include "score/LengthTypeExtensions.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "score/ArgumentException.h"
#include "score/ModelLog.h"
#include "score/ModelText.h"
#include "score/ScoreException.h"
#include "score/TupletType.h"

namespace melodeck {

namespace {
// The time tolerance of the measure arithmetic.
constexpr float kEps = 1e-4f;

constexpr std::array<float, 12> kLengths{1.0f / 64, 1.0f / 32, 1.0f / 16, 1.0f / 8, 1.0f / 4, 1.0f / 2,
                                         1.0f,      2.0f,      4.0f,      8.0f,     16.0f,    32.0f};

std::vector<Length> BuildTable() {
  std::vector<Length> table;
  table.reserve(80);
  const std::array<TupletType, 5> plain{TupletType::None, TupletType::Triplet, TupletType::Quintuplet,
                                        TupletType::Septuplet, TupletType::Nonuplet};
  const std::array<TupletType, 3> dotted{TupletType::None, TupletType::Quintuplet, TupletType::Septuplet};
  for (int t = static_cast<int>(LengthType::SixtyFourth); t <= static_cast<int>(LengthType::Maxima); ++t) {
    auto type = static_cast<LengthType>(t);
    float value = kLengths[t];
    for (TupletType tuplet : plain) {
      TimeModification mod(tuplet);
      table.emplace_back(value * mod.Value, type, false, mod);
    }
    for (TupletType tuplet : dotted) {
      TimeModification mod(tuplet);
      table.emplace_back((value * 1.5f) * mod.Value, type, true, mod);
    }
  }
  std::stable_sort(table.begin(), table.end(), [](const Length& a, const Length& b) { return a.Value < b.Value; });
  return table;
}
}  // namespace

std::string EnumName(LengthType type) {
  static const std::array<const char*, 13> names{
      "TwoHundredFiftySixth", "HundredTwentyEighth", "SixtyFourth", "ThirtySecond", "Sixteenth", "Eighth", "Quarter",
      "Half",                 "Whole",               "Breve",       "Longa",        "Maxima",    "None"};
  int v = static_cast<int>(type);
  if (v >= 0 && v < static_cast<int>(names.size())) return names[v];
  return std::to_string(v);
}

const std::vector<Length>& LengthTypeExtensions::AllLengths() {
  static const std::vector<Length> table = BuildTable();
  return table;
}

float LengthTypeExtensions::ToFloatValue(LengthType type) {
  int v = static_cast<int>(type);
  if (v < 0 || v >= static_cast<int>(kLengths.size())) throw ArgumentException();
  return kLengths[v];
}

int LengthTypeExtensions::ToPowerOfTwo(LengthType type) {
  int v = static_cast<int>(type);
  if (v < 0 || v > static_cast<int>(LengthType::Whole)) throw ArgumentException();
  return 1 << (static_cast<int>(LengthType::Whole) - v);
}

LengthType LengthTypeExtensions::TypeFromPowerOfTwo(int powerOfTwo) {
  for (int v = 0; v <= static_cast<int>(LengthType::Whole); ++v) {
    if ((1 << (static_cast<int>(LengthType::Whole) - v)) == powerOfTwo) return static_cast<LengthType>(v);
  }
  throw ScoreException("Unknown type " + std::to_string(powerOfTwo) + " in TypeFromPowerOfTwo");
}

float LengthTypeExtensions::ShortestSupportedLength() { return AllLengths().front().Value; }

const Length& LengthTypeExtensions::LengthFromFloatValue(float val) { return BinaryLengthSearch(val, AllLengths()); }

const Length& LengthTypeExtensions::BinaryLengthSearch(float val, const std::vector<Length>& list) {
  if (list.empty()) throw ArgumentException("BinaryLengthSearch called with an empty list");
  const int n = static_cast<int>(list.size());
  int low = 0;
  int high = n - 1;
  int sum = n;
  int mid = 0;
  float v = 0.0f;
  while (true) {
    mid = sum / 2;
    v = list[mid].Value;
    if (low >= high - 1) break;
    if (v < val) {
      low = mid;
    } else {
      high = mid;
      if (v == val) return list[mid];
    }
    sum = low + high;
  }
  int neighbour;
  if (v < val) {
    if (mid == n - 1) return list[mid];
    neighbour = mid + 1;
  } else {
    if (sum < 2) return list.front();
    neighbour = mid - 1;
  }
  if (std::fabs(val - v) < std::fabs(val - list[neighbour].Value)) return list[mid];
  return list[neighbour];
}

void LengthTypeExtensions::PrintAllLengths() {
  for (const Length& length : AllLengths()) {
    std::string line = "[" + ModelText::Float(length.Value) + "] = " + EnumName(length.Type);
    if (length.TimeModification) line += " | " + length.TimeModification->ToString();
    if (length.IsDotted) line += " | Dotted";
    ModelLog::Info(line);
  }
}

bool LengthTypeExtensions::IsWrittenExactly(float value) {
  return std::fabs(LengthFromFloatValue(value).Value - value) < kEps;
}

std::vector<float> LengthTypeExtensions::SplitIntoWrittenFigures(float value, float maxFigure) {
  std::vector<float> pieces;
  float rest = value;
  // Each round takes at least the shortest plain figure, so the loop is bounded.
  for (int round = 0; round < 4096 && rest > kEps; ++round) {
    if (rest <= maxFigure + kEps && IsWrittenExactly(rest)) {
      pieces.push_back(rest);
      return pieces;
    }
    float best = 0.0f;
    for (const Length& length : AllLengths()) {
      if (length.IsTuplet()) continue;
      if (length.Value <= rest + kEps && length.Value <= maxFigure + kEps) best = std::max(best, length.Value);
    }
    if (best <= 0.0f || rest - best <= kEps) {
      pieces.push_back(rest);
      return pieces;
    }
    pieces.push_back(best);
    rest -= best;
  }
  if (rest > kEps) pieces.push_back(rest);
  return pieces;
}

}  // namespace melodeck
