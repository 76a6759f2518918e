#pragma once

#include <array>
#include <memory>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/Component.h"
#include "engine/render/SpriteRenderer.h"

namespace melodeck {

class Note;

// The animated face that can sit on a note head: a body in the note's colour and two eyes of
// four pieces each, driven by an animator whose states follow the integer "StateIndex".
class NoteObjectAnimatedBody : public engine::Component {
 public:
  engine::SpriteRenderer* addictiveRightEye1 = nullptr;
  engine::SpriteRenderer* addictiveRightEye2 = nullptr;
  engine::SpriteRenderer* addictiveRightEye3 = nullptr;
  engine::SpriteRenderer* addictiveRightEye4 = nullptr;
  engine::SpriteRenderer* addictiveLeftEye1 = nullptr;
  engine::SpriteRenderer* addictiveLeftEye2 = nullptr;
  engine::SpriteRenderer* addictiveLeftEye3 = nullptr;
  engine::SpriteRenderer* addictiveLeftEye4 = nullptr;
  engine::SpriteRenderer* eyeBody = nullptr;
  engine::Animator* animator = nullptr;
  static constexpr float animationScale = 0.1953125f;

  void Awake() override;

  void SetInvertedNoteFace(bool isInverted);
  void Skin(const Note& note, bool isRhythmicNote);
  // Sets "StateIndex" to 11: the face reacts to its note sounding.
  void ChangeAnimatorState();

  // The nine renderers in field order.
  [[nodiscard]] std::array<engine::SpriteRenderer*, 9> Renderers() const;
  // The controller every face shares: an idle state, nine variants and the state of a sounding note.
  [[nodiscard]] static std::shared_ptr<const engine::AnimatorController> Controller();
};

}  // namespace melodeck
