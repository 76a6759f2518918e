#pragma once

namespace melodeck {

// Why the audio route changed, as the iOS audio session reports it.
enum class AudioRouteChangeReason {
  Unknown = 0,
  NewDeviceAvailable = 1,
  OldDeviceUnavailable = 2,
  CategoryChange = 3,
  Override = 4,
  WakeFromSleep = 5,
  NoSuitableRouteForCategory = 6,
  RouteConfigurationChange = 7,
};

}  // namespace melodeck
