/*
 * Builds the one animator controller shared by the note faces and shows its frames on their eyes.
 * A clip is a list of eye frames; when the animator applies one, the clip finds the face component
 * on the animated object and swaps the sprite of its two animated eye pieces. The integer
 * "StateIndex" steers the states: 0 to 8 lead from idle to a variant, and 11 leads from any state
 * to the one for a sounding note. Variants and that state go back to idle without a condition.
 */
#include "sheet/NoteObjectAnimatedBody.h"

#include <map>
#include <tuple>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/core/GameObject.h"
#include "score/Note.h"
#include "sheet/PrimaryStateController.h"
#include "sheet/SheetShapes.h"
#include "sheet/SheetSkinner.h"

namespace melodeck {

namespace {

// Where both eyes look in one frame of a face clip.
struct EyeFrame {
  float dx = 0;
  float dy = 0;
  bool closed = false;
};

// Equal frames get the same sprite pointer for the life of the program, which ShowFrame relies on
// to tell whether an eye has changed.
std::shared_ptr<engine::Sprite> EyeSprite(const EyeFrame& f) {
  static std::map<std::tuple<float, float, bool>, std::shared_ptr<engine::Sprite>> sprites;
  auto key = std::make_tuple(f.dx, f.dy, f.closed);
  auto it = sprites.find(key);
  if (it == sprites.end()) it = sprites.emplace(key, SheetShapes::FaceEye(32, f.dx, f.dy, f.closed)).first;
  return it->second;
}

void ShowFrame(engine::GameObject& object, const EyeFrame& frame) {
  auto* face = object.GetComponent<NoteObjectAnimatedBody>();
  if (face == nullptr) return;
  auto sprite = EyeSprite(frame);
  for (engine::SpriteRenderer* eye : {face->addictiveLeftEye1, face->addictiveRightEye1}) {
    if (eye != nullptr && eye->sprite() != sprite) eye->set_sprite(sprite);
  }
}

// The frame count has to be read before the frames are moved into the callback. The list must hold
// at least one frame, or the clamp below would have an upper bound of -1.
std::shared_ptr<const engine::AnimationClip> Clip(const std::string& name, std::vector<EyeFrame> frames, bool loop) {
  auto clip = std::make_shared<engine::AnimationClip>();
  clip->name = name;
  clip->frameRate = 12;
  clip->frameCount = static_cast<int>(frames.size());
  clip->wrapMode = loop ? engine::WrapMode::Loop : engine::WrapMode::Once;
  clip->apply = [frames = std::move(frames)](engine::GameObject& object, int frame) {
    ShowFrame(object, frames[static_cast<size_t>(std::clamp(frame, 0, static_cast<int>(frames.size()) - 1))]);
  };
  return clip;
}

std::vector<EyeFrame> Hold(EyeFrame f, int n) { return std::vector<EyeFrame>(static_cast<size_t>(n), f); }

std::vector<EyeFrame> Join(std::initializer_list<std::vector<EyeFrame>> parts) {
  std::vector<EyeFrame> all;
  for (const auto& p : parts) all.insert(all.end(), p.begin(), p.end());
  return all;
}

engine::AnimatorCondition When(int value) { return {"StateIndex", engine::AnimatorCondition::Mode::Equals, value}; }

std::shared_ptr<const engine::AnimatorController> MakeController() {
  const EyeFrame open{}, shut{0, 0, true};
  auto controller = std::make_shared<engine::AnimatorController>("Note Face");
  controller->AddParameter("StateIndex", 0);
  // 23 open frames and a closed one make 24, so at 12 frames a second the face blinks once every 2
  // seconds.
  engine::AnimatorState idle("Idle", Clip("Idle", Join({Hold(open, 23), Hold(shut, 1)}), true));
  idle.AddBehaviour<PrimaryStateController>();
  // The position in this list is the "StateIndex" value that selects the variant. Its length has
  // to match PrimaryStateController::numberStates, which limits the random choice to 0 to 8.
  const std::vector<std::vector<EyeFrame>> variants = {
      Join({Hold(shut, 2), Hold(open, 4)}),
      Hold({-1, 0, false}, 14),
      Hold({1, 0, false}, 14),
      Hold({0, 1, false}, 12),
      Hold({0, -1, false}, 12),
      Join({Hold(shut, 2), Hold(open, 3), Hold(shut, 2), Hold(open, 4)}),
      Join({Hold({-1, 0, false}, 8), Hold({1, 0, false}, 8)}),
      Join({Hold(shut, 8), Hold(open, 2)}),
      Join({Hold({-1, 1, false}, 5), Hold({0, 1, false}, 5), Hold({1, 1, false}, 5)}),
  };
  for (int k = 0; k < static_cast<int>(variants.size()); ++k) {
    const std::string name = "Variant" + std::to_string(k);
    idle.AddTransition(engine::AnimatorTransition(name, {When(k)}));
    engine::AnimatorState variant(name, Clip(name, variants[static_cast<size_t>(k)], false));
    variant.AddTransition(engine::AnimatorTransition("Idle", {}, 1.0f));
    controller->AddState(std::move(variant));
  }
  // Idle is added after the loop because the loop still gives it transitions, and the move gives
  // up its contents.
  controller->AddState(std::move(idle));
  controller->SetDefaultState("Idle");
  engine::AnimatorState playing("Playing", Clip("Playing", Join({Hold(shut, 3), Hold({0, 1, false}, 6)}), false));
  playing.AddBehaviour<SheetPlayerStateController>();
  playing.AddTransition(engine::AnimatorTransition("Idle", {}, 1.0f));
  controller->AddState(std::move(playing));
  // Entering this state makes SheetPlayerStateController replace the 11 with a value from 0 to 8,
  // so the condition no longer holds and the state can run to its end.
  controller->AddAnyStateTransition(engine::AnimatorTransition("Playing", {When(11)}));
  return controller;
}

}  // namespace

std::shared_ptr<const engine::AnimatorController> NoteObjectAnimatedBody::Controller() {
  static std::shared_ptr<const engine::AnimatorController> controller = MakeController();
  return controller;
}

void NoteObjectAnimatedBody::Awake() {
  if (animator == nullptr) animator = GetComponent<engine::Animator>();
}

std::array<engine::SpriteRenderer*, 9> NoteObjectAnimatedBody::Renderers() const {
  return {addictiveRightEye1, addictiveRightEye2, addictiveRightEye3, addictiveRightEye4, addictiveLeftEye1,
          addictiveLeftEye2,  addictiveLeftEye3,  addictiveLeftEye4,  eyeBody};
}

void NoteObjectAnimatedBody::SetInvertedNoteFace(bool isInverted) {
  // A negative x scale mirrors the face left to right while its height stays the same.
  transform().set_localScale({isInverted ? -animationScale : animationScale, animationScale, 1});
}

void NoteObjectAnimatedBody::Skin(const Note& note, bool isRhythmicNote) {
  const engine::Color colour = SheetSkinner::NoteColor(note, isRhythmicNote);
  for (engine::SpriteRenderer* r : Renderers()) {
    if (r != nullptr) r->set_color(colour);
  }
}

void NoteObjectAnimatedBody::ChangeAnimatorState() {
  if (animator != nullptr) animator->SetInteger("StateIndex", 11);
}

}  // namespace melodeck
