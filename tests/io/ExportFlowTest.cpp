/*
 * Checks the export of a score from the dialog to the file on disk. A test draws a score in a
 * headless scene, shows the export dialog, chooses a kind and confirms a path in the file browser;
 * the outcome is read from the file, the messages, the saved settings and the completion callback.
 * Some tests fetch the writer step of a kind and call it directly, which skips the browser but
 * still needs the dialog shown first. The PDF tests also check that the sheet gets back the look
 * it had before.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/io/FileSystem.h"
#include "engine/render/RenderSystem.h"
#include "io/HeadlessSheetScene.h"
#include "io/ScoreExporter.h"
#include "io/ScoreObjectSkinSwitch.h"
#include "io/support/CaptureTestScene.h"
#include "io/support/FlowTestSupport.h"
#include "sheet/MeasureObject.h"
#include "sheet/selections/SelectionsController.h"
#include "support/FaultInjectingFileLayer.h"
#include "support/LogCapture.h"

using namespace melodeck;
namespace fs = std::filesystem;

namespace {

constexpr const char* kWriteFailure = "The file could not be written. The export failed.";

// One call of the exporter's completion callback; the tests count these to see that an export
// reports once.
struct Completed {
  std::string path;
  bool success;
};

// A score of one part, playable at `bpm` (0: not at all).
ScorePtr Tune(const std::string& title = "Study", PartInstrumentType instrument = PartInstrumentType::Flute, float bpm = 96) {
  ScorePtr score = capture_test::Staves(1, 4, title);
  score->Parts[0]->Instrument = instrument;
  for (const auto& measure : score->AllStaves[0]->Measures) measure->Bpm = bpm;
  return score;
}

// The sheet's own re-skin, recording the skins it was asked for.
class RecordingSkinSwitch : public ISheetSkinSwitch {
 public:
  explicit RecordingSkinSwitch(ScoreObject& sheet) : inner_(sheet) {}
  void SkinSheet(SheetSkinType skinType) override {
    // Noted before the sheet is skinned, so the request is on record even if skinning throws.
    asked.push_back(skinType);
    inner_.SkinSheet(skinType);
  }
  std::vector<SheetSkinType> asked;

 private:
  ScoreObjectSkinSwitch inner_;
};

class ExportFlowTest : public ::testing::Test, public flow_test::FlowFixture {
 protected:
  // The skin switch refers to the scene's sheet, so it goes before the scene does.
  ~ExportFlowTest() override { skins_.reset(); }

  // The drawn score, in the software renderer when its pages are to be captured.
  void Draw(const ScorePtr& score, bool pages = false) {
    if (pages) {
      auto backend = std::make_unique<capture_test::FailingReadBackend>(engine::SdlRenderBackend::CreateSoftware(64, 64));
      // The render system takes ownership of the backend; this plain pointer is kept to make reads
      // fail later and is good only while that backend stays set.
      renderer = backend.get();
      engine::RenderSystem::Get().SetBackend(std::move(backend));
    }
    scene = HeadlessSheetScene::Create(score, SheetSkinType::Medium);
    // Bound to one sheet, so each new scene needs its own switch.
    skins_ = std::make_unique<RecordingSkinSwitch>(*scene.sheet);
    Step();
  }
  void ShowExport() {
    // The callback holds this fixture and adds to completed, so a test that exports more than once
    // clears the list or counts the sum.
    ScoreExporter::ShowExportDialog(*scene.sheet, *skins_, *scene.exporter,
                                    [this](const FileSystemPathWrapper& path, bool success) { completed.push_back({path.GetPath(), success}); });
  }
  // The whole road to the browser: the choice, then the browser.
  FileBrowserDialog* ExportAs(ExportType type) {
    ShowExport();
    Choose(type);
    // Null when a question or a message came up in place of the browser; several tests rely on
    // that.
    return Browser();
  }
  void CloseAll() {
    for (auto* d : engine::GameObject::FindObjectsOfType<Dialog>()) d->Destroy();
    Step(2);
  }

  HeadlessSheetScene scene;
  capture_test::FailingReadBackend* renderer = nullptr;
  std::vector<Completed> completed;
  std::unique_ptr<RecordingSkinSwitch> skins_;
};

TEST_F(ExportFlowTest, TheChosenKindIsWrittenAtTheConfirmedPathAndThePathRemembered) {
  Draw(Tune("Op. 27"));
  struct Case {
    ExportType type;
    const char* filter;
    const char* shownName;
    const char* typed;
    const char* written;
    std::string magic;
  };
  // The title is "Op. 27", so the browser proposes "Op" with the kind's extension. What is typed
  // differs from that, which shows that the confirmed name is the one written.
  const Case cases[] = {
      {ExportType::MusicXML, "MusicXML (xml)", "Op.xml", "Song", "Song.xml", "<?xml"},
      // The typed extension is no filter's: the type's is added, and the container follows it.
      {ExportType::CompressedMusicXML, "Compressed MusicXML (mxl)", "Op.mxl", "Song.MXL", "Song.MXL.mxl", "PK"},
      {ExportType::Midi, "MIDI file (mid)", "Op.mid", "Song", "Song.mid", "MThd"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.written);
    completed.clear();
    FileBrowserDialog* browser = ExportAs(c.type);
    ASSERT_NE(browser, nullptr);
    EXPECT_TRUE(browser->isExport());
    EXPECT_EQ(browser->fileTypesDropdown->options.at(0).text, c.filter);
    EXPECT_EQ(browser->fileNameInputField->text(), c.shownName) << "the title, cut at its last dot by the filter";
    ConfirmIn(dir.path(), c.typed);
    const fs::path file = dir.path() / c.written;
    ASSERT_TRUE(fs::exists(file));
    // The opening bytes tell the real format apart from the extension: "PK" begins a zip container
    // and "MThd" a MIDI file.
    EXPECT_EQ(engine::FileSystem::ReadAllText(file).substr(0, c.magic.size()), c.magic);
    ASSERT_EQ(completed.size(), 1u);
    EXPECT_EQ(completed[0].path, file.string());
    EXPECT_TRUE(completed[0].success);
    EXPECT_EQ(Browser(), nullptr);
    EXPECT_FALSE(Waiting());
    EXPECT_EQ(ShownMessage(), "");
    EXPECT_EQ(UserSettings::Active->LastExportPath, file.string());
    // The path must also be in the settings as saved, not only in the active object.
    EXPECT_NE(SavedSettings().find(c.written), std::string::npos);
  }
  // The next browser starts in the folder of the last export.
  FileBrowserDialog* browser = ExportAs(ExportType::Midi);
  ASSERT_NE(browser, nullptr);
  EXPECT_EQ(browser->currentDirectory(), dir.path());
}

TEST_F(ExportFlowTest, TheMusicXmlWriterGoesByTheExtensionAsWritten) {
  Draw(Tune());
  // Showing the dialog gives the exporter this fixture's callback. The dialogs are then closed,
  // and the steps called below still report to it, which is why completed ends with two entries.
  ShowExport();
  Choose(ExportType::MusicXML);
  CloseAll();
  std::vector<bool> results;
  const ScoreExporter::WriterStep step = ScoreExporter::GetCallbackFromExportType(ExportType::CompressedMusicXML);
  step(FileSystemPathWrapper((dir.path() / "x.MXL").string()), [&](bool success) { results.push_back(success); });
  step(FileSystemPathWrapper((dir.path() / "y.xml").string()), [&](bool success) { results.push_back(success); });
  // The step was fetched for the compressed kind, yet the path decides: ".MXL" in capitals is not
  // taken for ".mxl" and is refused, while ".xml" is written as plain text.
  EXPECT_EQ(results, (std::vector<bool>{false, true}));
  EXPECT_FALSE(fs::exists(dir.path() / "x.MXL"));
  EXPECT_EQ(engine::FileSystem::ReadAllText(dir.path() / "y.xml").substr(0, 5), "<?xml") << "plain text, whatever the type";
  Step(40);
  EXPECT_EQ(ShownMessage(), "This file type is not supported. The export failed.");
  ASSERT_EQ(completed.size(), 2u);
  EXPECT_FALSE(completed[0].success);
  // A value that stands for no kind throws at once, before any step is handed out.
  EXPECT_THROW((void)ScoreExporter::GetCallbackFromExportType(static_cast<ExportType>(7)), std::invalid_argument);
}

TEST_F(ExportFlowTest, FailedWritesShowTheWriteFailureAndKeepTheOldFile) {
  struct Row {
    const char* what;
    ExportType type;
    float bpm;
    bool faultyDisk;
  };
  // The first two rows fail in the file layer. The last has a working disk and fails because of
  // the score itself, whose tempo is 0; all three must look the same to the user.
  const Row rows[] = {
      {"MusicXML, a failing disk", ExportType::MusicXML, 96, true},
      {"MIDI, a failing disk", ExportType::Midi, 96, true},
      {"MIDI, a score no MIDI file can hold", ExportType::Midi, 0, false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    Draw(Tune("Study", PartInstrumentType::Flute, row.bpm));
    completed.clear();
    const std::string name = row.type == ExportType::Midi ? "Old.mid" : "Old.xml";
    // Written before the faults are set up, so that there is an old file to lose.
    engine::FileSystem::WriteAllTextAtomic(dir.path() / name, "old contents");
    FileBrowserDialog* browser = ExportAs(row.type);
    ASSERT_NE(browser, nullptr);
    testing_support::LogCapture log;
    std::unique_ptr<testing_support::FaultInjectingFileLayer> fake;
    if (row.faultyDisk) {
      // Nothing is handed this layer: it works by being alive. It is therefore made after the
      // browser is open and dropped before the old file is read back, so only the export meets the
      // failing first write.
      fake = std::make_unique<testing_support::FaultInjectingFileLayer>();
      fake->FailNth(testing_support::FaultInjectingFileLayer::Step::Write, 1);
    }
    // The browser adds the extension, so "Old" meets the existing file and asks whether to replace
    // it.
    ConfirmIn(dir.path(), "Old");
    Answer(true);  // replace the old file
    fake.reset();
    EXPECT_EQ(ShownMessage(), kWriteFailure);
    EXPECT_GT(log.Count(engine::LogType::Warning), 0);
    EXPECT_EQ(engine::FileSystem::ReadAllText(dir.path() / name), "old contents");
    ASSERT_EQ(completed.size(), 1u);
    EXPECT_FALSE(completed[0].success);
    EXPECT_NE(Browser(), nullptr) << "the browser stays open for another try";
    EXPECT_FALSE(Waiting());
    // Only an export that succeeded is remembered; a failed one leaves the path empty.
    EXPECT_EQ(UserSettings::Active->LastExportPath, "");
    // The browser left open would otherwise be found by the next row.
    CloseAll();
  }
}

TEST_F(ExportFlowTest, SolfegeVoicePartsAreAskedAboutBeforeMusicXmlAndMidiOnly) {
  Draw(Tune("Sung", PartInstrumentType::SolfegeVoice));
  ShowExport();
  Choose(ExportType::MusicXML);
  EXPECT_EQ(ShownMessage(), "Parts sung as \"Solfège Voice\" are exported as \"Acoustic Grand Piano\". Export anyway?");
  EXPECT_EQ(Browser(), nullptr);
  Answer(false);
  EXPECT_EQ(Browser(), nullptr) << "no ends the export";
  // The question belongs to one export: after a refusal it comes again with the next one, here for
  // MIDI, where yes leads on to the browser.
  ShowExport();
  Choose(ExportType::Midi);
  Answer(true);
  EXPECT_NE(Browser(), nullptr);
  CloseAll();
  ShowExport();
  Choose(ExportType::PDF);
  EXPECT_EQ(ShownMessage(), "");
  EXPECT_NE(Browser(), nullptr) << "a PDF shows no instruments: no question";
}

TEST_F(ExportFlowTest, ThePanoramicViewStopsBothPdfKindsBeforeTheBrowser) {
  Draw(Tune());
  settings->SetUsePanoramicMode(true);
  for (ExportType type : {ExportType::PDF, ExportType::PDFWithFaces}) {
    ShowExport();
    Choose(type);
    EXPECT_EQ(ShownMessage(), "A PDF cannot be made in the panoramic view. Switch it off in the settings and try again.");
    EXPECT_EQ(Browser(), nullptr);
    CloseAll();
  }
  // The view is still panoramic here, and a kind other than PDF goes through.
  ShowExport();
  Choose(ExportType::MusicXML);
  EXPECT_NE(Browser(), nullptr);
}

TEST_F(ExportFlowTest, APdfWithFacesLeavesSkinFacesAndAnimationsAsTheyWere) {
  Draw(Tune(), true);
  settings->SetUseNoteFaces(false);
  settings->SetUseNoteAnimations(true);
  // Small is neither the Medium the scene was made with nor the Large used for the pages, so
  // putting it back shows that the export noted the skin in use.
  scene.sheet->DynamicValuesConfig.SkinType = SheetSkinType::Small;
  for (bool failing : {false, true}) {
    SCOPED_TRACE(failing);
    completed.clear();
    FileBrowserDialog* browser = ExportAs(ExportType::PDFWithFaces);
    ASSERT_NE(browser, nullptr);
    EXPECT_EQ(browser->fileTypesDropdown->options.at(0).text, "PDF document (pdf)");
    // Cleared after the browser opens, so only the skins asked for by the writing itself are
    // compared.
    skins_->asked.clear();
    renderer->reads = 0;
    // Reads are counted from zero for this export; 1 makes its first page read fail and 0 lets all
    // succeed.
    renderer->failNthRead = failing ? 1 : 0;
    ConfirmIn(dir.path(), failing ? "Broken" : "Handout");
    renderer->failNthRead = 0;
    ASSERT_EQ(completed.size(), 1u);
    EXPECT_EQ(completed[0].success, !failing);
    // Holds in both rounds: at first nothing of that name was exported, and then the failed export
    // must leave no partial file.
    EXPECT_EQ(fs::exists(dir.path() / "Broken.pdf"), false);
    // The same two requests are expected when the read fails, so the old skin has to be restored
    // on the failing way out too.
    EXPECT_EQ(skins_->asked, (std::vector<SheetSkinType>{SheetSkinType::Large, SheetSkinType::Small}));
    EXPECT_EQ(scene.sheet->DynamicValuesConfig.SkinType, SheetSkinType::Small);
    EXPECT_FALSE(settings->UseNoteFaces());
    EXPECT_TRUE(settings->UseNoteAnimations());
    EXPECT_EQ(ShownMessage(), failing ? kWriteFailure : "");
    CloseAll();
  }
  EXPECT_EQ(engine::FileSystem::ReadAllText(dir.path() / "Handout.pdf").substr(0, 8), "%PDF-1.3");
}

TEST_F(ExportFlowTest, APlainPdfPrintsTheMusicAloneAndTheSheetShowsWhatItShowedBefore) {
  Draw(capture_test::Staves(1, 6), true);
  auto* selections = engine::GameObject::Create("Selections")->AddComponent<SelectionsController>();
  selections->scoreObject = scene.sheet;
  selections->Selections = std::make_unique<ScoreSelections>(*scene.sheet->Score);
  // The exporter learns of the selection through its marks; without this link it could not keep
  // the cursor and highlight off the pages.
  scene.exporter->marks.selections = selections;
  Step();
  ShowExport();
  Choose(ExportType::PDF);
  CloseAll();
  const ScoreExporter::WriterStep step = ScoreExporter::GetCallbackFromExportType(ExportType::PDF);
  const auto exportAs = [&](const std::string& name) {
    bool written = false;
    // The callback writes to a local variable, so the step must report before it returns, and the
    // file is read right after.
    step(FileSystemPathWrapper((dir.path() / name).string()), [&](bool success) { written = success; });
    EXPECT_TRUE(written) << name;
    return engine::FileSystem::ReadAllText(dir.path() / name);
  };
  // Taken before anything is selected, as the measure for the second export.
  const std::string music = exportAs("music.pdf");

  MeasureObject& selected = scene.sheet->GetMeasure(0, 1);
  selections->SelectMeasure(selected, true);
  selections->ChangeCursorNoteIndex(GlobalNoteIndex(0, 1, 2, -1), std::nullopt, std::nullopt, BehaviourOptions::None,
                                    SelectionRectOptions::None, CursorOptions::ForceVisible);
  scene.sheet->SetEnabledNoteFaces(true);
  engine::GameObject& cursor = selections->SelectionCursorTransform()->gameObject();
  // Make sure the marks are really showing; otherwise equal files would prove nothing.
  ASSERT_TRUE(selected.Highlight->enabled());
  ASSERT_TRUE(cursor.activeSelf());
  const bool tilted = scene.sheet->DynamicValuesConfig.DoTiltNotes;

  const std::string marked = exportAs("marked.pdf");
  // The files are compared byte for byte, so nothing in a PDF may vary from one export to the
  // next. Comparing inside EXPECT_TRUE keeps a failure from printing both files.
  EXPECT_TRUE(marked == music) << "the pages of the selected sheet with faces are those of the plain one";
  EXPECT_TRUE(selected.Highlight->enabled());
  EXPECT_TRUE(cursor.activeSelf());
  EXPECT_TRUE(cursor.GetComponent<engine::SpriteRenderer>()->enabled());
  EXPECT_EQ(selections->Selections->NumOfSelectedMeasures(), 1);
  EXPECT_TRUE(settings->UseNoteFaces());
  // The tilt was noted before the export, as the pages must not leave it changed.
  EXPECT_EQ(scene.sheet->DynamicValuesConfig.DoTiltNotes, tilted);
}

TEST_F(ExportFlowTest, DefaultNamesAreTitlesCleanedAsProjectFoldersAre) {
  // Each character a file name cannot hold becomes an underscore, so "a/b: c?" gives "a_b_ c_". A
  // missing title, an empty one and one of dots alone fall back to "New file". The dot in "Op. 27"
  // stays here; it is the browser's filter that cuts the name there.
  const std::pair<std::optional<std::string>, std::string> cases[] = {
      {"Etude", "Etude"}, {"Op. 27", "Op. 27"}, {"a/b: c?", "a_b_ c_"}, {"", "New file"}, {"...", "New file"}, {std::nullopt, "New file"},
  };
  for (const auto& [title, name] : cases) EXPECT_EQ(ScoreExporter::DefaultFileName(title), name) << title.value_or("(none)");
  const std::string longest = ScoreExporter::DefaultFileName(std::string(300, 'x'));
  // 300 characters are cut to 246, which leaves 9 for an extension within the common limit of 255
  // bytes for a file name.
  EXPECT_EQ(longest.size(), 246u) << "room left for the longest extension";
}

}  // namespace
