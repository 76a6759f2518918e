/*
 * Checks how display settings are read from and written to a JSON file, including old files,
 * damaged files and failing writes. Loading replaces the static active settings, falls back to the
 * defaults when the text cannot be used, and reports the outcome as a bool with a logged warning
 * for bad content. Saving reports the same way. The tests write raw text into a temporary folder,
 * load it and compare the active settings with the expected values.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "engine/io/FileSystem.h"
#include "engine/log/LogType.h"
#include "score/settings/ScoreSettings.h"
#include "support/FaultInjectingFileLayer.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

using namespace melodeck;
namespace fs = std::filesystem;

namespace {

class ScoreSettingsTest : public ::testing::Test {
 protected:
  // The active settings are static, so a value left by one test would otherwise reach the next.
  void TearDown() override { ScoreSettings::LoadDefault(); }
  // Binary mode keeps the bytes as given. The stream is a temporary and closes at the end of its
  // statement, so the file is complete when the path is returned.
  fs::path Write(const std::string& text) {
    const fs::path path = dir_.path() / "scoresettings.json";
    std::ofstream(path, std::ios::binary) << text;
    return path;
  }
  testing_support::TempDir dir_;
};

TEST_F(ScoreSettingsTest, DefaultsWrittenIndentedWithoutLegacyKeys) {
  ScoreSettings::LoadDefault();
  // These two are still read from old files but no longer written, so they are set here to show
  // that they stay out of the text.
  ScoreSettings::Active->Instrument = Instrument::Violin;
  ScoreSettings::Active->UseSolfegeVoices = true;
  // The folder "sub" does not exist yet; saving has to create it.
  const fs::path path = dir_.path() / "sub" / "scoresettings.json";
  ASSERT_TRUE(ScoreSettings::Active->Save(path));
  EXPECT_EQ(engine::FileSystem::ReadAllText(path),
            "{\n"
            "  \"ProgramVersion\": 13113,\n"
            "  \"UseNoteColors\": true,\n"
            "  \"UseNoteFaces\": true,\n"
            "  \"UseNoteAnimationsZoom\": false,\n"
            "  \"UseNoteAnimations\": true,\n"
            "  \"UseRhythmicSheet\": false,\n"
            "  \"UsePanoramicMode\": false\n"
            "}");
  ASSERT_TRUE(ScoreSettings::Load(path));
  EXPECT_EQ(ScoreSettings::Active->ProgramVersion, 13113);
  EXPECT_FALSE(ScoreSettings::Active->Instrument.has_value());
}

TEST_F(ScoreSettingsTest, LegacyInstrumentValues) {
  struct Case { std::string json; std::optional<Instrument> instrument; };
  // Names match in any case, two short names from old files map to a full instrument, and a number
  // is taken as the instrument's value. null means no instrument and is not an error.
  const Case cases[] = {
      {"\"saxophone\"", Instrument::AltoSax}, {"\"PIANO\"", Instrument::AcousticGrandPiano},
      {"\"Violin\"", Instrument::Violin},     {"\"violin\"", Instrument::Violin},
      {"40", Instrument::Violin},             {"null", std::nullopt},
      {"\"SolfegeVoice\"", Instrument::SolfegeVoice},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.json);
    ASSERT_TRUE(ScoreSettings::Load(Write("{\"Instrument\": " + c.json + ", \"UseSolfegeVoices\": true}")));
    EXPECT_EQ(ScoreSettings::Active->Instrument, c.instrument);
    EXPECT_EQ(ScoreSettings::Active->UseSolfegeVoices, true);
  }
}

TEST_F(ScoreSettingsTest, MissingSwitchesAreOff) {
  ASSERT_TRUE(ScoreSettings::Load(Write(R"({"UseNoteFaces": true, "Unknown": [1]})")));
  const auto& s = *ScoreSettings::Active;
  EXPECT_TRUE(s.UseNoteFaces());
  // An absent switch is read as off, not as its default: UseNoteColors is true in fresh settings
  // but false here. Unknown keys are skipped.
  EXPECT_FALSE(s.UseNoteColors() || s.UseNoteAnimationsZoom() || s.UseNoteAnimations() || s.UseRhythmicSheet() ||
               s.UsePanoramicMode());
  EXPECT_FALSE(s.UseSolfegeVoices.has_value());
}

TEST_F(ScoreSettingsTest, UnreadableFilesLeaveDefaults) {
  // One value of the wrong type or an unknown instrument rejects the whole file, not just that
  // key.
  for (const std::string text : {"", "not json", "null", "[true]", R"({"UseNoteColors": 3})", R"({"Instrument": "Kazoo"})"}) {
    SCOPED_TRACE(text);
    // Moves the active settings away from the defaults first, so the comparison below proves that
    // a failed load resets them.
    ScoreSettings::Active->SetUseNoteColors(false);
    testing_support::LogCapture log;
    EXPECT_FALSE(ScoreSettings::Load(Write(text)));
    EXPECT_EQ(log.Count(engine::LogType::Warning), 1);
    EXPECT_EQ(*ScoreSettings::Active, ScoreSettings());
  }
  EXPECT_FALSE(ScoreSettings::Load(dir_.path() / "missing.json"));
  EXPECT_FALSE(ScoreSettings::Exists(dir_.path() / "missing.json"));
}

TEST_F(ScoreSettingsTest, DeepOrHugeFilesLeaveTheDefaultsAndShortMessages) {
  // UseNoteFaces is true by default and comes first as false, so a load that applied keys before
  // failing would be noticed.
  const std::vector<std::pair<std::string, std::string>> cases{
      {"nested 100 000 levels", "{\"UseNoteFaces\": false, \"Instrument\": " + std::string(100000, '[') +
                                    std::string(100000, ']') + "}"},
      {"an instrument nested 60 levels", "{\"UseNoteFaces\": false, \"Instrument\": " + std::string(60, '[') +
                                             std::string(60, ']') + "}"},
      {"an instrument of a million letters", "{\"UseNoteFaces\": false, \"Instrument\": \"" + std::string(1000000, 'x') + "\"}"},
  };
  for (const auto& [name, text] : cases) {
    SCOPED_TRACE(name);
    const fs::path path = Write(text);
    testing_support::LogCapture log;
    EXPECT_FALSE(ScoreSettings::Load(path));
    EXPECT_EQ(*ScoreSettings::Active, ScoreSettings());
    ASSERT_EQ(log.entries().size(), 1u);
    // The bound keeps the file's content out of the log: quoting the million letters would far
    // exceed it.
    EXPECT_LT(log.entries()[0].message.size(), 200u) << log.entries()[0].message.substr(0, 200);
  }
}

TEST_F(ScoreSettingsTest, FailedSaveKeepsThePreviousFile) {
  const fs::path path = Write("{\"UseNoteFaces\": true}");
  // A folder where the temporary file would go cannot be written: make the target a folder.
  const fs::path blocked = dir_.path() / "blocked";
  fs::create_directories(blocked / "scoresettings.json");
  testing_support::LogCapture log;
  // Failure comes back as false with one warning, not as an exception.
  EXPECT_FALSE(ScoreSettings().Save(blocked / "scoresettings.json"));
  EXPECT_EQ(log.Count(engine::LogType::Warning), 1);
  EXPECT_EQ(engine::FileSystem::ReadAllText(path), "{\"UseNoteFaces\": true}");
}

TEST_F(ScoreSettingsTest, ASaveFailingAtAnyStepKeepsTheOldFileAndSaysSo) {
  const fs::path path = Write("{\"UseNoteFaces\": true}");
  ScoreSettings settings;
  settings.SetUsePanoramicMode(true);
  testing_support::LogCapture log;
  // The callback passes on the result of Save, which signals a failed write by returning false
  // where saving a project throws.
  testing_support::ExpectEveryWriteFaultLeavesTheFolderAsItWas(dir_.path(), [&] { return settings.Save(path); });
  // The capture spans all the runs, so the count depends on how many steps there are; only its
  // presence is checked.
  EXPECT_GT(log.Count(engine::LogType::Warning), 0);
}

}  // namespace
