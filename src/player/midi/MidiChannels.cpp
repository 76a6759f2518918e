#include "player/midi/MidiChannels.h"

#include "player/midi/MidiSynthesizer.h"

namespace melodeck {

MidiChannels::Assignment MidiChannels::Pitched(int ordinal) {
  if (ordinal < 0) ordinal = 0;
  if (ordinal < 14) return {ordinal < 9 ? ordinal : ordinal + 1, 0};
  // Further banks hold 15 parts each; past the last bank they are used again.
  const int later = ordinal - 14;
  const int bank = 1 + (later / 15) % (MidiSynthesizer::kChannelBanks - 1);
  const int inBank = later % 15;
  const int channel = inBank < 9 ? inBank : inBank + 1;
  return {16 * bank + channel, bank};
}

}  // namespace melodeck
