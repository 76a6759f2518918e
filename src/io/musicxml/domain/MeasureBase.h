#pragma once

#include <optional>
#include <vector>

#include "io/musicxml/domain/Barline.h"
#include "io/musicxml/domain/MeasureAttributes.h"
#include "io/musicxml/domain/MeasureDirection.h"
#include "io/musicxml/domain/MeasureElement.h"
#include "io/musicxml/domain/MeasureSound.h"

namespace melodeck::MusicXml::Domain {

// One part's measure content, the same in both score shapes. An absent list and an empty one differ.
class MeasureBase {
 public:
  std::optional<std::vector<MeasureAttributes>> Attributes;
  std::optional<std::vector<Barline>> Barlines;
  std::optional<std::vector<MeasureDirection>> Directions;
  std::optional<MeasureSound> Sound;
  std::vector<MeasureElement> MeasureElements;

  bool operator==(const MeasureBase&) const = default;

 protected:
  MeasureBase() = default;
};

}  // namespace melodeck::MusicXml::Domain
