#pragma once

#include <string>

#include "editing/dialogs/support/DialogTestSupport.h"
#include "editor/help/HelpController.h"
#include "editor/help/HelpDialog.h"
#include "editor/help/HelpPools.h"
#include "engine/core/GameObject.h"
#include "framework/screen/ScreenManager.h"

namespace help_test {

// The dialog fixture with the help templates and a screen manager for the UI scale.
class HelpFixture : public dialog_test::DialogFixture {
 public:
  HelpFixture() {
    melodeck::HelpPools::Reset();
    melodeck::HelpDialog::RegisterTemplates();
    engine::GameObject::Create("Screen Manager")->AddComponent<melodeck::ScreenManager>();
  }
  ~HelpFixture() { melodeck::HelpPools::Reset(); }

  // Opens the help browser on a sheet given as text and waits until it is built.
  melodeck::HelpDialog* OpenBrowser(const std::string& sheet) {
    auto* dialog = melodeck::HelpDialog::Create({}, {});
    dialog->Controller()->sheetText = sheet;
    Open();
    return dialog;
  }
  // Types into the search field as a keystroke does, without waiting.
  static void Type(melodeck::HelpController& c, const std::string& text) { c.searchInputField->set_text(text); }
  void StepSeconds(float seconds) { w.StepFor(seconds); }
};

// A sheet of three header rows and the given entries.
inline std::string Sheet(const std::string& entries) { return "key,id,images,text,old\n,,,,\n,,,,\n" + entries; }

}  // namespace help_test
