/*
 * Deletes a note through the popup menu in one editor, saves the input frames of that run, and
 * replays them in a second editor. The frames go through the file between the two, so the
 * serializer is tested along with the replay. Both editors must start from the same score for the
 * results to match.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "devtools/input/InputFramesSerializer.h"
#include "editor/support/EditorScene.h"
#include "engine/core/GameObject.h"
#include "engine/log/LogType.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/Language.h"
#include "score/Score.h"
#include "sheet/ScoreObject.h"

using editor_test::EditorScene;
using engine::Vector2;

namespace {

// The screen point of the shown interface text `label`.
std::optional<Vector2> LabelOnScreen(const EditorScene& editor, const std::string& label) {
  for (auto* text : engine::GameObject::FindObjectsOfType<engine::Text>()) {
    if (text->text() != label || !text->gameObject().activeInHierarchy()) continue;
    const auto corners = text->rectTransform().GetWorldCorners();
    // Corners 0 and 2 are opposite, so their mean is the middle of the text.
    const engine::Vector3 screen = editor.parts.uiCamera->WorldToScreenPoint((corners[0] + corners[2]) * 0.5f);
    return Vector2{screen.x, screen.y};
  }
  return std::nullopt;
}

}  // namespace

// A run of user input, recorded frame by frame and written to a file, replays in a fresh editor
// to the same score: here a note deleted through the popup's sub-menu.
TEST(RecordedRunTest, ARecordedRunReplaysToTheSameScore) {
  testing_support::TempDir dir;
  const auto file = dir.path() / "run.frames";
  std::shared_ptr<melodeck::Score> original, edited;
  {
    EditorScene editor;
    // Frames from the scene's own start are left out of the recording, because the replaying
    // editor goes through its own start.
    const size_t setup = editor.Frames()->size();
    // A copy, since the edit changes the editor's model in place.
    original = std::make_shared<melodeck::Score>(editor.ScoreModel());
    editor.Click(editor.NoteOnScreen(0, 1, 1), 1);
    const auto deleteRow = LabelOnScreen(editor, melodeck::Language::Get("delete"));
    ASSERT_TRUE(deleteRow);
    editor.MoveMouse(*deleteRow);
    editor.Idle(40);
    const auto notesRow = LabelOnScreen(editor, melodeck::Language::Get("notes"));
    ASSERT_TRUE(notesRow);
    // Moves sideways along the delete row first, then to the sub-menu's row, rather than straight
    // across the rows between.
    editor.MoveMouse({deleteRow->x + 40, deleteRow->y});
    editor.MoveMouse(*notesRow);
    editor.Click(*notesRow);
    editor.Idle(5);
    edited = std::make_shared<melodeck::Score>(editor.ScoreModel());
    ASSERT_FALSE(*edited == *original);
    const melodeck::InputFrames recorded(editor.Frames()->begin() + static_cast<std::ptrdiff_t>(setup), editor.Frames()->end());
    melodeck::InputFramesSerializer::Write(file, recorded);
    EXPECT_EQ(editor.log.Count(engine::LogType::Exception), 0);
  }
  EditorScene replay;
  replay.Replay(melodeck::InputFramesSerializer::Read(file));
  EXPECT_TRUE(replay.ScoreModel() == *edited);
  EXPECT_EQ(replay.log.Count(engine::LogType::Exception), 0);
}
