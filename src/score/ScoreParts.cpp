/*
 * Adds, removes, renames, clones and reorders the parts of a score and the staves within them.
 * Each operation returns a PartOrStaffChange with the place, the kind of change and the details
 * that go with it, such as old and new names or a copy of what was added or deleted. Parts owns
 * the structure, while AllStaves is a list derived from it, so UpdateAllStavesList has to run
 * after every change to which staves exist or how they are ordered. A score keeps at least one
 * part and a part at least one staff, because their first staves serve as templates for new ones.
 */
#include <vector>

#include "score/ArgumentException.h"
#include "score/PartInstrumentTypeExtensions.h"
#include "score/Score.h"

namespace melodeck {

namespace {
// An empty copy of the template staff: its measures' attributes and repeats, the given clef, rests.
StaffPtr EmptyStaffLike(const Staff& templateStaff, const Clef& clef) {
  // The loop below empties measures in place, so it relies on the Staff copy constructor giving
  // the new staff measures of its own.
  auto staff = std::make_shared<Staff>(templateStaff);
  for (const MeasurePtr& measure : staff->Measures) {
    measure->Notes.clear();
    measure->Clef = Clef(clef);
    auto rest = std::make_shared<Note>();
    rest->IsRest = true;
    // One rest takes the full length given by the time signature, so the emptied measure is filled
    // again before FixRests goes over it.
    rest->Length = Length(measure->TimeSignature.Length());
    measure->Notes.push_back(rest);
    measure->FixRests(0, -1);
  }
  return staff;
}

// newIndex counts in the list after the removal, so it is where the item ends up. Moving 0 to 2 in
// A B C D leaves B C D after the erase and B C A D after the insert. Neither index is checked.
template <typename T>
void Move(std::vector<T>& list, int oldIndex, int newIndex) {
  T item = list[static_cast<size_t>(oldIndex)];
  list.erase(list.begin() + oldIndex);
  list.insert(list.begin() + newIndex, item);
}
}  // namespace

// The new part gets one staff for each StaffInfo of the instrument, modelled on the first staff of
// the score so that its measures line up with the rest.
PartOrStaffChange Score::AddPart(PartInstrumentType partInstrumentType, int index) {
  auto part = std::make_shared<Part>();
  part->Name = PartInstrumentTypeExtensions::ToLocalizedName(partInstrumentType);
  part->Instrument = partInstrumentType;
  const Staff& templateStaff = *Parts.front()->Staves.front();
  for (const StaffInfo& info : PartInstrumentTypeExtensions::ToStavesInfo(partInstrumentType)) {
    part->Staves.push_back(EmptyStaffLike(templateStaff, info.Clef));
  }
  // The record gets a Part object of its own, apart from the one that goes into the score.
  auto info = std::make_shared<PartOrStaffChange::AddInfo<Part>>(std::make_shared<Part>(*part));
  // An index of -1 means at the end: with 3 parts it becomes 3, and the record holds that 3 rather
  // than -1.
  const int at = index == -1 ? static_cast<int>(Parts.size()) : index;
  Parts.insert(Parts.begin() + at, part);
  UpdateAllStavesList();
  return PartOrStaffChange(at, PartOrStaffChangeType::AddPart, info);
}

PartOrStaffChange Score::RenamePart(int index, const std::string& completeName,
                                    const std::optional<std::string>& abbreviatedName) {
  Part& part = *Parts.at(static_cast<size_t>(index));
  // Built before the assignments, since it has to read the old names. An index out of range has
  // already thrown in at().
  auto info = std::make_shared<PartOrStaffChange::RenameInfo>(part.Name, completeName, part.AbbreviatedName,
                                                              abbreviatedName);
  part.Name = completeName;
  part.AbbreviatedName = abbreviatedName;
  return PartOrStaffChange(index, PartOrStaffChangeType::RenamePart, info);
}

// Replaces the name and the abbreviation as well, both with the localised instrument name, so
// names given earlier survive only in the record. The staves stay as they are, and AllStaves needs
// no update.
PartOrStaffChange Score::ChangeInstrument(int index, PartInstrumentType instrument) {
  Part& part = *Parts.at(static_cast<size_t>(index));
  const std::string name = PartInstrumentTypeExtensions::ToLocalizedName(instrument);
  auto info = std::make_shared<PartOrStaffChange::ChangeInstrumentInfo>(part.Name, name, part.AbbreviatedName, name,
                                                                        part.Instrument, instrument);
  part.Instrument = instrument;
  part.Name = name;
  part.AbbreviatedName = name;
  return PartOrStaffChange(index, PartOrStaffChangeType::ChangeInstrument, info);
}

PartOrStaffChange Score::DeletePart(int index) {
  if (Parts.size() < 2) throw ArgumentException("Cannot delete the only part in Score");
  // The copy is taken while the part is still in the list, and at() checks the index before the
  // unchecked erase.
  auto info = std::make_shared<PartOrStaffChange::DeleteInfo<Part>>(
      std::make_shared<Part>(*Parts.at(static_cast<size_t>(index))));
  Parts.erase(Parts.begin() + index);
  UpdateAllStavesList();
  return PartOrStaffChange(index, PartOrStaffChangeType::DeletePart, info);
}

PartOrStaffChange Score::ReorderPart(int oldIndex, int newIndex) {
  Move(Parts, oldIndex, newIndex);
  UpdateAllStavesList();
  return PartOrStaffChange(oldIndex, PartOrStaffChangeType::ReorderPart,
                           std::make_shared<PartOrStaffChange::ReorderInfo<Part>>(newIndex));
}

PartOrStaffChange Score::AddStaff(const StaffInfo& staffInfo, int partIndex, int indexInPart) {
  Part& part = *Parts.at(static_cast<size_t>(partIndex));
  // The template is the first staff of the same part, from which the new staff takes its measures
  // but not its notes or clef.
  StaffPtr staff = EmptyStaffLike(*part.Staves.front(), staffInfo.Clef);
  auto info = std::make_shared<PartOrStaffChange::AddInfo<Staff>>(std::make_shared<Staff>(*staff));
  const int at = indexInPart == -1 ? static_cast<int>(part.Staves.size()) : indexInPart;
  part.Staves.insert(part.Staves.begin() + at, staff);
  UpdateAllStavesList();
  return PartOrStaffChange(partIndex, at, PartOrStaffChangeType::AddStaff, info);
}

PartOrStaffChange Score::DeleteStaff(int partIndex, int staffIndex) {
  Part& part = *Parts.at(static_cast<size_t>(partIndex));
  if (part.Staves.size() < 2) throw ArgumentException("Cannot delete the only Staff in Part");
  auto info = std::make_shared<PartOrStaffChange::DeleteInfo<Staff>>(
      std::make_shared<Staff>(*part.Staves.at(static_cast<size_t>(staffIndex))));
  part.Staves.erase(part.Staves.begin() + staffIndex);
  UpdateAllStavesList();
  return PartOrStaffChange(partIndex, staffIndex, PartOrStaffChangeType::DeleteStaff, info);
}

PartOrStaffChange Score::ReorderStaff(int partIndex, int oldStaffIndex, int newStaffIndex) {
  Move(Parts.at(static_cast<size_t>(partIndex))->Staves, oldStaffIndex, newStaffIndex);
  UpdateAllStavesList();
  return PartOrStaffChange(partIndex, oldStaffIndex, PartOrStaffChangeType::ReorderStaff,
                           std::make_shared<PartOrStaffChange::ReorderInfo<Staff>>(newStaffIndex));
}

// Puts the copy right below its source, so a clone of staff 2 becomes staff 3. Unlike AddStaff it
// keeps the notes, yet it is recorded as AddStaff with a second copy of the staff.
PartOrStaffChange Score::CloneStaff(int partIndex, int staffIndexToCopyFrom) {
  Part& part = *Parts.at(static_cast<size_t>(partIndex));
  auto copy = std::make_shared<Staff>(*part.Staves.at(static_cast<size_t>(staffIndexToCopyFrom)));
  auto info = std::make_shared<PartOrStaffChange::AddInfo<Staff>>(std::make_shared<Staff>(*copy));
  const int at = staffIndexToCopyFrom + 1;
  part.Staves.insert(part.Staves.begin() + at, copy);
  UpdateAllStavesList();
  return PartOrStaffChange(partIndex, at, PartOrStaffChangeType::AddStaff, info);
}

}  // namespace melodeck
