/*
 * Declares the new-score dialog, which is both a Dialog and a mapper for key input. The public Ref
 * fields are the widgets that BuildTemplate stores while it lays out the template. The private
 * members are the state of one open dialog, filled by SetupDialog, which Create runs and which
 * relies on those widgets being set. The accessors give a view of that state.
 */
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/input/KeyCode.h"
#include "engine/math/Color.h"
#include "framework/dialogs/Dialog.h"
#include "framework/input/IInputMapper.h"
#include "framework/input/KeyState.h"
#include "functional/ObjectPool.h"
#include "score/Score.h"
#include "score/projects/ScoreConfigData.h"

namespace engine {
class Button;
class GameObject;
class Image;
class InputField;
class RectTransform;
class ScrollRect;
class Text;
}  // namespace engine

namespace melodeck {

class InstrumentFamilySprites;
class LibraryInstrumentView;
class NumberSpinner;

// Collects the settings of a new score: title, author, colour tag, measures, time signature,
// tempo and its instruments (one part each), and hands them to its caller on confirm.
class NewScoreDialog : public Dialog, public IInputMapper {
 public:
  static constexpr const char* TemplatePath = "Dialogs/New Score Dialog";

  using ConfigAction = std::function<void(const ScoreConfigData&)>;
  // The dialog starts with one piano part on two staves, whatever instruments the data lists.
  static NewScoreDialog* Create(const ScoreConfigData& scoreConfigData, const ConfigAction& onConfirm, const Action& onCancel);
  // Sets the public widget fields below. SetupDialog uses the spinner parents without checking
  // them, so they must be filled here.
  static engine::GameObject* BuildTemplate(engine::Transform* parent);

  void OnExpandAndCollapseButtonClick();
  void OnTagColorButtonClick();
  void OnInstrumentsButtonClick();
  // Tab moves the focus on.
  void Register(IInputContext& context) override;

  [[nodiscard]] bool isExpanded() const { return isExpanded_; }
  [[nodiscard]] int currentFocusedObject() const { return currentFocusedObject_; }
  [[nodiscard]] const std::optional<engine::Color>& tagColor() const { return tagColor_; }
  // Dereferences score_, so it may be called only after SetupDialog, which Create runs before it
  // returns.
  [[nodiscard]] const Score& score() const { return *score_; }
  [[nodiscard]] const std::vector<LibraryInstrumentView*>& libraryInstrumentViews() const { return libraryInstrumentViews_; }
  [[nodiscard]] NumberSpinner* upperSpinner() const { return upperSpinner_.get(); }
  [[nodiscard]] NumberSpinner* lowerSpinner() const { return lowerSpinner_.get(); }
  [[nodiscard]] NumberSpinner* tempoSpinner() const { return tempoSpinner_.get(); }
  [[nodiscard]] NumberSpinner* measuresSpinner() const { return measuresSpinner_.get(); }

  engine::Ref<engine::InputField> TrackTitleText;
  engine::Ref<engine::InputField> authorText;
  // Holds the colour tag, measures, time signature and tempo; SetExpanded switches it as a whole.
  engine::Ref<engine::GameObject> expandedOptionsObject;
  engine::Ref<engine::Text> expandButtonText;
  engine::Ref<engine::Button> expandButton;
  engine::Ref<engine::RectTransform> TimeSignatureSpinnersParent;
  engine::Ref<engine::RectTransform> BpmSpinnersParent;
  engine::Ref<engine::RectTransform> MeasuresSpinnersParent;
  engine::Ref<engine::Button> tagButton;
  engine::Ref<engine::Image> tagImage;
  // Visible only while no tag colour is set.
  engine::Ref<engine::Image> crossImage;
  engine::Ref<engine::ScrollRect> scrollRect;
  // In Tab order; currentFocusedObject_ is an index into it.
  std::vector<engine::Ref<engine::GameObject>> focusObjects;
  // The instrument rows are put under this object, so it should hold nothing else.
  engine::Ref<engine::RectTransform> parentInstrumentObject;
  engine::Ref<engine::Button> instrumentsButton;
  std::shared_ptr<InstrumentFamilySprites> instrumentFamilySprites;

 private:
  void SetupDialog(const ScoreConfigData& data);
  NumberSpinner* MakeSpinner(engine::RectTransform& parent);
  void SetExpanded(bool expanded);
  void SetTagColor(const std::optional<engine::Color>& color);
  void Focus(int index);
  void CreateInstrumentList();
  bool OnTabKey(engine::KeyCode key, KeyState state);
  void OnConfirmDialog();

  engine::Ref<NumberSpinner> upperSpinner_;
  engine::Ref<NumberSpinner> lowerSpinner_;
  engine::Ref<NumberSpinner> tempoSpinner_;
  engine::Ref<NumberSpinner> measuresSpinner_;
  int currentFocusedObject_ = 0;
  bool isExpanded_ = false;
  // Empty means no tag, and is handed on as an empty HexColor.
  std::optional<engine::Color> tagColor_;
  // May be empty; confirming then reports nothing.
  ConfigAction onConfirm_;
  // The source of the instrument rows and of the instruments reported on confirm. Its staves start
  // without measures; the number of measures comes from the spinner.
  ScorePtr score_;
  // The rows on show, one for each part and in the same order. A rebuild hands them back to the
  // pool, so a pointer kept from here may later show another instrument.
  std::vector<LibraryInstrumentView*> libraryInstrumentViews_;
  // Made in SetupDialog and not on construction, because its rows are created under
  // parentInstrumentObject.
  std::unique_ptr<Functional::ObjectPool<LibraryInstrumentView*>> libraryInstrumentViewPool_;
};

}  // namespace melodeck
