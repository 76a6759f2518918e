#pragma once

namespace melodeck {

// Registers the templates of the ready-made dialogs: "Dialogs/Information Dialog",
// "Dialogs/Information Dialog Without Interaction", "Dialogs/Confirmation Dialog",
// "Dialogs/2-Choice Dialog" and the acceptance box "Dialogs/Privacy Policy Dialog".
class DialogTemplates {
 public:
  static void Register();
};

}  // namespace melodeck
