/*
 * Holds the header fields that both score shapes inherit, in a base that cannot be created on its
 * own.
 */
#pragma once

#include <optional>
#include <string>

#include "io/musicxml/domain/Identification.h"
#include "io/musicxml/domain/PartList.h"
#include "io/musicxml/domain/Work.h"

namespace melodeck::MusicXml::Domain {

// A score document of either shape: the header both share.
class ScoreBase {
 public:
  virtual ~ScoreBase() = default;

  std::string MovementTitle;
  // Starts present but without a title, while the optional fields below start absent.
  std::optional<Domain::Work> Work = Domain::Work();
  std::optional<Domain::Identification> Identification;
  std::optional<Domain::PartList> PartList;

  bool operator==(const ScoreBase&) const = default;

 protected:
  ScoreBase() = default;
  // Protected, so outside code cannot slice a whole score down to its header by copying.
  ScoreBase(const ScoreBase&) = default;
  ScoreBase& operator=(const ScoreBase&) = default;
};

}  // namespace melodeck::MusicXml::Domain
