#pragma once

namespace melodeck {

// The kind of MIDI output; the software synthesizer is the only one.
enum class MidiType : int { Synth = 0 };

}  // namespace melodeck
