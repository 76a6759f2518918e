/*
 * Tests how a drawn sheet is captured as page images and exported as a PDF. The tests draw a score
 * through CaptureScene, run CapturePages or ExportToPDF and compare page sizes, page counts and
 * the state of the sheet before and after. Failures are provoked on two sides: the renderer can
 * fail its nth read and the fake file layer its nth write. A failed export returns false and adds
 * its message to the fixture's failures, so tests that export more than once clear that list in
 * between.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/io/FileSystem.h"
#include "io/ScreenshotTakerPlayMode.h"
#include "io/ScreenshotsExporter.h"
#include "io/pdf/JpegFrameHeader.h"
#include "io/support/CaptureTestScene.h"
#include "sheet/MeasureObject.h"
#include "sheet/PartObject.h"
#include "sheet/StaffObject.h"
#include "sheet/support/SheetSnapshot.h"
#include "support/FaultInjectingFileLayer.h"
#include "support/TempDir.h"

using namespace melodeck;
using capture_test::CaptureScene;
using capture_test::Staves;

namespace {

constexpr const char* kWriteFailure = "The file could not be written. The export failed.";

// Everything that places the sheet and how it is configured.
std::vector<std::pair<std::string, float>> StateOf(ScoreObject& sheet) {
  // Extends the snapshot with two settings from the configuration. The skin is cast to float to
  // fit the list, and two states are compared exactly, so a capture has to put back the very same
  // values.
  auto values = sheet_test::SheetSnapshot::Of(sheet).values;
  values.emplace_back("padding", sheet.SheetConfig.SheetPadding);
  values.emplace_back("skin", static_cast<float>(sheet.DynamicValuesConfig.SkinType));
  return values;
}

// Line indexes start at 0, so the index of the last measure's line plus one is the number of
// lines. The sheet needs at least one staff with one measure, as front and back are undefined on
// an empty container.
int Lines(ScoreObject& sheet) { return sheet.StaffObjects().front()->MeasureObjects.back()->IndexOfMeasureLine + 1; }

class ScreenshotsExporterTest : public ::testing::Test, public CaptureScene {};

TEST_F(ScreenshotsExporterTest, AShortSingleStaffScoreIsOneA4PageAndTheSheetStaysAsItWas) {
  HeadlessSheetScene& s = Draw(Staves(1, 6));
  const auto before = StateOf(*s.sheet);
  const std::vector<ScreenshotsExporter::Page> pages = s.exporter->CapturePages();
  ASSERT_EQ(pages.size(), 1u);
  EXPECT_EQ(pages[0].width, 2480);
  EXPECT_EQ(pages[0].height, 3508);
  // The size is read from the encoded picture as well, so the page's own fields are not the only
  // evidence.
  const auto frame = JpegFrameHeader::Read(pages[0].jpeg);
  ASSERT_TRUE(frame.has_value());
  EXPECT_EQ(frame->components, 3);
  EXPECT_EQ(frame->width, 2480);
  EXPECT_EQ(StateOf(*s.sheet), before);
  EXPECT_FALSE(s.camera->enabled());
  EXPECT_EQ(s.camera->targetTexture(), nullptr);
  EXPECT_EQ(s.camera->depth(), ScreenshotsExporter::CameraDepth);

  testing_support::TempDir dir;
  ASSERT_TRUE(s.exporter->ExportToPDF(FileSystemPathWrapper((dir.path() / "study.pdf").string())));
  const std::string pdf = engine::FileSystem::ReadAllText(dir.path() / "study.pdf");
  EXPECT_EQ(pdf.substr(0, 8), "%PDF-1.3");
  EXPECT_NE(pdf.find("/Width 2480/Height 3508"), std::string::npos);
  // The closing brackets belong to the search text: without them a count of 10 would match too.
  EXPECT_NE(pdf.find("/Count 1>>"), std::string::npos);
  EXPECT_TRUE(failures.empty());
}

TEST_F(ScreenshotsExporterTest, ManyLinesFillSeveralPagesOfTheSameSize) {
  HeadlessSheetScene& s = Draw(Staves(2, 40));
  const int lines = Lines(*s.sheet);
  // With only a few lines everything could fit on one page, and the checks below would say nothing
  // about page breaks.
  ASSERT_GT(lines, 4);
  const auto pages = s.exporter->CapturePages();
  EXPECT_GT(pages.size(), 1u);
  // Fewer pages than lines means that at least one page holds several lines.
  EXPECT_LT(pages.size(), static_cast<size_t>(lines));
  for (const auto& page : pages) {
    EXPECT_EQ(page.width, 2480);
    EXPECT_EQ(page.height, 3508);
  }
}

TEST_F(ScreenshotsExporterTest, ALineTallerThanAPageWidensTheSheetForOneLineAPage) {
  HeadlessSheetScene& s = Draw(Staves(14, 12));
  const auto before = StateOf(*s.sheet);
  const float width = s.sheet->SheetConfig.SheetWidth;
  // Watch the layout the pages are taken from.
  std::vector<float> widths;
  std::vector<int> lines;
  // Runs at each new layout. Entry 0 therefore describes the widened sheet the pages come from and
  // entry 1 the sheet as it was put back.
  s.sheet->OnScoreReload = [&] {
    widths.push_back(s.sheet->SheetConfig.SheetWidth);
    lines.push_back(Lines(*s.sheet));
  };
  const auto pages = s.exporter->CapturePages();
  ASSERT_EQ(widths.size(), 2u) << "laid out wider, then as before";
  EXPECT_EQ(pages.size(), static_cast<size_t>(lines[0])) << "one line a page";
  EXPECT_GT(widths[0], width);
  EXPECT_EQ(widths[1], width);
  // The callback refers to local vectors, so it is taken off the sheet before they go out of
  // scope.
  s.sheet->OnScoreReload = nullptr;
  EXPECT_EQ(StateOf(*s.sheet), before);
  ASSERT_GE(pages.size(), 1u);
  for (const auto& page : pages) {
    EXPECT_LE(page.width, ScreenshotsExporter::MaxTextureSize);
    EXPECT_LE(page.height, ScreenshotsExporter::MaxTextureSize);
  }
}

TEST_F(ScreenshotsExporterTest, HiddenPartsTakeNoRoom) {
  ScorePtr mostlyHidden = Staves(14, 12);
  // Hides parts 4 to 13, ten of the fourteen, and leaves four visible.
  for (size_t p = 4; p < mostlyHidden->Parts.size(); ++p) mostlyHidden->Parts[p]->IsVisible = false;
  HeadlessSheetScene& s = Draw(mostlyHidden);
  std::vector<float> widths;
  s.sheet->OnScoreReload = [&] { widths.push_back(s.sheet->SheetConfig.SheetWidth); };
  const size_t pagesOfFour = s.exporter->CapturePages().size();
  // Fourteen staves widen the sheet in the test above, so a layout here would mean that hidden
  // parts were still counted.
  EXPECT_TRUE(widths.empty()) << "four visible staves fit a page as they are";
  s.sheet->OnScoreReload = nullptr;

  HeadlessSheetScene& four = Draw(Staves(4, 12));
  EXPECT_EQ(four.exporter->CapturePages().size(), pagesOfFour);
}

TEST_F(ScreenshotsExporterTest, PartNamesAndMeasuresOfOneLineAreShownTogether) {
  ScorePtr score = Staves(3, 30);
  // Hiding the middle part makes 3 parts but 2 staff objects, so indexes into the score and into
  // the sheet no longer agree.
  score->Parts[1]->IsVisible = false;
  HeadlessSheetScene& s = Draw(score);
  ScoreObject& sheet = *s.sheet;
  ASSERT_EQ(sheet.StaffObjects().size(), 2u);
  // Everything is switched off first, so whatever is active later was switched on by
  // MeasureLineSetActive.
  for (const auto& staff : sheet.StaffObjects()) {
    for (const auto& m : staff->MeasureObjects) m->gameObject().SetActive(false);
  }
  for (const auto& part : sheet.PartObjects()) part->gameObject().SetActive(false);
  // The return type is spelled out because a lambda would otherwise return the measure by value
  // instead of a reference to the one on the sheet.
  const MeasureObject& firstOfLine1 = [&]() -> const MeasureObject& {
    for (const auto& m : sheet.StaffObjects().front()->MeasureObjects) {
      if (m->IndexOfMeasureLine == 1) return *m;
    }
    throw std::logic_error("one line only");
  }();
  // The result is the index just past the line, so the line covers the measures from the first up
  // to but not including it.
  const int after = ScreenshotsExporter::MeasureLineSetActive(sheet, firstOfLine1.MeasureIndex, 1, true);
  EXPECT_GT(after, firstOfLine1.MeasureIndex);
  for (const auto& staff : sheet.StaffObjects()) {
    for (const auto& m : staff->MeasureObjects) {
      EXPECT_EQ(m->gameObject().activeSelf(), m->IndexOfMeasureLine == 1) << m->MeasureIndex;
      EXPECT_EQ(m->IndexOfMeasureLine == 1, m->MeasureIndex >= firstOfLine1.MeasureIndex && m->MeasureIndex < after);
    }
  }
  // Two visible parts: the part names of line 1 are the third and fourth.
  for (size_t i = 0; i < sheet.PartObjects().size(); ++i) EXPECT_EQ(sheet.PartObjects()[i]->gameObject().activeSelf(), i == 2 || i == 3) << i;
}

TEST_F(ScreenshotsExporterTest, CapturesStayWithinTheRenderersLargestTexture) {
  HeadlessSheetScene& s = Draw(Staves(1, 8));
  // The height of 3508 drops to the limit of 3000, and the width follows: 2480 * 3000 / 3508 =
  // 2120.9, cut to 2120.
  renderer->inner().set_maxTextureSizeLimit(3000);
  const auto pages = s.exporter->CapturePages();
  ASSERT_EQ(pages.size(), 1u);
  EXPECT_EQ(pages[0].height, 3000);
  EXPECT_EQ(pages[0].width, 2120) << "shrunk in A4 proportion";

  struct Case {
    int width, height, largest, fittedWidth, fittedHeight;
  };
  // The longer side is set to the limit and the other is scaled and rounded down: 2480 * 1000 /
  // 3508 = 706.96 gives 706. Sizes within the limit stay unchanged, as 12000 x 16000 does under
  // 16384.
  const Case cases[] = {
      {2480, 3508, 16384, 2480, 3508},   {16000, 22628, 16384, 11584, 16384}, {12000, 16000, 16384, 12000, 16000},
      {11584, 16384, 8192, 5792, 8192},  {2480, 3508, 1000, 706, 1000},
  };
  for (const Case& c : cases) {
    // FitCaptureSize changes its arguments in place, so it gets copies and the messages can still
    // name the original size.
    int w = c.width, h = c.height;
    ScreenshotsExporter::FitCaptureSize(w, h, c.largest);
    EXPECT_EQ(w, c.fittedWidth) << c.width << "x" << c.height << " in " << c.largest;
    EXPECT_EQ(h, c.fittedHeight) << c.width << "x" << c.height << " in " << c.largest;
  }
}

TEST_F(ScreenshotsExporterTest, AFailureInTheMiddleOfTheCaptureLeavesTheSheetAsItWas) {
  // Two staves keep their layout during the capture, while fourteen force a wider one, so in the
  // second round the failure also has to undo that layout.
  for (int staves : {2, 14}) {
    SCOPED_TRACE(staves);
    HeadlessSheetScene& s = Draw(Staves(staves, 30));
    const auto before = StateOf(*s.sheet);
    // The read count starts again in each round, so the failure falls on the second read of this
    // export, after one page has been captured.
    renderer->reads = 0;
    renderer->failNthRead = 2;
    testing_support::TempDir dir;
    const auto target = dir.path() / "broken.pdf";
    failures.clear();
    EXPECT_FALSE(s.exporter->ExportToPDF(FileSystemPathWrapper(target.string())));
    renderer->failNthRead = 0;
    EXPECT_EQ(failures, std::vector<std::string>{kWriteFailure});
    EXPECT_EQ(StateOf(*s.sheet), before);
    EXPECT_FALSE(std::filesystem::exists(target));
    EXPECT_FALSE(s.camera->enabled());
    EXPECT_EQ(s.camera->targetTexture(), nullptr);
  }
}

// Each page goes to the file's temporary as it is captured, none is held back for the end; a
// capture failing at the second page leaves neither the file nor its temporary.
TEST_F(ScreenshotsExporterTest, PagesReachTheFileAsTheyAreCaptured) {
  HeadlessSheetScene& s = Draw(Staves(2, 40));
  size_t firstPage = 0, pages = 0;
  // A first run without faults supplies the size of page one and the number of pages, against
  // which the failing and the successful export are measured.
  s.exporter->CapturePages([&](ScreenshotsExporter::Page&& page) {
    if (pages++ == 0) firstPage = page.jpeg.size();
  });
  ASSERT_GT(pages, 1u);
  ASSERT_GT(firstPage, 0u);
  testing_support::TempDir dir;
  const auto target = dir.path() / "pages.pdf";
  testing_support::FaultInjectingFileLayer fake;
  renderer->reads = 0;
  renderer->failNthRead = 2;
  EXPECT_FALSE(s.exporter->ExportToPDF(FileSystemPathWrapper(target.string())));
  renderer->failNthRead = 0;
  // The capture broke off at the second page, so this many bytes can only have been written if
  // page one went out before page two was read.
  EXPECT_GT(fake.bytesWritten(), firstPage);
  EXPECT_TRUE(std::filesystem::is_empty(dir.path()));
  // Drops the message left by the failed export, so an empty list afterwards speaks for the second
  // one alone.
  failures.clear();
  EXPECT_TRUE(s.exporter->ExportToPDF(FileSystemPathWrapper(target.string())));
  EXPECT_TRUE(failures.empty());
  EXPECT_NE(engine::FileSystem::ReadAllText(target).find("/Count " + std::to_string(pages) + ">>"), std::string::npos);
}

TEST_F(ScreenshotsExporterTest, NothingToCaptureIsAFailureNotACrash) {
  ScorePtr hidden = Staves(2, 4);
  // With every part hidden there is no line to put on a page, and the export reports this like any
  // other failed write.
  for (const auto& part : hidden->Parts) part->IsVisible = false;
  HeadlessSheetScene& s = Draw(hidden);
  testing_support::TempDir dir;
  EXPECT_FALSE(s.exporter->ExportToPDF(FileSystemPathWrapper((dir.path() / "empty.pdf").string())));
  EXPECT_EQ(failures, std::vector<std::string>{kWriteFailure});
  EXPECT_FALSE(std::filesystem::exists(dir.path() / "empty.pdf"));
}

TEST_F(ScreenshotsExporterTest, AFailedWriteKeepsTheOldFile) {
  HeadlessSheetScene& s = Draw(Staves(1, 4));
  testing_support::TempDir dir;
  const auto target = dir.path() / "old.pdf";
  engine::FileSystem::WriteAllTextAtomic(target, "old contents");
  // Set up after the old file has been written, so the first write it fails is one made by the
  // export.
  testing_support::FaultInjectingFileLayer fake;
  fake.FailNth(testing_support::FaultInjectingFileLayer::Step::Write, 1);
  EXPECT_FALSE(s.exporter->ExportToPDF(FileSystemPathWrapper(target.string())));
  EXPECT_EQ(failures, std::vector<std::string>{kWriteFailure});
  EXPECT_EQ(engine::FileSystem::ReadAllText(target), "old contents");
}

TEST_F(ScreenshotsExporterTest, TheCapturerEncodesEveryFormatButExr) {
  HeadlessSheetScene& s = Draw(Staves(1, 2));
  ScreenshotTakerPlayMode taker(*s.camera, 40, 30);
  // The taker switches the camera on when it is built and off again in Dispose, as checked further
  // down.
  EXPECT_TRUE(s.camera->enabled());
  const auto png = taker.TakeScreenShot(ImageFormat::PNG);
  ASSERT_GE(png.size(), 8u);
  EXPECT_EQ(png[1], 'P');
  // Raw output is three bytes for each pixel and nothing else: 40 * 30 * 3 = 3600.
  EXPECT_EQ(taker.TakeScreenShot(ImageFormat::RAW).size(), 40u * 30u * 3u);
  try {
    (void)taker.TakeScreenShot(ImageFormat::EXR);
    // Reached only if EXR did not throw. FAIL records a failure and returns from the test, so the
    // handler below does not see it.
    FAIL();
  } catch (const std::invalid_argument& e) {
    EXPECT_STREQ(e.what(), "Called TakeScreenShot with invalid image format: EXR");
  }
  taker.Dispose();
  EXPECT_FALSE(s.camera->enabled());
  // Page captures shrink to the limit, but the taker itself refuses a size beyond it. One pixel
  // too many in the width is enough, though the height fits.
  renderer->inner().set_maxTextureSizeLimit(100);
  EXPECT_THROW(ScreenshotTakerPlayMode(*s.camera, 101, 50), CaptureFailedException);
}

}  // namespace
