#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/math/Color.h"
#include "framework/dialogs/Dialog.h"
#include "framework/screen/ScreenManager.h"
#include "functional/ObjectPool.h"
#include "score/ClefType.h"
#include "score/Score.h"
#include "score/changes/PartOrStaffChange.h"

namespace engine {
class Button;
class GameObject;
class RectTransform;
class Scrollbar;
class Text;
}  // namespace engine

namespace melodeck {

class AwesomeToggle;
class InstrumentFamilySprites;
class InstrumentViewBase;
class LibraryInstrumentView;
class ScoreInstrumentStaffView;
class ScoreInstrumentView;

// Edits the parts and staves of a working copy of a score: parts are added from the instrument
// library, removed, moved, given another instrument; staves are added, removed and moved; each
// part is switched shown or hidden and heard or muted. Every structural operation runs on the
// copy at once and its change record is handed to the caller on confirm; the switches write the
// copy's parts and make no records.
class StavesDialog : public Dialog {
 public:
  static constexpr const char* TemplatePath = "Dialogs/Staves Dialog";
  static constexpr float NarrowWidth = 510, WideWidth = 750;
  static constexpr engine::Color DisabledLabelColor{0.5f, 0.5f, 0.5f, 1};
  // At most this many staves per part through this dialog.
  static constexpr int MaxStaves = 4;

  using ChangesAction = std::function<void(const std::vector<PartOrStaffChange>&)>;
  // In creation mode (from the new-score dialog) only parts are added, removed, moved and given
  // another instrument.
  static StavesDialog* Create(const ScorePtr& score, const ChangesAction& onConfirm, const Action& onCancel, bool isComingFromCreationDialog);
  static engine::GameObject* BuildTemplate(engine::Transform* parent);

  void AddInstrument();
  void RemoveInstrument();
  void MoveUpInstrument();
  void MoveDownInstrument();
  void ChangeInstrument();
  void AddNewStaff();

  [[nodiscard]] const std::vector<PartOrStaffChange>& changes() const { return changes_; }
  [[nodiscard]] const std::vector<ScoreInstrumentView*>& scoreInstrumentViews() const { return scoreInstrumentViews_; }
  [[nodiscard]] const std::vector<LibraryInstrumentView*>& libraryInstrumentViews() const { return libraryInstrumentViews_; }
  [[nodiscard]] InstrumentViewBase* selectedInstrumentView() const { return selectedInstrumentView_.get(); }

  void OnEnable() override;
  void OnDisable() override;

  engine::Ref<engine::Scrollbar> scrollRectSliderLeft;
  engine::Ref<engine::Scrollbar> scrollRectSliderRight;
  engine::Ref<engine::RectTransform> contentOriginal;
  engine::Ref<engine::RectTransform> contentInScore;
  engine::Ref<engine::RectTransform> contentDeactivated;
  std::shared_ptr<InstrumentFamilySprites> instrumentFamilySprites;
  engine::Ref<engine::Button> addInstrumentButton;
  engine::Ref<engine::Button> addStaffButton;
  engine::Ref<engine::Button> removeButton;
  engine::Ref<engine::Button> reorderUpButton;
  engine::Ref<engine::Button> reorderDownButton;
  engine::Ref<engine::Button> changeInstrumentButton;
  engine::Ref<AwesomeToggle> unmutedToggleAllInstruments;
  engine::Ref<AwesomeToggle> visibleToggleAllInstruments;
  engine::Ref<engine::Text> confirmButtonText;

 private:
  void SetupDialog(const ScorePtr& score);
  void BuildPools();
  void CreateLibraryInstrumentList(bool showAll);
  void CreateScoreInstrumentList();
  // Adds the row of part `partIndex` last, with its staff rows labelled by `staffClef`.
  ScoreInstrumentView* AddPartRow(int partIndex, const std::function<ClefType(int staffIndex)>& staffClef);
  ScoreInstrumentStaffView* TakeStaffRow(ScoreInstrumentView& partRow);
  void BindPartRowClick(ScoreInstrumentView& row, int index);
  void BindStaffRowClicks(ScoreInstrumentView& partRow);
  // The clef of default staff j of an instrument, the first when it has fewer.
  static ClefType DefaultClef(PartInstrumentType instrument, int staffIndex);

  void Select(InstrumentViewBase* row, bool isLibraryRow);
  void SelectLibraryRow(int index);
  void SelectPartRow(int index);
  void SelectStaffRow(ScoreInstrumentView* partRow, int index);
  void ClearSelection();
  void SetButtons();
  void SetAllButtons(bool on);
  [[nodiscard]] int SelectedPartIndex() const;
  [[nodiscard]] ScoreInstrumentStaffView* SelectedStaffRow() const;

  void OnPartRowVisibleChanged();
  void OnPartRowUnmutedChanged();
  void SetAllPartsTogglesFromRows();
  void EvaluateConfirmButton();

  void Resize(float aspectRatio);
  void OnScreenSizeChanged(const ScreenManager::ScreenSizeChangeEventArgs& args);
  void OnLanguageChanged();
  static engine::Routine ResetScroll(engine::Ref<StavesDialog> self);

  std::unique_ptr<Functional::ObjectPool<LibraryInstrumentView*>> libraryInstrumentViewPool_;
  std::unique_ptr<Functional::ObjectPool<ScoreInstrumentView*>> scoreInstrumentViewPool_;
  std::unique_ptr<Functional::ObjectPool<ScoreInstrumentStaffView*>> scoreInstrumentStaffViewPool_;
  engine::Ref<InstrumentViewBase> selectedInstrumentView_;
  bool isSelectedInFullInstrumentsList_ = false;
  ScorePtr score_;
  std::vector<PartOrStaffChange> changes_;
  std::vector<ScoreInstrumentView*> scoreInstrumentViews_;
  std::vector<LibraryInstrumentView*> libraryInstrumentViews_;
  engine::Color confirmLabelColor_ = engine::Color::white();
  bool isComingFromCreationDialog_ = false;
};

}  // namespace melodeck
