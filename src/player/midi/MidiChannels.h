#pragma once

namespace melodeck {

// Where the voices of a score play: pitched parts on channels 0-8 and 10-14 of the first bank,
// then on channels 0-8 and 10-15 of further 16-channel banks, so no two pitched parts share a
// channel; drums share channel 9 and the metronome keeps channel 15 of the first bank.
class MidiChannels {
 public:
  static constexpr int kDrums = 9;
  static constexpr int kMetronome = 15;

  struct Assignment {
    int channel = 0;  // 16 x bank + channel in the bank
    int port = 0;     // the bank
    bool operator==(const Assignment&) const = default;
  };

  // The `ordinal`-th pitched part (0-based, solfège and drum parts not counted).
  [[nodiscard]] static Assignment Pitched(int ordinal);
};

}  // namespace melodeck
