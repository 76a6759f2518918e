#pragma once

#include <memory>
#include <string>

#include "engine/core/Ref.h"
#include "functional/ObjectPool.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace melodeck {

class UISimpleQuad;

// The pool of the help browser's highlight rectangles. It lives under the help controller's
// object ("HelpPool") and is made again once that object has gone with its dialog.
class HelpPools {
 public:
  static constexpr const char* PoolParentName = "HelpPool";

  using Pool = Functional::ObjectPool<engine::Ref<UISimpleQuad>>;

  // Makes the pool under `owner` unless a live one exists.
  static void Initialize(engine::Transform& owner, const std::string& highlightTemplate);
  // A rectangle from the pool; a fresh one when the pool gave back one that is gone.
  [[nodiscard]] static engine::Ref<UISimpleQuad> Get();
  [[nodiscard]] static engine::Ref<UISimpleQuad> GetWithoutActivating();
  [[nodiscard]] static Pool& HelpHighlights() { return *helpHighlights_; }
  [[nodiscard]] static bool IsInitialized();
  static void Reset();

  static inline std::string highlightTemplate;
  static inline engine::Ref<engine::GameObject> poolParent;

 private:
  [[nodiscard]] static engine::Ref<UISimpleQuad> Create();
  [[nodiscard]] static engine::Ref<UISimpleQuad> Alive(engine::Ref<UISimpleQuad> quad);

  static inline std::unique_ptr<Pool> helpHighlights_;
};

}  // namespace melodeck
