#pragma once

namespace melodeck {

// Registers the templates of the editing dialogs and of their spinner widgets.
class EditingDialogTemplates {
 public:
  static void Register();
};

}  // namespace melodeck
