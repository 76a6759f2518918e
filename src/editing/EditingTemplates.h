#pragma once

namespace engine {
class Transform;
}

namespace melodeck {

class NotificationSystem;

// Registers the templates of the editing components: the toast "Editor/Notification", the
// notification layer "Editor/Notification System" and "Dialogs/Internal Error Dialog".
class EditingTemplates {
 public:
  static constexpr const char* kNotificationSystemTemplate = "Editor/Notification System";
  static constexpr float kToastWidth = 480;

  static void Register();
  // The notification layer with its component, built and woken under `parent`.
  static NotificationSystem* CreateNotificationSystem(engine::Transform* parent = nullptr);
};

}  // namespace melodeck
