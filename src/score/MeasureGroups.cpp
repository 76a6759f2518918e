/*
 * Works out which entries of a bar are joined by beams and which form tuplets, each in one pass
 * from left to right. Beams gather in a builder that is told when a level starts, when the level
 * count drops and when a beat unit or the bar ends. Tuplets gather by summing lengths until the
 * sum fills the ratio. Both report inclusive index ranges.
 */
#include <cmath>
#include <map>
#include <optional>

#include "score/LengthTypeExtensions.h"
#include "score/Measure.h"

namespace melodeck {

namespace {
// Holds one beam group under construction: open_ maps each running level to the note where it
// began, and a range is written to current_ only when its level closes. The result vector must
// outlive the builder.
class BeamBuilder {
 public:
  explicit BeamBuilder(std::vector<BeamGroup>& result) : result_(result) {}

  void Open(int level, int index) {
    if (open_.contains(level)) return;
    open_[level] = index;
    if (level == 1 && (!current_ || current_->Count() > 0)) current_ = BeamGroup();
  }

  // Closes the levels above n at note e.
  void CloseAbove(int n, int previous, int e) {
    // For two sixteenths and an eighth, the eighth drops the count from 2 to 1, so level 2 closes
    // as 0..1 while level 1 runs on.
    for (int level = n + 1; level <= previous; ++level) {
      auto it = open_.find(level);
      if (it == open_.end()) continue;
      AddRange(level, it->second, e);
      open_.erase(it);
    }
  }

  // Closes every open beam at note e and hands the group over.
  void CloseAll(int e) {
    auto first = open_.find(1);
    const bool firstStartedBefore = first != open_.end() && first->second < e;
    for (const auto& [level, start] : open_) {
      // A lone note gets no beam. Where level 1 began earlier, an inner level starting on the last
      // note is kept as a one-note range: a dotted eighth and a sixteenth give 0..1 on level 1 and
      // 1..1 on level 2.
      if (start == e && !firstStartedBefore) continue;
      AddRange(level, start, e);
    }
    open_.clear();
    if (current_ && current_->Count() > 0) {
      result_.push_back(*current_);
      current_.reset();
    }
  }

  [[nodiscard]] bool AnyOpen() const { return !open_.empty(); }

 private:
  void AddRange(int level, int first, int last) {
    if (!current_) current_ = BeamGroup();
    auto& entry = current_->At(level);
    if (!entry) entry.emplace();
    entry->emplace_back(first, last);
  }

  std::vector<BeamGroup>& result_;
  std::map<int, int> open_;
  std::optional<BeamGroup> current_;
};

bool IsBeamable(const Note& note) { return !note.IsRest && Measure::GetNBeams(note.Length.Type) > 0; }
}  // namespace

int Measure::GetNBeams(LengthType type) {
  switch (type) {
    case LengthType::Eighth: return 1;
    case LengthType::Sixteenth: return 2;
    case LengthType::ThirtySecond: return 3;
    case LengthType::SixtyFourth: return 4;
    case LengthType::HundredTwentyEighth: return 5;
    case LengthType::TwoHundredFiftySixth: return 6;
    default: return 0;
  }
}

std::vector<BeamGroup> Measure::CalculateBeams(const std::vector<NotePtr>& notes,
                                               const melodeck::TimeSignature& timeSignature) {
  std::vector<BeamGroup> result;
  BeamBuilder beams(result);
  const float unit = timeSignature.BeatUnitLength();
  int previous = -1;
  float t = 0.0f;
  const int count = static_cast<int>(notes.size());
  for (int i = 0; i < count; ++i) {
    const Note& note = *notes[static_cast<size_t>(i)];
    int n = -1;
    if (IsBeamable(note)) {
      n = GetNBeams(note.Length.Type);
      if (n < previous) beams.CloseAbove(n, previous, i - 1);
      for (int level = 1; level <= n; ++level) beams.Open(level, i);
    } else if (beams.AnyOpen()) {
      beams.CloseAll(i - 1);
      previous = -1;
    }
    t += note.Length.Value;
    // The margin absorbs rounding in the summed lengths. The last entry closes what is open even
    // in an unfilled beat.
    if (t >= unit - 0.001f || i == count - 1) {
      if (beams.AnyOpen()) {
        beams.CloseAll(i);
        n = -1;
      }
      // Time past the boundary carries over: with a unit of 1, a length of 1.5 leaves 0.5. A sum
      // just short of the unit restarts at 0, and a zero unit never reaches fmod.
      t = (unit > 0.0f && t >= unit) ? std::fmod(t, unit) : 0.0f;
    }
    previous = n;
  }
  return result;
}

bool Measure::IsApproximatelyPowerOfTwo(float value) {
  // Scaling by 256 turns powers of two from 1/256 up into whole numbers with a single bit set: 0.5
  // gives 128 and passes, 0.75 gives 192 and fails. The bounds also keep the integer cast in
  // range.
  const double v = static_cast<double>(value) * 256.0;
  if (!std::isfinite(v) || v < 0.5 || v > 1e15) return false;
  const double c = std::nearbyint(v);
  const auto ci = static_cast<long long>(c);
  if (ci <= 0 || (ci & (ci - 1)) != 0) return false;
  return c - 0.00256 <= v && v <= c + 0.00256;
}

std::vector<IndexRange> Measure::CalculateTuplets() const {
  std::vector<IndexRange> groups;
  int s = 0;
  float d = 0.0f;
  bool hasRatio = false;
  melodeck::TimeModification ratio;
  // The shortest plain figure in the open group: a group is complete when it lasts the ratio's
  // numerator times a figure at least that long.
  float shortestFigure = 0.0f;
  auto reset = [&](int next) {
    d = 0.0f;
    hasRatio = false;
    s = next;
    shortestFigure = 0.0f;
  };
  auto plainFigure = [](const Note& note) {
    int type = static_cast<int>(note.Length.Type);
    return type >= 0 && type <= static_cast<int>(LengthType::Maxima) ? LengthTypeExtensions::ToFloatValue(note.Length.Type)
                                                                     : 0.0f;
  };
  const int count = Count();
  for (int i = 0; i < count; ++i) {
    const Note& note = *Notes[static_cast<size_t>(i)];
    if (note.Length.IsTuplet()) {
      const melodeck::TimeModification& mod = *note.Length.TimeModification;
      if (!hasRatio) {
        hasRatio = true;
        ratio = mod;
        s = i;
      }
      if (mod == ratio) {
        d += note.Length.Value;
        float figure = plainFigure(note);
        shortestFigure = shortestFigure == 0.0f ? figure : std::min(shortestFigure, figure);
        const float perFigure = ratio.Numerator != 0 ? d / static_cast<float>(ratio.Numerator) : 0.0f;
        // The lower bound stops a group closing too early. With numerator 4 and six notes of 1/6
        // whose plain figure is 0.25, three notes give 0.5 / 4 = 0.125, a power of two but too
        // short; all six give 0.25 and close.
        const bool complete = IsApproximatelyPowerOfTwo(perFigure) && perFigure >= shortestFigure - Eps;
        // In this ratio a group of fewer than four entries stays open even when its length fits.
        const bool sextupletHalf = ratio.Denominator == 6 && ratio.Numerator == 4 && i + 1 - s < 4;
        if (complete && !sextupletHalf) {
          groups.emplace_back(s, i);
          reset(i + 1);
        }
      } else {
        // A change of ratio ends the open group even if incomplete, and this note's length and
        // figure already count towards the next one.
        groups.emplace_back(s, i - 1);
        ratio = mod;
        s = i;
        d = note.Length.Value;
        shortestFigure = plainFigure(note);
      }
    } else if (d > 0.0f) {
      groups.emplace_back(s, i - 1);
      reset(i);
    }
  }
  // A group still unfilled at the end of the bar is reported up to the last entry.
  if (d > 0.0f) groups.emplace_back(s, count - 1);
  return groups;
}

}  // namespace melodeck
