#pragma once

#include "framework/settings/VolumeChangeEvent.h"

namespace melodeck {

// The volume of menu sounds changed.
struct MenusVolumeChangeEvent : VolumeChangeEvent {};

}  // namespace melodeck
