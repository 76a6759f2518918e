#include "score/LengthTypeExtensions.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <numeric>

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

namespace {
// Every figure of the table lasts a whole number of these parts of a quarter note
// (the denominators 64, 3, 5, 7 and 9 of the plain values, dots and ratios divide it).
constexpr int kUnitsPerQuarter = 10080;
// The longest figure a split writes: a dotted whole.
constexpr float kLongestSplitFigure = 6.0f;
// Splits cover values up to this many quarter notes; longer ones first give up dotted wholes.
constexpr int kSplitRangeQuarters = 8;

// For every duration in units up to the range, the fewest figures that add up to it exactly, and
// among those the fewest tuplet figures. A split mixes plain figures with figures of at most one
// tuplet ratio: sums of several ratios come within the tolerance of nearly any value and would
// write it as a chain of unrelated tuplets. Built once, like the table of lengths.
class FigureSplitTable {
 public:
  static const FigureSplitTable& Get() {
    static const FigureSplitTable table;
    return table;
  }

  // Figures, longest first, whose durations add up to value within the time tolerance; empty when
  // no such split exists.
  [[nodiscard]] std::vector<float> Split(float value) const {
    const double units = static_cast<double>(value) * kUnitsPerQuarter;
    struct Candidate {
      const Family* family;
      int total;
    };
    std::vector<Candidate> candidates;
    for (const Family& family : families_) {
      // Totals a whole number of the family's step, within one unit of the value.
      const int low = static_cast<int>(std::ceil((units - 1.0) / family.step));
      const int high = static_cast<int>(std::floor((units + 1.0) / family.step));
      for (int t = std::max(low, 1); t <= high && t < static_cast<int>(family.cost.size()); ++t) {
        if (family.Cost(t) != kUnreachable) candidates.push_back({&family, t});
      }
    }
    std::stable_sort(candidates.begin(), candidates.end(), [&](const Candidate& a, const Candidate& b) {
      if (a.family->Cost(a.total) != b.family->Cost(b.total)) return a.family->Cost(a.total) < b.family->Cost(b.total);
      return std::fabs(a.total * a.family->step - units) < std::fabs(b.total * b.family->step - units);
    });
    for (const Candidate& candidate : candidates) {
      std::vector<float> pieces = candidate.family->Rebuild(candidate.total);
      float others = 0.0f;
      for (size_t p = 0; p + 1 < pieces.size(); ++p) others += pieces[p];
      // The last piece takes what is left, so the pieces add up to the value itself.
      pieces.back() = value - others;
      if (LengthTypeExtensions::IsWrittenExactly(pieces.back())) return pieces;
    }
    return {};
  }

  [[nodiscard]] static float Range() { return static_cast<float>(kSplitRangeQuarters); }

 private:
  static constexpr uint16_t kUnreachable = 0xFFFF;
  // Cost of one figure: the count weighs more than any number of tuplet figures among them.
  static constexpr uint16_t kPieceCost = 32;

  struct Figure {
    int units;
    float value;
    uint16_t cost;
  };

  // Plain figures with those of one tuplet ratio, longest first, and the cheapest cost per total.
  // Every sum of the family is a whole number of its step, so totals count steps.
  struct Family {
    std::vector<Figure> figures;
    int step = 1;
    std::vector<uint16_t> cost;

    [[nodiscard]] uint16_t Cost(int total) const { return cost[static_cast<size_t>(total)]; }

    void Build() {
      std::sort(figures.begin(), figures.end(), [](const Figure& a, const Figure& b) { return a.units > b.units; });
      step = 0;
      for (const Figure& figure : figures) step = std::gcd(step, figure.units);
      for (Figure& figure : figures) figure.units /= step;
      const size_t size = static_cast<size_t>(kSplitRangeQuarters) * kUnitsPerQuarter / static_cast<size_t>(step) + 1;
      cost.assign(size, kUnreachable);
      cost[0] = 0;
      for (size_t total = 1; total < size; ++total) {
        uint16_t best = kUnreachable;
        for (const Figure& figure : figures) {
          if (static_cast<size_t>(figure.units) > total) continue;
          const uint16_t rest = cost[total - static_cast<size_t>(figure.units)];
          if (rest != kUnreachable) best = std::min<uint16_t>(best, static_cast<uint16_t>(rest + figure.cost));
        }
        cost[total] = best;
      }
    }

    // The cheapest split of a reachable total, taking the longest possible figure first each time.
    [[nodiscard]] std::vector<float> Rebuild(int total) const {
      std::vector<float> pieces;
      size_t left = static_cast<size_t>(total);
      while (left > 0) {
        for (const Figure& figure : figures) {
          const size_t units = static_cast<size_t>(figure.units);
          if (units > left || cost[left - units] == kUnreachable) continue;
          if (cost[left - units] + figure.cost != cost[left]) continue;
          pieces.push_back(figure.value);
          left -= units;
          break;
        }
      }
      return pieces;
    }
  };

  FigureSplitTable() {
    const std::array<TupletType, 4> ratios{TupletType::Triplet, TupletType::Quintuplet, TupletType::Septuplet,
                                           TupletType::Nonuplet};
    for (TupletType ratio : ratios) {
      Family& family = families_.emplace_back();
      for (const Length& length : LengthTypeExtensions::AllLengths()) {
        if (length.Value > kLongestSplitFigure + kEps) continue;
        const bool tuplet = length.IsTuplet();
        if (tuplet && length.TimeModification->GetTupletType() != ratio) continue;
        const int units = static_cast<int>(std::lround(ExactValue(length) * kUnitsPerQuarter));
        family.figures.push_back({units, length.Value, static_cast<uint16_t>(kPieceCost + (tuplet ? 1 : 0))});
      }
      family.Build();
    }
  }

  // The figure's duration from its type, dot and ratio, free of the table's rounding.
  static double ExactValue(const Length& length) {
    double value = LengthTypeExtensions::ToFloatValue(length.Type);
    if (length.IsDotted) value *= 1.5;
    if (length.TimeModification) value = value * length.TimeModification->Numerator / length.TimeModification->Denominator;
    return value;
  }

  std::vector<Family> families_;
};
}  // namespace

std::vector<float> LengthTypeExtensions::SplitIntoWrittenFigures(float value) {
  if (!(value > kEps) || !std::isfinite(value)) return {value};
  if (value <= kLongestSplitFigure + kEps && IsWrittenExactly(value)) return {value};
  std::vector<float> pieces;
  float rest = value;
  while (rest > FigureSplitTable::Range() - 1.0f) {
    pieces.push_back(kLongestSplitFigure);
    rest -= kLongestSplitFigure;
  }
  if (rest > kEps) {
    std::vector<float> split = FigureSplitTable::Get().Split(rest);
    // Without an exact split the value keeps its nearest figure.
    if (split.empty()) split.push_back(rest);
    pieces.insert(pieces.end(), split.begin(), split.end());
  }
  return pieces;
}

}  // namespace melodeck
