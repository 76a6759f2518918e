#include "engine/ui/GraphicRegistry.h"

#include <map>
#include <unordered_map>

#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"

namespace engine {

namespace {

// A canvas's graphics in registration order. Unregistering leaves an empty handle in place, so
// both steps take constant time however many graphics a canvas holds (a list of thousands of
// lines shows and hides each of them at once); the holes are closed before the next query, or
// once they are the majority.
struct CanvasGraphics {
  std::vector<Ref<Graphic>> list;
  std::unordered_map<const Graphic*, size_t> positions;
  size_t holes = 0;

  void Compact() {
    std::erase_if(list, [](const Ref<Graphic>& g) { return !g.alive(); });
    positions.clear();
    for (size_t i = 0; i < list.size(); ++i) positions[list[i].get()] = i;
    holes = 0;
  }
};

std::map<const Canvas*, CanvasGraphics>& Table() {
  static std::map<const Canvas*, CanvasGraphics> table;
  return table;
}

}  // namespace

void GraphicRegistry::RegisterGraphicForCanvas(const Canvas* canvas, Graphic* graphic) {
  if (canvas == nullptr || graphic == nullptr) return;
  CanvasGraphics& graphics = Table()[canvas];
  const auto found = graphics.positions.find(graphic);
  if (found != graphics.positions.end()) {
    if (graphics.list[found->second].get() == graphic) return;
    // A graphic destroyed unregistered left its place to one made at the same address.
    ++graphics.holes;
  }
  graphics.positions[graphic] = graphics.list.size();
  graphics.list.emplace_back(graphic);
  if (graphics.holes > 16 && 2 * graphics.holes > graphics.list.size()) graphics.Compact();
}

void GraphicRegistry::UnregisterGraphicForCanvas(const Canvas* canvas, Graphic* graphic) {
  auto it = Table().find(canvas);
  if (it == Table().end()) return;
  CanvasGraphics& graphics = it->second;
  const auto found = graphics.positions.find(graphic);
  if (found == graphics.positions.end()) return;
  graphics.list[found->second] = Ref<Graphic>();
  graphics.positions.erase(found);
  ++graphics.holes;
  if (graphics.holes > 16 && 2 * graphics.holes > graphics.list.size()) graphics.Compact();
}

const std::vector<Ref<Graphic>>& GraphicRegistry::GetGraphicsForCanvas(const Canvas* canvas) {
  static const std::vector<Ref<Graphic>> empty;
  auto it = Table().find(canvas);
  if (it == Table().end()) return empty;
  // A query walks the whole list anyway: closing the holes first costs no more.
  if (it->second.holes > 0) it->second.Compact();
  return it->second.list;
}

void GraphicRegistry::RemoveCanvas(const Canvas* canvas) { Table().erase(canvas); }

}  // namespace engine
