#pragma once

#include <string>

namespace melodeck {

// The commands a side menu can list; Separator is a gap between groups of rows.
enum class SideMenuEntryType {
  New,
  NewTestScore,
  ConfigureSheet,
  Settings,
  Save,
  SaveCopy,
  Load,
  Import,
  Export,
  Help,
  Credits,
  BackToProjects,
  Exit,
  ExitApplication,
  Separator,
  Donate,
};

// The value's name; its number for a value outside the enumeration.
[[nodiscard]] std::string EnumName(SideMenuEntryType type);

}  // namespace melodeck
