/*
 * Describes one edit as indices, a type and a payload, where the type says which payload class to
 * expect behind the BaseChangeInfo pointer. Payloads compare themselves through the virtual
 * Equals, which in the template classes first checks that the other side is of the same class and
 * then compares the data. AddInfo and DeleteInfo hold whole objects and compare them through Same,
 * so equality rests on content and not on which copy is held.
 */
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "score/Part.h"
#include "score/PartInstrumentType.h"
#include "score/Staff.h"
#include "score/changes/PartOrStaffChangeType.h"

namespace melodeck {

// One edit of the score's parts or staves, with what undoing and redoing it needs.
class PartOrStaffChange {
 public:
  // The data of one change; compared by value.
  class BaseChangeInfo {
   public:
    virtual ~BaseChangeInfo() = default;
    [[nodiscard]] virtual bool Equals(const BaseChangeInfo& other) const = 0;
    [[nodiscard]] virtual std::string ToString() const = 0;
  };

  // T is Part or Staff; New is a copy of what was added.
  template <typename T>
  class AddInfo : public BaseChangeInfo {
   public:
    std::shared_ptr<T> New;
    explicit AddInfo(std::shared_ptr<T> added) : New(std::move(added)) {}
    [[nodiscard]] bool Equals(const BaseChangeInfo& other) const override {
      // The pointer form of dynamic_cast gives null for another payload class, and for the same
      // template with another T. An AddInfo<Part> and an AddInfo<Staff> are therefore unequal even
      // when both hold null.
      const auto* o = dynamic_cast<const AddInfo*>(&other);
      return o && Same(New, o->New);
    }
    [[nodiscard]] std::string ToString() const override { return New ? New->ToString() : "null"; }
  };

  // T is Part or Staff; Old is a copy of what was removed.
  template <typename T>
  class DeleteInfo : public BaseChangeInfo {
   public:
    std::shared_ptr<T> Old;
    explicit DeleteInfo(std::shared_ptr<T> removed) : Old(std::move(removed)) {}
    [[nodiscard]] bool Equals(const BaseChangeInfo& other) const override {
      const auto* o = dynamic_cast<const DeleteInfo*>(&other);
      return o && Same(Old, o->Old);
    }
    [[nodiscard]] std::string ToString() const override { return Old ? Old->ToString() : "null"; }
  };

  // T is Part or Staff.
  template <typename T>
  class ReorderInfo : public BaseChangeInfo {
   public:
    // Two payloads with NewIndex 2 are equal even if they moved different parts; what was moved is
    // not recorded here.
    int NewIndex = 0;
    explicit ReorderInfo(int newIndex) : NewIndex(newIndex) {}
    [[nodiscard]] bool Equals(const BaseChangeInfo& other) const override {
      const auto* o = dynamic_cast<const ReorderInfo*>(&other);
      return o && o->NewIndex == NewIndex;
    }
    [[nodiscard]] std::string ToString() const override { return std::to_string(NewIndex); }
  };

  // Holds both sides of the rename, so it can be applied in either direction. An absent
  // abbreviation stays distinct from an empty one.
  class RenameInfo : public BaseChangeInfo {
   public:
    std::string OldCompleteName;
    std::string NewCompleteName;
    std::optional<std::string> OldAbbreviatedName;
    std::optional<std::string> NewAbbreviatedName;
    RenameInfo(std::string oldCompleteName, std::string newCompleteName, std::optional<std::string> oldAbbreviatedName,
               std::optional<std::string> newAbbreviatedName)
        : OldCompleteName(std::move(oldCompleteName)),
          NewCompleteName(std::move(newCompleteName)),
          OldAbbreviatedName(std::move(oldAbbreviatedName)),
          NewAbbreviatedName(std::move(newAbbreviatedName)) {}
    [[nodiscard]] bool Equals(const BaseChangeInfo& other) const override;
    [[nodiscard]] std::string ToString() const override;
  };

  // Derives from RenameInfo so that one payload covers both names and instrument. It also passes a
  // cast to RenameInfo, so code that tells the two apart by type must test for this class first.
  class ChangeInstrumentInfo : public RenameInfo {
   public:
    PartInstrumentType OldInstrument;
    PartInstrumentType NewInstrument;
    ChangeInstrumentInfo(std::string oldCompleteName, std::string newCompleteName,
                         std::optional<std::string> oldAbbreviatedName, std::optional<std::string> newAbbreviatedName,
                         PartInstrumentType oldInstrument, PartInstrumentType newInstrument)
        : RenameInfo(std::move(oldCompleteName), std::move(newCompleteName), std::move(oldAbbreviatedName),
                     std::move(newAbbreviatedName)),
          OldInstrument(oldInstrument),
          NewInstrument(newInstrument) {}
    [[nodiscard]] bool Equals(const BaseChangeInfo& other) const override;
    [[nodiscard]] std::string ToString() const override;
  };

  int PartIndex = 0;
  // -1 for a change of a whole part.
  int StaffIndexInPart = -1;
  // Marks a default-constructed change as no edit. PartIndex cannot do that, because its default 0
  // is also a valid index.
  PartOrStaffChangeType ChangeType = PartOrStaffChangeType::Nothing;
  // Copying a change copies only this pointer, so both copies share one payload. It is null in a
  // default-constructed change.
  std::shared_ptr<BaseChangeInfo> ChangeInfo;

  PartOrStaffChange() = default;
  PartOrStaffChange(int partIndex, PartOrStaffChangeType changeType, std::shared_ptr<BaseChangeInfo> changeInfo)
      : PartIndex(partIndex), ChangeType(changeType), ChangeInfo(std::move(changeInfo)) {}
  // The scoped enum does not convert from int, so a staff index cannot be mistaken for the type of
  // the shorter overload.
  PartOrStaffChange(int partIndex, int staffIndex, PartOrStaffChangeType changeType,
                    std::shared_ptr<BaseChangeInfo> changeInfo)
      : PartIndex(partIndex), StaffIndexInPart(staffIndex), ChangeType(changeType), ChangeInfo(std::move(changeInfo)) {}

  [[nodiscard]] bool Equals(const PartOrStaffChange& other) const { return *this == other; }
  // Must use only fields that operator== compares, or equal changes could hash differently.
  [[nodiscard]] int GetHashCode() const;
  [[nodiscard]] std::string ToString() const;

  bool operator==(const PartOrStaffChange& other) const;

 private:
  // Nested classes have the access of their enclosing class, so the payloads can call this
  // although it is private.
  template <typename T>
  static bool Same(const std::shared_ptr<T>& a, const std::shared_ptr<T>& b) {
    // Two nulls are equal and one null is unequal; past this line both pointers can be
    // dereferenced.
    if (!a || !b) return !a && !b;
    return *a == *b;
  }
};

}  // namespace melodeck
