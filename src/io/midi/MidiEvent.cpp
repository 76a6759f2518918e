/*
 * Builds track events from checked values and reads typed values back out of their payloads. The
 * note and program factories end in Channel, which fills the status and data bytes, while the
 * text, tempo, signature, port and end factories encode their payload and end in Meta. Values out
 * of range throw MidiValueException before an event is returned, and the payload readers throw the
 * same when too few bytes are there.
 */
#include "io/midi/MidiEvent.h"

#include "io/midi/MidiText.h"
#include "io/midi/MidiValueException.h"

namespace melodeck {

namespace {
// Takes the wide value and narrows it only after the range check; a note number of 300 cast first
// would pass as 44.
uint8_t Checked(const char* field, int64_t value, int64_t low, int64_t high) {
  if (value < low || value > high) throw MidiValueException(field, value);
  return static_cast<uint8_t>(value);
}

// Callers count channels from 1, the status byte from 0: note-on 0x90 for channel 10 gives 0x99.
uint8_t ChannelStatus(uint8_t command, int channel) {
  return static_cast<uint8_t>(command | (Checked("channel", channel, 1, 16) - 1));
}

void CheckTime(int64_t time) {
  if (time < 0) throw MidiValueException("event time", time);
}

// Guards the payload readers, since Data may have any length when it comes through Meta. It checks
// the size and not the event's type, so callers must know the type first.
void CheckData(const MidiEvent& event, size_t size, const char* what) {
  if (event.Data.size() < size) throw MidiValueException(std::string(what) + " event with too few data bytes");
}
}  // namespace

MidiEvent MidiEvent::Channel(int64_t time, uint8_t status, uint8_t data1, uint8_t data2) {
  CheckTime(time);
  // Statuses below 0x80 are data bytes and those from 0xF0 up are not channel messages, so neither
  // can be stored here.
  if (status < 0x80 || status >= 0xF0) throw MidiValueException("channel message status", status);
  MidiEvent event;
  event.AbsoluteTime = time;
  event.Status = status;
  event.Data1 = Checked("data byte", data1, 0, 127);
  // For a message with one data byte, data2 is dropped unchecked and stored as 0.
  event.Data2 = ChannelDataBytes(status) == 2 ? Checked("data byte", data2, 0, 127) : 0;
  return event;
}

MidiEvent MidiEvent::NoteOn(int64_t time, int channel, int noteNumber, int velocity) {
  return Channel(time, ChannelStatus(NoteOnCommand, channel), Checked("note number", noteNumber, 0, 127),
                 Checked("velocity", velocity, 0, 127));
}

MidiEvent MidiEvent::NoteOff(int64_t time, int channel, int noteNumber, int velocity) {
  return Channel(time, ChannelStatus(NoteOffCommand, channel), Checked("note number", noteNumber, 0, 127),
                 Checked("velocity", velocity, 0, 127));
}

// The last argument only fills the parameter: Channel stores 0 for the second byte of a program
// change.
MidiEvent MidiEvent::ProgramChange(int64_t time, int channel, int program) {
  return Channel(time, ChannelStatus(ProgramChangeCommand, channel), Checked("program", program, 0, 127), 0);
}

MidiEvent MidiEvent::Meta(int64_t time, uint8_t type, std::vector<uint8_t> data) {
  CheckTime(time);
  MidiEvent event;
  event.AbsoluteTime = time;
  event.Status = MetaStatus;
  event.MetaType = type;
  event.Data = std::move(data);
  return event;
}

// The status is kept because both 0xF0 and 0xF7 introduce such data, and only the stored byte
// tells them apart.
MidiEvent MidiEvent::SysEx(int64_t time, uint8_t status, std::vector<uint8_t> data) {
  CheckTime(time);
  if (status != 0xF0 && status != 0xF7) throw MidiValueException("system-exclusive status", status);
  MidiEvent event;
  event.AbsoluteTime = time;
  event.Status = status;
  event.Data = std::move(data);
  return event;
}

MidiEvent MidiEvent::Text(int64_t time, MetaEventType type, std::string bytes) {
  return Meta(time, static_cast<uint8_t>(type), std::vector<uint8_t>(bytes.begin(), bytes.end()));
}

MidiEvent MidiEvent::Tempo(int64_t time, int64_t microsecondsPerQuarterNote) {
  if (microsecondsPerQuarterNote < 0 || microsecondsPerQuarterNote > MaxMicrosecondsPerQuarterNote) {
    throw MidiValueException("tempo", microsecondsPerQuarterNote);
  }
  const auto us = static_cast<uint32_t>(microsecondsPerQuarterNote);
  // Three bytes, highest first: 500000 microseconds, or 120 quarter notes a minute, is 0x07A120
  // and is stored as 07 A1 20.
  return Meta(time, static_cast<uint8_t>(MetaEventType::SetTempo),
              {static_cast<uint8_t>(us >> 16), static_cast<uint8_t>(us >> 8), static_cast<uint8_t>(us)});
}

MidiEvent MidiEvent::TimeSignature(int64_t time, int numerator, int denominatorPower, int clocksPerClick,
                                   int thirtySecondsPerQuarter) {
  // The denominator is stored as a power of two, so 6/8 time is passed as numerator 6 and power 3.
  return Meta(time, static_cast<uint8_t>(MetaEventType::TimeSignature),
              {Checked("time-signature numerator", numerator, 0, 255),
               Checked("time-signature denominator power", denominatorPower, 0, 255),
               Checked("MIDI clocks per click", clocksPerClick, 0, 255),
               Checked("thirty-second notes per quarter", thirtySecondsPerQuarter, 0, 255)});
}

MidiEvent MidiEvent::KeySignature(int64_t time, int sharpsFlats, int minor) {
  // Shifting by 128 lets the unsigned check cover -128 to 127, and the shift is then undone to
  // store two's complement: -3 is checked as 125 and stored as 0xFD.
  return Meta(time, static_cast<uint8_t>(MetaEventType::KeySignature),
              {static_cast<uint8_t>(static_cast<int8_t>(Checked("key sharps or flats", sharpsFlats + 128, 0, 255) - 128)),
               Checked("key mode", minor, 0, 1)});
}

MidiEvent MidiEvent::Port(int64_t time, int port) {
  return Meta(time, static_cast<uint8_t>(MetaEventType::MidiPort), {Checked("MIDI port", port, 0, 255)});
}

MidiEvent MidiEvent::EndOfTrack(int64_t time) { return Meta(time, static_cast<uint8_t>(MetaEventType::EndTrack), {}); }

std::string MidiEvent::TextAsUtf8() const { return MidiText::ToUtf8(std::string(Data.begin(), Data.end())); }

// Reverses the encoding in Tempo; bytes past the third are ignored.
int64_t MidiEvent::MicrosecondsPerQuarterNote() const {
  CheckData(*this, 3, "tempo");
  return (int64_t{Data[0]} << 16) | (int64_t{Data[1]} << 8) | Data[2];
}

// Both bytes that the time-signature readers use are required, though this one reads only the
// first; the two bytes after them may be absent.
int MidiEvent::Numerator() const {
  CheckData(*this, 2, "time-signature");
  return Data[0];
}

int MidiEvent::DenominatorPower() const {
  CheckData(*this, 2, "time-signature");
  return Data[1];
}

int MidiEvent::SharpsFlats() const {
  CheckData(*this, 2, "key-signature");
  // The signed cast restores flats: 0xFD reads as -3 and not 253.
  return static_cast<int8_t>(Data[0]);
}

bool MidiEvent::IsMinor() const {
  CheckData(*this, 2, "key-signature");
  // A mode byte other than 1 counts as major.
  return Data[1] == 1;
}

// Only the high nibble matters, so the channel has no effect. Program change (0xC0) and channel
// pressure (0xD0) have one data byte; anything else gives 2, even a status that is no channel
// message, so check that beforehand.
int MidiEvent::ChannelDataBytes(uint8_t status) {
  const uint8_t command = status & 0xF0;
  return command == 0xC0 || command == 0xD0 ? 1 : 2;
}

}  // namespace melodeck
