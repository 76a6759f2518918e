#pragma once

#include "editing/dialogs/instruments/InstrumentViewBase.h"
#include "score/ClefType.h"
#include "score/settings/Instrument.h"

namespace engine {
class Image;
}

namespace melodeck {

class InstrumentFamilySprites;
class ScoreInstrumentView;

// A row of one staff under its part's row: the part's family picture and the staff's clef.
class ScoreInstrumentStaffView : public InstrumentViewBase {
 public:
  static constexpr const char* TemplatePath = "Dialogs/Widgets/Score Instrument Staff Row";
  static engine::GameObject* BuildTemplate(engine::Transform* parent);

  void Setup(ScoreInstrumentView* parent);
  using InstrumentViewBase::Setup;
  void Show(Instrument instrument, ClefType clef, const InstrumentFamilySprites& sprites);
  // The row's index in its part row's staff list; -1 when it is not there.
  [[nodiscard]] int GetIndexInParent() const;

  engine::Ref<engine::Image> Image;
  engine::Ref<ScoreInstrumentView> parentObject;
};

}  // namespace melodeck
