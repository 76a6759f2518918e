#pragma once

#include "framework/settings/VolumeChangeEvent.h"

namespace melodeck {

// The volume of played notes changed.
struct NotesVolumeChangeEvent : VolumeChangeEvent {};

}  // namespace melodeck
