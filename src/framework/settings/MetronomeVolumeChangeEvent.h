#pragma once

#include "framework/settings/VolumeChangeEvent.h"

namespace melodeck {

// The metronome volume changed.
struct MetronomeVolumeChangeEvent : VolumeChangeEvent {};

}  // namespace melodeck
