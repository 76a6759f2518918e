#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string_view>
#include <vector>

#include "io/pdf/PdfImage.h"

namespace melodeck {

// A minimal PDF 1.3 file in which every page is one JPEG image stretched over the whole page.
// The file is built in memory, or handed to a sink as it grows; the JPEG data is embedded as it
// is (DCT filter), never decoded. Numbers are written the same in every locale; lines end with
// CR LF.
class PdfDocument {
 public:
  static constexpr int PDF_DOTS_PER_INCH = 72;
  static constexpr int PDF_TOP_MARGIN = 0;
  static constexpr int PDF_LEFT_MARGIN = 0;

  // Page size in inches; points are truncated (8.267716 x 11.692914 in gives 595 x 841).
  PdfDocument(double pageWidth, double pageHeight);
  // Bytes of the file in order, as they are ready.
  using Sink = std::function<void(std::span<const uint8_t>)>;
  // The same file, given to `sink` piece by piece: each page as it is added, the closing
  // tables by Finish. Only the page numbers are kept, not the pictures.
  PdfDocument(double pageWidth, double pageHeight, Sink sink);

  // Appends a page showing the JPEG image; the pixel size goes into the image dictionary.
  bool AddImage(int imageWidth, int imageHeight, std::span<const uint8_t> imageBytes, bool isColor);
  // The whole file. Call once, after the last image; not for a document with a sink.
  [[nodiscard]] std::vector<uint8_t> GetFinalDocument();
  // Gives the sink the rest of the file. Call once, after the last image.
  void Finish();

  // One byte per character: the low eight bits of each character code.
  [[nodiscard]] static std::vector<uint8_t> GetBytes(std::string_view text);

  [[nodiscard]] int pageWidth() const { return pageWidth_; }
  [[nodiscard]] int pageHeight() const { return pageHeight_; }

 private:
  // Records a block's cross-reference entry at `objectOffset` and advances past the block.
  void AppendXref(size_t objectOffset);
  void EndDocument();
  void Emit(std::span<const uint8_t> bytes) const;

  std::vector<PdfImage> images_;
  std::vector<uint8_t> header_;
  std::vector<std::vector<uint8_t>> body_;
  std::vector<std::vector<uint8_t>> xref_;
  int pageWidth_;
  int pageHeight_;
  size_t currentOffSet_ = 0;
  Sink sink_;
};

}  // namespace melodeck
