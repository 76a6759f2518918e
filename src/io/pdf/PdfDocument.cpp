/*
 * Builds a PDF with one page per JPEG image, embedding the image data unchanged. The index of an
 * entry in xref_ is its object number, and currentOffSet_ counts the bytes produced so far, so
 * entries must be added in step with the output. Pages come from AddImage, then a single closing
 * call ends the document: Finish when a sink receives the bytes as they arise, GetFinalDocument
 * when they are collected in memory.
 */
#include "io/pdf/PdfDocument.h"

#include <fmt/format.h>

#include <cstring>
#include <stdexcept>
#include <string>

namespace melodeck {

namespace {

// Cross-reference offsets have ten digits.
constexpr size_t kLargestOffset = 9'999'999'999ull;

// Each entry must be exactly 20 bytes, line end included, because readers find entries by
// multiplication; offset 12 gives "0000000012 00000 n" plus CR LF.
std::string XrefLine(size_t offset, int generation, char kind) {
  if (offset > kLargestOffset) throw std::length_error("PDF file too large for its cross-reference table");
  return fmt::format("{:010} {:05} {}\r\n", offset, generation, kind);
}

}  // namespace

PdfDocument::PdfDocument(double pageWidth, double pageHeight)
    : pageWidth_(static_cast<int>(pageWidth * PDF_DOTS_PER_INCH)),
      pageHeight_(static_cast<int>(pageHeight * PDF_DOTS_PER_INCH)) {
  // Object 0 is the head of the free list, which the format gives generation 65535.
  xref_.push_back(GetBytes(XrefLine(0, 65535, 'f')));
  xref_.emplace_back();  // the page tree's entry, filled by EndDocument
  header_ = GetBytes("%PDF-1.3\r\n");
  currentOffSet_ = header_.size();
}

PdfDocument::PdfDocument(double pageWidth, double pageHeight, Sink sink) : PdfDocument(pageWidth, pageHeight) {
  if (!sink) throw std::invalid_argument("PdfDocument needs a sink");
  sink_ = std::move(sink);
  Emit(header_);
}

// Calls sink_ without testing it, so callers must make sure one is set; empty blocks are not
// passed on.
void PdfDocument::Emit(std::span<const uint8_t> bytes) const {
  if (!bytes.empty()) sink_(bytes);
}

std::vector<uint8_t> PdfDocument::GetBytes(std::string_view text) {
  std::vector<uint8_t> bytes(text.size());
  for (size_t i = 0; i < text.size(); ++i) bytes[i] = static_cast<uint8_t>(static_cast<unsigned char>(text[i]) & 0xFF);
  return bytes;
}

void PdfDocument::AppendXref(size_t objectOffset) { xref_.push_back(GetBytes(XrefLine(objectOffset, 0, 'n'))); }

// Adds five objects in a row: image, page, contents, contents length, resources. The first image
// takes numbers 2 to 6, the second 7 to 11. The bytes must be 8-bit JPEG data whose colour
// components match isColor.
bool PdfDocument::AddImage(int imageWidth, int imageHeight, std::span<const uint8_t> imageBytes, bool isColor) {
  const int imageObject = static_cast<int>(xref_.size());
  const int pageIndex = static_cast<int>(images_.size());
  const int page = imageObject + 1;

  PdfImage image;
  // Without a sink the data must last until GetFinalDocument, so it is copied; with one it is
  // handed over during this call.
  if (!sink_) image.bytes.assign(imageBytes.begin(), imageBytes.end());
  image.width = imageWidth;
  image.height = imageHeight;
  // This is the page's object number, not a position in images_; EndDocument lists it among the
  // page tree's kids.
  image.index = page;

  // The entry points at the object's own line, past the blank line that opens the block.
  const std::string head = fmt::format(
      "\r\n{0} 0 obj\r\n<</Type/XObject/Subtype/Image/Filter/DCTDecode/BitsPerComponent 8/ColorSpace/{1}/Width {2}"
      "/Height {3}/Length {4}>>\r\nstream\r\n",
      imageObject, isColor ? "DeviceRGB" : "DeviceGray", imageWidth, imageHeight, imageBytes.size());
  // Must run before currentOffSet_ grows. The header is 10 bytes, so the first image object is
  // recorded at 12.
  AppendXref(currentOffSet_ + 2);
  image.preFormat = GetBytes(head);
  currentOffSet_ += image.preFormat.size() + imageBytes.size();

  // PDF draws an image in a unit square: the second matrix scales it to the page size, the first
  // shifts it by the margins. q and Q keep both from affecting later drawing.
  const std::string stream = fmt::format("q\r\n1 0 0 1 {0:.2f} {1:.2f} cm\r\n{2:.2f} 0 0 {3:.2f} 0 0 cm\r\n/I{4} Do\r\nQ\r\n",
                                         static_cast<double>(PDF_LEFT_MARGIN), static_cast<double>(PDF_TOP_MARGIN),
                                         static_cast<double>(pageWidth_), static_cast<double>(pageHeight_), pageIndex);
  const std::string blocks[] = {
      "\r\nendstream\r\nendobj\r\n",
      fmt::format("{0} 0 obj\r\n<</Type/Page/Parent 1 0 R/MediaBox[0 0 {1} {2}]/Contents {3} 0 R/Resources {4} 0 R>>\r\n"
                  "endobj\r\n",
                  page, pageWidth_, pageHeight_, page + 1, page + 3),
      fmt::format("{0} 0 obj\r\n<</Length {1} 0 R>>stream\r\n{2}endstream\r\nendobj\r\n", page + 1, page + 2, stream),
      fmt::format("{0} 0 obj\r\n{1}\r\nendobj\r\n", page + 2, stream.size()),
      fmt::format("{0} 0 obj\r\n<</ProcSet[/PDF/{1}]/XObject<</I{2} {3} 0 R>>>>\r\nendobj\r\n", page + 3,
                  isColor ? "ImageC" : "ImageB", pageIndex, imageObject),
  };
  bool first = true;
  // The order of blocks must match the numbers written in them, as AppendXref assigns numbers by
  // position.
  for (const std::string& block : blocks) {
    // The first block closes the image object; the others are objects of their own.
    if (!first) AppendXref(currentOffSet_);
    first = false;
    image.postFormat.push_back(GetBytes(block));
    currentOffSet_ += block.size();
  }
  if (sink_) {
    Emit(image.preFormat);
    Emit(imageBytes);
    for (const std::vector<uint8_t>& block : image.postFormat) Emit(block);
    // The contents have gone out by now; the entry stays in images_ for its page number and for
    // the page count.
    image.bytes = {};
    image.preFormat = {};
    image.postFormat = {};
  }
  images_.push_back(std::move(image));
  return true;
}

// Call once, after the last image: it appends to body_ and xref_ and so would add a second catalog
// and table if repeated.
void PdfDocument::EndDocument() {
  const int catalog = static_cast<int>(xref_.size());
  AppendXref(currentOffSet_);
  body_.push_back(GetBytes(fmt::format("{0} 0 obj\r\n<</Type/Catalog/Pages 1 0 R>>\r\nendobj\r\n", catalog)));
  currentOffSet_ += body_.back().size();

  std::string kids;
  for (const PdfImage& image : images_) {
    if (!kids.empty()) kids += ' ';
    kids += fmt::format("{0} 0 R", image.index);
  }
  // Number 1 was reserved at construction so that pages could name their parent before the list of
  // kids was known. Its offset is taken just before the tree is added.
  xref_[1] = GetBytes(XrefLine(currentOffSet_, 0, 'n'));
  body_.push_back(
      GetBytes(fmt::format("1 0 obj\r\n<</Type /Pages /Kids [{0}] /Count {1}>>\r\nendobj\r\n", kids, images_.size())));
  currentOffSet_ += body_.back().size();

  // Taken before the table is appended, since startxref must give the position of the xref keyword
  // itself.
  const size_t xrefOffset = currentOffSet_;
  std::vector<uint8_t> table = GetBytes(fmt::format("xref\r\n0 {0}\r\n", xref_.size()));
  for (const std::vector<uint8_t>& entry : xref_) table.insert(table.end(), entry.begin(), entry.end());
  body_.push_back(std::move(table));
  currentOffSet_ += body_.back().size();

  // Size is the highest object number plus one; the catalog has the highest, so one image gives
  // catalog 7 and Size 8.
  body_.push_back(GetBytes(fmt::format("trailer\r\n<</Root {0} 0 R /Size {1}>>\r\n", catalog, catalog + 1)));
  currentOffSet_ += body_.back().size();
  body_.push_back(GetBytes(fmt::format("startxref\r\n{0}\r\n%%EOF\r\n", xrefOffset)));
  currentOffSet_ += body_.back().size();
}

// Header and images reached the sink earlier, so only the closing blocks are left to send.
void PdfDocument::Finish() {
  if (!sink_) throw std::logic_error("PdfDocument::Finish needs a sink");
  EndDocument();
  for (const std::vector<uint8_t>& block : body_) Emit(block);
}

std::vector<uint8_t> PdfDocument::GetFinalDocument() {
  if (sink_) throw std::logic_error("A PdfDocument with a sink has handed its bytes over");
  EndDocument();
  std::vector<uint8_t> document;
  // By now currentOffSet_ equals the whole file's length, so the appends below need no
  // reallocation. They must follow the order in which offsets were counted: header, images, body.
  document.reserve(currentOffSet_);
  auto append = [&document](const std::vector<uint8_t>& block) { document.insert(document.end(), block.begin(), block.end()); };
  append(header_);
  for (const PdfImage& image : images_) {
    append(image.preFormat);
    append(image.bytes);
    for (const std::vector<uint8_t>& block : image.postFormat) append(block);
  }
  for (const std::vector<uint8_t>& block : body_) append(block);
  return document;
}

}  // namespace melodeck
