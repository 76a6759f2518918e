/*
 * Builds a row of menu figures on a world-space canvas, so that tests can look at them without the
 * real toolbar. The canvas holds one stretched content object with a horizontal layout; the note
 * figures are created in it first and the decorators after them. Callers get the content object,
 * so child indices count along the row.
 */
#pragma once

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "sheet/FiguresInstantiator.h"
#include "sheet/ScoreObject.h"

namespace sheet_test {

// The figure library as the toolbar builds it: a world-space canvas at `position` whose content
// row lays out every note figure and every decorator, `scale` world units per canvas unit.
inline engine::GameObject* MakeFigureStrip(melodeck::ScoreObject& sheet, engine::Vector3 position, float scale) {
  // Created with a RectTransform from the start, because the static_cast below is only valid if
  // that is the object's transform.
  auto* canvasObject = engine::GameObject::CreateWith<engine::RectTransform>("Figure Library");
  auto* canvas = canvasObject->AddComponent<engine::Canvas>();
  canvas->renderMode = engine::RenderMode::WorldSpace;
  auto& canvasRect = static_cast<engine::RectTransform&>(canvasObject->transform());
  canvasRect.set_sizeDelta({1150, 70});
  canvasRect.set_localScale({scale, scale, 1});
  canvasRect.set_position(position);
  auto* content = engine::GameObject::CreateWith<engine::RectTransform>("Figures", &canvasObject->transform());
  auto& contentRect = static_cast<engine::RectTransform&>(content->transform());
  // Anchors at opposite corners with a zero sizeDelta make the row exactly as large as the canvas.
  contentRect.set_anchorMin({0, 0});
  contentRect.set_anchorMax({1, 1});
  contentRect.set_sizeDelta({0, 0});
  auto* row = content->AddComponent<engine::HorizontalLayoutGroup>();
  // Leftover width is not shared out among the figures.
  row->childForceExpandWidth = false;
  row->childControlWidth = true;
  row->childControlHeight = true;
  row->spacing = 4;

  std::vector<melodeck::NoteSequenceType> notes;
  // The casts rely on the enum values running from 0 to 14 without gaps, and their order is the
  // order passed on.
  for (int i = 0; i <= 14; ++i) notes.push_back(static_cast<melodeck::NoteSequenceType>(i));
  std::vector<melodeck::DecoratorType> decorators;
  for (int i = 0; i <= 5; ++i) decorators.push_back(static_cast<melodeck::DecoratorType>(i));
  melodeck::FiguresInstantiator::CreateNotesInMenu(notes, content->transform(), sheet.SheetConfig, sheet.DynamicValuesConfig);
  melodeck::FiguresInstantiator::CreateDecoratorsInMenu(decorators, content->transform(), sheet.DynamicValuesConfig);
  return content;
}

}  // namespace sheet_test
