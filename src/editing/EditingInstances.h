#pragma once

#include "editing/ClipboardManager.h"
#include "editing/UndoSystem.h"

namespace melodeck {

// The instances behind the editing facades (the undo history and the clipboard), fresh and
// installed while this lives. The application object owns one; a test fixture makes its own.
class EditingInstances {
 public:
  EditingInstances() = default;
  EditingInstances(const EditingInstances&) = delete;
  EditingInstances& operator=(const EditingInstances&) = delete;

 private:
  UndoSystem::Scope undo_;
  ClipboardManager::Scope clipboard_;
};

}  // namespace melodeck
