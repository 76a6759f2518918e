/*
 * Compares changes to parts and staves and turns them into text. A change holds its indexes and
 * type plus optional details, and equality and text both delegate to those details through their
 * virtual methods. Instrument details extend rename details and reuse their comparison and text.
 */
#include "score/changes/PartOrStaffChange.h"

#include <typeinfo>

namespace melodeck {

std::string EnumName(PartOrStaffChangeType type) {
  switch (type) {
    case PartOrStaffChangeType::DeletePart: return "DeletePart";
    case PartOrStaffChangeType::AddPart: return "AddPart";
    case PartOrStaffChangeType::ReorderPart: return "ReorderPart";
    case PartOrStaffChangeType::RenamePart: return "RenamePart";
    case PartOrStaffChangeType::ChangeInstrument: return "ChangeInstrument";
    case PartOrStaffChangeType::DeleteStaff: return "DeleteStaff";
    case PartOrStaffChangeType::AddStaff: return "AddStaff";
    case PartOrStaffChangeType::ReorderStaff: return "ReorderStaff";
    case PartOrStaffChangeType::Nothing: return "Nothing";
  }
  return std::to_string(static_cast<int>(type));
}

namespace {
// An absent text prints like an empty one.
std::string Text(const std::optional<std::string>& text) { return text ? *text : ""; }
std::string InstrumentName(PartInstrumentType type) { return EnumName(type); }
}  // namespace

bool PartOrStaffChange::RenameInfo::Equals(const BaseChangeInfo& other) const {
  // typeid sees the object's real type even when ChangeInstrumentInfo calls this method, so both
  // classes can share it. Plain rename details never equal instrument details, and the cast below
  // relies on this check.
  if (typeid(*this) != typeid(other)) return false;
  const auto* o = static_cast<const RenameInfo*>(&other);
  return OldCompleteName == o->OldCompleteName && NewCompleteName == o->NewCompleteName &&
         OldAbbreviatedName == o->OldAbbreviatedName && NewAbbreviatedName == o->NewAbbreviatedName;
}

std::string PartOrStaffChange::RenameInfo::ToString() const {
  return OldCompleteName + " -> " + NewCompleteName + "\n" + Text(OldAbbreviatedName) + " -> " +
         Text(NewAbbreviatedName);
}

bool PartOrStaffChange::ChangeInstrumentInfo::Equals(const BaseChangeInfo& other) const {
  const auto* o = dynamic_cast<const ChangeInstrumentInfo*>(&other);
  // The cast result is tested first, since it is null for details of another kind.
  return o && RenameInfo::Equals(other) && OldInstrument == o->OldInstrument && NewInstrument == o->NewInstrument;
}

std::string PartOrStaffChange::ChangeInstrumentInfo::ToString() const {
  return RenameInfo::ToString() + "\n" + InstrumentName(OldInstrument) + " -> " + InstrumentName(NewInstrument);
}

bool PartOrStaffChange::operator==(const PartOrStaffChange& other) const {
  if (PartIndex != other.PartIndex || StaffIndexInPart != other.StaffIndexInPart || ChangeType != other.ChangeType) {
    return false;
  }
  // Past this line both pointers are set; if one or both are missing, the changes are equal only
  // when both are.
  if (!ChangeInfo || !other.ChangeInfo) return !ChangeInfo && !other.ChangeInfo;
  return ChangeInfo->Equals(*other.ChangeInfo);
}

// Leaves the details out: changes differing only there share a hash, while equal changes still
// hash alike.
int PartOrStaffChange::GetHashCode() const {
  return static_cast<int>((static_cast<unsigned>(PartIndex) * 92821u + static_cast<unsigned>(StaffIndexInPart)) * 92821u +
                          static_cast<unsigned>(ChangeType));
}

std::string PartOrStaffChange::ToString() const {
  std::string info = ChangeInfo ? ChangeInfo->ToString() : "";
  std::string flat;
  for (size_t i = 0; i < info.size(); ++i) {
    // A carriage return and line feed pair becomes one space, not two, so the details fit on a
    // single line.
    if (info[i] == '\r' && i + 1 < info.size() && info[i + 1] == '\n') {
      flat += ' ';
      ++i;
    } else if (info[i] == '\n') {
      flat += ' ';
    } else {
      flat += info[i];
    }
  }
  std::string text = "[" + std::to_string(PartIndex) + ", ";
  // A staff index of -1 is left out: part 2 with DeletePart and no details gives "[2, DeletePart,
  // ]".
  if (StaffIndexInPart != -1) text += std::to_string(StaffIndexInPart) + ", ";
  return text + EnumName(ChangeType) + ", " + flat + "]";
}

}  // namespace melodeck
