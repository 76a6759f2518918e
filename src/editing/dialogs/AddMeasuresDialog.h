#pragma once

#include "engine/core/Ref.h"
#include "framework/dialogs/Dialog.h"

namespace engine {
class GameObject;
}

namespace melodeck {

class AwesomeToggle;
class NumberSpinner;

// Asks how many empty measures to add and whether before the selection or after it.
class AddMeasuresDialog : public Dialog {
 public:
  static constexpr const char* TemplatePath = "Dialogs/Add Measure After Dialog";
  // The count the next dialog starts at: the last confirmed one, for the program's run.
  static inline int measuresCountToAdd_DefaultValue = 1;

  static AddMeasuresDialog* Create(const Action& onConfirm);
  static engine::GameObject* BuildTemplate(engine::Transform* parent);

  [[nodiscard]] int MeasuresCountToAdd() const;
  [[nodiscard]] bool AddBefore() const { return addBefore_; }
  [[nodiscard]] NumberSpinner* spinner() const { return spinner_.get(); }

  void Awake() override;

  engine::Ref<AwesomeToggle> addBeforeToggle;

 private:
  bool addBefore_ = false;
  engine::Ref<NumberSpinner> spinner_;
};

}  // namespace melodeck
