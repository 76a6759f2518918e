#pragma once

#include <string>

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace melodeck {

// The object templates of the drawn sheet, by resource path. Each property registers the
// templates on first read (and again after the registry was cleared) and returns the path.
class ScorePrefabs {
 public:
  static const std::string& Staff();
  static const std::string& StaffTexture();
  static const std::string& Measure();
  static const std::string& SheetBackground();
  static const std::string& Text();
  static const std::string& Bracket();
  static const std::string& PartObject();
  static const std::string& Note();
  static const std::string& Rest();
  static const std::string& RestQuaverTops();
  static const std::string& NoteChord();
  static const std::string& MeasureHighlight();
  static const std::string& Clef();
  static const std::string& OctaveChange();
  static const std::string& Bpm();
  static const std::string& TimeSignature();
  static const std::string& KeySignature();
  static const std::string& KeySignatureSharp();
  static const std::string& KeySignatureFlat();
  static const std::string& KeySignatureNatural();
  static const std::string& RepeatEnding();
  static const std::string& RepeatSign();
  static const std::string& ScoreEndSign();
  static const std::string& MeasureBar();
  static const std::string& Tuplet();
  static const std::string& Beam();
  static const std::string& LineBehind();
  static const std::string& Sharp();
  static const std::string& Flat();
  static const std::string& Natural();
  static const std::string& Dot();
  static const std::string& Tie();
  static const std::string& Slur();
  static const std::string& AnimatedNotesBodies();
  static const std::string& SoftHighlight();
  static const std::string& GeneralHighlight();
  static const std::string& NoteHighlight();
  static const std::string& TitleBlock();

  // Instantiates a template at the scene root or under `parent`.
  static engine::GameObject* Instantiate(const std::string& path, engine::Transform* parent = nullptr);

 private:
  static const std::string& Ensure(const std::string& path);
};

}  // namespace melodeck
