#pragma once

#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "score/Clef.h"
#include "score/KeySignature.h"
#include "score/Measure.h"
#include "score/TimeSignature.h"

namespace engine {
class Camera;
class RawImage;
class RectTransform;
class RenderTexture;
}  // namespace engine

namespace melodeck {

class ScoreObject;

// A one-measure drawing of a staff inside a dialog: clef, key and time signature and the tempo
// over an empty measure, drawn by the sheet from a tiny score of its own (so the open score is
// never touched) on a layer of its own, which a camera renders into the texture the dialog
// shows. Callers replace the measure's clef or key signature and ask for a redraw.
class SheetPreview : public engine::Component {
 public:
  // The layer of the sheet code, looked up once for all previews.
  static inline int sheetLayer = -1;

  // The framed area of a dialog's template that shows a preview, made the last child of `parent`.
  static SheetPreview* AddPreviewArea(engine::Transform& parent);

  std::string previewLayer = "Sheet 2";
  // The one measure of the preview score.
  MeasurePtr Measure;
  engine::Ref<ScoreObject> scoreObject;
  engine::Ref<engine::RawImage> image;

  [[nodiscard]] int previewLayerInt() const { return previewLayerInt_; }

  // From copies of the measure's clef, time and key signature and tempo.
  void CreatePreviewSheet(const melodeck::Measure& measure);
  void CreatePreviewSheet(const Clef& clef, const TimeSignature& timeSignature, const KeySignature& keySignature, float bpm);
  // Draws the preview again from Measure.
  void UpdatePreviewSheet();

  void Awake() override;
  void LateUpdate() override;

 private:
  // The named layer, defined in the first free user layer when it is not yet.
  static int LayerNamed(const std::string& name);
  void Frame();
  void ReturnDrawnObjects();

  int previewLayerInt_ = -1;
  engine::Ref<engine::Camera> camera_;
  std::shared_ptr<engine::RenderTexture> texture_;
  int textureWidth_ = 0;
  int textureHeight_ = 0;
};

}  // namespace melodeck
