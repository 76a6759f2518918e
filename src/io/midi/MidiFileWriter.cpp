/*
 * Turns a collection into the bytes of a file. The header values are checked before anything is
 * written, then each track is built in a buffer of its own and added as a finished chunk. Nothing
 * is sorted here: events must already be in time order, and a step back in time throws.
 */
#include "io/midi/MidiFileWriter.h"

#include <algorithm>

#include "io/midi/MidiByteWriter.h"
#include "io/midi/MidiValueException.h"

namespace melodeck {

namespace {

// Meta and system-exclusive events share the same tail of length and data; a meta event has its
// type byte in front of it.
void WriteEvent(const MidiEvent& event, MidiByteWriter& out) {
  out.WriteByte(event.Status);
  if (event.IsChannelMessage()) {
    out.WriteByte(event.Data1);
    if (MidiEvent::ChannelDataBytes(event.Status) == 2) out.WriteByte(event.Data2);
    return;
  }
  if (event.IsMeta()) out.WriteByte(event.MetaType);
  out.WriteVariableLength(static_cast<int64_t>(event.Data.size()), "event data length");
  out.WriteBytes(event.Data);
}

std::vector<uint8_t> TrackBytes(const std::vector<MidiEvent>& events) {
  MidiByteWriter out;
  int64_t time = 0;
  int64_t end = 0;
  // Keeps the tick of the last event written, so events at 480 and 600 give the second a delta of
  // 120.
  auto writeAt = [&](const MidiEvent& event, int64_t at) {
    if (at < time) throw MidiValueException("an event at tick " + std::to_string(at) + " after tick " + std::to_string(time));
    out.WriteVariableLength(at - time, "delta time");
    time = at;
    WriteEvent(event, out);
  };
  for (const MidiEvent& event : events) {
    end = std::max(end, event.AbsoluteTime);
    if (!event.IsEndOfTrack()) writeAt(event, event.AbsoluteTime);
  }
  // The latest time of all events, so this delta cannot be negative. An empty track still gets its
  // end-of-track, at tick 0.
  writeAt(MidiEvent::EndOfTrack(end), end);
  return out.TakeBytes();
}

}  // namespace

std::vector<uint8_t> MidiFileWriter::Write(const MidiEventCollection& collection) {
  if (collection.MidiFileType() < 0 || collection.MidiFileType() > 2) {
    throw MidiValueException("file format", collection.MidiFileType());
  }
  // Checked before the cast to 16 bits, which would turn 65536 into 0.
  if (collection.Tracks() > 0xFFFF) throw MidiValueException("track count", collection.Tracks());
  const int division = collection.DeltaTicksPerQuarterNote();
  // The top bit of the field marks SMPTE time, which leaves 15 bits for the ticks.
  if (division < 1 || division > 0x7FFF) throw MidiValueException("ticks per quarter note", division);

  MidiByteWriter header;
  header.WriteUInt16(static_cast<uint16_t>(collection.MidiFileType()));
  header.WriteUInt16(static_cast<uint16_t>(collection.Tracks()));
  header.WriteUInt16(static_cast<uint16_t>(division));
  MidiByteWriter file;
  file.WriteChunk("MThd", header.Bytes());
  for (int track = 0; track < collection.Tracks(); ++track) file.WriteChunk("MTrk", TrackBytes(collection[track]));
  return file.TakeBytes();
}

}  // namespace melodeck
