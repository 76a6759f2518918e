/*
 * Turns a list of frames into bytes and back; Write and Read only put file access around Encode
 * and Decode. The layout of one record belongs to FrameInputData, whose Write and Read must agree
 * on the fields and their order.
 */
#include "devtools/input/InputFramesSerializer.h"

#include "devtools/input/InputFramesReader.h"
#include "devtools/input/InputFramesWriter.h"
#include "engine/io/FileSystem.h"

namespace melodeck {

std::vector<uint8_t> InputFramesSerializer::Encode(const InputFrames& frames) {
  InputFramesWriter writer;
  writer.WriteInt32(static_cast<int32_t>(frames.size()));
  for (const FrameInputData& frame : frames) frame.Write(writer);
  return writer.TakeBytes();
}

InputFrames InputFramesSerializer::Decode(std::span<const uint8_t> bytes) {
  InputFramesReader reader(bytes);
  // The smallest record size ties the count to the bytes left, so an oversized count throws here,
  // before the reserve could ask for a huge block.
  const int32_t count = reader.ReadCount("frame count", FrameInputData::kEmptyRecordSize);
  InputFrames frames;
  frames.reserve(static_cast<size_t>(count));
  for (int32_t i = 0; i < count; ++i) frames.push_back(FrameInputData::Read(reader));
  return frames;
}

void InputFramesSerializer::Write(const std::filesystem::path& path, const InputFrames& frames) {
  // A bare file name has no parent path, and then there is no folder to make.
  if (path.has_parent_path()) engine::FileSystem::CreateDirectories(path.parent_path());
  engine::FileSystem::WriteAllBytesAtomic(path, Encode(frames));
}

InputFrames InputFramesSerializer::Read(const std::filesystem::path& path) {
  const std::vector<uint8_t> bytes = engine::FileSystem::ReadAllBytes(path);
  return Decode(bytes);
}

}  // namespace melodeck
