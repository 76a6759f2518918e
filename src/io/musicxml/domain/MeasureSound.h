#pragma once

namespace melodeck::MusicXml::Domain {

// A sound instruction; tempo in quarter notes per minute as written.
class MeasureSound {
 public:
  float tempo = 0.0f;

  bool operator==(const MeasureSound&) const = default;
};

}  // namespace melodeck::MusicXml::Domain
