#pragma once

#include "engine/render/Camera.h"
#include "io/ScreenshotsExporter.h"
#include "score/Score.h"
#include "sheet/ScoreObject.h"
#include "sheet/SheetSkinType.h"

namespace melodeck {

// A drawn sheet without the editor around it, with the page capture beside it: what the
// command-line export, the benchmarks and the tests draw and capture. Made in the running engine,
// with the display settings in ScoreSettings::Active.
struct HeadlessSheetScene {
  ScoreObject* sheet = nullptr;
  ScreenshotsExporter* exporter = nullptr;
  engine::Camera* camera = nullptr;

  // Fresh pools, then the sheet drawn with `skin`.
  [[nodiscard]] static HeadlessSheetScene Create(const ScorePtr& score, SheetSkinType skin);
};

}  // namespace melodeck
