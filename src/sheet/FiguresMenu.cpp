/*
 * Builds the figures of the library, note groups as well as decorators, and the parts for copies
 * that are dragged. The library's builders instantiate a template per type, give it a layout size
 * and fill it with notes or decorators drawn from the score pools. Sprites are loaded into sprite
 * renderers first; library figures then swap these for UI images, while dragged ones keep them and
 * are drawn at a raised depth. The swap copies what a renderer holds at that moment, so it has to
 * follow skinning, beaming and tuplet placement. Beams and tuplets are set up for a whole group
 * and reached through its first note.
 */
#include <stdexcept>

#include "engine/core/GameObject.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Templates.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"
#include "score/NoteSequenceTypeExtension.h"
#include "score/settings/ScoreSettings.h"
#include "sheet/BeamObject.h"
#include "sheet/DecoratorObject.h"
#include "sheet/DraggableMenuDecorator.h"
#include "sheet/DraggableMenuNoteGroup.h"
#include "sheet/DynamicValuesConfig.h"
#include "sheet/FigureMenuLayout.h"
#include "sheet/FigureMenuTemplates.h"
#include "sheet/FiguresBeamer.h"
#include "sheet/FiguresInstantiator.h"
#include "sheet/FiguresTupletizer.h"
#include "sheet/NoteObject.h"
#include "sheet/ScorePools.h"
#include "sheet/SheetConfig.h"
#include "sheet/SheetSkinner.h"
#include "sheet/TupletObject.h"

namespace melodeck {

namespace {

constexpr float kSeparatorWidth = 35.0f;

int UiLayer() { return engine::LayerMask::NameToLayer("UI"); }

// An empty tag leaves the object's present tag alone; the layer is set in either case.
void SetTagAndLayer(engine::GameObject& object, int layer, const std::string& tag) {
  if (!tag.empty()) object.set_tag(tag);
  object.set_layer(layer);
}

// The object and its direct children.
void SetTagAndLayerOneDeep(engine::GameObject& object, int layer, const std::string& tag) {
  SetTagAndLayer(object, layer, tag);
  engine::Transform& t = object.transform();
  for (int i = 0; i < t.childCount(); ++i) SetTagAndLayer(t.GetChild(i).gameObject(), layer, tag);
}

// Beams and tuplets use this one instead of the one-deep variant, so parts nested at a deeper
// level get the tag and layer too.
void SetTagAndLayerInHierarchy(engine::GameObject& object, int layer, const std::string& tag) {
  object.ForEachInHierarchy([&](engine::GameObject& go) { SetTagAndLayer(go, layer, tag); });
}

// Looks at the object itself and not at its children; without a collider nothing happens.
void DestroyCollider(engine::GameObject& object) {
  if (auto* collider = object.GetComponent<engine::Collider2D>()) engine::Object::DestroyImmediate(collider);
}

// A layout element that is already there is reused, so the figure does not end up with two.
// Without a preferred width that value stays as it was. Minimum and preferred height are the same,
// so figures ask for one common height.
void SetLayoutSize(engine::GameObject& figure, float minWidth, std::optional<float> preferredWidth) {
  auto* layout = figure.GetComponent<engine::LayoutElement>();
  if (layout == nullptr) layout = figure.AddComponent<engine::LayoutElement>();
  layout->minWidthValue = minWidth;
  if (preferredWidth) layout->preferredWidthValue = *preferredWidth;
  layout->minHeightValue = FigureMenuLayout::kFigureHeight;
  layout->preferredHeightValue = FigureMenuLayout::kFigureHeight;
}

}  // namespace

void FiguresInstantiator::CreateNotesInMenu(const std::vector<NoteSequenceType>& notesType, engine::Transform& parent,
                                            const SheetConfig& sheetConfig, DynamicValuesConfig& dynamicConfig) {
  // Registration has to come before the Instantiate call below that uses the template's name. Both
  // library builders do it, so neither depends on the other having run.
  FigureMenuTemplates::Register();
  const int layer = UiLayer();
  bool separatorAdded = false;
  for (NoteSequenceType type : notesType) {
    const bool restFigure = NoteSequenceTypeExtension::IsRest(type);
    // The flag limits the separator to one, placed before the first rest type in the order given.
    // It is added before the notes are looked up, so it appears even if that type yields none.
    if (restFigure && !separatorAdded) {
      CreateSeparatorInMenu(parent);
      separatorAdded = true;
    }
    const auto notes = NoteSequenceTypeExtension::GetNote(type);
    if (!notes || notes->empty()) continue;
    engine::GameObject* groupObject = engine::Templates::Instantiate(FigureMenuTemplates::kNoteGroup);
    groupObject->transform().SetParent(&parent, false);
    auto* group = groupObject->GetComponent<DraggableMenuNoteGroup>();
    // The layout must hold one placement per note, because the loop below reads layout.Notes with
    // the note's own index.
    const FigureMenuLayout::NoteGroup layout = FigureMenuLayout::ForNotes(*notes, restFigure);
    SetLayoutSize(*groupObject, layout.MinWidth, std::nullopt);

    for (size_t i = 0; i < notes->size(); ++i) {
      const Note& source = *(*notes)[i];
      const auto& placement = layout.Notes[i];
      NoteObject* note = CreateNoteForDraggableNoteGroup(source, &groupObject->transform(), placement.LocalPosition,
                                                         placement.LocalScale, sheetConfig, dynamicConfig, layer,
                                                         kMenuFiguresTag);
      // CopyNote has already done this with the same numbers, but before the scale, the parent,
      // the skin and ScaleRest were applied. The second call works the positions out again on the
      // note as it now stands.
      if (source.IsRest && source.Length.Type <= LengthType::Eighth) CalculateRestQuaverPosition(*note, 10, 15.6f, 0.18f);
      group->NoteObjects.emplace_back(note);
      // The pointer is cleared along with the collider so that the note does not keep referring to
      // a destroyed object.
      if (note->ColliderObj != nullptr) {
        engine::Object::DestroyImmediate(note->ColliderObj);
        note->ColliderObj = nullptr;
      }
    }
    if (group->NoteObjects.size() > 1) {
      SetupBeamsInDraggableNoteGroup(group->NoteObjects, dynamicConfig.Skinner, layer, kMenuFiguresTag,
                                     &groupObject->transform(), true, std::nullopt);
    }
    // Only the first note is asked for a time modification, and the sign then spans the whole
    // group. The null parent leaves the sign where InstantiateTuplet put it.
    if (notes->front()->Length.TimeModification) {
      SetupTupletsInDraggableNoteGroup(group->NoteObjects, dynamicConfig.Skinner, layer, kMenuFiguresTag, nullptr, true);
    }
    // The images copy what the renderers show, so they are made once beaming has set stems and
    // flags (the tuplet sign has made its own).
    for (const auto& note : group->NoteObjects) {
      // The renderer search skips inactive objects, so switching the sign off keeps it out of this
      // note's pass; it is switched on again straight after.
      if (note->Tuplet) note->Tuplet->gameObject().SetActive(false);
      ReplaceSpriteRenderersWithImages_Note(*note);
      if (note->Tuplet) note->Tuplet->gameObject().SetActive(true);
    }
  }
}

void FiguresInstantiator::CreateDecoratorsInMenu(const std::vector<DecoratorType>& decoratorTypes,
                                                 engine::Transform& parent, DynamicValuesConfig& config) {
  FigureMenuTemplates::Register();
  CreateSeparatorInMenu(parent);
  const int layer = UiLayer();
  for (DecoratorType type : decoratorTypes) {
    // CreateDecoratorObject throws for a tie, so ties are left out before a template is
    // instantiated for them.
    if (type == DecoratorType::Tie) continue;
    const FigureMenuLayout::DecoratorPlacement placement = FigureMenuLayout::ForDecorator(type);
    engine::GameObject* figureObject = engine::Templates::Instantiate(FigureMenuTemplates::kDecorator);
    figureObject->transform().SetParent(&parent, false);
    auto* figure = figureObject->GetComponent<DraggableMenuDecorator>();
    figure->SetType(type);
    figure->Decorator = CreateDecoratorObject(type, config.Skinner, &figureObject->transform(), placement.Position,
                                              FigureMenuLayout::DecoratorSpriteScale(type, placement.Scale), layer,
                                              kMenuFiguresTag);
    SetLayoutSize(*figureObject, placement.Width, placement.Width);
    // The swap comes after CreateDecoratorObject has loaded the sprite, since the image takes its
    // sprite, colour and bounds from the renderer. A decorator without a renderer simply gets no
    // image.
    if (figure->Decorator->spriteRenderer != nullptr) ReplaceSpriteRendererWithImage(*figure->Decorator->spriteRenderer);
    DestroyCollider(figure->Decorator->gameObject());
  }
}

// Draws nothing: it is an empty rectangle whose minimum width and height hold a gap open in the
// library's layout.
engine::GameObject* FiguresInstantiator::CreateSeparatorInMenu(engine::Transform& parent) {
  engine::GameObject* separator = engine::GameObject::CreateWith<engine::RectTransform>("Separator");
  separator->transform().SetParent(&parent, false);
  auto* layout = separator->AddComponent<engine::LayoutElement>();
  layout->minWidthValue = kSeparatorWidth;
  layout->minHeightValue = FigureMenuLayout::kFigureHeight;
  return separator;
}

// Figures whose type is not in the set keep their state in both directions. To restore figures,
// pass the types that were disabled before, with isEnabled true; an empty set changes nothing.
void FiguresInstantiator::SetEnabledMenuDecorators(engine::Transform& parent,
                                                   const std::set<DecoratorType>& decoratorsToDisable, bool isEnabled) {
  parent.gameObject().ForEachInHierarchy([&](engine::GameObject& object) {
    auto* figure = object.GetComponent<DraggableMenuDecorator>();
    if (figure == nullptr || !decoratorsToDisable.contains(figure->Type())) return;
    // The group is added the first time a figure is switched, also when it is being enabled, and
    // reused from then on.
    auto* group = object.GetComponent<engine::CanvasGroup>();
    if (group == nullptr) group = object.AddComponent<engine::CanvasGroup>();
    group->blocksRaycasts = isEnabled;
    group->interactable = isEnabled;
    group->alpha = isEnabled ? 1.0f : 0.3f;
  });
}

// ScaleRest runs after CopyNote because CopyNote sets the local scale outright and would overwrite
// an earlier adjustment. ScoreSettings::Active must be set before this is called, as it is
// dereferenced without a check.
NoteObject* FiguresInstantiator::CreateNoteForDraggableNoteGroup(const Note& sourceNote, engine::Transform* parent,
                                                                 engine::Vector3 localPosition,
                                                                 engine::Vector3 localScale,
                                                                 const SheetConfig& sheetConfig,
                                                                 DynamicValuesConfig& dynamicConfig, int layer,
                                                                 const std::string& tag) {
  NoteObject* note = CopyNote(sourceNote, parent, localScale, dynamicConfig.Skinner, dynamicConfig.SkinType);
  note->transform().set_localPosition(localPosition);
  note->TiltNote(dynamicConfig.DoTiltNotes ? sheetConfig.NoteTiltRotation() : engine::Quaternion::identity());
  if (note->IsRest()) ScaleRest(*note);
  SetTagAndLayerOneDeep(note->gameObject(), layer, tag);
  IncreaseSpriteRenderersDepth(note->gameObject());
  note->SetNoteFace(false, false, !ScoreSettings::Active->UseNoteColors(), true);
  return note;
}

// The object comes from the pool for rests or the one for notes, and holds a Note made by
// Note::Copy instead of the source itself. That Note is assigned first because the rest and skin
// steps are handed only the NoteObject, not the source note.
NoteObject* FiguresInstantiator::CopyNote(const Note& noteToCopy, engine::Transform* parent, engine::Vector3 scale,
                                          const SheetSkinner& skinner, SheetSkinType skinType) {
  NoteObject* note = ScorePools::Take(noteToCopy.IsRest ? ScorePools::Rests : ScorePools::Notes);
  note->Note = Note::Copy(noteToCopy);
  if (noteToCopy.IsRest && noteToCopy.Length.Type <= LengthType::Eighth) {
    InstantiateRestQuaver(*note);
    CalculateRestQuaverPosition(*note, 10, 15.6f, 0.18f);
  }
  note->transform().set_localScale(scale);
  note->transform().SetParent(parent, false);
  note->Skin(skinner, skinType, true);
  return note;
}

void FiguresInstantiator::SetupBeamsInDraggableNoteGroup(const NoteObjects& noteObjects, const SheetSkinner& skinner,
                                                         int layer, const std::string& tag, engine::Transform* parent,
                                                         bool replaceSpriteRenderers,
                                                         const std::optional<TimeSignature>& timeSignature) {
  if (noteObjects.empty()) return;
  std::vector<NotePtr> notes;
  for (const auto& note : noteObjects) notes.push_back(note->Note);
  // The plain notes are listed in the order of noteObjects, so the groups calculated from them
  // match the objects passed to CreateBeams and PositionBeams.
  const std::vector<BeamGroup> groups = Measure::CalculateBeams(notes, timeSignature.value_or(TimeSignature(4, 4)));
  FiguresBeamer::CreateBeams(noteObjects, groups, false);
  FiguresBeamer::PositionBeams(noteObjects, groups, nullptr, nullptr, true);
  // The loop handles the beams held by the first note and passes over empty slots. It must follow
  // CreateBeams, which supplies the beams, and Skin must precede the swap so that the images pick
  // up the skinned look.
  for (const auto& beam : noteObjects.front()->Beams) {
    if (!beam) continue;
    // PositionBeams has already placed the beam, so this passes true, unlike the other SetParent
    // calls here: the beam keeps its place in the world under its new parent.
    if (parent != nullptr) beam->transform().SetParent(parent, true);
    SetTagAndLayerInHierarchy(beam->gameObject(), layer, tag);
    beam->Skin(skinner);
    if (replaceSpriteRenderers) {
      ReplaceSpriteRenderersWithImages_Beam(*beam);
    } else {
      IncreaseSpriteRenderersDepth(beam->gameObject());
    }
  }
}

void FiguresInstantiator::SetupTupletsInDraggableNoteGroup(const NoteObjects& noteObjects, const SheetSkinner& skinner,
                                                           int layer, const std::string& tag,
                                                           engine::Transform* parent, bool replaceSpriteRenderers) {
  if (noteObjects.empty()) return;
  // Both ends of the range are inclusive: three notes give 0 to 2. An empty group has returned
  // above, so the end cannot become -1.
  const IndexRange range(0, static_cast<int>(noteObjects.size()) - 1);
  TupletObject* tuplet = FiguresTupletizer::InstantiateTuplet(noteObjects, range);
  NoteObject& first = *noteObjects.front();
  // CopyNote assigns no index, so the first note gets an all-zero one before it is handed to
  // PositionTuplet.
  first.NoteIndex = GlobalNoteIndex(0, 0, 0, 0);
  tuplet->PositionTuplet(noteObjects, range, first, true, std::nullopt);
  const engine::Vector3 position = tuplet->transform().localPosition();
  // A fixed shift on top of what PositionTuplet worked out, so it has to come after it: a sign at
  // (1, 2) moves to (1.45, 1.5). If a parent is given, these local numbers are then kept relative
  // to it.
  tuplet->transform().set_localPosition({position.x + 0.45f, position.y - 0.5f, position.z});
  first.Tuplet = tuplet;
  if (parent != nullptr) tuplet->transform().SetParent(parent, false);
  SetTagAndLayerInHierarchy(tuplet->gameObject(), layer, tag);
  tuplet->Skin(skinner);
  if (replaceSpriteRenderers) {
    ReplaceSpriteRenderersWithImages_InChildren(tuplet->gameObject());
  } else {
    IncreaseSpriteRenderersDepth(tuplet->gameObject());
  }
  // The sign itself stays in use through first.Tuplet, so its collider pointer is cleared once the
  // collider is gone.
  if (tuplet->boxCollider != nullptr) {
    engine::Object::DestroyImmediate(tuplet->boxCollider);
    tuplet->boxCollider = nullptr;
  }
}

// Differs from a library decorator in that it starts from a plain object instead of a template,
// gets no layout size, and keeps its sprite renderers and the decorator's collider.
DraggableMenuDecorator* FiguresInstantiator::CreateDraggableDecorator(DecoratorType type, const std::string& name,
                                                                      engine::Transform* parent,
                                                                      const SheetSkinner& skinner,
                                                                      engine::Vector3 position, engine::Vector3 scale,
                                                                      int layer, const std::string& tag) {
  engine::GameObject* object = engine::GameObject::Create(name);
  object->transform().SetParent(parent, false);
  SetTagAndLayer(*object, layer, tag);
  auto* figure = object->AddComponent<DraggableMenuDecorator>();
  figure->SetType(type);
  figure->Decorator = CreateDecoratorObject(type, skinner, &object->transform(), position, scale, layer, tag);
  // Comes last because it reaches the renderers of the object's children, and the decorator is
  // only attached by the call before.
  IncreaseSpriteRenderersDepth(*object);
  return figure;
}

DecoratorObject* FiguresInstantiator::CreateDecoratorObject(DecoratorType type, const SheetSkinner& skinner,
                                                            engine::Transform* parent, engine::Vector3 position,
                                                            engine::Vector3 scale, int layer, const std::string& tag) {
  ScorePools::Pool<DecoratorObject>* pool = nullptr;
  // Choosing the pool first means that an unsupported type throws before an object is taken from a
  // pool.
  switch (type) {
    case DecoratorType::Sharp: pool = &ScorePools::Sharps; break;
    case DecoratorType::Flat: pool = &ScorePools::Flats; break;
    case DecoratorType::Natural: pool = &ScorePools::Naturals; break;
    case DecoratorType::Dot: pool = &ScorePools::Dots; break;
    case DecoratorType::Slur: pool = &ScorePools::Slurs; break;
    default: throw std::invalid_argument("Called CreateDecorator with invalid type " + EnumName(type));
  }
  DecoratorObject* decorator = ScorePools::Take(*pool);
  decorator->Type = type;
  engine::SpriteRenderer* renderer = decorator->spriteRenderer;
  switch (type) {
    case DecoratorType::Sharp: skinner.LoadSharp(renderer); break;
    case DecoratorType::Flat: skinner.LoadFlat(renderer); break;
    case DecoratorType::Natural: skinner.LoadNatural(renderer); break;
    case DecoratorType::Dot: skinner.LoadDot(renderer); break;
    // Only a slur arrives here, as the first switch has thrown for anything else without a case. A
    // type added there needs its own case here too, or it would be given the slur's sprite.
    default:
      skinner.LoadSlur(renderer);
      decorator->transform().set_rotation(engine::Quaternion::identity());
      break;
  }
  decorator->transform().SetParent(parent, false);
  decorator->transform().set_localScale(scale);
  // Centred on position.x whatever the sprite's pivot: the offset is the pivot's distance from the
  // sprite's middle, in the sprite's own width (one unit for a sprite as wide as its pixels per unit).
  float pivotX = 0.5f;
  // Without a sprite, the pivot of 0.5 makes the offset zero, so the decorator sits at position.x
  // itself.
  float widthInUnits = 1.0f;
  if (renderer != nullptr && renderer->sprite()) {
    const engine::Sprite& sprite = *renderer->sprite();
    pivotX = sprite.normalizedPivot().x;
    widthInUnits = sprite.rect().width / sprite.pixelsPerUnit();
  }
  // For example, a sprite 200 pixels wide at 100 pixels per unit is 2 units wide. With scale 0.5,
  // pivot 0 and position.x 3, the offset is 0.5 * 2 * 0.5 = 0.5, so the object goes to 2.5 and the
  // sprite spans 2.5 to 3.5, centred on 3. Only x is corrected; y and z are used as given.
  decorator->transform().set_localPosition(
      {position.x - scale.x * widthInUnits * (0.5f - pivotX), position.y, position.z});
  SetTagAndLayer(decorator->gameObject(), layer, tag);
  return decorator;
}

// The image is a snapshot: later changes to the renderer's sprite, colour or flip do not reach it.
// The renderer stays on its object but disabled, which also keeps
// ReplaceSpriteRenderersWithImages_InChildren from converting it twice.
engine::Image* FiguresInstantiator::ReplaceSpriteRendererWithImage(engine::SpriteRenderer& spriteRenderer) {
  // A UI image needs a rectangle of its own: it goes on a child that covers the sprite exactly.
  spriteRenderer.set_enabled(false);
  engine::GameObject* holder = engine::GameObject::CreateWith<engine::RectTransform>("Image");
  auto& rect = static_cast<engine::RectTransform&>(holder->transform());
  holder->transform().SetParent(&spriteRenderer.transform(), false);
  SetTagAndLayer(*holder, spriteRenderer.gameObject().layer(), spriteRenderer.gameObject().tag());
  // Local bounds are measured in the renderer's own space, which is also the space of the holder's
  // parent, so size and centre carry over without conversion. The centre matters for sprites whose
  // pivot is not in the middle.
  const engine::Bounds bounds = spriteRenderer.localBounds();
  rect.set_sizeDelta({bounds.size().x, bounds.size().y});
  rect.set_anchoredPosition({bounds.center.x, bounds.center.y});
  auto* image = holder->AddComponent<engine::Image>();
  image->set_sprite(spriteRenderer.sprite());
  image->set_color(spriteRenderer.color());
  image->set_raycastTarget(false);
  if (spriteRenderer.drawMode() == engine::SpriteDrawMode::Sliced) {
    image->type = engine::Image::Type::Sliced;
    const engine::Canvas* canvas = spriteRenderer.GetComponentInParent<engine::Canvas>();
    // Falls back to 100 when no canvas is found above the renderer, so a figure should already
    // hang under its canvas when it is converted.
    image->pixelsPerUnitMultiplier = canvas != nullptr ? canvas->referencePixelsPerUnit : 100.0f;
  }
  // The flip becomes a negative scale on the holder, so the renderer's own transform and its other
  // children are not mirrored. A renderer flipped only in x gives (-1, 1, 1).
  if (spriteRenderer.flipX() || spriteRenderer.flipY()) {
    rect.set_localScale({spriteRenderer.flipX() ? -1.0f : 1.0f, spriteRenderer.flipY() ? -1.0f : 1.0f, 1.0f});
  }
  return image;
}

// Renderers are gathered first and converted afterwards, because each conversion adds a child to
// the hierarchy being walked. Inactive objects and disabled renderers are passed over, so hidden
// parts get no image.
void FiguresInstantiator::ReplaceSpriteRenderersWithImages_InChildren(engine::GameObject& object) {
  std::vector<engine::SpriteRenderer*> renderers;
  object.ForEachInHierarchy([&](engine::GameObject& go) {
    if (!go.activeInHierarchy()) return;
    for (auto* renderer : go.GetComponents<engine::SpriteRenderer>()) {
      if (renderer->enabled()) renderers.push_back(renderer);
    }
  });
  for (auto* renderer : renderers) ReplaceSpriteRendererWithImage(*renderer);
}

// The images sit on children of the renderers' objects, so the note's references to its parts stay.
void FiguresInstantiator::ReplaceSpriteRenderersWithImages_Note(NoteObject& noteObj) {
  ReplaceSpriteRenderersWithImages_InChildren(noteObj.gameObject());
}

// Beams take one step more than notes: RenewParts is called once the images are in place, so keep
// it after the swap.
void FiguresInstantiator::ReplaceSpriteRenderersWithImages_Beam(BeamObject& beamObj) {
  ReplaceSpriteRenderersWithImages_InChildren(beamObj.gameObject());
  beamObj.RenewParts();
}

}  // namespace melodeck
