#pragma once

#include <string>
#include <vector>

#include "editor/help/HelpOccurrence.h"
#include "editor/helpmode/HelpModeHitHandler.h"
#include "engine/core/Routine.h"

namespace melodeck {

class HelpController;
class HelpDialog;

// Opens the help browser at the topic of the tapped control; a tap on a control without a topic
// closes it. The browser is kept (hidden, not destroyed) until help mode ends.
class HelpModeHitHandler_HelpDialog : public HelpModeHitHandler {
 public:
  void HandleHit(engine::GameObject* hitObject, engine::PointerEventData& eventData) override;
  void OnHelpModeExit() override;

  // The occurrence to show for a topic: the one whose link is the topic, else the last linked one.
  [[nodiscard]] static int FindOccurrenceWithLinkID(const std::vector<HelpOccurrence>& occurrencesList, const std::string& id);

  [[nodiscard]] HelpDialog* Dialog() const { return helpDialog_.get(); }
  [[nodiscard]] bool IsHelpRoutineRunning() const { return helpRoutine_.valid() && !helpRoutine_.isDone(); }

 private:
  engine::Routine HelpRoutine(std::string translationPath);
  // True when the dialog was made just now.
  bool SetupHelpDialog();

  engine::Ref<HelpDialog> helpDialog_;
  engine::Ref<HelpController> helpController_;
  engine::RoutineHandle helpRoutine_;
};

}  // namespace melodeck
