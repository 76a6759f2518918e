#pragma once

#include <optional>
#include <string>

#include "io/musicxml/domain/DateTime.h"

namespace melodeck::MusicXml::Domain {

// How and when the file was encoded.
class Encoding {
 public:
  std::optional<std::string> Encoder;
  std::string Software;
  std::string Description;
  DateTime EncodingDate;

  [[nodiscard]] std::string EncodingDate_Surrogate() const { return EncodingDate.ToDateText(); }

  bool operator==(const Encoding&) const = default;
};

}  // namespace melodeck::MusicXml::Domain
