#pragma once

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/RecordingRenderBackend.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "support/TestEnvironment.h"

namespace render_test {

// A headless engine drawing into a recording backend of `width` x `height` pixels, with a camera
// at the origin that maps one world unit to one pixel.
struct RecordingScene {
  testing_support::EngineFixture fixture;
  engine::RecordingRenderBackend* backend = nullptr;
  engine::Camera* camera = nullptr;

  explicit RecordingScene(int width = 200, int height = 100) {
    auto made = std::make_unique<engine::RecordingRenderBackend>(width, height);
    backend = made.get();
    engine::RenderSystem::Get().SetBackend(std::move(made));
    auto* go = engine::GameObject::Create("Main Camera");
    go->set_tag("MainCamera");
    go->transform().set_position({0, 0, -10});
    camera = go->AddComponent<engine::Camera>();
    camera->set_orthographicSize(static_cast<float>(height) / 2.0f);
  }

  // A sprite of w x h pixels at one pixel per unit, pivot in the centre unless given.
  static std::shared_ptr<engine::Sprite> MakeSprite(int w, int h, engine::Vector2 pivot = {0.5f, 0.5f},
                                                    engine::Vector4 border = {}) {
    return engine::Sprite::Create(engine::Texture2D::Create(w, h, engine::Color32::white()), pivot, 1.0f, border);
  }

  static engine::SpriteRenderer* AddSprite(const std::string& name, engine::Vector3 position,
                                           std::shared_ptr<engine::Sprite> sprite, engine::Transform* parent = nullptr) {
    auto* go = engine::GameObject::Create(name, parent);
    go->transform().set_localPosition(position);
    auto* r = go->AddComponent<engine::SpriteRenderer>();
    r->set_sprite(std::move(sprite));
    return r;
  }

  [[nodiscard]] std::vector<std::string> DrawOrder() const {
    std::vector<std::string> names;
    for (const auto& item : camera->drawList()) names.push_back(item.renderer->gameObject().name());
    return names;
  }
};

}  // namespace render_test
