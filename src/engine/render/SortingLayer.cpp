/*
 * Keeps one process-wide table of layers whose order is the drawing order. Define rebuilds the
 * table, and the lookups scan it by name or id, so an id stays separate from the position it
 * currently has.
 */
#include "engine/render/SortingLayer.h"

#include <algorithm>

namespace engine {

namespace {
struct Layer {
  std::string name;
  int id;
};
struct Table {
  std::vector<Layer> layers{{"Default", 0}};  // in drawing order
  int nextId = 1;
};
Table& T() {
  static Table t;
  return t;
}
}  // namespace

void SortingLayer::Define(const std::vector<std::string>& names) {
  auto& t = T();
  std::vector<Layer> layers;
  bool hasDefault = std::find(names.begin(), names.end(), "Default") != names.end();
  if (!hasDefault) layers.push_back({"Default", 0});
  for (const auto& name : names) {
    // A repeated name keeps its first place.
    if (std::any_of(layers.begin(), layers.end(), [&](const Layer& l) { return l.name == name; })) continue;
    if (name == "Default") {
      layers.push_back({"Default", 0});
      continue;
    }
    auto old = std::find_if(t.layers.begin(), t.layers.end(), [&](const Layer& l) { return l.name == name; });
    // A name already in the table keeps its id, so stored ids survive a reordering. A name that
    // was dropped and comes back gets a new one.
    layers.push_back({name, old != t.layers.end() ? old->id : t.nextId++});
  }
  t.layers = std::move(layers);
}

int SortingLayer::NameToID(std::string_view name) {
  for (const auto& l : T().layers) {
    if (l.name == name) return l.id;
  }
  return 0;
}

std::string SortingLayer::IDToName(int id) {
  for (const auto& l : T().layers) {
    if (l.id == id) return l.name;
  }
  return {};
}

int SortingLayer::GetLayerValueFromID(int id) {
  const auto& layers = T().layers;
  int defaultIndex = 0;
  for (size_t i = 0; i < layers.size(); ++i) {
    if (layers[i].name == "Default") defaultIndex = static_cast<int>(i);
  }
  for (size_t i = 0; i < layers.size(); ++i) {
    // Positions count from "Default": for Back, Default, Front the values are -1, 0 and 1. An
    // unknown id sorts like "Default".
    if (layers[i].id == id) return static_cast<int>(i) - defaultIndex;
  }
  return 0;
}

bool SortingLayer::IsValid(int id) {
  const auto& layers = T().layers;
  return std::any_of(layers.begin(), layers.end(), [&](const Layer& l) { return l.id == id; });
}

}  // namespace engine
