#pragma once

#include <array>
#include <filesystem>
#include <memory>
#include <optional>
#include <set>
#include <string>

#include "engine/math/Color.h"
#include "engine/state/ActiveField.h"
#include "framework/LanguageZone.h"
#include "framework/settings/NoteColors.h"
#include "framework/settings/NoteColorsPreset.h"
#include "framework/settings/NoteNames.h"
#include "framework/settings/PerformanceMode.h"
#include "framework/settings/SolfegeVoiceType.h"

namespace melodeck {

// The preferences of the person using the app, stored per user name under "Users". Setting a
// property raises its change event on the bus synchronously.
class UserSettings {
 public:
  static constexpr const char* DEFAULT_USER_NAME = "Default";
  static constexpr const char* USERS_FOLDER = "Users";
  static constexpr const char* USER_FILE = "settings.json";
  static constexpr int PROGRAM_VERSION = 13113;

  // The loaded settings; empty until a load or Initialize.
  // The loaded settings, empty until a load; held by the application object (or a test).
  static inline engine::ActiveField<UserSettings> Active;

  std::string Name;
  int ProgramVersion = 0;
  bool AutoOpenPlaybackLibrary = false;
  std::string LastImportPath;
  std::string LastExportPath;
  std::set<std::string> UniqueEvents;

  UserSettings();

  // Loads "Default" when its file exists and loads; otherwise the defaults become active (and are
  // saved when doSave says so). True when the file was loaded.
  static bool Initialize(bool doSave);
  [[nodiscard]] static bool Exists(const std::string& username);
  // Reads the user's file into Active and records the user in "Internal/last_user.txt". A file
  // that cannot be read or parsed logs a warning, empties Active and returns false.
  static bool Load(const std::string& username);
  // The defaults (language Chinese, volumes 0.8/0.8/0.5, the Brevanta palette); writes nothing.
  [[nodiscard]] static std::shared_ptr<UserSettings> GetDefault();
  // Empty when the user's file exists or the save fails.
  [[nodiscard]] static std::shared_ptr<UserSettings> Create(const std::string& username, LanguageZone languageZone);
  static bool Delete(const std::string& username);
  static bool LoadLastUser();

  // True when `username` is a plain folder name (no separators, not "." or "..").
  [[nodiscard]] static bool IsValidUserName(const std::string& username);
  [[nodiscard]] static std::filesystem::path UserFilePath(const std::string& username);
  [[nodiscard]] static std::filesystem::path LastUserFilePath();

  [[nodiscard]] bool Save();
  void ResetSettings();
  void LoadLocalizedDefaultSettings();
  void ResetCustomNoteColors();
  void SetCustomNoteColor(int tone, const engine::Color& color);
  [[nodiscard]] engine::Color GetCustomNoteColor(int tone) const;
  [[nodiscard]] engine::Color GetActiveNoteColor(int tone) const;
  // The localised name of pitch step 0..6 (C to B) with its alteration, in the note-name scheme.
  [[nodiscard]] std::string GetLocalizedSemitoneNameOf(int toneInOctave, int alter) const;

  [[nodiscard]] LanguageZone Language() const { return language; }
  void SetLanguage(LanguageZone zone);
  [[nodiscard]] float NotesVolume() const { return notesVolume; }
  void SetNotesVolume(float value);
  [[nodiscard]] float MetronomeVolume() const { return metronomeVolume; }
  void SetMetronomeVolume(float value);
  [[nodiscard]] float MenusVolume() const { return menusVolume; }
  void SetMenusVolume(float value);
  [[nodiscard]] melodeck::PerformanceMode PerformanceMode() const { return performanceMode; }
  void SetPerformanceMode(melodeck::PerformanceMode mode);
  [[nodiscard]] bool IsZoomBarActive() const { return isZoomBarActive; }
  void SetIsZoomBarActive(bool active);
  [[nodiscard]] SolfegeVoiceType SolfegeVoice() const { return solfegeVoice; }
  void SetSolfegeVoice(SolfegeVoiceType voice);
  [[nodiscard]] melodeck::NoteNames NoteNames() const { return noteNames; }
  void SetNoteNames(melodeck::NoteNames names);
  [[nodiscard]] melodeck::NoteColorsPreset NoteColorsPreset() const { return noteColorsPreset; }
  void SetNoteColorsPreset(melodeck::NoteColorsPreset preset);
  [[nodiscard]] bool ColorBlindMode() const { return colorBlindMode; }
  void SetColorBlindMode(bool value) { colorBlindMode = value; }

  // The settings file's text (indented JSON, keys in file order).
  [[nodiscard]] std::string ToJsonText() const;

 private:
  friend class UserSettingsReader;

  // The defaults without raising events or loading a translation sheet.
  [[nodiscard]] static std::shared_ptr<UserSettings> QuietDefaults();

  LanguageZone language = LanguageZone::da_dk;
  float notesVolume = 0.0f;
  float metronomeVolume = 0.0f;
  float menusVolume = 0.0f;
  melodeck::PerformanceMode performanceMode = melodeck::PerformanceMode::Normal;
  bool isZoomBarActive = false;
  SolfegeVoiceType solfegeVoice = SolfegeVoiceType::DoReMiFaSolLaSiWithAccidentals;
  melodeck::NoteNames noteNames = melodeck::NoteNames::CDEFGAB;
  melodeck::NoteColorsPreset noteColorsPreset = melodeck::NoteColorsPreset::Brevanta;
  bool colorBlindMode = false;
  NoteColors::ToneColors customNoteColors{};
  // The preset's own colours; empty while the custom colours are the active palette.
  std::optional<NoteColors::ToneColors> presetNoteColors = NoteColors::GenerateBrevantaPresetNoteColors();
};

}  // namespace melodeck
