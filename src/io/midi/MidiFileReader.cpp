/*
 * Parses a file in one forward pass. The header is checked first, then each track chunk is cut out
 * as a range of its own and handed to a reader that turns delta times into absolute ticks and
 * appends events straight to the collection. Running status and open notes belong to that reader,
 * so neither carries over from one track to the next.
 */
#include "io/midi/MidiFileReader.h"

#include <cstring>
#include <deque>
#include <unordered_map>

#include "io/midi/MidiByteReader.h"
#include "io/midi/MidiFileFormatException.h"

namespace melodeck {

namespace {

// Compares four bytes whatever the span's size, so the caller must pass at least four.
bool HasType(std::span<const uint8_t> type, const char* name) { return std::memcmp(type.data(), name, 4) == 0; }

// The smallest payload of the meta events whose values the import reads.
void CheckMetaLength(uint8_t type, size_t length, int64_t offset) {
  // Types not in the switch pass with any length. A tempo must have exactly 3 bytes, while a time
  // signature needs at least 2 and may have its usual 4.
  size_t needed = 0;
  bool exact = false;
  switch (static_cast<MetaEventType>(type)) {
    case MetaEventType::SetTempo:
      needed = 3;
      exact = true;
      break;
    case MetaEventType::TimeSignature:
    case MetaEventType::KeySignature:
      needed = 2;
      break;
    default: return;
  }
  if (length < needed || (exact && length != needed)) {
    throw MidiFileFormatException("meta event length", offset,
                                  std::to_string(length) + " bytes for meta type " + std::to_string(type));
  }
}

// Keeps a reference to the track's event list, so no track may be added to the collection while it
// reads: the track list could move.
class TrackReader {
 public:
  TrackReader(MidiByteReader bytes, std::vector<MidiEvent>& events) : bytes_(bytes), events_(events) {}

  void Read() {
    int64_t time = 0;
    while (!bytes_.AtEnd()) {
      // Added before the message is looked at, so the time in front of a skipped message still
      // counts for the events after it.
      time += bytes_.ReadVariableLength("delta time");
      const int64_t offset = bytes_.FileOffset();
      uint8_t status = bytes_.PeekByte("event status");
      // Below 0x80 the byte is already the first data byte. It has only been peeked at, so the
      // message code can still read it: after 90 3C 40, the bytes 00 3E 40 are a delta of 0 and a
      // second note-on with status 90.
      if (status < 0x80) {
        if (runningStatus_ == 0) {
          throw MidiFileFormatException("event status", offset, "running status with no status before it");
        }
        status = runningStatus_;
      } else {
        bytes_.ReadByte("event status");
      }
      if (status < 0xF0) {
        ReadChannelMessage(time, status);
        runningStatus_ = status;
      } else if (status == MidiEvent::MetaStatus) {
        const uint8_t type = bytes_.ReadByte("meta type");
        const uint32_t length = bytes_.ReadVariableLength("meta length");
        CheckMetaLength(type, length, offset);
        auto data = bytes_.ReadBytes(length, "meta data");
        events_.push_back(MidiEvent::Meta(time, type, {data.begin(), data.end()}));
        // Whatever is left in the chunk after the end-of-track is ignored.
        if (events_.back().IsEndOfTrack()) return;
      } else if (status == 0xF0 || status == 0xF7) {
        const uint32_t length = bytes_.ReadVariableLength("system-exclusive length");
        auto data = bytes_.ReadBytes(length, "system-exclusive data");
        events_.push_back(MidiEvent::SysEx(time, status, {data.begin(), data.end()}));
      } else {
        SkipSystemMessage(status);
      }
    }
    // A track chunk without its end-of-track ends with its last event.
    events_.push_back(MidiEvent::EndOfTrack(events_.empty() ? 0 : events_.back().AbsoluteTime));
  }

 private:
  uint8_t DataByte() {
    const int64_t offset = bytes_.FileOffset();
    const uint8_t value = bytes_.ReadByte("data byte");
    if (value >= 0x80) throw MidiFileFormatException("data byte", offset, "a status byte where data was expected");
    return value;
  }

  // System common and real-time messages belong on the wire, not in a file; other readers pass
  // over them with their data bytes. System common ones (F1..F6) cancel running status, real-time
  // ones (F8..FE) do not.
  void SkipSystemMessage(uint8_t status) {
    int dataBytes = 0;
    switch (status) {
      case 0xF1:
      case 0xF3: dataBytes = 1; break;
      case 0xF2: dataBytes = 2; break;
      default: break;
    }
    for (int i = 0; i < dataBytes; ++i) (void)DataByte();
    if (status <= 0xF6) runningStatus_ = 0;
  }

  void ReadChannelMessage(int64_t time, uint8_t status) {
    const uint8_t data1 = DataByte();
    const uint8_t data2 = MidiEvent::ChannelDataBytes(status) == 2 ? DataByte() : 0;
    events_.push_back(MidiEvent::Channel(time, status, data1, data2));
    const MidiEvent& event = events_.back();
    // Data bytes stay below 128, so the channel can sit above the low 7 bits without clashes:
    // channel 2, note 60 gives 256 + 60 = 316.
    const int key = (event.GetChannel() << 7) | event.NoteNumber();
    if (event.EndsNote()) {
      // The oldest open note-on is closed first. A key struck at 0 and 240 and released at 480 and
      // 720 gives two notes of 480 ticks. A note-off with nothing open stays in the list but sets
      // no length.
      auto open = openNotes_.find(key);
      if (open != openNotes_.end() && !open->second.empty()) {
        MidiEvent& noteOn = events_[open->second.front()];
        noteOn.NoteLength = time - noteOn.AbsoluteTime;
        open->second.pop_front();
      }
    } else if (event.IsNoteOn()) {
      // An index, not a pointer, because the event list grows and may move its elements.
      openNotes_[key].push_back(events_.size() - 1);
    }
  }

  MidiByteReader bytes_;
  std::vector<MidiEvent>& events_;
  uint8_t runningStatus_ = 0;
  // Indexes of the note-ons still waiting for their note-off, by channel and key.
  std::unordered_map<int, std::deque<size_t>> openNotes_;
};

}  // namespace

MidiEventCollection MidiFileReader::Read(std::span<const uint8_t> bytes) {
  MidiByteReader file(bytes);
  // The size is tested first, so a file shorter than 4 bytes gets the same error as one with a
  // wrong type.
  if (file.Remaining() < 4 || !HasType(file.ReadBytes(4, "header chunk type"), "MThd")) {
    throw MidiFileFormatException("header chunk type", 0, "the file does not start with MThd");
  }
  const uint32_t headerLength = file.ReadUInt32("header length");
  if (headerLength < 6) throw MidiFileFormatException("header length", 4, std::to_string(headerLength) + " is below 6");
  // Takes the whole declared length, so the extra bytes of a header longer than 6 are stepped
  // over.
  MidiByteReader header = file.ReadSubrange(headerLength, "header chunk");
  const uint16_t format = header.ReadUInt16("file format");
  const uint16_t trackCount = header.ReadUInt16("track count");
  const uint16_t division = header.ReadUInt16("division");
  // Byte 12 follows 8 bytes of chunk type and length, 2 of format and 2 of track count.
  if ((division & 0x8000) != 0) throw MidiFileFormatException("division", 12, "SMPTE time division is not supported");
  if (division == 0) throw MidiFileFormatException("division", 12, "0 ticks per quarter note");

  MidiEventCollection collection(format, division);
  while (collection.Tracks() < trackCount && !file.AtEnd()) {
    auto type = file.ReadBytes(4, "chunk type");
    const uint32_t length = file.ReadUInt32("chunk length");
    // Cut out before the type is checked, so the file position is already behind the chunk when an
    // unknown one is passed over or a track stops early.
    MidiByteReader chunk = file.ReadSubrange(length, "chunk");
    if (!HasType(type, "MTrk")) continue;
    TrackReader(chunk, collection[collection.AddTrack()]).Read();
  }
  return collection;
}

}  // namespace melodeck
