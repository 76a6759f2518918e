/*
 * Maps each drawn sheet element to a template path and creates objects from those paths. The
 * accessors and Instantiate both go through Ensure, which has SheetTemplates fill the engine's
 * template registry whenever the requested path is absent from it. No setup call is therefore
 * needed before the first use, and the only state kept here is the path strings themselves.
 */
#include "sheet/ScorePrefabs.h"

#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "sheet/SheetTemplates.h"

namespace melodeck {

// Defines one accessor. The function-local static builds the string once, on the first call, but
// Ensure runs on every call, so a registry emptied later is filled again on the next read.
#define MELODECK_PREFAB(Name, Path)         \
  const std::string& ScorePrefabs::Name() { \
    static const std::string path = Path;   \
    return Ensure(path);                    \
  }

// The accessor name and the path are independent: TitleBlock, for example, reads "Score
// Information Prefab". The path is the lookup key, so changing one here requires the same key on
// the registering side.
MELODECK_PREFAB(Staff, "Sheet/Sheet Prefabs/Staff Prefab")
MELODECK_PREFAB(StaffTexture, "Sheet/Sheet Prefabs/Staff Texture Prefab")
MELODECK_PREFAB(Measure, "Sheet/Sheet Prefabs/Measure Object Prefab")
MELODECK_PREFAB(SheetBackground, "Sheet/Sheet Prefabs/Sheet Background Prefab")
MELODECK_PREFAB(Text, "Sheet/Sheet Prefabs/Text Prefab")
MELODECK_PREFAB(Bracket, "Sheet/Sheet Prefabs/Bracket Prefab")
MELODECK_PREFAB(PartObject, "Sheet/Sheet Prefabs/Part Object Prefab")
MELODECK_PREFAB(Note, "Sheet/Note Prefabs/Note Object")
MELODECK_PREFAB(Rest, "Sheet/Note Prefabs/Rest Object")
MELODECK_PREFAB(RestQuaverTops, "Sheet/Note Prefabs/Rest Quaver Top")
MELODECK_PREFAB(NoteChord, "Sheet/Note Prefabs/Note Object (Chord)")
MELODECK_PREFAB(MeasureHighlight, "Sheet/Sheet Prefabs/Measure Highlight Prefab")
MELODECK_PREFAB(Clef, "Sheet/Sheet Prefabs/Clef Prefab")
MELODECK_PREFAB(OctaveChange, "Sheet/Sheet Prefabs/Octave Change Prefab")
MELODECK_PREFAB(Bpm, "Sheet/Sheet Prefabs/Bpm Prefab")
MELODECK_PREFAB(TimeSignature, "Sheet/Sheet Prefabs/Time Signature Prefab")
MELODECK_PREFAB(KeySignature, "Sheet/Sheet Prefabs/Key Signature Prefab")
MELODECK_PREFAB(KeySignatureSharp, "Sheet/Sheet Prefabs/Key Signature Sharp")
MELODECK_PREFAB(KeySignatureFlat, "Sheet/Sheet Prefabs/Key Signature Flat")
MELODECK_PREFAB(KeySignatureNatural, "Sheet/Sheet Prefabs/Key Signature Natural")
MELODECK_PREFAB(RepeatEnding, "Sheet/Sheet Prefabs/Repeat Ending Prefab")
MELODECK_PREFAB(RepeatSign, "Sheet/Sheet Prefabs/Repeat Sign Prefab")
MELODECK_PREFAB(ScoreEndSign, "Sheet/Sheet Prefabs/Score End Sign Prefab")
MELODECK_PREFAB(MeasureBar, "Sheet/Sheet Prefabs/Measure Bar Prefab")
MELODECK_PREFAB(Tuplet, "Sheet/Note Prefabs/Tuplet")
MELODECK_PREFAB(Beam, "Sheet/Note Prefabs/Beam")
MELODECK_PREFAB(LineBehind, "Sheet/Note Prefabs/Line Behind")
MELODECK_PREFAB(Sharp, "Sheet/Note Prefabs/Sharp")
MELODECK_PREFAB(Flat, "Sheet/Note Prefabs/Flat")
MELODECK_PREFAB(Natural, "Sheet/Note Prefabs/Natural")
MELODECK_PREFAB(Dot, "Sheet/Note Prefabs/Dot")
MELODECK_PREFAB(Tie, "Sheet/Note Prefabs/Tie")
MELODECK_PREFAB(Slur, "Sheet/Note Prefabs/Slur")
MELODECK_PREFAB(AnimatedNotesBodies, "Sheet/Note Prefabs/Animated Note Body")
MELODECK_PREFAB(SoftHighlight, "Sheet/Sheet Prefabs/Soft Highlight Prefab")
MELODECK_PREFAB(GeneralHighlight, "Sheet/Note Prefabs/General Highlight")
MELODECK_PREFAB(NoteHighlight, "Sheet/Note Prefabs/Note Highlight")
MELODECK_PREFAB(TitleBlock, "Sheet/Sheet Prefabs/Score Information Prefab")

#undef MELODECK_PREFAB

const std::string& ScorePrefabs::Ensure(const std::string& path) {
  // Tests for this one path only. A path that Register doesn't supply would trigger a registration
  // on every call.
  if (!engine::Templates::Has(path)) SheetTemplates::Register();
  // Hands back the caller's own reference, not a copy, so it lives only as long as the argument.
  // The accessors pass statics, which last for the whole program.
  return path;
}

engine::GameObject* ScorePrefabs::Instantiate(const std::string& path, engine::Transform* parent) {
  // Ensure runs here too, so a path held since before the registry was cleared, or written out by
  // hand, still gets its registration attempt.
  return engine::Templates::Instantiate(Ensure(path), parent);
}

}  // namespace melodeck
