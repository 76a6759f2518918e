/*
 * Holds one user's preferences and manages user profiles, each a folder under the persistent data
 * path. Apart from SetLanguage, the setters here raise a change event after storing the value, so
 * listeners can read the new state at once. Volumes and the performance mode skip the event when
 * nothing changes; the other setters raise it each time. GetDefault goes through these setters and
 * so loads a language and notifies listeners, while QuietDefaults writes the fields directly.
 */
#include "framework/settings/UserSettings.h"

#include <algorithm>
#include <stdexcept>

#include "engine/io/FileSystem.h"
#include "engine/io/Paths.h"
#include "engine/log/Debug.h"
#include "framework/Events.h"
#include "framework/Language.h"
#include "framework/LanguageTypeExtensions.h"
#include "framework/settings/ActiveNoteColorsChangeEvent.h"
#include "framework/settings/MenusVolumeChangeEvent.h"
#include "framework/settings/MetronomeVolumeChangeEvent.h"
#include "framework/settings/NoteNamesChangeEvent.h"
#include "framework/settings/NoteNamesExtensions.h"
#include "framework/settings/NotesVolumeChangeEvent.h"
#include "framework/settings/PerformanceModeChangeEvent.h"
#include "framework/settings/SolfegeVoiceChangeEvent.h"
#include "framework/settings/ZoomBarChangeEvent.h"
#include "engine/platform/QualitySettings.h"

namespace melodeck {

namespace fs = std::filesystem;

namespace {

// The squared distance below which two colours count as the same.
constexpr float COLOR_EPSILON = 9.99999944e-11f;

// The limit is on the squared distance, so colours about 0.00001 apart count as different. One
// step of a 0 to 255 channel, about 0.0039, is far above it.
bool SameColor(const engine::Color& x, const engine::Color& y) {
  float dr = x.r - y.r, dg = x.g - y.g, db = x.b - y.b, da = x.a - y.a;
  return dr * dr + dg * dg + db * db + da * da < COLOR_EPSILON;
}

// Guards the unchecked array indexing in the colour accessors: 0 to 6 pass, 7 throws.
void CheckTone(int tone) {
  if (tone < 0 || tone >= NoteColors::TONE_COUNT) throw std::out_of_range("Note colour index out of range: " + std::to_string(tone));
}

}  // namespace

UserSettings::UserSettings() = default;

bool UserSettings::IsValidUserName(const std::string& username) {
  // The name is a folder's name: no longer than a file system takes one.
  constexpr size_t maxNameBytes = 255;
  // The name is appended to a path as one component, hence no separators or dot names. The size
  // counts bytes, not characters: 100 characters of three bytes each are too long.
  if (username.empty() || username.size() > maxNameBytes || username == "." || username == "..") return false;
  return std::none_of(username.begin(), username.end(), [](char c) { return c == '/' || c == '\\' || c == '\0'; });
}

// Does no checking of its own. Validate the name first, since an absolute path on the right of the
// / operator would replace the data folder.
fs::path UserSettings::UserFilePath(const std::string& username) {
  return engine::Paths::persistentDataPath() / USERS_FOLDER / username / USER_FILE;
}

fs::path UserSettings::LastUserFilePath() { return engine::Paths::persistentDataPath() / "Internal" / "last_user.txt"; }

bool UserSettings::Exists(const std::string& username) {
  // The name is validated first, so an invalid one never reaches the file system.
  return IsValidUserName(username) && engine::FileSystem::Exists(UserFilePath(username));
}

// True means the stored default user was loaded. False means fresh defaults are in use, whether or
// not they were saved.
bool UserSettings::Initialize(bool doSave) {
  if (Exists(DEFAULT_USER_NAME) && Load(DEFAULT_USER_NAME)) return true;
  Active = GetDefault();
  // A failed save logged why; the defaults hold for this run.
  if (doSave && !Active->Save()) engine::Debug::LogWarning("The default settings are kept in memory only");
  return false;
}

// Raises no events and loads no language texts. The volumes, note names and voice repeat what
// ResetSettings gives for zh_cn, so change both places together.
std::shared_ptr<UserSettings> UserSettings::QuietDefaults() {
  auto s = std::make_shared<UserSettings>();
  s->Name = DEFAULT_USER_NAME;
  s->language = LanguageZone::zh_cn;
  s->notesVolume = 0.8f;
  s->metronomeVolume = 0.8f;
  s->menusVolume = 0.5f;
  s->isZoomBarActive = true;
  s->noteNames = melodeck::NoteNames::DoReMiFaSolLaSi;
  s->solfegeVoice = SolfegeVoiceType::DoReMiFaSolLaSiWithAccidentals;
  s->customNoteColors = NoteColors::GenerateBrevantaPresetNoteColors();
  s->presetNoteColors = NoteColors::GenerateBrevantaPresetNoteColors();
  return s;
}

std::shared_ptr<UserSettings> UserSettings::GetDefault() {
  auto s = std::make_shared<UserSettings>();
  s->Name = DEFAULT_USER_NAME;
  // Must come before ResetSettings, which picks note names and voice by the language.
  s->SetLanguage(LanguageZone::zh_cn);
  s->customNoteColors = NoteColors::GenerateBrevantaPresetNoteColors();
  s->colorBlindMode = false;
  s->SetNoteColorsPreset(melodeck::NoteColorsPreset::Brevanta);
  s->SetSolfegeVoice(SolfegeVoiceType::DoReMiFaSolLaSiWithAccidentals);
  s->SetIsZoomBarActive(true);
  s->ResetSettings();
  s->ResetCustomNoteColors();
  return s;
}

// Returns nullptr for an invalid name, a name already in use or a failed save. The new profile is
// returned to the caller without being assigned to Active here.
std::shared_ptr<UserSettings> UserSettings::Create(const std::string& username, LanguageZone languageZone) {
  if (!IsValidUserName(username) || Exists(username)) return nullptr;
  auto s = GetDefault();
  s->Name = username;
  s->SetLanguage(languageZone);
  return s->Save() ? s : nullptr;
}

// Removes the user's whole folder, not just the settings file. A folder without a settings file
// does not count as a user and is left alone.
bool UserSettings::Delete(const std::string& username) {
  if (!Exists(username)) return false;
  const fs::path users = engine::Paths::persistentDataPath() / USERS_FOLDER;
  engine::FileSystem::DeleteRecursive(users / username, users);
  return true;
}

// A missing, unreadable or empty file gives false rather than an exception. The text is handed to
// Load as read, with no trimming here.
bool UserSettings::LoadLastUser() {
  const fs::path path = LastUserFilePath();
  if (!engine::FileSystem::Exists(path)) return false;
  std::string name;
  try {
    name = engine::FileSystem::ReadAllText(path);
  } catch (const std::exception& e) {
    engine::Debug::LogWarning(e.what());
    return false;
  }
  if (name.empty()) return false;
  return Load(name);
}

// Leaves the language, the custom colours and the zoom bar as they are. Setters that find their
// value unchanged stay silent.
void UserSettings::ResetSettings() {
  SetNotesVolume(0.8f);
  SetMetronomeVolume(0.8f);
  SetMenusVolume(0.5f);
  SetNoteColorsPreset(melodeck::NoteColorsPreset::Brevanta);
  colorBlindMode = false;
  // Uses the current language, and throws for one without defaults; the volumes and colour preset
  // above have been changed by then.
  LoadLocalizedDefaultSettings();
  SetPerformanceMode(melodeck::PerformanceMode::Normal);
}

// Chooses the spelling and the sung syllables together: German gets H for B, English gets letters
// with a sung Ti, Portuguese and Chinese get Si for both.
void UserSettings::LoadLocalizedDefaultSettings() {
  switch (language) {
    case LanguageZone::de_de:
      SetNoteNames(melodeck::NoteNames::CDEFGAH);
      SetSolfegeVoice(SolfegeVoiceType::DoReMiFaSolLaSiWithAccidentals);
      return;
    case LanguageZone::en_gb:
      SetNoteNames(melodeck::NoteNames::CDEFGAB);
      SetSolfegeVoice(SolfegeVoiceType::DoReMiFaSolLaTi);
      return;
    case LanguageZone::pt_pt:
    case LanguageZone::zh_cn:
      SetNoteNames(melodeck::NoteNames::DoReMiFaSolLaSi);
      SetSolfegeVoice(SolfegeVoiceType::DoReMiFaSolLaSiWithAccidentals);
      return;
    default:
      throw std::invalid_argument("Unknown LanguageZone " + LanguageTypeExtensions::EnumName(language));
  }
}

void UserSettings::ResetCustomNoteColors() {
  const auto palette = NoteColors::GenerateBrevantaPresetNoteColors();
  // Raises one colour event for each tone, seven in all, even if every colour was already the
  // default.
  for (int tone = 0; tone < NoteColors::TONE_COUNT; ++tone) SetCustomNoteColor(tone, palette[tone]);
}

void UserSettings::SetCustomNoteColor(int tone, const engine::Color& color) {
  CheckTone(tone);
  // A colour within the tolerance leaves the stored one untouched, but the event below is still
  // raised.
  if (!SameColor(customNoteColors[tone], color)) customNoteColors[tone] = color;
  Events::Raise(ActiveNoteColorsChangeEvent{});
}

engine::Color UserSettings::GetCustomNoteColor(int tone) const {
  CheckTone(tone);
  return customNoteColors[tone];
}

engine::Color UserSettings::GetActiveNoteColor(int tone) const {
  CheckTone(tone);
  // A ready-made preset takes precedence; the user's own colours show only while presetNoteColors
  // is empty.
  return presetNoteColors ? (*presetNoteColors)[tone] : customNoteColors[tone];
}

// Builds a text id from the scheme's table and the alteration, then translates it. With CDEFGAB,
// tone 3 and alter 1 give "note-f-sharp"; with CDEFGAH, tone 6 and alter -1 give "note-b-h-flat".
// The tone is a scale step from 0 to 6, not a semitone.
std::string UserSettings::GetLocalizedSemitoneNameOf(int toneInOctave, int alter) const {
  static constexpr const char* cdeb[] = {"note-c", "note-d", "note-e", "note-f", "note-g", "note-a", "note-b"};
  static constexpr const char* cdeh[] = {"note-c-h", "note-d-h", "note-e-h", "note-f-h", "note-g-h", "note-a-h", "note-b-h"};
  static constexpr const char* doremisi[] = {"note-do", "note-re", "note-mi", "note-fa", "note-sol", "note-la", "note-si"};
  static constexpr const char* doremiti[] = {"note-do", "note-re", "note-mi", "note-fa", "note-sol", "note-la", "note-ti"};
  const char* const* table = nullptr;
  const char* scheme = nullptr;
  switch (noteNames) {
    case melodeck::NoteNames::CDEFGAB: table = cdeb, scheme = "CDEB"; break;
    case melodeck::NoteNames::CDEFGAH: table = cdeh, scheme = "CDEH"; break;
    case melodeck::NoteNames::DoReMiFaSolLaSi: table = doremisi, scheme = "DoReMiSi"; break;
    case melodeck::NoteNames::DoReMiFaSolLaTi: table = doremiti, scheme = "DoReMiTi"; break;
    default: throw std::invalid_argument("Unknown NoteNames " + NoteNamesExtensions::EnumName(noteNames));
  }
  if (toneInOctave < 0 || toneInOctave > 6) {
    throw std::invalid_argument(std::string("SemitoneToLocalizedSemitoneName") + scheme + " called with " + std::to_string(toneInOctave));
  }
  std::string id = table[toneInOctave];
  // Only the sign counts, so a double sharp gets the same name as a single one.
  if (alter >= 1) id += "-sharp";
  else if (alter <= -1) id += "-flat";
  return melodeck::Language::Get(id);
}

// Changes the loaded texts only; note names and voice keep their values until
// LoadLocalizedDefaultSettings runs.
void UserSettings::SetLanguage(LanguageZone zone) {
  language = zone;
  melodeck::Language::Load(zone, false);
}

void UserSettings::SetNotesVolume(float value) {
  // Clamping comes before the comparison, so asking for 1.5 when the volume is already 1 raises
  // nothing.
  value = std::clamp(value, 0.0f, 1.0f);
  if (value == notesVolume) return;
  notesVolume = value;
  NotesVolumeChangeEvent e;
  e.Volume = value;
  Events::Raise(e);
}

void UserSettings::SetMetronomeVolume(float value) {
  value = std::clamp(value, 0.0f, 1.0f);
  if (value == metronomeVolume) return;
  metronomeVolume = value;
  MetronomeVolumeChangeEvent e;
  e.Volume = value;
  Events::Raise(e);
}

void UserSettings::SetMenusVolume(float value) {
  value = std::clamp(value, 0.0f, 1.0f);
  if (value == menusVolume) return;
  menusVolume = value;
  MenusVolumeChangeEvent e;
  e.Volume = value;
  Events::Raise(e);
}

void UserSettings::SetPerformanceMode(melodeck::PerformanceMode mode) {
  // Setting the current mode again neither writes the sync count nor raises the event.
  if (mode == performanceMode) return;
  // Applied before the event, so listeners run with the new rate already set.
  engine::QualitySettings::set_vSyncCount(mode == melodeck::PerformanceMode::BatterySaver ? 2 : 1);
  performanceMode = mode;
  Events::Raise(PerformanceModeChangeEvent{mode});
}

void UserSettings::SetIsZoomBarActive(bool active) {
  isZoomBarActive = active;
  Events::Raise(ZoomBarChangeEvent{active});
}

void UserSettings::SetSolfegeVoice(SolfegeVoiceType voice) {
  solfegeVoice = voice;
  Events::Raise(SolfegeVoiceChangeEvent{voice});
}

void UserSettings::SetNoteNames(melodeck::NoteNames names) {
  noteNames = names;
  Events::Raise(NoteNamesChangeEvent{names});
}

void UserSettings::SetNoteColorsPreset(melodeck::NoteColorsPreset preset) {
  noteColorsPreset = preset;
  switch (preset) {
    case melodeck::NoteColorsPreset::Colorblind: presetNoteColors = NoteColors::GenerateColorblindPresetNoteColors(); break;
    case melodeck::NoteColorsPreset::Tubes: presetNoteColors = NoteColors::GenerateTubesPresetNoteColors(); break;
    case melodeck::NoteColorsPreset::Brevanta: presetNoteColors = NoteColors::GenerateBrevantaPresetNoteColors(); break;
    // Custom has no ready-made palette; emptying the optional makes GetActiveNoteColor fall back
    // to the user's colours.
    default: presetNoteColors.reset(); break;
  }
  // Raised last, so a listener that calls GetActiveNoteColor already gets the new palette.
  Events::Raise(ActiveNoteColorsChangeEvent{preset});
}

}  // namespace melodeck
