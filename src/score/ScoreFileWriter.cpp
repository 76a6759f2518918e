/*
 * Encodes strings and makes room when the buffer is full, by emptying it into the sink or, without
 * one, by growing it.
 */
#include "score/ScoreFileWriter.h"

namespace melodeck {

void ScoreFileWriter::WriteString(std::string_view utf8) {
  auto length = static_cast<uint32_t>(utf8.size());
  // Low seven bits go first: 300 becomes AC 02.
  while (length >= 0x80) {
    *Append(1) = static_cast<uint8_t>(length | 0x80);
    length >>= 7;
  }
  *Append(1) = static_cast<uint8_t>(length);
  // Long strings go in blocks, so a sink's buffer stays one block.
  for (size_t at = 0; at < utf8.size(); at += kBlock) {
    const size_t piece = std::min(kBlock, utf8.size() - at);
    std::memcpy(Append(piece), utf8.data() + at, piece);
  }
}

void ScoreFileWriter::Flush() {
  if (!sink || used == 0) return;
  sink(std::string_view(reinterpret_cast<const char*>(buffer.data()), used));
  used = 0;
}

void ScoreFileWriter::MakeRoom(size_t count) {
  // Flushing resets the used count, so the buffer needs to hold just the new piece.
  if (sink) {
    Flush();
    if (buffer.size() < std::max(kBlock, count)) buffer.resize(std::max(kBlock, count));
    return;
  }
  // At least doubling keeps repeated appends cheap; Bytes and TakeBytes trim the surplus.
  buffer.resize(std::max(2 * buffer.size(), used + count + kBlock));
}

}  // namespace melodeck
