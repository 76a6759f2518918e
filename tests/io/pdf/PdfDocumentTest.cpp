/*
 * Checks the PDF writer byte by byte and the JPEG header reader on small hand-made inputs. For
 * most PDF tests the path is the same: FakeJpeg makes image bytes, AddImage adds a page, and Parse
 * takes the finished file apart from its end, finding the cross-reference table and the trailer.
 * ObjectText then uses the offsets in that table to cut out single objects, so its results mean
 * something only if ExpectEntriesPointAtTheirObjects holds for the same file.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <locale>
#include <map>
#include <regex>
#include <string>
#include <vector>

#include "io/pdf/JpegFrameHeader.h"
#include "io/pdf/PdfDocument.h"

using namespace melodeck;

namespace {

// A4 in inches, 210 mm and 297 mm divided by 25.4.
constexpr double kA4Width = 8.267716;
constexpr double kA4Height = 11.692914;

std::string AsText(const std::vector<uint8_t>& bytes) { return {bytes.begin(), bytes.end()}; }

// The parts of a finished file the tests look at.
struct ParsedPdf {
  std::string text;
  std::vector<std::string> xrefLines;
  int declaredEntries = 0;
  size_t xrefOffset = 0;
  size_t startxref = 0;
  int root = 0;
  int size = 0;
};

// The function returns a value, so it can only use EXPECT checks; ASSERT needs a void function.
// After a failed check it goes on, and std::stoi throws if the text it needs is empty.
ParsedPdf Parse(const std::vector<uint8_t>& bytes) {
  ParsedPdf pdf;
  pdf.text = AsText(bytes);
  const std::string& text = pdf.text;
  // The leading newline keeps "startxref" from matching. When nothing is found, npos + 1 wraps to
  // 0, which the next check catches.
  pdf.xrefOffset = text.rfind("\nxref\r\n") + 1;
  EXPECT_NE(pdf.xrefOffset, 0u);
  // Skips the 6 bytes of "xref\r\n". The line there reads "0 8" for a table of 8 entries starting
  // at object 0, so the count begins at its third character.
  size_t lineStart = pdf.xrefOffset + 6;
  size_t lineEnd = text.find("\r\n", lineStart);
  const std::string subsection = text.substr(lineStart, lineEnd - lineStart);
  EXPECT_EQ(subsection.substr(0, 2), "0 ");
  pdf.declaredEntries = std::stoi(subsection.substr(2));
  size_t at = lineEnd + 2;
  const size_t trailer = text.find("trailer\r\n", at);
  // A table entry has a fixed 20 bytes: 10 digits, a space, 5 digits, a space, a letter and the
  // line end. Cutting by length shows a wrongly sized entry as shifted text in later checks.
  while (at < trailer) {
    pdf.xrefLines.push_back(text.substr(at, 20));
    at += 20;
  }
  std::smatch match;
  // The match refers into the searched string, so the tail needs a variable that outlives the
  // reads of match below.
  const std::string tail = text.substr(trailer);
  EXPECT_TRUE(std::regex_search(tail, match, std::regex("<</Root (\\d+) 0 R /Size (\\d+)>>\r\nstartxref\r\n(\\d+)\r\n%%EOF\r\n$")))
      << tail;
  pdf.root = std::stoi(match[1]);
  pdf.size = std::stoi(match[2]);
  pdf.startxref = std::stoul(match[3]);
  return pdf;
}

// Every in-use entry points at the first byte of its "N 0 obj" line; entry 0 is the free head.
void ExpectEntriesPointAtTheirObjects(const ParsedPdf& pdf) {
  ASSERT_EQ(static_cast<int>(pdf.xrefLines.size()), pdf.declaredEntries);
  EXPECT_EQ(pdf.xrefLines[0], "0000000000 65535 f\r\n");
  for (size_t n = 1; n < pdf.xrefLines.size(); ++n) {
    const std::string& line = pdf.xrefLines[n];
    ASSERT_EQ(line.size(), 20u);
    ASSERT_TRUE(std::regex_match(line, std::regex("\\d{10} 00000 n\r\n"))) << line;
    const size_t offset = std::stoul(line.substr(0, 10));
    const std::string objectLine = std::to_string(n) + " 0 obj\r\n";
    // Compares in place at the offset, so a table that is off by even one byte fails.
    EXPECT_EQ(pdf.text.compare(offset, objectLine.size(), objectLine), 0) << "object " << n << " at " << offset;
  }
  EXPECT_EQ(pdf.startxref, pdf.xrefOffset);
}

// Cuts from the object's table offset through its first "endobj\r\n", whose 8 bytes are included.
// A number outside the table makes at() throw.
std::string ObjectText(const ParsedPdf& pdf, int number) {
  const size_t offset = std::stoul(pdf.xrefLines.at(static_cast<size_t>(number)).substr(0, 10));
  return pdf.text.substr(offset, pdf.text.find("endobj\r\n", offset) + 8 - offset);
}

// The size must be at least 2 for the start marker. From the third byte on, each value is 7 above
// the one before, wrapping at 256, so no PDF keyword such as endobj can appear in the data and
// mislead the searches.
std::vector<uint8_t> FakeJpeg(size_t size, uint8_t seed) {
  std::vector<uint8_t> bytes(size);
  for (size_t i = 0; i < size; ++i) bytes[i] = static_cast<uint8_t>(seed + i * 7);
  bytes[0] = 0xFF, bytes[1] = 0xD8;  // a JPEG start marker, and bytes that are no text
  return bytes;
}

TEST(PdfDocumentTest, PageSizeIsTheInchesInPointsTruncated) {
  const PdfDocument document(kA4Width, kA4Height);
  // 8.267716 * 72 is about 595.28 and 11.692914 * 72 about 841.89; rounding would give 842 for the
  // height.
  EXPECT_EQ(document.pageWidth(), 595);
  EXPECT_EQ(document.pageHeight(), 841);
}

TEST(PdfDocumentTest, OnePageHasSevenObjectsWithTheImageStretchedOverThePage) {
  PdfDocument document(kA4Width, kA4Height);
  const std::vector<uint8_t> jpeg = FakeJpeg(1000, 3);
  EXPECT_TRUE(document.AddImage(2480, 3508, jpeg, true));
  const std::vector<uint8_t> bytes = document.GetFinalDocument();
  const ParsedPdf pdf = Parse(bytes);

  EXPECT_EQ(pdf.text.substr(0, 10), "%PDF-1.3\r\n");
  // The header is followed by the blank line that opens the image block.
  EXPECT_EQ(pdf.text.substr(10, 2), "\r\n");
  // Seven objects plus the free entry 0. The catalog comes last, so its number is one below the
  // table size.
  EXPECT_EQ(pdf.declaredEntries, 8);
  EXPECT_EQ(pdf.root, 7);
  EXPECT_EQ(pdf.size, 8);
  ExpectEntriesPointAtTheirObjects(pdf);

  EXPECT_EQ(ObjectText(pdf, 1), "1 0 obj\r\n<</Type /Pages /Kids [3 0 R] /Count 1>>\r\nendobj\r\n");
  const std::string imageHead =
      "2 0 obj\r\n<</Type/XObject/Subtype/Image/Filter/DCTDecode/BitsPerComponent 8/ColorSpace/DeviceRGB/Width 2480"
      "/Height 3508/Length 1000>>\r\nstream\r\n";
  const size_t imageAt = std::stoul(pdf.xrefLines[2].substr(0, 10));
  EXPECT_EQ(pdf.text.substr(imageAt, imageHead.size()), imageHead);
  // The image must come through unchanged, so its bytes are compared in the raw output, starting
  // right after the stream line.
  EXPECT_EQ(std::vector<uint8_t>(bytes.begin() + static_cast<long>(imageAt + imageHead.size()),
                                 bytes.begin() + static_cast<long>(imageAt + imageHead.size() + jpeg.size())),
            jpeg);
  EXPECT_EQ(pdf.text.substr(imageAt + imageHead.size() + jpeg.size(), 21), "\r\nendstream\r\nendobj\r\n");
  EXPECT_EQ(ObjectText(pdf, 3),
            "3 0 obj\r\n<</Type/Page/Parent 1 0 R/MediaBox[0 0 595 841]/Contents 4 0 R/Resources 6 0 R>>\r\nendobj\r\n");
  // PDF draws an image into a unit square, so the second matrix scales it to 595 by 841 points
  // whatever its pixel size.
  const std::string stream = "q\r\n1 0 0 1 0.00 0.00 cm\r\n595.00 0 0 841.00 0 0 cm\r\n/I0 Do\r\nQ\r\n";
  EXPECT_EQ(ObjectText(pdf, 4), "4 0 obj\r\n<</Length 5 0 R>>stream\r\n" + stream + "endstream\r\nendobj\r\n");
  // The content stream's length is an object of its own, which object 4 refers to. It counts the
  // bytes up to "endstream", here 62.
  EXPECT_EQ(ObjectText(pdf, 5), "5 0 obj\r\n" + std::to_string(stream.size()) + "\r\nendobj\r\n");
  EXPECT_EQ(ObjectText(pdf, 6), "6 0 obj\r\n<</ProcSet[/PDF/ImageC]/XObject<</I0 2 0 R>>>>\r\nendobj\r\n");
  EXPECT_EQ(ObjectText(pdf, 7), "7 0 obj\r\n<</Type/Catalog/Pages 1 0 R>>\r\nendobj\r\n");
}

TEST(PdfDocumentTest, TwoPagesAreListedInOrderWithTheirOwnImageNames) {
  PdfDocument document(kA4Width, kA4Height);
  document.AddImage(2480, 3508, FakeJpeg(500, 1), true);
  document.AddImage(11584, 16384, FakeJpeg(700, 2), false);
  const ParsedPdf pdf = Parse(document.GetFinalDocument());

  // Each page takes five numbers: image, page, contents, length and resources. With the page tree
  // as 1, the pages use 2 to 6 and 7 to 11, the catalog is 12, and entry 0 makes 13.
  EXPECT_EQ(pdf.declaredEntries, 13);
  EXPECT_EQ(pdf.root, 12);
  EXPECT_EQ(pdf.size, 13);
  ExpectEntriesPointAtTheirObjects(pdf);
  EXPECT_EQ(ObjectText(pdf, 1), "1 0 obj\r\n<</Type /Pages /Kids [3 0 R 8 0 R] /Count 2>>\r\nendobj\r\n");
  // The false passed to AddImage makes the image gray, which shows both here and as ImageB in the
  // resources.
  EXPECT_NE(ObjectText(pdf, 7).find("/ColorSpace/DeviceGray/Width 11584/Height 16384/Length 700>>"), std::string::npos);
  EXPECT_NE(ObjectText(pdf, 9).find("/I1 Do"), std::string::npos);
  EXPECT_EQ(ObjectText(pdf, 11), "11 0 obj\r\n<</ProcSet[/PDF/ImageB]/XObject<</I1 7 0 R>>>>\r\nendobj\r\n");
  EXPECT_NE(ObjectText(pdf, 4).find("/I0 Do"), std::string::npos);
}

// A document with a sink gives the same bytes, each page handed over when it is added.
TEST(PdfDocumentTest, ASinkGetsTheSameFilePageByPage) {
  // Zero pages covers a file whose whole content is written by Finish or before it.
  for (int pages : {0, 1, 3}) {
    PdfDocument whole(kA4Width, kA4Height);
    std::vector<uint8_t> streamed;
    PdfDocument document(kA4Width, kA4Height, [&streamed](std::span<const uint8_t> bytes) { streamed.insert(streamed.end(), bytes.begin(), bytes.end()); });
    for (int page = 0; page < pages; ++page) {
      const std::vector<uint8_t> jpeg = FakeJpeg(300 + 100 * page, static_cast<uint8_t>(page));
      whole.AddImage(2480, 3508, jpeg, true);
      const size_t before = streamed.size();
      document.AddImage(2480, 3508, jpeg, true);
      // The growth must exceed the image alone, since the objects around it are handed over in the
      // same call.
      EXPECT_GT(streamed.size(), before + jpeg.size()) << "page " << page << " was kept back";
    }
    // Writes what can only follow the last page, so the comparison is valid only after it.
    document.Finish();
    EXPECT_EQ(streamed, whole.GetFinalDocument()) << pages << " pages";
  }
  PdfDocument document(kA4Width, kA4Height, [](std::span<const uint8_t>) {});
  // With a sink the bytes have already gone out, so asking for the whole document is an error.
  EXPECT_THROW((void)document.GetFinalDocument(), std::logic_error);
}

TEST(PdfDocumentTest, NoPageGivesAnEmptyPageTreeAndTheCatalogAsObjectTwo) {
  PdfDocument document(kA4Width, kA4Height);
  const ParsedPdf pdf = Parse(document.GetFinalDocument());
  // The free entry, the page tree and the catalog; without pages nothing lies between the two
  // objects.
  EXPECT_EQ(pdf.declaredEntries, 3);
  EXPECT_EQ(pdf.root, 2);
  EXPECT_EQ(pdf.size, 3);
  ExpectEntriesPointAtTheirObjects(pdf);
  EXPECT_EQ(ObjectText(pdf, 1), "1 0 obj\r\n<</Type /Pages /Kids [] /Count 0>>\r\nendobj\r\n");
  EXPECT_EQ(ObjectText(pdf, 2), "2 0 obj\r\n<</Type/Catalog/Pages 1 0 R>>\r\nendobj\r\n");
}

// A global locale with a decimal comma and digit grouping.
struct CommaPunctuation : std::numpunct<char> {
  char do_decimal_point() const override { return ','; }
  char do_thousands_sep() const override { return '.'; }
  // The character value 3 means groups of three digits, so a stream using this locale writes 2000
  // as 2.000 and 252.00 as 252,00.
  std::string do_grouping() const override { return "\3"; }
};

TEST(PdfDocumentTest, NumbersAreWrittenTheSameInEveryLocale) {
  // The locale takes ownership of the facet, so it is not deleted here. New streams take the
  // global locale when they are built, so it must be set before the document is made.
  const std::locale previous = std::locale::global(std::locale(std::locale::classic(), new CommaPunctuation));
  PdfDocument document(3.5, 2.25);
  document.AddImage(10, 20, FakeJpeg(2000, 0), true);
  const std::string text = AsText(document.GetFinalDocument());
  // Restored before the checks, so that parsing and later tests run in the earlier locale.
  std::locale::global(previous);
  // 3.5 and 2.25 inches times 72 give 252 and 162 points.
  EXPECT_NE(text.find("252.00 0 0 162.00 0 0 cm"), std::string::npos);
  EXPECT_NE(text.find("/Length 2000>>"), std::string::npos);
  ExpectEntriesPointAtTheirObjects(Parse(std::vector<uint8_t>(text.begin(), text.end())));
}

TEST(PdfDocumentTest, TextBecomesOneBytePerCharacter) {
  EXPECT_EQ(PdfDocument::GetBytes("%PDF\r\n"), (std::vector<uint8_t>{'%', 'P', 'D', 'F', '\r', '\n'}));
  // The two UTF-8 bytes of one accented letter stay two bytes; they are not merged into a single
  // Latin-1 byte.
  EXPECT_EQ(PdfDocument::GetBytes(std::string("\xC3\xA9", 2)), (std::vector<uint8_t>{0xC3, 0xA9}));
}

}  // namespace

namespace {

TEST(JpegFrameHeaderTest, ReadsTheFrameAfterOtherSegmentsAndRefusesWhatIsNoJpeg) {
  // Start, an APP0 segment of 4 bytes, then a baseline frame of 2480 x 3508 with 3 components.
  const std::vector<uint8_t> colour = {0xFF, 0xD8, 0xFF, 0xE0, 0x00, 0x04, 0x4A, 0x46, 0xFF, 0xFF, 0xC0, 0x00, 0x11, 0x08,
                                       0x0D, 0xB4, 0x09, 0xB0, 0x03, 1, 0x22, 0, 2, 0x11, 1, 3, 0x11, 1};
  // The APP0 length of 4 includes its own two bytes. The frame marker has an extra 0xFF before it,
  // a fill byte that the reader must skip.
  const auto header = JpegFrameHeader::Read(colour);
  ASSERT_TRUE(header.has_value());
  EXPECT_EQ(header->width, 2480);
  // A frame stores the height before the width: 0x0DB4 is 3508 and 0x09B0 is 2480.
  EXPECT_EQ(header->height, 3508);
  EXPECT_EQ(header->components, 3);
  EXPECT_EQ(header->bitsPerComponent, 8);
  const std::vector<std::vector<uint8_t>> refused = {
      {},
      {0x89, 'P', 'N', 'G'},
      {0xFF, 0xD8, 0xFF, 0xE0, 0x00, 0x40},                    // a segment running past the end
      {0xFF, 0xD8, 0xFF, 0xDA, 0x00, 0x02, 0xFF, 0xD9},        // scan data before any frame
      {0xFF, 0xD8, 0xFF, 0xC0, 0x00, 0x05, 0x08, 0x00, 0x10},  // a frame too short
  };
  // The inputs have different sizes, so the size in a failure message tells which one was
  // accepted.
  for (const auto& bytes : refused) EXPECT_FALSE(JpegFrameHeader::Read(bytes).has_value()) << bytes.size();
}

}  // namespace
