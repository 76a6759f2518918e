#pragma once

namespace melodeck {

// What the keyboard asks of the toolbar: its play, stop and loop buttons and the figure-library
// choice by position.
class IToolbarCommands {
 public:
  virtual ~IToolbarCommands() = default;
  virtual void OnPlayValueChanged(bool isOn) = 0;
  virtual void OnStopClick() = 0;
  virtual void OnLoopClick(bool state) = 0;
  virtual void SelectMenuNoteByIndex(int index) = 0;
};

}  // namespace melodeck
