#pragma once

#include <memory>
#include <vector>

#include "functional/Seq.h"
#include "score/Score.h"
#include "sheet/selections/SelectionArea.h"
#include "sheet/selections/StaffWithSelection.h"

namespace melodeck {

// The recorded arguments of a walk over the selection areas of a per-staff selection.
class SelectionAreaWalk final : public Functional::SeqSource<SelectionArea> {
 public:
  SelectionAreaWalk(const Score& score, std::vector<std::vector<NoteIndex>> noteIndexesPerStaff)
      : score_(&score), noteIndexesPerStaff_(std::move(noteIndexesPerStaff)) {}

  [[nodiscard]] Functional::EnumeratorPtr<SelectionArea> Start(
      const std::shared_ptr<const Functional::SeqSource<SelectionArea>>& self) const override;

 private:
  class Enumeration;

  const Score* score_;
  std::vector<std::vector<NoteIndex>> noteIndexesPerStaff_;
};

}  // namespace melodeck
