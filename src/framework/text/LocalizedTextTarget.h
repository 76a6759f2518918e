#pragma once

#include <string>

#include "engine/core/GameObject.h"
#include "engine/text/TextRenderer.h"
#include "engine/ui/Text.h"

namespace melodeck {

// Sets the first text found on an object: a UI text, else a world text. False when there is none.
inline bool SetTextOn(engine::GameObject& object, const std::string& text) {
  if (auto* ui = object.GetComponent<engine::Text>()) {
    ui->set_text(text);
    return true;
  }
  if (auto* world = object.GetComponent<engine::TextRenderer>()) {
    world->set_text(text);
    return true;
  }
  return false;
}

}  // namespace melodeck
