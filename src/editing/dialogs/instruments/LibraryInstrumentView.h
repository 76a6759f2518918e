#pragma once

#include "editing/dialogs/instruments/InstrumentViewBase.h"
#include "score/settings/Instrument.h"

namespace engine {
class Image;
}

namespace melodeck {

class InstrumentFamilySprites;

// A row of the instrument library: the family picture and the instrument's name.
class LibraryInstrumentView : public InstrumentViewBase {
 public:
  static constexpr const char* TemplatePath = "Dialogs/Widgets/Library Instrument Row";
  static engine::GameObject* BuildTemplate(engine::Transform* parent);

  // Remembers the instrument and shows its picture and name.
  void Show(Instrument instrument, const InstrumentFamilySprites& sprites);
  void ShowName();

  engine::Ref<engine::Image> Image;
  melodeck::Instrument Instrument = melodeck::Instrument::AcousticGrandPiano;
};

}  // namespace melodeck
