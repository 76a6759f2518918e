#pragma once

#include <filesystem>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>

#include "engine/state/ActiveField.h"
#include "score/settings/Instrument.h"

namespace melodeck {

// The display switches of one score, stored beside it as "scoresettings.json". Active holds the
// settings of the open score.
class ScoreSettings {
 public:
  static constexpr int PROGRAM_VERSION = 13113;

  int ProgramVersion = 0;
  // The settings of the open score, defaults at first; held by the application object (or a test).
  static inline engine::ActiveField<ScoreSettings, true> Active;

  // Read from older files only, never written: settings that later moved into the score.
  std::optional<bool> UseSolfegeVoices;
  std::optional<melodeck::Instrument> Instrument;

  // A new instance has the defaults of LoadDefault.
  ScoreSettings() = default;

  static void LoadDefault();
  [[nodiscard]] static bool Exists(const std::filesystem::path& settingsPath);
  // Makes the file's settings active; on any failure logs a warning, makes the defaults active
  // and returns false.
  static bool Load(const std::filesystem::path& settingsPath);
  // Parses a settings text; throws std::runtime_error when it is not a settings object.
  [[nodiscard]] static ScoreSettings FromJsonText(const std::string& text);
  [[nodiscard]] static ScoreSettings FromJson(const nlohmann::ordered_json& root);

  // Writes the file atomically (creating its folder); a failure logs a warning and returns false.
  [[nodiscard]] bool Save(const std::filesystem::path& settingsPath);
  [[nodiscard]] std::string ToJsonText() const;

  [[nodiscard]] bool ShouldSerializeInstrument() const { return false; }
  [[nodiscard]] bool ShouldSerializeUseSolfegeVoices() const { return false; }

  [[nodiscard]] bool UseNoteColors() const { return useNoteColors; }
  void SetUseNoteColors(bool value) { useNoteColors = value; }
  [[nodiscard]] bool UseNoteFaces() const { return useNoteFaces; }
  void SetUseNoteFaces(bool value) { useNoteFaces = value; }
  [[nodiscard]] bool UseNoteAnimationsZoom() const { return useNoteAnimationsZoom; }
  void SetUseNoteAnimationsZoom(bool value) { useNoteAnimationsZoom = value; }
  [[nodiscard]] bool UseNoteAnimations() const { return useNoteAnimations; }
  void SetUseNoteAnimations(bool value) { useNoteAnimations = value; }
  [[nodiscard]] bool UseRhythmicSheet() const { return useRhythmicSheet; }
  void SetUseRhythmicSheet(bool value) { useRhythmicSheet = value; }
  [[nodiscard]] bool UsePanoramicMode() const { return usePanoramicMode; }
  void SetUsePanoramicMode(bool value) { usePanoramicMode = value; }

  bool operator==(const ScoreSettings&) const = default;

 private:
  void RunCompatibilityUpdates() {}

  bool useNoteColors = true;
  bool useNoteFaces = true;
  bool useNoteAnimationsZoom = false;
  bool useNoteAnimations = true;
  bool useRhythmicSheet = false;
  bool usePanoramicMode = false;
};

}  // namespace melodeck
