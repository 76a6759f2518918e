/*
 * Declares a dialog that keeps a list of instrument rows and the current pick. The template fills
 * the public fields, and the private state is built up when the dialog is opened and changed by
 * presses on the rows.
 */
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "framework/dialogs/Dialog.h"
#include "framework/screen/ScreenManager.h"
#include "functional/ObjectPool.h"
#include "score/PartInstrumentType.h"

namespace engine {
class GameObject;
class RectTransform;
class Scrollbar;
}  // namespace engine

namespace melodeck {

class InstrumentFamilySprites;
class LibraryInstrumentView;

// Picks a part's new instrument from the instrument library.
class ChangeInstrumentDialog : public Dialog {
 public:
  static constexpr const char* TemplatePath = "Dialogs/Change Instrument Dialog";
  // The panel widths between which Resize chooses by aspect ratio.
  static constexpr float NarrowWidth = 485, WideWidth = 750;

  // Confirming passes the picked instrument, the grand piano when none was picked.
  static ChangeInstrumentDialog* Create(const std::function<void(PartInstrumentType)>& onConfirm, const Action& onCancel);
  static engine::GameObject* BuildTemplate(engine::Transform* parent);

  [[nodiscard]] PartInstrumentType instrument() const { return instrument_; }
  [[nodiscard]] const std::vector<LibraryInstrumentView*>& libraryInstrumentViews() const { return libraryInstrumentViews_; }
  // Null until a row has been picked, even though instrument() already has a value then.
  [[nodiscard]] LibraryInstrumentView* selectedInstrumentView() const { return selectedInstrumentView_.get(); }

  void OnEnable() override;
  void OnDisable() override;

  engine::Ref<engine::Scrollbar> scrollRectSlider;
  engine::Ref<engine::RectTransform> content;
  std::shared_ptr<InstrumentFamilySprites> instrumentFamilySprites;

 private:
  void SetupDialog();
  void SelectInstrument(int index);
  void OnScreenSizeChanged(const ScreenManager::ScreenSizeChangeEventArgs& args);
  void OnLanguageChanged();
  void Resize(float aspectRatio);
  // Static and given a Ref, so that the waiting routine does not rely on a `this` that may be
  // gone.
  static engine::Routine ResetScroll(engine::Ref<ChangeInstrumentDialog> self);

  // Holds plain pointers; the rows themselves are objects in the scene, under content.
  std::unique_ptr<Functional::ObjectPool<LibraryInstrumentView*>> libraryInstrumentViewPool_;
  engine::Ref<LibraryInstrumentView> selectedInstrumentView_;
  PartInstrumentType instrument_ = PartInstrumentType::AcousticGrandPiano;
  // Kept in library order, which can differ from the order on screen. SelectInstrument takes an
  // index into this list, so reordering it would break the presses already set up.
  std::vector<LibraryInstrumentView*> libraryInstrumentViews_;
};

}  // namespace melodeck
