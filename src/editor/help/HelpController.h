#pragma once

#include <string>
#include <vector>

#include "editor/help/HelpData.h"
#include "editor/help/HelpOccurrence.h"
#include "editor/help/HelpSheetReader.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"

namespace engine {
class Button;
class InputField;
class RectTransform;
class Scrollbar;
class Text;
}  // namespace engine

namespace melodeck {

class HelpSectionObject;

// The help browser's contents: builds the tree of collapsible sections from the help sheet and
// runs the text search that highlights, counts and steps through every occurrence.
class HelpController : public engine::Component {
 public:
  static constexpr const char* symbolForImageString = "{}";
  static constexpr float contentFocusMargin = 6;
  static constexpr float searchDelayTime = 0.25f;
  static constexpr float oneCharacterSearchDelayTime = 0.5f;

  // The hits of the last search, in order.
  [[nodiscard]] const std::vector<HelpOccurrence>& OccurrencesList() const { return occurrencesList_; }

  // Template paths and scene references.
  std::string highlightTemplate;
  std::string sectionWithBodyTemplate;
  engine::Ref<engine::InputField> searchInputField;
  engine::Ref<engine::Text> numberOccurrencesText;
  engine::Ref<engine::RectTransform> content;
  engine::Ref<engine::RectTransform> viewport;
  engine::Ref<engine::Scrollbar> scrollSlider;
  engine::Ref<engine::Button> clearSearchButton;
  engine::Ref<engine::Button> occurrenceUpButton;
  engine::Ref<engine::Button> occurrenceDownButton;
  engine::Color defaultHighlightColor = engine::Color::FromBytes(255, 237, 0, 135);
  engine::Color focusedHighlightColor = engine::Color::FromBytes(0, 202, 255, 135);
  float textScale = 1;
  bool autoFocusFirstSearchOccurrence = true;
  // Where the sheet comes from; the help sheet resource unless a test gives its own text.
  std::optional<std::string> sheetText;

  void Start() override;
  void Update() override;

  // Puts text into the search field with that auto-focus choice (restored afterwards); returns
  // the search the field's change started.
  engine::RoutineHandle SearchFor(const std::string& text, bool autoFocusFirstOccurrence);
  // Focuses hit index: its highlight colour and scrolled into view.
  void MoveToOccurrence(int index);

  // Handlers bound in the template.
  void OnSearchValueChanged(const std::string& text);
  // The search itself, at once and without focusing a hit: hits, highlights, counter and buttons.
  // Returns the number of hits.
  int SearchNow(const std::string& text);
  void OnClearSearchButtonPressed();
  void OnAnotherOccurrenceUpButtonPress();
  void OnAnotherOccurrenceDownButtonPress();
  void OnCaseSensitiveTogglePress(bool isOn);
  void OnWholeWordTogglePress(bool isOn);

  [[nodiscard]] const std::vector<engine::Ref<HelpSectionObject>>& SectionsObjects() const { return sectionsObjects_; }
  [[nodiscard]] int CurrentOccurrence() const { return currentOccurrence_; }
  [[nodiscard]] bool IsBuilt() const { return isBuilt_; }
  [[nodiscard]] bool IsSearching() const { return searchValueChangedRoutine_.valid() && !searchValueChangedRoutine_.isDone(); }

 private:
  engine::Routine Build();
  engine::Routine SearchValueChanged(std::string text, bool autoFocus);
  void InstantiateSection(const HelpSheetSection& section, engine::RectTransform& parent,
                          std::vector<engine::Ref<HelpSectionObject>>& list, int depth);
  void SetupSearchableTexts(HelpSectionObject& section);
  bool HighlightSection(HelpSectionObject& section, const std::string& text);
  bool FindHits(engine::Text& text, const std::u32string& searchable, const std::string& searchText);
  // Covers the occurrence's characters with rectangles, one per line, from its text's layout.
  void PlaceHighlights(size_t index);
  void ChangeOccurrenceHighlight(int increment);
  void ColourOccurrence(int index, engine::Color colour);
  void ShowCounter();
  void ChangeScrollViewFocus();

  std::vector<engine::Ref<HelpSectionObject>> sectionsObjects_;
  std::vector<HelpOccurrence> occurrencesList_;
  // The text each occurrence lies in and the size it was laid out at when its rectangles were placed.
  struct Placement {
    engine::Ref<engine::Text> text;
    engine::Vector2 laidOutSize;
  };
  std::vector<Placement> placements_;
  int currentOccurrence_ = -1;
  bool isCaseSensitive_ = false;
  bool isWholeWord_ = false;
  engine::RoutineHandle searchValueChangedRoutine_;
  float viewportHeight_ = 0;
  HelpData helpData_;
  float titleSpacing_ = 0;
  bool isBuilt_ = false;
};

}  // namespace melodeck
