/*
 * Passes route changes from the platform callback to listeners through static fields that Update
 * reads. The callback only stores; a second change before the next Update replaces the first, so
 * listeners hear the latest one.
 */
#include "framework/audio/iOSAudioHelpers.h"

#include "framework/audio/iOSAudioHelpersConfiguration.h"

namespace melodeck {

void iOSAudioHelpers::AudioRouteChangedCallback(AudioRouteChangeReason reason, bool bluetooth) {
  audioRouteChangeReason = reason;
  isBluetooth = bluetooth;
  audioDeviceChangedCallbackReceived = true;
}

void iOSAudioHelpers::Update() {
  if (iOSAudioHelpersConfiguration::PollOutputChangesOnUpdate && anyOutputConnected) anyOutputConnected = false;
  if (!audioDeviceChangedCallbackReceived) return;
  // Cleared before the listeners run, so a change stored during their calls is delivered by the
  // next Update.
  audioDeviceChangedCallbackReceived = false;
  AudioRouteChanged.Invoke(audioRouteChangeReason, isBluetooth);
  if (isBluetooth && (audioRouteChangeReason == AudioRouteChangeReason::NewDeviceAvailable ||
                      audioRouteChangeReason == AudioRouteChangeReason::OldDeviceUnavailable)) {
    BluetoothDeviceChanged.Invoke(audioRouteChangeReason);
  }
}

}  // namespace melodeck
