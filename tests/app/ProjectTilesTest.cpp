/*
 * Tests a single project tile without the screen around it. The fixture instantiates the tile
 * under a canvas, and Setup hands it project data plus two callbacks that write their names into a
 * list. Display tests read the tile's labels and colours back, while pointer tests call its
 * handlers directly and compare the list, so the order of callbacks counts as well as their
 * number.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <ctime>
#include <string>
#include <vector>

#include "app/projects/ProjectObject.h"
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "app/support/AppFixture.h"

using namespace melodeck;
using Button = engine::PointerEventData::InputButton;

namespace {

class ProjectTilesTest : public ::testing::Test {
 protected:
  // The tile is created below a canvas of its own. The app member is declared first and so is
  // already built when this body creates objects.
  ProjectTilesTest() {
    auto* canvas = engine::GameObject::CreateWith<engine::RectTransform>("Canvas");
    canvas->AddComponent<engine::Canvas>();
    tile = engine::Templates::Instantiate(ProjectObject::TemplatePath, &canvas->transform())->GetComponent<ProjectObject>();
  }
  void Setup(const ProjectMeta& meta) {
    // The callbacks capture this and append to calls, so tests can see which of them ran and in
    // what order.
    tile->Setup(meta, [this] { calls.push_back("long"); }, [this] { calls.push_back("click"); });
  }
  // Hands the event straight to the tile, without hit testing; the button is the one field the
  // test fills in.
  void Click(Button button) {
    engine::PointerEventData data(nullptr);
    data.button = button;
    tile->OnPointerClick(data);
  }
  void LongPress(Button button) {
    engine::PointerEventData data(nullptr);
    data.button = button;
    tile->OnPointerLongPress(data);
  }

  app_test::AppFixture app;
  ProjectObject* tile = nullptr;
  std::vector<std::string> calls;
};

TEST_F(ProjectTilesTest, MissingTitleAuthorAndDateShowDashesAndNoColourNoTag) {
  // The title is empty while the author and date are not set at all, and the three labels must
  // look the same.
  ProjectMeta meta;
  meta.Title = "";
  Setup(meta);
  app.Step(2);
  EXPECT_EQ(tile->Title->text(), "--");
  EXPECT_EQ(tile->Author->text(), "--");
  EXPECT_EQ(tile->ModificationDate->text(), "--");
  EXPECT_FALSE(tile->Tag->enabled());
  // The smallest time point counts as no date too. No frame is stepped after this second Setup, so
  // the label has to be written during the call itself.
  meta.ModificationDate = std::chrono::system_clock::time_point::min();
  Setup(meta);
  EXPECT_EQ(tile->ModificationDate->text(), "--");
}

TEST_F(ProjectTilesTest, ATileShowsItsProjectWithTheDateInLocalTimeOnTwoLines) {
  std::tm local{};
  // std::tm counts years from 1900 and months from 0, so these values mean 5 March 2024.
  local.tm_year = 2024 - 1900;
  local.tm_mon = 2;
  local.tm_mday = 5;
  local.tm_hour = 7;
  local.tm_min = 8;
  local.tm_sec = 9;
  // The value -1 lets mktime work out daylight saving itself. Since mktime reads the fields as
  // local time, the expected text holds in whatever zone the test runs.
  local.tm_isdst = -1;
  ProjectMeta meta;
  meta.Title = "Ode to Joy";
  meta.Author = "Brevanta";
  meta.HexColor = "#52b747";
  meta.ModificationDate = std::chrono::system_clock::from_time_t(std::mktime(&local));
  Setup(meta);
  EXPECT_EQ(tile->Title->text(), "Ode to Joy");
  EXPECT_EQ(tile->Author->text(), "Brevanta");
  EXPECT_EQ(tile->ModificationDate->text(), "2024-03-05\n07:08:09");
  EXPECT_TRUE(tile->Tag->enabled());
  EXPECT_EQ(tile->Tag->color(), engine::Color::FromBytes(0x52, 0xb7, 0x47));
}

TEST_F(ProjectTilesTest, EachSelectionLookHasItsTint) {
  Setup({});
  struct Case {
    ProjectObject::SelectionType type;
    engine::Color tint;
  };
  // Selected and Highlighted share one colour and differ in opacity, 1 against 0.2. Normal comes
  // last, which leaves the tile white for the check that follows.
  for (const Case& c : std::vector<Case>{{ProjectObject::SelectionType::Selected, {1, 0.7f, 0, 1}},
                                         {ProjectObject::SelectionType::Highlighted, {1, 0.7f, 0, 0.2f}},
                                         {ProjectObject::SelectionType::Normal, {1, 1, 1, 1}}}) {
    tile->SetSelected(c.type);
    EXPECT_EQ(tile->Button->targetGraphic->color(), c.tint);
  }
  // The value 7 is no enumerator, and the tile has to keep the white it got from Normal.
  tile->SetSelected(static_cast<ProjectObject::SelectionType>(7));
  EXPECT_EQ(tile->Button->targetGraphic->color(), engine::Color(1, 1, 1, 1)) << "another value changes nothing";
  tile->Disable();
  // Disabling fades the parts to 0.4 by their alpha, and enabling brings them back to 1.
  EXPECT_FLOAT_EQ(tile->Title->color().a, 0.4f);
  EXPECT_FLOAT_EQ(tile->Tag->color().a, 0.4f);
  tile->Enable();
  EXPECT_FLOAT_EQ(tile->ModificationDate->color().a, 1);
}

TEST_F(ProjectTilesTest, ClicksAndLongPressesReachTheCallbacksInTheirOrder) {
  Setup({});
  struct Case {
    const char* name;
    std::function<void()> act;
    std::vector<std::string> calls;
  };
  // A plain left click reports a click alone. The gestures that begin a selection report long
  // first and click second, so the mode can change before the click selects the tile. A right long
  // press reports nothing, as the right button already does this with a click.
  const std::vector<Case> cases = {
      {"left click", [this] { Click(Button::Left); }, {"click"}},
      {"right click", [this] { Click(Button::Right); }, {"long", "click"}},
      {"middle click", [this] { Click(Button::Middle); }, {}},
      {"ctrl click", [this] {
         // The key is held just for this click; clearing it afterwards keeps Ctrl out of the cases
         // that follow.
         app.input->held.insert(engine::KeyCode::RightControl);
         Click(Button::Left);
         app.input->held.clear();
       }, {"long", "click"}},
      {"left long press", [this] { LongPress(Button::Left); }, {"long", "click"}},
      {"right long press", [this] { LongPress(Button::Right); }, {}},
      {"middle long press", [this] { LongPress(Button::Middle); }, {}},
  };
  for (const Case& c : cases) {
    calls.clear();
    c.act();
    EXPECT_EQ(calls, c.calls) << c.name;
  }
}

}  // namespace
