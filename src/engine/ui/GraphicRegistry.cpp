#include "engine/ui/GraphicRegistry.h"

#include <algorithm>
#include <map>

#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"

namespace engine {

namespace {
std::map<const Canvas*, std::vector<Ref<Graphic>>>& Table() {
  static std::map<const Canvas*, std::vector<Ref<Graphic>>> table;
  return table;
}
}  // namespace

void GraphicRegistry::RegisterGraphicForCanvas(const Canvas* canvas, Graphic* graphic) {
  if (canvas == nullptr || graphic == nullptr) return;
  auto& list = Table()[canvas];
  std::erase_if(list, [](const Ref<Graphic>& g) { return !g.alive(); });
  if (std::find(list.begin(), list.end(), Ref<Graphic>(graphic)) == list.end()) list.emplace_back(graphic);
}

void GraphicRegistry::UnregisterGraphicForCanvas(const Canvas* canvas, Graphic* graphic) {
  auto it = Table().find(canvas);
  if (it == Table().end()) return;
  std::erase_if(it->second, [&](const Ref<Graphic>& g) { return !g.alive() || g.get() == graphic; });
}

const std::vector<Ref<Graphic>>& GraphicRegistry::GetGraphicsForCanvas(const Canvas* canvas) {
  static const std::vector<Ref<Graphic>> empty;
  auto it = Table().find(canvas);
  return it == Table().end() ? empty : it->second;
}

void GraphicRegistry::RemoveCanvas(const Canvas* canvas) { Table().erase(canvas); }

}  // namespace engine
