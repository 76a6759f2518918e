#pragma once

#include <functional>

#include "engine/core/Ref.h"
#include "io/ISheetSkinSwitch.h"
#include "io/ScreenshotsExporter.h"
#include "io/common/FileSystemPathWrapper.h"
#include "sheet/ScoreObject.h"

namespace melodeck {

// The export in progress: the drawn score exported, what forces its skin, the page capture, and
// the caller's completion callback.
struct OngoingExportInfo {
  engine::Ref<ScoreObject> scoreObject;
  ISheetSkinSwitch* sheetZoomAndDrag = nullptr;
  engine::Ref<ScreenshotsExporter> screenshotsExport;
  std::function<void(const FileSystemPathWrapper& path, bool success)> onCompleteExport;
};

}  // namespace melodeck
