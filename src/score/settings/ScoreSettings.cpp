/*
 * Turns the display switches of a score into JSON text and back, and keeps the active settings in
 * step with the file. Load parses the file, checks it through FromJson and puts the result in
 * Active, or puts defaults there on failure. Save goes the other way: it stamps the current
 * version, builds the text with ToJsonText and writes it. Parsing errors travel as exceptions,
 * which Load and Save turn into a logged warning and a false result.
 */
#include "score/settings/ScoreSettings.h"

#include <stdexcept>

#include "engine/io/FileSystem.h"
#include "engine/json/Json.h"
#include "engine/log/Debug.h"
#include "score/settings/ScoreSettingsConverter.h"

namespace melodeck {

using engine::Json;

void ScoreSettings::LoadDefault() { Active = std::make_shared<ScoreSettings>(); }

bool ScoreSettings::Exists(const std::filesystem::path& settingsPath) { return engine::FileSystem::Exists(settingsPath); }

ScoreSettings ScoreSettings::FromJsonText(const std::string& text) { return FromJson(engine::JsonText::Parse(text)); }

ScoreSettings ScoreSettings::FromJson(const engine::Json& root) {
  if (!root.is_object()) throw std::runtime_error("The score settings file holds no object");
  ScoreSettings s;
  // Clears the member defaults first, so a switch absent from the file reads as false. An empty
  // object thus gives useNoteColors = false, while LoadDefault gives true.
  s.useNoteColors = s.useNoteFaces = s.useNoteAnimationsZoom = s.useNoteAnimations = s.useRhythmicSheet = s.usePanoramicMode = false;
  auto readBool = [](const std::string& key, const Json& v) {
    if (!v.is_boolean()) throw std::runtime_error("\"" + key + "\" is not true or false");
    return v.get<bool>();
  };
  for (const auto& [key, v] : root.items()) {
    if (key == "ProgramVersion") {
      // A fractional number such as 1.0 is rejected too, since the JSON library stores it as a
      // float.
      if (!v.is_number_integer()) throw std::runtime_error("\"ProgramVersion\" is not a number");
      s.ProgramVersion = v.get<int>();
    } else if (key == "UseNoteColors") {
      s.useNoteColors = readBool(key, v);
    } else if (key == "UseNoteFaces") {
      s.useNoteFaces = readBool(key, v);
    } else if (key == "UseNoteAnimationsZoom") {
      s.useNoteAnimationsZoom = readBool(key, v);
    } else if (key == "UseNoteAnimations") {
      s.useNoteAnimations = readBool(key, v);
    } else if (key == "UseRhythmicSheet") {
      s.useRhythmicSheet = readBool(key, v);
    } else if (key == "UsePanoramicMode") {
      s.usePanoramicMode = readBool(key, v);
    } else if (key == "UseSolfegeVoices") {
      // An explicit null means no value here, while the display switches above reject null.
      if (v.is_null()) s.UseSolfegeVoices.reset();
      else s.UseSolfegeVoices = readBool(key, v);
    } else if (key == "Instrument") {
      s.Instrument = ScoreSettingsConverter::ReadInstrument(v);
    }
  }
  s.RunCompatibilityUpdates();
  return s;
}

bool ScoreSettings::Load(const std::filesystem::path& settingsPath) {
  try {
    // The settings are complete before the assignment, so an error while parsing never leaves a
    // half-read object in Active.
    Active = std::make_shared<ScoreSettings>(FromJson(engine::JsonText::ParseFile(settingsPath)));
    return true;
  } catch (const std::exception& e) {
    engine::Debug::LogWarning(e.what());
    LoadDefault();
    return false;
  }
}

std::string ScoreSettings::ToJsonText() const {
  Json j;
  j["ProgramVersion"] = ProgramVersion;
  j["UseNoteColors"] = useNoteColors;
  j["UseNoteFaces"] = useNoteFaces;
  j["UseNoteAnimationsZoom"] = useNoteAnimationsZoom;
  j["UseNoteAnimations"] = useNoteAnimations;
  j["UseRhythmicSheet"] = useRhythmicSheet;
  j["UsePanoramicMode"] = usePanoramicMode;
  // Both ShouldSerialize methods return false, so these two legacy values are read but dropped
  // from the text on the next save.
  if (ShouldSerializeUseSolfegeVoices() && UseSolfegeVoices) j["UseSolfegeVoices"] = *UseSolfegeVoices;
  if (ShouldSerializeInstrument() && Instrument) j["Instrument"] = ScoreSettingsConverter::WriteInstrument(*Instrument);
  return engine::JsonText::Indented(j);
}

bool ScoreSettings::Save(const std::filesystem::path& settingsPath) {
  // Must come before ToJsonText, which writes this member. The new version stays in the object
  // even when writing fails.
  ProgramVersion = PROGRAM_VERSION;
  try {
    if (settingsPath.has_parent_path()) engine::FileSystem::CreateDirectories(settingsPath.parent_path());
    engine::FileSystem::WriteAllTextAtomic(settingsPath, ToJsonText());
    return true;
  } catch (const std::exception& e) {
    engine::Debug::LogWarning(e.what());
    return false;
  }
}

}  // namespace melodeck
