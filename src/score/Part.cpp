/*
 * Copies, compares and prints one part of a score together with its staves. Copying goes down
 * through Staff::CopyStaves, so a copied part gets its own staff list, and CopyParts applies that
 * to a whole list of parts. Comparison goes by the staves' contents, not by their pointers.
 */
#include "score/Part.h"

#include <cstdint>
#include <functional>

#include "score/ModelText.h"

namespace melodeck {

// The members are listed by hand, so a field added to Part must be added here too, or copies
// silently get its default value. Equality lists its fields by hand in the same way.
Part::Part(const Part& other)
    : Name(other.Name),
      AbbreviatedName(other.AbbreviatedName),
      Instrument(other.Instrument),
      Staves(Staff::CopyStaves(other.Staves)),
      IsVisible(other.IsVisible),
      IsUnmuted(other.IsUnmuted) {}

std::vector<PartPtr> Part::CopyParts(const std::vector<PartPtr>& parts) {
  std::vector<PartPtr> copies;
  copies.reserve(parts.size());
  // A null entry stays null, so positions in the copy match those in the source.
  for (const PartPtr& part : parts) copies.push_back(part ? std::make_shared<Part>(*part) : nullptr);
  return copies;
}

bool Part::operator==(const Part& other) const {
  // The sizes must match before the loop, which indexes both lists with the same i.
  if (Staves.size() != other.Staves.size()) return false;
  for (size_t i = 0; i < Staves.size(); ++i) {
    if (!(*Staves[i] == *other.Staves[i])) return false;
  }
  return Name == other.Name && AbbreviatedName == other.AbbreviatedName && Instrument == other.Instrument &&
         IsVisible == other.IsVisible && IsUnmuted == other.IsUnmuted;
}

int Part::GetHashCode() const {
  auto staves = static_cast<uint32_t>(reinterpret_cast<uintptr_t>(&Staves));
  return static_cast<int>(staves * 92821u + static_cast<uint32_t>(std::hash<std::string>{}(Name)));
}

std::string Part::ToString() const {
  std::string text = "Part name: " + Name + ".\n";
  text += "Abbr. name: " + AbbreviatedName.value_or("") + ".\n";
  text += "Instrument: " + EnumName(Instrument) + ".\n";
  text += "IsVisible: " + ModelText::Bool(IsVisible) + ".\n";
  text += "IsUnmuted: " + ModelText::Bool(IsUnmuted) + ".\n";
  for (size_t i = 0; i < Staves.size(); ++i) {
    text += "\nStaff " + std::to_string(i) + " -----------------------------\n\n";
    text += Staves[i] ? Staves[i]->ToString() : "null";
  }
  return text;
}

}  // namespace melodeck
