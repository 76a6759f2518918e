/*
 * Works out how wide a measure's notes are, stretches them to the layout's width and puts the
 * measure and its contents in place. CalculateDesiredWidthFromNotes sets the natural offsets,
 * StretchToFit turns them into the actual ones, and PositionMeasure comes after both because it
 * reads ActualNotesWidth. The pen in DynamicValuesConfig is shared: between measures it marks the
 * left edge of the next one, and while contents are placed it runs in the measure's own space.
 * PositionMeasure saves and restores it around that change of meaning.
 */
#include <limits>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/render/Renderer.h"
#include "engine/log/Debug.h"
#include "engine/physics2d/BoxCollider2D.h"
#include "score/settings/ScoreSettings.h"
#include "sheet/BpmObject.h"
#include "sheet/BracketObject.h"
#include "sheet/ClefObject.h"
#include "sheet/DynamicValuesConfig.h"
#include "sheet/FiguresInstantiator.h"
#include "sheet/FiguresVerticalSpacer.h"
#include "sheet/KeySignatureObject.h"
#include "sheet/MeasureObject.h"
#include "sheet/RepeatEndingObject.h"
#include "sheet/SheetConfig.h"
#include "sheet/TimeSignatureObject.h"

namespace melodeck {

// Each offset is the sum of the lengths before it. Lengths 30, 20, 40 give offsets 0, 30, 50 and a
// width of 90, or 50 when the last event takes no space. The multiplier goes back to 1 because the
// offsets are unstretched again; ActualNotesWidth stays old until StretchToFit runs.
float MeasureObject::CalculateDesiredWidthFromNotes(const SheetConfig& config,
                                                    const std::function<float(const Note&, const SheetConfig&)>& getNoteVisualLength) {
  const auto& notes = Measure->Notes;
  NoteOffsets.assign(notes.size(), 0.0f);
  float sum = 0, last = 0;
  for (size_t i = 0; i < notes.size(); ++i) {
    NoteOffsets[i] = sum;
    last = getNoteVisualLength(*notes[i], config);
    sum += last;
  }
  CurrentStretchMultiplier = 1;
  DesiredNotesWidth = notes.empty() ? 0 : NoteOffsets.back() + (config.LastEventConsumesSpace ? last : 0.0f);
  return DesiredNotesWidth;
}

void MeasureObject::AdjustOffsetsFromDesiredNotesWidth(float targetDesiredNotesWidth) {
  // Zero wide notes (one note that takes no room) keep their offsets of 0.
  if (DesiredNotesWidth == 0) return;
  // Only the offsets change. DesiredNotesWidth keeps its value, so a second call would scale
  // offsets that are already scaled.
  const float k = targetDesiredNotesWidth / DesiredNotesWidth;
  if (k == 1) return;
  for (float& offset : NoteOffsets) offset *= k;
}

void MeasureObject::StretchToFit(double stretchMultiplier) {
  const double old = CurrentStretchMultiplier;
  CurrentStretchMultiplier = stretchMultiplier;
  if (DesiredNotesWidth == 0) {
    ActualNotesWidth = 0;
    return;
  }
  double m = stretchMultiplier;
  // In panoramic mode a measure whose unstretched width is above 2000 is fitted to exactly 2000,
  // whatever multiplier was asked for. With 100 for the signs and 3800 for the notes, m is 1900 /
  // 3800 = 0.5.
  if (ScoreSettings::Active->UsePanoramicMode() && DesiredNotesWidth + SecondaryElementsWidths.TotalWidth > 2000) {
    m = (2000 - SecondaryElementsWidths.TotalWidth) / DesiredNotesWidth;
    // The multiplier really applied is stored, since the next call computes its ratio from it.
    CurrentStretchMultiplier = m;
  }
  ActualNotesWidth = static_cast<float>(m * DesiredNotesWidth);
  // The offsets already carry the old multiplier, so they are scaled by the ratio. An offset of 30
  // stretched by 1.5 is 45; a later stretch by 2 multiplies it by 2 / 1.5 and gives 60. Repeating
  // the same multiplier changes nothing.
  if (m != old && old != 0) {
    const auto k = static_cast<float>(m / old);
    for (float& offset : NoteOffsets) offset *= k;
  }
}

void MeasureObject::PositionRepeatEnding(float halfWidth, float width) {
  if (RepeatEndingBracket == nullptr) return;
  const SheetConfig& c = *sheetConfig;
  if (RepeatEndingBracket->Text != nullptr) {
    engine::Transform& text = *RepeatEndingBracket->Text;
    text.set_localScale({c.RepeatEndingTextScale, c.RepeatEndingTextScale, 1});
    text.set_localPosition({-halfWidth + c.RepeatEndingTextXOffset, c.RepeatEndingTextYOffset, 1});
  }
  BracketObject* bracket = RepeatEndingBracket->Bracket;
  if (bracket != nullptr) {
    // A bracket with a right hook stops short of the measure's end, and a second ending followed
    // by another ending is shortened once more. A width of 200 becomes 194, then about 188.2.
    float b = bracket->HasRight() ? 0.97f * width : width;
    if (Measure->RepeatEndingNumber == 2 && Score != nullptr && !Score->AllStaves.empty()) {
      const auto& measures = Score->AllStaves[0]->Measures;
      const size_t next = static_cast<size_t>(MeasureIndex) + 1;
      if (next < measures.size() && measures[next]->RepeatEndingNumber > 0) b *= 0.97f;
    }
    // Centring on half of the shortened width keeps the left end on the measure's left edge, so
    // the whole gap falls on the right.
    bracket->Position({-halfWidth + b / 2, c.RepeatEndingLineYOffset, 0}, b, c.RepeatEndingBracketHeight, c.RepeatEndingLineYScale, 0);
  }
  RepeatEndingBracket->SetupCollider();
}

namespace {

// The least room between the tempo text and the signs below it.
constexpr float kTempoTextGap = 8;

// World boxes of the shown renderers of `go` itself (not of its children).
void AppendInk(const engine::GameObject& go, std::vector<engine::Bounds>& boxes) {
  if (!go.activeInHierarchy()) return;
  for (auto* r : go.GetComponents<engine::Renderer>()) {
    if (r->enabled() && r->HasGeometry()) boxes.push_back(r->bounds());
  }
}

// World boxes of the shown renderers under `t`.
void AppendInkInChildren(const engine::Transform& t, std::vector<engine::Bounds>& boxes) {
  if (!t.gameObject().activeInHierarchy()) return;
  for (auto* r : t.gameObject().GetComponentsInChildren<engine::Renderer>()) {
    if (r->enabled() && r->HasGeometry()) boxes.push_back(r->bounds());
  }
}

}  // namespace

// Compares world boxes, so the text and the signs must have their places first. It only ever moves
// the text up, and PlaceContents resets the text's height before each call, so lifts do not add
// up.
void MeasureObject::RaiseTempoText() {
  if (Bpm == nullptr || Bpm->text == nullptr) return;
  std::vector<engine::Bounds> below;
  // Pooled parts given back during this redraw stay under their sign, shown, until the pools'
  // sweep: only the parts the signs hold now count.
  if (ShowsClef()) {
    AppendInk(Clef->gameObject(), below);
    if (Clef->OctaveChange != nullptr) AppendInk(Clef->OctaveChange->gameObject(), below);
  }
  if (ShowsKeySignature()) {
    for (const KeySignatureDecorator* a : KeySignature->Accidentals) AppendInk(a->gameObject(), below);
  }
  if (TimeSignature != nullptr) AppendInkInChildren(TimeSignature->transform(), below);
  const engine::Bounds text = Bpm->text->bounds();
  float top = -std::numeric_limits<float>::infinity();
  for (const engine::Bounds& b : below) {
    // Only signs that share some width with the text count; a tall clef beside it does not lift
    // it.
    if (b.max().x > text.min().x && b.min().x < text.max().x) top = std::max(top, b.max().y);
  }
  const float scale = transform().lossyScale().y;
  // The gap is given in the measure's units while the boxes are in world units. A scale of 0 is
  // taken as 1.
  const float gap = kTempoTextGap * (scale != 0 ? scale : 1.0f);
  // A top still at minus infinity means that no sign lies under the text.
  if (top == -std::numeric_limits<float>::infinity() || text.min().y >= top + gap) return;
  engine::Vector3 p = Bpm->transform().localPosition();
  // Dividing the text's world scale by its local one leaves its parent's scale, which turns the
  // world lift into a local one. With scale 2, a top of 100 and a text bottom of 105, the gap is
  // 16, the world lift 11 and the local lift 5.5.
  const float parentScale = Bpm->transform().lossyScale().y / (Bpm->transform().localScale().y != 0 ? Bpm->transform().localScale().y : 1.0f);
  p.y += (top + gap - text.min().y) / (parentScale != 0 ? parentScale : 1.0f);
  Bpm->transform().set_localPosition(p);
}

void MeasureObject::PlaceContents(const MeasureObject* previousMeasureObj, float h, float width) {
  const SheetConfig& c = *sheetConfig;
  DynamicValuesConfig& values = *dynamicValuesConfig;
  // This is a reference to the shared pen, so the calls below that receive values see the same
  // position and can move it. The caller must have saved its old value.
  engine::Vector3& pen = values.Position;
  pen = {-h, 0, 0};
  const float lines = c.HeightOfLinesSection();

  if (MeasureNumber != nullptr) {
    MeasureNumber->set_localScale({c.MeasureTextScale, c.MeasureTextScale, 1});
    MeasureNumber->set_localPosition({-h, c.MeasureTextYOffset, 1});
  }
  if (Highlight != nullptr) {
    // The collider gets the same size as the highlight, so the area that reacts to the pointer is
    // the area that lights up.
    const engine::Vector2 size{width, c.StaffHeight + 2 * c.StaffVerticalMargin};
    Highlight->set_size(size);
    Highlight->transform().set_localPosition({0, 0, 0.5f});
    if (auto* box = Highlight->GetComponent<engine::BoxCollider2D>()) {
      box->set_size(size);
      box->set_offset({0, 0});
    }
  }
  PositionRepeatEnding(h, width);

  if (StartBar != nullptr) {
    if (StartBarType == MeasureBarType::RepeatStart) {
      StartBar->set_localPosition(pen);
      // When repeat signs take no space the pen stays, and the next sign starts from the bar's own
      // position.
      if (c.RepeatSignsConsumeSpace) pen.x += SecondaryElementsWidths.StartBarWidth;
    } else {
      StartBar->set_localScale({c.ThinVerticalBarXScale, lines, 1});
      StartBar->set_localPosition(pen);
    }
  }

  if (Clef != nullptr) {
    pen.x += c.SpaceBeforeClef;
    const melodeck::Clef& clef = Measure->Clef;
    Clef->Position(pen, clef.ClefType, c);
    if (clef.OctaveChange != 0) Clef->PositionAndScaleOctaveChange(clef.OctaveChange, c);
    Clef->SetRendererAndColliderSize(clef.OctaveChange, c, clef.ClefType);
    // The lead space is taken back because the pen moves on by the reserved ClefWidth alone,
    // whether or not a clef is drawn.
    pen.x -= c.SpaceBeforeClef;
  }
  pen.x += SecondaryElementsWidths.ClefWidth;

  if (Bpm != nullptr) {
    Bpm->Setup();
    Bpm->transform().set_localScale({c.TempoTextScale, c.TempoTextScale, 1});
    Bpm->transform().set_localPosition({pen.x, pen.y + c.TempoTextYOffset, pen.z + 1});
  }

  if (KeySignature != nullptr) {
    const float before = pen.x;
    pen.x += c.SpaceBeforeKeySignature;
    // A change to no accidentals still draws a signature, which cancels the previous one. If the
    // previous measure has 3 fifths and this one 0, the heights come from the previous signature,
    // laid out in this measure's clef.
    const bool cancels = Measure->KeySignature.Fifths == 0 && previousMeasureObj != nullptr &&
                         previousMeasureObj->Measure->KeySignature.Fifths != 0;
    const melodeck::KeySignature& source = cancels ? previousMeasureObj->Measure->KeySignature : Measure->KeySignature;
    std::vector<float> heights;
    if (source.Fifths != 0) {
      heights = FiguresVerticalSpacer::GetOffsetsInY_KeySignature(source.GetAccidentalsOrder().value_or(std::vector<int>{}),
                                                                  Measure->Clef, c);
    }
    KeySignature->Position(heights, Measure->KeySignature, values, c);
    // KeySignature->Position is given the shared pen through values, so the saved x is restored
    // before the reserved width is added.
    pen.x = before;
  }
  pen.x += SecondaryElementsWidths.KeySignatureWidth;

  // The pen marks the left edge of the reserved room, while the time signature is placed by its
  // centre.
  if (TimeSignature != nullptr) TimeSignature->Position(pen + engine::Vector3(TimeSignature->CentreOffset(c), 0, 0), c);
  pen.x += SecondaryElementsWidths.TimeSignatureWidth;
  pen.x += SecondaryElementsWidths.FirstNoteLeadWidth;
  pen.x += c.SpaceBeforeNotes;
  // The clef, key signature and time signature all have their places by now, which the comparison
  // of boxes needs.
  RaiseTempoText();

  // Note objects and model notes are paired by index, so the counts must agree. A mismatch is
  // logged and placement goes on.
  if (NoteObjects.size() != Measure->Notes.size()) {
    engine::Debug::LogError("staff index in score: " + std::to_string(StaffIndexInScore) +
                            "\nmeasure index: " + std::to_string(MeasureIndex) +
                            "\nmeasure object notes count: " + std::to_string(NoteObjects.size()) +
                            "\nmeasure notes count: " + std::to_string(Measure->Notes.size()));
  }
  // The call below appends, so heights left from the last placement would shift the new ones.
  // Using a member lets its storage be reused.
  heights_.clear();
  FiguresVerticalSpacer::AppendOffsetsInY(Measure->Notes, Measure->Clef, c, heights_);
  FiguresInstantiator::PositionNotesInMeasure(*this, heights_, c, values);

  // The end bar goes on the measure's right edge, wherever the notes left the pen.
  pen.x = h;
  if (EndBar != nullptr) {
    if (EndBarType == MeasureBarType::Simple) EndBar->set_localScale({c.ThinVerticalBarXScale, lines, 1});
    EndBar->set_localPosition(pen);
  }
}

// The pen comes in at the measure's left edge and leaves at its right edge, ready for the next
// measure. With an entry x of 100 and a width of 80, the measure's centre goes to 140 and the pen
// to 180.
void MeasureObject::PositionMeasure(const MeasureObject* previousMeasureObj) {
  const float width = GetActualWidth();
  const float h = width / 2;
  engine::Vector3& pen = dynamicValuesConfig->Position;
  // A copy and not a reference, because PlaceContents overwrites the pen.
  const engine::Vector3 entry = pen;
  // Contents are placed again only when they, their widths or their note offsets changed.
  if (NeedsPlacement()) {
    PlaceContents(previousMeasureObj, h, width);
    // These records are what NeedsPlacement compares with next time. It does not see a changed
    // config value, or a new key in the previous measure, unless a width or offset changes too;
    // such changes need MarkForPlacement.
    placementDirty_ = false;
    placedWidths_ = SecondaryElementsWidths;
    placedActualNotesWidth_ = ActualNotesWidth;
    placedOffsets_ = NoteOffsets;
  }
  pen = entry + engine::Vector3(width, 0, 0);
  const engine::Vector3 position{entry.x + h, entry.y, entry.z};
  if (!(transform().localPosition() == position)) transform().set_localPosition(position);
}

}  // namespace melodeck
