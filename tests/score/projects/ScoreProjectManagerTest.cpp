/*
 * Runs the project store against a temporary folder: making scores, saving, listing, renaming,
 * duplicating and deleting them, then failing or killing the writes midway. A project is a folder
 * under the root that holds the score, its description and its display settings, and the folder
 * name is derived from the title. Saving returns the description record, and listing reads such
 * records back from disk, so most tests save first and then compare the listing with the files.
 * The root path, the language and the active display settings are static state, which the fixture
 * sets before each test.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

#include "engine/io/FileSystem.h"
#include "engine/io/Paths.h"
#include "engine/log/LogType.h"
#include "framework/Language.h"
#include "score/SaveLoad.h"
#include "score/projects/ProjectFolderName.h"
#include "score/projects/ProjectManagerFilePathTooLongException.h"
#include "score/projects/ScoreProjectManager.h"
#include "score/settings/ScoreSettings.h"
#include "support/FaultInjectingFileLayer.h"
#include "support/FolderSnapshot.h"
#include "support/TestEnvironment.h"

using namespace melodeck;
namespace fs = std::filesystem;

namespace {

class ScoreProjectManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The language comes first because instrument names and the title given to untitled scores are
    // looked up in it. The active settings are reset since a test before this one may have changed
    // them.
    Language::Load(LanguageZone::en_gb, true);
    engine::Paths::SetPersistentDataPath(data_.path());
    ScoreProjectManager::SetRootPath(data_.path() / "Projects");
    ScoreSettings::LoadDefault();
  }
  // Runs while the temporary folder still exists, as members are destroyed after it. Clearing both
  // paths keeps a later test from pointing into a folder that is gone.
  void TearDown() override {
    ScoreProjectManager::SetRootPath({});
    engine::Paths::Reset();
  }

  static ScorePtr NewScore(const std::string& title) {
    ScoreConfigData config;
    config.Title = title;
    config.Instruments = {PartInstrumentType::AcousticGrandPiano};
    return ScoreProjectManager::CreateEmptyScore(config);
  }
  // Gives back only the folder name, which can differ from the title: a second "Song" returns
  // "Song (2)". The score is dropped, so tests that need it call NewScore and SaveProject
  // themselves.
  static std::string Save(const std::string& title) {
    auto score = NewScore(title);
    return fs::path(ScoreProjectManager::SaveProject(*score, std::nullopt).ProjectFolderPath).filename().string();
  }
  // Sorted because a directory iterator promises no order. It lists whatever lies in the root, so
  // a leftover folder would show up in the comparisons too.
  [[nodiscard]] std::vector<std::string> Folders() const {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(data_.path() / "Projects")) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }
  // Goes through a full listing, so it sees what is on disk rather than what a save returned, and
  // it can trigger the rebuild of a description. A miss fails the test but does not stop it: the
  // caller goes on with an empty record.
  static ProjectMeta Find(const std::string& folder) {
    for (auto& meta : ScoreProjectManager::LoadAllProjectMetas()) {
      if (fs::path(meta.ProjectFolderPath).filename() == folder) return meta;
    }
    ADD_FAILURE() << "no project " << folder;
    return {};
  }

  testing_support::TempDir data_;
};

TEST_F(ScoreProjectManagerTest, EmptyScoreFromDefaultConfig) {
  auto score = NewScore("Song");
  ASSERT_EQ(score->Parts.size(), 1u);
  const Part& part = *score->Parts[0];
  EXPECT_EQ(part.Name, Language::Get("instrument-AcousticGrandPiano"));
  EXPECT_EQ(part.AbbreviatedName, part.Name);
  ASSERT_EQ(part.Staves.size(), 2u);
  EXPECT_EQ(part.Staves[0]->Measures[0]->Clef.ClefType, ClefType::Treble);
  EXPECT_EQ(part.Staves[1]->Measures[0]->Clef.ClefType, ClefType::Bass);
  for (const auto& staff : part.Staves) {
    ASSERT_EQ(staff->Measures.size(), 4u);
    for (const auto& m : staff->Measures) {
      EXPECT_EQ(m->TimeSignature, TimeSignature(4, 4));
      EXPECT_EQ(m->Bpm, 100.0f);
      EXPECT_EQ(m->KeySignature, KeySignature(KeySignatureMode::Major, 0));
      EXPECT_NEAR(m->ContentLength(), 4.0f, 1e-4f);
    }
    // The pointers must differ, or an edit to one measure would appear in the others.
    EXPECT_NE(staff->Measures[0], staff->Measures[1]);  // deep copies
  }
  // Zero measures is accepted: the staff is still made and is just empty.
  ScoreConfigData none;
  none.NumOfMeasures = 0;
  none.Instruments = {PartInstrumentType::Violin};
  EXPECT_TRUE(ScoreProjectManager::CreateEmptyScore(none)->AllStaves[0]->Measures.empty());
}

TEST_F(ScoreProjectManagerTest, SaveListAndDescription) {
  auto score = NewScore("Song");
  score->Author = "Ana";
  ProjectMeta meta = ScoreProjectManager::SaveProject(*score, std::nullopt);
  const fs::path folder = data_.path() / "Projects" / "Song";
  EXPECT_EQ(meta.ProjectFolderPath, folder.string());
  EXPECT_EQ(meta.ScoreFilePath, ScoreProjectManager::CreateProjectScorePath("Song"));
  // Compared as exact text, which fixes the key order and the form of an unset colour: null in a
  // newly saved description.
  EXPECT_EQ(engine::FileSystem::ReadAllText(folder / "score.meta"), R"({"Title":"Song","Author":"Ana","HexColor":null})");
  EXPECT_TRUE(fs::exists(folder / "scoresettings.json"));
  EXPECT_TRUE(SaveLoad::LoadScore(meta.ScoreFilePath)->Equals(*score));

  auto listed = ScoreProjectManager::LoadAllProjectMetas();
  ASSERT_EQ(listed.size(), 1u);
  EXPECT_EQ(listed[0].Title, "Song");
  EXPECT_EQ(listed[0].Author, "Ana");
  EXPECT_FALSE(listed[0].HexColor.has_value());
  EXPECT_EQ(listed[0].MetaFilePath, (folder / "score.meta").string());
  EXPECT_GT(listed[0].ModificationDate.time_since_epoch().count(), 0);
  // The second of slack allows for the two dates not being equally precise.
  EXPECT_LE(listed[0].CreationDate, listed[0].ModificationDate + std::chrono::seconds(1));
}

TEST_F(ScoreProjectManagerTest, FolderNamesFromTitles) {
  EXPECT_EQ(Save("Song"), "Song");
  EXPECT_EQ(Save("Song"), "Song (2)");
  EXPECT_EQ(Save("Song"), "Song (3)");
  // Slash, colon and question mark each become an underscore while the space stays. Only the
  // folder name is cleaned; the title keeps what was typed.
  auto slashed = NewScore("A/B: c?");
  auto meta = ScoreProjectManager::SaveProject(*slashed, std::nullopt);
  EXPECT_EQ(fs::path(meta.ProjectFolderPath).filename(), "A_B_ c_");
  EXPECT_EQ(slashed->Title, "A/B: c?");
  // The literal has 10 characters, so a length of 11 takes in its terminating zero as well. That
  // zero is replaced like the other control characters, which gives 8 underscores after the b.
  EXPECT_EQ(ProjectFolderName::ToValidFileName(std::string("a\tb\x01<>|*\\\"", 11)), "a_b________");
  // An empty title, or one of only dots, gives the translated "new-score" as folder and title.
  auto untitled = NewScore("");
  // SaveProject writes the replacement title back into the score it is given, so the caller's
  // object changes.
  ScoreProjectManager::SaveProject(*untitled, std::nullopt);
  EXPECT_EQ(untitled->Title, "New score");
  EXPECT_EQ(Save(".."), "New score (2)");
  EXPECT_EQ(ScoreProjectManager::ConvertToValidProjectFolderName(""), "New score (3)");
  EXPECT_FALSE(ScoreProjectManager::IsValidScoreTitle(std::nullopt));
  EXPECT_FALSE(ScoreProjectManager::IsValidScoreTitle(""));
  // Blanks alone count as a title; only an absent or an empty one is refused.
  EXPECT_TRUE(ScoreProjectManager::IsValidScoreTitle("  "));
}

// Device names are matched without regard to case, and on the part before the dot with its
// trailing spaces dropped, so "LPT1  .x" is caught. The match is on the whole part, which lets
// "console" through. A final dot is replaced because Windows drops it from names.
TEST_F(ScoreProjectManagerTest, WindowsRules) {
  EXPECT_EQ(ProjectFolderName::ApplyWindowsRules("con"), "_con");
  EXPECT_EQ(ProjectFolderName::ApplyWindowsRules("aux.txt"), "_aux.txt");
  EXPECT_EQ(ProjectFolderName::ApplyWindowsRules("LPT1  .x"), "_LPT1  .x");
  EXPECT_EQ(ProjectFolderName::ApplyWindowsRules("Song."), "Song_");
  EXPECT_EQ(ProjectFolderName::ApplyWindowsRules("console"), "console");
}

TEST_F(ScoreProjectManagerTest, LongTitlesFitThePathLimit) {
  const size_t rootLength = (data_.path() / "Projects").string().size();
  // The path limit binds: root + "/" + name + "/scoresettings.json" is at most 259 bytes.
  const size_t limit = 259 - rootLength - 1 - 1 - 18;
  const std::string latin(300, 'x');
  const std::string first = Save(latin);
  EXPECT_EQ(first.size(), limit);
  // The dash marks a cut title and counts towards the limit. A number is added after it and takes
  // its room from the title: " (2)" is 4 bytes, so with the dash 5 bytes go and limit - 5 letters
  // remain.
  EXPECT_EQ(first, std::string(limit - 1, 'x') + "-");
  const std::string second = Save(latin);
  EXPECT_EQ(second.size(), limit);
  EXPECT_EQ(second, std::string(limit - 5, 'x') + "-" + " (2)");

  std::string chinese;
  for (int i = 0; i < 300; ++i) chinese += "乐";
  const std::string cut = Save(chinese);
  // Not always equal to the limit, since characters of 3 bytes are kept whole. With 199 bytes, 66
  // characters and the dash fill it exactly; with 200, one byte stays unused.
  EXPECT_LE(cut.size(), limit);
  EXPECT_EQ(cut.back(), '-');
  EXPECT_EQ((cut.size() - 1) % 3, 0u);  // whole code points only
  EXPECT_EQ(cut.substr(0, 3), "乐");
  EXPECT_EQ(ProjectFolderName::CutUtf8("a乐", 3), "a");
}

TEST_F(ScoreProjectManagerTest, RootTooLongFails) {
  // Two folders of 120 bytes with their separators already take 242, so even a name of one letter
  // ends beyond 259 and cutting cannot help.
  const fs::path deep = data_.path() / std::string(120, 'r') / std::string(120, 'r');
  ScoreProjectManager::SetRootPath(deep);
  auto score = NewScore("S");
  try {
    ScoreProjectManager::SaveProject(*score, std::nullopt);
    ADD_FAILURE();
  } catch (const ProjectManagerFilePathTooLongException& e) {
    EXPECT_NE(std::string(e.what()).find("259"), std::string::npos);
    EXPECT_NE(std::string(e.what()).find((deep / "S").string()), std::string::npos);
  }
  // Also requires the root to exist, since is_empty throws on a missing path. The refused save
  // must leave no half-made project in it.
  EXPECT_TRUE(fs::is_empty(deep));
}

TEST_F(ScoreProjectManagerTest, RetitleAuthorAndColour) {
  Save("Song");
  ProjectMeta meta = Find("Song");
  // With the title unchanged the folder keeps its name: the project does not collide with itself
  // and become "Song (2)". The author is stored in both the score and the description, so both are
  // checked.
  ScoreProjectManager::RenameProjectAuthorAndTitleAndChangeColor(meta, "Song", "Bo", std::nullopt);
  EXPECT_EQ(meta.ProjectFolderPath, (data_.path() / "Projects" / "Song").string());
  EXPECT_EQ(SaveLoad::LoadScore(meta.ScoreFilePath)->Author, "Bo");
  EXPECT_EQ(Find("Song").Author, "Bo");

  // A new title moves the whole folder, settings included. The record is passed by reference and
  // its paths are updated, so it stays usable after the move.
  ScoreProjectManager::RenameProjectAuthorAndTitleAndChangeColor(meta, "Tune", "Bo", "#52b747");
  EXPECT_EQ(Folders(), std::vector<std::string>{"Tune"});
  EXPECT_EQ(meta.ScoreFilePath, ScoreProjectManager::CreateProjectScorePath("Tune"));
  EXPECT_TRUE(fs::exists(data_.path() / "Projects" / "Tune" / "scoresettings.json"));
  const ProjectMeta listed = Find("Tune");
  EXPECT_EQ(listed.Title, "Tune");
  EXPECT_EQ(listed.HexColor, "#52b747");
  EXPECT_EQ(SaveLoad::LoadScore(listed.ScoreFilePath)->Title, "Tune");
  // Renaming a folder that does not exist returns the new name instead of throwing.
  EXPECT_EQ(ScoreProjectManager::RenameProject("Missing", "Other"), "Other");
}

TEST_F(ScoreProjectManagerTest, DuplicateAndDelete) {
  Save("Song");
  const ProjectMeta song = Find("Song");
  ScoreProjectManager::DuplicateProjects({song});
  ScoreProjectManager::DuplicateProjects({song});
  EXPECT_EQ(Folders(), (std::vector<std::string>{"Song", "Song (2)", "Song (3)"}));
  // Only the folder gets a number; the copy keeps the title of its source.
  EXPECT_EQ(Find("Song (3)").Title, "Song");
  EXPECT_TRUE(fs::exists(data_.path() / "Projects" / "Song (2)" / "scoresettings.json"));

  ScoreProjectManager::DeleteProjects({Find("Song (2)"), Find("Song (3)")});
  EXPECT_EQ(Folders(), std::vector<std::string>{"Song"});
  // A recorded folder path outside the projects folder is refused and nothing goes.
  ProjectMeta outside = song;
  outside.ProjectFolderPath = data_.path().string();
  EXPECT_ANY_THROW(ScoreProjectManager::DeleteProjects({outside}));
  // Read as plain text, this path begins with the projects folder and a project's name, yet it
  // resolves to the projects folder itself. Deleting it would take all projects, so the check has
  // to work on the resolved path.
  outside.ProjectFolderPath = (data_.path() / "Projects" / "Song" / "..").string();
  EXPECT_ANY_THROW(ScoreProjectManager::DeleteProjects({outside}));
  EXPECT_TRUE(fs::exists(data_.path() / "Projects" / "Song" / "score.ottavel"));
  ScoreProjectManager::DeleteProjects({song});
  EXPECT_TRUE(Folders().empty());
}

TEST_F(ScoreProjectManagerTest, ListingRebuildsOrSkips) {
  Save("Full");
  Save("OnlyScore");
  Save("OnlyMeta");
  Save("BadMeta");
  Save("Broken");
  const fs::path root = data_.path() / "Projects";
  // The score file decides whether a folder is a project. Without a description it is listed and
  // the description is rewritten; without a score it is skipped. "[1]" is valid JSON but no
  // object, so it counts as a bad description and is rebuilt too.
  fs::remove(root / "OnlyScore" / "score.meta");
  fs::remove(root / "OnlyMeta" / "score.ottavel");
  std::ofstream(root / "BadMeta" / "score.meta") << "[1]";
  fs::remove(root / "Broken" / "score.meta");
  std::ofstream(root / "Broken" / "score.ottavel") << "xx";
  fs::create_directories(root / "Empty");
  testing_support::LogCapture log;
  auto metas = ScoreProjectManager::LoadAllProjectMetas();
  std::vector<std::string> titles;
  for (const auto& m : metas) titles.push_back(m.Title.value_or("?"));
  std::sort(titles.begin(), titles.end());
  EXPECT_EQ(titles, (std::vector<std::string>{"BadMeta", "Full", "OnlyScore"}));
  EXPECT_EQ(engine::FileSystem::ReadAllText(root / "OnlyScore" / "score.meta"),
            R"({"Title":"OnlyScore","Author":"","HexColor":""})");  // the score file has no absent texts
  // A missing description, a missing score and an empty folder pass without a warning; only
  // content that cannot be read is logged.
  EXPECT_EQ(log.Count(engine::LogType::Warning), 2);  // the bad description and the broken score
}

// Every write step the file layer offers fails in turn: the project folders stay byte for byte.
TEST_F(ScoreProjectManagerTest, AFailedSaveLeavesEveryProjectAsItWas) {
  const fs::path root = data_.path() / "Projects";
  const std::string folder = Save("Song");
  auto score = SaveLoad::LoadScore(ScoreProjectManager::CreateProjectScorePath(folder));
  // The author goes into the score and the description, and the panoramic switch into the
  // settings. A save that stopped halfway would therefore leave a visible difference.
  score->Author = "Someone else";
  ScoreSettings::Active->SetUsePanoramicMode(true);
  {
    SCOPED_TRACE("saving into the project's folder");
    // The whole root is handed over, not just the project's folder, so temporaries left beside the
    // project count as a change. A throw from the save skips the return.
    testing_support::ExpectEveryWriteFaultLeavesTheFolderAsItWas(root, [&] {
      (void)ScoreProjectManager::SaveProject(*score, root / folder);
      return true;
    });
  }
  {
    SCOPED_TRACE("saving as a new project");
    testing_support::ExpectEveryWriteFaultLeavesTheFolderAsItWas(root, [&] {
      (void)ScoreProjectManager::SaveProject(*score, std::nullopt);
      return true;
    });
  }
  {
    SCOPED_TRACE("changing the author");
    ProjectMeta meta = Find(folder);
    testing_support::ExpectEveryWriteFaultLeavesTheFolderAsItWas(root, [&] {
      // The call updates the record it gets, so each run works on a fresh copy; otherwise a later
      // run would start from the values of an earlier one.
      ProjectMeta edited = meta;
      ScoreProjectManager::RenameProjectAuthorAndTitleAndChangeColor(edited, "Song", "New author", std::nullopt);
      return true;
    });
  }
  {
    SCOPED_TRACE("duplicating");
    testing_support::ExpectEveryWriteFaultLeavesTheFolderAsItWas(root, [&] {
      ScoreProjectManager::DuplicateProjects({Find(folder)});
      return true;
    });
  }
  {
    SCOPED_TRACE("rebuilding an unreadable description while listing");
    engine::FileSystem::WriteAllTextAtomic(root / folder / "score.meta", "not json");
    testing_support::ExpectEveryWriteFaultLeavesTheFolderAsItWas(root, [&] {
      // The capture lives inside the callback so that each run counts only its own warnings.
      testing_support::LogCapture log;
      const auto metas = ScoreProjectManager::LoadAllProjectMetas();
      return log.Count(engine::LogType::Warning) == 1 && metas.size() == 1;
    });
  }
}

// A budget of bytes that holds no whole code point of the title leaves nothing to keep of it.
TEST_F(ScoreProjectManagerTest, ACutThatKeepsNoWholeCharacterFailsAsTooLong) {
  for (const auto& [title, rootLength] : std::vector<std::pair<std::string, size_t>>{
           {"\xE9\x9F\xB3\xE4\xB9\x90", 236}, {"\xF0\x9F\x8E\xB5\xF0\x9F\x8E\xB5", 235}}) {
    SCOPED_TRACE(rootLength);
    // Pads the root to the exact length, with 1 for the separator: a temporary path of 40 bytes
    // gets 236 - 40 - 1 = 195 letters. The temporary path must be shorter than the target, as the
    // subtraction is unsigned.
    const fs::path root = data_.path() / std::string(rootLength - data_.path().string().size() - 1, 'r');
    ASSERT_EQ(root.string().size(), rootLength);
    ScoreProjectManager::SetRootPath(root);
    auto score = NewScore(title);
    EXPECT_THROW(ScoreProjectManager::SaveProject(*score, std::nullopt), ProjectManagerFilePathTooLongException);
    EXPECT_TRUE(fs::is_empty(root));
  }
}

// A title with malformed UTF-8 (as a file name from an old disk can carry) is repaired before use.
TEST_F(ScoreProjectManagerTest, ATitleWithMalformedUtf8MakesAWholeProject) {
  auto score = NewScore("Caf\xE9");
  const ProjectMeta meta = ScoreProjectManager::SaveProject(*score, std::nullopt);
  // The lone byte becomes the three-byte replacement character. Folder, score title and
  // description must carry the same repaired text.
  EXPECT_EQ(fs::path(meta.ProjectFolderPath).filename().string(), "Caf\xEF\xBF\xBD");
  EXPECT_EQ(score->Title, "Caf\xEF\xBF\xBD");
  const std::string folder = fs::path(meta.ProjectFolderPath).filename().string();
  EXPECT_EQ(engine::FileSystem::ReadAllText(data_.path() / "Projects" / folder / "score.meta"),
            "{\"Title\":\"Caf\xEF\xBF\xBD\",\"Author\":\"\",\"HexColor\":null}");
  EXPECT_EQ(Find(folder).Title, "Caf\xEF\xBF\xBD");
}

// Folders the app did not make (a malformed name, a deep description, an unreadable score) never
// hide the projects beside them.
TEST_F(ScoreProjectManagerTest, OneUnreadableProjectNeverHidesTheOthers) {
  Save("Fine");
  const fs::path root = data_.path() / "Projects";
  const std::string oldDisk = "Old\xE9";
  // The copy keeps the title "Fine", so the comparison below goes by folder name; by title the two
  // could not be told apart.
  fs::copy(root / "Fine", root / oldDisk, fs::copy_options::recursive);
  Save("Deep");
  std::ofstream(root / "Deep" / "score.meta") << "{\"Title\": " << std::string(100000, '[') << std::string(100000, ']') << "}";
  Save("Unreadable");
  fs::remove(root / "Unreadable" / "score.meta");
  std::ofstream(root / "Unreadable" / "score.ottavel") << "cut";
  testing_support::LogCapture log;
  std::vector<std::string> folders;
  for (const auto& m : ScoreProjectManager::LoadAllProjectMetas()) folders.push_back(fs::path(m.ProjectFolderPath).filename().string());
  std::sort(folders.begin(), folders.end());
  EXPECT_EQ(folders, (std::vector<std::string>{"Deep", "Fine", oldDisk}));
  EXPECT_EQ(Find("Deep").Title, "Deep") << "the deep description is rebuilt from the score";
  // A lower bound, because Find above lists the projects again while the capture is open and can
  // log the unreadable score once more.
  EXPECT_GE(log.Count(engine::LogType::Warning), 2);
}

TEST_F(ScoreProjectManagerTest, DisplaySettingsOfAProject) {
  const fs::path folder = data_.path() / "Projects" / "P";
  ScoreSettings::Active->SetUsePanoramicMode(true);
  // The folder does not exist yet. Loading then falls back to the defaults and clears the switch
  // set just before, so one project's display settings do not leak into the next.
  ScoreProjectManager::LoadScoreSettings(folder);
  EXPECT_FALSE(ScoreSettings::Active->UsePanoramicMode());
  EXPECT_FALSE(fs::exists(folder / "scoresettings.json")) << "loading writes nothing";
  ScoreSettings::Active->SetUseRhythmicSheet(true);
  EXPECT_TRUE(ScoreProjectManager::SaveScoreSettings(folder));
  ScoreSettings::LoadDefault();
  ScoreProjectManager::LoadScoreSettings(folder);
  EXPECT_TRUE(ScoreSettings::Active->UseRhythmicSheet());
}

}  // namespace

namespace {

// Titles that look like temporaries of earlier versions, or begin with a dot, are projects like
// any other: listed, and never taken for leftovers when a project beside them is made.
TEST_F(ScoreProjectManagerTest, NoTitleIsTakenForATemporary) {
  const fs::path root = data_.path() / "Projects";
  EXPECT_EQ(Save("Victim.tmp-99999-0"), "Victim.tmp-99999-0");
  EXPECT_EQ(Save(".Hidden"), "_Hidden");
  EXPECT_EQ(Save(".melodeck-tmp-Victim~99999~0123456789abcdef"), "_melodeck-tmp-Victim~99999~0123456789abcdef");
  // A folder from a version that kept a leading dot.
  fs::copy(root / "_Hidden", root / ".Older", fs::copy_options::recursive);
  // Saved last, with the lookalike names already on disk: this is the moment when a cleanup of
  // leftovers for "Victim" would wrongly remove them.
  EXPECT_EQ(Save("Victim"), "Victim");
  std::vector<std::string> folders;
  for (const auto& m : ScoreProjectManager::LoadAllProjectMetas()) folders.push_back(fs::path(m.ProjectFolderPath).filename().string());
  std::sort(folders.begin(), folders.end());
  EXPECT_EQ(folders, (std::vector<std::string>{".Older", "Victim", "Victim.tmp-99999-0", "_Hidden",
                                               "_melodeck-tmp-Victim~99999~0123456789abcdef"}));
}

// The process is killed after each step of a save in turn: the next listing finds the project as
// it was or as it was saved, its three files of the same save.
TEST_F(ScoreProjectManagerTest, AKillDuringASaveLeavesOneSaveOrTheOther) {
  const fs::path root = data_.path() / "Projects";
  const std::string folder = Save("Song");
  auto score = SaveLoad::LoadScore(ScoreProjectManager::CreateProjectScorePath(folder));
  // Joins the three files into one text, so that a mix of two saves equals neither the old nor the
  // new text.
  const auto files = [&] {
    std::string text;
    for (const char* name : {"score.ottavel", "score.meta", "scoresettings.json"}) text += engine::FileSystem::ReadAllText(root / folder / name) + "\n";
    return text;
  };
  const std::string before = files();
  for (const bool canSwap : {true, false}) {
    SCOPED_TRACE(canSwap ? "swapping the folders" : "on a file system that cannot swap");
    // Stays alive for the whole pass, around the shorter-lived layers created below, so the
    // refusal is set once per pass.
    testing_support::FaultInjectingFileLayer fileSystem;
    if (!canSwap) fileSystem.RefuseExchanges();
    const testing_support::FolderSnapshot saved(root);
    score->Author = "New author";
    ScoreSettings::Active->SetUsePanoramicMode(true);
    int steps = 0;
    {
      // An undisturbed save first: it gives the number of steps to kill at and the text that a
      // finished save leaves behind.
      testing_support::FaultInjectingFileLayer counting;
      (void)ScoreProjectManager::SaveProject(*score, root / folder);
      steps = counting.steps();
    }
    const std::string after = files();
    ASSERT_NE(after, before);
    for (int kill = 0; kill < steps; ++kill) {
      SCOPED_TRACE("killed after " + std::to_string(kill) + " steps");
      saved.Restore();
      {
        // The layer ends with this block, before the listing, which therefore runs as a restarted
        // process would, with working writes.
        testing_support::FaultInjectingFileLayer layer;
        layer.KillAfterSteps(kill);
        try {
          (void)ScoreProjectManager::SaveProject(*score, root / folder);
        } catch (const std::exception&) {
        }
      }
      // Must come before the files are read, because the listing is where an interrupted save is
      // settled.
      const auto metas = ScoreProjectManager::LoadAllProjectMetas();
      ASSERT_EQ(metas.size(), 1u);
      const std::string now = files();
      EXPECT_TRUE(now == before || now == after);
      // The listed author has to agree with the files on disk, not just be one of the two valid
      // values.
      EXPECT_EQ(metas[0].Author == "New author", now == after);
    }
    // Puts the first save back so that the second pass also starts from the text in before.
    saved.Restore();
  }
}

}  // namespace
