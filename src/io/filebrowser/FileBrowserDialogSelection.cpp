// The file browser's line selection, scrolling it into view, and the columns' heights, widths
// and order passed on to the lines.
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/log/Debug.h"
#include "engine/math/Mathf.h"
#include "io/filebrowser/FileBrowserColumn_Image.h"
#include "io/filebrowser/FileBrowserDialog.h"
#include "io/filebrowser/RectExtensions.h"
#include "io/filebrowser/SiblingOrder.h"

namespace melodeck {

// Both directions share StepSelection; `wrap` is handed on to the index's own Next and Previous.
void FileBrowserDialog::SelectNextLine(bool wrap) { StepSelection(true, wrap); }

void FileBrowserDialog::SelectPreviousLine(bool wrap) { StepSelection(false, wrap); }

// Moves the index, then looks up the line anew and selects it, so that index, highlight and scroll
// position change together. An empty directory leaves everything as it was.
void FileBrowserDialog::StepSelection(bool forward, bool wrap) {
  if (currentDirectory_Infos_.empty()) return;
  // Gives null for an index outside the lines as well as for an empty slot, so the callers below
  // need just one test.
  const auto lineAt = [this](int index) -> FileBrowserLine* {
    if (index < 0 || index >= static_cast<int>(fileBrowserLines.size())) return nullptr;
    return fileBrowserLines[static_cast<size_t>(index)].get();
  };
  // The first step after a refresh selects the line at the index without moving.
  if (const FileBrowserLine* current = lineAt(listSelection_.CurrentIndex()); current != nullptr && current->IsSelected()) {
    if (forward) listSelection_.Next(wrap);
    else listSelection_.Previous(wrap);
  }
  // Must be read again, since the step above may have changed the index.
  FileBrowserLine* line = lineAt(listSelection_.CurrentIndex());
  if (line == nullptr) return;
  SelectLine(*line);
  if (line->RectTransform() != nullptr) ScrollToElement(*line->RectTransform());
}

// Visits every line instead of remembering the old one, so that at most one stays highlighted. A
// line that is not in the list clears all highlights and leaves the index alone.
void FileBrowserDialog::SelectLine(FileBrowserLine& line) {
  for (size_t i = 0; i < fileBrowserLines.size(); ++i) {
    FileBrowserLine* each = fileBrowserLines[i].get();
    if (each == nullptr) continue;
    each->SetSelected(each == &line);
    if (each == &line) listSelection_.Set(static_cast<int>(i));
  }
  // A directory line has no FileInfo, so selecting one keeps the name already in the input field.
  if (line.FileInfo() && fileNameInputField && fileNameInputField->text() != line.FileInfo()->Name) {
    fileNameInputField->set_text(line.FileInfo()->Name);
  }
}

// Scrolls just far enough to bring the nearer hidden edge into view; a line wholly inside the view
// returns early.
void FileBrowserDialog::ScrollToElement(const engine::RectTransform& objTransform) {
  if (!viewportTransform || !verticalSlider) return;
  const engine::Rect r = RectExtensions::RectRelativeTo(objTransform, *viewportTransform);
  const engine::Rect& v = viewportRect_;
  float delta = 0;
  // With a view from 0 to 100, a line from 90 to 110 gives delta 10, and one starting at -5 gives
  // -5. A line sticking out at both ends is aligned by this first branch.
  if (r.y + r.height > v.y + v.height) {
    delta = (r.y + r.height) - (v.y + v.height);
  } else if (r.y < v.y) {
    delta = r.y - v.y;
  } else {
    return;
  }
  if (delta == 0) return;
  // The span the slider covers: from the first shown line to the last, less the view.
  const FileBrowserLine* first = nullptr;
  const FileBrowserLine* last = nullptr;
  for (const auto& line : fileBrowserLines) {
    // Inactive lines are left out, as they would stretch the span beyond what is shown.
    if (!line || !line->gameObject().activeSelf()) continue;
    if (first == nullptr) first = line.get();
    last = line.get();
  }
  if (first == nullptr) return;
  // Lines at 0 and -570 in a view 300 high give 270; a delta of 27 then moves the slider by 0.1.
  const float span = std::fabs(first->transform().localPosition().y - last->transform().localPosition().y) - v.height;
  // The list fits the view, and the division below needs a positive span.
  if (span <= 0) return;
  // Rounded to five decimals: 10 / 270 becomes 0.03704.
  const float step = engine::Mathf::Round(delta / span * 100000.0f) / 100000.0f;
  verticalSlider->set_value(verticalSlider->value() + step);
}

// The index alone does not prove a selection, as it may point at a line that is not highlighted;
// both must agree.
FileBrowserLine* FileBrowserDialog::GetSelected() const {
  const int index = listSelection_.CurrentIndex();
  if (index < 0 || index >= static_cast<int>(fileBrowserLines.size())) return nullptr;
  FileBrowserLine* line = fileBrowserLines[static_cast<size_t>(index)].get();
  return line != nullptr && line->IsSelected() ? line : nullptr;
}

// Takes the same path as a double click on the line; without a selection nothing happens.
void FileBrowserDialog::OpenSelected() {
  if (FileBrowserLine* line = GetSelected()) OnLineDoubleClick(line);
}

void FileBrowserDialog::SetHeaderHeight(float height) {
  if (height > 0 && header) header->SetHeight(height);
}

// Cell heights are set on the template only; lines already made are not resized here.
void FileBrowserDialog::SetLineHeight(float height) {
  if (height <= 0) return;
  if (lineTemplate) {
    for (const auto& column : lineTemplate->columns) {
      if (column) column->SetHeight(height);
    }
  }
  // Square icon cells: the width reaches the lines through the width event.
  if (header) {
    for (const auto& column : header->columns) {
      if (column && column->ColumnType() == FileBrowserColumnType::Image) column->SetWidth(height);
    }
  }
}

// `index` is the place in the header, so this relies on the lines keeping their cells in the
// header's order. The type check catches a line that has fallen out of step.
void FileBrowserDialog::ColumnWidthChanged(int index, float width, FileBrowserColumnType type) {
  // The template too, so that lines made later match the header.
  std::vector<FileBrowserLine*> lines;
  if (lineTemplate) lines.push_back(lineTemplate.get());
  for (const auto& line : fileBrowserLines) {
    if (line && line.get() != lineTemplate.get()) lines.push_back(line.get());
  }
  for (FileBrowserLine* line : lines) {
    // Lines with too few cells, or an empty one at this place, are passed over without a message.
    if (index < 0 || index >= static_cast<int>(line->columns.size()) || !line->columns[static_cast<size_t>(index)]) continue;
    FileBrowserColumn& cell = *line->columns[static_cast<size_t>(index)];
    if (cell.ColumnType() == type) {
      cell.SetWidth(width);
    } else {
      engine::Debug::LogError(std::string("Column Type Mismatch when resizing columns: ") + FileBrowserColumnTypeName(cell.ColumnType()) +
                              " VS " + FileBrowserColumnTypeName(type));
    }
  }
}

// Repeats the header's swap in the template and the lines. The types describe the cells before the
// swap: moving Name from 1 to 0 past Image needs Name still at 1 and Image at 0.
void FileBrowserDialog::ColumnMoved(int from, FileBrowserColumnType fromType, int to, FileBrowserColumnType toType) {
  std::vector<FileBrowserLine*> lines;
  if (lineTemplate) lines.push_back(lineTemplate.get());
  for (const auto& line : fileBrowserLines) {
    // The template must not be listed twice, since a second swap would undo the first.
    if (line && line.get() != lineTemplate.get()) lines.push_back(line.get());
  }
  for (FileBrowserLine* line : lines) {
    auto& cells = line->columns;
    const int count = static_cast<int>(cells.size());
    // All is tested before anything is touched, so a line is either swapped in full or left as it
    // was, and the other lines still get their turn.
    if (from < 0 || to < 0 || from >= count || to >= count || !cells[static_cast<size_t>(from)] || !cells[static_cast<size_t>(to)] ||
        cells[static_cast<size_t>(from)]->ColumnType() != fromType || cells[static_cast<size_t>(to)]->ColumnType() != toType) {
      engine::Debug::LogError("Column Type Mismatch when swapping columns!");
      continue;
    }
    std::swap(cells[static_cast<size_t>(from)], cells[static_cast<size_t>(to)]);
    // The transforms trade places along with the cells, so that the hierarchy keeps to the
    // vector's order.
    SwapSiblings(cells[static_cast<size_t>(from)]->transform(), cells[static_cast<size_t>(to)]->transform());
  }
}

}  // namespace melodeck
