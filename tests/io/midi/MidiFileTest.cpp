/*
 * Checks the byte-level MIDI code from both sides: what the writer puts out for a hand-built event
 * collection, and what the reader makes of hand-built bytes. A collection takes events in any
 * order; PrepareForExport sorts them and settles the end-of-track events, which suits it for
 * MidiFileWriter, as that refuses time running backwards. The reader turns delta times back into
 * absolute ticks and gives a note-on the length up to its note-off. Bad values in writing raise
 * MidiValueException, bad bytes in reading MidiFileFormatException.
 */
#include <gtest/gtest.h>

#include <map>

#include "io/midi/MidiByteWriter.h"
#include "io/midi/MidiFileFormatException.h"
#include "io/midi/MidiFileReader.h"
#include "io/midi/MidiFileWriter.h"
#include "io/midi/MidiValueException.h"
#include "MidiBytes.h"

using namespace melodeck;
using namespace midi_test;

namespace {

TEST(MidiFileWriterTest, VariableLengthNumbersUseSevenBitsPerByte) {
  // The rows sit on both sides of the length steps: 7 bits fit one byte, 14 two, 21 three and 28
  // four. High groups come first and carry 0x80 to say that more follows: 0x2000 is 64 * 128 + 0,
  // so 0x40 | 0x80 = 0xC0 and then 0x00.
  const std::vector<std::pair<int64_t, Bytes>> cases = {
      {0, {0x00}},
      {0x40, {0x40}},
      {0x7F, {0x7F}},
      {0x80, {0x81, 0x00}},
      {0x2000, {0xC0, 0x00}},
      {0x3FFF, {0xFF, 0x7F}},
      {0x4000, {0x81, 0x80, 0x00}},
      {0x1FFFFF, {0xFF, 0xFF, 0x7F}},
      {0x200000, {0x81, 0x80, 0x80, 0x00}},
      {0x0FFFFFFF, {0xFF, 0xFF, 0xFF, 0x7F}},
  };
  for (const auto& [value, bytes] : cases) {
    MidiByteWriter out;
    out.WriteVariableLength(value, "delta time");
    EXPECT_EQ(out.Bytes(), bytes) << value;
  }
  // 0x10000000 needs 29 bits, one more than four groups of seven can hold, and a negative time has
  // no encoding. Both must throw instead of writing a shortened number.
  MidiByteWriter out;
  EXPECT_THROW(out.WriteVariableLength(0x10000000, "delta time"), MidiValueException);
  EXPECT_THROW(out.WriteVariableLength(-1, "delta time"), MidiValueException);
}

TEST(MidiFileWriterTest, WritesHeaderAndTracksWithoutRunningStatusAndOneEndOfTrack) {
  MidiEventCollection collection(1, 960);
  collection.AddTrack();
  collection.AddEvent(0, MidiEvent::Text(0, MetaEventType::SequenceTrackName, "A\xE9"));
  collection.AddEvent(0, MidiEvent::EndOfTrack(0));
  collection.AddTrack();
  collection.AddEvent(1, MidiEvent::NoteOn(0, 1, 60, 80));
  collection.AddEvent(1, MidiEvent::NoteOn(0, 1, 64, 80));
  collection.AddEvent(1, MidiEvent::NoteOff(960, 1, 60, 0));
  collection.AddEvent(1, MidiEvent::NoteOff(960, 1, 64, 0));
  collection.AddEvent(1, MidiEvent::EndOfTrack(2000));

  // The status byte is written even when it equals the one before. Times become distances from the
  // previous event: 960 = 7 * 128 + 64 gives 0x87 0x40 for the first note-off, 0x00 for the
  // second, and 2000 - 960 = 1040 = 8 * 128 + 16 gives 0x88 0x10 for the end.
  const Bytes expected = Join({
      Header(1, 2, 960),
      Track({0x00, 0xFF, 0x03, 0x02, 'A', 0xE9, 0x00, 0xFF, 0x2F, 0x00}),
      Track({0x00, 0x90, 60, 80, 0x00, 0x90, 64, 80, 0x87, 0x40, 0x80, 60, 0, 0x00, 0x80, 64, 0,
             0x88, 0x10, 0xFF, 0x2F, 0x00}),
  });
  EXPECT_EQ(MidiFileWriter::Write(collection), expected);
}

// The collection is written without PrepareForExport, which would have sorted it. Going from tick
// 10 to tick 5 would need a delta time of -5, so the writer throws.
TEST(MidiFileWriterTest, EventsOutOfOrderAreRefused) {
  MidiEventCollection collection(1, 960);
  collection.AddTrack();
  collection.AddEvent(0, MidiEvent::NoteOff(10, 1, 60, 0));
  collection.AddEvent(0, MidiEvent::NoteOn(5, 1, 60, 80));
  EXPECT_THROW((void)MidiFileWriter::Write(collection), MidiValueException);
}

TEST(MidiEventCollectionTest, PreparingSortsStablyMetaFirstAndEndsEachTrackOnce) {
  MidiEventCollection collection(1, 960);
  collection.AddTrack();
  collection.AddEvent(0, MidiEvent::NoteOn(960, 2, 62, 80));
  // This end lies before later events; it has to go and be replaced by one at 1920, the time of
  // the last event.
  collection.AddEvent(0, MidiEvent::EndOfTrack(100));
  collection.AddEvent(0, MidiEvent::NoteOff(960, 2, 60, 0));
  collection.AddEvent(0, MidiEvent::Tempo(960, 500000));
  collection.AddEvent(0, MidiEvent::NoteOn(0, 2, 60, 80));
  collection.AddEvent(0, MidiEvent::NoteOff(1920, 2, 62, 0));
  collection.AddTrack();
  // A track holding only an end-of-track is dropped, while the port event alone is enough to keep
  // the next one, which moves up to index 1.
  collection.AddEvent(1, MidiEvent::EndOfTrack(0));
  collection.AddTrack();
  collection.AddEvent(2, MidiEvent::Port(0, 1));
  collection.PrepareForExport();

  ASSERT_EQ(collection.Tracks(), 2);
  std::vector<std::pair<int64_t, int>> order;
  // Puts 0x100 on top of meta types, so they cannot be mistaken for status bytes: tempo 0x51
  // becomes 0x151, a note-on for channel 2 stays 0x91.
  for (const MidiEvent& e : collection[0]) order.push_back({e.AbsoluteTime, e.IsMeta() ? 0x100 | e.MetaType : e.Status});
  // At tick 960 the tempo was added last and still comes first; the note-on and note-off keep the
  // order in which they were added.
  const std::vector<std::pair<int64_t, int>> expected = {
      {0, 0x91}, {960, 0x151}, {960, 0x91}, {960, 0x81}, {1920, 0x81}, {1920, 0x12F}};
  EXPECT_EQ(order, expected);
  ASSERT_EQ(collection[1].size(), 2u);
  EXPECT_TRUE(collection[1][1].IsEndOfTrack());
}

TEST(MidiFileReaderTest, ReadsBackWhatTheWriterWrote) {
  MidiEventCollection collection(1, 480);
  collection.AddTrack();
  collection.AddEvent(0, MidiEvent::Text(0, MetaEventType::Copyright, "\xA9 Z\xFC"));
  // 500001 is 0x07A121, so the three tempo bytes all differ and a lost or swapped one would show.
  collection.AddEvent(0, MidiEvent::Tempo(0, 500001));
  collection.AddEvent(0, MidiEvent::TimeSignature(0, 6, 3, 24, 8));
  collection.AddEvent(0, MidiEvent::KeySignature(0, -3, 1));
  collection.AddEvent(0, MidiEvent::ProgramChange(10, 10, 5));
  collection.AddEvent(0, MidiEvent::NoteOn(20, 16, 127, 1));
  collection.AddEvent(0, MidiEvent::NoteOff(500, 16, 127, 0));
  collection.PrepareForExport();
  const MidiEventCollection read = MidiFileReader::Read(MidiFileWriter::Write(collection));

  ASSERT_EQ(read.Tracks(), 1);
  EXPECT_EQ(read.MidiFileType(), 1);
  EXPECT_EQ(read.DeltaTicksPerQuarterNote(), 480);
  const auto& events = read[0];
  ASSERT_EQ(events.size(), 8u);
  // The bytes 0xA9 and 0xFC are not valid UTF-8 here and come out as the characters with those
  // code points.
  EXPECT_EQ(events[0].TextAsUtf8(), "\u00A9 Z\u00FC");
  EXPECT_EQ(events[1].MicrosecondsPerQuarterNote(), 500001);
  EXPECT_EQ(events[2].Numerator(), 6);
  EXPECT_EQ(events[2].DenominatorPower(), 3);
  EXPECT_EQ(events[3].SharpsFlats(), -3);
  EXPECT_TRUE(events[3].IsMinor());
  EXPECT_TRUE(events[4].IsProgramChange());
  EXPECT_EQ(events[4].GetChannel(), 10);
  EXPECT_EQ(events[4].Program(), 5);
  EXPECT_EQ(events[5].GetChannel(), 16);
  EXPECT_EQ(events[5].NoteLength, 480);
  EXPECT_EQ(events[7].AbsoluteTime, 500);
  EXPECT_TRUE(events[7].IsEndOfTrack());
}

TEST(MidiFileReaderTest, FollowsRunningStatusAndPairsNotesFirstOnFirstOff) {
  // Note 60 twice on channel 1 (the second by running status), ended by a note-on of velocity 0
  // (running status again) and by a note-off; note 60 on channel 2 is another key.
  const Bytes bytes = Join({Header(1, 1, 96), Track({0x00, 0x90, 60, 100, 0x10, 60, 90, 0x00, 0x91, 60, 70,
                                                    0x10, 0x90, 60, 0, 0x10, 0x80, 60, 0, 0x10, 0x81, 60, 0,
                                                    0x00, 0xFF, 0x2F, 0x00})});
  // Channel 1 starts notes at 0 and 16 and stops them at 32 and 48; channel 2 runs from 16 to 64.
  // The oldest open note is closed first, giving 32 - 0 and 48 - 16; closing the newest first
  // would give 48 and 16.
  const MidiEventCollection read = MidiFileReader::Read(bytes);
  const auto& events = read[0];
  ASSERT_EQ(events.size(), 7u);
  EXPECT_EQ(events[0].NoteLength, 32);
  EXPECT_EQ(events[1].NoteLength, 32);
  EXPECT_EQ(events[1].Velocity(), 90);
  EXPECT_EQ(events[2].NoteLength, 48);
  // A note-on of velocity 0 keeps its kind but counts as an ending, so code looking for sounding
  // notes must check more than IsNoteOn. It gets no length of its own.
  EXPECT_TRUE(events[3].IsNoteOn());
  EXPECT_TRUE(events[3].EndsNote());
  EXPECT_FALSE(events[3].NoteLength);
}

TEST(MidiFileReaderTest, ChunksOtherThanTracksAndBytesAfterTheLastTrackArePassedOver) {
  // The header declares two tracks, so reading ends after the second MTrk. The track after it and
  // the two stray bytes, too few for a chunk header, raise no error.
  const Bytes bytes = Join({Header(1, 2, 96), Chunk("XFIH", {1, 2, 3}), Track({0x00, 0x90, 60, 1, 0x60, 0x80, 60, 0}),
                            Track(kEndOfTrack), Track({0x00, 0x90, 61, 1}), {0xDE, 0xAD}});
  const MidiEventCollection read = MidiFileReader::Read(bytes);
  ASSERT_EQ(read.Tracks(), 2);
  // A track without its end-of-track ends with its last event.
  ASSERT_EQ(read[0].size(), 3u);
  EXPECT_TRUE(read[0][2].IsEndOfTrack());
  EXPECT_EQ(read[0][2].AbsoluteTime, 0x60);
}

TEST(MidiFileReaderTest, FewerTracksThanDeclaredAreReadAsFound) {
  const Bytes bytes = Join({Header(1, 5, 96), Track(kEndOfTrack), Track(kEndOfTrack)});
  EXPECT_EQ(MidiFileReader::Read(bytes).Tracks(), 2);
}

TEST(MidiEventCollectionTest, FormatZeroSplitsIntoConductorAndOneTrackPerChannelInChannelOrder) {
  // In the stream channel 10 (0x99) comes before channel 1 (0x90), so tracks made in order of
  // appearance would come out swapped.
  const Bytes bytes = Join({Header(0, 1, 96), Track({0x00, 0xFF, 0x03, 0x01, 'T', 0x00, 0x99, 36, 100, 0x00, 0x90,
                                                    60, 100, 0x00, 0xF0, 0x01, 0xF7, 0x60, 0x89, 36, 0, 0x00, 0x80,
                                                    60, 0, 0x00, 0xFF, 0x2F, 0x00})});
  MidiEventCollection read = MidiFileReader::Read(bytes);
  read.ConvertToFormat1();
  EXPECT_EQ(read.MidiFileType(), 1);
  ASSERT_EQ(read.Tracks(), 3);
  // Events without a channel go to the conductor: the name, the system exclusive message and the
  // end-of-track.
  ASSERT_EQ(read[0].size(), 3u);
  EXPECT_TRUE(read[0][0].IsMeta(MetaEventType::SequenceTrackName));
  EXPECT_EQ(read[0][1].Status, 0xF0);
  EXPECT_TRUE(read[0][2].IsEndOfTrack());
  // Note-on and note-off only: the split adds no end-of-track here, and the length found while
  // reading stays with the note-on.
  ASSERT_EQ(read[1].size(), 2u);
  EXPECT_EQ(read[1][0].GetChannel(), 1);
  EXPECT_EQ(read[1][0].NoteLength, 0x60);
  ASSERT_EQ(read[2].size(), 2u);
  EXPECT_EQ(read[2][0].GetChannel(), 10);
}

TEST(MidiFileReaderTest, MalformedFilesAreRefused) {
  const Bytes track = Track(kEndOfTrack);
  // Declared lengths are checked against the bytes present for file, chunk and event. The unknown
  // chunk declares 256 bytes and has 1, so even a chunk that would be skipped has to fit.
  const std::vector<std::pair<const char*, Bytes>> cases = {
      {"empty", {}},
      {"no MThd", Join({Chunk("MTrk", {0, 0, 0, 0, 0, 0}), track})},
      {"short MThd", {'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 1, 0}},
      {"header length 5", Join({Chunk("MThd", {0, 1, 0, 1, 0}), track})},
      {"header longer than the file", {'M', 'T', 'h', 'd', 0, 0, 0, 9, 0, 1, 0, 1, 0, 96}},
      {"SMPTE division", Join({Header(1, 1, 0xE728), track})},
      {"0 ticks per quarter", Join({Header(1, 1, 0), track})},
      {"chunk past the file end", Join({Header(1, 1, 96), {'M', 'T', 'r', 'k', 0, 0, 0, 9, 0, 0xFF, 0x2F, 0}})},
      {"unknown chunk past the file end", Join({Header(1, 1, 96), {'X', 'X', 'X', 'X', 0, 0, 1, 0, 0}})},
      {"event past the chunk end", Join({Header(1, 1, 96), Track({0x00, 0x90, 60})})},
      {"meta past the chunk end", Join({Header(1, 1, 96), Track({0x00, 0xFF, 0x03, 0x05, 'a'})})},
      {"system exclusive past the chunk end", Join({Header(1, 1, 96), Track({0x00, 0xF0, 0x05, 1})})},
      {"delta time past the chunk end", Join({Header(1, 1, 96), Track({0x80})})},
      {"variable length of 5 bytes", Join({Header(1, 1, 96), Track({0x81, 0x80, 0x80, 0x80, 0x00, 0xFF, 0x2F, 0})})},
      {"running status first", Join({Header(1, 1, 96), Track({0x00, 60, 100, 0x00, 0xFF, 0x2F, 0})})},
      {"status byte as data", Join({Header(1, 1, 96), Track({0x00, 0x90, 60, 0x90, 0x00, 0xFF, 0x2F, 0})})},
      {"a system common message cut short", Join({Header(1, 1, 96), Track({0x00, 0xF2, 0})})},
      {"a status byte as a system common data byte", Join({Header(1, 1, 96), Track({0x00, 0xF1, 0x90, 0x00, 0xFF, 0x2F, 0})})},
      {"tempo of 2 bytes", Join({Header(1, 1, 96), Track({0x00, 0xFF, 0x51, 0x02, 7, 0xA1, 0x00, 0xFF, 0x2F, 0})})},
      {"time signature of 1 byte", Join({Header(1, 1, 96), Track({0x00, 0xFF, 0x58, 0x01, 4, 0x00, 0xFF, 0x2F, 0})})},
  };
  for (const auto& [name, bytes] : cases) {
    EXPECT_THROW((void)MidiFileReader::Read(bytes), MidiFileFormatException) << name;
  }
}

TEST(MidiFileReaderTest, SystemCommonAndRealTimeMessagesAreSkippedWithTheirDataBytes) {
  struct Case {
    uint8_t status;
    Bytes data;
    // System common messages cancel running status, real-time ones do not.
    bool keepsRunningStatus;
  };
  const std::vector<Case> cases = {
      {0xF1, {0x12}, false}, {0xF2, {0x01, 0x02}, false}, {0xF3, {0x05}, false}, {0xF4, {}, false},
      {0xF5, {}, false},     {0xF6, {}, false},           {0xF8, {}, true},      {0xF9, {}, true},
      {0xFA, {}, true},      {0xFB, {}, true},            {0xFC, {}, true},      {0xFD, {}, true},
      {0xFE, {}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.status));
    // Builds a note at tick 0, the system message 0x10 later and the note's end 0x20 after that.
    // The end is a note-on of velocity 0, so it shares status 0x90 with the start and can leave it
    // out when runningStatus is set.
    auto file = [&](bool runningStatus) {
      Bytes events = {0x00, 0x90, 60, 80, 0x10, c.status};
      events.insert(events.end(), c.data.begin(), c.data.end());
      const Bytes noteOff = runningStatus ? Bytes{0x20, 60, 0} : Bytes{0x20, 0x90, 60, 0};
      events.insert(events.end(), noteOff.begin(), noteOff.end());
      events.insert(events.end(), kEndOfTrack.begin(), kEndOfTrack.end());
      return Join({Header(1, 1, 96), Track(events)});
    };
    const MidiEventCollection read = MidiFileReader::Read(file(false));
    // Note, ending, end-of-track: the message leaves no event, but its delta time still counts, so
    // the ending lies at 0x10 + 0x20 = 0x30.
    ASSERT_EQ(read[0].size(), 3u);
    EXPECT_EQ(read[0][0].NoteLength, 0x30);
    EXPECT_TRUE(read[0][1].EndsNote());
    EXPECT_EQ(read[0][1].AbsoluteTime, 0x30);
    if (c.keepsRunningStatus) {
      EXPECT_EQ(MidiFileReader::Read(file(true))[0][0].NoteLength, 0x30);
    } else {
      EXPECT_THROW((void)MidiFileReader::Read(file(true)), MidiFileFormatException);
    }
  }
}

TEST(MidiFileReaderTest, AFileCutInsideAChunkIsRefusedAndAtAChunkBoundaryReadsShorter) {
  const Bytes first = Track({0x00, 0xFF, 0x03, 0x01, 'x', 0x00, 0xFF, 0x51, 0x03, 7, 0xA1, 0x20, 0x00, 0xFF, 0x2F, 0});
  const Bytes second = Track({0x00, 0xC0, 5, 0x00, 0x90, 60, 80, 0x83, 0x60, 0x80, 60, 0, 0x00, 0xFF, 0x2F, 0});
  const Bytes file = Join({Header(1, 2, 480), first, second});
  // The shortest readable cut is 14 bytes, the 8-byte chunk head plus 6 bytes of header data; it
  // gives no tracks although two are declared.
  const std::map<size_t, int> boundaries = {{14, 0}, {14 + first.size(), 1}, {file.size(), 2}};
  // Runs up to and including the full size, so the uncut file is tested too.
  for (size_t cut = 0; cut <= file.size(); ++cut) {
    const Bytes bytes(file.begin(), file.begin() + static_cast<std::ptrdiff_t>(cut));
    auto boundary = boundaries.find(cut);
    if (boundary == boundaries.end()) {
      EXPECT_THROW((void)MidiFileReader::Read(bytes), MidiFileFormatException) << "cut at " << cut;
    } else {
      EXPECT_EQ(MidiFileReader::Read(bytes).Tracks(), boundary->second) << "cut at " << cut;
    }
  }
}

}  // namespace
