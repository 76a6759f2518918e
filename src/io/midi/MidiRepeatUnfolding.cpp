#include "io/midi/MidiRepeatUnfolding.h"

#include <optional>

#include "io/midi/MidiValueException.h"

namespace melodeck {

namespace {
// Playback repeats from the first measure when the first closing repeat has no start before it.
bool FirstMeasureStartsImplicitly(const std::vector<MeasurePtr>& measures) {
  for (const MeasurePtr& measure : measures) {
    if (measure->HasRepeatStart) return false;
    if (measure->HasRepeatEnd) return true;
  }
  return false;
}
}  // namespace

std::vector<int> MidiRepeatUnfolding::PlayOrder(const std::vector<MeasurePtr>& measures) {
  const int count = static_cast<int>(measures.size());
  const bool implicitStart = FirstMeasureStartsImplicitly(measures);
  std::vector<int> order;
  std::optional<int> openStart;
  bool inside = false;
  int b = 0;
  while (b < count) {
    // Every measure is written at most twice; more would mean the walk went wrong.
    if (order.size() > 2 * static_cast<size_t>(count)) throw MidiValueException("the repeats of a staff do not end");
    const Measure& measure = *measures[static_cast<size_t>(b)];
    const bool startHere = measure.HasRepeatStart || (b == 0 && implicitStart);
    // Arriving at an open start a second time (from the jump back) leaves no section open.
    const std::optional<int> sectionStart = startHere ? (openStart ? std::nullopt : std::optional<int>(b)) : openStart;
    const bool skipped = (startHere || inside) && !sectionStart && measure.RepeatEndingNumber >= 1;
    if (!skipped) order.push_back(b);
    const int next = measure.HasRepeatEnd && sectionStart ? *sectionStart : b + 1;
    inside = (startHere || inside) && !measure.HasRepeatEnd;
    openStart = sectionStart;
    b = next;
  }
  return order;
}

}  // namespace melodeck
