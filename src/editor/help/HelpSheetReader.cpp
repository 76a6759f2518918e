/*
 * Turns the flat help sheet into a tree in one forward pass. Nested reads move the same cursor, so
 * a parent carries on where its last subsection stopped, and a second ReadAll finds nothing left.
 */
#include "editor/help/HelpSheetReader.h"

#include <utility>

namespace melodeck {

HelpSheetReader::HelpSheetReader(const HelpData& data, HelpSheetText::Lookup lookup, float textScale)
    : data_(data), lookup_(std::move(lookup)), textScale_(textScale) {}

void HelpSheetReader::SkipOtherPlatform() {
  while (!AtEnd() && HelpSheetText::IsForOtherPlatform(data_.GetId(current_))) ++current_;
}

bool HelpSheetReader::HasMore() {
  SkipOtherPlatform();
  return !AtEnd();
}

std::string HelpSheetReader::DisplayText(int entry) const {
  std::string text = HelpSheetText::ReplaceIds(data_.Get(entry), lookup_);
  // The old text is used as it is, without id replacement.
  if (text.empty()) text = data_.GetOld(entry);
  return HelpSheetText::InsertImages(text, data_.GetImagesRTFCode(entry), textScale_);
}

HelpSheetSection HelpSheetReader::ReadSection() {
  SkipOtherPlatform();
  HelpSheetSection section;
  section.id = CurrentId();
  section.title = DisplayText(current_);
  ++current_;
  SkipOtherPlatform();
  if (AtEnd()) return section;
  // For the id "tempo", an entry "tempo-body-standalone" matches, because CurrentId drops the
  // platform suffix first. With no match the body stays unset and the entry is tried as a
  // subsection.
  if (CurrentId() == section.id + std::string(HelpSheetText::BodySuffix)) {
    section.body = DisplayText(current_);
    ++current_;
  }
  while (HasMore() && CurrentId().find(section.id) != std::string::npos) section.subSections.push_back(ReadSection());
  return section;
}

std::vector<HelpSheetSection> HelpSheetReader::ReadAll() {
  std::vector<HelpSheetSection> sections;
  while (HasMore()) sections.push_back(ReadSection());
  return sections;
}

}  // namespace melodeck
