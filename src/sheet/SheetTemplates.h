#pragma once

namespace melodeck {

// The builders of the sheet's object templates, registered under their resource paths.
class SheetTemplates {
 public:
  static void Register();
};

}  // namespace melodeck
