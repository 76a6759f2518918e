#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "io/midi/MetaEventType.h"

namespace melodeck {

// One event of a track at an absolute time in ticks: a channel message, a system-exclusive
// message or a meta event. The factories check every value against the field that holds it.
class MidiEvent {
 public:
  static constexpr uint8_t NoteOffCommand = 0x80;
  static constexpr uint8_t NoteOnCommand = 0x90;
  static constexpr uint8_t ProgramChangeCommand = 0xC0;
  static constexpr uint8_t MetaStatus = 0xFF;
  // The largest tempo the 24-bit field holds.
  static constexpr int64_t MaxMicrosecondsPerQuarterNote = 0xFFFFFF;

  int64_t AbsoluteTime = 0;
  // 0x80..0xEF: a channel message (command in the high nibble, channel - 1 in the low);
  // 0xF0 and 0xF7: system exclusive; 0xFF: meta.
  uint8_t Status = 0;
  // The data bytes of a channel message; Data2 is unused by program changes and channel pressure.
  uint8_t Data1 = 0;
  uint8_t Data2 = 0;
  uint8_t MetaType = 0;
  // The payload of a meta or system-exclusive event.
  std::vector<uint8_t> Data;
  // For a note-on the reader paired with a note-off: the ticks between the two.
  std::optional<int64_t> NoteLength;

  [[nodiscard]] static MidiEvent NoteOn(int64_t time, int channel, int noteNumber, int velocity);
  [[nodiscard]] static MidiEvent NoteOff(int64_t time, int channel, int noteNumber, int velocity);
  [[nodiscard]] static MidiEvent ProgramChange(int64_t time, int channel, int program);
  [[nodiscard]] static MidiEvent Channel(int64_t time, uint8_t status, uint8_t data1, uint8_t data2);
  // A text meta event of bytes taken as they are (UTF-8 for the texts this program writes).
  [[nodiscard]] static MidiEvent Text(int64_t time, MetaEventType type, std::string bytes);
  [[nodiscard]] static MidiEvent Tempo(int64_t time, int64_t microsecondsPerQuarterNote);
  [[nodiscard]] static MidiEvent TimeSignature(int64_t time, int numerator, int denominatorPower,
                                               int clocksPerClick, int thirtySecondsPerQuarter);
  // sharpsFlats: fifths, negative for flats; minor: 0 major, 1 minor.
  [[nodiscard]] static MidiEvent KeySignature(int64_t time, int sharpsFlats, int minor);
  [[nodiscard]] static MidiEvent Port(int64_t time, int port);
  [[nodiscard]] static MidiEvent EndOfTrack(int64_t time);
  [[nodiscard]] static MidiEvent Meta(int64_t time, uint8_t type, std::vector<uint8_t> data);
  [[nodiscard]] static MidiEvent SysEx(int64_t time, uint8_t status, std::vector<uint8_t> data);

  [[nodiscard]] bool IsMeta() const { return Status == MetaStatus; }
  [[nodiscard]] bool IsMeta(MetaEventType type) const { return IsMeta() && MetaType == static_cast<uint8_t>(type); }
  [[nodiscard]] bool IsEndOfTrack() const { return IsMeta(MetaEventType::EndTrack); }
  [[nodiscard]] bool IsChannelMessage() const { return Status >= 0x80 && Status < 0xF0; }
  [[nodiscard]] uint8_t Command() const { return IsChannelMessage() ? static_cast<uint8_t>(Status & 0xF0) : Status; }
  // 1..16 for a channel message, 0 for any other event.
  [[nodiscard]] int GetChannel() const { return IsChannelMessage() ? (Status & 0x0F) + 1 : 0; }
  // A note-on message, whatever its velocity.
  [[nodiscard]] bool IsNoteOn() const { return Command() == NoteOnCommand && IsChannelMessage(); }
  // A note-off message or a note-on of velocity 0.
  [[nodiscard]] bool EndsNote() const {
    return IsChannelMessage() && (Command() == NoteOffCommand || (Command() == NoteOnCommand && Data2 == 0));
  }
  [[nodiscard]] bool IsProgramChange() const { return IsChannelMessage() && Command() == ProgramChangeCommand; }
  [[nodiscard]] int NoteNumber() const { return Data1; }
  [[nodiscard]] int Velocity() const { return Data2; }
  [[nodiscard]] int Program() const { return Data1; }

  // The payload as UTF-8: taken as UTF-8 when it is well formed, else one character per byte (Latin-1).
  [[nodiscard]] std::string TextAsUtf8() const;
  [[nodiscard]] int64_t MicrosecondsPerQuarterNote() const;
  [[nodiscard]] int Numerator() const;
  [[nodiscard]] int DenominatorPower() const;
  [[nodiscard]] int SharpsFlats() const;
  [[nodiscard]] bool IsMinor() const;

  // How many data bytes follow the status of a channel message: 1 or 2.
  [[nodiscard]] static int ChannelDataBytes(uint8_t status);
};

}  // namespace melodeck
