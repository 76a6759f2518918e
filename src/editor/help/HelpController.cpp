/*
 * Builds the section tree in a routine, records each text's characters once they are laid out, and
 * searches those records. A change in the search field restarts a delayed routine that ends in
 * SearchNow, which gives back the old rectangles, walks the tree and refills occurrencesList_ and
 * placements_. The two lists run in parallel: one index, such as currentOccurrence_, names the
 * same hit in both. Stepping through the hits recolours their rectangles and scrolls with
 * ChangeScrollViewFocus.
 */
#include "editor/help/HelpController.h"

#include <fmt/format.h>

#include <algorithm>

#include "editor/help/HelpPools.h"
#include "editor/help/HelpSectionObject.h"
#include "editor/help/HelpTextSearch.h"
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/text/Utf8.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"
#include "engine/ui/InputField.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/Text.h"
#include "framework/Language.h"
#include "framework/screen/ScreenManager.h"
#include "framework/ui/UISimpleQuad.h"
#include "functional/Yielders.h"

namespace melodeck {

namespace {

// The searchable characters of a laid-out text, trailing white space removed.
std::u32string SearchableCharacters(const engine::Text& text) {
  // The characters come from the layout and not from the source string, so an index in the result
  // is also an index into textInfo().characters. Trimming only at the end keeps that true.
  std::u32string characters;
  for (const auto& c : text.textInfo().characters) characters.push_back(c.character);
  while (!characters.empty() && (characters.back() == U' ' || characters.back() == U'\t' || characters.back() == U'\n' ||
                                 characters.back() == U'\r' || characters.back() == 0x3000 || characters.back() == 0xA0)) {
    characters.pop_back();
  }
  return characters;
}

// Counts code points and not bytes: a single accented letter may take two bytes in UTF-8 but still
// gets the one-character delay.
int CharacterCount(const std::string& text) { return static_cast<int>(engine::DecodeUtf8(text).size()); }

}  // namespace

void HelpController::Start() { StartRoutine(Build()); }

engine::Routine HelpController::Build() {
  // The pool is set up first because PlaceHighlights takes its rectangles from it.
  HelpPools::Initialize(transform(), highlightTemplate);
  if (sheetText) helpData_.LoadFromText(*sheetText);
  else helpData_.Load();
  textScale = ScreenManager::GetUIScaleMultiplier();
  // Titles move closer together as the interface shrinks: scale 1 or more gives 0, 0.85 gives -6,
  // and 0.7 or less gives the full -12.
  titleSpacing_ = -12.0f * std::clamp((1.0f - textScale) / 0.3f, 0.0f, 1.0f);
  if (auto* layout = content->gameObject().GetComponent<engine::VerticalLayoutGroup>()) layout->spacing = titleSpacing_;

  HelpSheetReader reader(helpData_, [](const std::string& id) { return Language::Get(id); }, textScale);
  while (reader.HasMore()) InstantiateSection(reader.ReadSection(), *content, sectionsObjects_, 0);

  // The texts are laid out by a frame's layout pass, which follows its end-of-frame step; a
  // routine started in a component's start step sees its first frame end before that pass.
  co_yield engine::WaitFrames{2};
  co_yield Yielders::EndOfFrame();

  // The sections have to be active up to this point so that their texts get laid out;
  // SetupSearchableTexts folds them as it reads them.
  for (auto& section : sectionsObjects_) {
    if (section) SetupSearchableTexts(*section);
  }
  occurrencesList_.clear();
  placements_.clear();
  isCaseSensitive_ = false;
  isWholeWord_ = false;
  viewportHeight_ = viewport ? viewport->rectSize().y : 0.0f;
  isBuilt_ = true;
}

void HelpController::InstantiateSection(const HelpSheetSection& section, engine::RectTransform& parent,
                                        std::vector<engine::Ref<HelpSectionObject>>& list, int depth) {
  engine::GameObject* object = engine::Templates::Instantiate(sectionWithBodyTemplate, &parent);
  auto* s = object->GetComponent<HelpSectionObject>();
  list.emplace_back(s);
  s->Title->set_text(section.title);
  // The scale multiplies the size the template came with, so this must run just once per instance.
  s->Title->set_fontSize(s->Title->fontSize() * textScale);
  if (s->Body) s->Body->set_fontSize(s->Body->fontSize() * textScale);
  // Each subsection adds one indent step and not depth times it, because it already sits inside
  // its parent's indented rectangle. The cast drops the fraction: at scale 0.8 the step is 19, not
  // 19.2.
  if (s->VerticalLayout) {
    s->VerticalLayout->spacing = titleSpacing_;
    // Subsections sit indented under their parent's title.
    if (depth > 0) s->VerticalLayout->padding.left += static_cast<int>(24 * textScale);
  }
  if (section.body) {
    s->Body->set_text(*section.body);
  } else if (s->BodyContainer) {
    // A section without text loses its body. Hiding the container does not depend on when Destroy
    // takes effect, and clearing both references lets later code tell that there is no body.
    engine::Object::Destroy(s->BodyContainer.get());
    s->BodyContainer->SetActive(false);
    s->BodyContainer.reset();
    s->Body.reset();
  }
  if (section.subSections.empty()) return;
  // SubSections holds a value only for a section that has children; the code that walks the tree
  // tests this before it descends.
  s->SubSections.emplace();
  auto& rect = dynamic_cast<engine::RectTransform&>(object->transform());
  for (const auto& sub : section.subSections) InstantiateSection(sub, rect, *s->SubSections, depth + 1);
}

// Records the texts of a whole subtree and leaves it folded: bodies and subsections are hidden,
// while a top-level section stays active with its title showing.
void HelpController::SetupSearchableTexts(HelpSectionObject& section) {
  section.helpSection.Title = SearchableCharacters(*section.Title);
  if (section.Body) section.helpSection.Body = SearchableCharacters(*section.Body);
  if (section.BodyContainer) section.BodyContainer->SetActive(false);
  if (!section.SubSections) return;
  for (auto& sub : *section.SubSections) {
    if (!sub) continue;
    SetupSearchableTexts(*sub);
    sub->gameObject().SetActive(false);
  }
}

// Relies on the field's change event reaching OnSearchValueChanged before set_text returns: the
// temporary flag is read there, and the handle returned here is stored there.
engine::RoutineHandle HelpController::SearchFor(const std::string& text, bool autoFocusFirstOccurrence) {
  const bool saved = autoFocusFirstSearchOccurrence;
  autoFocusFirstSearchOccurrence = autoFocusFirstOccurrence;
  searchInputField->set_text(text);
  autoFocusFirstSearchOccurrence = saved;
  return searchValueChangedRoutine_;
}

void HelpController::OnSearchValueChanged(const std::string& text) {
  // Stopping the pending search restarts the delay with each change, so a quick run of keystrokes
  // leads to one search, for the last text.
  if (searchValueChangedRoutine_.valid()) StopRoutine(searchValueChangedRoutine_);
  // The auto-focus choice is copied into the routine now, since SearchFor restores the flag long
  // before the delay is over.
  searchValueChangedRoutine_ = StartRoutine(SearchValueChanged(text, autoFocusFirstSearchOccurrence));
}

// The text is taken by value because the routine outlives the caller's string across its yields.
engine::Routine HelpController::SearchValueChanged(std::string text, bool autoFocus) {
  // An empty text skips the delay, so clearing the field acts at once. A single character waits
  // longer than a longer text does.
  if (!text.empty()) co_yield Yielders::WaitForSeconds(CharacterCount(text) == 1 ? oneCharacterSearchDelayTime : searchDelayTime);
  const int count = SearchNow(text);
  if (!text.empty() && autoFocus && count > 0) {
    // SearchNow makes hit 0 the current one only after its rectangles were placed in the default
    // colour, so the focus colour has to be set here.
    ColourOccurrence(0, focusedHighlightColor);
    co_yield Yielders::EndOfFrame();
    ChangeScrollViewFocus();
  }
}

int HelpController::SearchNow(const std::string& text) {
  if (currentOccurrence_ >= 0 && currentOccurrence_ < static_cast<int>(occurrencesList_.size())) {
    ColourOccurrence(currentOccurrence_, defaultHighlightColor);
  }
  // The old rectangles go back without being hidden, since this search may take them again at
  // once; DeactivateUnusedObjects near the end deals with those left over.
  for (auto& occurrence : occurrencesList_) {
    for (auto& quad : occurrence.highlightGraphics) {
      if (quad) HelpPools::HelpHighlights().AddWithoutDeactivating(quad);
    }
  }
  occurrencesList_.clear();
  placements_.clear();
  // Stays -1 while the tree is walked, so PlaceHighlights gives every new rectangle the default
  // colour.
  currentOccurrence_ = -1;

  for (auto& section : sectionsObjects_) {
    if (section) HighlightSection(*section, text);
  }

  const int count = static_cast<int>(occurrencesList_.size());
  if (!text.empty()) {
    currentOccurrence_ = count > 0 ? 0 : -1;
    ShowCounter();
  }
  if (clearSearchButton) clearSearchButton->set_interactable(!text.empty());
  // Toggles the box around the count and not just the text, since the template starts with that
  // box hidden.
  if (numberOccurrencesText) numberOccurrencesText->transform().parent()->gameObject().SetActive(!text.empty());
  if (occurrenceUpButton) occurrenceUpButton->set_interactable(count > 0);
  if (occurrenceDownButton) occurrenceDownButton->set_interactable(count > 0);
  HelpPools::HelpHighlights().DeactivateUnusedObjects();
  return count;
}

// Adds hits in reading order: title, body, then subsections. The result covers only the title, so
// a parent also asks whether the subsection is open. A hit in a leaf's body opens the leaf and so
// each of its ancestors, while a hit in a leaf's title opens the ancestors but not the leaf. An
// empty text matches nothing and folds the sections.
bool HelpController::HighlightSection(HelpSectionObject& section, const std::string& text) {
  const bool titleMatched = FindHits(*section.Title, section.helpSection.Title, text);
  if (section.Body) section.ChangeSectionState(FindHits(*section.Body, section.helpSection.Body, text));
  if (section.SubSections) {
    bool expand = false;
    for (auto& sub : *section.SubSections) {
      if (!sub) continue;
      const bool subTitleMatched = HighlightSection(*sub, text);
      if (subTitleMatched || sub->IsSectionActivated()) expand = true;
    }
    section.ChangeSectionState(expand);
  }
  return titleMatched;
}

// The searchable characters must come from this same text, because match positions are used as
// indexes into its layout.
bool HelpController::FindHits(engine::Text& text, const std::u32string& searchable, const std::string& searchText) {
  if (searchText.empty()) return false;
  const std::u32string pattern = engine::DecodeUtf8(searchText);
  const auto matches = HelpTextSearch::FindAll(searchable, pattern, isCaseSensitive_, isWholeWord_);
  if (matches.empty()) return false;
  const engine::TextInfo& info = text.textInfo();
  for (const auto& match : matches) {
    HelpOccurrence occurrence;
    occurrence.Text = searchText;
    occurrence.StartIndex = match.start;
    occurrence.EndIndexPlusOne = match.endPlusOne;
    // A hit belongs to the link that holds its first character: for a link of length 5 from
    // character 10, a hit starting at 14 gets its id and one starting at 15 does not.
    for (const auto& link : info.links) {
      if (match.start >= link.firstCharacterIndex && match.start < link.firstCharacterIndex + link.length) {
        occurrence.LinkID = link.id;
        break;
      }
    }
    // Both lists must hold the new entry before PlaceHighlights looks it up by index; that call
    // also fills in the laid-out size left empty here.
    occurrencesList_.push_back(std::move(occurrence));
    placements_.push_back({engine::Ref<engine::Text>(&text), {}});
    PlaceHighlights(occurrencesList_.size() - 1);
  }
  return true;
}

// Serves both a new hit and one whose text was laid out again. Rectangles the hit already has are
// reused in order, missing ones come from the pool and surplus ones go back.
void HelpController::PlaceHighlights(size_t index) {
  HelpOccurrence& occurrence = occurrencesList_[index];
  Placement& placement = placements_[index];
  engine::Text* text = placement.text.get();
  if (text == nullptr) return;
  const engine::TextInfo& info = text->textInfo();
  placement.laidOutSize = text->rectTransform().rectSize();
  const engine::Vector2 pivot = text->rectTransform().pivot();
  const engine::Color colour = static_cast<int>(index) == currentOccurrence_ ? focusedHighlightColor : defaultHighlightColor;
  // One rectangle per run of characters on one line.
  size_t used = 0;
  // The end is capped because a new layout may hold fewer characters than the one that was
  // searched.
  const int last = std::min(occurrence.EndIndexPlusOne, static_cast<int>(info.characters.size()));
  // For example, a hit over characters 5 to 11 with a line change after 8 gives the runs 5 to 8
  // and 9 to 11, so two rectangles.
  int runStart = occurrence.StartIndex;
  while (runStart < last) {
    const int line = info.characters[static_cast<size_t>(runStart)].lineNumber;
    int runEnd = runStart;
    while (runEnd + 1 < last && info.characters[static_cast<size_t>(runEnd + 1)].lineNumber == line) ++runEnd;
    const auto& first = info.characters[static_cast<size_t>(runStart)];
    const auto& lastCharacter = info.characters[static_cast<size_t>(runEnd)];
    // The line's height makes all rectangles on a line equally tall; without a line entry the
    // first character's own height stands in.
    const float lineHeight = line < static_cast<int>(info.lines.size()) ? info.lines[static_cast<size_t>(line)].lineHeight
                                                                        : first.topRight.y - first.bottomLeft.y;
    if (used == occurrence.highlightGraphics.size()) occurrence.highlightGraphics.push_back(HelpPools::GetWithoutActivating());
    engine::Ref<UISimpleQuad>& quad = occurrence.highlightGraphics[used++];
    if (!quad) quad = HelpPools::Get();
    quad->gameObject().SetActive(true);
    quad->set_color(colour);
    auto& rect = dynamic_cast<engine::RectTransform&>(quad->transform());
    // A rectangle from the pool may still hang under the text of an earlier hit.
    if (rect.parent() != &text->transform()) rect.SetParent(&text->transform(), false);
    // With both anchors on the text's pivot and the rectangle's own pivot at its top left, the
    // first character's left and top edges can be used directly as the position.
    rect.set_anchorMin(pivot);
    rect.set_anchorMax(pivot);
    rect.set_pivot({0, 1});
    rect.set_sizeDelta({lastCharacter.topRight.x - first.bottomLeft.x, lineHeight});
    rect.set_anchoredPosition({first.bottomLeft.x, first.topRight.y});
    runStart = runEnd + 1;
  }
  // A hit that shrank from two lines to one gives its second rectangle back here. This uses Add
  // because no DeactivateUnusedObjects call follows.
  while (occurrence.highlightGraphics.size() > used) {
    if (occurrence.highlightGraphics.back()) HelpPools::HelpHighlights().Add(occurrence.highlightGraphics.back());
    occurrence.highlightGraphics.pop_back();
  }
}

void HelpController::Update() {
  // A text laid out anew (the scroll bar came or went, the screen changed) moves its hits.
  for (size_t i = 0; i < placements_.size(); ++i) {
    const engine::Text* text = placements_[i].text.get();
    // PlaceHighlights stores the new size, so each change of size is handled once.
    if (text != nullptr && !(text->rectTransform().rectSize() == placements_[i].laidOutSize)) PlaceHighlights(i);
  }
}

// The index must be valid; callers check it first.
void HelpController::ColourOccurrence(int index, engine::Color colour) {
  for (auto& quad : occurrencesList_[static_cast<size_t>(index)].highlightGraphics) {
    if (quad) quad->set_color(colour);
  }
}

void HelpController::ShowCounter() {
  if (!numberOccurrencesText) return;
  // The index counts from zero and the display from one: index 2 of 12 hits reads 3/12, and -1
  // with no hits reads 0/0.
  numberOccurrencesText->set_text(fmt::format("{}/{}", currentOccurrence_ + 1, occurrencesList_.size()));
}

void HelpController::ChangeOccurrenceHighlight(int increment) {
  const int count = static_cast<int>(occurrencesList_.size());
  if (count == 0) return;
  if (currentOccurrence_ >= 0 && currentOccurrence_ < count) ColourOccurrence(currentOccurrence_, defaultHighlightColor);
  currentOccurrence_ += increment;
  // Wraps at both ends. With 5 hits, a step of -1 from index 0 gives -1 and then -1 + 5 = 4; a
  // step of 1 from index 4 gives 5 and then 0. The clamp keeps the index valid for larger steps
  // too.
  if (currentOccurrence_ == -1 || currentOccurrence_ == count) currentOccurrence_ -= increment * count;
  currentOccurrence_ = std::clamp(currentOccurrence_, 0, count - 1);
  ShowCounter();
  ColourOccurrence(currentOccurrence_, focusedHighlightColor);
}

void HelpController::OnAnotherOccurrenceUpButtonPress() {
  if (occurrencesList_.empty()) return;
  ChangeOccurrenceHighlight(-1);
  ChangeScrollViewFocus();
}

void HelpController::OnAnotherOccurrenceDownButtonPress() {
  if (occurrencesList_.empty()) return;
  ChangeOccurrenceHighlight(1);
  ChangeScrollViewFocus();
}

void HelpController::MoveToOccurrence(int index) {
  const int count = static_cast<int>(occurrencesList_.size());
  if (index < 0 || index >= count) return;
  if (currentOccurrence_ >= 0 && currentOccurrence_ < count) ColourOccurrence(currentOccurrence_, defaultHighlightColor);
  currentOccurrence_ = index;
  ShowCounter();
  ColourOccurrence(currentOccurrence_, focusedHighlightColor);
  ChangeScrollViewFocus();
}

void HelpController::ChangeScrollViewFocus() {
  if (currentOccurrence_ < 0 || currentOccurrence_ >= static_cast<int>(occurrencesList_.size()) || !content) return;
  const auto& quads = occurrencesList_[static_cast<size_t>(currentOccurrence_)].highlightGraphics;
  if (quads.empty() || !quads.front()) return;
  engine::Transform* hit = &quads.front()->transform();

  // Open every section on the way up, except one reached through its own header: its title
  // shows whenever the section does.
  engine::Transform* contentTransform = &content->transform();
  // The child the climb has just left, which tells a hit in the title from one in the body.
  engine::GameObject* cameFrom = nullptr;
  for (engine::Transform* t = hit->parent(); t != nullptr && t != contentTransform; t = t->parent()) {
    if (auto* section = t->gameObject().GetComponent<HelpSectionObject>()) {
      const bool throughHeader = section->HeaderButton && cameFrom == &section->HeaderButton->gameObject();
      if (!throughHeader) section->ChangeSectionState(true);
    }
    cameFrom = &t->gameObject();
  }
  // Sections opened just now change the positions and the content's height, so the layout must be
  // brought up to date before either is read.
  engine::LayoutRebuilder::ForceRebuildLayoutImmediate(*content);

  float p = 0;
  // Adds up the local heights to get the hit's position within the content, where lower means more
  // negative.
  for (engine::Transform* t = hit; t != nullptr && t != contentTransform; t = t->parent()) p += t->localPosition().y;
  const float c = content->anchoredPosition().y;
  const float h = viewportHeight_;
  // Scrolls only if the hit is out of view. With c = 100 and h = 400, a hit between -476 and -106
  // is left where it is.
  if (p > -contentFocusMargin - c || p < -c - h + 24) {
    const float span = content->rectSize().y - h;
    // Aims to put the hit in the middle of the view, with 1 as the top. For p = -600, h = 400 and
    // a content height of 1400, span is 1000 and the value is -0.4 + 1 = 0.6. Content no taller
    // than the view needs no scrolling.
    if (span > 0 && scrollSlider) scrollSlider->set_value((p + 0.5f * h) / span + 1.0f);
  }
}

void HelpController::OnClearSearchButtonPressed() {
  // Emptying the field raises its change event, which starts the search that removes the
  // highlights.
  if (!searchInputField->text().empty()) searchInputField->set_text("");
  searchInputField->ActivateInputField();
  if (scrollSlider) scrollSlider->set_value(1);
}

void HelpController::OnCaseSensitiveTogglePress(bool isOn) {
  isCaseSensitive_ = isOn;
  // Runs the current text through the same path as typing, so a pending search is stopped and the
  // usual delay applies.
  OnSearchValueChanged(searchInputField->text());
}

void HelpController::OnWholeWordTogglePress(bool isOn) {
  isWholeWord_ = isOn;
  OnSearchValueChanged(searchInputField->text());
}

}  // namespace melodeck
