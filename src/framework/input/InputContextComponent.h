#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "framework/input/InputContext.h"
#include "framework/input/InputContextPriority.h"
#include "functional/TransformWalk.h"

namespace melodeck {

// Owns one input context: sets its priority and exclusivity from its settings, lets the listed
// mappers register on it, and joins or leaves the input context manager with its object.
class InputContextComponent : public engine::Component {
 public:
  InputContextComponent() { receivesUpdates_ = false; }

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

  // Join or leave at the end of the frame.
  void Enable();
  void Disable();
  [[nodiscard]] bool IsBeingProcessed() const;

  // Authoring aid: fills inputMappers from the subtree of mappersParent, skipping subtrees that
  // carry their own InputContextComponent.
  void CollectMappers();

  // The walk of CollectMappers: with includeSelf, a node that `skip` accepts is left out together
  // with its subtree.
  [[nodiscard]] static TransformWalk IterateChildrenRecursively(engine::Transform& transform, bool includeSelf,
                                                                TransformWalk::Filter skip = {});

  InputContextPriority priority = InputContextPriority::Level0;
  int subPriority = 0;
  bool isExclusive = false;
  bool enableOnAwake = false;
  bool autoEnableAndDisable = false;
  engine::Ref<engine::Transform> mappersParent;
  std::vector<engine::Ref<engine::Component>> inputMappers;

  std::shared_ptr<InputContext> Context = std::make_shared<InputContext>();
};

}  // namespace melodeck
