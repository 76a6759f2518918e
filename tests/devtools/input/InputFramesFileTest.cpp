/*
 * Pins the binary format of recorded frames and how it fails. Encode writes a four-byte frame
 * count and then the frames one after another; Decode reverses this and throws
 * InputFramesFileException on damaged bytes, while Write and Read add the file access and report
 * its failures as IOException. A frame is a fixed part of 89 bytes, then axes, raw axes, buttons,
 * keys, mouse buttons and touches, each led by a four-byte count. Many tests patch bytes at
 * offsets worked out from this layout, so a change to it means new offsets here.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "devtools/input/FrameInputData.h"
#include "devtools/input/InputFramesFileException.h"
#include "devtools/input/InputFramesSerializer.h"
#include "engine/io/FileSystem.h"
#include "engine/io/IOException.h"
#include "support/FaultInjectingFileLayer.h"
#include "support/TempDir.h"

using melodeck::FrameInputData;
using melodeck::InputFrames;
using melodeck::InputFramesFileException;
using melodeck::InputFramesSerializer;
using melodeck::PressedState;

namespace {

// Gives the value's four bytes in the machine's own order. The expected bytes match the format
// only where that order is little-endian.
std::vector<uint8_t> Int32(int32_t v) {
  std::vector<uint8_t> b(4);
  std::memcpy(b.data(), &v, 4);
  return b;
}

// Puts at least one entry in each map and one touch in the list. The offsets in the damage tests
// depend on the exact names and entry counts used here, so adding an entry or renaming an axis
// moves them.
FrameInputData FullFrame() {
  FrameInputData f = FrameInputData::GetInitializedFrame();
  f.realtimeSinceStartup = 1.5f;
  f.frameCount = 7;
  f.deltaTime = 1.0f / 60;
  f.time = 2.25f;
  f.inFixedTimeStep = true;
  f.mouseScrollDelta = {0, -1};
  f.mousePosition = {10, 20, 0};
  (*f.Axis)["Mouse ScrollWheel"] = -0.1f;
  (*f.AxisRaw)["Horizontal"] = 1;
  (*f.Buttons)["Submit"] = PressedState::Down;
  (*f.Keys)[engine::KeyCode::A] = PressedState::Pressed;
  (*f.Keys)[engine::KeyCode::Mouse0] = PressedState::Up;
  (*f.MouseButtons)[0] = PressedState::Up;
  engine::Touch t;
  t.fingerId = 3;
  t.position = {10, 20};
  t.rawPosition = {9, 19};
  t.deltaPosition = {1, 1};
  t.deltaTime = 0.016f;
  t.tapCount = 2;
  t.phase = engine::TouchPhase::Moved;
  t.pressure = 0.7f;
  t.radius = 4;
  f.Touches = std::vector<engine::Touch>{t};
  return f;
}

void ExpectSame(const FrameInputData& a, const FrameInputData& b) {
  EXPECT_EQ(a.realtimeSinceStartup, b.realtimeSinceStartup);
  EXPECT_EQ(a.frameCount, b.frameCount);
  EXPECT_EQ(a.deltaTime, b.deltaTime);
  EXPECT_EQ(a.time, b.time);
  EXPECT_EQ(a.inFixedTimeStep, b.inFixedTimeStep);
  EXPECT_EQ(a.mouseScrollDelta, b.mouseScrollDelta);
  EXPECT_EQ(a.mousePosition, b.mousePosition);
  EXPECT_EQ(a.Axis, b.Axis);
  EXPECT_EQ(a.AxisRaw, b.AxisRaw);
  EXPECT_EQ(a.Buttons, b.Buttons);
  EXPECT_EQ(a.Keys, b.Keys);
  EXPECT_EQ(a.MouseButtons, b.MouseButtons);
  // Only the presence of touches is compared here; the caller checks the fields of the touch.
  ASSERT_EQ(a.Touches.has_value(), b.Touches.has_value());
}

}  // namespace

// The shapes a frame can take, each written and read back; the byte count pins the record layout.
TEST(InputFramesFileTest, FramesRoundTripWithTheirRecordSizes) {
  struct Case {
    const char* name;
    FrameInputData frame;
    size_t recordBytes;
  };
  FrameInputData emptyKeys;
  emptyKeys.Keys.emplace();
  FrameInputData longAxis;
  longAxis.Axis.emplace();
  (*longAxis.Axis)[std::string(200, 'x')] = 1;
  // The smallest record is 89 bytes plus six counts of 4, which makes 113. A named entry adds its
  // length prefix, the text and a four-byte value, so Submit takes 1 + 6 + 4. A key or mouse
  // button takes 8 bytes and a touch 40, which brings the full frame to 225.
  std::vector<Case> cases = {
      {"no maps, no touches", FrameInputData(), 113},
      {"initialized, all maps empty", FrameInputData::GetInitializedFrame(), 113},
      {"present but empty keys", emptyKeys, 113},
      {"200-byte axis name", longAxis, 113 + 2 + 200 + 4},
      {"everything", FullFrame(), 113 + (1 + 17 + 4) + (1 + 10 + 4) + (1 + 6 + 4) + 2 * 8 + 8 + 40},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::vector<uint8_t> bytes = InputFramesSerializer::Encode({c.frame});
    // The extra 4 bytes are the frame count at the start of the file.
    EXPECT_EQ(bytes.size(), 4 + c.recordBytes);
    InputFrames back = InputFramesSerializer::Decode(bytes);
    ASSERT_EQ(back.size(), 1u);
    const FrameInputData& f = back[0];
    // Empty maps come back absent.
    auto emptyToAbsent = [](auto map) { return map && map->empty() ? decltype(map){} : map; };
    EXPECT_EQ(f.Axis, emptyToAbsent(c.frame.Axis));
    EXPECT_EQ(f.AxisRaw, emptyToAbsent(c.frame.AxisRaw));
    EXPECT_EQ(f.Buttons, emptyToAbsent(c.frame.Buttons));
    EXPECT_EQ(f.Keys, emptyToAbsent(c.frame.Keys));
    EXPECT_EQ(f.MouseButtons, emptyToAbsent(c.frame.MouseButtons));
    EXPECT_EQ(f.anyKey(), c.frame.anyKey());
    EXPECT_EQ(f.Touches.has_value(), c.frame.Touches.has_value() && !c.frame.Touches->empty());
  }
}

TEST(InputFramesFileTest, ATouchKeepsItsStoredFieldsAndLosesTheRest) {
  InputFrames back = InputFramesSerializer::Decode(InputFramesSerializer::Encode({FullFrame()}));
  ExpectSame(back[0], FullFrame());
  const engine::Touch& t = back[0].Touches->at(0);
  EXPECT_EQ(t.fingerId, 3);
  EXPECT_EQ(t.position, engine::Vector2(10, 20));
  EXPECT_EQ(t.rawPosition, engine::Vector2(9, 19));
  EXPECT_EQ(t.deltaPosition, engine::Vector2(1, 1));
  EXPECT_FLOAT_EQ(t.deltaTime, 0.016f);
  EXPECT_EQ(t.tapCount, 2);
  EXPECT_EQ(t.phase, engine::TouchPhase::Moved);
  // FullFrame sets pressure to 0.7 and radius to 4, but the 40-byte touch record has no room for
  // them, so they come back as 0.
  EXPECT_EQ(t.pressure, 0);
  EXPECT_EQ(t.radius, 0);
}

TEST(InputFramesFileTest, TextLengthsUseSevenBitGroups) {
  FrameInputData f;
  f.Axis.emplace();
  (*f.Axis)[std::string(200, 'x')] = 0;
  const std::vector<uint8_t> bytes = InputFramesSerializer::Encode({f});
  // Count of frames, the fixed part, then the axis count and the name's length.
  const size_t at = 4 + FrameInputData::kFixedRecordSize + 4;
  // 200 does not fit in seven bits. Its low group is 72, stored with the continuation bit as 72 +
  // 128 = 200 or 0xC8, and the rest is 200 / 128 = 1 in the second byte. The text follows
  // directly.
  EXPECT_EQ(bytes[at], 0xC8);
  EXPECT_EQ(bytes[at + 1], 0x01);
  EXPECT_EQ(bytes[at + 2], 'x');
}

TEST(InputFramesFileTest, ZeroAndNegativeFrameCountsReadAsNoFrames) {
  EXPECT_EQ(InputFramesSerializer::Encode({}), Int32(0));
  // A count of zero or less is a valid empty recording and not damage, down to the smallest int32.
  EXPECT_TRUE(InputFramesSerializer::Decode(Int32(0)).empty());
  EXPECT_TRUE(InputFramesSerializer::Decode(Int32(-5)).empty());
  EXPECT_TRUE(InputFramesSerializer::Decode(Int32(std::numeric_limits<int32_t>::min())).empty());
}

TEST(InputFramesFileTest, NegativeMapCountsReadAsAbsentMaps) {
  std::vector<uint8_t> bytes = InputFramesSerializer::Encode({FrameInputData()});
  const std::vector<uint8_t> minusOne = Int32(-1);
  // All maps of this frame are absent, so the six counts lie side by side from offset 93 to the
  // end of the file, and each can be overwritten without moving the others.
  for (int map = 0; map < 6; ++map) std::copy(minusOne.begin(), minusOne.end(), bytes.begin() + 4 + 89 + 4 * map);
  InputFrames back = InputFramesSerializer::Decode(bytes);
  ASSERT_EQ(back.size(), 1u);
  EXPECT_FALSE(back[0].Keys.has_value());
  EXPECT_FALSE(back[0].Touches.has_value());
}

// Every way a file can be damaged fails with the file exception, before anything is allocated
// from the damaged count.
TEST(InputFramesFileTest, DamagedFilesFailCleanly) {
  const std::vector<uint8_t> good = InputFramesSerializer::Encode({FullFrame(), FullFrame()});
  // Each shorter prefix of a two-frame file has to fail, including a cut exactly between the
  // frames, because the count at the start still promises two.
  for (size_t cut = 1; cut < good.size(); ++cut) {
    std::vector<uint8_t> truncated(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(cut));
    EXPECT_THROW((void)InputFramesSerializer::Decode(truncated), InputFramesFileException) << "cut at " << cut;
  }
  struct Case {
    const char* name;
    std::vector<uint8_t> bytes;
  };
  // Returns a copy of the good file with four bytes replaced at the offset, so each case has a
  // single damaged value.
  auto withInt = [&good](size_t at, int32_t v) {
    std::vector<uint8_t> b = good;
    std::vector<uint8_t> i = Int32(v);
    std::copy(i.begin(), i.end(), b.begin() + static_cast<std::ptrdiff_t>(at));
    return b;
  };
  std::vector<uint8_t> longPrefix = InputFramesSerializer::Encode({FrameInputData()});
  // Cuts the file after the fixed part, so that an axis count of 1 and a hand-made text length can
  // be appended.
  longPrefix.resize(4 + 89);
  for (uint8_t b : {1, 0, 0, 0}) longPrefix.push_back(b);
  // Five bytes carry the continuation bit and a sixth ends the number. A 32-bit length needs at
  // most five groups of seven bits, so this prefix is too long whatever its value.
  for (uint8_t b : {0x80, 0x80, 0x80, 0x80, 0x80, 0x01}) longPrefix.push_back(b);
  // Skips the frame count, the fixed part and the three named maps of the first frame: 4 + 89 + 26
  // + 19 + 15 = 153. The first key code then lies at 157 and its state at 161. The touch phase
  // ends the 225-byte record, at 4 + 225 - 4, which equals (good.size() - 4) / 2.
  const size_t keysCount = 4 + 89 + (4 + 18 + 4) + (4 + 11 + 4) + (4 + 7 + 4);
  std::vector<Case> cases = {
      {"a frame count far beyond the bytes", withInt(0, 1 << 30)},
      {"an axis count far beyond the bytes", withInt(4 + 89, 0x7FFFFFFF)},
      {"a key count far beyond the bytes", withInt(keysCount, 1 << 28)},
      {"a text length prefix of six bytes", longPrefix},
      {"a key state that is no state", withInt(keysCount + 4 + 4, 9)},
      {"a touch phase that is no phase", withInt((good.size() - 4) / 2, 5)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_THROW((void)InputFramesSerializer::Decode(c.bytes), InputFramesFileException);
  }
}

// Every time step of a frame, and a touch's, must be finite and not negative.
TEST(InputFramesFileTest, FramesWithTimeStepsThatAreNoTimeAreRefused) {
  const std::vector<uint8_t> good = InputFramesSerializer::Encode({FullFrame()});
  ASSERT_NO_THROW((void)InputFramesSerializer::Decode(good));
  // Offsets in the file: the frame count, then the frame's fields of four bytes each.
  const std::vector<std::pair<const char*, size_t>> fields{
      {"maximumParticleDeltaTime", 4 + 4 * 4}, {"smoothDeltaTime", 4 + 5 * 4}, {"maximumDeltaTime", 4 + 6 * 4},
      {"fixedDeltaTime", 4 + 8 * 4},           {"unscaledDeltaTime", 4 + 9 * 4}, {"deltaTime", 4 + 13 * 4},
      {"fixedUnscaledDeltaTime", 4 + 16 * 4},  {"touch deltaTime", good.size() - 4 * 3}};
  // Field 13, deltaTime, lies at 4 + 13 * 4 = 56. The touch's deltaTime is found from the end of
  // the file, because only tapCount and phase follow it: 229 - 12 = 217.
  for (const auto& [field, at] : fields) {
    for (const float value : {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(),
                              -std::numeric_limits<float>::infinity(), -0.001f, -std::numeric_limits<float>::max()}) {
      SCOPED_TRACE(std::string(field) + " " + std::to_string(value));
      std::vector<uint8_t> bytes = good;
      std::memcpy(bytes.data() + at, &value, 4);
      EXPECT_THROW((void)InputFramesSerializer::Decode(bytes), InputFramesFileException);
    }
    std::vector<uint8_t> bytes = good;
    // A huge step is still finite and not negative, so it has to be accepted. This also shows that
    // the patched offset alone does not make decoding fail.
    const float large = 1e30f;
    std::memcpy(bytes.data() + at, &large, 4);
    EXPECT_NO_THROW((void)InputFramesSerializer::Decode(bytes)) << field;
  }
}

TEST(InputFramesFileTest, WritingMakesTheFolderAndAFailedWriteKeepsTheOldFile) {
  testing_support::TempDir dir;
  const auto path = dir.path() / "deep" / "er" / "run.frames";
  InputFramesSerializer::Write(path, {FullFrame()});
  EXPECT_EQ(InputFramesSerializer::Read(path).size(), 1u);
  {
    // The block ends the life of the fault layer, so the read that follows goes through the normal
    // file access.
    testing_support::FaultInjectingFileLayer faults;
    faults.FailNth(testing_support::FaultInjectingFileLayer::Step::Write, 1);
    // An empty recording would itself be a valid file with no frames, so finding one frame
    // afterwards proves that the old content survived.
    EXPECT_THROW(InputFramesSerializer::Write(path, {}), engine::IOException);
  }
  EXPECT_EQ(InputFramesSerializer::Read(path).size(), 1u);
  EXPECT_THROW((void)InputFramesSerializer::Read(dir.path() / "missing.frames"), engine::IOException);
}
