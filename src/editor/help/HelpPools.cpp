/*
 * Supplies highlight quads from one static pool whose idle objects are parked, switched off, under
 * a common parent object. Initialize has to run before either getter, because both go straight
 * through the pool pointer. After Reset the next Initialize builds the pool and its parent anew.
 */
#include "editor/help/HelpPools.h"

#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"
#include "framework/ui/UISimpleQuad.h"

namespace melodeck {

bool HelpPools::IsInitialized() { return helpHighlights_ != nullptr && poolParent.alive(); }

void HelpPools::Initialize(engine::Transform& owner, const std::string& templatePath) {
  if (IsInitialized()) return;
  highlightTemplate = templatePath;
  poolParent = engine::GameObject::CreateWith<engine::RectTransform>(PoolParentName, &owner);
  helpHighlights_ = std::make_unique<Pool>(
      &HelpPools::Create,
      [](engine::Ref<UISimpleQuad> quad) {
        if (quad) quad->gameObject().SetActive(true);
      },
      [](engine::Ref<UISimpleQuad> quad) {
        if (!quad) return;
        quad->gameObject().SetActive(false);
        // A quad may have been moved under another parent while in use, so release brings it back
        // to the pool's own object.
        if (poolParent) quad->transform().SetParent(&poolParent->transform(), false);
      });
}

void HelpPools::Reset() {
  helpHighlights_.reset();
  poolParent.reset();
}

engine::Ref<UISimpleQuad> HelpPools::Create() {
  engine::Transform* parent = poolParent ? &poolParent->transform() : nullptr;
  engine::GameObject* object = engine::Templates::Instantiate(highlightTemplate, parent);
  return engine::Ref<UISimpleQuad>(object->GetComponent<UISimpleQuad>());
}

// The replacement has not passed through the pool's get step, so it is switched on here.
engine::Ref<UISimpleQuad> HelpPools::Alive(engine::Ref<UISimpleQuad> quad) {
  if (quad) return quad;
  quad = Create();
  quad->gameObject().SetActive(true);
  return quad;
}

engine::Ref<UISimpleQuad> HelpPools::Get() { return Alive(helpHighlights_->Get()); }

engine::Ref<UISimpleQuad> HelpPools::GetWithoutActivating() { return Alive(helpHighlights_->GetWithoutActivating()); }

}  // namespace melodeck
