#pragma once

#include <string>

namespace melodeck {

// The searchable text of one help section: the characters of its laid-out title and body, in
// layout order (tags are not characters), trailing white space removed.
struct HelpSection {
  std::u32string Title;
  std::u32string Body;
  std::string BodyString;
  int TitleIndexOnHelpSheet = 0;
  int BodyIndexOnHelpSheet = 0;
};

}  // namespace melodeck
