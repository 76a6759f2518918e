/*
 * Runs the dialog that collects the settings of a new score. Create opens it, and SetupDialog adds
 * spinners, starting values and listeners to the template's widgets and makes a private Score that
 * holds the chosen instruments. The staves dialog works on a copy of that score; its confirm
 * brings the parts back and rebuilds the instrument rows. On confirm, OnConfirmDialog gathers
 * spinners, texts, colour and parts into a new ScoreConfigData and passes it to the caller's
 * action.
 */
#include "editing/dialogs/NewScoreDialog.h"

#include <algorithm>

#include "editing/dialogs/ChooseColorDialog.h"
#include "editing/dialogs/DialogKit.h"
#include "editing/dialogs/HexColorText.h"
#include "editing/dialogs/SheetConfigSpinners.h"
#include "editing/dialogs/SpinnerWidgets.h"
#include "editing/dialogs/StavesDialog.h"
#include "editing/dialogs/instruments/InstrumentFamilySprites.h"
#include "editing/dialogs/instruments/LibraryInstrumentView.h"
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "framework/Language.h"
#include "framework/input/IInputContext.h"
#include "framework/text/LocalizedText.h"
#include "framework/ui/NumberSpinner.h"
#include "functional/ScrollRectExtensions.h"
#include "score/projects/ScoreProjectManager.h"
#include "sheet/ScorePools.h"

namespace melodeck {

namespace {

// Without the blanks, tabs, line ends and wide spaces at either end.
std::string Trimmed(const std::string& text) {
  // Some entries are longer than one byte, so the ends are compared by substring and not by
  // character.
  static const std::string spaces[] = {" ", "\t", "\n", "\r", "\v", "\f", "\xC2\xA0", "\xE3\x80\x80"};
  std::string_view view(text);
  bool trimmed = true;
  // Each pass takes at most one copy of each entry off either end, and passes repeat until one
  // removes nothing, so mixed blanks go in whatever order they stand. For " \t A ", the first pass
  // leaves " A", the second "A", and the third ends the loop.
  while (trimmed && !view.empty()) {
    trimmed = false;
    for (const auto& space : spaces) {
      if (view.substr(0, space.size()) == space) {
        view.remove_prefix(space.size());
        trimmed = true;
      }
      // The size test keeps the subtraction from wrapping round when the entry is longer than what
      // is left. The test at the front needs none, as substr cuts its length to fit.
      if (view.size() >= space.size() && view.substr(view.size() - space.size()) == space) {
        view.remove_suffix(space.size());
        trimmed = true;
      }
    }
  }
  return std::string(view);
}

}  // namespace

NewScoreDialog* NewScoreDialog::Create(const ScoreConfigData& scoreConfigData, const ConfigAction& onConfirm, const Action& onCancel) {
  // The caller's action takes the collected data, so it is not passed as the dialog's plain
  // confirm action; OnConfirmDialog, added below, calls it instead.
  auto* d = Dialog::Create<NewScoreDialog>(TemplatePath, {}, onCancel, true, 1);
  d->SetupDialog(scoreConfigData);
  d->onConfirm_ = onConfirm;
  d->OnConfirm.Add(Callback<void()>::Bind(d, &NewScoreDialog::OnConfirmDialog));
  return d;
}

NumberSpinner* NewScoreDialog::MakeSpinner(engine::RectTransform& parent) {
  // Appends after the children already there: in a section whose caption is child 0, the spinner
  // becomes child 1, below it. Spinners that share a parent therefore appear in the order of the
  // calls.
  NumberSpinner* spinner = SpinnerWidgets::CreateNumberSpinner(parent, parent.childCount());
  // Compact: small buttons and small type.
  for (auto* element : spinner->gameObject().GetComponentsInChildren<engine::LayoutElement>(true)) {
    // Only layout elements on the same object as a button are resized; the rest of the spinner
    // keeps its sizes.
    if (element->gameObject().GetComponent<engine::Button>() == nullptr) continue;
    element->minWidthValue = element->minHeightValue = 25;
    element->preferredWidthValue = element->preferredHeightValue = 50;
  }
  // Icon glyphs are pictures here, not texts: they keep their size.
  for (auto* text : spinner->gameObject().GetComponentsInChildren<engine::Text>()) {
    // Clamped to 5 to 15: a size of 20 becomes 15, and 12 stays.
    if (text->gameObject().name() != DialogKit::IconObjectName) text->set_fontSize(std::clamp(text->fontSize(), 5.0f, 15.0f));
  }
  return spinner;
}

void NewScoreDialog::SetupDialog(const ScoreConfigData& data) {
  ScorePools::Initialize();
  measuresSpinner_ = MakeSpinner(*MeasuresSpinnersParent);
  upperSpinner_ = MakeSpinner(*TimeSignatureSpinnersParent);
  lowerSpinner_ = MakeSpinner(*TimeSignatureSpinnersParent);
  tempoSpinner_ = MakeSpinner(*BpmSpinnersParent);
  SheetConfigSpinners::ConfigMeasuresSpinner(*measuresSpinner_, data.NumOfMeasures);
  SheetConfigSpinners::ConfigTimeSignatureSpinners(*upperSpinner_, *lowerSpinner_, data.TimeSignature.NBeats, data.TimeSignature.Beat);
  SheetConfigSpinners::ConfigTempoSpinner(*tempoSpinner_, data.Tempo);

  SetExpanded(false);
  SetTagColor(data.HexColor ? HexColorText::Parse(*data.HexColor) : std::nullopt);

  engine::Ref<NewScoreDialog> self(this);
  for (int i = 0; i < static_cast<int>(focusObjects.size()); ++i) {
    if (!focusObjects[static_cast<size_t>(i)]) continue;
    if (auto* field = focusObjects[static_cast<size_t>(i)]->GetComponent<engine::InputField>()) {
      // Selecting a field by hand updates the index too, so the next Tab goes on from that field.
      field->onSelect.AddListener([self, i](const std::string&) {
        if (self) self->currentFocusedObject_ = i;
      });
    }
  }
  Focus(0);

  // This score only carries parts and staves for the instrument list. The first part gets one more
  // staff, all measures are cleared, and the list of staves is refreshed after the change.
  score_ = Score::GetInitializedScore();
  score_->Parts[0]->Staves.push_back(std::make_shared<Staff>());
  for (const auto& staff : score_->Parts[0]->Staves) staff->Measures.clear();
  score_->UpdateAllStavesList();

  engine::Ref<engine::RectTransform> parent = parentInstrumentObject;
  // The three functions make a row, switch it on and switch it off. The pool must exist before
  // CreateInstrumentList runs, which takes its rows from it.
  libraryInstrumentViewPool_ = std::make_unique<Functional::ObjectPool<LibraryInstrumentView*>>(
      [parent] {
        return engine::Templates::Instantiate(LibraryInstrumentView::TemplatePath, parent.get())->GetComponent<LibraryInstrumentView>();
      },
      [](LibraryInstrumentView* row) { row->gameObject().SetActive(true); },
      [](LibraryInstrumentView* row) { row->gameObject().SetActive(false); });
  CreateInstrumentList();

  // Wraps a member function in a listener that checks the dialog first; a missing button is passed
  // over.
  auto bind = [self](engine::Button* button, void (NewScoreDialog::*handler)()) {
    if (button == nullptr) return;
    button->onClick.AddListener([self, handler] {
      if (self) (self.get()->*handler)();
    });
  };
  bind(expandButton.get(), &NewScoreDialog::OnExpandAndCollapseButtonClick);
  bind(tagButton.get(), &NewScoreDialog::OnTagColorButtonClick);
  bind(instrumentsButton.get(), &NewScoreDialog::OnInstrumentsButtonClick);
}

void NewScoreDialog::CreateInstrumentList() {
  // The old rows go back before new ones are taken, so that a rebuild can reuse them.
  for (auto* row : libraryInstrumentViews_) libraryInstrumentViewPool_->Add(row);
  libraryInstrumentViews_.clear();
  for (const PartPtr& part : score_->Parts) {
    LibraryInstrumentView* row = libraryInstrumentViewPool_->Get();
    row->transform().SetParent(parentInstrumentObject.get(), false);
    // A reused row may stand anywhere among its siblings; moving each one to the end in turn
    // leaves the rows in part order.
    row->transform().SetAsLastSibling();
    libraryInstrumentViews_.push_back(row);
    row->Show(static_cast<Instrument>(part->Instrument), *instrumentFamilySprites);
    row->Setup(nullptr);
  }
}

void NewScoreDialog::SetExpanded(bool expanded) {
  isExpanded_ = expanded;
  if (expandedOptionsObject) expandedOptionsObject->SetActive(expanded);
  if (expandButtonText) {
    // The label names what the next click does: "simple" while expanded, "advanced" while
    // collapsed.
    const char* id = expanded ? "simple" : "advanced";
    // Where a LocalizedText controls the label, its id is changed, so that component and text
    // agree; a plain text is given the current wording directly.
    if (auto* localized = expandButtonText->gameObject().GetComponent<LocalizedText>()) localized->SetID(id);
    else expandButtonText->set_text(Language::Get(id));
  }
}

void NewScoreDialog::OnExpandAndCollapseButtonClick() {
  SetExpanded(!isExpanded_);
  if (isExpanded_ && scrollRect) ScrollRectExtensions::ForceToDefaultPosition(*scrollRect, false, false, 3);
}

void NewScoreDialog::SetTagColor(const std::optional<engine::Color>& color) {
  tagColor_ = color;
  // The cross is the sign for no colour, and the tag itself turns white then.
  if (crossImage) crossImage->gameObject().SetActive(!color);
  if (tagImage) tagImage->set_color(color ? *color : engine::Color::white());
}

void NewScoreDialog::OnTagColorButtonClick() {
  engine::Ref<NewScoreDialog> self(this);
  auto* picker = ChooseColorDialog::Create(true, tagColor_, 7, Language::Get("title-select-color-for-tag"), {}, {});
  engine::Ref<ChooseColorDialog> chosen(picker);
  // Only confirming changes the tag. Both dialogs are checked, as the colour is read from one and
  // stored in the other.
  picker->OnConfirm.Add([self, chosen] {
    if (self && chosen) self->SetTagColor(chosen->NewColor());
  });
}

void NewScoreDialog::OnInstrumentsButtonClick() {
  engine::Ref<NewScoreDialog> self(this);
  // The listener shares ownership of the copy, so it is still there when the staves dialog
  // confirms. Its parts are assigned to score_ only then.
  auto copy = std::make_shared<Score>(*score_);
  StavesDialog::Create(
      copy,
      [self, copy](const std::vector<PartOrStaffChange>&) {
        if (!self) return;
        self->score_->Parts = copy->Parts;
        self->score_->UpdateAllStavesList();
        self->CreateInstrumentList();
        if (self->scrollRect) ScrollRectExtensions::ForceToDefaultPosition(*self->scrollRect, true, false, 3);
      },
      {}, true);
}

void NewScoreDialog::Focus(int index) {
  // An index out of range or an empty slot leaves both the selection and the remembered index as
  // they were.
  if (index < 0 || index >= static_cast<int>(focusObjects.size()) || !focusObjects[static_cast<size_t>(index)]) return;
  currentFocusedObject_ = index;
  if (auto* events = engine::EventSystem::current()) events->SetSelectedGameObject(focusObjects[static_cast<size_t>(index)].get());
}

void NewScoreDialog::Register(IInputContext& context) {
  context.AddKeyListener(engine::KeyCode::Tab, KeyState::Down, KeyCallback::Bind(this, &NewScoreDialog::OnTabKey));
}

bool NewScoreDialog::OnTabKey(engine::KeyCode, KeyState) {
  // Must return before the modulo below, which would divide by zero.
  if (focusObjects.empty()) return true;
  // Wraps round at the end: with two fields, index 1 leads to (1 + 1) % 2 = 0.
  Focus((currentFocusedObject_ + 1) % static_cast<int>(focusObjects.size()));
  return true;
}

void NewScoreDialog::OnConfirmDialog() {
  ScoreConfigData data;
  // Without its spinner, a setting keeps the default of ScoreConfigData.
  data.NumOfMeasures = measuresSpinner_ ? measuresSpinner_->CurrentNumber() : data.NumOfMeasures;
  if (upperSpinner_ && lowerSpinner_) data.TimeSignature = TimeSignature(upperSpinner_->CurrentNumber(), lowerSpinner_->CurrentNumber());
  data.Tempo = tempoSpinner_ ? tempoSpinner_->CurrentNumber() : data.Tempo;
  data.Title = Trimmed(TrackTitleText ? TrackTitleText->text() : std::string());
  data.PieceAuthor = Trimmed(authorText ? authorText->text() : std::string());
  data.HexColor = HexColorText::Format(tagColor_);
  // One entry for each part, not for each staff: a piano part on two staves adds one.
  for (const PartPtr& part : score_->Parts) data.Instruments.push_back(part->Instrument);
  // Tested after trimming, so a title of blanks alone counts as missing too.
  if (data.Title.empty()) data.Title = ScoreProjectManager::ConvertToValidProjectFolderName("");
  if (onConfirm_) onConfirm_(data);
}

}  // namespace melodeck
