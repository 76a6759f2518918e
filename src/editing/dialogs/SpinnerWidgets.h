#pragma once

namespace engine {
class Transform;
}

namespace melodeck {

class NumberSpinner;
class TextSpinner;

// The spinner widget templates of the dialogs, "Dialogs/Widgets/Number Spinner" (minus, field,
// plus, with arrows in place of minus and plus on request) and "Dialogs/Widgets/Text Spinner"
// (arrows around a text), and their placement among a dialog's children.
class SpinnerWidgets {
 public:
  static constexpr const char* NumberSpinnerPath = "Dialogs/Widgets/Number Spinner";
  static constexpr const char* TextSpinnerPath = "Dialogs/Widgets/Text Spinner";

  static void Register();
  // A new spinner made the child `childIndex` of `parent`.
  static NumberSpinner* CreateNumberSpinner(engine::Transform& parent, int childIndex);
  static TextSpinner* CreateTextSpinner(engine::Transform& parent, int childIndex);
};

}  // namespace melodeck
