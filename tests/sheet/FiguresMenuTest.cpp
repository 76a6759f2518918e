/*
 * Builds the whole figure library in a scene and checks what a user would see and grab: the order
 * and size of the figures, their images and pointer targets, and the fading of disabled
 * decorators. Library draws a plain sheet, hangs the strip on its configuration and reaches
 * figures by child index, so the tests depend on the order of the row. The last test does without
 * the strip and creates a drag copy directly on a sheet.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/core/LayerMask.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"
#include "sheet/DraggableMenuDecorator.h"
#include "sheet/DraggableMenuNoteGroup.h"
#include "sheet/TupletObject.h"
#include "sheet/FiguresInstantiator.h"
#include "sheet/support/SheetTestScene.h"
#include "sheet/FigureStripScene.h"

using namespace melodeck;

namespace {

// Owns the scene and keeps a plain pointer to the strip's content row. The strip is made after
// Plain() has run, from the configuration of that scene's sheet.
struct Library {
  sheet_test::SheetTestScene scene;
  engine::Transform* content = nullptr;

  Library() {
    scene.Plain();
    content = &sheet_test::MakeFigureStrip(*scene.sheet, {0, 0, 0}, 1.0f)->transform();
  }
  // Collects direct children only, separators included, so an index here is a place in the row and
  // not a count of figures. The list is built anew on each call.
  [[nodiscard]] std::vector<engine::GameObject*> Children() const {
    std::vector<engine::GameObject*> children;
    for (int i = 0; i < content->childCount(); ++i) children.push_back(&content->GetChild(i).gameObject());
    return children;
  }
  // An index past the end throws from at(), but the LayoutElement is not checked, so the child
  // must have one. Separators do and can be measured too.
  [[nodiscard]] float MinWidth(int child) const {
    return Children().at(static_cast<size_t>(child))->GetComponent<engine::LayoutElement>()->minWidth();
  }
  // Only for children that are note figures: a separator or decorator has no
  // DraggableMenuNoteGroup, and the null pointer would be dereferenced.
  [[nodiscard]] DraggableMenuNoteGroup& Group(int child) const {
    return *Children().at(static_cast<size_t>(child))->GetComponent<DraggableMenuNoteGroup>();
  }
};

}  // namespace

TEST(FiguresMenuTest, TheLibraryHoldsFifteenFiguresTwoSeparatorsAndFiveDecorators) {
  Library library;
  const auto children = library.Children();
  // Stops the test on a wrong count, since the fixed indices below would otherwise run past the
  // end of the vector. 15 figures + 2 separators + 5 decorators = 22.
  ASSERT_EQ(children.size(), 22u);
  int groups = 0, separators = 0, decorators = 0;
  for (auto* child : children) {
    groups += child->GetComponent<DraggableMenuNoteGroup>() != nullptr ? 1 : 0;
    separators += child->name() == "Separator" ? 1 : 0;
    decorators += child->GetComponent<DraggableMenuDecorator>() != nullptr ? 1 : 0;
  }
  EXPECT_EQ(groups, 15);
  EXPECT_EQ(separators, 2);
  EXPECT_EQ(decorators, 5);
  // The first separator stands between the single sixteenth and the whole rest.
  EXPECT_EQ(children[10]->name(), "Separator");
  EXPECT_FLOAT_EQ(library.MinWidth(10), 35.0f);
  EXPECT_EQ(children[16]->name(), "Separator");
  const DecoratorType order[] = {DecoratorType::Sharp, DecoratorType::Flat, DecoratorType::Natural, DecoratorType::Dot,
                                 DecoratorType::Slur};
  // The natural's 0 is a real alteration and differs from the empty value of dot and slur, which
  // do not alter a pitch.
  const std::optional<int> alters[] = {1, -1, 0, std::nullopt, std::nullopt};
  // Children 0 to 9 are notes, 10 is a separator, 11 to 15 are rests and 16 is the second
  // separator, so decorator i is child 17 + i.
  for (int i = 0; i < 5; ++i) {
    auto* figure = children[static_cast<size_t>(17 + i)]->GetComponent<DraggableMenuDecorator>();
    EXPECT_EQ(figure->Type(), order[i]);
    EXPECT_EQ(figure->Alter(), alters[i]);
    EXPECT_FLOAT_EQ(library.MinWidth(17 + i), order[i] == DecoratorType::Slur ? 55.0f : 35.0f);
  }
}

TEST(FiguresMenuTest, FiguresAreSizedAndPlacedAsPinned) {
  Library library;
  auto xs = [&](int child) {
    std::vector<float> values;
    for (const auto& note : library.Group(child).NoteObjects) values.push_back(note->transform().localPosition().x);
    return values;
  };
  // Single eighth: 33 wide, shifted 5.5 left.
  EXPECT_FLOAT_EQ(library.MinWidth(8), 33.0f);
  EXPECT_EQ(xs(8), std::vector<float>{-5.5f});
  // The triplet: 3 x 28, with its tuplet sign on the first note and beams.
  EXPECT_FLOAT_EQ(library.MinWidth(5), 84.0f);
  EXPECT_EQ(xs(5), (std::vector<float>{-28, -3, 22}));
  NoteObject& firstTriplet = *library.Group(5).NoteObjects.front();
  // Has to hold before the sign's number is read in the next check, hence ASSERT and not EXPECT.
  ASSERT_TRUE(firstTriplet.Tuplet);
  EXPECT_EQ(firstTriplet.Tuplet->number, 3);
  EXPECT_FALSE(firstTriplet.Beams.empty());
  EXPECT_EQ(xs(4), (std::vector<float>{-37.5f, -12.5f, 12.5f, 37.5f}));
  // The whole rest: 25 + 10 wide, at y -5 with scale 12.6; a quarter rest at y -2.
  EXPECT_FLOAT_EQ(library.MinWidth(11), 35.0f);
  const engine::Transform& wholeRest = library.Group(11).NoteObjects.front()->transform();
  EXPECT_FLOAT_EQ(wholeRest.localPosition().y, -5.0f);
  EXPECT_FLOAT_EQ(wholeRest.localScale().x, 12.6f);
  EXPECT_FLOAT_EQ(library.Group(13).NoteObjects.front()->transform().localPosition().y, -2.0f);
}

TEST(FiguresMenuTest, FiguresAreImagesFoundByTheirTagWithoutColliders) {
  Library library;
  const int ui = engine::LayerMask::NameToLayer("UI");
  int images = 0;
  for (auto* child : library.Children()) {
    if (child->name() == "Separator") continue;
    // The walk includes the child itself as well as everything below it, which is what lets the
    // pointer check compare the visited object with the child.
    child->ForEachInHierarchy([&](engine::GameObject& object) {
      if (auto* collider = object.GetComponent<engine::Collider2D>()) {
        EXPECT_FALSE(collider->enabled()) << object.name();
      }
      for (auto* renderer : object.GetComponents<engine::SpriteRenderer>()) {
        // A sprite renderer may stay enabled as long as its object is hidden; what must not happen
        // is that it draws beside the images.
        EXPECT_FALSE(renderer->enabled() && object.activeInHierarchy()) << object.name();
      }
      auto* image = object.GetComponent<engine::Image>();
      if (image == nullptr) return;
      // Only the figure's own clear plate takes the pointer, and it carries the tag.
      if (image->raycastTarget()) {
        EXPECT_EQ(&object, child);
        EXPECT_EQ(object.tag(), FiguresInstantiator::kMenuFiguresTag);
      } else {
        // Counts the images that let the pointer through, which are the visible parts of the
        // figures.
        ++images;
      }
    });
    EXPECT_EQ(child->layer(), ui);
    if (auto* group = child->GetComponent<DraggableMenuNoteGroup>()) {
      for (const auto& note : group->NoteObjects) {
        EXPECT_EQ(note->gameObject().tag(), FiguresInstantiator::kMenuFiguresTag);
        EXPECT_EQ(note->gameObject().layer(), ui);
        EXPECT_EQ(note->ColliderObj, nullptr);
      }
    }
  }
  // Without this lower bound the test would also pass if the figures had no images at all, because
  // the checks inside the walk would then have nothing to look at.
  EXPECT_GT(images, 40);
}

TEST(FiguresMenuTest, DecoratorsDisabledOnARhythmicSheetAreFaintAndInert) {
  Library library;
  const std::set<DecoratorType> disabled{DecoratorType::Sharp, DecoratorType::Flat, DecoratorType::Natural};
  // The set names the decorators to change and the flag says which way, so the same set is passed
  // again with true to bring them back.
  FiguresInstantiator::SetEnabledMenuDecorators(*library.content, disabled, false);
  for (auto* child : library.Children()) {
    auto* figure = child->GetComponent<DraggableMenuDecorator>();
    if (figure == nullptr) continue;
    auto* group = child->GetComponent<engine::CanvasGroup>();
    if (!disabled.contains(figure->Type())) {
      // Decorators outside the set must not be touched, not even by gaining a CanvasGroup at full
      // alpha.
      EXPECT_EQ(group, nullptr);
      continue;
    }
    ASSERT_NE(group, nullptr);
    EXPECT_FLOAT_EQ(group->alpha, 0.3f);
    EXPECT_FALSE(group->interactable);
    EXPECT_FALSE(group->blocksRaycasts);
  }
  FiguresInstantiator::SetEnabledMenuDecorators(*library.content, disabled, true);
  for (auto* child : library.Children()) {
    // Figures that were never disabled have no CanvasGroup and are passed over.
    if (auto* group = child->GetComponent<engine::CanvasGroup>()) {
      EXPECT_FLOAT_EQ(group->alpha, 1.0f);
      EXPECT_TRUE(group->interactable && group->blocksRaycasts);
    }
  }
}

TEST(FiguresMenuTest, DragCopiesOfDecoratorsAndATieRequest) {
  sheet_test::SheetTestScene scene;
  const SheetSkinner& skinner = scene.sheet->DynamicValuesConfig.Skinner;
  // Made straight under the sheet with position (10, 20, 0), scale 48 and layer 2; the checks
  // below look for the name, the layer and the x.
  auto* copy = FiguresInstantiator::CreateDraggableDecorator(DecoratorType::Dot, "Drag Object", &scene.sheet->transform(),
                                                             skinner, {10, 20, 0}, {48, 48, 1}, 2, "");
  EXPECT_EQ(copy->gameObject().name(), "Drag Object");
  EXPECT_FALSE(copy->Alter().has_value());
  ASSERT_TRUE(copy->Decorator);
  EXPECT_TRUE(copy->Decorator->spriteRenderer->enabled());
  EXPECT_EQ(copy->Decorator->gameObject().layer(), 2);
  // The sprite is centred on the given x whatever its pivot.
  const engine::Bounds box = copy->Decorator->spriteRenderer->bounds();
  // The bounds are in world space, so the sheet's own x is taken off before comparing with the 10
  // passed in.
  EXPECT_NEAR(box.center.x - scene.sheet->transform().position().x, 10.0f, 0.05f);
  // A tie cannot be made as a decorator object. The try block is used because the message is
  // compared as well as the exception type; FAIL ends the test if nothing is thrown.
  try {
    (void)FiguresInstantiator::CreateDecoratorObject(DecoratorType::Tie, skinner, nullptr, {}, {1, 1, 1}, 0, "");
    FAIL() << "no exception";
  } catch (const std::invalid_argument& e) {
    EXPECT_STREQ(e.what(), "Called CreateDecorator with invalid type Tie");
  }
}
