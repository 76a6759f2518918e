#pragma once

#include <vector>

#include "editing/dialogs/instruments/InstrumentViewBase.h"
#include "engine/core/Ref.h"
#include "framework/CallbackList.h"
#include "score/Part.h"
#include "score/settings/Instrument.h"

namespace engine {
class Image;
class RectTransform;
}  // namespace engine

namespace melodeck {

class AwesomeToggle;
class InstrumentFamilySprites;
class ScoreInstrumentStaffView;

// A row of one part of a score: its picture, name, sound and visibility switches, and below it
// the rows of its staves.
class ScoreInstrumentView : public InstrumentViewBase {
 public:
  static constexpr const char* TemplatePath = "Dialogs/Widgets/Score Instrument Row";
  static engine::GameObject* BuildTemplate(engine::Transform* parent);

  // Binds the two switches to the part: each change writes the part's flag and raises its event.
  void SetupToggles(const PartPtr& part);
  void Show(Instrument instrument, const std::string& name, const InstrumentFamilySprites& sprites);
  void ShowName(const std::string& name);

  [[nodiscard]] bool IsUnmuted() const;
  [[nodiscard]] bool IsVisible() const;
  // Through the switch's change handler.
  void SetIsUnmuted(bool value);
  void SetIsVisible(bool value);

  void OnDestroy() override;

  engine::Ref<engine::RectTransform> StavesParent;
  engine::Ref<AwesomeToggle> soundToggle;
  engine::Ref<AwesomeToggle> visibleToggle;
  engine::Ref<engine::Image> Image;
  CallbackList<> OnVisibleToggleValueChanged;
  CallbackList<> OnUnmutedToggleValueChanged;
  melodeck::Instrument Instrument = melodeck::Instrument::AcousticGrandPiano;
  std::vector<engine::Ref<ScoreInstrumentStaffView>> Staves;

 private:
  void RemoveToggleHandlers();

  int soundListener_ = 0;
  int visibleListener_ = 0;
};

}  // namespace melodeck
