// Writing and reading the user settings file.
#include <algorithm>
#include <functional>
#include <map>
#include <string>

#include "engine/io/FileSystem.h"
#include "engine/io/Paths.h"
#include "engine/json/Json.h"
#include "engine/log/Debug.h"
#include "framework/LanguageConfiguration.h"
#include "framework/settings/LanguageEnumConverter.h"
#include "framework/settings/SettingsEnumNames.h"
#include "framework/settings/UserSettings.h"

namespace melodeck {

namespace fs = std::filesystem;
using engine::Json;

namespace {

// A float as the shortest text that reads back as the same float (0.8, not 0.800000011920929).
Json FloatJson(float value) { return std::stod(engine::JsonText::FormatFloat(value)); }

// An empty text is written as null, and ReadText with nullable set turns null back into an empty
// text, so an unset path survives a save and a load.
Json TextOrNull(const std::string& text) { return text.empty() ? Json(nullptr) : Json(text); }

std::string ColorText(const engine::Color& c) { return "#" + c.ToHex(true); }

}  // namespace

// Applies the keys of a settings object to a fresh UserSettings. Each key goes through its
// setter in the file's order; a key that is missing or cannot be read takes that field's default.
class UserSettingsReader {
 public:
  explicit UserSettingsReader(std::string username) : username_(std::move(username)) {}

  // Walks the file's keys once, letting a handler per known key check and apply its value, then
  // fills the gaps through ApplyMissingDefaults. Keys without a handler are skipped without a
  // warning.
  std::shared_ptr<UserSettings> Read(const Json& root) {
    auto s = std::make_shared<UserSettings>();
    s_ = s.get();
    // A handler returns true only when it accepted the value. In the form "test && (assignment,
    // true)" the test keeps a value of the wrong type from reaching get or a setter, and the comma
    // makes the whole expression true even when the assigned value is 0 or false.
    const std::map<std::string, std::function<bool(const Json&)>> handlers = {
        {"Name", [&](const Json& v) { return ReadText(v, s_->Name, false) && UserSettings::IsValidUserName(s_->Name); }},
        {"ProgramVersion", [&](const Json& v) { return v.is_number_integer() && (s_->ProgramVersion = v.get<int>(), true); }},
        {"AutoOpenPlaybackLibrary", [&](const Json& v) { return v.is_boolean() && (s_->AutoOpenPlaybackLibrary = v.get<bool>(), true); }},
        {"LastImportPath", [&](const Json& v) { return ReadText(v, s_->LastImportPath, true); }},
        {"LastExportPath", [&](const Json& v) { return ReadText(v, s_->LastExportPath, true); }},
        {"CustomNoteColors", [&](const Json& v) { return ReadColors(v); }},
        {"UniqueEvents", [&](const Json& v) { return ReadEvents(v); }},
        {"Language", [&](const Json& v) { return ReadLanguage(v); }},
        {"NotesVolume", [&](const Json& v) { return v.is_number() && (s_->SetNotesVolume(v.get<float>()), true); }},
        {"MetronomeVolume", [&](const Json& v) { return v.is_number() && (s_->SetMetronomeVolume(v.get<float>()), true); }},
        {"MenusVolume", [&](const Json& v) { return v.is_number() && (s_->SetMenusVolume(v.get<float>()), true); }},
        {"PerformanceMode", [&](const Json& v) { return ReadEnum<PerformanceMode>(v, [&](auto e) { s_->SetPerformanceMode(e); }); }},
        {"IsZoomBarActive", [&](const Json& v) { return v.is_boolean() && (s_->SetIsZoomBarActive(v.get<bool>()), true); }},
        {"SolfegeVoice", [&](const Json& v) { return ReadEnum<SolfegeVoiceType>(v, [&](auto e) { s_->SetSolfegeVoice(e); }); }},
        {"NoteNames", [&](const Json& v) { return ReadEnum<NoteNames>(v, [&](auto e) { s_->SetNoteNames(e); }); }},
        {"NoteColorsPreset", [&](const Json& v) { return ReadEnum<NoteColorsPreset>(v, [&](auto e) { s_->SetNoteColorsPreset(e); }); }},
        {"ColorBlindMode", [&](const Json& v) { return v.is_boolean() && (s_->colorBlindMode = v.get<bool>(), true); }},
    };
    s_->customNoteColors = {};
    for (auto& c : s_->customNoteColors) c = engine::Color(0, 0, 0, 0);
    for (const auto& [key, value] : root.items()) {
      auto handler = handlers.find(key);
      if (handler == handlers.end()) continue;
      if (handler->second(value)) {
        // Only accepted keys are recorded, so a rejected value is handled like a missing key.
        // Fields that ApplyMissingDefaults does not name keep what the constructor gave them.
        applied_.push_back(key);
      } else {
        engine::Debug::LogWarning("Settings: the value of \"" + key + "\" cannot be read; its default is used");
      }
    }
    // Must follow the loop, because the defaults for the note names and the voice depend on the
    // language, wherever that key stood in the file.
    ApplyMissingDefaults();
    return s;
  }

 private:
  [[nodiscard]] bool Has(const std::string& key) const { return std::find(applied_.begin(), applied_.end(), key) != applied_.end(); }

  static bool ReadText(const Json& v, std::string& target, bool nullable) {
    if (v.is_null() && nullable) {
      target.clear();
      return true;
    }
    if (!v.is_string()) return false;
    target = v.get<std::string>();
    return true;
  }

  template <class E, class Set>
  static bool ReadEnum(const Json& v, Set set) {
    auto value = engine::EnumFromJson<E>(v);
    if (!value) return false;
    set(*value);
    return true;
  }

  // A zone that reads correctly is still refused unless it is among the enabled languages;
  // ApplyMissingDefaults then falls back to zh_cn.
  bool ReadLanguage(const Json& v) {
    auto zone = LanguageEnumConverter().Read(v);
    const auto enabled = LanguageConfiguration::GetEnabledLanguages();
    if (!zone || std::find(enabled.begin(), enabled.end(), *zone) == enabled.end()) return false;
    SetLanguage(*zone);
    return true;
  }

  // Keeps an exception from the setter inside the reader. Without the catch it would leave Read
  // and make Load discard all the other settings; with it, the key still counts as read and the
  // rest is applied.
  void SetLanguage(LanguageZone zone) {
    try {
      s_->SetLanguage(zone);
    } catch (const std::exception& e) {
      engine::Debug::LogWarning(e.what());
    }
  }

  // Entries that are not strings are dropped while the key still counts as read, and the set
  // merges duplicates: ["a", 3, "a"] gives one event.
  bool ReadEvents(const Json& v) {
    if (!v.is_array()) return false;
    for (const auto& e : v) {
      if (e.is_string()) s_->UniqueEvents.insert(e.get<std::string>());
    }
    return true;
  }

  // Up to seven colour texts; missing or unreadable entries take the default palette's colour.
  bool ReadColors(const Json& v) {
    if (!v.is_array() || v.size() > NoteColors::TONE_COUNT) return false;
    const auto palette = NoteColors::GenerateBrevantaPresetNoteColors();
    // The loop runs over the tones, not over the file's entries. With three valid texts, tones 0
    // to 2 come from the file and 3 to 6 from the palette without a warning, since only an entry
    // that is present but unreadable is reported.
    for (int i = 0; i < NoteColors::TONE_COUNT; ++i) {
      std::optional<engine::Color> color;
      if (i < static_cast<int>(v.size()) && v[i].is_string()) color = engine::Color::FromHex(v[i].get<std::string>());
      if (i < static_cast<int>(v.size()) && !color) {
        engine::Debug::LogWarning("Settings: custom note colour " + std::to_string(i) + " is not a colour; the default is used");
      }
      s_->customNoteColors[i] = color.value_or(palette[i]);
    }
    return true;
  }

  void ApplyMissingDefaults() {
    // A rejected "Name" has already been written to the field by its handler, so this assignment
    // also removes it.
    if (!Has("Name")) s_->Name = username_;
    if (!Has("Language")) SetLanguage(LanguageZone::zh_cn);
    if (!Has("NotesVolume")) s_->SetNotesVolume(0.8f);
    if (!Has("MetronomeVolume")) s_->SetMetronomeVolume(0.8f);
    if (!Has("MenusVolume")) s_->SetMenusVolume(0.5f);
    if (!Has("IsZoomBarActive")) s_->SetIsZoomBarActive(true);
    // Loaded languages are always offered ones, which all have localised defaults.
    const bool german = s_->language == LanguageZone::de_de, english = s_->language == LanguageZone::en_gb;
    if (!Has("NoteNames")) {
      // With no language in the file, zh_cn is applied above, neither german nor english holds,
      // and the names become DoReMiFaSolLaSi.
      s_->SetNoteNames(german ? NoteNames::CDEFGAH : english ? NoteNames::CDEFGAB : NoteNames::DoReMiFaSolLaSi);
    }
    if (!Has("SolfegeVoice")) {
      s_->SetSolfegeVoice(english ? SolfegeVoiceType::DoReMiFaSolLaTi : SolfegeVoiceType::DoReMiFaSolLaSiWithAccidentals);
    }
    if (!Has("NoteColorsPreset")) s_->SetNoteColorsPreset(NoteColorsPreset::Brevanta);
    if (!Has("CustomNoteColors")) s_->ResetCustomNoteColors();
  }

  std::string username_;
  UserSettings* s_ = nullptr;
  // Never emptied, so a reader serves one Read; Load makes a new one for each file.
  std::vector<std::string> applied_;
};

// The key names must match the handlers in UserSettingsReader, which skips unknown keys. The order
// of the assignments is the order in the file, and so the order in which the next load calls the
// setters.
std::string UserSettings::ToJsonText() const {
  Json colors = Json::array();
  for (const auto& c : customNoteColors) colors.push_back(ColorText(c));
  Json events = Json::array();
  for (const auto& e : UniqueEvents) events.push_back(e);
  Json j;
  j["Name"] = Name;
  j["ProgramVersion"] = ProgramVersion;
  j["AutoOpenPlaybackLibrary"] = AutoOpenPlaybackLibrary;
  j["LastImportPath"] = TextOrNull(LastImportPath);
  j["LastExportPath"] = TextOrNull(LastExportPath);
  j["CustomNoteColors"] = colors;
  j["UniqueEvents"] = events;
  j["Language"] = LanguageEnumConverter().Write(language);
  j["NotesVolume"] = FloatJson(notesVolume);
  j["MetronomeVolume"] = FloatJson(metronomeVolume);
  j["MenusVolume"] = FloatJson(menusVolume);
  j["PerformanceMode"] = engine::EnumToName(performanceMode);
  j["IsZoomBarActive"] = isZoomBarActive;
  j["SolfegeVoice"] = engine::EnumToName(solfegeVoice);
  j["NoteNames"] = engine::EnumToName(noteNames);
  j["NoteColorsPreset"] = engine::EnumToName(noteColorsPreset);
  j["ColorBlindMode"] = colorBlindMode;
  return engine::JsonText::Indented(j);
}

bool UserSettings::Save() {
  // Stamped before ToJsonText runs so that the file carries the current version; the field keeps
  // the new value even when the save fails.
  ProgramVersion = PROGRAM_VERSION;
  try {
    // Checked before any folder is made, since the name becomes part of the path. The throw is
    // caught below and turns into a warning and false.
    if (!IsValidUserName(Name)) throw std::invalid_argument("Invalid user name '" + Name + "'");
    const fs::path path = UserFilePath(Name);
    engine::FileSystem::CreateDirectories(path.parent_path());
    // ToJsonText finishes before the write begins, so a failure while building the text leaves the
    // existing file untouched.
    engine::FileSystem::WriteAllTextAtomic(path, ToJsonText());
    return true;
  } catch (const std::exception& e) {
    engine::Debug::LogWarning(e.what());
    return false;
  }
}

bool UserSettings::Load(const std::string& username) {
  try {
    if (!IsValidUserName(username)) throw std::invalid_argument("Invalid user name '" + username + "'");
    const fs::path path = UserFilePath(username);
    Json root;
    try {
      root = engine::JsonText::ParseFile(path);
      if (!root.is_object()) throw engine::JsonError("The settings file holds no object");
    } catch (const engine::JsonError&) {
      // Set the malformed file aside whole, so that the next save does not destroy it.
      fs::path backup = path;
      backup += ".bak";
      // Replace lets a newer backup take the place of an older one, so one set-aside copy is kept.
      engine::FileSystem::Move(path, backup, engine::RenameMode::Replace);
      throw;
    }
    // The setters raise their events while Read runs, before Active is replaced, so a listener
    // that looks at Active then still finds the earlier settings.
    auto settings = UserSettingsReader(username).Read(root);
    Active = settings;
    const fs::path lastUser = LastUserFilePath();
    engine::FileSystem::CreateDirectories(lastUser.parent_path());
    engine::FileSystem::WriteAllTextAtomic(lastUser, username);
    return true;
  } catch (const std::exception& e) {
    engine::Debug::LogWarning(e.what());
    // Also reached when recording the last user fails after Active was set, so Active has to be
    // emptied to agree with the false result.
    Active.reset();
    return false;
  }
}

}  // namespace melodeck
