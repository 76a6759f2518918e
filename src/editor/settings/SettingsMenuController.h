#pragma once

#include <optional>
#include <string>
#include <vector>

#include "editor/settings/SettingsScreenPlatform.h"
#include "editor/settings/WindowSize.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/platform/ScreenOrientation.h"
#include "framework/CallbackList.h"
#include "framework/LanguageZone.h"
#include "framework/screen/ScreenManager.h"

namespace engine {
class Button;
class GameObject;
class RectTransform;
class ScrollRect;
class Slider;
class Text;
class Transform;
}  // namespace engine

namespace melodeck {

class AwesomeToggle;

// The settings panel: shows and edits the user's settings (language, screen size and full
// screen, the three volumes, note names, the note-colour palette with the seven custom colours,
// colour-blind mode, battery saver, zoom bar, opening the playback panel, the privacy texts) and
// resets them. Every change goes through the settings at once; the file is written when the
// panel is hidden.
class SettingsMenuController : public engine::Component {
 public:
  static constexpr const char* TemplatePath = "Prefabs/Settings Menu";
  static constexpr const char* NoteColorTemplatePath = "Prefabs/Settings Note Color";
  // A resolution step takes effect this long after the last press, in game time.
  static constexpr float ResolutionChangeDelay = 0.5f;
  static constexpr int NumberOfTones = 7;
  static void RegisterTemplates();
  static engine::GameObject* BuildTemplate(engine::Transform* parent);
  static engine::GameObject* BuildNoteColorTemplate(engine::Transform* parent);

  std::string noteColorTemplate = NoteColorTemplatePath;
  engine::Ref<engine::ScrollRect> scrollRect;
  engine::Ref<engine::RectTransform> content;
  engine::Ref<engine::Text> languageLabel;
  engine::Ref<engine::Button> previousLanguageButton, nextLanguageButton;
  engine::Ref<AwesomeToggle> fullscreenToggle;
  engine::Ref<engine::Text> resolutionsLabel;
  engine::Ref<engine::Button> previousResolutionButton, nextResolutionButton;
  engine::Ref<engine::Text> noteNamesLabel;
  engine::Ref<engine::Button> previousNoteNamesButton, nextNoteNamesButton;
  engine::Ref<AwesomeToggle> colorblindModeToggle;
  engine::Ref<engine::Text> noteColorsPresetLabel;
  engine::Ref<engine::Button> previousNoteColorsPresetButton, nextNoteColorsPresetButton;
  engine::Ref<engine::RectTransform> activeNoteColorsParent;
  engine::Ref<engine::Text> notesVolumeLabel;
  engine::Ref<engine::Slider> notesVolumeSlider;
  engine::Ref<engine::Text> metronomeVolumeLabel;
  engine::Ref<engine::Slider> metronomeVolumeSlider;
  engine::Ref<engine::Text> menusVolumeLabel;
  engine::Ref<engine::Slider> menusVolumeSlider;
  engine::Ref<engine::Text> solfegeVoiceLabel;
  engine::Ref<engine::Button> previousSolfegeVoiceButton, nextSolfegeVoiceButton;
  engine::Ref<AwesomeToggle> batterySaverToggle;
  engine::Ref<AwesomeToggle> zoomBarToggle;
  engine::Ref<AwesomeToggle> autoOpenPlaybackLibraryToggle;
  std::vector<engine::Ref<engine::GameObject>> objectsToDisableOnMobile;
  std::vector<engine::Ref<engine::GameObject>> objectsToDisableOnDesktop;
  std::vector<engine::Ref<engine::GameObject>> objectsToDisableOnUWP;
  engine::Ref<engine::Button> privacyPolicyButton;
  engine::Ref<engine::GameObject> privacyPolicyLine;
  engine::Ref<engine::Button> resetNoteColorsButton;
  engine::Ref<engine::Button> resetSettingsButton;
  engine::Ref<engine::Button> backButton;

  // Raised by the back button; the owner puts its own close here.
  CallbackList<> OnCloseSettings;
  // The screen the resolution controls work on.
  SettingsScreenPlatform screen = SettingsScreenPlatform::Engine();

  void Awake() override;
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

  // The controls' handlers.
  void ChangeLanguage(int inc);
  void ChangeResolution(int inc);
  void SetFullscreen(bool on);
  void ChangeNoteNames(int inc);
  void ChangeNoteColorsPreset(int inc);
  void SetColorblindMode(bool on);
  void OnNotesVolumeChanged(float value);
  void OnMetronomeVolumeChanged(float value);
  void OnMenusVolumeChanged(float value);
  void OnBatterySaverChanged(bool on);
  void OnZoomBarChanged(bool on);
  void OnAutoOpenPlaybackLibraryChanged(bool on);
  void OnPrivacyPolicyClick();
  void OnResetSettingsClick();
  void OnResetNoteColorsClick();
  void OnBackClick();
  // Opens the colour chooser of tile `tone`.
  void ChooseNoteColor(int tone);

  // "80%": the value x 100 rounded to the nearest integer, halves to even.
  [[nodiscard]] static std::string VolumeLabel(float value);

  [[nodiscard]] const std::vector<engine::Ref<engine::GameObject>>& NoteColorTiles() const { return noteColorTiles_; }
  [[nodiscard]] int ResolutionIndex() const { return resolutionIndex_; }
  [[nodiscard]] bool IsResolutionChangePending() const { return applyResolutionRoutine_.valid() && !applyResolutionRoutine_.isDone(); }
  [[nodiscard]] const std::optional<WindowSize>& LastWindowSize() const { return lastWindowSize_; }

 private:
  void CreateNoteColorTiles();
  void SetValuesFromUserSettings();
  void ShowColorblindMode(bool on);
  void UpdateNoteColorTiles();
  void SetActiveNoteColorsListeners();
  void ShowResetNoteColorsButton();
  void ShowCurrentResolution();
  void WireControls();
  engine::Routine ApplyResolution(engine::Resolution resolution);

  int resolutionIndex_ = 0;
  engine::RoutineHandle applyResolutionRoutine_;
  std::vector<engine::Resolution> allResolutions_;
  std::vector<engine::Resolution> resolutions_;
  std::optional<WindowSize> lastWindowSize_;
  bool isCurrentResolutionStandard_ = false;
  int nNoteNames_ = 0;
  int nNoteColorsPresets_ = 0;
  std::vector<LanguageZone> languages_;
  std::vector<engine::Ref<engine::GameObject>> noteColorTiles_;
  bool isStarted_ = false;
  Callback<void()> languageChanged_;
  Callback<void(const ScreenManager::ScreenSizeChangeEventArgs&)> screenSizeChanged_;
};

}  // namespace melodeck
