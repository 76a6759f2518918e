/*
 * Drives the settings screen. Start builds the note colour tiles, fills the controls from the
 * active UserSettings and only then attaches listeners; from there on a changed control writes its
 * setting at once and redraws the labels or tiles that depend on it. Saving waits until the screen
 * is disabled. Resolution and fullscreen go through the optional functions in `screen` instead,
 * and arrow steps through resolutions are applied after a delay. Code that changes the colour
 * preset has to refresh the tiles, their listeners and the reset button together.
 */
#include "editor/settings/SettingsMenuController.h"

#include <fmt/format.h>

#include <algorithm>

#include "editing/dialogs/ChinesePrivacyPolicyDialog.h"
#include "editing/dialogs/ChooseColorDialog.h"
#include "editing/NotificationSystem.h"
#include "editing/dialogs/NoteColorsPresetLocalizedExtensions.h"
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/math/Mathf.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "framework/Language.h"
#include "framework/LanguageConfiguration.h"
#include "framework/LanguageTypeExtensions.h"
#include "framework/dialogs/ConfirmationDialog.h"
#include "framework/settings/NoteNamesExtensions.h"
#include "framework/settings/UserSettings.h"
#include "framework/ui/AwesomeToggle.h"
#include "functional/Yielders.h"

namespace melodeck {

namespace {

constexpr float kSaveFailedSeconds = 5.0f;

// The pointer is borrowed and may be null, so callbacks look it up again when they run instead of
// capturing it.
UserSettings* Settings() { return UserSettings::Active.shared().get(); }

// Relies on the tile template's child order: child 0 carries the colour image and child 1 the name
// text. A missing child gives null, which callers skip.
engine::Image* TileColorImage(engine::GameObject& tile) {
  return tile.transform().childCount() > 0 ? tile.transform().GetChild(0).gameObject().GetComponent<engine::Image>() : nullptr;
}

engine::Text* TileNameText(engine::GameObject& tile) {
  return tile.transform().childCount() > 1 ? tile.transform().GetChild(1).gameObject().GetComponent<engine::Text>() : nullptr;
}

// Shows or hides an arrow button: its graphics fade to nothing and it stops taking taps.
void SetArrowShown(engine::Button* arrow, bool shown) {
  if (arrow == nullptr) return;
  arrow->set_interactable(shown);
  for (auto* graphic : arrow->gameObject().GetComponentsInChildren<engine::Graphic>(true)) {
    engine::Color c = graphic->color();
    // Showing sets alpha to exactly 1, whatever it was before, so the graphics of an arrow have to
    // be designed as opaque.
    c.a = shown ? 1.0f : 0.0f;
    graphic->set_color(c);
  }
}

}  // namespace

// Takes a fraction and rounds to whole percent: 0.256 becomes 25.6 and shows as "26%".
std::string SettingsMenuController::VolumeLabel(float value) { return fmt::format("{}%", engine::Mathf::RoundToInt(value * 100.0f)); }

void SettingsMenuController::Awake() {
  // Both callbacks are kept in members because the same objects are needed later to remove them
  // from the events.
  languageChanged_ = Callback<void()>::Owned(
      [this] {
        UserSettings* s = Settings();
        // Before Start there are no tiles and the labels aren't filled; Start reads the current
        // language's names itself.
        if (!isStarted_ || s == nullptr) return;
        if (noteNamesLabel) noteNamesLabel->set_text(NoteNamesExtensions::ToLocalizedName(s->NoteNames()));
        if (noteColorsPresetLabel) noteColorsPresetLabel->set_text(NoteColorsPresetLocalizedExtensions::ToLocalizedName(s->NoteColorsPreset()));
        UpdateNoteColorTiles();
      },
      this);
  Language::OnLanguageChanged.Add(languageChanged_);
  screenSizeChanged_ = Callback<void(const ScreenManager::ScreenSizeChangeEventArgs&)>::Owned(
      [this](const ScreenManager::ScreenSizeChangeEventArgs&) { ShowCurrentResolution(); }, this);
}

void SettingsMenuController::OnDestroy() { Language::OnLanguageChanged.Remove(languageChanged_); }

// Screen size is followed only while the screen is enabled, unlike the language subscription,
// which lasts from Awake to OnDestroy so that hidden labels are kept up to date as well.
void SettingsMenuController::OnEnable() { ScreenManager::ScreenSizeChanged.Add(screenSizeChanged_); }

void SettingsMenuController::OnDisable() {
  ScreenManager::ScreenSizeChanged.Remove(screenSizeChanged_);
  // A failed save is shown: the changes made here then hold for this run only.
  if (UserSettings* s = Settings(); s != nullptr && !s->Save()) {
    NotificationSystem::Notify(Language::Get("msg-settings-not-saved"), NotificationType::Warning, kSaveFailedSeconds, -1);
  }
}

void SettingsMenuController::Start() {
  // This is the desktop build: its own list of objects goes.
  for (auto& object : objectsToDisableOnDesktop) {
    if (object) object->SetActive(false);
  }
  if (privacyPolicyButton) privacyPolicyButton->gameObject().SetActive(true);
  if (privacyPolicyLine) privacyPolicyLine->SetActive(true);

  // These counts are the moduli for the arrow buttons and limit them to enum values 0 to 3. A
  // further name style or preset can't be reached by the arrows unless its count grows too.
  nNoteNames_ = 4;
  nNoteColorsPresets_ = 4;
  languages_ = LanguageConfiguration::GetEnabledLanguages();

  // The order matters: tiles must exist before the values are painted on them, and the listeners
  // come after the values so that filling the controls can't be taken for user input.
  CreateNoteColorTiles();
  SetValuesFromUserSettings();
  ShowResetNoteColorsButton();
  WireControls();
  // 1 is the top of the scroll range.
  if (scrollRect) scrollRect->set_verticalNormalizedPosition(1);
  isStarted_ = true;
}

// A tile's position in noteColorTiles_ is its tone number, and later updates and the colour dialog
// index by it. Without active settings the tiles are still made but keep the template's look.
void SettingsMenuController::CreateNoteColorTiles() {
  UserSettings* s = Settings();
  for (int tone = 0; tone < NumberOfTones; ++tone) {
    engine::GameObject* tile = engine::Templates::Instantiate(noteColorTemplate, activeNoteColorsParent.get());
    tile->set_name("Note Color " + std::to_string(tone));
    noteColorTiles_.emplace_back(tile);
    if (s != nullptr) {
      if (auto* image = TileColorImage(*tile)) image->set_color(s->GetActiveNoteColor(tone));
      if (auto* name = TileNameText(*tile)) name->set_text(s->GetLocalizedSemitoneNameOf(tone, 0));
    }
  }
  SetActiveNoteColorsListeners();
}

// Also runs after the listeners are attached, on a reset or a colour-blind switch. The setters
// without notification are therefore needed: ordinary ones would call the change handlers and
// write the values back during the refresh.
void SettingsMenuController::SetValuesFromUserSettings() {
  UserSettings* s = Settings();
  if (s == nullptr) return;
  if (notesVolumeSlider) notesVolumeSlider->SetValueWithoutNotify(s->NotesVolume());
  if (metronomeVolumeSlider) metronomeVolumeSlider->SetValueWithoutNotify(s->MetronomeVolume());
  if (menusVolumeSlider) menusVolumeSlider->SetValueWithoutNotify(s->MenusVolume());
  if (languageLabel) languageLabel->set_text(LanguageTypeExtensions::ToNativeName(s->Language()));
  ShowCurrentResolution();
  if (fullscreenToggle && screen.fullScreen) fullscreenToggle->SetIsOnWithoutCallback(screen.fullScreen());
  // Only shown: the stored palette stays whatever it is.
  ShowColorblindMode(s->ColorBlindMode());
  if (noteNamesLabel) noteNamesLabel->set_text(NoteNamesExtensions::ToLocalizedName(s->NoteNames()));
  if (noteColorsPresetLabel) noteColorsPresetLabel->set_text(NoteColorsPresetLocalizedExtensions::ToLocalizedName(s->NoteColorsPreset()));
  // The percentage is read back from the slider, so the label agrees with the handle even if the
  // slider adjusted the value it was given.
  if (notesVolumeLabel && notesVolumeSlider) notesVolumeLabel->set_text(VolumeLabel(notesVolumeSlider->value()));
  if (metronomeVolumeLabel && metronomeVolumeSlider) metronomeVolumeLabel->set_text(VolumeLabel(metronomeVolumeSlider->value()));
  if (menusVolumeLabel && menusVolumeSlider) menusVolumeLabel->set_text(VolumeLabel(menusVolumeSlider->value()));
  UpdateNoteColorTiles();
  if (batterySaverToggle) batterySaverToggle->SetIsOnWithoutCallback(s->PerformanceMode() == PerformanceMode::BatterySaver);
  if (autoOpenPlaybackLibraryToggle) autoOpenPlaybackLibraryToggle->SetIsOnWithoutCallback(s->AutoOpenPlaybackLibrary);
  if (zoomBarToggle) zoomBarToggle->SetIsOnWithoutCallback(s->IsZoomBarActive());
}

// The preset arrows disappear while the mode is on, since stepping would replace the colour-blind
// palette behind the switch's back.
void SettingsMenuController::ShowColorblindMode(bool on) {
  if (colorblindModeToggle) colorblindModeToggle->SetIsOnWithoutCallback(on);
  SetArrowShown(previousNoteColorsPresetButton.get(), !on);
  SetArrowShown(nextNoteColorsPresetButton.get(), !on);
}

void SettingsMenuController::UpdateNoteColorTiles() {
  UserSettings* s = Settings();
  if (s == nullptr) return;
  for (int tone = 0; tone < static_cast<int>(noteColorTiles_.size()); ++tone) {
    engine::GameObject* tile = noteColorTiles_[static_cast<size_t>(tone)].get();
    if (tile == nullptr) continue;
    if (auto* image = TileColorImage(*tile)) image->set_color(s->GetActiveNoteColor(tone));
    if (auto* name = TileNameText(*tile)) name->set_text(s->GetLocalizedSemitoneNameOf(tone, 0));
  }
}

// Tiles can be edited only under the custom preset; under the others they are plain swatches
// without a frame. Call this after each change of preset.
void SettingsMenuController::SetActiveNoteColorsListeners() {
  UserSettings* s = Settings();
  const bool custom = s != nullptr && s->NoteColorsPreset() == NoteColorsPreset::Custom;
  for (int tone = 0; tone < static_cast<int>(noteColorTiles_.size()); ++tone) {
    engine::GameObject* tile = noteColorTiles_[static_cast<size_t>(tone)].get();
    if (tile == nullptr) continue;
    auto* button = tile->GetComponent<engine::Button>();
    auto* frame = tile->GetComponent<engine::Image>();
    if (button != nullptr) {
      // This method runs repeatedly on the same buttons. Without the clearing, each run would add
      // another listener and one tap would open several colour dialogs. Listeners attached to a
      // tile elsewhere are lost here too.
      button->onClick.RemoveAllListeners();
      if (custom) {
        engine::Ref<SettingsMenuController> self(this);
        button->onClick.AddListener([self, tone] {
          if (self) self->ChooseNoteColor(tone);
        });
      }
      button->set_interactable(custom);
    }
    if (frame != nullptr) frame->set_enabled(custom);
  }
}

void SettingsMenuController::ShowResetNoteColorsButton() {
  UserSettings* s = Settings();
  if (resetNoteColorsButton) resetNoteColorsButton->gameObject().SetActive(s != nullptr && s->NoteColorsPreset() == NoteColorsPreset::Custom);
}

// Shows the actual screen size, not the chosen one, so a size change event replaces what
// ChangeResolution wrote to the label.
void SettingsMenuController::ShowCurrentResolution() {
  if (resolutionsLabel && screen.width && screen.height) resolutionsLabel->set_text(fmt::format("{}x{}", screen.width(), screen.height()));
}

// Meant to run once, from Start: it clears no earlier listeners, so a second run would make every
// press count twice.
void SettingsMenuController::WireControls() {
  engine::Ref<SettingsMenuController> self(this);
  // The helper captures self by reference, but the listener inside copies it along with the method
  // pointer, so the listener stays valid after this function returns.
  auto onClick = [&self](engine::Ref<engine::Button>& button, void (SettingsMenuController::*method)(int), int inc) {
    if (!button) return;
    button->onClick.AddListener([self, method, inc] {
      if (self) ((*self).*method)(inc);
    });
  };
  onClick(previousLanguageButton, &SettingsMenuController::ChangeLanguage, -1);
  onClick(nextLanguageButton, &SettingsMenuController::ChangeLanguage, 1);
  onClick(previousResolutionButton, &SettingsMenuController::ChangeResolution, -1);
  onClick(nextResolutionButton, &SettingsMenuController::ChangeResolution, 1);
  onClick(previousNoteNamesButton, &SettingsMenuController::ChangeNoteNames, -1);
  onClick(nextNoteNamesButton, &SettingsMenuController::ChangeNoteNames, 1);
  onClick(previousNoteColorsPresetButton, &SettingsMenuController::ChangeNoteColorsPreset, -1);
  onClick(nextNoteColorsPresetButton, &SettingsMenuController::ChangeNoteColorsPreset, 1);
  auto onToggle = [&self](engine::Ref<AwesomeToggle>& toggle, void (SettingsMenuController::*method)(bool)) {
    if (!toggle) return;
    toggle->onValueChanged.AddListener([self, method](bool on) {
      if (self) ((*self).*method)(on);
    });
  };
  onToggle(fullscreenToggle, &SettingsMenuController::SetFullscreen);
  onToggle(colorblindModeToggle, &SettingsMenuController::SetColorblindMode);
  onToggle(batterySaverToggle, &SettingsMenuController::OnBatterySaverChanged);
  onToggle(zoomBarToggle, &SettingsMenuController::OnZoomBarChanged);
  onToggle(autoOpenPlaybackLibraryToggle, &SettingsMenuController::OnAutoOpenPlaybackLibraryChanged);
  auto onSlide = [&self](engine::Ref<engine::Slider>& slider, void (SettingsMenuController::*method)(float)) {
    if (!slider) return;
    slider->onValueChanged.AddListener([self, method](float value) {
      if (self) ((*self).*method)(value);
    });
  };
  onSlide(notesVolumeSlider, &SettingsMenuController::OnNotesVolumeChanged);
  onSlide(metronomeVolumeSlider, &SettingsMenuController::OnMetronomeVolumeChanged);
  onSlide(menusVolumeSlider, &SettingsMenuController::OnMenusVolumeChanged);
  auto onPress = [&self](engine::Ref<engine::Button>& button, void (SettingsMenuController::*method)()) {
    if (!button) return;
    button->onClick.AddListener([self, method] {
      if (self) ((*self).*method)();
    });
  };
  onPress(privacyPolicyButton, &SettingsMenuController::OnPrivacyPolicyClick);
  onPress(resetSettingsButton, &SettingsMenuController::OnResetSettingsClick);
  onPress(resetNoteColorsButton, &SettingsMenuController::OnResetNoteColorsClick);
  onPress(backButton, &SettingsMenuController::OnBackClick);
}

void SettingsMenuController::ChangeLanguage(int inc) {
  UserSettings* s = Settings();
  if (s == nullptr || languages_.empty()) return;
  const int count = static_cast<int>(languages_.size());
  const auto it = std::find(languages_.begin(), languages_.end(), s->Language());
  // A language missing from the enabled list counts as -1, so the next arrow leads to the first
  // entry.
  const int index = it == languages_.end() ? -1 : static_cast<int>(it - languages_.begin());
  // In C++ the remainder of a negative number is negative, hence the added count. With 5
  // languages, stepping back from index 0 gives -1 % 5 = -1, then -1 + 5 = 4, the last one.
  const LanguageZone zone = languages_[static_cast<size_t>(((index + inc) % count + count) % count)];
  s->SetLanguage(zone);
  if (languageLabel) languageLabel->set_text(LanguageTypeExtensions::ToNativeName(zone));
  UpdateNoteColorTiles();
}

void SettingsMenuController::ChangeNoteNames(int inc) {
  UserSettings* s = Settings();
  if (s == nullptr) return;
  // Wraps at both ends: with 4 styles, 3 + 1 gives 0 and 0 - 1 gives 3.
  const int next = ((static_cast<int>(s->NoteNames()) + inc) % nNoteNames_ + nNoteNames_) % nNoteNames_;
  s->SetNoteNames(static_cast<NoteNames>(next));
  if (noteNamesLabel) noteNamesLabel->set_text(NoteNamesExtensions::ToLocalizedName(s->NoteNames()));
  UpdateNoteColorTiles();
}

void SettingsMenuController::ChangeNoteColorsPreset(int inc) {
  UserSettings* s = Settings();
  if (s == nullptr) return;
  // The increment is part of the step, so skipping a preset continues in the direction of the
  // pressed arrow.
  auto step = [this, inc](int preset) { return ((preset + inc) % nNoteColorsPresets_ + nNoteColorsPresets_) % nNoteColorsPresets_; };
  int next = step(static_cast<int>(s->NoteColorsPreset()));
  // The arrows never choose the colour-blind palette: its switch does.
  if (static_cast<NoteColorsPreset>(next) == NoteColorsPreset::Colorblind) next = step(next);
  s->SetNoteColorsPreset(static_cast<NoteColorsPreset>(next));
  if (noteColorsPresetLabel) noteColorsPresetLabel->set_text(NoteColorsPresetLocalizedExtensions::ToLocalizedName(s->NoteColorsPreset()));
  UpdateNoteColorTiles();
  // The new preset may have entered or left the custom one, which decides whether tiles take taps
  // and whether the reset button shows.
  SetActiveNoteColorsListeners();
  ShowResetNoteColorsButton();
}

void SettingsMenuController::SetColorblindMode(bool on) {
  UserSettings* s = Settings();
  if (s == nullptr) return;
  ShowColorblindMode(on);
  // Switching off goes to one fixed preset; the one in use before the mode was switched on isn't
  // remembered.
  s->SetNoteColorsPreset(on ? NoteColorsPreset::Colorblind : NoteColorsPreset::Brevanta);
  s->SetColorBlindMode(on);
  // Must follow both setters, because it reads the preset and the flag back from the settings to
  // repaint the switch, label and tiles.
  SetValuesFromUserSettings();
  SetActiveNoteColorsListeners();
  ShowResetNoteColorsButton();
}

// The three volume handlers update their label even without active settings, so the text keeps up
// with the slider.
void SettingsMenuController::OnNotesVolumeChanged(float value) {
  if (UserSettings* s = Settings()) s->SetNotesVolume(value);
  if (notesVolumeLabel) notesVolumeLabel->set_text(VolumeLabel(value));
}

void SettingsMenuController::OnMetronomeVolumeChanged(float value) {
  if (UserSettings* s = Settings()) s->SetMetronomeVolume(value);
  if (metronomeVolumeLabel) metronomeVolumeLabel->set_text(VolumeLabel(value));
}

void SettingsMenuController::OnMenusVolumeChanged(float value) {
  if (UserSettings* s = Settings()) s->SetMenusVolume(value);
  if (menusVolumeLabel) menusVolumeLabel->set_text(VolumeLabel(value));
}

void SettingsMenuController::OnBatterySaverChanged(bool on) {
  // The toggle knows two modes only, so switching it off stores Normal.
  if (UserSettings* s = Settings()) s->SetPerformanceMode(on ? PerformanceMode::BatterySaver : PerformanceMode::Normal);
}

void SettingsMenuController::OnZoomBarChanged(bool on) {
  if (UserSettings* s = Settings()) s->SetIsZoomBarActive(on);
}

void SettingsMenuController::OnAutoOpenPlaybackLibraryChanged(bool on) {
  if (UserSettings* s = Settings()) s->AutoOpenPlaybackLibrary = on;
}

void SettingsMenuController::OnPrivacyPolicyClick() { ChinesePrivacyPolicyDialog::Create({}, false); }

void SettingsMenuController::OnResetSettingsClick() {
  engine::Ref<SettingsMenuController> self(this);
  // The answer comes later, when this screen or the settings may be gone, so the callback holds a
  // Ref and checks both before touching anything.
  ConfirmationDialog::Create(Language::Get("question-reset-settings-to-default"), [self] {
    UserSettings* s = Settings();
    if (!self || s == nullptr) return;
    s->ResetSettings();
    self->SetValuesFromUserSettings();
    // A reset can change the preset, so the tile listeners and the reset button are refreshed
    // along with the values.
    self->SetActiveNoteColorsListeners();
    self->ShowResetNoteColorsButton();
  });
}

void SettingsMenuController::OnResetNoteColorsClick() {
  engine::Ref<SettingsMenuController> self(this);
  ConfirmationDialog::Create(Language::Get("question-reset-note-colors-to-default"), [self] {
    UserSettings* s = Settings();
    if (!self || s == nullptr) return;
    s->ResetCustomNoteColors();
    self->SetValuesFromUserSettings();
  });
}

void SettingsMenuController::OnBackClick() {
  if (!OnCloseSettings.empty()) OnCloseSettings.Invoke();
}

void SettingsMenuController::ChooseNoteColor(int tone) {
  UserSettings* s = Settings();
  if (s == nullptr) return;
  // The translated title is itself the format string, so each translation must be valid fmt syntax
  // with at most one argument; a malformed one throws.
  const std::string title = fmt::format(fmt::runtime(Language::Get("title-select-color-for")), s->GetLocalizedSemitoneNameOf(tone, 0));
  // The callback needs the dialog that Create has yet to return. The shared holder is captured
  // empty and filled by the assignment, so the callback finds the dialog in it when it runs later.
  auto holder = std::make_shared<engine::Ref<ChooseColorDialog>>();
  engine::Ref<SettingsMenuController> self(this);
  *holder = ChooseColorDialog::Create(false, s->GetCustomNoteColor(tone), 7, title, [self, holder, tone] {
    UserSettings* settings = Settings();
    ChooseColorDialog* dialog = holder->get();
    // Without a picked colour nothing is stored and the tile keeps its colour.
    if (!self || settings == nullptr || dialog == nullptr || !dialog->NewColor()) return;
    settings->SetCustomNoteColor(tone, *dialog->NewColor());
    engine::GameObject* tile = self->noteColorTiles_[static_cast<size_t>(tone)].get();
    if (tile == nullptr) return;
    if (auto* image = TileColorImage(*tile)) image->set_color(*dialog->NewColor());
  }, {});
}

void SettingsMenuController::ChangeResolution(int inc) {
  if (!screen.resolutions) return;
  const std::vector<engine::Resolution> platformList = screen.resolutions();
  // The filtered list is cached and rebuilt only when the platform reports a different number of
  // entries.
  if (allResolutions_.empty() || allResolutions_.size() != platformList.size()) {
    allResolutions_ = platformList;
    resolutions_.clear();
    for (const auto& r : allResolutions_) {
      // Compares with the last kept entry only, so repeated sizes are merged when they stand next
      // to each other in the platform's list.
      if (resolutions_.empty() || resolutions_.back().width != r.width || resolutions_.back().height != r.height) resolutions_.push_back(r);
    }
  }
  if (resolutions_.empty()) return;
  // A press during the delay cancels the waiting change and works from the index already chosen,
  // as the screen still has its old size.
  if (IsResolutionChangePending()) {
    StopRoutine(applyResolutionRoutine_);
    applyResolutionRoutine_ = engine::RoutineHandle();
  } else {
    const int width = screen.width(), height = screen.height();
    // Stays one past the end when every listed size is smaller than the screen.
    resolutionIndex_ = static_cast<int>(resolutions_.size());
    for (size_t i = 0; i < resolutions_.size(); ++i) {
      const auto& r = resolutions_[i];
      // Finds the first entry not smaller than the screen, by width and then height, which relies
      // on the list being in ascending order.
      if (r.width > width || (r.width == width && r.height >= height)) {
        resolutionIndex_ = static_cast<int>(i);
        break;
      }
    }
    isCurrentResolutionStandard_ = resolutionIndex_ < static_cast<int>(resolutions_.size()) &&
                                   resolutions_[static_cast<size_t>(resolutionIndex_)].width == width &&
                                   resolutions_[static_cast<size_t>(resolutionIndex_)].height == height;
  }
  // On a size between entries, the index already points at the next larger one. With 800x600,
  // 1024x768 and 1280x720 and a 1000x700 window, the index is 1: next takes 1024x768 without a
  // step, previous goes to 800x600. At exactly 1024x768, next moves to 1280x720.
  if (inc < 0 || isCurrentResolutionStandard_) resolutionIndex_ += inc;
  const int count = static_cast<int>(resolutions_.size());
  // Also brings back an index past the end: with 3 entries, 3 becomes 0.
  resolutionIndex_ = ((resolutionIndex_ % count) + count) % count;
  const engine::Resolution chosen = resolutions_[static_cast<size_t>(resolutionIndex_)];
  if (resolutionsLabel) resolutionsLabel->set_text(fmt::format("{}x{}", chosen.width, chosen.height));
  applyResolutionRoutine_ = StartRoutine(ApplyResolution(chosen));
}

engine::Routine SettingsMenuController::ApplyResolution(engine::Resolution resolution) {
  co_yield Yielders::WaitForSeconds(ResolutionChangeDelay);
  // The fullscreen state is read after the delay, so a toggle switched in the meantime counts.
  if (screen.setResolution) screen.setResolution(resolution.width, resolution.height, fullscreenToggle && fullscreenToggle->isOn());
  // Clearing the handle ends the pending state, so the next press starts from the real screen size
  // again.
  applyResolutionRoutine_ = engine::RoutineHandle();
}

void SettingsMenuController::SetFullscreen(bool on) {
  if (!screen.resolutions || !screen.setResolution) return;
  if (on) {
    const std::vector<engine::Resolution> list = screen.resolutions();
    if (list.empty()) return;
    // Remembered before the switch, since afterwards the screen functions would report the
    // fullscreen size.
    lastWindowSize_ = WindowSize{screen.width(), screen.height()};
    // Takes the last entry, which is the largest one when the platform lists sizes in ascending
    // order.
    screen.setResolution(list.back().width, list.back().height, true);
  } else if (lastWindowSize_) {
    screen.setResolution(lastWindowSize_->Width, lastWindowSize_->Height, false);
  } else {
    // No window size was recorded, as when fullscreen wasn't entered through this toggle, so the
    // size stays and only the mode changes.
    screen.setResolution(screen.width(), screen.height(), false);
  }
}

}  // namespace melodeck
