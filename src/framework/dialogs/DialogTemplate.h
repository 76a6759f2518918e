#pragma once

#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "framework/dialogs/Dialog.h"

namespace engine {
class Text;
}

namespace melodeck {

// The skeleton every dialog template shares: an overlay canvas with a dialog camera (whose depth
// orders the dialogs), a raycaster that starts disabled, an exclusive input context, a dimming
// click blocker and a centred card whose content is laid out top to bottom.
class DialogTemplate {
 public:
  struct Parts {
    engine::GameObject* root = nullptr;
    // Content goes here, in order.
    engine::RectTransform* card = nullptr;
    // Buttons go here, right-aligned; the confirming one last.
    engine::RectTransform* buttonRow = nullptr;
  };

  // Builds the skeleton with a dialog of type D on its root and wires the base fields.
  template <class D>
  static D* Build(engine::Transform* parent, const std::string& name, Parts& parts) {
    parts = BuildSkeleton(parent, name);
    D* dialog = parts.root->AddComponent<D>();
    Wire(*dialog, parts);
    return dialog;
  }

  // A title, a body text and the button row in the card; `title` may be left out.
  static engine::Text* AddTitle(Parts& parts);
  static engine::Text* AddBody(Parts& parts);
  static void AddButtonRow(Parts& parts);

 private:
  static Parts BuildSkeleton(engine::Transform* parent, const std::string& name);
  static void Wire(Dialog& dialog, const Parts& parts);
};

}  // namespace melodeck
