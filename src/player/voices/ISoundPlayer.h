#pragma once

namespace melodeck {

// A part's sound player: an instrument voice or a solfège voice, told apart by type.
class ISoundPlayer {
 public:
  virtual ~ISoundPlayer() = default;
};

}  // namespace melodeck
