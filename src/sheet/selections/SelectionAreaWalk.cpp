/*
 * Turns per-staff lists of selected notes into a lazy series of time-aligned blocks. Start gives a
 * fresh Enumeration, which sets itself up on its first Next; later calls move each staff past the
 * entries it had in the last block and compute the next one in the same SelectionArea. ShapeBlock
 * first settles the block's start and length over all staves with a selection, then CutRun fits
 * their size lists to it. The walk ends once none of them has a run left.
 */
#include "sheet/selections/SelectionAreaWalk.h"

#include <algorithm>
#include <climits>
#include <limits>

#include "score/GroupingUtils.h"
#include "score/Measure.h"
#include "sheet/selections/CheckedIndex.h"
#include "sheet/selections/ScoreSelections.h"

namespace melodeck {

namespace {
// Start and duration of a block before any run has shaped it.
constexpr float kNotSet = std::numeric_limits<float>::max();
}  // namespace

// Shares ownership of the walk because the entries of staves_ read the note lists stored in it.
class SelectionAreaWalk::Enumeration final : public Functional::EnumeratorImpl<SelectionArea> {
 public:
  explicit Enumeration(std::shared_ptr<const SelectionAreaWalk> source) : source_(std::move(source)) {}

  const SelectionArea* Next() override {
    if (phase_ == Phase::Ended) return nullptr;
    if (phase_ == Phase::First) {
      Begin();
    } else {
      // Positions must advance before GroupIndex does, as they move by the size used in the block
      // just given. CutRun has left an entry at that index for each of these staves; a 0 keeps the
      // staff where it is.
      for (const StaffWithSelection& entry : staves_) {
        CheckedAt(area_.GroupStartIndexesForEachStaff, entry.StaffIndex, "Staff index") +=
            CheckedAt(SizesOf(entry), area_.GroupIndex, "Run index");
      }
      ++area_.GroupIndex;
    }
    if (phase_ == Phase::Ended || !ComputeBlock()) {
      phase_ = Phase::Ended;
      return nullptr;
    }
    return &area_;
  }

 private:
  enum class Phase { First, Later, Ended };

  void Begin() {
    const Score& score = *source_->score_;
    staves_ = ScoreSelections::EnumerateStavesWithSelections(score, source_->noteIndexesPerStaff_);
    if (staves_.empty()) {
      phase_ = Phase::Ended;
      return;
    }
    const size_t staffCount = score.AllStaves.size();
    area_.GroupStartTimeForEachStaff.assign(staffCount, 0.0f);
    area_.GroupDurationForEachStaff.assign(staffCount, 0.0f);
    area_.GroupStartIndexesForEachStaff.assign(staffCount, 0);
    area_.NoteGroupSizesForEachStaff.assign(staffCount, std::nullopt);
    for (const StaffWithSelection& entry : staves_) {
      const std::vector<NoteIndex> list(entry.NoteIndexes.begin(), entry.NoteIndexes.end());
      area_.NoteGroupSizesForEachStaff[static_cast<size_t>(entry.StaffIndex)] =
          GroupingUtils::IterateNoteGroupSizes(list, *entry.Staff, false);
    }
    area_.GroupIndex = 0;
    phase_ = Phase::Later;
  }

  [[nodiscard]] std::vector<int>& SizesOf(const StaffWithSelection& entry) {
    return *area_.NoteGroupSizesForEachStaff[static_cast<size_t>(entry.StaffIndex)];
  }

  [[nodiscard]] bool HasRunAt(const StaffWithSelection& entry, int groupIndex) {
    const std::vector<int>& sizes = SizesOf(entry);
    return static_cast<size_t>(groupIndex) < sizes.size() && sizes[static_cast<size_t>(groupIndex)] > 0;
  }

  bool ComputeBlock() {
    const int g = area_.GroupIndex;
    const bool anyRunLeft = std::any_of(staves_.begin(), staves_.end(), [&](const StaffWithSelection& entry) {
      return SizesOf(entry).size() > static_cast<size_t>(g);
    });
    if (!anyRunLeft) return false;

    area_.StartMeasureIndex = INT_MAX;
    for (const StaffWithSelection& entry : staves_) {
      const int position = area_.GroupStartIndexesForEachStaff[static_cast<size_t>(entry.StaffIndex)];
      if (position >= 0 && static_cast<size_t>(position) < entry.NoteIndexes.size()) {
        area_.StartMeasureIndex =
            std::min(area_.StartMeasureIndex, entry.NoteIndexes[static_cast<size_t>(position)].MeasureIndex);
      }
    }
    area_.StartTime = kNotSet;
    area_.Duration = kNotSet;
    // All staves must shape the block before the first is cut, since a later staff can still
    // shorten it or move its start.
    for (const StaffWithSelection& entry : staves_) ShapeBlock(entry, g);
    for (const StaffWithSelection& entry : staves_) CutRun(entry, g);
    return true;
  }

  // The block runs from the earliest run start to the earliest run end of the staves that shape it.
  void ShapeBlock(const StaffWithSelection& entry, int g) {
    if (!HasRunAt(entry, g)) return;
    const size_t s = static_cast<size_t>(entry.StaffIndex);
    const int start = area_.GroupStartIndexesForEachStaff[s];
    const int size = SizesOf(entry)[static_cast<size_t>(g)];
    const NoteIndex& first = CheckedAt(entry.NoteIndexes, start, "Selected note position");
    const NoteIndex& last = CheckedAt(entry.NoteIndexes, start + size - 1, "Selected note position");
    const Staff& staff = *entry.Staff;

    float t = staff[first.MeasureIndex]->CalculateTimeOfNoteAt(first.NoteIndexInMeasure);
    if (first.MeasureIndex > area_.StartMeasureIndex) t += staff[first.MeasureIndex]->TimeSignature.Length();
    area_.GroupStartTimeForEachStaff[s] = t;

    // A run starting after the block's present end has no part in shaping it. Its start time is
    // stored before this return because CutRun needs it to move the run on.
    if (area_.StartTime != kNotSet && t > area_.StartTime + area_.Duration) return;
    if (t < area_.StartTime) {
      // Keeps the end in place while the start moves back: a block from 2 with length 4 and a run
      // from 1 give start 1 and length 5. If that run is 3 long, the length then drops to 3.
      if (area_.Duration != kNotSet) area_.Duration += area_.StartTime - t;
      area_.StartTime = t;
    }
    const float end = t - area_.StartTime + static_cast<float>(staff.SumLengthOfNotesOfRange(first, last));
    if (end < area_.Duration) area_.Duration = end;
  }

  // Moves a run that begins after the block on, and cuts a run that reaches past the block's end
  // after the note that crosses it.
  void CutRun(const StaffWithSelection& entry, int g) {
    std::vector<int>& sizes = SizesOf(entry);
    const size_t s = static_cast<size_t>(entry.StaffIndex);
    if (sizes.size() <= static_cast<size_t>(g)) {
      // A used-up staff still gets an entry for this block, so the 0 lands at index g.
      sizes.push_back(0);
      return;
    }
    if (area_.GroupStartTimeForEachStaff[s] > area_.StartTime + area_.Duration) {
      // The whole run shifts to the next block: at g = 0 the sizes {3} become {0, 3}, and the 0
      // leaves the staff's position unchanged.
      sizes.insert(sizes.begin() + g, 0);
      return;
    }
    const int start = area_.GroupStartIndexesForEachStaff[s];
    const int size = sizes[static_cast<size_t>(g)];
    float offset = area_.GroupStartTimeForEachStaff[s] - area_.StartTime;
    // In a block from 1 with length 3, a run of four quarter notes from 2 starts with offset 1 and
    // reaches 4 at its third note, so {4} becomes {3, 1}. When only the last entry crosses the end
    // there is nothing to carry over, hence no cut.
    for (int i = 1; i <= size; ++i) {
      const NoteIndex& index = CheckedAt(entry.NoteIndexes, start + i - 1, "Selected note position");
      // Entries of the same base note sound together, so its length is added once.
      if (i > 1 && index.IsSameBaseNote(entry.NoteIndexes[static_cast<size_t>(start + i - 2)])) continue;
      offset += (*entry.Staff)[index]->Length.Value;
      if (offset > area_.Duration + Measure::Eps && i < size) {
        sizes[static_cast<size_t>(g)] = i;
        sizes.insert(sizes.begin() + g + 1, size - i);
        break;
      }
    }
    area_.GroupDurationForEachStaff[s] = offset;
  }

  std::shared_ptr<const SelectionAreaWalk> source_;
  std::vector<StaffWithSelection> staves_;
  SelectionArea area_;
  Phase phase_ = Phase::First;
};

Functional::EnumeratorPtr<SelectionArea> SelectionAreaWalk::Start(
    const std::shared_ptr<const Functional::SeqSource<SelectionArea>>& self) const {
  return std::make_unique<Enumeration>(std::static_pointer_cast<const SelectionAreaWalk>(self));
}

}  // namespace melodeck
