/*
 * Checks how user settings change, raise events, are saved as JSON and are read back, with each
 * test working in a temporary data folder. Record attaches a listener and returns the list it
 * fills, so it is called before the action whose events are counted. Tests of reading put a text
 * in place with WriteSettings, load the user "Default" and look at the static
 * UserSettings::Active. The rest cover user names, the backup of unreadable files, saves that fail
 * and the static project path.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <vector>

#include "engine/io/FileSystem.h"
#include "engine/io/Paths.h"
#include "engine/io/TemporaryFiles.h"
#include "engine/log/LogType.h"
#include "engine/platform/QualitySettings.h"
#include "framework/Events.h"
#include "framework/Language.h"
#include "framework/settings/ActiveNoteColorsChangeEvent.h"
#include "framework/settings/MenusVolumeChangeEvent.h"
#include "framework/settings/MetronomeVolumeChangeEvent.h"
#include "framework/settings/NoteNamesChangeEvent.h"
#include "framework/settings/NoteNamesExtensions.h"
#include "framework/settings/NotesVolumeChangeEvent.h"
#include "framework/settings/Overlord.h"
#include "framework/settings/PerformanceModeChangeEvent.h"
#include "framework/settings/SolfegeVoiceChangeEvent.h"
#include "framework/settings/UserSettings.h"
#include "framework/settings/ZoomBarChangeEvent.h"
#include "support/FaultInjectingFileLayer.h"
#include "support/TestEnvironment.h"

using namespace melodeck;
namespace fs = std::filesystem;
using engine::Color;

namespace {

// Tests run from the checkout's top folder.
const fs::path kGoldenDir = fs::path("tests/framework/settings/data");

// A temporary data folder and an empty event bus.
class UserSettingsTest : public ::testing::Test {
 protected:
  // The data path, the event bus and the active settings are static and outlive a test, so they
  // are reset here and again in TearDown.
  void SetUp() override {
    engine::Paths::SetPersistentDataPath(data_.path());
    Events::ClearForTests();
    UserSettings::Active.reset();
  }
  void TearDown() override {
    Events::ClearForTests();
    UserSettings::Active.reset();
    engine::Paths::Reset();
  }

  void WriteSettings(const std::string& text) {
    const fs::path path = UserSettings::UserFilePath("Default");
    // An output stream does not create folders, and the data folder starts out empty.
    fs::create_directories(path.parent_path());
    // The stream is a temporary that closes at the end of the statement, so the text is on disk
    // before a test loads it.
    std::ofstream(path, std::ios::binary) << text;
  }

  // Subscribes to events of type E and returns the list that collects them. The listener and
  // recorded_ share ownership of the list, so the reference stays valid for the whole test.
  template <class E>
  std::vector<E>& Record() {
    auto list = std::make_shared<std::vector<E>>();
    recorded_.push_back(list);
    Events::AddListener<E>(EventListener<E>::Make([list](const E& e) { list->push_back(e); }));
    return *list;
  }

  testing_support::TempDir data_;
  // Pointers to void can hold lists of different event types, and each still destroys its list as
  // the right type.
  std::vector<std::shared_ptr<void>> recorded_;
};

std::string ReadFile(const fs::path& path) { return engine::FileSystem::ReadAllText(path); }

TEST_F(UserSettingsTest, DefaultsFileMatchesGoldenAndReadsBack) {
  auto& volumes = Record<NotesVolumeChangeEvent>();
  auto& modes = Record<PerformanceModeChangeEvent>();
  auto& colors = Record<ActiveNoteColorsChangeEvent>();
  auto defaults = UserSettings::GetDefault();
  ASSERT_EQ(volumes.size(), 1u);
  EXPECT_FLOAT_EQ(volumes[0].Volume, 0.8f);
  // The default mode is the one a new object already has, and setting an unchanged mode raises
  // nothing.
  EXPECT_TRUE(modes.empty());
  EXPECT_EQ(colors.size(), 2u + 7u);  // preset set twice, then seven custom colours
  EXPECT_EQ(Language::CurrentZone(), LanguageZone::zh_cn);
  EXPECT_EQ(defaults->NoteNames(), NoteNames::DoReMiFaSolLaSi);
  // Building the defaults does not make them the active settings; that takes Load or Initialize.
  EXPECT_EQ(UserSettings::Active, nullptr);

  ASSERT_TRUE(defaults->Save());
  EXPECT_EQ(defaults->ProgramVersion, 13113);
  const std::string written = ReadFile(UserSettings::UserFilePath("Default"));
  // The comparison is byte for byte, so a change to key order, indentation or number format in the
  // saved file fails here.
  EXPECT_EQ(written, ReadFile(kGoldenDir / "default_settings.json"));

  ASSERT_TRUE(UserSettings::Load("Default"));
  // Writing the loaded settings must give the same text again, so nothing is lost or rounded on
  // the way.
  EXPECT_EQ(UserSettings::Active->ToJsonText(), written);
  // A successful Load also records the user's name, which LoadLastUser reads later.
  EXPECT_EQ(ReadFile(UserSettings::LastUserFilePath()), "Default");
}

TEST_F(UserSettingsTest, VolumesClampAndRaiseOnlyOnChange) {
  UserSettings s;
  auto& notes = Record<NotesVolumeChangeEvent>();
  auto& metronome = Record<MetronomeVolumeChangeEvent>();
  auto& menus = Record<MenusVolumeChangeEvent>();
  s.SetNotesVolume(1.7f);
  // 1.7 was clamped to 1.0 before it was stored, so this call changes nothing and the count stays
  // at one.
  s.SetNotesVolume(1.0f);
  EXPECT_EQ(s.NotesVolume(), 1.0f);
  ASSERT_EQ(notes.size(), 1u);
  EXPECT_EQ(notes[0].Volume, 1.0f);
  s.SetMetronomeVolume(-3.0f);
  EXPECT_EQ(s.MetronomeVolume(), 0.0f);
  // -3 is clamped to 0, which is what a new object already holds, so no event is raised.
  EXPECT_TRUE(metronome.empty());
  s.SetMenusVolume(0.25f);
  s.SetMenusVolume(0.25f);
  EXPECT_EQ(menus.size(), 1u);
}

TEST_F(UserSettingsTest, SwitchesRaiseOnEverySet) {
  UserSettings s;
  auto& zoom = Record<ZoomBarChangeEvent>();
  auto& names = Record<NoteNamesChangeEvent>();
  auto& voices = Record<SolfegeVoiceChangeEvent>();
  auto& presets = Record<ActiveNoteColorsChangeEvent>();
  auto& modes = Record<PerformanceModeChangeEvent>();
  // The second pass sets the same values again and still has to raise every event, unlike the
  // volumes.
  for (int i = 0; i < 2; ++i) {
    s.SetIsZoomBarActive(false);
    s.SetNoteNames(NoteNames::CDEFGAB);
    s.SetSolfegeVoice(SolfegeVoiceType::DoReMiFaSolLaSiWithAccidentals);
    s.SetNoteColorsPreset(NoteColorsPreset::Brevanta);
  }
  EXPECT_EQ(zoom.size(), 2u);
  EXPECT_EQ(names.size(), 2u);
  EXPECT_EQ(voices.size(), 2u);
  EXPECT_EQ(presets.size(), 2u);
  s.SetPerformanceMode(PerformanceMode::Normal);
  // Normal is the mode of a new object; like the volumes, the mode raises only when it changes.
  EXPECT_TRUE(modes.empty());
  s.SetPerformanceMode(PerformanceMode::BatterySaver);
  ASSERT_EQ(modes.size(), 1u);
  // The mode also acts on the engine: the vsync count is 2 in battery saver and goes back to 1
  // with Normal.
  EXPECT_EQ(engine::QualitySettings::vSyncCount(), 2);
  s.SetPerformanceMode(PerformanceMode::Normal);
  EXPECT_EQ(engine::QualitySettings::vSyncCount(), 1);
}

TEST_F(UserSettingsTest, CustomColorsShowOnlyUnderCustomPreset) {
  UserSettings s;
  auto& events = Record<ActiveNoteColorsChangeEvent>();
  const Color c(0.1f, 0.2f, 0.3f, 1.0f);
  s.SetNoteColorsPreset(NoteColorsPreset::Tubes);
  const Color tubesE = s.GetActiveNoteColor(2);
  // Stored at once but hidden while the Tubes preset is active; switching to Custom below brings
  // it out.
  s.SetCustomNoteColor(2, c);
  EXPECT_EQ(s.GetActiveNoteColor(2), tubesE);
  s.SetNoteColorsPreset(NoteColorsPreset::Custom);
  EXPECT_EQ(s.GetActiveNoteColor(2), c);
  const Color d(0.9f, 0.8f, 0.7f, 1.0f);
  s.SetCustomNoteColor(2, d);
  EXPECT_EQ(s.GetActiveNoteColor(2), d);
  s.SetCustomNoteColor(2, d);  // unchanged, still raised
  // Two preset changes and three colour changes make five. The colour set under Tubes counts
  // although it was not visible.
  EXPECT_EQ(events.size(), 5u);
  // Colours are numbered 0 to 6, so 7 is the first index out of range.
  EXPECT_THROW(s.SetCustomNoteColor(7, c), std::out_of_range);
}

TEST_F(UserSettingsTest, LocalizedNoteNames) {
  Language::Load(LanguageZone::en_gb, true);
  UserSettings s;
  struct Case { NoteNames names; int step; int alter; std::string id; };
  // Steps count from 0 for C or Do up to 6 for B, H or Ti. Only the sign of the alteration
  // matters: 2 gives the same name as 1, and -2 gives a flat.
  const Case cases[] = {
      {NoteNames::CDEFGAH, 6, -1, "note-b-h-flat"},
      {NoteNames::CDEFGAB, 3, 1, "note-f-sharp"},
      {NoteNames::CDEFGAB, 3, 2, "note-f-sharp"},
      {NoteNames::DoReMiFaSolLaTi, 6, 0, "note-ti"},
      {NoteNames::DoReMiFaSolLaSi, 4, -2, "note-sol-flat"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.id);
    s.SetNoteNames(c.names);
    // Comparing with the language table keeps the test independent of the wording of the
    // translation.
    EXPECT_EQ(s.GetLocalizedSemitoneNameOf(c.step, c.alter), Language::Get(c.id));
    // Guards against an id that the table lacks: both sides above would then agree on the same
    // placeholder text.
    EXPECT_EQ(Language::Get(c.id).find("undefined"), std::string::npos);
  }
  s.SetNoteNames(NoteNames::CDEFGAH);
  try {
    (void)s.GetLocalizedSemitoneNameOf(7, 0);
    ADD_FAILURE();
  } catch (const std::invalid_argument& e) {
    // The message names the converter for this naming and the step it was given.
    EXPECT_STREQ(e.what(), "SemitoneToLocalizedSemitoneNameCDEH called with 7");
  }
  EXPECT_EQ(NoteNamesExtensions::ToLocalizedName(NoteNames::DoReMiFaSolLaTi), Language::Get("do-re-mi-ti"));
  // The cast makes a value that matches no naming, and that throws instead of returning some text.
  EXPECT_THROW((void)NoteNamesExtensions::ToLocalizedName(static_cast<NoteNames>(4)), std::invalid_argument);
}

TEST_F(UserSettingsTest, LocalizedDefaultsByLanguage) {
  UserSettings s;
  struct Case { LanguageZone zone; NoteNames names; SolfegeVoiceType voice; };
  const Case cases[] = {
      {LanguageZone::de_de, NoteNames::CDEFGAH, SolfegeVoiceType::DoReMiFaSolLaSiWithAccidentals},
      {LanguageZone::en_gb, NoteNames::CDEFGAB, SolfegeVoiceType::DoReMiFaSolLaTi},
      {LanguageZone::pt_pt, NoteNames::DoReMiFaSolLaSi, SolfegeVoiceType::DoReMiFaSolLaSiWithAccidentals},
  };
  for (const auto& c : cases) {
    s.SetLanguage(c.zone);
    // The reset picks naming and voice by the current language, so the language has to be set
    // first and has to survive the reset.
    s.ResetSettings();
    EXPECT_EQ(s.NoteNames(), c.names);
    EXPECT_EQ(s.SolfegeVoice(), c.voice);
  }
}

TEST_F(UserSettingsTest, OlderLanguageSpellingsAndKeyOrder) {
  // NoteNames stands before Language on purpose. English defaults to CDEFGAB, so if the language's
  // defaults were applied while its key is read, they would overwrite the CDEFGAH read before it.
  // "enGB" is the older spelling of en_gb, and the unknown key "Extra" must do no harm.
  WriteSettings(R"({"NoteNames": "CDEFGAH", "Language": "enGB", "NotesVolume": 0.3, "NoteColorsPreset": "Custom",
                    "CustomNoteColors": ["#102030FF"], "UniqueEvents": ["hasCreatedDefaultScore"], "Extra": 1})");
  auto& volumes = Record<NotesVolumeChangeEvent>();
  ASSERT_TRUE(UserSettings::Load("Default"));
  const auto& s = *UserSettings::Active;
  EXPECT_EQ(s.Language(), LanguageZone::en_gb);
  EXPECT_EQ(Language::CurrentZone(), LanguageZone::en_gb);
  EXPECT_EQ(s.NoteNames(), NoteNames::CDEFGAH);
  EXPECT_EQ(s.SolfegeVoice(), SolfegeVoiceType::DoReMiFaSolLaTi);  // missing: the language's default
  EXPECT_FLOAT_EQ(s.NotesVolume(), 0.3f);
  EXPECT_FLOAT_EQ(s.MetronomeVolume(), 0.8f);
  EXPECT_FLOAT_EQ(s.MenusVolume(), 0.5f);
  // Loading raises the volume event once, not once for a default and again for the value from the
  // file.
  EXPECT_EQ(volumes.size(), 1u);
  EXPECT_TRUE(s.IsZoomBarActive());
  EXPECT_EQ(s.UniqueEvents, std::set<std::string>{"hasCreatedDefaultScore"});
  EXPECT_EQ(s.GetActiveNoteColor(0), Color::FromBytes(0x10, 0x20, 0x30));
  // Fewer than seven custom colours: the rest come from the default palette.
  EXPECT_EQ(s.GetCustomNoteColor(6), NoteColors::Colors()[6]);
  EXPECT_EQ(s.Name, "Default");
}

TEST_F(UserSettingsTest, FallbacksPerField) {
  // One settings text and the check that its loaded result must pass. Each text spoils some
  // fields, and the checks show that a bad field falls back alone while the others keep their
  // values.
  struct Case {
    const char* name;
    std::string text;
    std::function<void(const UserSettings&)> check;
  };
  const Case cases[] = {
      {"no preset gets the default palette", R"({"CustomNoteColors": []})",
       [](const UserSettings& s) {
         EXPECT_EQ(s.NoteColorsPreset(), NoteColorsPreset::Brevanta);
         EXPECT_EQ(s.GetActiveNoteColor(3), NoteColors::Colors()[3]);
       }},
      {"language not offered", R"({"Language": "da_dk", "MenusVolume": 0.1})",
       [](const UserSettings& s) {
         // Danish is not offered, so the default language is used, yet the volume beside it is
         // still read.
         EXPECT_EQ(s.Language(), LanguageZone::zh_cn);
         EXPECT_FLOAT_EQ(s.MenusVolume(), 0.1f);
       }},
      {"language null", R"({"Language": null, "IsZoomBarActive": false})",
       [](const UserSettings& s) {
         EXPECT_EQ(s.Language(), LanguageZone::zh_cn);
         EXPECT_FALSE(s.IsZoomBarActive());
       }},
      {"unknown enum name", R"({"NoteNames": "XYZ", "PerformanceMode": "Turbo", "ColorBlindMode": true})",
       [](const UserSettings& s) {
         // Unknown names fall back to the defaults, here the naming that belongs to the default
         // language.
         EXPECT_EQ(s.NoteNames(), NoteNames::DoReMiFaSolLaSi);
         EXPECT_EQ(s.PerformanceMode(), PerformanceMode::Normal);
         EXPECT_TRUE(s.ColorBlindMode());
       }},
      {"wrong value types", R"({"NotesVolume": "loud", "Name": 5, "LastImportPath": null})",
       [](const UserSettings& s) {
         EXPECT_FLOAT_EQ(s.NotesVolume(), 0.8f);
         // A name that is a number falls back to "Default", and a null path becomes empty text.
         EXPECT_EQ(s.Name, "Default");
         EXPECT_EQ(s.LastImportPath, "");
       }},
      {"too many colours and a bad one", R"({"CustomNoteColors": ["#000000FF","#000000FF","#000000FF","#000000FF","#000000FF","#000000FF","#000000FF","#000000FF"]})",
       [](const UserSettings& s) { EXPECT_EQ(s.GetCustomNoteColor(0), NoteColors::Colors()[0]); }},
      {"a colour that is no colour", R"({"CustomNoteColors": ["red", "#00FF00"]})",
       [](const UserSettings& s) {
         EXPECT_EQ(s.GetCustomNoteColor(0), NoteColors::Colors()[0]);
         // Here only the bad entry is replaced. The second one is kept, and six digits without
         // alpha mean fully opaque.
         EXPECT_EQ(s.GetCustomNoteColor(1), Color(0, 1, 0, 1));
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    WriteSettings(c.text);
    // Each case overwrites the same file, and Load replaces the active settings of the case
    // before.
    ASSERT_TRUE(UserSettings::Load("Default"));
    c.check(*UserSettings::Active);
  }
}

TEST_F(UserSettingsTest, UnparsableFileFallsBackAndIsKept) {
  // Empty text, null and an array count as broken too: the top level has to be an object.
  for (const std::string text : {"{not json", "", "null", "[1, 2]"}) {
    SCOPED_TRACE(text);
    WriteSettings(text);
    // A new capture for each text, so the count below covers this text alone.
    testing_support::LogCapture log;
    EXPECT_FALSE(UserSettings::Load("Default"));
    // From the second text on, the settings loaded at the end of the previous round were active,
    // so this also shows that a failed Load clears them.
    EXPECT_EQ(UserSettings::Active, nullptr);
    EXPECT_EQ(log.Count(engine::LogType::Warning), 1);
    // False means that no stored settings were loaded; with true as the argument the defaults are
    // created, saved and made active all the same.
    EXPECT_FALSE(UserSettings::Initialize(true));
    ASSERT_NE(UserSettings::Active, nullptr);
    EXPECT_FLOAT_EQ(UserSettings::Active->NotesVolume(), 0.8f);
    fs::path backup = UserSettings::UserFilePath("Default");
    // Appends to the full file name instead of replacing its extension.
    backup += ".bak";
    EXPECT_EQ(ReadFile(backup), text);
    EXPECT_TRUE(UserSettings::Load("Default"));  // the save replaced the broken file
  }
}

TEST_F(UserSettingsTest, RoundTripKeepsValues) {
  auto s = UserSettings::GetDefault();
  // The values from here on differ from the defaults, so a field that is not saved shows up as a
  // difference.
  s->SetLanguage(LanguageZone::de_de);
  s->SetNotesVolume(0.33f);
  s->SetPerformanceMode(PerformanceMode::BatterySaver);
  s->SetNoteColorsPreset(NoteColorsPreset::Custom);
  s->SetCustomNoteColor(4, Color(0.5f, 0.25f, 0.125f, 0.75f));
  s->LastExportPath = "/tmp/out.mid";
  s->UniqueEvents = {"didSeeMelodeckQuickStart", "hasCreatedDefaultScore"};
  s->AutoOpenPlaybackLibrary = true;
  ASSERT_TRUE(s->Save());
  ASSERT_TRUE(UserSettings::Load("Default"));
  const auto& r = *UserSettings::Active;
  // The texts agree although the colour is rounded, since both objects write the same bytes.
  EXPECT_EQ(r.ToJsonText(), s->ToJsonText());
  EXPECT_EQ(r.Language(), LanguageZone::de_de);
  EXPECT_EQ(r.PerformanceMode(), PerformanceMode::BatterySaver);
  const Color c = r.GetActiveNoteColor(4);
  // Colours are saved as one byte per channel: 0.5 * 255 = 127.5 becomes 128, and 0.75 * 255 =
  // 191.25 becomes 191.
  EXPECT_FLOAT_EQ(c.r, 128.0f / 255.0f);
  EXPECT_FLOAT_EQ(c.a, 191.0f / 255.0f);
  EXPECT_EQ(r.LastExportPath, "/tmp/out.mid");
  EXPECT_EQ(r.UniqueEvents.size(), 2u);
}

TEST_F(UserSettingsTest, UsersAndLastUser) {
  EXPECT_FALSE(UserSettings::LoadLastUser());
  // With false no defaults are created, so the user "Default" still does not exist afterwards.
  EXPECT_FALSE(UserSettings::Initialize(false));
  EXPECT_FALSE(UserSettings::Exists("Default"));
  auto created = UserSettings::Create("Ana", LanguageZone::pt_pt);
  ASSERT_NE(created, nullptr);
  // A name that is already in use gives null.
  EXPECT_EQ(UserSettings::Create("Ana", LanguageZone::pt_pt), nullptr);
  ASSERT_TRUE(UserSettings::Load("Ana"));
  // Works now because the Load above recorded "Ana" as the last user.
  EXPECT_TRUE(UserSettings::LoadLastUser());
  EXPECT_EQ(UserSettings::Active->Language(), LanguageZone::pt_pt);
  EXPECT_TRUE(UserSettings::Delete("Ana"));
  // The second call finds nothing to delete and reports that instead of throwing.
  EXPECT_FALSE(UserSettings::Delete("Ana"));
  // A user name from the last-user file never leaves the users folder.
  for (const std::string bad : {"..", "../Ana", "a/b", ""}) {
    SCOPED_TRACE(bad);
    EXPECT_FALSE(UserSettings::Exists(bad));
    EXPECT_FALSE(UserSettings::Load(bad));
    EXPECT_EQ(UserSettings::Create(bad, LanguageZone::en_gb), nullptr);
  }
  fs::create_directories(UserSettings::LastUserFilePath().parent_path());
  std::ofstream(UserSettings::LastUserFilePath()) << "../../escape";
  // The stored name gets the same check as a name passed in directly.
  EXPECT_FALSE(UserSettings::LoadLastUser());
}

TEST_F(UserSettingsTest, ASaveFailingAtAnyStepKeepsTheOldFile) {
  // An old file with a volume other than the default 0.8 has to be there, so that a damaged or
  // half-replaced file can be told from the old one.
  WriteSettings("{\"Name\": \"Default\", \"NotesVolume\": 0.25}");
  auto settings = UserSettings::GetDefault();
  // The settings are built once outside the lambda, so every attempt saves the same values over
  // the same folder.
  testing_support::ExpectEveryWriteFaultLeavesTheFolderAsItWas(data_.path(), [&] { return settings->Save(); });
}

// A settings file nested 100 000 levels deep would crash every start: it is a malformed file,
// set aside whole, and the defaults take over.
TEST_F(UserSettingsTest, ADeeplyNestedFileIsSetAsideAndTheDefaultsTakeOver) {
  // The brackets are balanced, so the depth is what makes the text unacceptable. The language
  // comes after them: if the file were read in part, English would be active instead of the
  // default.
  const std::string deep = "{\"Name\": " + std::string(100000, '[') + std::string(100000, ']') + ", \"Language\": \"en_gb\"}";
  WriteSettings(deep);
  testing_support::LogCapture log;
  EXPECT_FALSE(UserSettings::Initialize(true));
  // The limit is 64 levels, and the log has to name it as the reason.
  EXPECT_TRUE(log.Contains("deeper than 64"));
  ASSERT_NE(UserSettings::Active, nullptr);
  EXPECT_EQ(UserSettings::Active->Language(), LanguageZone::zh_cn);
  fs::path backup = UserSettings::UserFilePath("Default");
  backup += ".bak";
  EXPECT_EQ(ReadFile(backup), deep);
  EXPECT_TRUE(UserSettings::Load("Default"));
}

// A name that cannot be a folder name would make every later save fail.
TEST_F(UserSettingsTest, AnInvalidNameIsReadAsDefaultAndSavesGoOn) {
  // 256 bytes are one more than a folder name can hold.
  const std::string tooLong(256, 'I');
  for (const std::string& name : {std::string("a/b"), std::string("a\\u0000b"), std::string(".."), std::string(), tooLong}) {
    SCOPED_TRACE(name);
    WriteSettings("{\"Name\": \"" + name + "\", \"NotesVolume\": 0.25}");
    testing_support::LogCapture log;
    ASSERT_TRUE(UserSettings::Load("Default"));
    EXPECT_EQ(UserSettings::Active->Name, "Default");
    // Only the name is replaced; the volume from the same file is kept.
    EXPECT_FLOAT_EQ(UserSettings::Active->NotesVolume(), 0.25f);
    EXPECT_EQ(log.Count(engine::LogType::Warning), 1);
    EXPECT_TRUE(UserSettings::Active->Save());
    // The save goes to the folder of "Default" and writes the corrected name, so the next start
    // reads a valid one.
    EXPECT_NE(ReadFile(UserSettings::UserFilePath("Default")).find("\"Name\": \"Default\""), std::string::npos);
  }
}

TEST_F(UserSettingsTest, ASaveRemovesTheLeftoverOfASaveKilledBeforeItsRename) {
  WriteSettings("{}");
  const fs::path file = UserSettings::UserFilePath("Default");
  // No process has the id 4194304.
  const fs::path leftover = file.parent_path() / (std::string(engine::TemporaryFiles::PREFIX) + file.filename().string() + "~4194304~0123456789abcdef");
  std::ofstream(leftover) << "half";
  ASSERT_TRUE(UserSettings::GetDefault()->Save());
  EXPECT_FALSE(fs::exists(leftover));
}

TEST(OverlordTest, HoldsThePath) {
  Overlord::ProjectScorePath = "/x/score.ottavel";
  EXPECT_EQ(Overlord::ProjectScorePath, "/x/score.ottavel");
  // The path is static and would stay set for later tests, so it is emptied again.
  Overlord::ProjectScorePath = "";
  EXPECT_TRUE(Overlord::ProjectScorePath.get().empty());
}

}  // namespace
