/*
 * Maps paths to builder functions and runs a builder inside a ConstructionScope, which brackets it
 * with the engine's begin and end calls.
 */
#include "engine/core/Templates.h"

#include <map>
#include <stdexcept>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

namespace engine {

namespace {
// Built on the first call, so registration from another file's static initializer finds a
// constructed map.
std::map<std::string, Templates::Builder>& Registry() {
  static std::map<std::string, Templates::Builder> registry;
  return registry;
}
}  // namespace

// Registering a path again replaces its builder.
void Templates::Register(const std::string& path, Builder builder) { Registry()[path] = std::move(builder); }
bool Templates::Has(const std::string& path) { return Registry().contains(path); }
void Templates::Clear() { Registry().clear(); }

GameObject* Templates::Instantiate(const std::string& path, Transform* parent) {
  auto it = Registry().find(path);
  if (it == Registry().end()) throw std::out_of_range("No template registered at '" + path + "'");
  // Declared after the lookup, so an unknown path throws before any construction begins.
  ConstructionScope scope;
  return it->second(parent);
}

ConstructionScope::ConstructionScope() { Engine::Instance().BeginConstruction(); }
ConstructionScope::~ConstructionScope() {
  if (Engine* e = Engine::Current()) e->EndConstruction();
}

}  // namespace engine
